#include "ReportPlotAxes.h"

#include <QFontMetricsF>
#include <QSet>
#include <QVariant>

#include <qwt_interval.h>
#include <qwt_plot.h>
#include <qwt_plot_item.h>
#include <qwt_samples.h>
#include <qwt_scale_div.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_engine.h>
#include <qwt_series_store.h>
#include <qwt_text.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace ReportGeneration {
namespace {

const char cFittedReportAxes[] = "reportFittedAxes";
const double cFittedReportZeroSpan = 1.0;

// The extent of the item's samples along one of its axes; none without samples.
std::optional<QwtInterval> ReportItemExtent(const QwtPlotItem *item, bool horizontal)
{
    const auto *points = dynamic_cast<const QwtSeriesStore<QPointF> *>(item);
    if (!points || points->dataSize() == 0)
        return std::nullopt;
    const QRectF bounds = points->data()->boundingRect();
    return horizontal ? QwtInterval(bounds.left(), bounds.right())
                      : QwtInterval(bounds.top(), bounds.bottom());
}

// True when no two major ticks of the axis print the same label and the labels take no more
// than the length (plot pixels) with room between them.
bool ReportLabelsFit(const QwtPlot &plot, int axis, double length)
{
    const bool horizontal = axis == QwtPlot::xBottom || axis == QwtPlot::xTop;
    const QwtScaleDraw *draw = plot.axisScaleDraw(axis);
    const QList<double> ticks = plot.axisScaleDiv(axis).ticks(QwtScaleDiv::MajorTick);
    QSet<QString> labels;
    double needed = 0.0;
    for (const double tick : ticks) {
        const QwtText label = draw->label(tick);
        labels.insert(label.text());
        const QFontMetricsF metrics(label.font(), const_cast<QwtPlot *>(&plot));
        needed += 1.5 * (horizontal ? metrics.size(0, label.text()).width() : metrics.height());
    }
    return labels.size() == ticks.size() && needed <= length;
}

} // namespace

FittedReportScale FittedReportInterval(const double from, const double to, const double least,
                                       const int maxMajor)
{
    const double lower = std::min(from, to);
    const double upper = std::max(from, to);
    const double magnitude = std::max(std::abs(lower), std::abs(upper));
    // Data that hardly vary are shown over a share of their magnitude, not magnified to noise.
    const double shown =
        std::max({upper - lower, magnitude * least, magnitude > 0.0 ? 0.0 : cFittedReportZeroSpan});
    const double middle = (lower + upper) / 2.0;
    const bool positive = lower >= 0.0;
    double first = std::min(lower, middle - shown / 2.0) - shown / 20.0;
    double last = std::max(upper, middle + shown / 2.0) + shown / 20.0;
    if (positive)
        first = std::max(first, 0.0);
    double stepSize = 0.0;
    QwtLinearScaleEngine engine;
    engine.autoScale(std::max(1, maxMajor), first, last, stepSize);
    if (positive)
        first = std::max(first, 0.0);
    return {first, last, stepSize};
}

void FitReportAxesWhenPrinted(QwtPlot *plot, const QList<int> &axes)
{
    if (plot)
        plot->setProperty(cFittedReportAxes, QVariant::fromValue(axes));
}

void FitMarkedReportAxes(QwtPlot *plot, const QSizeF &printSize)
{
    const QList<int> axes = plot->property(cFittedReportAxes).value<QList<int>>();
    for (const int axis : axes) {
        const bool horizontal = axis == QwtPlot::xBottom || axis == QwtPlot::xTop;
        std::optional<QwtInterval> data;
        for (const QwtPlotItem *item : plot->itemList()) {
            if (!item->isVisible() || (horizontal ? item->xAxis() : item->yAxis()) != axis)
                continue;
            if (const auto extent = ReportItemExtent(item, horizontal))
                data = data ? data->extend(extent->minValue()).extend(extent->maxValue()) : *extent;
        }
        if (!data || !std::isfinite(data->minValue()) || !std::isfinite(data->maxValue()))
            continue;
        // The canvas takes about four fifths of a printed plot. From the diagram's number of
        // ticks down to two, then over wider ranges, until the labels fit and differ.
        const double length = 0.8 * (horizontal ? printSize.width() : printSize.height());
        bool fits = false;
        for (double least = 0.1; !fits && least <= 0.8; least *= 2.0) {
            for (int major = std::max(2, plot->axisMaxMajor(axis)); !fits && major >= 2; --major) {
                const FittedReportScale fitted =
                    FittedReportInterval(data->minValue(), data->maxValue(), least, major);
                plot->setAxisScale(axis, fitted.from, fitted.to, fitted.step);
                plot->updateAxes();
                fits = ReportLabelsFit(*plot, axis, length);
            }
        }
    }
}

} // namespace ReportGeneration
