#include "CoreTestSupport.h"

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/BramletImplementation.h>
#include <Bramlet/BramletLocalizationInterfaceProvider.h>
#include <Bramlet/Core/HierarchyHelpers.h>
#include <Bramlet/Core/InterfaceHash.h>

#include <Shared/SettingsWrapper/SettingsWrapper.h>
#include <Shared/VersionInformation/IdentifierMapping.h>

#include "Testing/Helpers.h"
#include "Testing/LogCapture.h"
#include "Testing/VersionText.h"

#include <QLibrary>
#include <QRegularExpression>
#include <QSettings>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Stands in for a reference a host held before: the exports must leave it alone.
class CoreLibraryForeignLocalization : public Bramlet::Core::CoreLocalizationInterface
{
public:
    const QLocale defaultLocale() const override { return QLocale::c(); }
    void setDefaultLocale(const QLocale &) override {}
    void registerAdditionalLocale(const QLocale &) override {}
    bool isLocaleRegistered(const QString &) const override { return false; }
    bool isLocaleRegistered(const QLocale &) const override { return false; }
    QList<QLocale> getRegisteredLocales() const override { return {}; }
};

} // namespace

// The framework core as a host reaches it: the built library file, exports resolved by name.
// The loaded library keeps state of its own, apart from the core compiled into the test
// program, so these tests look into it only through the exports and the core's interfaces.
class CoreLibrary : public ::testing::Test
{
protected:
    using Initialize = int (*)();
    using Uninitialize = int (*)();
    using AddPluginSearchPath = int (*)(const QString &);
    using GetLibraryHash = bool (*)(QString *);
    using GetVersionInformation = bool (*)(const int &, QString *, QString *, int *);
    using GetCoreInterface = Bramlet::Core::CoreInterface *(*)();
    using GetLocalizationInterface =
        bool (*)(std::weak_ptr<Bramlet::Core::CoreLocalizationInterface> *);

    void SetUp() override
    {
        m_library.setFileName(Testing::BuildPath(QStringLiteral("lib/libBramlet.so")));
        ASSERT_TRUE(m_library.load()) << qPrintable(m_library.errorString());
        initialize = resolve<Initialize>("initializeLibrary");
        uninitialize = resolve<Uninitialize>("uninitializeLibrary");
        addPluginSearchPath = resolve<AddPluginSearchPath>("addPluginSearchPath");
        getLibraryHash = resolve<GetLibraryHash>("getLibraryHash");
        getVersionInformation = resolve<GetVersionInformation>("getVersionInformation");
        getCoreInterface = resolve<GetCoreInterface>("getCoreInterface");
        getLocalizationInterface = resolve<GetLocalizationInterface>("getLocalizationInterface");
        ASSERT_TRUE(initialize && uninitialize && addPluginSearchPath && getLibraryHash &&
                    getVersionInformation && getCoreInterface && getLocalizationInterface);
    }

    void TearDown() override
    {
        if (uninitialize)
            uninitialize();
    }

    template<typename Function> Function resolve(const char *name)
    {
        return reinterpret_cast<Function>(m_library.resolve(name));
    }

    QString readInternal(const QString &path)
    {
        QVariant value;
        const auto repository = getCoreInterface()->getAppConfigRepository();
        if (!repository || !repository->getAttributesQueryInterface()->readAttributeValue(
                               QStringLiteral("internal.") + path, value, QMetaType::QString))
            return QStringLiteral("<unreadable>");
        return value.toString();
    }

    QLibrary m_library;
    Initialize initialize = nullptr;
    Uninitialize uninitialize = nullptr;
    AddPluginSearchPath addPluginSearchPath = nullptr;
    GetLibraryHash getLibraryHash = nullptr;
    GetVersionInformation getVersionInformation = nullptr;
    GetCoreInterface getCoreInterface = nullptr;
    GetLocalizationInterface getLocalizationInterface = nullptr;
};

TEST_F(CoreLibrary, StartAndStopFollowTheStateMachine)
{
    const auto foreign = std::make_shared<CoreLibraryForeignLocalization>();
    std::weak_ptr<Bramlet::Core::CoreLocalizationInterface> localization = foreign;

    EXPECT_EQ(uninitialize(), 0);
    EXPECT_EQ(getCoreInterface(), nullptr);
    EXPECT_FALSE(getLocalizationInterface(&localization));
    EXPECT_EQ(localization.lock(), foreign);

    ASSERT_EQ(initialize(), 0);
    EXPECT_EQ(initialize(), 1);
    Bramlet::Core::CoreInterface *core = getCoreInterface();
    ASSERT_NE(core, nullptr);
    EXPECT_TRUE(core->getAppConfigRepository());
    EXPECT_TRUE(core->getAppDataRepository());
    ASSERT_TRUE(getLocalizationInterface(&localization));
    ASSERT_TRUE(localization.lock());
    EXPECT_NE(localization.lock(), foreign);
    EXPECT_EQ(localization.lock()->defaultLocale(), QLocale::c());

    EXPECT_EQ(uninitialize(), 1);
    EXPECT_EQ(uninitialize(), 0);
    EXPECT_EQ(getCoreInterface(), nullptr);
    EXPECT_FALSE(core->getAppConfigRepository());
    EXPECT_FALSE(core->getAppDataRepository());

    // A second start in the same process publishes afresh.
    ASSERT_EQ(initialize(), 0);
    ASSERT_NE(getCoreInterface(), nullptr);
    EXPECT_EQ(readInternal(QStringLiteral("repository.path_separator")), QStringLiteral("."));
    EXPECT_EQ(readInternal(QStringLiteral("modules.names.Bramlet")),
              QStringLiteral("internal.modules.information.Bramlet"));
    EXPECT_EQ(uninitialize(), 1);
}

// The failure is set up inside the core, out of a host's reach: this test drives the core that
// is compiled into the test program, through the same exports.
TEST_F(CoreLibrary, FailedStartLeavesNothingStartedAndCanBeRepeated)
{
    // A foreign node where a list belongs makes attaching the internal lists fail.
    const auto internal = Bramlet::AppConfig::utils::RepositoryProvider::getInstance()
                              ->getInternalSettings()
                              ->getRootNode()
                              .lock();
    ASSERT_TRUE(
        Bramlet::Core::GetOrCreateNodeByRelativePath(internal, QStringLiteral("backends.names")));

    {
        const Testing::LogCapture capture;
        EXPECT_EQ(::initializeLibrary(), -1);
    }
    EXPECT_EQ(::getCoreInterface(), nullptr);
    EXPECT_EQ(::uninitializeLibrary(), 0);
    EXPECT_FALSE(internal->findChildByRelativePath(QStringLiteral("backends.names")));

    EXPECT_EQ(::initializeLibrary(), 0);
    EXPECT_NE(::getCoreInterface(), nullptr);
    EXPECT_EQ(::uninitializeLibrary(), 1);
    CoreTests::ResumeHandlers();
}

TEST_F(CoreLibrary, ThreadsStartedAfterLoadingReachTheCore)
{
    ASSERT_EQ(initialize(), 0);
    Bramlet::Core::CoreInterface *const core = getCoreInterface();
    ASSERT_NE(core, nullptr);

    Bramlet::Core::CoreInterface *threadCore = nullptr;
    bool threadLocalization = false;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        threadCore = getCoreInterface();
        std::weak_ptr<Bramlet::Core::CoreLocalizationInterface> localization;
        threadLocalization = getLocalizationInterface(&localization);
    }));
    thread->start();
    ASSERT_TRUE(thread->wait(10000));
    EXPECT_EQ(threadCore, core);
    EXPECT_TRUE(threadLocalization);
}

TEST_F(CoreLibrary, LibraryHashIsTheFixedInterfaceHash)
{
    EXPECT_FALSE(getLibraryHash(nullptr));
    QString hash;
    ASSERT_TRUE(getLibraryHash(&hash));
    EXPECT_EQ(hash, QString::fromLatin1(Bramlet::Core::InterfaceHash));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(hash).hasMatch());
}

TEST_F(CoreLibrary, VersionInformationComesFromTheLibrarysVersionText)
{
    const Shared::VersionInformation::IdentifierMapping mapping;
    int count = -1;
    ASSERT_TRUE(getVersionInformation(0, nullptr, nullptr, &count));
    EXPECT_EQ(count, mapping.getIdentifiers().size());
    EXPECT_FALSE(getVersionInformation(0, nullptr, nullptr, nullptr));

    EXPECT_EQ(Testing::VersionTextFaults(Testing::BuildPath(
                  QStringLiteral("framework/core/BramletPartsVersion/Bramlet.vft"))),
              QStringList());
    const QSettings text(QStringLiteral(":/Bramlet.vft"), QSettings::IniFormat);
    for (int index = 0; index < count; ++index) {
        QString value;
        QString identifier;
        ASSERT_TRUE(getVersionInformation(index, &value, &identifier, nullptr));
        EXPECT_EQ(identifier, mapping.getIdentifierStringByIndex(index));
        EXPECT_EQ(value, text.value(QStringLiteral("Version/") + identifier).toString())
            << qPrintable(identifier);
    }
    QString productVersion;
    getVersionInformation(Shared::VersionInformation::ProductVersion, &productVersion, nullptr,
                          nullptr);
    EXPECT_FALSE(productVersion.isEmpty());
}

TEST_F(CoreLibrary, InternalSettingsArePublishedWhileStarted)
{
    ASSERT_EQ(initialize(), 0);
    const struct
    {
        const char *path;
        QString value;
    } settings[] = {
        {"repository.update_threads", QString::number(QThread::idealThreadCount())},
        {"repository.automatic_create_through_updates", QStringLiteral("true")},
        {"repository.path_separator", QStringLiteral(".")},
        {"repository.list_separators", QStringLiteral(";")},
        {"repository.library_hash", QString::fromLatin1(Bramlet::Core::InterfaceHash)},
        {"repository.names_ignore_case", QStringLiteral("true")},
    };
    for (const auto &setting : settings)
        EXPECT_EQ(readInternal(QString::fromLatin1(setting.path)), setting.value) << setting.path;

    EXPECT_EQ(readInternal(QStringLiteral("modules.names.Bramlet")),
              QStringLiteral("internal.modules.information.Bramlet"));
    EXPECT_FALSE(
        readInternal(QStringLiteral("modules.information.Bramlet.ProductVersion")).isEmpty());
    // The lists hang below their groups; the list's own value follows on the repository pool.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return readInternal(QStringLiteral("modules.names")) == QStringLiteral("Bramlet");
    }));
}

TEST(CoreObject, RepositoriesAreMadeOnceAndReleasedTogether)
{
    Bramlet::BramletImplementation withoutLocalization(nullptr);
    EXPECT_FALSE(withoutLocalization.createRepositories());
    EXPECT_FALSE(withoutLocalization.getAppConfigRepository());

    Bramlet::BramletImplementation core(
        std::make_shared<Bramlet::BramletLocalizationInterfaceProvider>(QLocale::c()));
    ASSERT_TRUE(core.createRepositories());
    const auto appConfig = core.getAppConfigRepository();
    const auto appData = core.getAppDataRepository();
    ASSERT_TRUE(appConfig && appData);
    EXPECT_TRUE(core.createRepositories());
    EXPECT_EQ(core.getAppConfigRepository(), appConfig);
    EXPECT_EQ(core.getAppDataRepository(), appData);

    EXPECT_TRUE(core.releaseRepositories());
    EXPECT_FALSE(core.getAppConfigRepository());
    EXPECT_FALSE(core.getAppDataRepository());
}
