#pragma once

#include "NCReportGraphRenderer.h"

#include <QPointer>
#include <QWidget>

// Paints a widget into the item's rectangle, scaled to fill it.
class REPORTENGINE_EXPORT NCReportWidgetRenderer : public NCReportGraphRenderer
{
public:
    NCReportWidgetRenderer();
    ~NCReportWidgetRenderer() override;

    void setWidget(QWidget *widget) { m_widget = widget; }
    QWidget *widget() const { return m_widget; }

    void paintItem(QPainter *painter, NCReportOutput *output, const QRectF &rect,
                   const QString &itemData) override;

private:
    QPointer<QWidget> m_widget;
};
