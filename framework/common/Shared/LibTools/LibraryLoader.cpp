#include "LibraryLoader.h"

#include <Shared/Logging/Log.h>
#include <Shared/VersionInformation/ModuleFilePath.h>

#include <QDir>
#include <QFileInfo>

namespace Shared::LibTools {
namespace {

// The file of a library named without a folder: the first existing one in the folders of
// LD_LIBRARY_PATH and Quenby's own folder; empty when the system's search is to find it.
QString LibraryLoaderFindFile(const QString &name, const int &version)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return QString();
    QStringList folders = QString::fromLocal8Bit(qgetenv("LD_LIBRARY_PATH"))
                              .split(QLatin1Char(':'), Qt::SkipEmptyParts);
    const QString ownFile = Shared::VersionInformation::GetOwnModuleFilePath();
    if (!ownFile.isEmpty())
        folders << QFileInfo(ownFile).absolutePath();
    const QStringList files{QStringLiteral("lib%1.so.%2").arg(name).arg(version),
                            QStringLiteral("lib%1.so").arg(name)};
    for (const QString &folder : qAsConst(folders)) {
        for (const QString &file : files) {
            const QFileInfo info(QDir(folder), file);
            if (info.isFile())
                return info.absoluteFilePath();
        }
    }
    return QString();
}

void LibraryLoaderSetFile(QLibrary &library, const QString &name, const int &version)
{
    const QString file = LibraryLoaderFindFile(name, version);
    if (file.isEmpty())
        library.setFileNameAndVersion(name, version);
    else
        library.setFileName(file);
}

} // namespace

LibraryLoader::LibraryLoader(const QString &libraryName, const int &version,
                             const QString &interfaceHash)
    : m_interfaceHash(interfaceHash), m_libraryName(libraryName)
{
    LibraryLoaderSetFile(*this, libraryName, version);
}

// The library stays mapped: stopping it is the owner's explicit call.
LibraryLoader::~LibraryLoader() = default;

bool LibraryLoader::initializeLibrary(const int &version)
{
    if (isLibraryLoaded())
        return false;
    return initializeLibraryInternal(version);
}

bool LibraryLoader::initializeLibraryInternal(const int &version)
{
    if (m_libraryName.isEmpty() || m_interfaceHash.isEmpty())
        return false;
    // Resolving a further export may have loaded the file already.
    if (!isLoaded())
        LibraryLoaderSetFile(*this, m_libraryName, version);
    if (!load())
        return false;
    if (!loadAllSymbols()) {
        unloadLibrary();
        return false;
    }
    // The hash is asked before the library is started: a library built against other
    // interfaces is never run.
    QString hash;
    m_getLibraryHash(&hash);
    if (hash != m_interfaceHash) {
        MODULE_LOG().critical()
            << "initializeLibraryInternal() header hash mismatch detected, received: " << hash
            << " expected: " << m_interfaceHash << " file=" << fileName();
        unloadLibrary();
        return false;
    }
    if (m_initializeLibrary && m_initializeLibrary() < 0) {
        uninitializeLibrary();
        return false;
    }
    return true;
}

bool LibraryLoader::uninitializeLibrary()
{
    if (m_uninitializeLibrary) {
        const UninitializeLibraryFunction uninitialize = m_uninitializeLibrary;
        m_uninitializeLibrary = nullptr;
        uninitialize();
    }
    unloadLibrary();
    return true;
}

void LibraryLoader::unloadLibrary()
{
    m_addPluginSearchPath = nullptr;
    m_initializeLibrary = nullptr;
    m_uninitializeLibrary = nullptr;
    m_getLibraryHash = nullptr;
    m_getVersionInformation = nullptr;
    unload();
}

bool LibraryLoader::addPluginSearchPath(const QString &path)
{
    if (path.isEmpty() || !isLibraryLoaded() || !m_addPluginSearchPath)
        return false;
    return m_addPluginSearchPath(path) == 0;
}

bool LibraryLoader::isLibraryLoaded() const
{
    return isLoaded() && allSymbolsFound();
}

QString LibraryLoader::getLibraryName() const
{
    return m_libraryName;
}

QString LibraryLoader::getInterfaceHash() const
{
    return m_interfaceHash;
}

QMap<QString, QString> LibraryLoader::getLibraryVersionInformation() const
{
    QMap<QString, QString> information;
    if (!isLibraryLoaded())
        return information;
    const int first = 0;
    int count = 0;
    if (!m_getVersionInformation(&first, nullptr, nullptr, &count))
        return information;
    for (int index = 0; index < count; ++index) {
        QString value;
        QString identifier;
        if (m_getVersionInformation(&index, &value, &identifier, nullptr))
            information.insert(identifier, value);
    }
    return information;
}

QString LibraryLoader::getLibraryVersionInformationByIdentifier(const int &identifier) const
{
    QString value;
    if (!isLibraryLoaded() || !m_getVersionInformation(&identifier, &value, nullptr, nullptr))
        return QString();
    return value;
}

bool LibraryLoader::allSymbolsFound() const
{
    return m_getLibraryHash && m_getVersionInformation;
}

bool LibraryLoader::loadAllSymbols()
{
    m_addPluginSearchPath =
        reinterpret_cast<AddPluginSearchPathFunction>(resolve("addPluginSearchPath"));
    m_initializeLibrary = reinterpret_cast<InitializeLibraryFunction>(resolve("initializeLibrary"));
    m_uninitializeLibrary =
        reinterpret_cast<UninitializeLibraryFunction>(resolve("uninitializeLibrary"));
    m_getLibraryHash = reinterpret_cast<GetLibraryHashFunction>(resolve("getLibraryHash"));
    m_getVersionInformation =
        reinterpret_cast<GetVersionInformationFunction>(resolve("getVersionInformation"));
    return allSymbolsFound();
}

} // namespace Shared::LibTools
