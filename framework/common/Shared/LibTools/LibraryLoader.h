#pragma once

#include <Shared/Export.h>

#include <QLibrary>
#include <QMap>
#include <QString>

namespace Shared::LibTools {

// Loads one framework library by name at run time, resolves the exports every framework
// library carries, starts it and refuses it unless it reports the expected interface hash.
//
// A name without a folder is looked up the way the system would look it up for Quenby itself:
// the folders of LD_LIBRARY_PATH, then Quenby's own folder (build tree and installation keep
// the framework libraries beside it), each with the versioned and the plain file name, then
// the system's search with the versioned name.
class QUENBY_EXPORT LibraryLoader : public QLibrary
{
public:
    using AddPluginSearchPathFunction = int (*)(const QString &path);
    using InitializeLibraryFunction = int (*)();
    using UninitializeLibraryFunction = int (*)();
    using GetLibraryHashFunction = bool (*)(QString *hash);
    using GetVersionInformationFunction = bool (*)(const int *index, QString *value,
                                                   QString *identifier, int *count);

    explicit LibraryLoader(const QString &libraryName = QString(), const int &version = 1,
                           const QString &interfaceHash = QString());
    ~LibraryLoader() override;

    // True when the library's addPluginSearchPath export accepted the path.
    virtual bool addPluginSearchPath(const QString &path);
    // False without touching anything when the library is already loaded and started.
    virtual bool initializeLibrary(const int &version);
    // Stops the library (its uninitializeLibrary export) and unloads it.
    virtual bool uninitializeLibrary();

    bool isLibraryLoaded() const;
    QString getLibraryName() const;
    QString getInterfaceHash() const;

    // Identifier name to value, as the library reports them.
    QMap<QString, QString> getLibraryVersionInformation() const;
    QString getLibraryVersionInformationByIdentifier(const int &identifier) const;

protected:
    virtual bool allSymbolsFound() const;
    virtual bool loadAllSymbols();

private:
    bool initializeLibraryInternal(const int &version);
    // Forgets every export and unloads without calling into the library.
    void unloadLibrary();

    AddPluginSearchPathFunction m_addPluginSearchPath = nullptr;
    InitializeLibraryFunction m_initializeLibrary = nullptr;
    UninitializeLibraryFunction m_uninitializeLibrary = nullptr;
    GetLibraryHashFunction m_getLibraryHash = nullptr;
    GetVersionInformationFunction m_getVersionInformation = nullptr;
    const QString m_interfaceHash;
    const QString m_libraryName;
};

} // namespace Shared::LibTools
