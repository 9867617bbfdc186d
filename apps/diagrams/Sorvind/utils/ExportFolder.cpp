#include "utils/ExportFolder.h"

#include <Shared/Helpers/Helpers.h>
#include <Shared/VersionInformation/IdentifierMapping.h>
#include <Shared/VersionInformation/VersionInformation.h>

#include <QDir>
#include <QFileDialog>

namespace utils {
namespace {

DirectoryChooser &ExportFolderChooser()
{
    static DirectoryChooser chooser;
    return chooser;
}

} // namespace

QStringList
ExportDirectoryPathElements(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
{
    if (!context)
        return {};
    return context->getGuiContextByType(Shared::GuiContexts::Type(0)) +
           QStringList{QStringLiteral("modules"), QStringLiteral("diagrams"),
                       QStringLiteral("settings"), QStringLiteral("export_directory")};
}

QString GetDefaultExportDirectory()
{
    const Shared::VersionInformation::VersionInformation version(
        QStringLiteral("Version"), QStringLiteral(":/FrameworkGui.vft"), QString());
    const QString company =
        version.getVersionInformationByIdentifier(Shared::VersionInformation::CompanyName);
    const QString folder = QDir::cleanPath(Shared::GetPublicDocumentsDirectory().absoluteFilePath(
        company + QStringLiteral("/Diagram Exports")));
    QDir().mkpath(folder);
    return folder;
}

QString ChooseExistingDirectory(const QString &caption, const QString &start)
{
    if (ExportFolderChooser())
        return ExportFolderChooser()(caption, start);
    return QFileDialog::getExistingDirectory(nullptr, caption, start, QFileDialog::ShowDirsOnly);
}

void SetDirectoryChooser(const DirectoryChooser &chooser)
{
    ExportFolderChooser() = chooser;
}

} // namespace utils
