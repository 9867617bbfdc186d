#include "ReportDataSourceQwtPlotRenderer.h"

#include "ReportDataSourceRendering_p.h"
#include "ReportPlotAxes.h"

#include <NCReportDataSource.h>
#include <Shared/Logging/Log.h>

#include <QMetaObject>
#include <QPaintDevice>
#include <QPainter>

#include <qwt_plot.h>
#include <qwt_plot_renderer.h>
#include <qwt_samples.h>
#include <qwt_series_store.h>

namespace ReportGeneration {
namespace {

// How long a plot may take to load its series before it is painted as it is.
constexpr int cReportPlotSettleMilliseconds = 10000;

// Lets the diagram that holds the plot load its series and fit its axes and their labels to the
// print size now (in the plot's own pixels, in which the plot renderer lays it out): the diagram
// module's invokable "settle(int,QSizeF)"; a plain plot has nothing to wait for. False when the
// diagram did not settle in time.
bool SettleReportPlot(QwtPlot *plot, const QSizeF &printSize)
{
    QObject *diagram = plot->parent();
    if (!diagram || diagram->metaObject()->indexOfMethod("settle(int,QSizeF)") < 0)
        return true;
    bool settled = false;
    QMetaObject::invokeMethod(diagram, "settle", Qt::DirectConnection, Q_RETURN_ARG(bool, settled),
                              Q_ARG(int, cReportPlotSettleMilliseconds), Q_ARG(QSizeF, printSize));
    return settled;
}

// The samples of an item that stores samples of the type; 0 for any other item.
template<typename Sample> size_t ReportSeriesSampleCount(const QwtPlotItem *item)
{
    const auto *store = dynamic_cast<const QwtSeriesStore<Sample> *>(item);
    return store ? store->dataSize() : 0;
}

// The points of the plot's shown series: what its print draws beside axes and grid.
size_t ReportPlotPointCount(const QwtPlot &plot)
{
    size_t points = 0;
    for (const QwtPlotItem *item : plot.itemList()) {
        if (item->isVisible())
            points += ReportSeriesSampleCount<QPointF>(item) +
                      ReportSeriesSampleCount<QwtPoint3D>(item) +
                      ReportSeriesSampleCount<QwtIntervalSample>(item) +
                      ReportSeriesSampleCount<QwtSetSample>(item) +
                      ReportSeriesSampleCount<QwtOHLCSample>(item);
    }
    return points;
}

} // namespace

ReportDataSourceQwtPlotRenderer::ReportDataSourceQwtPlotRenderer() = default;

ReportDataSourceQwtPlotRenderer::~ReportDataSourceQwtPlotRenderer() = default;

void ReportDataSourceQwtPlotRenderer::paintItem(QPainter *painter, NCReportOutput *output,
                                                const QRectF &rect, const QString &itemText)
{
    if (!dataSource)
        return;
    // Templates may write an empty item as a line break.
    const QString itemData = itemText.trimmed();
    const int row = dataSource->currentRow();
    MODULE_LOG().debug() << "ReportDataSourceQwtPlotRenderer::paintItem() data source id="
                         << dataSource->id() << ", current row=" << QString::number(row)
                         << ", itemData=" << itemData;
    if ((row < 0 || row >= plots.size()) && itemData.isEmpty())
        return;
    QwtPlot *plot = nullptr;
    if (!itemData.isEmpty()) {
        const QVariant value = dataSource->value(itemData, nullptr, -1);
        QObject *object = nullptr;
        if (value.userType() == qMetaTypeId<QwtPlot *>())
            object = value.value<QwtPlot *>();
        else if (QMetaType::typeFlags(value.userType()) & QMetaType::PointerToQObject)
            object = value.value<QObject *>();
        else if (value.canConvert<QwtPlot *>())
            object = value.value<QwtPlot *>();
        plot = qobject_cast<QwtPlot *>(object);
    } else {
        plot = plots.at(row);
    }
    if (!plot || !RendersToReportOutput(output))
        return;
    const QSizeF layoutSize(rect.width() * plot->logicalDpiX() / painter->device()->logicalDpiX(),
                            rect.height() * plot->logicalDpiY() / painter->device()->logicalDpiY());
    if (!SettleReportPlot(plot, layoutSize))
        MODULE_LOG().warning() << "ReportDataSourceQwtPlotRenderer::paintItem() the plot of data "
                                  "source id="
                               << dataSource->id() << ", current row=" << QString::number(row)
                               << " did not load its series within "
                               << QString::number(cReportPlotSettleMilliseconds)
                               << " ms; it is printed as loaded so far";
    FitMarkedReportAxes(plot, layoutSize);
    plot->replot();
    MODULE_LOG().log() << "ReportDataSourceQwtPlotRenderer::paintItem() prints the plot \""
                       << plot->title().text() << "\" of data source id=" << dataSource->id()
                       << ", current row=" << QString::number(row) << " with "
                       << QString::number(ReportPlotPointCount(*plot)) << " points";
    QwtPlotRenderer renderer;
    renderer.render(plot, painter, rect);
}

} // namespace ReportGeneration
