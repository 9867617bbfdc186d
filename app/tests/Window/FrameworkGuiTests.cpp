/*
 * Runs the real main window against the application's attribute repository and checks how it
 * closes, publishes its state, keeps its geometry, holds pages and applies the style sheets. The
 * fixture passes counting callbacks, a mutex and a binding wrapper into each window it creates,
 * and drives the window through the selection attribute. Changes to attributes, layouts and window
 * states may arrive through the event loop, so the tests wait or process events before they
 * compare. Geometry tests also share one settings key, which they clear before and after use.
 */
#include "Pages/PagesTestSupport.h"

#include "FrameworkGui.h"

#include <Testing/LogCapture.h>
#include <Testing/Screenshot.h>
#include <Utilities/BindingNotificationWrapper.h>
#include <Utilities/NotificationWrapper.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMutex>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStackedWidget>
#include <QStyleOptionToolButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace WindowTests {
namespace {

// The main program's style sheets, one after the other as the directory gives them.
QString FrameworkGuiTestsStyleSheets()
{
    QString sheet;
    QDirIterator files(":/FrameworkGui/StyleSheets");
    while (files.hasNext()) {
        QFile file(files.next());
        // A file that cannot be opened is reported as a failure but does not stop the loop; it
        // then adds nothing to the text.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        sheet += QString::fromUtf8(file.readAll());
    }
    return sheet;
}

QString Selection()
{
    return MainSelectionPath(FrameworkGuiContextUser());
}

// Watches the selection itself, apart from the window under test, so that a test can tell when a
// write has been delivered. The counters are changed by callbacks that capture the fixture, so
// windows must be gone before it is; the tests hold them in local pointers for that.
class Window : public PagesTests::PagesTest
{
protected:
    void SetUp() override
    {
        PagesTests::PagesTest::SetUp();
        // The selection gets a known value before the watcher exists, so a test does not begin
        // with "close" left over from an earlier one.
        ASSERT_TRUE(PagesTests::SetAttribute(Selection(), QStringLiteral("application_home")));
        m_watcher = std::make_shared<Utilities::NotificationWrapper>(Selection(), true, true);
        m_watcher->connectUpdateHandler([this] { ++m_deliveries; });
    }
    void TearDown() override
    {
        // The watcher goes first, because its handler captures this fixture and should not run
        // while the base class is taken down.
        m_watcher.reset();
        PagesTests::PagesTest::TearDown();
    }

public:
    std::unique_ptr<FrameworkGui> create(bool canClose)
    {
        // The window gets the address of the fixture's mutex and a share of its bindings, so a
        // test can try the lock or emit a binding signal itself.
        return std::make_unique<FrameworkGui>([this] { ++m_closeRequests; }, &m_mutex,
                                              [this] { ++m_destroyedWakes; }, m_bindings, canClose);
    }

    // Writes the selection and waits until the write has reached the GUI thread.
    void select(const QString &value)
    {
        // Taken before the write: if the delivery came during SetAttribute() and the count were
        // read afterwards, the wait would look for one delivery too many and run into its timeout.
        const int expected = m_deliveries + 1;
        ASSERT_TRUE(PagesTests::SetAttribute(Selection(), value));
        ASSERT_TRUE(Testing::WaitUntil([&] { return m_deliveries >= expected; }, 5000));
        // Lets other work queued by the same change run, since the watcher may have been told
        // before the window.
        QCoreApplication::processEvents();
    }

    // The result may be null; tests use that to tell that an attribute has not been published.
    static Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr attribute(const QString &path)
    {
        return Utilities::GetAppConfigRepositoryInterface()
            ->getAttributesQueryInterface()
            ->getAttribute(path);
    }
    // Gives null both when the attribute is missing and when the widget has been destroyed, since
    // a QPointer clears itself.
    static QPointer<QWidget> hiddenParent()
    {
        const auto hidden = attribute("gui.widgets.main.hidden_parent");
        return hidden ? hidden->getValue<QPointer<QWidget>>(nullptr) : nullptr;
    }

    QMutex m_mutex;
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_bindings =
        std::make_shared<Utilities::BindingNotificationWrapper>();
    std::shared_ptr<Utilities::NotificationWrapper> m_watcher;
    // Grows throughout a test; select() therefore compares against a value relative to the current
    // count.
    int m_deliveries = 0;
    int m_closeRequests = 0;
    int m_destroyedWakes = 0;
};

// Three ways of closing are each tried with closing allowed and prevented, six windows in all. The
// return value of a path must equal canClose, and the close callback must have run once or not at
// all.
TEST_F(Window, ClosesOnEveryPathOnlyWhenAllowedAndWakesOncePerAcceptedClose)
{
    // Each path reports whether the window closed.
    const QList<QPair<QString, std::function<bool(Window *, FrameworkGui &)>>> paths = {
        {"close()",
         [](Window *, FrameworkGui &window) {
             window.close();
             return !window.isVisible();
         }},
        {"close event",
         [](Window *, FrameworkGui &window) {
             // A QCloseEvent starts out accepted, so a window that refuses to close has to ignore
             // it explicitly for this path to report false.
             QCloseEvent event;
             QCoreApplication::sendEvent(&window, &event);
             return event.isAccepted();
         }},
        {"selection",
         [](Window *test, FrameworkGui &window) {
             // select() only proves that the fixture's watcher was told, hence the separate wait
             // for the window. With closing prevented that wait runs its full 2000 ms, and its
             // result is deliberately not checked.
             test->select("close");
             // The window hears of the selection apart from the test's watcher, maybe later.
             Testing::WaitUntil([&] { return !window.isVisible(); }, 2000);
             return !window.isVisible();
         }},
    };
    for (const bool canClose : {true, false}) {
        for (const auto &path : paths) {
            SCOPED_TRACE((path.first + (canClose ? " allowed" : " prevented")).toStdString());
            // The counter belongs to the fixture and outlives the window, so it starts again at 0
            // for each combination.
            m_closeRequests = 0;
            auto window = create(canClose);
            window->show();
            EXPECT_EQ(path.second(this, *window), canClose);
            EXPECT_EQ(m_closeRequests, canClose ? 1 : 0);
            window.reset();
            // Takes "close" back after the window is gone, so the next window does not start with
            // that selection. select() expects a delivery even where the value was already
            // application_home.
            select("application_home");
        }
    }
}

TEST_F(Window, OtherSelectionsLeaveTheWindowOpen)
{
    auto window = create(true);
    window->show();
    // Writes the value the selection already has, so a repeated value is covered as well as a
    // different one.
    select("application_home");
    select("Cable");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(m_closeRequests, 0);
}

TEST_F(Window, PublishesCanCloseHiddenParentAndItsProperties)
{
    for (const bool canClose : {true, false}) {
        SCOPED_TRACE(canClose);
        auto window = create(canClose);
        const auto canCloseAttribute = attribute(MainCanClosePath(FrameworkGuiContextUser()));
        ASSERT_TRUE(canCloseAttribute);
        // The fallback is the opposite of the expected value, so an attribute that holds no usable
        // bool fails instead of passing by its default.
        EXPECT_EQ(canCloseAttribute->getValue<bool>(!canClose), canClose);
        const QPointer<QWidget> hidden = hiddenParent();
        ASSERT_TRUE(hidden);
        EXPECT_FALSE(hidden->isVisible());
        // The file version of the version text, four numbers from the project's version.
        const QString fileVersion = QSettings(":/FrameworkGui.vft", QSettings::IniFormat)
                                        .value("Version/FileVersion")
                                        .toString();
        EXPECT_TRUE(QRegularExpression(R"(^\d+\.\d+\.\d+\.\d+$)").match(fileVersion).hasMatch())
            << fileVersion.toStdString();
        EXPECT_EQ(window->windowTitle(), "Ostrel - " + fileVersion);
        EXPECT_TRUE(attribute("gui.widgets.Ostrel.main.windowGeometry"));
        EXPECT_TRUE(attribute("gui.widgets.Ostrel.main.windowTitle"));
        EXPECT_FALSE(attribute("gui.widgets.Ostrel.main.windowState"));
        // setProperty() returns true only for a property declared in the class; for an unknown
        // name it would add a dynamic property and return false. The state can thus be set as a
        // property although no attribute is published for it.
        EXPECT_TRUE(window->setProperty(
            "windowState", QVariant::fromValue(Qt::WindowStates(Qt::WindowMaximized))));
        EXPECT_EQ(window->windowState(), Qt::WindowMaximized);
        window.reset();
        // The window is destroyed first, then the fixture is built anew for the other canClose
        // value. After the last round the SetUp() also leaves something for the regular TearDown()
        // to take down.
        PagesTests::PagesTest::TearDown();
        SetUp();
    }
}

TEST_F(Window, PassesApplicationEnableChangesToTheNavigation)
{
    auto window = create(true);
    Testing::LogCapture capture;
    // The test emits the wrapper's signal itself, so no attribute has to change; the log line is
    // the evidence that the call reached the navigation.
    Q_EMIT m_bindings->updateSuccessful(
        QVariant(1), PagesTests::ApplicationPath("Cable", ApplicationActiveEntry()), true, false);
    EXPECT_TRUE(capture.contains("NavigationWidget::onApplicationEnableChanged()"));
}

TEST_F(Window, GeometryReadBackThroughItsPropertyRestoresTheWindow)
{
    auto window = create(true);
    window->setGeometry(40, 50, 700, 500);
    // Saved at 700 by 500 and applied after the window was shrunk to 300 by 200, so the size can
    // only come back from the saved value. The position is not compared.
    const QVariant saved = window->property("windowGeometry");
    window->setGeometry(10, 10, 300, 200);
    ASSERT_TRUE(window->setProperty("windowGeometry", saved));
    EXPECT_EQ(window->geometry().size(), QSize(700, 500));
}

TEST_F(Window, RestoreButtonShowsOnlyInFullScreenAndLeavesIt)
{
    auto window = create(true);
    window->show();
    // The search has no name to go by and stays among the direct children, so tool buttons deeper
    // in the pages or the navigation are not picked up.
    auto *button =
        window->centralWidget()->findChild<QToolButton *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(button, nullptr);
    // isHidden() looks at the button's own flag, whereas isVisible() would also be false whenever
    // a parent is not shown.
    EXPECT_TRUE(button->isHidden());
    EXPECT_EQ(button->size(), QSize(16, 16));

    window->setWindowState(Qt::WindowFullScreen);
    ASSERT_TRUE(Testing::WaitUntil([&] { return !button->isHidden(); }, 5000));
    // The button is 16 pixels wide and sits flush in the top right corner: with a central widget
    // 800 wide its x is 784.
    EXPECT_EQ(button->pos(), QPoint(window->centralWidget()->width() - 16, 0));

    for (const Qt::WindowStates state :
         {Qt::WindowStates(Qt::WindowMaximized), Qt::WindowStates(Qt::WindowMinimized)}) {
        // Goes through full screen each time, so the button has to be hidden again by the change
        // to the next state.
        window->setWindowState(Qt::WindowFullScreen);
        window->setWindowState(state);
        EXPECT_TRUE(button->isHidden());
    }

    window->setWindowState(Qt::WindowFullScreen);
    // The last state before this full screen was minimised, yet the click must lead to the normal
    // state.
    button->click();
    EXPECT_EQ(window->windowState(), Qt::WindowNoState);
    EXPECT_TRUE(button->isHidden());
}

// What the window kept when it closed, and where it opens at the next start: within the screen's
// free area, at the kept size and maximised state; at a default place when nothing was kept; a
// geometry kept on a larger screen is brought within this one; full screen is not kept.
TEST_F(Window, OpensWhereItWasClosedWithinTheScreen)
{
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    // Each row gives the geometry and state at closing, then the size and state expected at the
    // next opening. The larger screen row starts at x 1500 and is 1900 wide, so it reaches to 3400
    // and must be cut down to the free area.
    const struct
    {
        const char *name;
        QRect closedAt; // empty: nothing kept
        Qt::WindowState closedIn;
        QSize opensWith; // empty: the whole free area, within the default limit
        Qt::WindowState opensIn;
    } cases[] = {
        {"nothing kept", QRect(), Qt::WindowNoState, QSize(), Qt::WindowNoState},
        {"normal", QRect(30, 40, 700, 500), Qt::WindowNoState, QSize(700, 500), Qt::WindowNoState},
        {"maximised", QRect(30, 40, 700, 500), Qt::WindowMaximized, QSize(700, 500),
         Qt::WindowMaximized},
        {"larger screen", QRect(1500, 900, 1900, 1200), Qt::WindowNoState, room.size(),
         Qt::WindowNoState},
        {"full screen", QRect(30, 40, 700, 500), Qt::WindowFullScreen, QSize(700, 500),
         Qt::WindowNoState},
    };
    for (const auto &kept : cases) {
        SCOPED_TRACE(kept.name);
        // Without this the row with nothing kept would find what an earlier test or run had
        // stored.
        QSettings().remove(FrameworkGui::GeometryKey);
        if (!kept.closedAt.isEmpty()) {
            // The geometry as a window of that size writes it when it closes, on a screen that
            // may be larger than this one.
            auto closing = create(true);
            closing->setGeometry(kept.closedAt);
            closing->setWindowState(kept.closedIn);
            QCloseEvent event;
            // The close event is what makes the window store its geometry; the window need not be
            // shown for that. It is destroyed at the end of this block, before the next one is
            // created.
            QCoreApplication::sendEvent(closing.get(), &event);
            ASSERT_TRUE(event.isAccepted());
        }
        auto window = create(true);
        // Called before show(), so the window already has its final state and size when it first
        // appears.
        window->restoreStoredGeometry();
        EXPECT_EQ(window->windowState(), kept.opensIn);
        // boundedTo() takes the smaller value for width and height separately: a free area of 1920
        // by 1040 and a limit of 1280 by 1200 would give 1280 by 1040.
        const QSize expected = kept.opensWith.isEmpty()
                                   ? room.size().boundedTo(FrameworkGui::DefaultSizeLimit)
                                   : kept.opensWith;
        // normalGeometry() is the size the window has when neither maximised nor full screen, so
        // the same comparison works for the maximised row.
        EXPECT_EQ(window->normalGeometry().size(), expected);
        window->show();
        // Showing a window can bring further resize and layout events, some of them posted by the
        // ones before, so one round may not be enough.
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
        EXPECT_TRUE(room.contains(window->frameGeometry()))
            << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
            << window->frameGeometry().width() << "x" << window->frameGeometry().height();
    }
    // Leaves no geometry behind for tests that run later with the same settings.
    QSettings().remove(FrameworkGui::GeometryKey);
}

// Three starts in a row on the same settings, as the program opens and closes its window: each
// opens where the one before was closed, normally shown and maximised.
TEST_F(Window, ReopensAtTheSameGeometryStartAfterStart)
{
    for (const Qt::WindowState state : {Qt::WindowNoState, Qt::WindowMaximized}) {
        SCOPED_TRACE(int(state));
        QSettings().remove(FrameworkGui::GeometryKey);
        QList<QRect> frames;
        QList<QRect> clients;
        for (int start = 0; start < 3; ++start) {
            auto window = create(true);
            window->restoreStoredGeometry();
            // Only the first start sets the state; the second and third must get it from the
            // stored geometry.
            if (start == 0)
                window->setWindowState(state);
            window->show();
            for (int round = 0; round < 3; ++round)
                QCoreApplication::processEvents();
            // Both are kept because for a maximised window the frame would match on each start
            // even if the normal geometry beneath it had changed.
            frames << window->frameGeometry();
            clients << window->normalGeometry();
            QCloseEvent event;
            QCoreApplication::sendEvent(window.get(), &event);
            ASSERT_TRUE(event.isAccepted());
        }
        // Compared with the first start, not the previous one, so that a small shift at each start
        // adds up: 5 pixels per start would be 10 at the third.
        for (int start = 1; start < 3; ++start) {
            SCOPED_TRACE(start);
            EXPECT_EQ(frames.at(start), frames.at(0));
            EXPECT_EQ(clients.at(start), clients.at(0));
        }
    }
    QSettings().remove(FrameworkGui::GeometryKey);
}

// Page by page the main area holds ever wider pages; the window, shown normally or maximised,
// stays within the screen's free area and the pages keep their width (the main area scrolls).
TEST_F(Window, PagesWiderThanTheScreenLeaveTheWindowWithinTheScreen)
{
    for (const Qt::WindowState state : {Qt::WindowNoState, Qt::WindowMaximized}) {
        SCOPED_TRACE(int(state));
        auto window = create(true);
        auto *pages = window->findChild<QStackedWidget *>(QStringLiteral("applicationWidgets"));
        ASSERT_NE(pages, nullptr);
        window->setWindowState(state);
        window->show();
        const QRect room = window->screen()->availableGeometry();
        for (int step = 1; step <= 3; ++step) {
            SCOPED_TRACE(step);
            auto *page = new QWidget();
            // With a free area 1920 wide the three pages need 2070, 2220 and 2370 pixels, so each
            // is wider than the screen and than the page before.
            page->setMinimumSize(room.width() + 150 * step, room.height() + 100 * step);
            // The stack takes ownership and keeps the earlier pages, so their sizes are still
            // present while the next one is shown.
            pages->addWidget(page);
            pages->setCurrentWidget(page);
            for (int round = 0; round < 3; ++round)
                QCoreApplication::processEvents();
            EXPECT_LE(window->frameGeometry().width(), room.width());
            EXPECT_LE(window->frameGeometry().height(), room.height());
            // Guards against the opposite way out, where the window would fit because the page was
            // squeezed below its minimum.
            EXPECT_GE(page->width(), page->minimumWidth());
        }
    }
}

// The operator goes from page to page on a small screen: a wide page scrolls while it is shown,
// and once a narrow page is shown again nothing of the wide one is left in the window's size,
// neither normally shown nor maximised.
TEST_F(Window, APageVisitedOnceLeavesNoWidthBehind)
{
    for (const Qt::WindowState state : {Qt::WindowNoState, Qt::WindowMaximized}) {
        SCOPED_TRACE(int(state));
        auto window = create(true);
        auto *pages = window->findChild<QStackedWidget *>(QStringLiteral("applicationWidgets"));
        auto *area = window->findChild<QScrollArea *>(QStringLiteral("saMainWidgetContainer"));
        ASSERT_TRUE(pages && area);
        window->setWindowState(state);
        window->show();
        const QRect room = window->screen()->availableGeometry();
        // The width comes from a label inside a layout, not from the page itself, so it reaches
        // the page as a layout minimum, as with ordinary content.
        const auto page = [&](int width) {
            auto *made = new QWidget();
            auto *layout = new QHBoxLayout(made);
            auto *content = new QLabel(QStringLiteral("content"));
            content->setMinimumWidth(width);
            layout->addWidget(content);
            pages->addWidget(made);
            return made;
        };
        QWidget *narrow = page(200);
        // Wider than the free area by 400 pixels, so it cannot fit even in a maximised window.
        QWidget *wide = page(room.width() + 400);
        const auto visit = [&](QWidget *shown) {
            pages->setCurrentWidget(shown);
            // A change of page posts layout requests that can post others for the parents, so
            // several rounds run before the size is read.
            for (int round = 0; round < 5; ++round)
                QCoreApplication::processEvents();
            EXPECT_LE(window->frameGeometry().width(), room.width());
            EXPECT_LE(window->frameGeometry().height(), room.height());
        };
        visit(narrow);
        // A maximum of 0 means there is nothing to scroll; this is the state that must return
        // after the wide page.
        EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
        visit(wide);
        EXPECT_GT(area->horizontalScrollBar()->maximum(), 0) << "the wide page scrolls";
        visit(narrow);
        EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
        // A plain QStackedWidget takes its minimum from the largest of all its pages, shown or
        // not. The wide page is still in the stack here, so its width must be kept out of this
        // hint.
        EXPECT_LE(pages->minimumSizeHint().width(), room.width());
        EXPECT_TRUE(
            Testing::SaveScreenshot(*window, QStringLiteral("OstrelTests"),
                                    QStringLiteral("window-after-wide-page-%1").arg(int(state))));
    }
}

// Tab goes from field to field of the page and the navigation, never to the area around the
// page, where the focus would not be seen.
TEST_F(Window, TabPassesOverTheMainArea)
{
    auto window = create(true);
    auto *pages = window->findChild<QStackedWidget *>(QStringLiteral("applicationWidgets"));
    auto *area = window->findChild<QScrollArea *>(QStringLiteral("saMainWidgetContainer"));
    ASSERT_TRUE(pages && area);
    auto *page = new QWidget();
    auto *layout = new QVBoxLayout(page);
    auto *first = new QLineEdit();
    layout->addWidget(first);
    layout->addWidget(new QLineEdit());
    pages->addWidget(page);
    pages->setCurrentWidget(page);
    window->show();
    // QApplication::focusWidget() gives null while no window of the application is active, and the
    // key presses below are sent to that widget.
    QApplication::setActiveWindow(window.get());
    first->setFocus(Qt::TabFocusReason);
    // Twelve presses go well past the page's two line edits, so the focus also travels through
    // what follows them.
    for (int press = 0; press < 12; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Stops the test before the next press would be sent to a null widget.
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_NE(QApplication::focusWidget(), area) << "after " << press + 1 << " presses";
    }
}

// The wake callback takes a snapshot of what still exists while the window is being destroyed; the
// checks afterwards read that snapshot. The variables are declared before the window, so they
// outlive it.
TEST_F(Window, DestructionFreesTheHiddenParentThenWakesOutsideTheMutexBeforeTheChildrenGo)
{
    QPointer<QWidget> hidden;
    QPointer<QWidget> keptAlive;
    QPointer<QWidget> navigation;
    int wakes = 0;
    bool mutexFree = false;
    bool hiddenGone = false;
    bool navigationAlive = false;
    auto window = std::make_unique<FrameworkGui>([] {}, &m_mutex,
                                                 [&] {
                                                     ++wakes;
                                                     // tryLock() fails at once if the mutex is held, even
                                                     // by this same thread, so success shows the wake
                                                     // runs outside the lock. It must be unlocked again,
                                                     // since the destructor may still need it.
                                                     mutexFree = m_mutex.tryLock();
                                                     if (mutexFree)
                                                         m_mutex.unlock();
                                                     hiddenGone =
                                                         hidden.isNull() && keptAlive.isNull();
                                                     navigationAlive = !navigation.isNull();
                                                 },
                                                 m_bindings, true);
    hidden = hiddenParent();
    ASSERT_TRUE(hidden);
    // A child of the hidden parent, which Qt deletes along with it; both pointers must be null by
    // the time of the wake.
    keptAlive = new QWidget(hidden);
    // An ordinary child of the window. Such children are deleted by the QWidget base destructor,
    // which runs after the window's own destructor body.
    navigation = window->findChild<QWidget *>("wControlWidgetContainer");
    ASSERT_TRUE(navigation);

    window.reset();
    // Exactly one wake also means that the flags come from a single call and were not overwritten
    // by a second.
    EXPECT_EQ(wakes, 1);
    EXPECT_TRUE(mutexFree);
    EXPECT_TRUE(hiddenGone);
    EXPECT_TRUE(navigationAlive) << "the wake comes before the child widgets go";
    EXPECT_FALSE(navigation);
}

// A tool button that tells which parts its style gives the icon and the menu arrow.
class WindowMenuToolButton : public QToolButton
{
public:
    QRect part(QStyle::SubControl control) const
    {
        QStyleOptionToolButton option;
        initStyleOption(&option);
        // The button is passed along because a style sheet finds the rules for a widget through
        // that pointer.
        return style()->subControlRect(QStyle::CC_ToolButton, &option, control, this);
    }
};

// The style sheets' flat icon buttons with a menu part, set up as the value rows of the screens set
// them (icon, fixed size, auto-raise, the arrow part opening the menu) beside a value edit: the
// button keeps its size, its icon part holds the whole icon and the arrow part is no dark box.
TEST_F(Window, FlatButtonsWithAMenuPartShowTheirIconAndAFlatArrow)
{
    const struct
    {
        const char *subStyle;
        int icon;
        QSize fixed; // empty: none
    } rows[] = {{"flat24IconStyle", 24, QSize(45, 30)},
                {"flat16IconStyle", 16, QSize()},
                {"flat32IconStyle", 32, QSize()}};
    auto window = create(true);
    window->setStyleSheet(FrameworkGuiTestsStyleSheets());
    auto *rowsWidget = new QWidget();
    auto *layout = new QVBoxLayout(rowsWidget);
    QList<WindowMenuToolButton *> buttons;
    for (const auto &row : rows) {
        auto *line = new QHBoxLayout();
        auto *edit = new QLineEdit(QStringLiteral("1000 m"));
        edit->setMinimumHeight(30);
        line->addWidget(edit);
        auto *button = new WindowMenuToolButton();
        // A default QSize is -1 by -1 and counts as empty, so those rows leave the size to the
        // style.
        if (!row.fixed.isEmpty()) {
            button->setMinimumSize(row.fixed);
            button->setMaximumSize(row.fixed);
        }
        button->setIcon(QIcon(QStringLiteral(":/FrameworkGui/Icons/settings.png")));
        button->setIconSize(QSize(row.icon, row.icon));
        button->setPopupMode(QToolButton::MenuButtonPopup);
        button->setAutoRaise(true);
        // Set before the button joins the window, since a style sheet's property selectors are not
        // evaluated again by themselves when a property changes later.
        button->setProperty("subStyle", QString::fromLatin1(row.subStyle));
        // setMenu() does not take ownership; the button is made the menu's parent so that the menu
        // is deleted with it.
        button->setMenu(new QMenu(button));
        line->addWidget(button);
        layout->addLayout(line);
        // Buttons are stored in row order, so the same index finds the matching row in the checks
        // below.
        buttons << button;
    }
    auto *pages = window->findChild<QStackedWidget *>(QStringLiteral("applicationWidgets"));
    ASSERT_NE(pages, nullptr);
    pages->addWidget(rowsWidget);
    pages->setCurrentWidget(rowsWidget);
    window->resize(700, 500);
    window->show();
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
    for (int index = 0; index < buttons.size(); ++index) {
        const auto &row = rows[index];
        SCOPED_TRACE(row.subStyle);
        WindowMenuToolButton *button = buttons.at(index);
        if (!row.fixed.isEmpty()) {
            EXPECT_EQ(button->size(), row.fixed);
        }
        EXPECT_GE(button->part(QStyle::SC_ToolButton).width(), row.icon);
        const QRect arrow = button->part(QStyle::SC_ToolButtonMenu);
        // An arrow part without area would leave no pixels to judge below.
        ASSERT_FALSE(arrow.isEmpty());
        // As the window shows it, over its background.
        const QImage picture = window->grab().toImage();
        // The arrow rectangle is in the button's coordinates while the picture shows the whole
        // window, so its corner is mapped first.
        const QRect shown(button->mapTo(window.get(), arrow.topLeft()), arrow.size());
        int dark = 0;
        for (int y = shown.top(); y <= shown.bottom(); ++y) {
            for (int x = shown.left(); x <= shown.right(); ++x)
                dark += QColor(picture.pixel(x, y)).lightness() < 40 ? 1 : 0;
        }
        // Up to a tenth of the part may be dark, which leaves room for the arrow itself. A part of
        // 15 by 30 has 450 pixels and a limit of 45, so 44 dark ones pass and 45 fail.
        EXPECT_LT(dark, arrow.width() * arrow.height() / 10)
            << dark << " dark pixels in " << arrow.width() << "x" << arrow.height();
    }
    EXPECT_TRUE(Testing::SaveScreenshot(*window, QStringLiteral("OstrelTests"),
                                        QStringLiteral("flat-buttons-with-a-menu-part")));
}

TEST_F(Window, StyleSheetsParseAndGiveTheWindowAWhiteBackground)
{
    QStringList names = QDir(":/FrameworkGui/StyleSheets").entryList(QDir::Files);
    // An exact count, so adding or removing a style sheet means changing this number too.
    EXPECT_EQ(names.size(), 26);
    for (const char *name :
         {"QWidget.qss", "QToolButton.qss", "QWtPlot.qss", "FloatingInputWidget.qss"})
        EXPECT_TRUE(names.contains(name)) << name;

    auto window = create(true);
    // The window's own sheet stays in front; where rules are equally specific, the later ones win.
    const QString sheet = window->styleSheet() + FrameworkGuiTestsStyleSheets();
    // Must exist before setStyleSheet(), because Qt reports a parse error as a log message and not
    // through a return value.
    Testing::LogCapture capture;
    window->setStyleSheet(sheet);
    auto *button = new QToolButton(window->centralWidget());
    button->setProperty("subStyle", "flat32IconStyle");
    window->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(capture.contains("Could not parse"));
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(Qt::white));
    // The minimum size hint has to leave room for a 32 pixel icon even though this button has no
    // icon set.
    EXPECT_GE(button->minimumSizeHint().width(), 32);
}

// A flat tool button that is disabled, as a set button a replay refuses, is drawn in another
// colour than one that can be pressed.
TEST_F(Window, ADisabledFlatToolButtonLooksDisabled)
{
    auto window = create(true);
    window->setStyleSheet(window->styleSheet() + FrameworkGuiTestsStyleSheets());
    // The row is added to no layout of the central widget, so it gets its size by hand further
    // down.
    auto *row = new QWidget(window->centralWidget());
    auto *layout = new QHBoxLayout(row);
    QToolButton *buttons[2] = {new QToolButton(row), new QToolButton(row)};
    for (QToolButton *button : buttons) {
        button->setText(QStringLiteral("Set calibration factor"));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setProperty("subStyle", QStringLiteral("flatStyle"));
        layout->addWidget(button);
    }
    // The buttons are otherwise set up alike, so a difference in colour or picture comes from this
    // state.
    buttons[1]->setEnabled(false);
    row->resize(400, 40);
    window->show();
    QCoreApplication::processEvents();
    // Each colour is read from the palette group that applies to its button, Active for the first
    // and Disabled for the second.
    const QColor enabled = buttons[0]->palette().color(QPalette::Active, QPalette::ButtonText);
    const QColor disabled = buttons[1]->palette().color(QPalette::Disabled, QPalette::ButtonText);
    EXPECT_NE(enabled, disabled);
    EXPECT_GT(disabled.lightness(), enabled.lightness());
    // The palette alone does not show what is painted, so the drawn pictures are compared as well.
    EXPECT_NE(buttons[0]->grab().toImage(), buttons[1]->grab().toImage());
    EXPECT_TRUE(Testing::SaveScreenshot(*row, QStringLiteral("OstrelTests"),
                                        QStringLiteral("disabled-flat-tool-button")));
}

} // namespace
} // namespace WindowTests
