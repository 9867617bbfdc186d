/*
 * Drives the page buttons of ApplicationControlWidget and checks both sides of a click: the value
 * written to the main selection attribute and the button left checked. The fixture creates that
 * attribute empty before a widget exists. Since a new widget writes its home page late, tests that
 * write the attribute themselves first wait for HomePageSelected. Configuration such as can_close
 * and the command line options is put in place before the widget is built.
 */
#include "Pages/PagesTestSupport.h"

#include "ApplicationWidgets/ApplicationControlWidget.h"

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>

namespace ControlTests {
namespace {

using PagesTests::CreateAttribute;
using PagesTests::CreateTextAttribute;
using PagesTests::Manipulation;
using PagesTests::ReadText;
using PagesTests::SetAttribute;

QString CurrentSelection()
{
    return MainSelectionPath(FrameworkGuiContextUser());
}

// Returns the names in the order of the widget tree; an empty list means that no button is
// checked.
QStringList CheckedButtons(const QWidget &widget)
{
    QStringList names;
    for (const auto *button : widget.findChildren<QPushButton *>()) {
        if (button->isChecked())
            names.append(button->objectName());
    }
    return names;
}

// A new widget selects the home page; the write lands after its constructor has returned.
bool HomePageSelected()
{
    return Testing::WaitUntil([] { return ReadText(CurrentSelection()) == "application_home"; },
                              5000);
}

// Searches the whole widget tree and returns null when no button has that name.
QPushButton *Button(const QWidget &widget, const char *name)
{
    return widget.findChild<QPushButton *>(QLatin1String(name));
}

class ApplicationControl : public PagesTests::PagesTest
{
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        // Starting from an empty text, a later "application_home" can only come from the widget
        // under test.
        ASSERT_TRUE(CreateTextAttribute(CurrentSelection(), QString()));
    }
};

TEST_F(ApplicationControl, StartsOnTheHomePage)
{
    ApplicationWidgets::ApplicationControlWidget widget(nullptr);
    EXPECT_TRUE(HomePageSelected());
    EXPECT_EQ(CheckedButtons(widget), QStringList{"btnHome"});

    struct Expected
    {
        const char *name;
        int order;
        const char *entry;
        bool checkable;
    };
    // btnAbout shares order and entry with btnHome, and btnToggleFullScreen with btnClose, so
    // neither property identifies a button by itself. The two that stand for no page are not
    // checkable.
    const QList<Expected> buttons = {{"btnHome", 0, "btnHome", true},
                                     {"btnSettings", 1, "btnSettings", true},
                                     {"btnAbout", 0, "btnHome", true},
                                     {"btnToggleFullScreen", 255, "btnClose", false},
                                     {"btnClose", 255, "btnClose", false}};
    for (const Expected &expected : buttons) {
        SCOPED_TRACE(expected.name);
        const QPushButton *button = Button(widget, expected.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->property("order"), QVariant(expected.order));
        EXPECT_EQ(button->property("entry_id"), QVariant(QString(expected.entry)));
        EXPECT_EQ(button->isCheckable(), expected.checkable);
        EXPECT_FALSE(button->icon().isNull());
    }
}

TEST_F(ApplicationControl, CloseAndFullScreenButtonsFollowTheConfiguration)
{
    struct Case
    {
        const char *name;
        QVariant canClose;             // invalid: attribute missing
        const char *commandLineOption; // nullptr: no option given
        bool closeShown;
        bool fullScreenShown;
    };
    // A missing can_close counts as allowed; only an explicit false hides the close button. The
    // full screen button appears for the option "f" and stays hidden for "full-screen".
    const QList<Case> cases = {
        {"nothing configured", QVariant(), nullptr, true, false},
        {"close allowed", true, nullptr, true, false},
        {"close prevented", false, nullptr, false, false},
        {"full screen written as -f", QVariant(), "f", true, true},
        {"full screen written as --full-screen", QVariant(), "full-screen", true, false},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // An invalid variant creates nothing, which is how a row tests the missing attribute.
        if (testCase.canClose.isValid()) {
            ASSERT_TRUE(
                CreateAttribute(MainCanClosePath(FrameworkGuiContextUser()), testCase.canClose));
        }
        if (testCase.commandLineOption) {
            // The option is stored with an empty text, so its presence alone has to show the
            // button.
            ASSERT_TRUE(CreateTextAttribute(
                QStringLiteral("gui.command_line.") + testCase.commandLineOption, QString()));
        }

        ApplicationWidgets::ApplicationControlWidget widget(nullptr);
        // The widget itself is never shown, so isVisible() would be false for every button.
        // isHidden() reports whether the button was hidden explicitly.
        EXPECT_EQ(!Button(widget, "btnClose")->isHidden(), testCase.closeShown);
        EXPECT_EQ(!Button(widget, "btnToggleFullScreen")->isHidden(), testCase.fullScreenShown);

        Manipulation()->deleteAttribute(MainCanClosePath(FrameworkGuiContextUser()),
                                        Bramlet::Notification::PostDelete);
        // Removes the parent node, so whichever option the row created goes with it and the next
        // row starts without one.
        Manipulation()->deleteAttribute("gui.command_line", Bramlet::Notification::PostDelete);
    }
}

TEST_F(ApplicationControl, ClickWritesItsPageAndChecksOnlyItself)
{
    struct Case
    {
        const char *button;
        const char *written;
        QStringList checked;
    };
    // The rows share one widget and run in order. When "btnClose" is clicked btnHome is still
    // checked, so the empty list shows that closing clears the page button too.
    const QList<Case> cases = {
        {"btnAbout", "application_about", {"btnAbout"}},
        {"btnSettings", "application_settings", {"btnSettings"}},
        {"btnHome", "application_home", {"btnHome"}},
        {"btnClose", "close", {}},
    };
    ApplicationWidgets::ApplicationControlWidget widget(nullptr);
    // Without this wait the widget's late first write could replace a value that the loop has just
    // set.
    ASSERT_TRUE(HomePageSelected());
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.button);
        // Overwrites the previous value, so the text awaited below must come from this click.
        ASSERT_TRUE(SetAttribute(CurrentSelection(), QStringLiteral("other")));
        Button(widget, testCase.button)->click();
        EXPECT_TRUE(Testing::WaitUntil(
            [&] { return ReadText(CurrentSelection()) == testCase.written; }, 5000));
        EXPECT_EQ(CheckedButtons(widget), testCase.checked);
    }

    // A value written by someone else leaves the buttons alone.
    Button(widget, "btnAbout")->click();
    ASSERT_TRUE(SetAttribute(CurrentSelection(), QStringLiteral("application_settings")));
    // Gives the widget the chance to react to the foreign value; without it the check could pass
    // merely because nothing had been delivered yet.
    QCoreApplication::processEvents();
    EXPECT_EQ(CheckedButtons(widget), QStringList{"btnAbout"});
}

TEST_F(ApplicationControl, ToggleFullScreenFlipsOnlyTheMainWindowsFullScreenFlag)
{
    ASSERT_TRUE(CreateTextAttribute("gui.command_line.f", QString()));
    QMainWindow window;
    auto *widget = new ApplicationWidgets::ApplicationControlWidget(nullptr);
    // The window takes ownership of the widget, hence the plain new above.
    window.setCentralWidget(widget);
    ASSERT_TRUE(HomePageSelected());
    // A second state flag shows that the toggle changes one bit: maximized becomes maximized plus
    // full screen, then maximized again.
    window.setWindowState(Qt::WindowMaximized);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_EQ(QApplication::activeWindow(), &window);
    ASSERT_TRUE(SetAttribute(CurrentSelection(), QStringLiteral("unchanged")));

    Button(*widget, "btnToggleFullScreen")->click();
    EXPECT_EQ(window.windowState(), Qt::WindowMaximized | Qt::WindowFullScreen);
    // btnHome was checked until this click. The toggle clears it although it writes no page, as
    // the untouched selection below shows.
    EXPECT_TRUE(CheckedButtons(*widget).isEmpty());
    EXPECT_EQ(ReadText(CurrentSelection()), "unchanged");

    Button(*widget, "btnToggleFullScreen")->click();
    EXPECT_EQ(window.windowState(), Qt::WindowMaximized);

    // Without a main window in front nothing happens.
    QWidget other;
    other.show();
    // The window in front is now a plain QWidget and not a QMainWindow, so the click finds nothing
    // to toggle and the first window keeps its state.
    QApplication::setActiveWindow(&other);
    Button(*widget, "btnToggleFullScreen")->click();
    EXPECT_EQ(window.windowState(), Qt::WindowMaximized);
}

} // namespace
} // namespace ControlTests
