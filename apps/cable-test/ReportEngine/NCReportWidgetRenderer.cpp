/*
 * Draws a live widget through the report's painter, stretched to the item's rectangle.
 */
#include "NCReportWidgetRenderer.h"

#include <QPainter>

NCReportWidgetRenderer::NCReportWidgetRenderer() = default;

NCReportWidgetRenderer::~NCReportWidgetRenderer() = default;

void NCReportWidgetRenderer::paintItem(QPainter *painter, NCReportOutput *, const QRectF &rect,
                                       const QString &)
{
    if (!m_widget || m_widget->width() <= 0 || m_widget->height() <= 0)
        return;
    painter->save();
    painter->translate(rect.topLeft());
    // Width and height scale separately: a 200 x 100 widget in a 400 x 400 rectangle gets factors
    // 2 and 4.
    painter->scale(rect.width() / m_widget->width(), rect.height() / m_widget->height());
    m_widget->render(painter, QPoint(), QRegion(),
                     QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter->restore();
}
