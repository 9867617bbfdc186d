#pragma once

// A GUI context of its own per test, over the framework core loaded from beside Quenby, and a
// home folder of its own, so that the public documents and the configuration folder are the
// test's.
#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Helpers/Helpers.h>

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <Testing/Attributes.h>
#include <Testing/Helpers.h>
#include <Testing/Repositories.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace PellwickTests {

constexpr int cWaitMilliseconds = 10000;

using Testing::AppConfig;

inline QVariant Read(const QString &path)
{
    return Testing::ReadAttribute(AppConfig(), path);
}

inline bool Exists(const QString &path)
{
    return AppConfig()->getAttributesQueryInterface()->getAttribute(path) != nullptr;
}

class PellwickTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AppConfig()) << "the framework core (Bramlet) is not loaded";
        // The SQLite storage of the catalogue, as the main program finds it.
        static const bool plugins =
            Utilities::AddPluginSearchPath(Testing::BuildPath(QStringLiteral("lib/plugins")));
        Q_UNUSED(plugins)
        ASSERT_TRUE(home.isValid());
        ASSERT_FALSE(QFileInfo::exists(QStringLiteral("/srv/public-documents")));
        // A table case sets up again per row; the home before the case is the one to restore.
        if (!homeSaved)
            previousHome = qgetenv("HOME");
        homeSaved = true;
        qputenv("HOME", QFile::encodeName(home.path()));
        QStandardPaths::setTestModeEnabled(true);
        // Made by the main program at start.
        ASSERT_TRUE(QDir().mkpath(Shared::GetConfigurationDirectory().absolutePath()));
        const QString root = Testing::UniqueName(QStringLiteral("pellwick"));
        for (const auto &[type, name] : {std::pair{Shared::GuiContexts::Type(0), "base"},
                                         {Shared::GuiContexts::Navigation, "navigation"},
                                         {Shared::GuiContexts::Modules, "modules"},
                                         {Shared::GuiContexts::Settings, "settings"}})
            context->setGuiContextByType(
                type, {QStringLiteral("pellwick_tests"), root, QString::fromLatin1(name)});
    }
    void TearDown() override { qputenv("HOME", previousHome); }

    QString path(const Shared::GuiContexts::Type &type, const QStringList &elements) const
    {
        return AppConfig()->getPathFromPathElements(context->getGuiContextByType(type) + elements);
    }
    QString modulesPath(const QStringList &elements) const
    {
        return path(Shared::GuiContexts::Modules, elements);
    }
    QString documents() const
    {
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }

    QTemporaryDir home;
    QByteArray previousHome;
    bool homeSaved = false;
    std::shared_ptr<Shared::GuiContexts::GuiContexts> context =
        std::make_shared<Shared::GuiContexts::GuiContexts>();
};

} // namespace PellwickTests
