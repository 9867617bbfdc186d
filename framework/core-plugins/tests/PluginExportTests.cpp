/*
 * Loads copies of the two plug-ins as plain libraries and calls their exported register functions
 * directly, without a core in between. Each call gets a factory to fill, an interface hash to be
 * checked and a list that collects version objects. The return value is the number of names newly
 * registered, so repeated calls on one factory show what is kept and what is refused. A wrong hash
 * must leave both the factory and the list empty, while an accepted call reports a version even
 * when it registers no name.
 */
#include "HostedCoreSupport.h"

#include <Bramlet/AppConfig/Backends/Backend.h>
#include <Bramlet/Core/InterfaceHash.h>
#include <Bramlet/Core/PluginDiscovery.h>

#include <Shared/VersionInformation/VersionInformation.h>

#include <Testing/Helpers.h>
#include <Testing/LogCapture.h>
#include <Testing/VersionText.h>

#include <QDir>
#include <QLibrary>
#include <QSettings>

namespace LindquarPluginExportTests {

using Bramlet::Core::BackendFactory;
using Bramlet::Core::StorageFactory;
using Bramlet::Core::VersionInformationList;

// Has to agree with the exported functions parameter for parameter, since they are reached through
// a bare symbol address that carries no type.
template<typename Factory>
using RegisterFunction = int (*)(VersionInformationList *, Factory *, const QString &);

// One export of a plug-in copy, with a fresh version list that the test owns.
template<typename Factory> class Export
{
public:
    // Resolving a symbol loads the library if that has not happened yet. A missing symbol gives a
    // null function, which exists() reports and which must not be called.
    Export(const QString &file, const char *symbol)
        : m_library(QDir(Testing::CorePluginsFolder()).filePath(file))
        , m_function(reinterpret_cast<RegisterFunction<Factory>>(m_library.resolve(symbol)))
    {}
    // Only the version objects are deleted here. A QLibrary does not unload its library when it is
    // destroyed, so creators registered through this object still have their code afterwards.
    ~Export() { qDeleteAll(versions); }

    bool exists() const { return m_function != nullptr; }
    // Calls on one object share the version list, so its size tells how many of them were accepted
    // so far.
    int operator()(Factory *factory, const QString &hash)
    {
        return m_function(&versions, factory, hash);
    }
    QString libraryPath() const { return QFileInfo(m_library.fileName()).absoluteFilePath(); }

    VersionInformationList versions;

private:
    // Declared before m_function, because members are initialised in this order and the function
    // is resolved from the library.
    QLibrary m_library;
    const RegisterFunction<Factory> m_function;
};

// A factory whose creators the test can call.
template<typename Base> class OpenFactory : public Base
{
public:
    // A name that is not registered gives a default-constructed creator. The explicit this is
    // needed because the base class depends on the template parameter.
    typename Base::CreatorType creator(const QString &name) const
    {
        return this->getRegisteredProducts().value(name);
    }
};

const QString CorrectHash = QString::fromLatin1(Bramlet::Core::InterfaceHash);

TEST(PluginExports, ForeignHashRegistersNothing)
{
    QString lastCharacter = CorrectHash;
    // The character at index 63 becomes '1' if it was '0' and '0' otherwise, so the text is sure
    // to differ in that one place. A comparison that covers only the beginning of the hash would
    // accept it.
    lastCharacter[63] = lastCharacter[63] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    const QString upper = CorrectHash.toUpper();
    // A hash without letters would be its own upper case, and the test would then pass the correct
    // hash by mistake.
    ASSERT_NE(upper, CorrectHash);
    const struct
    {
        const char *file;
        const char *module;
    } plugins[] = {{"libLindquar.so", "Lindquar"}, {"libMervane.so", "Mervane"}};
    for (const auto &plugin : plugins) {
        for (const QString &hash : {lastCharacter, upper, QString()}) {
            SCOPED_TRACE(std::string(plugin.file) + " " + hash.toStdString());
            Testing::LogCapture capture;
            Export<BackendFactory> registerBackends(QString::fromLatin1(plugin.file),
                                                    "registerBackendInstance");
            ASSERT_TRUE(registerBackends.exists());
            BackendFactory factory;
            EXPECT_EQ(registerBackends(&factory, hash), 0);
            EXPECT_TRUE(factory.getRegisteredProductIdentifier().isEmpty());
            EXPECT_TRUE(registerBackends.versions.isEmpty());
            EXPECT_TRUE(capture.contains(QStringLiteral("Failed to load '%1' due to mismatching "
                                                        "interface hash")
                                             .arg(QString::fromLatin1(plugin.module))));
        }
    }
    // Storages are tried with one plug-in only, since the other one exports no function for them,
    // as the last test checks.
    Export<StorageFactory> registerStorages(QStringLiteral("libLindquar.so"),
                                            "registerStorageInstance");
    StorageFactory storages;
    Testing::LogCapture capture;
    EXPECT_EQ(registerStorages(&storages, upper), 0);
    EXPECT_TRUE(storages.getRegisteredProductIdentifier().isEmpty());
}

TEST(PluginExports, CreatorsAreRegisteredUnderNamesNotTakenYet)
{
    // The factory's order of names is not part of the test. The expected lists are written in
    // sorted order, where capitals come before small letters and '_' before 'f'.
    const auto sorted = [](QStringList names) {
        names.sort();
        return names;
    };
    const struct
    {
        const char *file;
        QStringList names;
    } plugins[] = {
        {"libLindquar.so",
         {QStringLiteral("HtSQLite"), QStringLiteral("SQLite"), QStringLiteral("htsqlite"),
          QStringLiteral("sqlite")}},
        {"libMervane.so", {QStringLiteral("xml_file"), QStringLiteral("xmlfile")}},
    };
    for (const auto &plugin : plugins) {
        SCOPED_TRACE(plugin.file);
        Export<BackendFactory> registerBackends(QString::fromLatin1(plugin.file),
                                                "registerBackendInstance");
        BackendFactory factory;
        EXPECT_EQ(registerBackends(&factory, CorrectHash), plugin.names.size());
        EXPECT_EQ(sorted(factory.getRegisteredProductIdentifier()), plugin.names);
        // Every name is taken by now, so the second call adds none, though it still passes the
        // hash check.
        EXPECT_EQ(registerBackends(&factory, CorrectHash), 0);
        // Each accepted call reports the plug-in's version once more.
        ASSERT_EQ(registerBackends.versions.size(), 2);
        const auto *version = registerBackends.versions.first();
        // The base name "libLindquar" without its first three characters gives "Lindquar".
        EXPECT_EQ(version->getVersionIdentifier(),
                  QFileInfo(QString::fromLatin1(plugin.file)).completeBaseName().mid(3));
        EXPECT_EQ(version->getModuleFilePath(), registerBackends.libraryPath());
        // The plug-in's version text is the build's, made like every library's.
        const QString name = version->getVersionIdentifier();
        const QString text =
            Testing::BuildPath(QStringLiteral("framework/core-plugins/%1Version/%1.vft").arg(name));
        EXPECT_EQ(Testing::VersionTextFaults(text), QStringList());
        const QSettings built(text, QSettings::IniFormat);
        for (const Shared::VersionInformation::Identifier identifier :
             Shared::VersionInformation::IdentifierMapping().getIdentifiers()) {
            const QString key =
                Shared::VersionInformation::IdentifierMapping().getIdentifierStringByIdentifier(
                    identifier);
            EXPECT_EQ(version->getVersionInformationByIdentifier(identifier),
                      built.value("Version/" + key).toString())
                << qPrintable(key);
        }
        // Without a factory nothing can be registered, but the call is accepted and adds the third
        // version object.
        EXPECT_EQ(registerBackends(nullptr, CorrectHash), 0);
        EXPECT_EQ(registerBackends.versions.size(), 3);
    }

    // A name the core holds already keeps its creator.
    Export<BackendFactory> registerBackends(QStringLiteral("libLindquar.so"),
                                            "registerBackendInstance");
    OpenFactory<BackendFactory> backends;
    backends.registerProduct(QStringLiteral("sqlite"),
                             [](const Bramlet::AppConfig::Backends::BackendCreateData &) {
                                 return Bramlet::AppConfig::Backends::Backend::Ptr();
                             });
    // One of the plug-in's four names is taken, so three are added.
    EXPECT_EQ(registerBackends(&backends, CorrectHash), 3);
    // The creator planted above hands out a null backend, which is how the test recognises that it
    // is still in place.
    EXPECT_FALSE(backends.creator(QStringLiteral("sqlite"))({}));
    EXPECT_TRUE(backends.creator(QStringLiteral("SQLite")));

    Export<StorageFactory> registerStorages(QStringLiteral("libLindquar.so"),
                                            "registerStorageInstance");
    StorageFactory storages;
    EXPECT_EQ(registerStorages(&storages, CorrectHash), 2);
    EXPECT_EQ(sorted(storages.getRegisteredProductIdentifier()),
              (QStringList{QStringLiteral("SQLite"), QStringLiteral("sqlite")}));
    // No name is added, yet the version list grows to two, as it does for backends.
    EXPECT_EQ(registerStorages(&storages, CorrectHash), 0);
    EXPECT_EQ(registerStorages.versions.size(), 2);
}

TEST(PluginExports, PluginsShowOnlyTheirRegisterFunctions)
{
    QLibrary mervane(QDir(Testing::CorePluginsFolder()).filePath(QStringLiteral("libMervane.so")));
    // Checked first because resolve() also returns null for a library that cannot be loaded, and
    // the checks below would then pass for the wrong reason.
    ASSERT_TRUE(mervane.load());
    EXPECT_FALSE(mervane.resolve("registerStorageInstance"));
    // The compiled-in base classes stay the plug-in's own.
    EXPECT_FALSE(
        mervane.resolve("_ZN7Bramlet4Core33RepositoryHierarchyThreadProvider11getInstanceEv"));
}

} // namespace LindquarPluginExportTests
