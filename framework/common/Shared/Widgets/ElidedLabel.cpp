#include "ElidedLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

namespace Shared::Widgets {

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent) : QFrame(parent), m_text(text)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    update();
}

ElidedLabel::ElidedLabel(QWidget *parent) : ElidedLabel(QString(), parent)
{}

void ElidedLabel::setText(const QString &text)
{
    m_text = text;
    update();
}

const QString &ElidedLabel::text() const
{
    return m_text;
}

bool ElidedLabel::isElided() const
{
    return m_elided;
}

void ElidedLabel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);

    QPainter painter(this);
    const QFontMetrics metrics = painter.fontMetrics();
    const int lineSpacing = metrics.lineSpacing();
    int y = 0;
    bool elided = false;

    QTextLayout layout(m_text, painter.font());
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width());
        if (height() < y + 2 * lineSpacing) {
            const QString lastLine = m_text.mid(line.textStart());
            const QString elidedLine = metrics.elidedText(lastLine, Qt::ElideRight, width());
            painter.drawText(QPoint(0, y + metrics.ascent()), elidedLine);
            line = layout.createLine();
            elided = line.isValid();
            break;
        }
        line.draw(&painter, QPoint(0, y));
        y += lineSpacing;
    }
    layout.endLayout();

    if (elided != m_elided) {
        m_elided = elided;
        Q_EMIT elisionChanged(elided);
    }
}

} // namespace Shared::Widgets
