/*
 * Gives property fields a common look: an icon fitted to its label, and a line edit whose flags
 * become a read-only state or a background colour.
 */
#include "CommonDRELM/Widgets/PropertyDisplayWidgets/PropertyWidgetStyle.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace CommonDRELM::Widgets::PropertyDisplayWidgets {

void ShowPropertyIcon(QLabel *label, const QIcon &icon)
{
    const QList<QSize> sizes = icon.availableSizes();
    // std::max_element() below would return the end iterator for an empty list, which must not be
    // dereferenced.
    if (sizes.isEmpty())
        return;
    const QSize wanted = label->minimumSize();
    if (sizes.contains(wanted)) {
        label->setPixmap(icon.pixmap(wanted, QIcon::Normal, QIcon::Off));
        return;
    }
    const QSize largest =
        *std::max_element(sizes.cbegin(), sizes.cend(), [](const QSize &left, const QSize &right) {
            // Sizes are ranked by area: 40x40 (1600) beats 16x64 (1024) although it is less tall.
            return left.width() * left.height() < right.width() * right.height();
        });
    // The aspect ratio is kept, so a 64x32 pixmap for a 16x16 label becomes 16x8.
    label->setPixmap(
        icon.pixmap(largest).scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QString MarkedStyleSheet(const QString &type, const bool &marked)
{
    return QStringLiteral("%1 { background-color: %2; }")
        .arg(type, marked ? QStringLiteral("#e5c6c6") : QStringLiteral("white"));
}

void ApplyDisplayFlagToLineEdit(QLineEdit *edit,
                                const DataEntryPropertyDisplayWidget::DisplayFlag &flag,
                                const bool &state)
{
    if (flag == DataEntryPropertyDisplayWidget::ReadOnly)
        edit->setReadOnly(state);
    else
        edit->setStyleSheet(MarkedStyleSheet(QStringLiteral("QLineEdit"), state));
}

} // namespace CommonDRELM::Widgets::PropertyDisplayWidgets
