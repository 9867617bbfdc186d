#pragma once

#include <CommonDRELM/Export.h>

#include <Shared/GuiContexts/ReaderInterface.h>

#include <QDir>
#include <QString>

class QPushButton;

// Small helpers that several modules share: message box buttons, the main window's style
// sheet, the shared documents folder and the names of device data entries.
namespace CommonDRELM {

// Marks the button as a default button for the style sheets, makes it flat and wide enough for
// its text; false for a null button.
TRASTOR_EXPORT bool ApplyMessageBoxButtonStyle(QPushButton *button);
// The style sheet the main program publishes for its main window; empty without module name.
TRASTOR_EXPORT QString
GetGlobalStyleSheet(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
// A folder in the documents folder that all users of the machine share: the suite's own folder
// when useDefaultName is true, else the subdirectory. Made with its parents when create is true
// (an error is logged when it cannot be).
TRASTOR_EXPORT QDir GetPublicDocumentsDirectory(const QString &subdirectory, const bool &create,
                                                const bool &useDefaultName);
// The name of the data entry of a device: the device text itself.
TRASTOR_EXPORT QString GetDataEntryNameForDevice(const QString &device);
// "<device>_#<channel>".
TRASTOR_EXPORT QString GetDataEntryNameForDeviceChannel(const QString &device,
                                                        const QString &channel);

} // namespace CommonDRELM
