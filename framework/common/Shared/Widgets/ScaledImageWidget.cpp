#include "ScaledImageWidget.h"

#include <QPaintEvent>
#include <QPainter>

namespace Shared::Widgets {

ScaledImageWidget::ScaledImageWidget(QWidget *parent, const QPixmap &pixmap)
    : QWidget(parent), m_pixmap(pixmap)
{}

void ScaledImageWidget::setPixmap(const QPixmap &pixmap)
{
    m_pixmap = pixmap;
    repaint();
}

void ScaledImageWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (m_pixmap.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QSize target = m_pixmap.size().scaled(event->rect().size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QPoint(0, 0),
                       m_pixmap.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace Shared::Widgets
