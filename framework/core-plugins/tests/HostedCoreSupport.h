#pragma once

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/Core/CoreExports.h>

#include <Testing/Helpers.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Testing {

// The built plug-ins, copied into a folder of their own (the build's plug-in folder also holds
// application modules) that the core takes as a plug-in search path.
inline QString CorePluginsFolder()
{
    static const QTemporaryDir folder;
    static const bool copied = [] {
        bool all = true;
        for (const QString &name :
             {QStringLiteral("libLindquar.so"), QStringLiteral("libMervane.so")}) {
            all = QFile::copy(BuildPath(QStringLiteral("lib/plugins/") + name),
                              folder.filePath(name)) &&
                  all;
        }
        return all;
    }();
    EXPECT_TRUE(copied);
    return folder.path();
}

// Each test runs on a started framework core that has loaded the plug-ins, as a host does it.
class HostedCore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const int started = initializeLibrary();
        ASSERT_TRUE(started == 0 || started == 1);
        // The first test adds the folder; the creators stay registered for the process.
        const int added = addPluginSearchPath(CorePluginsFolder());
        ASSERT_TRUE(added == 0 || added == -1);
        m_core = getCoreInterface();
        ASSERT_TRUE(m_core);
        ASSERT_TRUE(m_dir.isValid());
    }
    void TearDown() override { uninitializeLibrary(); }

    std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> config() const
    {
        return m_core->getAppConfigRepository();
    }
    std::shared_ptr<Bramlet::AppData::Interfaces::RepositoryInterface> data() const
    {
        return m_core->getAppDataRepository();
    }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    Bramlet::Core::CoreInterface *m_core = nullptr;
    QTemporaryDir m_dir;
};

} // namespace Testing
