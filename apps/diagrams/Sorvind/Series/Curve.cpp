#include "Series/Curve.h"

#include <Shared/Diagrams/DiagramEnumerations.h>

#include <QColor>
#include <QPen>

namespace Series {

Curve::Curve(const QString &title,
             const Shared::Diagrams::Interfaces::SeriesCurveDataProviderInterfacePtr &provider,
             const int &pixelFilterType)
    : Curve(title, provider, pixelFilterType, "Curve")
{}

Curve::Curve(const QString &title,
             const Shared::Diagrams::Interfaces::SeriesCurveDataProviderInterfacePtr &provider,
             const int &pixelFilterType, const char *kind)
    : CurveItem(title, provider, kind), m_pixelFilterType(pixelFilterType)
{}

Curve::~Curve() = default;

int Curve::rtti() const
{
    return Shared::Diagrams::CurvePlotType;
}

CurveData *Curve::getCurveData() const
{
    return getSeriesData();
}

bool Curve::refreshSeries(Shared::Diagrams::QwtRegion regionOfInterest)
{
    return refreshSeriesData(regionOfInterest);
}

CurveData *Curve::createSeriesData(const SampleReader &reader, const bool &autoHide,
                                   const bool &directRefresh)
{
    auto *curveData = new CurveData(this, m_pixelFilterType, reader, autoHide, directRefresh);
    connect(curveData, &PointSeriesData::resized, this, &Curve::curveChanged);
    return curveData;
}

bool Curve::applyColour(const QVariant &value)
{
    QPen curvePen = pen();
    curvePen.setColor(value.value<QColor>());
    setPen(curvePen);
    return true;
}

void Curve::announceChange()
{
    Q_EMIT curveChanged();
}

} // namespace Series
