#include "ToolsTestSupport.h"

#include "Testing/FormTree.h"
#include "Testing/Screenshot.h"

#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/Notification/Interfaces/NotificationInterface.h>

#include <QBoxLayout>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>

#include <atomic>
#include <thread>

namespace ToolsTests {
namespace {

// The notification pane of a new context's viewer.
struct NotificationPane
{
    ContextPtr context = NewContext();
    ApplicationPtr application;
    QPointer<Utilities::ApplicationWidgets::ApplicationWidget> main;

    NotificationPane()
    {
        Module(QStringLiteral("Nollery"))
            .loadApplication(context, QStringLiteral("Nollery"), &application);
        if (application)
            main = application->getWidgetByType(Utilities::Main);
    }
    template<typename T> T *find(const char *name) const
    {
        return main ? main->findChild<T *>(name) : nullptr;
    }
    QStringList lines() const { return Paragraphs(find<QTextBrowser>("textBrowser")); }
    // Registers on the path and returns the three uuids printed.
    QStringList registerOn(const char *button, const QString &path)
    {
        find<QLineEdit>("edtRegister")->setText(path);
        const int before = lines().size();
        find<QPushButton>(button)->click();
        QStringList uuids;
        static const QRegularExpression registered(
            "^Registered (create|update|delete) examiner \\((appconfig|appdata)\\) with uuid: "
            "(\\{[0-9a-f-]+\\}) for path: (.*)$");
        for (const QString &line : lines().mid(before)) {
            const auto match = registered.match(line);
            if (match.hasMatch() && match.captured(4) == path)
                uuids << match.captured(3);
        }
        return uuids;
    }
};

// The page, its pane and the control widget are the forms of their names: the pane's two rows
// above the text browser, which takes the height.
TEST(Nollery, PageAndControlHoldTheirWidgetTrees)
{
    NotificationPane pane;
    ASSERT_TRUE(pane.main);
    const QPointer<Utilities::ApplicationWidgets::ApplicationWidget> control =
        pane.application->getWidgetByType(Utilities::Control);
    ASSERT_TRUE(control);
    EXPECT_EQ(pane.main->objectName(), "NolleryMain");
    EXPECT_EQ(pane.main->size(), QSize(573, 254));
    EXPECT_EQ(
        Testing::FormObjectsNotHeld(
            *pane.main, {{"verticalLayout", "QVBoxLayout", "NolleryMain"},
                         {"widget", "Widgets::NotificationControlWidget", "verticalLayout"},
                         {"verticalLayout", "QVBoxLayout", "widget"},
                         {"horizontalLayout", "QHBoxLayout", "verticalLayout"},
                         {"edtRegister", "QLineEdit", "horizontalLayout"},
                         {"btnRegisterAppConfigNotification", "QPushButton", "horizontalLayout"},
                         {"btnRegisterAppDataNotification", "QPushButton", "horizontalLayout"},
                         {"horizontalLayout_2", "QHBoxLayout", "verticalLayout"},
                         {"edtUnRegister", "QLineEdit", "horizontalLayout_2"},
                         {"btnUnRegisterCreateNotification", "QPushButton", "horizontalLayout_2"},
                         {"textBrowser", "QTextBrowser", "verticalLayout"}}),
        QStringList());
    const auto *paneWidget = pane.find<QWidget>("widget");
    ASSERT_TRUE(paneWidget);
    EXPECT_EQ(paneWidget->size(), QSize(518, 336));
    const auto *paneLayout = qobject_cast<QVBoxLayout *>(paneWidget->layout());
    ASSERT_TRUE(paneLayout);
    EXPECT_EQ(paneLayout->contentsMargins(), QMargins());
    EXPECT_EQ(paneLayout->stretch(2), 1);
    EXPECT_EQ(pane.find<QHBoxLayout>("horizontalLayout_2")->contentsMargins().top(), 10);
    EXPECT_EQ(pane.find<QLineEdit>("edtRegister")->text(), "*");
    EXPECT_FALSE(pane.find<QTextBrowser>("textBrowser")->isReadOnly());
    Testing::SaveScreenshot(*pane.main, QStringLiteral("ToolsTests"),
                            QStringLiteral("Nollery-page"));

    EXPECT_EQ(control->objectName(), "NolleryControl");
    EXPECT_EQ(control->size(), QSize(214, 169));
    EXPECT_EQ(
        Testing::FormObjectsNotHeld(*control, {{"verticalLayout", "QVBoxLayout", "NolleryControl"},
                                               {"chkActive", "QCheckBox", "verticalLayout"}}),
        QStringList());
    ASSERT_EQ(control->layout()->count(), 2);
    const QSpacerItem *spacer = control->layout()->itemAt(1)->spacerItem();
    ASSERT_TRUE(spacer);
    EXPECT_EQ(spacer->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    Testing::SaveScreenshot(*control, QStringLiteral("ToolsTests"),
                            QStringLiteral("Nollery-control"));
}

TEST(Nollery, RegistersThreeExaminersAndPrintsTheUpdatesTheyReceive)
{
    ASSERT_TRUE(Testing::AppConfig());
    NotificationPane pane;
    ASSERT_TRUE(pane.main);
    EXPECT_EQ(pane.application->getApplicationName(), "Notifications");
    EXPECT_EQ(pane.find<QLineEdit>("edtRegister")->text(), "*");
    const QStringList uuids = pane.registerOn("btnRegisterAppConfigNotification", "*");
    ASSERT_EQ(uuids.size(), 3) << qPrintable(pane.lines().join('\n'));

    const QString path = ContextPath(pane.context, Shared::GuiContexts::Modules, {"watched"});
    ASSERT_TRUE(Testing::CreateAttribute(Testing::AppConfig(), path, "old"));
    ASSERT_TRUE(Testing::WriteAttribute(Testing::AppConfig(), path, "new"));
    const QString updated =
        QStringLiteral("Updated element for path: %1 @ point: 8 with result : 0 "
                       "from old value: old to new value: new")
            .arg(path);
    const QString created =
        QStringLiteral("Created element for path: %1 @ point: 2 with result: true").arg(path);
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return pane.lines().contains(updated) && pane.lines().contains(created);
    })) << qPrintable(pane.lines().join('\n'));
}

TEST(Nollery, UnregistersByUuidOnTheConfigurationRepositoryOnly)
{
    ASSERT_TRUE(Testing::AppConfig());
    const auto appData = Utilities::GetAppDataRepositoryInterface();
    ASSERT_TRUE(appData);
    NotificationPane pane;
    ASSERT_TRUE(pane.main);
    const QString path = Testing::UniqueName("nollery.unregister");
    const struct
    {
        const char *button;
        std::shared_ptr<Bramlet::Notification::Interfaces::NotificationInterface> notification;
        bool removedByPane;
    } cases[] = {
        {"btnRegisterAppConfigNotification", Testing::AppConfig()->getNotificationInterface(),
         true},
        {"btnRegisterAppDataNotification", appData->getNotificationInterface(), false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.button);
        const QStringList uuids = pane.registerOn(row.button, path);
        ASSERT_EQ(uuids.size(), 3);
        pane.find<QLineEdit>("edtUnRegister")->setText(uuids.at(0));
        pane.find<QPushButton>("btnUnRegisterCreateNotification")->click();
        // Still registered when the repository can remove it now.
        EXPECT_EQ(row.notification->unregisterCreateExaminer(uuids.at(0)), !row.removedByPane);
        EXPECT_TRUE(row.notification->unregisterUpdateExaminer(uuids.at(1)));
    }
}

TEST(Nollery, ActiveFollowsTheMainWidgetsEnabledAttribute)
{
    ASSERT_TRUE(Testing::AppConfig());
    NotificationPane pane;
    ASSERT_TRUE(pane.main);
    QPointer<Utilities::ApplicationWidgets::ApplicationWidget> control =
        pane.application->getWidgetByType(Utilities::Control);
    auto *active = control ? control->findChild<QCheckBox *>("chkActive") : nullptr;
    ASSERT_TRUE(active);
    const QString enabled =
        ContextPath(pane.context, Shared::GuiContexts::Widgets, {"Nollery", "main", "enabled"});
    ASSERT_TRUE(Testing::WaitUntil([&] { return active->isEnabled(); }));
    ASSERT_TRUE(Testing::WriteAttribute(Testing::AppConfig(), enabled, false));
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return !active->isChecked() && !pane.main->isEnabled(); }));
    // The click writes the attribute, which enables the pane again.
    active->click();
    EXPECT_TRUE(Testing::WaitUntil([&] { return pane.main->isEnabled(); }));
}

// Run under ThreadSanitizer too: the handlers in flight reach the pane only through its gate.
TEST(Nollery, PaneCanBeDestroyedDuringABurstOfNotifications)
{
    ASSERT_TRUE(Testing::AppConfig());
    const QString base = Testing::UniqueName("nollery.burst");
    for (int round = 0; round < 3; ++round) {
        NotificationPane pane;
        ASSERT_TRUE(pane.main);
        ASSERT_EQ(pane.registerOn("btnRegisterAppConfigNotification", base + ".*").size(), 3);
        const QString path = QStringLiteral("%1.value%2").arg(base).arg(round);
        ASSERT_TRUE(Testing::CreateAttribute(Testing::AppConfig(), path, 0));
        std::atomic_bool stop{false};
        std::atomic_int written{0};
        std::thread writer([&] {
            for (int value = 1; !stop; ++value) {
                Testing::WriteAttribute(Testing::AppConfig(), path, value);
                ++written;
            }
        });
        ASSERT_TRUE(Testing::WaitUntil([&] { return written > 20; }));
        delete pane.main.data();
        Testing::WaitUntil([&] { return written > 60; }, 2000);
        stop = true;
        writer.join();
        QCoreApplication::processEvents();
    }
}

} // namespace
} // namespace ToolsTests
