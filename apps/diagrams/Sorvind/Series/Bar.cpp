/*
 * Turns a provider's samples into a bar chart and recolours the bars without losing their look.
 * The points live in a BarData made by createSeriesData(), whose resized() is passed on as
 * curveChanged(), so a finished load reaches the chart's listeners.
 */
#include "Series/Bar.h"

#include <Shared/Diagrams/DiagramEnumerations.h>

#include <QColor>
#include <QPalette>

#include <qwt_column_symbol.h>

namespace Series {

Bar::Bar(const QString &title,
         const Shared::Diagrams::Interfaces::SeriesCurveDataProviderInterfacePtr &provider,
         const Qt::Orientation &orientation)
    : BarItem(title, provider, "Bar")
{
    setOrientation(orientation);
}

Bar::~Bar() = default;

int Bar::rtti() const
{
    // Read from the current orientation, so a later setOrientation() changes the type reported.
    return orientation() == Qt::Horizontal ? Shared::Diagrams::HorizontalBarPlotType
                                           : Shared::Diagrams::VerticalBarPlotType;
}

BarData *Bar::getBarData() const
{
    return getSeriesData();
}

bool Bar::refreshSeries(Shared::Diagrams::QwtRegion regionOfInterest)
{
    return refreshSeriesData(regionOfInterest);
}

BarData *Bar::createSeriesData(const SampleReader &reader, const bool &autoHide,
                               const bool &directRefresh)
{
    auto *barData = new BarData(this, reader, autoHide, directRefresh);
    connect(barData, &PointSeriesData::resized, this, &Bar::curveChanged);
    return barData;
}

bool Bar::applyColour(const QVariant &value)
{
    if (!value.canConvert<QColor>())
        return false;
    auto *column = new QwtColumnSymbol(QwtColumnSymbol::NoStyle);
    if (const QwtColumnSymbol *current = symbol()) {
        column->setStyle(current->style());
        column->setFrameStyle(current->frameStyle());
        column->setLineWidth(current->lineWidth());
        column->setPalette(current->palette());
    }
    QPalette palette = column->palette();
    // One group's brush serves as the pattern, so its style survives the new colour; setBrush()
    // without a group then writes it to every colour group.
    QBrush window = palette.brush(palette.currentColorGroup(), QPalette::Window);
    window.setColor(value.value<QColor>());
    palette.setBrush(QPalette::Window, window);
    column->setPalette(palette);
    // Qwt takes ownership here and deletes the former symbol, so everything wanted from that one
    // is copied beforehand.
    setSymbol(column);
    return true;
}

void Bar::announceChange()
{
    Q_EMIT curveChanged();
}

} // namespace Series
