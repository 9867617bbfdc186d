#include "Fonts.h"

#include <QFontMetricsF>
#include <QLabel>

#include <limits>

namespace Shared::Widgets {

void ChangeBoldFlagOfWidgetFont(QWidget *widget, const bool &bold)
{
    if (!widget)
        return;
    QFont font = widget->font();
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    widget->setFont(font);
}

void SetMaximumFontForLabel(QLabel *label)
{
    if (!label)
        return;
    const QRect contents = label->contentsRect();
    const QFontMetricsF metrics(label->font());
    const qreal textWidth = metrics.horizontalAdvance(label->text());
    const qreal widthFactor =
        textWidth > 0 ? contents.width() * 0.8 / textWidth : std::numeric_limits<qreal>::infinity();
    const qreal heightFactor = contents.height() * 0.8 / metrics.height();
    const qreal factor = widthFactor < heightFactor ? widthFactor : heightFactor;
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * factor);
    label->setFont(font);
}

} // namespace Shared::Widgets
