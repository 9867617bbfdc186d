#include <Shared/Helpers/Helpers.h>

#include <QCoreApplication>

namespace Shared {
namespace {

// The documents folder that every user of the machine shares.
const char DirectoriesPublicDocumentsFolder[] = "/srv/public-documents";

QDir DirectoriesWritableOrApplicationFolder(QStandardPaths::StandardLocation type)
{
    const QString location = QStandardPaths::writableLocation(type);
    return QDir(location.isEmpty() ? QCoreApplication::applicationDirPath() : location);
}

} // namespace

QDir GetConfigurationDirectory()
{
    return DirectoriesWritableOrApplicationFolder(QStandardPaths::ConfigLocation);
}

QDir GetDataDirectory()
{
    return DirectoriesWritableOrApplicationFolder(QStandardPaths::AppDataLocation);
}

QDir GetDocumentsDirectory()
{
    return DirectoriesWritableOrApplicationFolder(QStandardPaths::DocumentsLocation);
}

QDir GetPublicDocumentsDirectory()
{
    const QFileInfo folder(QString::fromLatin1(DirectoriesPublicDocumentsFolder));
    return folder.isDir() ? QDir(folder.absoluteFilePath()) : GetDocumentsDirectory();
}

QString GetStandardLocationForType(const QStandardPaths::StandardLocation &type)
{
    return QStandardPaths::standardLocations(type).value(0);
}

} // namespace Shared
