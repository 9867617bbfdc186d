#include "Context/ContextTestSupport.h"

#include "FrameworkGuiApplicationLoader.h"
#include "GetApplications.h"

#include "Testing/Helpers.h"
#include "Testing/LogCapture.h"

#include <QLibrary>
#include <QSignalSpy>

namespace ContextTests {
namespace {

QString ModuleDirectory(const QString &folder)
{
    return Testing::BuildPath("lib/test/context-modules/" + folder);
}

QString ModulePath(const QString &folder, const QString &name)
{
    return ModuleDirectory(folder) + "/lib" + name + ".so";
}

// The calls a test module saw since the last look.
QStringList TakeModuleCalls(const QString &modulePath)
{
    using Calls = QStringList *(*)();
    QLibrary library(modulePath);
    const auto calls = reinterpret_cast<Calls>(library.resolve("contextModuleCalls"));
    if (!calls)
        return {"<no module at " + modulePath + ">"};
    const QStringList taken = *calls();
    calls()->clear();
    return taken;
}

class ApplicationLoader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FrameworkCoreLoaded());
        for (const auto &[folder, name] : {std::pair{"one", "ContextModuleOne"},
                                           {"one", "ContextModuleBroken"},
                                           {"two", "ContextModuleThree"}})
            TakeModuleCalls(ModulePath(folder, name));
    }
    void TearDown() override { DeleteGuiAndWait(); }

    FrameworkGuiApplicationLoader::MessageCallback recordMessages()
    {
        return [this](const QString &message, const QString &detail) {
            m_messages << message;
            EXPECT_TRUE(detail.isEmpty());
        };
    }

    QStringList m_messages;
};

TEST_F(ApplicationLoader, InstallsTheFirstApplicationMetPerIdentificationAndListsItsKind)
{
    const QString missing = ModuleDirectory("missing");
    CreateTextAttribute("gui.settings.config-directories",
                        ModuleDirectory("one") + ";" + missing + ";" + ModuleDirectory("two"));
    // A version entry in the way makes publishing "Failing" fail.
    CreateTextAttribute("gui.versions.Failing.version", "in the way");

    Testing::LogCapture capture;
    FrameworkGuiApplicationLoader loader(recordMessages());
    loader.searchApplicationsByDirectoryId("config-directories");

    const QList<QPair<QString, QString>> expected{
        {ApplicationInstancesPath(loader), "Alpha;Service;Odd;Back"},
        {"gui.applications.identifications", "Alpha;Service;Odd;Back"},
        {ApplicationList(DefaultApplicationList()), "Alpha"},
        {ApplicationList(ServiceApplicationList()), "Service"},
        {ApplicationList(BackgroundApplicationList()), "Back"},
        {ApplicationPath("Alpha", ApplicationActiveEntry()), "true"},
        {ApplicationPath("Service", ApplicationActiveEntry()), "false"},
        {ApplicationPath("Odd", ApplicationActiveEntry()), "false"},
        {ApplicationPath("Back", ApplicationActiveEntry()), "true"},
        {"gui.applications.identifications.Alpha", "libContextModuleOne.so"},
        {"gui.applications.identifications.Back", "libContextModuleThree.so"},
        {ApplicationPath("Nothing", ApplicationActiveEntry()), "<missing>"},
        {ApplicationPath("Impostor", ApplicationActiveEntry()), "<missing>"},
        // Entries made before publishing failed stay.
        {ApplicationPath("Failing", ApplicationActiveEntry()), "true"},
    };
    for (const auto &[path, text] : expected)
        EXPECT_EQ(ReadText(path), text) << path.toStdString();

    const auto repository = Utilities::GetAppConfigRepositoryInterface();
    const auto alpha = GetApplicationByIdentification("Alpha", loader, repository);
    ASSERT_TRUE(alpha);
    EXPECT_EQ(alpha->getApplicationType(), Utilities::ApplicationType(1))
        << "the first module wins";
    // The version backend fills in its keys after its creation was reported.
    EXPECT_TRUE(Testing::WaitUntil(
        [] { return ReadText("gui.versions.Back.version.FileVersion") != "<missing>"; }));

    QStringList expectedMessages{"Loading application libContextModuleOne.so",
                                 "Application Alpha loaded",
                                 "Loading application libContextModuleOne.so",
                                 "Application Service loaded",
                                 "Application Alpha skipped",
                                 "Loading application libContextModuleOne.so",
                                 "Application Odd loaded",
                                 "Loading application libContextModuleBroken.so",
                                 "Application Nothing not loaded",
                                 "Loading application libContextModuleBroken.so",
                                 "Application Impostor not loaded",
                                 "Application Alpha skipped",
                                 "Loading application libContextModuleThree.so",
                                 "Application Back loaded",
                                 "Loading application libContextModuleThree.so",
                                 "Application Failing not loaded"};
    expectedMessages.sort();
    m_messages.sort();
    EXPECT_EQ(m_messages, expectedMessages);

    for (const QString &warning :
         {"FrameworkGuiApplicationLoader::searchApplicationsByDirectoryId() ignoring non-existent "
          "plugin directory=" +
              missing,
          QString("FrameworkGuiApplicationLoader::loadApplications() skipped id=Alpha another "
                  "application with the given id is already loaded"),
          "FrameworkGuiApplicationLoader::loadApplications() " +
              ModulePath("one", "ContextModuleBroken") + " could not get application handle",
          QString("FrameworkGuiLauncher::loadApplications() application id=Failing not loaded")})
        EXPECT_TRUE(capture.contains(warning)) << warning.toStdString();

    // Only a module whose application failed to publish is asked to unload it.
    EXPECT_TRUE(
        TakeModuleCalls(ModulePath("two", "ContextModuleThree")).contains("unload:Failing:gui"));
    const QStringList brokenCalls = TakeModuleCalls(ModulePath("one", "ContextModuleBroken"));
    EXPECT_EQ(brokenCalls.filter("unload:"), QStringList());
    EXPECT_TRUE(brokenCalls.contains("identifier::gui")) << brokenCalls.join(", ").toStdString();
}

TEST_F(ApplicationLoader, MissingOrEmptyDirectoryListsInstallNothing)
{
    FrameworkGuiApplicationLoader loader(recordMessages());
    loader.searchApplicationsByDirectoryId("config-directories");
    CreateTextAttribute("gui.settings.layout-directories", ModuleDirectory("missing"));
    loader.searchApplicationsByDirectoryId("layout-directories");
    EXPECT_EQ(ReadText(ApplicationInstancesPath(loader)), "<missing>");
    EXPECT_EQ(ReadText("gui.applications.identifications"), "<missing>");
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(ApplicationLoader, PublishedApplicationIsBoundToItsEnableFlag)
{
    FrameworkGuiApplicationLoader loader(nullptr);
    Testing::LogCapture capture;
    EXPECT_FALSE(loader.loadApplication({"Direct", QFileInfo("/modules/libDirect.so"), nullptr}));
    EXPECT_TRUE(capture.contains(
        "FrameworkGuiApplicationLoader::loadApplication() invalid application handle provided"));

    const auto application =
        std::make_shared<FakeApplication>("Direct", 0, Utilities::ApplicationType(2));
    ASSERT_TRUE(
        loader.loadApplication({"Direct", QFileInfo("/modules/libDirect.so"), application}));
    EXPECT_EQ(ReadText(ApplicationInstancesPath(loader)), "Direct");
    EXPECT_EQ(ReadText(ApplicationPath("Direct", ApplicationActiveEntry())), "false");
    EXPECT_EQ(GetApplicationByIdentification("Direct", loader,
                                             Utilities::GetAppConfigRepositoryInterface()),
              application);
    // The version backend fills in its keys after its creation was reported.
    EXPECT_TRUE(Testing::WaitUntil(
        [] { return ReadText("gui.versions.Direct.version.FileVersion") != "<missing>"; }));

    const auto bindings = loader.getApplicationBindings();
    QSignalSpy updates(bindings.get(), &Utilities::BindingNotificationWrapper::updateSuccessful);
    ASSERT_EQ(
        Manipulation()->writeAttributeValue(ApplicationPath("Direct", ApplicationActiveEntry()),
                                            true, Bramlet::Notification::PostUpdate),
        Bramlet::Notification::UpdateSucceeded);
    ASSERT_TRUE(updates.count() > 0 || updates.wait(5000));
    const auto bound =
        updates.first()
            .at(0)
            .value<Utilities::ApplicationPlugins::ApplicationPluginInterfaceWeakPtr>();
    EXPECT_EQ(bound.lock(), application);

    loader.resetApplicationBindings();
    EXPECT_NE(loader.getApplicationBindings(), bindings);
}

TEST_F(ApplicationLoader, StringListTypeConvertsWithTheListSeparator)
{
    const FrameworkGuiApplicationLoader loader(nullptr);
    using List = FrameworkGuiApplicationLoader::FrameworkStringList;
    EXPECT_EQ(QMetaType::typeName(qMetaTypeId<List>()),
              QByteArray("FrameworkGuiApplicationLoader::FrameworkStringList"));
    EXPECT_EQ(QVariant(QString("a;;b")).value<List>(), QStringList({"a", "", "b"}));
    EXPECT_EQ(QVariant::fromValue(List(QStringList{"a", "b"})).toString(), "a;b");
}

} // namespace
} // namespace ContextTests
