#pragma once

#include "ReportEngineExport.h"

#include <QRectF>
#include <QString>

class NCReportOutput;
class QPainter;

// Paints the graph items of a template whose class id equals the renderer's id. The report
// calls paintItem with the item's rectangle in the painter's coordinates, while the detail's
// data source stands on the printed row.
class REPORTENGINE_EXPORT NCReportGraphRenderer
{
public:
    NCReportGraphRenderer();
    virtual ~NCReportGraphRenderer();

    QString id() const { return m_id; }
    void setID(const QString &id) { m_id = id; }

    virtual void paintItem(QPainter *painter, NCReportOutput *output, const QRectF &rect,
                           const QString &itemData) = 0;

private:
    QString m_id;
};
