/*
 * Draws a provider's samples as a curve and keeps long records cheap to paint. createSeriesData()
 * makes the CurveData that loads the points and passes its resized() on as curveChanged().
 * drawLines() then chooses for each paint between Qwt's own line drawing and the column outline
 * that CurveData keeps.
 */
#include "Series/Curve.h"

#include <Shared/Diagrams/DiagramEnumerations.h>

#include <QColor>
#include <QPainter>
#include <QPen>

#include <qwt_clipper.h>
#include <qwt_painter.h>

#include <cmath>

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

void Curve::drawLines(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                      const QRectF &canvasRect, int from, int to) const
{
    const CurveData *data = getCurveData();
    // A brush of a fully transparent colour paints nothing, so it does not count as a fill.
    const bool filled = brush().style() != Qt::NoBrush && brush().color().alpha() > 0;
    // A wider pen's joins and caps follow every point.
    if (!data || filled || testCurveAttribute(Fitted) || painter->pen().widthF() > 1.0 ||
        !QwtPainter::roundingAlignment(painter) ||
        to - from + 1 <= 4 * std::ceil(canvasRect.width())) {
        // Fills and fitted curves need the points themselves, and a device without rounding would
        // show the outline's whole-pixel coordinates. On a canvas 800 pixels wide, up to 4 * 800 =
        // 3200 points also go this way.
        QwtPlotCurve::drawLines(painter, xMap, yMap, canvasRect, from, to);
        return;
    }
    QPolygonF polyline = data->getColumnOutline(xMap, yMap, from, to);
    if (testPaintAttribute(ClipPolygons)) {
        // Clipping can leave edges along the clip rectangle; a margin of at least one pixel keeps
        // them off the canvas.
        const qreal width = qMax(qreal(1.0), painter->pen().widthF());
        polyline =
            QwtClipper::clipPolygonF(canvasRect.adjusted(-width, -width, width, width), polyline);
    }
    QwtPainter::drawPolyline(painter, polyline);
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
