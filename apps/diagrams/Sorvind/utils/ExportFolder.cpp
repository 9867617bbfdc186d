/*
 * Works out where diagram exports go and asks the user for folders and save names. One pair of
 * functions builds the path of the attribute that stores the folder, another supplies a default
 * folder on disk. Both asking functions first look for a replaceable chooser and open a Qt dialog
 * only when none is set. The choosers are process-wide and unlocked, so setting and asking belong
 * on one thread.
 */
#include "utils/ExportFolder.h"

#include <Shared/Helpers/Helpers.h>
#include <Shared/VersionInformation/IdentifierMapping.h>
#include <Shared/VersionInformation/VersionInformation.h>

#include <QDir>
#include <QFileDialog>
#include <QPointer>

namespace utils {
namespace {

// Returned by reference so that SetDirectoryChooser() and ChooseExistingDirectory() share one
// object, which starts empty and is built on first use.
DirectoryChooser &ExportFolderChooser()
{
    static DirectoryChooser chooser;
    return chooser;
}

SaveFileChooser &ExportFileChooser()
{
    static SaveFileChooser chooser;
    return chooser;
}

} // namespace

QStringList ExportDirectoryElements()
{
    return {QStringLiteral("diagrams"), QStringLiteral("settings"),
            QStringLiteral("export_directory")};
}

QStringList
ExportDirectoryPathElements(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
{
    // Without a context the list is empty, not the bare module-relative elements.
    if (!context)
        return {};
    return context->getGuiContextByType(Shared::GuiContexts::Type(0)) +
           QStringList{QStringLiteral("modules")} + ExportDirectoryElements();
}

QString GetDefaultExportDirectory()
{
    const Shared::VersionInformation::VersionInformation version(
        QStringLiteral("Version"), QStringLiteral(":/FrameworkGui.vft"), QString());
    const QString company =
        version.getVersionInformationByIdentifier(Shared::VersionInformation::CompanyName);
    // Without a company name the folder lies in the documents folder itself, never at the root.
    const QDir companyFolder(Shared::GetPublicDocumentsDirectory().absoluteFilePath(company));
    const QString folder =
        QDir::cleanPath(companyFolder.absoluteFilePath(QStringLiteral("Diagram Exports")));
    // Creates missing parents too. The result is not checked, so callers get the path even if
    // creation failed.
    QDir().mkpath(folder);
    return folder;
}

QString ChooseExistingDirectory(const QString &caption, const QString &start, QWidget *parent,
                                QFileDialog::Options options)
{
    if (ExportFolderChooser())
        return ExportFolderChooser()(caption, start);
    return QFileDialog::getExistingDirectory(parent, caption, start, options);
}

void SetDirectoryChooser(const DirectoryChooser &chooser)
{
    ExportFolderChooser() = chooser;
}

QString ChooseSaveFileName(QWidget *parent, const QString &caption, const QString &start,
                           const QString &filter, const QString &defaultSuffix)
{
    // The default suffix is not passed on: a chooser returns the finished name.
    if (ExportFileChooser())
        return ExportFileChooser()(caption, start, filter);
    // Deleted with its parent while it runs; exec() then returns at once.
    QPointer<QFileDialog> dialog = new QFileDialog(parent, caption, start, filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(defaultSuffix);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // Null means the parent took the dialog with it; touching or deleting it again would be
    // invalid.
    if (!dialog)
        return {};
    const QString file = accepted ? dialog->selectedFiles().value(0) : QString();
    delete dialog;
    return file;
}

void SetSaveFileChooser(const SaveFileChooser &chooser)
{
    ExportFileChooser() = chooser;
}

} // namespace utils
