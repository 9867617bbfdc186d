#pragma once

#include <NCReportWidgetRenderer.h>

#include <QList>

class NCReportDataSource;

namespace ReportGeneration {

// Paints the widget of the data source's current row into a graph item; a hidden widget is
// painted without appearing on the screen.
class ReportDataSourceWidgetRenderer : public NCReportWidgetRenderer
{
public:
    ReportDataSourceWidgetRenderer();
    // Schedules every held widget for deletion.
    ~ReportDataSourceWidgetRenderer() override;

    void setDataSource(NCReportDataSource *source) { dataSource = source; }
    // Row n is painted with widget n; the renderer owns the widget.
    void addWidget(QWidget *widget) { widgets.append(widget); }
    // Schedules every widget for deletion and empties the list.
    void clearWidgets();

    void paintItem(QPainter *painter, NCReportOutput *output, const QRectF &rect,
                   const QString &itemData) override;

private:
    QList<QWidget *> widgets;
    NCReportDataSource *dataSource = nullptr;
};

} // namespace ReportGeneration
