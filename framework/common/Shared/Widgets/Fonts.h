#pragma once

#include <Shared/Export.h>

class QLabel;
class QWidget;

namespace Shared::Widgets {

// Sets the widget's font weight to bold or normal; a null widget is left alone.
QUENBY_EXPORT void ChangeBoldFlagOfWidgetFont(QWidget *widget, const bool &bold);
// Scales the label's font so that its text fills 80 % of the width or of the height, whichever
// limits first; a null label is left alone.
QUENBY_EXPORT void SetMaximumFontForLabel(QLabel *label);

} // namespace Shared::Widgets
