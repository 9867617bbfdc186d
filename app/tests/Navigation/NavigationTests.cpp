/*
 * Tests how the navigation and the main area follow four repository attributes: mode, style,
 * active application and status. A test installs applications in the repository, creates the
 * widgets and announces the applications to the navigation. Once the status is "ready", written
 * values change the screen; in the other direction, clicks and page changes write attributes,
 * which are read back. The fixture counts deliveries so that write() returns after a value has
 * reached the GUI thread. The widgets listen through watchers of their own, so the tests usually
 * wait for the visible result as well.
 */
#include "Pages/PagesTestSupport.h"

#include "FrameworkGuiApplicationLoader.h"
#include "Widgets/ApplicationIconButton.h"
#include "Widgets/CollapsedApplicationEntriesContainer.h"
#include "Widgets/ControlWidgetContainer.h"
#include "Widgets/MainWidgetContainer.h"
#include "Widgets/NavigationWidget.h"

#include <Testing/LogCapture.h>
#include <Utilities/ApplicationWidgets/ApplicationWidget.h>
#include <Utilities/NotificationWrapper.h>

#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace NavigationTests {
namespace {

using Utilities::ApplicationPlugins::ApplicationPluginInterfacePtr;
using Utilities::ApplicationPlugins::ApplicationPluginInterfaceWeakPtr;

QString Mode()
{
    return NavigationModePath(FrameworkGuiContextUser());
}

QString Style()
{
    return NavigationStylePath(FrameworkGuiContextUser());
}

QString Active()
{
    return NavigationActivePath(FrameworkGuiContextUser());
}

QString Status()
{
    return GuiStatusPath(FrameworkGuiContextUser());
}

// An application with one control widget and one main widget, both created without a parent. The
// containers under test take the widgets over and may delete them, so they are held by QPointer,
// which becomes null in that case. The destructor leaves the widgets alone; deleteWidgets() has to
// be called in the GUI thread.
class NavigationTestApplication : public Utilities::ApplicationPlugins::ApplicationPluginInterface
{
public:
    NavigationTestApplication(const QString &identification, signed char order)
        : m_identification(identification), m_order(order)
    {
        m_control = new Utilities::ApplicationWidgets::ApplicationControlWidget(
            nullptr, identification, nullptr);
        m_main = new Utilities::ApplicationWidgets::ApplicationMainWidget(nullptr, identification,
                                                                          nullptr);
    }
    // The repository may drop the last reference in another thread: widgets go in the GUI thread.
    void deleteWidgets()
    {
        // If a container has already deleted the widget, the pointer is null and delete does
        // nothing, so this works both before and after the navigation is gone.
        delete m_control.data();
        delete m_main.data();
    }

    Utilities::ApplicationType getApplicationType() override
    {
        return Utilities::ModuleApplication;
    }
    QPointer<Utilities::ApplicationWidgets::ApplicationWidget>
    getWidgetByType(const Utilities::ApplicationWidgetType &type) override
    {
        // Types other than these two get a null pointer, which means that the application has no
        // such widget.
        if (type == Utilities::Control)
            return m_control;
        if (type == Utilities::Main)
            return m_main;
        return {};
    }
    Shared::VersionInformation::VersionInformation getVersionInformation() override { return {}; }
    QIcon getApplicationIcon() override { return QIcon(); }
    // Differs from the identification on purpose: for "Cable" it is "Cable name", so a test can
    // tell which of the two a header shows.
    QString getApplicationName() override { return m_identification + QStringLiteral(" name"); }
    QString getApplicationIdentification() override { return m_identification; }
    signed char getApplicationOrder() const override { return m_order; }

    QPointer<Utilities::ApplicationWidgets::ApplicationWidget> m_control;
    QPointer<Utilities::ApplicationWidgets::ApplicationWidget> m_main;

private:
    QString m_identification;
    signed char m_order;
};

// The navigation state as the start-up writes it, with the status not yet "ready".
class Navigation : public PagesTests::PagesTest
{
protected:
    void SetUp() override
    {
        PagesTests::PagesTest::SetUp();
        ASSERT_TRUE(PagesTests::SetAttribute(Status(), QStringLiteral("starting")));
        ASSERT_TRUE(PagesTests::SetAttribute(Mode(), QStringLiteral("complete")));
        ASSERT_TRUE(PagesTests::SetAttribute(Style(), QStringLiteral("normal")));
        ASSERT_TRUE(PagesTests::SetAttribute(Active(), QString()));
        // A creation may return before the attribute exists; the navigation binds to all four.
        for (const QString &path : {Mode(), Style(), Active(), Status()}) {
            ASSERT_TRUE(Testing::WaitUntil(
                [&] { return PagesTests::ReadText(path) != QLatin1String("<missing>"); }, 5000));
        }
        // A watcher of every navigation path tells when a write has been delivered.
        for (const QString &path : {Mode(), Style(), Active(), Status()}) {
            auto watcher = std::make_shared<Utilities::NotificationWrapper>(path, true, true);
            // The four watchers share one counter, so writes made by the navigation itself count
            // as well as those of the test. That is why write() waits for at least, not exactly,
            // the next number.
            watcher->connectUpdateHandler([this] { ++m_deliveries; });
            m_watchers.append(watcher);
        }
    }
    void TearDown() override
    {
        // The watchers go first, since their handlers change this fixture's counter. The widgets
        // follow while the applications are still referenced here and the code runs in the GUI
        // thread; the base class is torn down last.
        m_watchers.clear();
        for (const auto &application : qAsConst(m_applications))
            application->deleteWidgets();
        PagesTests::PagesTest::TearDown();
    }

    // Makes the application known to the repository and keeps a reference, so that TearDown() can
    // reach its widgets whatever the repository does with its own. A navigation lists the
    // application only after enable().
    std::shared_ptr<NavigationTestApplication> install(const QString &identification,
                                                       signed char order)
    {
        auto application = std::make_shared<NavigationTestApplication>(identification, order);
        EXPECT_TRUE(PagesTests::Install(application));
        m_applications.append(application);
        return application;
    }

    static void enable(Widgets::NavigationWidget &navigation,
                       const std::shared_ptr<NavigationTestApplication> &application, bool enabled)
    {
        // Calls the slot directly with the kind of value a notification carries: a weak pointer to
        // the application, together with the path of its active entry. No delivery is involved, so
        // the lists of pages can be checked right after the call.
        navigation.onApplicationEnableChanged(
            QVariant::fromValue(ApplicationPluginInterfaceWeakPtr(application)),
            PagesTests::ApplicationPath(application->getApplicationIdentification(),
                                        ApplicationActiveEntry()),
            enabled);
    }

    // Writes the status "ready" and waits for the navigation's own report of it, which may come
    // after the watcher's.
    void ready(QSignalSpy &modeChanged)
    {
        write(Status(), "ready");
        ASSERT_TRUE(Testing::WaitUntil([&] { return modeChanged.count() >= 1; }));
        // The report caused by "ready" is dropped, so that a test counts its own mode changes from
        // zero. The spy has to exist before this helper is called, or that report would be missed.
        modeChanged.clear();
    }

    // Writes the attribute and waits until the write has reached the GUI thread.
    void write(const QString &path, const QString &value)
    {
        // The target is relative to the current count: with 7 deliveries so far, the wait ends at
        // 8. Writing a value that is already there has to be delivered too, as the first row of
        // the Tab test writes "complete" over "complete".
        const int expected = m_deliveries + 1;
        ASSERT_TRUE(PagesTests::SetAttribute(path, value));
        ASSERT_TRUE(Testing::WaitUntil([&] { return m_deliveries >= expected; }, 5000));
        // Lets other receivers with events already queued act on the change. A widget may still
        // hear of it later, so callers wait for its state themselves.
        QCoreApplication::processEvents();
    }

    // The application identifications in page order; a page without the property would appear as
    // an empty string. The first page is expected to be "mainApplication".
    static QStringList pageIds(QToolBox *toolBox)
    {
        QStringList ids;
        for (int index = 0; index < toolBox->count(); ++index)
            ids << toolBox->widget(index)->property("application_id").toString();
        return ids;
    }

    // Reads the collapsed bar in layout order. The containers sit one level down, in layouts
    // nested inside the bar's own.
    static QStringList collapsedIds(Widgets::NavigationWidget &navigation)
    {
        QWidget *bar = navigation.findChild<QWidget *>("widgetCollapsedStyle");
        QStringList ids;
        for (int index = 0; index < bar->layout()->count(); ++index) {
            QLayoutItem *item = bar->layout()->itemAt(index);
            // Null for widgets and spacers placed directly in the bar, which are skipped.
            if (item->layout()) {
                for (int inner = 0; inner < item->layout()->count(); ++inner) {
                    // The cast gives null for a spacer or a widget of another type, so only
                    // application containers are left.
                    auto *container = qobject_cast<Widgets::CollapsedApplicationEntriesContainer *>(
                        item->layout()->itemAt(inner)->widget());
                    if (container && container->getApplicationButton())
                        ids << container->getApplicationButton()
                                   ->property("application_id")
                                   .toString();
                }
            }
        }
        return ids;
    }

    int m_deliveries = 0;
    // Holds the applications until the fixture is destroyed, after TearDown() has deleted their
    // widgets.
    QList<std::shared_ptr<NavigationTestApplication>> m_applications;
    QList<std::shared_ptr<Utilities::NotificationWrapper>> m_watchers;
};

TEST_F(Navigation, ChangesNothingOnScreenBeforeTheStatusIsReady)
{
    auto cable = install("Cable", 1);
    Widgets::MainWidgetContainer mainArea(nullptr);
    Widgets::NavigationWidget navigation(nullptr);
    enable(navigation, cable, true);
    auto *stack = mainArea.findChild<QStackedWidget *>("applicationWidgets");
    auto *modes = navigation.findChild<QStackedWidget *>("swNavigationModes");

    // Each of these writes would change the screen if the status were "ready". write() returns
    // after delivery, so the unchanged state checked below does not merely come from values still
    // on their way.
    write(Mode(), "single");
    write(Active(), "Cable");
    write(Style(), "collapsed");

    EXPECT_EQ(stack->currentIndex(), 0);
    // The one page is the home page; an activated application would add its main widget as a
    // second.
    EXPECT_EQ(stack->count(), 1);
    EXPECT_EQ(modes->currentWidget()->objectName(), "pageCompleteApplications");
    EXPECT_TRUE(navigation.findChild<QWidget *>("widgetCollapsedStyle")->isHidden());
    EXPECT_NE(cable->m_main->parentWidget(), stack);
}

TEST_F(Navigation, ActivatingShowsTheApplicationsWidgetsAndTheMainApplicationShowsHome)
{
    auto cable = install("Cable", 1);
    Widgets::MainWidgetContainer mainArea(nullptr);
    Widgets::NavigationWidget navigation(nullptr);
    auto *stack = mainArea.findChild<QStackedWidget *>("applicationWidgets");
    auto *toolBox = navigation.findChild<QToolBox *>("toolBoxApplications");
    enable(navigation, cable, true);
    write(Status(), "ready");

    // The second round activates the same application again, which has to reuse the widgets
    // already in place: the stack stays at two pages.
    for (int round = 0; round < 2; ++round) {
        write(Active(), "Cable");
        // Page 0 belongs to the main application, so "Cable" is at index 1. isVisibleTo() is used
        // because the window is never shown, and isVisible() would be false throughout.
        ASSERT_TRUE(Testing::WaitUntil([&] {
            return stack->currentWidget() == cable->m_main && toolBox->currentIndex() == 1 &&
                   cable->m_control->isVisibleTo(toolBox->currentWidget());
        }));
        EXPECT_EQ(stack->count(), 2) << "a second activation adds the main widget again";
        auto *container = qobject_cast<Widgets::ControlWidgetContainer *>(toolBox->currentWidget());
        ASSERT_TRUE(container);
        EXPECT_EQ(container->property("application_id").toString(), "Cable");
        EXPECT_EQ(cable->m_control->parentWidget(), container->findChild<QWidget *>("wControl"));
        EXPECT_FALSE(cable->m_control->isHidden());

        // Not an installed application but the name of the first page; both the stack and the tool
        // box go back to index 0.
        write(Active(), "mainApplication");
        EXPECT_TRUE(Testing::WaitUntil(
            [&] { return stack->currentIndex() == 0 && toolBox->currentIndex() == 0; }));
    }
}

TEST_F(Navigation, SingleModeTakesTheActiveControlWidgetUnderAHeaderAndGivesItBack)
{
    auto cable = install("Cable", 1);
    Widgets::NavigationWidget navigation(nullptr);
    auto *modes = navigation.findChild<QStackedWidget *>("swNavigationModes");
    auto *single = navigation.findChild<QWidget *>("pageSingleApplication");
    QSignalSpy modeChanged(&navigation, &Widgets::NavigationWidget::navigationModeChanged);
    ASSERT_NO_FATAL_FAILURE(ready(modeChanged));

    // The main application is always shown in the complete mode.
    write(Mode(), "single");
    // The change is reported although the complete page stays: no application is active yet, so
    // the main application counts as the current one.
    ASSERT_TRUE(Testing::WaitUntil([&] { return modeChanged.count() == 1; }));
    EXPECT_EQ(modes->currentWidget()->objectName(), "pageCompleteApplications");

    // The navigation and each container hear of a change through watchers of their own, in
    // no fixed order: a step is done once both have acted on it.
    write(Active(), "Cable");
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return modes->currentWidget() == single && single->isAncestorOf(cable->m_control);
    }));
    // One report came from writing the mode, the second from the activation, which made the single
    // page appear without another write to the mode.
    EXPECT_EQ(modeChanged.count(), 2);
    auto *header = single->findChild<QToolButton *>("applicationHeader");
    ASSERT_TRUE(header);
    EXPECT_EQ(header->text(), "Cable name");

    // A double click on the header collapses; the single container gives the widget up.
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(2, 2), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    // Sent straight to the header, so the window need not be shown and the handler has run when
    // the call returns. The style attribute is then written by the navigation, not by the test.
    QCoreApplication::sendEvent(header, &doubleClick);
    ASSERT_TRUE(Testing::WaitUntil([] { return PagesTests::ReadText(Style()) == "collapsed"; }));
    ASSERT_TRUE(Testing::WaitUntil([&] { return !single->isAncestorOf(cable->m_control); }));
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return !navigation.findChild<QWidget *>("widgetCollapsedStyle")->isHidden(); }));
    EXPECT_TRUE(modes->isHidden());

    // The mode is still "single", so going back to the normal style has to bring the control
    // widget back under the header.
    write(Style(), "normal");
    ASSERT_TRUE(Testing::WaitUntil([&] { return single->isAncestorOf(cable->m_control); }));
    write(Mode(), "complete");
    auto *toolBox = navigation.findChild<QToolBox *>("toolBoxApplications");
    // An application has just one control widget, so the tool box can show it again only after the
    // single page has given it up.
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return toolBox->isAncestorOf(cable->m_control) &&
               modes->currentWidget()->objectName() == "pageCompleteApplications";
    }));
}

TEST_F(Navigation, UnknownModeWarnsAndShowsTheCompleteMode)
{
    auto cable = install("Cable", 1);
    Widgets::NavigationWidget navigation(nullptr);
    auto *modes = navigation.findChild<QStackedWidget *>("swNavigationModes");
    auto *single = navigation.findChild<QWidget *>("pageSingleApplication");
    QSignalSpy modeChanged(&navigation, &Widgets::NavigationWidget::navigationModeChanged);
    ASSERT_NO_FATAL_FAILURE(ready(modeChanged));
    // Reaching the single page first makes the fallback visible; otherwise the complete page would
    // be on screen already and the check would prove nothing.
    write(Active(), "Cable");
    write(Mode(), "single");
    ASSERT_TRUE(Testing::WaitUntil([&] { return modes->currentWidget() == single; }));

    Testing::LogCapture capture;
    // Cleared after the single page has appeared, so that the wait below answers to the unknown
    // value and not to an earlier step.
    modeChanged.clear();
    write(Mode(), "sideways");
    ASSERT_TRUE(Testing::WaitUntil([&] { return modeChanged.count() >= 1; }));
    EXPECT_EQ(modes->currentWidget()->objectName(), "pageCompleteApplications");
    EXPECT_TRUE(capture.contains("NavigationWidget::switchNavigationModeWidget() provided "
                                 "navigation selection=sideways is not supported, using complete"));
}

TEST_F(Navigation, ListsApplicationsByOrderThenIdentification)
{
    struct Case
    {
        const char *identification;
        signed char order;
    };
    // Installed and enabled in an order that is wrong on purpose. Sorting by order gives Zero (0),
    // then the two with 1, then Two (2); between the equal ones the identification decides, so
    // OneA comes before OneB. The main application stays in front of them all.
    const QList<Case> cases = {{"Two", 2}, {"Zero", 0}, {"OneB", 1}, {"OneA", 1}};
    QList<std::shared_ptr<NavigationTestApplication>> applications;
    for (const Case &testCase : cases)
        applications << install(testCase.identification, testCase.order);
    // The status is still "starting" in this test: applications are listed without waiting for
    // "ready", unlike changes of mode, style or active application.
    Widgets::NavigationWidget navigation(nullptr);
    for (const auto &application : applications)
        enable(navigation, application, true);

    const QStringList expected = {"mainApplication", "Zero", "OneA", "OneB", "Two"};
    EXPECT_EQ(pageIds(navigation.findChild<QToolBox *>("toolBoxApplications")), expected);
    EXPECT_EQ(collapsedIds(navigation), expected);
}

TEST_F(Navigation, CollapseAndExpandButtonsToggleTheStyle)
{
    Widgets::NavigationWidget navigation(nullptr);
    write(Status(), "ready");
    auto *collapse = navigation.findChild<QToolButton *>("toolButtonNavigationCollapse");
    auto *expand = navigation.findChild<QToolButton *>("toolButtonNavigationExpand");
    auto *bar = navigation.findChild<QWidget *>("widgetCollapsedStyle");
    auto *modes = navigation.findChild<QWidget *>("swNavigationModes");
    ASSERT_TRUE(collapse && expand);
    // Icon-only buttons: each shows an image and can be found by its name.
    for (QToolButton *button :
         {collapse, expand, navigation.findChild<QToolButton *>("toolButtonNavigationType")}) {
        SCOPED_TRACE(button->objectName().toStdString());
        // A null pixmap would mean that the image could not be loaded. With no text on the button,
        // the accessible name and the equal tool tip are what identifies it.
        EXPECT_FALSE(button->icon().pixmap(16, 16).isNull());
        EXPECT_FALSE(button->accessibleName().isEmpty());
        EXPECT_EQ(button->toolTip(), button->accessibleName());
    }

    collapse->click();
    ASSERT_TRUE(Testing::WaitUntil([&] { return !bar->isHidden(); }));
    EXPECT_EQ(PagesTests::ReadText(Style()), "collapsed");
    EXPECT_TRUE(modes->isHidden());
    // The way back is on the collapsed bar.
    EXPECT_TRUE(expand->isVisibleTo(&navigation));
    // The bar replaces the modes in the collapsed style, so a button outside it could be hidden
    // together with them.
    EXPECT_TRUE(bar->isAncestorOf(expand));

    expand->click();
    ASSERT_TRUE(Testing::WaitUntil([&] { return bar->isHidden(); }));
    EXPECT_EQ(PagesTests::ReadText(Style()), "normal");
    EXPECT_FALSE(modes->isHidden());
}

TEST_F(Navigation, DisablingTheActiveApplicationSelectsAnotherAndReenablingReusesItsContainer)
{
    auto cable = install("Cable", 1);
    auto drum = install("Drum", 2);
    Widgets::NavigationWidget navigation(nullptr);
    auto *toolBox = navigation.findChild<QToolBox *>("toolBoxApplications");
    enable(navigation, cable, true);
    enable(navigation, drum, true);
    write(Status(), "ready");
    write(Active(), "Drum");
    // Pages 0, 1 and 2 are the main application, Cable and Drum.
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return toolBox->currentIndex() == 2 &&
               toolBox->currentWidget()->isAncestorOf(drum->m_control);
    }));
    // Becomes null if the navigation deletes the container, so the comparison at the end of the
    // test can tell a kept container from a new one.
    QPointer<QWidget> drumContainer = toolBox->currentWidget();

    enable(navigation, drum, false);
    EXPECT_EQ(pageIds(toolBox), QStringList({"mainApplication", "Cable"}));
    // The tool box picks the new current page; it becomes the active application.
    const QString selected = toolBox->currentWidget()->property("application_id").toString();
    // Which page the tool box picks is left to it; the test reads the choice and requires the
    // active attribute to follow.
    ASSERT_TRUE(Testing::WaitUntil([&] { return PagesTests::ReadText(Active()) == selected; }));
    // Runs deferred deletions before the collapsed bar is read, so that an entry on its way out is
    // not counted.
    PagesTests::DeleteDeferred();
    EXPECT_EQ(collapsedIds(navigation), QStringList({"mainApplication", "Cable"}));

    write(Active(), "Cable");
    ASSERT_TRUE(Testing::WaitUntil([&] { return toolBox->currentIndex() == 1; }));
    enable(navigation, cable, false);
    // With both applications disabled the main application is the one page left, so it has to
    // become the active value.
    ASSERT_TRUE(
        Testing::WaitUntil([] { return PagesTests::ReadText(Active()) == "mainApplication"; }));
    // An active value naming a disabled application, late or stale, brings none of its pages
    // back.
    write(Active(), "Cable");
    EXPECT_EQ(pageIds(toolBox), QStringList({"mainApplication"}));
    EXPECT_EQ(toolBox->currentIndex(), 0);
    EXPECT_EQ(collapsedIds(navigation), QStringList({"mainApplication"}));

    enable(navigation, drum, true);
    // Cable is still disabled, so Drum now follows the main application directly, at index 1
    // instead of 2. It has to be the container from before, with the control widget still inside.
    EXPECT_EQ(toolBox->widget(1), drumContainer.data());
    EXPECT_TRUE(drumContainer->isAncestorOf(drum->m_control));
}

TEST_F(Navigation, SelectingTheFirstPageWritesTheMainApplicationOnce)
{
    auto cable = install("Cable", 1);
    Widgets::NavigationWidget navigation(nullptr);
    enable(navigation, cable, true);
    write(Status(), "ready");
    write(Active(), "Cable");
    auto *toolBox = navigation.findChild<QToolBox *>("toolBoxApplications");
    ASSERT_TRUE(Testing::WaitUntil([&] { return toolBox->currentIndex() == 1; }));

    int writes = 0;
    // A separate watcher on the active path alone, created after "Cable" has been written, so that
    // its count covers what the navigation writes from here on.
    Utilities::NotificationWrapper activeWrites(Active(), true, true);
    activeWrites.connectUpdateHandler([&writes] { ++writes; });
    toolBox->setCurrentIndex(0);
    ASSERT_TRUE(Testing::WaitUntil([&] { return writes == 1; }));
    EXPECT_EQ(PagesTests::ReadText(Active()), "mainApplication");
    // Repeats the slot for the page already shown. The attribute holds "mainApplication" by now,
    // so no second write may follow.
    navigation.on_toolBoxApplications_currentChanged(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(writes, 1);

    // Following an empty active value to the first page writes nothing back.
    write(Active(), "Cable");
    ASSERT_TRUE(Testing::WaitUntil([&] { return toolBox->currentIndex() == 1; }));
    // The empty value also leads to the first page, and changing the page normally writes the
    // attribute. Here the empty text has to survive, which shows that a page change caused by the
    // attribute is not written back.
    write(Active(), "");
    ASSERT_TRUE(Testing::WaitUntil([&] { return toolBox->currentIndex() == 0; }));
    EXPECT_EQ(PagesTests::ReadText(Active()), "");
}

TEST_F(Navigation, RefusesAValueThatIsNoApplication)
{
    Widgets::NavigationWidget navigation(nullptr);
    Testing::LogCapture capture;
    // A plain string in place of the weak pointer to an application. It has to be logged and
    // dropped, leaving the main application's page as the only one.
    navigation.onApplicationEnableChanged(QStringLiteral("Cable"), "some.path", true);
    EXPECT_TRUE(capture.contains("NavigationWidget::onApplicationEnableChanged() received "
                                 "incompatible plugin instance for path=some.path with value="));
    EXPECT_EQ(navigation.findChild<QToolBox *>("toolBoxApplications")->count(), 1);
}

// The stops Tab reaches from the focus widget on, named (an application's icon button, named by
// a digest, by its application), up to where it started.
QStringList NavigationTestsTabStops()
{
    // The start is recorded before the loop stops, so a full round from pageField ends with
    // "pageField". Without a focus widget at the beginning the list stays empty; if the focus gets
    // lost on the way, it ends with the stops found so far.
    QStringList stops;
    QWidget *const start = QApplication::focusWidget();
    // The limit of 30 ends the walk if Tab never comes back to the start, for example when it
    // circles among other widgets.
    for (int press = 0; press < 30 && start; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QWidget *focus = QApplication::focusWidget();
        if (!focus)
            break;
        const QString application = focus->property("application_id").toString();
        stops << (application.isEmpty() ? focus->objectName() : application);
        if (focus == start)
            break;
    }
    return stops;
}

// Tab goes through what the operator can use in the navigation, top to bottom, and then on to
// the page beside it: never to the scroll areas that hold the pages nor to the caption of the
// single mode, also when a button joins a control widget after it is shown (as the entry
// buttons of a layout application do).
TEST_F(Navigation, TabGoesThroughTheUsableStopsInReadingOrder)
{
    auto cable = install("Cable", 1);
    auto drum = install("Drum", 2);
    // Gives each control widget two buttons named after the application, such as "CableFirst" and
    // "CableSecond", so that the expected stops tell the applications apart. The "order" property
    // becomes 1 and 2, as count() is read before the button is added.
    for (const auto &application : {cable, drum}) {
        auto *buttons = new QVBoxLayout(application->m_control);
        for (const char *name : {"First", "Second"}) {
            auto *button = new QPushButton(QString::fromLatin1(name));
            button->setObjectName(application->getApplicationIdentification() + name);
            button->setProperty("entry_id", button->objectName());
            button->setProperty("order", buttons->count() + 1);
            buttons->addWidget(button);
        }
    }
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    auto *navigation = new Widgets::NavigationWidget(&window);
    row->addWidget(navigation);
    auto *page = new QLineEdit();
    page->setObjectName("pageField");
    row->addWidget(page);
    enable(*navigation, cable, true);
    enable(*navigation, drum, true);
    QSignalSpy modeChanged(navigation, &Widgets::NavigationWidget::navigationModeChanged);
    ASSERT_NO_FATAL_FAILURE(ready(modeChanged));
    window.resize(700, 600);
    // Focus and Tab need visible widgets in an active window, so unlike the other navigation tests
    // this one shows its window, and isVisible() can be used.
    window.show();
    QApplication::setActiveWindow(&window);
    write(Active(), "Cable");
    ASSERT_TRUE(Testing::WaitUntil([&] { return cable->m_control->isVisible(); }));
    // Created after the others but inserted at the top of the layout. It is expected as the first
    // stop, so the Tab order has to follow the position on screen and not the order of creation.
    auto *late = new QPushButton(QStringLiteral("Late"));
    late->setObjectName("CableLate");
    late->setProperty("entry_id", late->objectName());
    qobject_cast<QBoxLayout *>(cable->m_control->layout())->insertWidget(0, late);

    // Complete and single mode have the same stops: Drum's page is not the current one, and the
    // header of the single mode takes no focus. In the collapsed style the icon buttons become
    // stops, and the entries of the active Cable come between its button and Drum, whose own
    // entries are left out. The rows run in order on the same widgets.
    const struct
    {
        const char *name;
        const char *mode;
        const char *style;
        QStringList stops;
    } cases[] = {
        {"complete",
         "complete",
         "normal",
         {"CableLate", "CableFirst", "CableSecond", "toolButtonNavigationCollapse",
          "toolButtonNavigationType", "pageField"}},
        {"single",
         "single",
         "normal",
         {"CableLate", "CableFirst", "CableSecond", "toolButtonNavigationCollapse",
          "toolButtonNavigationType", "pageField"}},
        {"collapsed",
         "complete",
         "collapsed",
         {"mainApplication", "Cable", "CableLate", "CableFirst", "CableSecond", "Drum",
          "toolButtonNavigationExpand", "pageField"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        write(Mode(), c.mode);
        write(Style(), c.style);
        // In the collapsed style the control widget has to be off the screen; otherwise the late
        // button, which lies inside it, has to be visible.
        ASSERT_TRUE(Testing::WaitUntil([&] {
            return c.style == QStringLiteral("collapsed") ? !cable->m_control->isVisible()
                                                          : late->isVisible();
        }));
        QCoreApplication::processEvents();
        // pageField is the last stop in the window, so the first Tab wraps round to the top of the
        // navigation and the walk covers it from there.
        page->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), page);
        EXPECT_EQ(NavigationTestsTabStops(), c.stops);
    }
}

} // namespace
} // namespace NavigationTests
