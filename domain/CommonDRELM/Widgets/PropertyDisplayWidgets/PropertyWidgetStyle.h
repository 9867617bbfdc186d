#pragma once

#include <CommonDRELM/DataEntryPropertyDisplayWidget.h>

#include <QIcon>
#include <QString>

class QLabel;
class QLineEdit;

namespace CommonDRELM::Widgets::PropertyDisplayWidgets {

// The property's icon at the label's minimum size: the icon's own pixmap of that size, else its
// largest pixmap scaled down smoothly; nothing for an icon without sizes.
void ShowPropertyIcon(QLabel *label, const QIcon &icon);

// The style sheet of an editor of the Qt class type: tinted when marked (highlighted or invalid),
// else white.
QString MarkedStyleSheet(const QString &type, const bool &marked);

// A field's flag on its line edit: ReadOnly makes it read-only; the line edit of a highlighted
// or invalid field is tinted, else white.
void ApplyDisplayFlagToLineEdit(QLineEdit *edit,
                                const DataEntryPropertyDisplayWidget::DisplayFlag &flag,
                                const bool &state);

} // namespace CommonDRELM::Widgets::PropertyDisplayWidgets
