#pragma once

#include <NCReportGraphRenderer.h>

#include <QList>

class NCReportDataSource;
class QwtPlot;

namespace ReportGeneration {

// Paints the plot of the data source's current row into a graph item: the plot held in the
// column that the item's text names, or else the plot at the row's position in its list.
class ReportDataSourceQwtPlotRenderer : public NCReportGraphRenderer
{
public:
    ReportDataSourceQwtPlotRenderer();
    ~ReportDataSourceQwtPlotRenderer() override;

    void setDataSource(NCReportDataSource *source) { dataSource = source; }
    // Row n is painted with plot n; the plots are not owned.
    void addPlot(QwtPlot *plot) { plots.append(plot); }
    void clearPlots() { plots.clear(); }

    void paintItem(QPainter *painter, NCReportOutput *output, const QRectF &rect,
                   const QString &itemData) override;

private:
    QList<QwtPlot *> plots;
    NCReportDataSource *dataSource = nullptr;
};

} // namespace ReportGeneration
