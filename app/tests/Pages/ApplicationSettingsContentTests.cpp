/*
 * Checks the settings page that turns the default and background application lists into buttons
 * and shows an application's settings widget when its button is clicked. Each test installs fake
 * applications, writes a list attribute, waits for the page to emit pagesAvailable, and then
 * inspects the buttons in their layout or the current page of the stack. The fixture owns the fake
 * settings widgets, because the applications holding them may be released on another thread.
 */
#include "Pages/PagesTestSupport.h"

#include "SettingsWidgets/ApplicationSettingsContentWidget.h"

#include <Shared/GuiContexts/GuiContexts.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace PagesTests {
namespace {

QString DefaultList()
{
    return ApplicationList(DefaultApplicationList());
}

QString BackgroundList()
{
    return ApplicationList(BackgroundApplicationList());
}

// An application whose module may offer a settings widget; its name can change language. The
// widget belongs to the test: the last reference to the application may go on a repository thread.
class SettingsApplication : public ContextTests::FakeApplication
{
public:
    SettingsApplication(const QString &identification, signed char order, bool withSettings)
        : FakeApplication(identification, order), name(identification)
    {
        // Without settings the pointer stays null, and getWidgetByType then answers null even for
        // the settings type.
        if (withSettings) {
            settingsWidget = new Utilities::ApplicationWidgets::ApplicationWidget(
                std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(QStringList{"test"}),
                identification,
                Utilities::ApplicationWidgets::ApplicationWidget::SettingsWidgetType, nullptr);
            // The object name, such as "AlphaSettings", lets the click test tell which widget the
            // stack is showing.
            settingsWidget->setObjectName(identification + "Settings");
        }
    }
    QPointer<Utilities::ApplicationWidgets::ApplicationWidget>
    getWidgetByType(const Utilities::ApplicationWidgetType &type) override
    {
        return type == Utilities::ApplicationWidgetType::Settings ? settingsWidget : nullptr;
    }
    QString getApplicationName() override { return name; }

    // Starts as the identification but may be changed by a test; getApplicationName reads it anew
    // on each call, while the identification given to the base class stays the same.
    QString name;
    QPointer<Utilities::ApplicationWidgets::ApplicationWidget> settingsWidget;
};

// The application settings buttons below the widget, in layout order.
QStringList ButtonNames(QVBoxLayout *layout)
{
    QStringList names;
    for (int index = 0; index < layout->count(); ++index) {
        if (auto *button = qobject_cast<QPushButton *>(layout->itemAt(index)->widget()))
            names.append(button->objectName());
    }
    return names;
}

class ApplicationSettingsContent : public PagesTest
{
protected:
    // A QPointer turns null when its widget is destroyed elsewhere, so nothing is deleted twice,
    // and the null entries of applications without settings are harmless. This body runs before
    // the members are destroyed, so the page still exists while the widgets are removed.
    ~ApplicationSettingsContent() override
    {
        for (const QPointer<QWidget> &widget : qAsConst(m_settingsWidgets))
            delete widget.data();
    }

    std::shared_ptr<SettingsApplication> install(const QString &identification, signed char order,
                                                 bool withSettings = true)
    {
        auto application =
            std::make_shared<SettingsApplication>(identification, order, withSettings);
        m_settingsWidgets.append(application->settingsWidget.data());
        // A failed installation is reported without leaving the function, since a function that
        // returns a value cannot use ASSERT.
        EXPECT_TRUE(Install(application));
        return application;
    }

    // Writes the list and waits until the page has reported on it.
    static bool Change(QSignalSpy &available, const QString &path, const QString &value)
    {
        // Drops earlier reports, so that the wait is not satisfied by a signal received before the
        // write.
        available.clear();
        return SetAttribute(path, value) &&
               Testing::WaitUntil([&] { return !available.isEmpty(); }, 5000);
    }

    // The page must stay declared before the two pointers below, as members are initialised in
    // declaration order and both are looked up inside it.
    SettingsWidgets::ApplicationSettingsContentWidget page{nullptr};
    QVBoxLayout *column = page.findChild<QVBoxLayout *>("verticalLayoutApplicationButtons");
    QStackedWidget *pages = page.findChild<QStackedWidget *>("settingsPages");
    QList<QPointer<QWidget>> m_settingsWidgets;
};

TEST_F(ApplicationSettingsContent, ButtonsFollowBothListsOncePerApplicationInOrder)
{
    // The order values differ from the order of installation and of the lists: Beta 1, Delta 3,
    // Alpha 5 is the expected sequence of buttons. NoSettings has 0 and would come first if it
    // wrongly got a button.
    install("Alpha", 5);
    install("Beta", 1);
    install("Delta", 3);
    install("NoSettings", 0, false);
    QSignalSpy available(&page, &SettingsWidgets::ApplicationSettingsContentWidget::pagesAvailable);

    ASSERT_TRUE(Change(available, DefaultList(), "Alpha"));
    EXPECT_EQ(ButtonNames(column), QStringList{"Alpha"});
    EXPECT_EQ(available.last().at(0), true);

    // Empty parts, repeats, no settings widget and no application add nothing.
    ASSERT_TRUE(Change(available, DefaultList(), "Alpha;;Beta;Beta;NoSettings;Missing"));
    // Beta is now named in both lists and must still have a single button.
    ASSERT_TRUE(Change(available, BackgroundList(), "Beta;Delta"));
    EXPECT_EQ(ButtonNames(column), (QStringList{"Beta", "Delta", "Alpha"}));
    // Counts the buttons anywhere below the page, so a duplicate outside the column would be
    // noticed as well.
    EXPECT_EQ(page.findChildren<QPushButton *>().size(), 3);
    auto *alpha = page.findChild<QPushButton *>("Alpha");
    EXPECT_TRUE(alpha->isFlat());
    EXPECT_TRUE(alpha->isCheckable());
    EXPECT_EQ(alpha->iconSize(), QSize(24, 24));
    EXPECT_EQ(alpha->property("application_id"), "Alpha");
    EXPECT_EQ(alpha->property("application_settings_button"), true);

    // Delta was named only in the background list and loses its button, while Alpha and Beta are
    // still in the default list.
    ASSERT_TRUE(Change(available, BackgroundList(), "Beta"));
    DeleteDeferred();
    EXPECT_EQ(ButtonNames(column), (QStringList{"Beta", "Alpha"}));
}

TEST_F(ApplicationSettingsContent, PagesAvailableOnlyWhileASettingsButtonExists)
{
    install("Alpha", 1);
    install("NoSettings", 2, false);
    QSignalSpy available(&page, &SettingsWidgets::ApplicationSettingsContentWidget::pagesAvailable);

    struct Step
    {
        const char *list;
        bool expected;
    };
    // The steps go from unavailable to available and back, so the page must also withdraw its
    // report when the last settings button disappears.
    for (const Step &step : {Step{"NoSettings;Missing", false}, Step{"NoSettings;Alpha", true},
                             Step{"NoSettings", false}}) {
        SCOPED_TRACE(step.list);
        ASSERT_TRUE(Change(available, DefaultList(), step.list));
        // A report on an earlier change may come first: the last one must settle on the value.
        EXPECT_TRUE(Testing::WaitUntil(
            [&] { return available.last().at(0).toBool() == step.expected; }, 5000));
    }
}

TEST_F(ApplicationSettingsContent, ClickShowsSettingsWidgetAndChecksOnlyThatButton)
{
    install("Alpha", 1);
    install("Beta", 2);
    QSignalSpy available(&page, &SettingsWidgets::ApplicationSettingsContentWidget::pagesAvailable);
    ASSERT_TRUE(Change(available, DefaultList(), "Alpha;Beta"));
    // Having buttons is not enough to select a page: the empty one stays current until the first
    // click.
    EXPECT_EQ(pages->currentWidget()->objectName(), "pageEmpty");

    // Alpha is clicked twice in a row because a second click on a checkable button would normally
    // uncheck it; here it has to stay checked with its widget still shown.
    for (const char *clicked : {"Beta", "Alpha", "Alpha"}) {
        SCOPED_TRACE(clicked);
        page.findChild<QPushButton *>(clicked)->click();
        EXPECT_EQ(pages->currentWidget()->objectName(), QString(clicked) + "Settings");
        // qstrcmp gives 0 for equal names, so the expected state is true for the clicked button
        // and false for the other.
        for (const char *name : {"Alpha", "Beta"})
            EXPECT_EQ(page.findChild<QPushButton *>(name)->isChecked(),
                      qstrcmp(name, clicked) == 0);
    }
}

TEST_F(ApplicationSettingsContent, ButtonsGoToGivenLayoutAndFollowLanguage)
{
    const auto alpha = install("Alpha", 1);
    QWidget column2;
    auto *external = new QVBoxLayout(&column2);
    // The layout is handed over before the list is written, so the button is created directly in
    // its new place.
    page.setApplicationButtonsLayout(external);
    QSignalSpy available(&page, &SettingsWidgets::ApplicationSettingsContentWidget::pagesAvailable);
    ASSERT_TRUE(Change(available, DefaultList(), "Alpha"));
    EXPECT_EQ(ButtonNames(external), QStringList{"Alpha"});
    EXPECT_EQ(ButtonNames(column), QStringList());
    // A widget placed in a layout becomes a child of the widget that owns the layout, so the
    // button is found below column2 and no longer below the page.
    EXPECT_EQ(page.findChild<QPushButton *>("Alpha"), nullptr);

    // Only the displayed name changes. The button keeps the object name "Alpha", by which it is
    // still found after the language change, and its text must follow.
    alpha->name = "Alpha (de)";
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(qApp, &change);
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return column2.findChild<QPushButton *>("Alpha")->text() == "Alpha (de)"; }, 5000));
}

} // namespace
} // namespace PagesTests
