#include "Framework/FrameworkCore.h"

#include <Shared/GuiContexts/GuiContexts.h>

#include <Utilities/ApplicationWidgets/ApplicationWidget.h>
#include <Utilities/AttributeLists.h>
#include <Utilities/GuiContextVisitor.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/Core/InterfaceHash.h>

#include "Testing/ChildProcess.h"
#include "Testing/Helpers.h"
#include "Testing/LogCapture.h"

#include <QProcess>

namespace FrameworkTests {
namespace {

using Shared::GuiContexts::PrefixedGuiContexts;
using Utilities::GuiContextVisitor;

Bramlet::AppConfig::Interfaces::AttributesManipulationInterface::Ptr Manipulation()
{
    return Utilities::GetAppConfigRepositoryInterface()->getAttributesManipulationInterface();
}

std::shared_ptr<Bramlet::AppConfig::Interfaces::AttributesQueryInterface> AttributeListsQuery()
{
    return Utilities::GetAppConfigRepositoryInterface()->getAttributesQueryInterface();
}

TEST(GuiContextVisitor, CapturesRepositoriesAndJoinsContextPaths)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const GuiContextVisitor visitor(std::make_shared<PrefixedGuiContexts>(QStringList{"gui"}));
    EXPECT_EQ(visitor.getAppConfig(), Utilities::GetAppConfigRepositoryInterface());
    EXPECT_EQ(visitor.getAppData(), Utilities::GetAppDataRepositoryInterface());
    EXPECT_TRUE(visitor.getAppData());

    EXPECT_EQ(visitor.getContext(Shared::GuiContexts::Settings), "gui.settings");
    EXPECT_EQ(visitor.getAttributePath(Shared::GuiContexts::Widgets, "module"),
              "gui.widgets.module");
    EXPECT_EQ(visitor.getAttributePath(Shared::GuiContexts::Widgets, QStringLiteral("module"),
                                       "main", QStringLiteral("title")),
              "gui.widgets.module.main.title");

    const GuiContextVisitor withoutContext(nullptr);
    EXPECT_EQ(withoutContext.getAttributePath(Shared::GuiContexts::Settings, "alone"), "alone");
}

TEST(AttributeLists, SplitsListAttributeAtTheConfiguredSeparator)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString path = QStringLiteral("framework_tests.lists.names");
    ASSERT_TRUE(Manipulation()->createAttribute(path, QStringLiteral("alpha;;beta;"),
                                                Bramlet::Notification::PostCreate,
                                                Bramlet::AppConfig::ReadWriteAccess));
    EXPECT_EQ(Utilities::GetApplicationConfigListSeparator(QStringLiteral("|")), ";");

    QStringList elements{"stale"};
    EXPECT_TRUE(Utilities::GetElementsFromAttributeList(path, elements));
    EXPECT_EQ(elements, QStringList({"alpha", "beta"}));

    elements = QStringList{"stale"};
    EXPECT_FALSE(
        Utilities::GetElementsFromAttributeList("framework_tests.lists.missing", elements));
    EXPECT_TRUE(elements.isEmpty());
    Manipulation()->deleteAttribute(path, Bramlet::Notification::PostDelete);
}

TEST(AttributeLists, RemoveNeedsAListAndDropsEveryOccurrence)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString path = QStringLiteral("framework_tests.lists.removed");
    ASSERT_TRUE(Manipulation()->createAttribute(path, QStringLiteral("a;b;a;c"),
                                                Bramlet::Notification::PostCreate,
                                                Bramlet::AppConfig::ReadWriteAccess));
    const struct
    {
        QStringList removed;
        QString left;
    } rows[] = {{{"a", "x"}, "b;c"}, {{"c", "b"}, ""}};
    for (const auto &row : rows) {
        EXPECT_TRUE(Utilities::RemoveElementsFromAttributeList(path, row.removed,
                                                               Bramlet::Notification::PostUpdate));
        QVariant value;
        AttributeListsQuery()->readAttributeValue(path, value, 0);
        EXPECT_EQ(value.toString(), row.left);
    }
    Testing::LogCapture capture;
    EXPECT_FALSE(Utilities::RemoveElementsFromAttributeList("framework_tests.lists.never", {"a"},
                                                            Bramlet::Notification::PostUpdate));
    EXPECT_TRUE(capture.contains("Utilities::RemoveElementsFromAttributeList() could not get "
                                 "initial list, nothing to remove"));
    EXPECT_FALSE(AttributeListsQuery()->getAttribute("framework_tests.lists.never"));
    Manipulation()->deleteAttribute(path, Bramlet::Notification::PostDelete);
}

// Without a usable framework core (here: one refused for its hash) the helpers report it and
// visitors and widgets carry on without repositories.
const Testing::ChildMainRegistration NoCore("FrameworkWithoutCore", [](const QStringList &) {
    Testing::LogCapture capture;
    const GuiContextVisitor visitor(std::make_shared<PrefixedGuiContexts>(QStringList{"gui"}));
    QStringList elements{"kept"};
    const bool read = Utilities::GetElementsFromAttributeList("any.path", elements);
    const QString separator = Utilities::GetApplicationConfigListSeparator(",");
    const Utilities::ApplicationWidgets::ApplicationMainWidget widget(visitor.getContext(),
                                                                      "module", nullptr);
    const bool ok =
        !visitor.getAppConfig() && !visitor.getAppData() &&
        visitor.getContext(Shared::GuiContexts::Settings).isEmpty() && !read &&
        elements == QStringList{"kept"} && separator == "," &&
        capture.contains("Utilities::GetElementsFromAttributeList() could not get application "
                         "repository") &&
        capture.contains("Utilities::GetApplicationConfigListSeparator() could not get application "
                         "repository") &&
        !capture.contains("ApplicationWidget::ApplicationWidget()");
    return ok ? 0 : 1;
});

TEST(GuiContextVisitor, WorksWithoutFrameworkCore)
{
    QProcess process;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_LIBRARY_PATH", Testing::BuildPath("lib/test/fake-core-foreign-hash"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    Testing::StartChild(process, "FrameworkWithoutCore");
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAll().toStdString();
}

} // namespace
} // namespace FrameworkTests
