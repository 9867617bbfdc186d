#pragma once

#include <Shared/GuiContexts/ReaderInterface.h>

#include <QFileDialog>
#include <QString>
#include <QStringList>

#include <functional>

namespace utils {

// The export folder attribute below a modules path: "diagrams", "settings", "export_directory".
QStringList ExportDirectoryElements();
// The path elements of the export folder attribute that the diagram tools share: the one the
// module's settings page edits below its modules path.
QStringList
ExportDirectoryPathElements(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
// "<public documents>/<company>/Diagram Exports", created when missing.
QString GetDefaultExportDirectory();

// Asks the user for an existing folder; "" when cancelled. Tests answer in place of the dialog.
using DirectoryChooser = std::function<QString(const QString &caption, const QString &start)>;
QString ChooseExistingDirectory(const QString &caption, const QString &start,
                                QWidget *parent = nullptr,
                                QFileDialog::Options options = QFileDialog::ShowDirsOnly);
// An empty chooser restores the file dialog.
void SetDirectoryChooser(const DirectoryChooser &chooser);

// Asks the user for a file to save, modally, with the default suffix for names typed without
// one; "" when cancelled. The dialog runs events: the parent may be gone when this returns.
using SaveFileChooser =
    std::function<QString(const QString &caption, const QString &start, const QString &filter)>;
QString ChooseSaveFileName(QWidget *parent, const QString &caption, const QString &start,
                           const QString &filter, const QString &defaultSuffix);
// An empty chooser restores the file dialog.
void SetSaveFileChooser(const SaveFileChooser &chooser);

} // namespace utils
