#pragma once

#include <Shared/GuiContexts/ReaderInterface.h>

#include <QString>
#include <QStringList>

#include <functional>

namespace utils {

// The path elements of the export folder attribute that the diagram tools share.
QStringList
ExportDirectoryPathElements(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
// "<public documents>/<company>/Diagram Exports", created when missing.
QString GetDefaultExportDirectory();

// Asks the user for an existing folder; "" when cancelled. Tests answer in place of the dialog.
using DirectoryChooser = std::function<QString(const QString &caption, const QString &start)>;
QString ChooseExistingDirectory(const QString &caption, const QString &start);
// An empty chooser restores the file dialog.
void SetDirectoryChooser(const DirectoryChooser &chooser);

} // namespace utils
