/*
 * Checks the base widget for layout elements: the parent it picks, the moment its interface is
 * built, how its visibility is tied to its container, and how options become properties that style
 * sheets can match. ProbeOrientation supplies the construction argument, and ProbeElement counts
 * the virtual calls that arrive from the base, so most checks read counters and widget state; the
 * background test grabs pixels instead. Each test builds its own widgets and shares nothing with
 * the others. Widgets need a QApplication, so one has to exist before a test starts.
 */
#include <Shared/Layout/LayoutElementWidget.h>

#include <QApplication>
#include <QEvent>
#include <QHideEvent>
#include <QJsonObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace LayoutElementsTests {
namespace {

using Shared::Layout::LayoutElementWidget;
using Shared::Layout::Orientation;

// The names are fixed, so a test varies just the container and the two sets of options. These stay
// separate because specification options are expected to become properties and instance options
// are not. The container may be null, which gives an element without a parent unless one is passed
// to it.
Orientation ProbeOrientation(QWidget *container, const QJsonObject &specificationOptions = {},
                             const QJsonObject &instanceOptions = {})
{
    return Orientation(
        "App", container, "top", "Probe",
        Shared::Layout::LayoutSpecificationElement(QRect(0, 0, 1, 1), 1, specificationOptions),
        Shared::Layout::LayoutInstanceElement("Probe", "", instanceOptions), "Entry#Tag");
}

// Counts what the base calls of it.
class ProbeElement : public LayoutElementWidget
{
public:
    // A null parent leaves the choice to the base, which then takes the container of the
    // orientation if that is still alive.
    explicit ProbeElement(const Orientation &orientation, QWidget *parent = nullptr)
        : LayoutElementWidget(orientation, parent)
    {}

    using LayoutElementWidget::getOrientation;

    // Members are initialised after the base constructor has finished, and virtual calls made
    // inside that constructor do not reach the overrides here. The counters therefore cover calls
    // after construction.
    int initialized = 0;
    int retranslated = 0;
    int hides = 0;

protected:
    void initializeUi() override { ++initialized; }
    void retranslateUi() override { ++retranslated; }
    void hideEvent(QHideEvent *event) override
    {
        ++hides;
        // The event must go on to the base, or its own handling of hiding would be cut off and the
        // report tests would see nothing of it.
        LayoutElementWidget::hideEvent(event);
    }
};

// The visibility reports of an element, in order.
QList<bool> VisibleReports(const QSignalSpy &spy)
{
    QList<bool> reports;
    for (const QList<QVariant> &arguments : spy) {
        // A report about another property fails the test here, although its value is still
        // appended.
        EXPECT_EQ(arguments.at(0).value<LayoutElementWidget::LayoutElementWidgetProperty>(),
                  LayoutElementWidget::Visible);
        reports.append(arguments.at(1).toBool());
    }
    return reports;
}

TEST(LayoutElementWidget, ParentIsTheGivenWidgetElseTheContainerWhileItLives)
{
    struct Case
    {
        const char *name;
        bool explicitParent;
        bool containerAlive;
        // Object name of the parent, empty when the element should have none.
        const char *expectedParent;
    };
    const Case cases[] = {
        {"given parent", true, true, "parent"},
        {"live container", false, true, "container"},
        {"destroyed container", false, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget parent;
        parent.setObjectName("parent");
        // On the heap, so that it can be destroyed between making the orientation and making the
        // element.
        auto *container = new QWidget;
        container->setObjectName("container");
        const Orientation orientation = ProbeOrientation(container);
        if (!c.containerAlive)
            delete container;

        ProbeElement element(orientation, c.explicitParent ? &parent : nullptr);
        EXPECT_EQ(element.parentWidget() ? element.parentWidget()->objectName() : QString(),
                  c.expectedParent);
        EXPECT_EQ(element.getOrientation().entryIdentification, "Entry#Tag");
        // Qt deletes children together with their parent. Without this the container would delete
        // the element, which lives on the stack.
        element.setParent(nullptr);
        if (c.containerAlive)
            delete container;
    }
}

TEST(LayoutElementWidget, BuildsItsUiOnceWhenFirstShown)
{
    // Shown by its own setVisible (hidden from code first), or as the child of a shown window.
    for (const bool shownAsChild : {false, true}) {
        SCOPED_TRACE(shownAsChild ? "as child" : "itself");
        QWidget window;
        ProbeElement element(ProbeOrientation(nullptr), shownAsChild ? &window : nullptr);
        // An explicit hide before the first show also goes through setVisible, and it must not
        // build the interface.
        if (!shownAsChild)
            element.setVisible(false);
        EXPECT_EQ(element.initialized, 0);
        EXPECT_FALSE(element.isUiInitialized());

        QWidget &shown = shownAsChild ? window : static_cast<QWidget &>(element);
        shown.show();
        EXPECT_TRUE(element.isVisible());
        EXPECT_EQ(element.initialized, 1);
        EXPECT_TRUE(element.isUiInitialized());
        // The second show finds the interface already built, so the counter stays at 1.
        shown.hide();
        shown.show();
        EXPECT_EQ(element.initialized, 1);
    }
}

TEST(LayoutElementWidget, IsShownAndHiddenTogetherWithItsContainer)
{
    QWidget container;
    container.show();
    ProbeElement element(ProbeOrientation(&container));

    // Plain Qt would leave a parent visible when its child is hidden; here the element takes its
    // container along in both directions.
    element.setVisible(false);
    EXPECT_FALSE(container.isVisible());
    element.setVisible(true);
    EXPECT_TRUE(container.isVisible());
    EXPECT_TRUE(element.isVisible());

    auto *gone = new QWidget;
    ProbeElement alone(ProbeOrientation(gone));
    // Detached first, since deleting the container would otherwise destroy this stack object. With
    // the container gone, setVisible has to act on the element alone.
    alone.setParent(nullptr);
    delete gone;
    alone.setVisible(true);
    EXPECT_TRUE(alone.isVisible());
    EXPECT_EQ(alone.initialized, 1);
}

TEST(LayoutElementWidget, ReportsHidingByTheApplicationButNotByMinimising)
{
    QWidget window;
    ProbeElement element(ProbeOrientation(nullptr), &window);
    window.show();
    // Attached after the window is shown, so the reports of the first show are not recorded.
    QSignalSpy reports(&element, &LayoutElementWidget::layoutElementStateChanged);

    // Minimising does deliver a hide event, hence the count of 1, but the element must not report
    // it as hidden.
    window.showMinimized();
    EXPECT_EQ(element.hides, 1);
    EXPECT_TRUE(VisibleReports(reports).isEmpty());

    window.showNormal();
    // Drops whatever restoring the window reported. The number of reports for the hide below is
    // left open: at least one, and none of them true.
    reports.clear();
    element.hide();
    const QList<bool> hidden = VisibleReports(reports);
    EXPECT_FALSE(hidden.isEmpty());
    EXPECT_FALSE(hidden.contains(true));
}

TEST(LayoutElementWidget, TakesTheSpecificationOptionsAsStyledProperties)
{
    QWidget container;
    // The width of 77 has no meaning of its own; it shows up in minimumWidth() if the selector
    // matched.
    container.setStyleSheet("*[ldTopBorder=\"true\"] { min-width: 77px; }");
    const QJsonObject specificationOptions{
        {"ldTopBorder", true}, {"ldRightBorder", true}, {"caption", "Line 1"}};
    ProbeElement element(
        ProbeOrientation(&container, specificationOptions, QJsonObject{{"ldBottomBorder", true}}));

    EXPECT_EQ(element.property("ldTopBorder"), QVariant(true));
    EXPECT_EQ(element.property("ldRightBorder"), QVariant(true));
    EXPECT_EQ(element.property("caption"), QVariant("Line 1"));
    EXPECT_FALSE(element.property("ldBottomBorder").isValid());
    // The style sheet selected on the property before the element was ever shown or painted.
    EXPECT_EQ(element.minimumWidth(), 77);
}

TEST(LayoutElementWidget, PaintsItsStyleSheetBackground)
{
    QWidget container;
    container.resize(40, 40);
    ProbeElement element(ProbeOrientation(&container));
    element.setStyleSheet("background-color: rgb(200, 10, 10);");
    // The element covers 0 to 19 in both directions of a 40 by 40 container, so pixel (10, 10)
    // lies inside it and (30, 30) outside.
    element.setGeometry(0, 0, 20, 20);
    container.show();

    const QImage image = container.grab().toImage();
    EXPECT_EQ(image.pixelColor(10, 10), QColor(200, 10, 10));
    EXPECT_NE(image.pixelColor(30, 30), QColor(200, 10, 10));
}

TEST(LayoutElementWidget, RetranslatesOnLanguageChangeAndWhenGivenAParent)
{
    QWidget parent;
    ProbeElement element(ProbeOrientation(nullptr));
    EXPECT_EQ(element.retranslated, 0);

    element.setParent(&parent);
    EXPECT_EQ(element.retranslated, 1);
    // Losing the parent is a parent change too, but it does not retranslate.
    element.setParent(nullptr);
    EXPECT_EQ(element.retranslated, 1);

    QEvent change(QEvent::LanguageChange);
    // Sent to the application, not to the element. The counter is read with no event loop in
    // between, so the change has to arrive during this call.
    QCoreApplication::sendEvent(qApp, &change);
    EXPECT_EQ(element.retranslated, 2);
}

} // namespace
} // namespace LayoutElementsTests
