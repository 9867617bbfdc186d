#include "CoreTestSupport.h"

#include <Bramlet/AppData/utils/RepositoryProvider.h>
#include <Bramlet/Core/PluginDiscovery.h>

#include "Testing/Helpers.h"

#include <QDir>
#include <QLibrary>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString PluginDiscoveryTestFolder()
{
    return Testing::BuildPath(QStringLiteral("lib/test/core-plugins"));
}

// How often the core called the plug-in's backend (0) or storage (1) register function.
int PluginDiscoveryTestCalls(const QString &file, int storage)
{
    QLibrary library(QDir(PluginDiscoveryTestFolder()).absoluteFilePath(file));
    const auto calls = reinterpret_cast<int (*)(int)>(library.resolve("corePluginFixtureCalls"));
    return calls ? calls(storage) : -1;
}

} // namespace

TEST(PluginDiscovery, SearchPathsAreKeptExactlyAndScannedOnce)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    EXPECT_EQ(addPluginSearchPath(QString()), -2);
    EXPECT_EQ(addPluginSearchPath(folder.path()), 0);
    EXPECT_EQ(addPluginSearchPath(folder.path()), -1);
    EXPECT_EQ(addPluginSearchPath(folder.path() + QStringLiteral("/")), 0);
    EXPECT_EQ(addPluginSearchPath(folder.path().toUpper()), 0);
}

TEST(PluginDiscovery, PluginsOfMatchingHashRegisterByFileKind)
{
    const CoreTests::StartedCore core;
    ASSERT_EQ(core.result(), 0);
    ASSERT_EQ(addPluginSearchPath(PluginDiscoveryTestFolder()), 0);
    EXPECT_EQ(addPluginSearchPath(PluginDiscoveryTestFolder()), -1);

    auto *backends = Bramlet::AppConfig::utils::RepositoryProvider::getInstance();
    auto *storages = Bramlet::AppData::utils::RepositoryProvider::getInstance();
    const auto backendTypes =
        CoreTests::InternalList(QStringLiteral("backends"), QStringLiteral("types"));
    const auto storageTypes =
        CoreTests::InternalList(QStringLiteral("storages"), QStringLiteral("types"));
    const auto modules =
        CoreTests::InternalList(QStringLiteral("modules"), QStringLiteral("names"));
    ASSERT_TRUE(backendTypes && storageTypes && modules);

    const struct
    {
        const char *name;
        const char *file;
        int backendCalls;
        int storageCalls;
        bool accepted;
    } plugins[] = {
        {"CorePluginMatching", "libCorePluginMatching.so", 1, 1, true},
        {"CorePluginForeignHash", "libCorePluginForeignHash.so", 1, 1, false},
        {"CorePluginBackendFile", "libCorePluginBackendFile.bp", 1, 0, true},
        {"CorePluginStorageFile", "libCorePluginStorageFile.sp", 0, 1, true},
        {"CorePluginWithoutExports", "libCorePluginWithoutExports.so", 0, 0, false},
    };
    for (const auto &plugin : plugins) {
        SCOPED_TRACE(plugin.name);
        const QString name = QString::fromLatin1(plugin.name);
        const QString file = QString::fromLatin1(plugin.file);
        EXPECT_EQ(PluginDiscoveryTestCalls(file, 0), plugin.backendCalls);
        EXPECT_EQ(PluginDiscoveryTestCalls(file, 1), plugin.storageCalls);
        const bool backend = plugin.accepted && plugin.backendCalls > 0;
        const bool storage = plugin.accepted && plugin.storageCalls > 0;
        EXPECT_EQ(backends->isProductRegistered(name), backend);
        EXPECT_EQ(storages->isProductRegistered(name), storage);
        EXPECT_EQ(backendTypes->getListElementValue(name).toString(),
                  backend ? QStringLiteral("Backend: ") + name : QString());
        EXPECT_EQ(storageTypes->getListElementValue(name).toString(),
                  storage ? QStringLiteral("Storage: ") + name : QString());
        EXPECT_EQ(modules->getListElements().contains(name), plugin.accepted);
    }
}
