/*
 * Paints one widget per row of a data source: paintItem() uses the source's current row as an
 * index into the widget list and hands that widget to the base renderer, which draws it. Nothing
 * is painted without a data source, for a row that has no widget, or for an output that
 * RendersToReportOutput() rejects.
 */
#include "ReportDataSourceWidgetRenderer.h"

#include "ReportDataSourceRendering_p.h"

#include <NCReportDataSource.h>

#include <QWidget>

namespace ReportGeneration {

ReportDataSourceWidgetRenderer::ReportDataSourceWidgetRenderer() = default;

ReportDataSourceWidgetRenderer::~ReportDataSourceWidgetRenderer()
{
    clearWidgets();
}

void ReportDataSourceWidgetRenderer::clearWidgets()
{
    for (QWidget *widget : qAsConst(widgets))
        if (widget)
            widget->deleteLater();
    widgets.clear();
}

void ReportDataSourceWidgetRenderer::paintItem(QPainter *painter, NCReportOutput *output,
                                               const QRectF &rect, const QString &itemData)
{
    if (!dataSource)
        return;
    const int row = dataSource->currentRow();
    if (row < 0 || row >= widgets.size() || !widgets.at(row) || !RendersToReportOutput(output))
        return;
    QWidget *widget = widgets.at(row);
    setWidget(widget);
    // A hidden widget has no layout; it is shown off the screen for the painting.
    const bool shown = widget->testAttribute(Qt::WA_WState_Hidden);
    // The attribute has to be set before show(), or the widget would appear on the screen.
    if (shown) {
        widget->setAttribute(Qt::WA_DontShowOnScreen);
        widget->show();
    }
    NCReportWidgetRenderer::paintItem(painter, output, rect, itemData);
    // A widget that was already visible before the call stays visible.
    if (shown)
        widget->hide();
}

} // namespace ReportGeneration
