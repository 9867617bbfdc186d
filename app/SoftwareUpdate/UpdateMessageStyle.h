#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace Shared::GuiContexts {
class ReaderInterface;
}

namespace SoftwareUpdate {

// Gives a push button the look of a dialog's default button: "subStyle" "defaultButton", flat,
// at least as wide as its text plus 12 pixels. False for a null widget.
bool ApplyDefaultButtonStyle(QWidget *widget);

// The main window's style sheet as published below "gui.widgets.<module name>.main"; empty
// when the module name or the sheet is missing.
QString
GetMainWidgetStyleSheet(const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &reader);

} // namespace SoftwareUpdate
