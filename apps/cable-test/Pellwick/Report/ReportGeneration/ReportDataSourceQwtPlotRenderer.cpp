/*
 * Paints a Qwt plot into a report item's rectangle. The plot comes from the data source's value
 * when the item text names one, otherwise from the plots list at the data source's current row.
 */
#include "ReportDataSourceQwtPlotRenderer.h"

#include "ReportDataSourceRendering_p.h"

#include <NCReportDataSource.h>
#include <Shared/Logging/Log.h>

#include <qwt_plot.h>
#include <qwt_plot_renderer.h>

namespace ReportGeneration {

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
    // The row matters just for items without text. After this check an empty text implies a row
    // within the list, which plots.at() below relies on.
    if ((row < 0 || row >= plots.size()) && itemData.isEmpty())
        return;
    QwtPlot *plot = nullptr;
    if (!itemData.isEmpty()) {
        const QVariant value = dataSource->value(itemData, nullptr, -1);
        // The variant may hold the plot under its own pointer type, as another QObject pointer or
        // as something convertible. The qobject_cast turns an object that is no plot into null,
        // which paints nothing.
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
    // Brings autoscaled axes in line with the current data before the plot is rendered.
    plot->replot();
    QwtPlotRenderer renderer;
    renderer.render(plot, painter, rect);
}

} // namespace ReportGeneration
