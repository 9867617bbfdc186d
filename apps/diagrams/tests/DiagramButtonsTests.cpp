/*
 * Publishes diagrams built from JSON, shows their widgets offscreen and checks the two corner
 * buttons and the settings panel through real clicks and object names. A test creates a repository
 * holder, publishes a diagram under its own id, takes the widget from it and waits until the
 * window is exposed before it reads any geometry. The panel tests then work on the context of such
 * a widget and compare what the panel shows with the attributes stored in the configuration.
 * Language is a property of the application, so tests that depend on it hold an object that puts
 * the former value back.
 */
#include "SorvindTestSupport.h"
#include "TestDiagrams.h"

#include "Testing/FormTree.h"
#include "Testing/Screenshot.h"

#include <Widgets/DiagramSettingsWidget.h>

#include <Shared/Widgets/FloatingInputWidget.h>
#include <Utilities/BindingNotificationWrapper.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <QtColorWidgets/color_line_edit.hpp>
#include <QtColorWidgets/color_wheel.hpp>

#include <gtest/gtest.h>

namespace SorvindTests {
namespace {

using SorvindTesting::JsonObjectFromText;
using SorvindTesting::PublishedTestRepositories;
using SorvindTesting::WidgetOf;

// A diagram "Table" with one series and the given "options" member.
QJsonObject ButtonsDiagram(const QJsonObject &options)
{
    // Title and series name differ between the two languages, so a displayed text tells which
    // language was used. Both axes have fixed bounds and need no data to get a range.
    QJsonObject diagram = JsonObjectFromText(R"({
        "title": {"de_DE": "Tabelle", "en_US": "Table"},
        "axis": {"bottom": {"scalings": ["linear"], "provider": ["fixed"],
                            "options": {"fixed_minimum": "0", "fixed_maximum": "10"}},
                 "left": {"scalings": ["linear"], "provider": ["fixed"],
                          "options": {"fixed_minimum": "0", "fixed_maximum": "100"}}},
        "series": {"s": {"x_axis": "bottom", "y_axis": "left", "data": {"provider": "table"},
                         "title": {"de_DE": "Spannung", "en_US": "Voltage"}}}
    })");
    // Inserted as given: with an empty object the diagram names no position for either button.
    diagram.insert("options", options);
    return diagram;
}

// Searches all descendants by object name, because the button is a child of the plot and not of
// the diagram widget itself. The result is null if there is no such button.
QToolButton *SettingsButton(QWidget *widget)
{
    return widget->findChild<QToolButton *>("btnToolSettings");
}

QToolButton *CollapseButton(QWidget *widget)
{
    return widget->findChild<QToolButton *>("btnCollapse");
}

// Positions are relative to the plot; -1 stands for a hidden button.
struct ButtonCase
{
    // Null leaves the settings option out of the JSON altogether, which is not the same as naming
    // an unknown position.
    const char *options;
    const char *collapse;
    QPoint settings; // in units: x of 1 is the right corner, y of 1 the bottom corner
    QPoint collapsePosition;
    // Counted in widths of the settings button: -1 moves the collapse button to the left of it, 1
    // to the right, and 0 is used where the two do not share a corner.
    int collapseShift;
};

// The diagram's form: the plot fills the grid over two columns; the settings button lies on the
// plot, above its canvas, outside any layout.
TEST(DiagramButtons, FormHoldsThePlotInItsGridAndTheSettingsButtonOnTheCanvas)
{
    ASSERT_TRUE(Testing::AppConfig());
    PublishedTestRepositories published;
    const auto diagram = published.create(
        "form", ButtonsDiagram(QJsonObject{{"options_button_position", "top-left"}}));
    auto *widget = WidgetOf(diagram);
    ASSERT_NE(widget, nullptr);
    const QByteArray name = widget->objectName().toUtf8();
    // Each entry names an object, its class and the object that holds it. The helper returns the
    // entries that do not hold, so the expected list is empty and a failure shows the culprits.
    EXPECT_EQ(Testing::FormObjectsNotHeld(
                  *widget, {{"gridLayout", "QGridLayout", name.constData()},
                            {"plotDiagramWidget", "QwtPlot", "gridLayout"},
                            {"btnToolSettings", "QToolButton", "plotDiagramWidget"}}),
              QStringList());
    EXPECT_NE(dynamic_cast<Widgets::DiagramPlot *>(widget->getPlot()), nullptr);
    auto *grid = qobject_cast<QGridLayout *>(widget->layout());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->contentsMargins(), QMargins());
    // getItemPosition leaves its arguments alone when the index is invalid. With these starting
    // values a plot that is not in the grid therefore fails the comparison below.
    int row = -1, column = -1, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(widget->getPlot()), &row, &column, &rows, &columns);
    EXPECT_EQ(QList<int>({row, column, rows, columns}), QList<int>({0, 0, 1, 2}));

    auto *settings = SettingsButton(widget);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->size(), QSize(16, 16));
    EXPECT_EQ(settings->iconSize(), QSize(16, 16));
    EXPECT_TRUE(settings->autoRaise());
    EXPECT_EQ(settings->property("subStyle").toString(), "noStyle");
    widget->resize(320, 220);
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    // childAt returns the topmost visible child at a point, so this fails if the canvas covers the
    // button. It needs the window to be shown first.
    EXPECT_EQ(widget->getPlot()->childAt(settings->geometry().center()), settings);
    // Applying the texts again must neither give the button a caption nor drop the property that
    // style sheets select it by.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(widget, &change);
    EXPECT_EQ(settings->property("subStyle").toString(), "noStyle");
    EXPECT_EQ(settings->text(), "");
    Testing::SaveScreenshot(*widget, QStringLiteral("SorvindTests"),
                            QStringLiteral("DiagramWidget"));
    widget->hide();
}

TEST(DiagramButtons, SitInTheirCornersAndShareOneSideBySide)
{
    ASSERT_TRUE(Testing::AppConfig());
    PublishedTestRepositories published;
    // Corner in units (0 left/top, 1 right/bottom, -1 hidden); the shift is in button widths.
    const ButtonCase cases[] = {
        {"top-right", "top-right", {1, 0}, {1, 0}, -1},
        {"bottom-left", "bottom-left", {0, 1}, {0, 1}, 1},
        {"TOP-LEFT", "Bottom-Right", {0, 0}, {1, 1}, 0},
        {nullptr, "top-left", {-1, -1}, {0, 0}, 0},
        {"bottom-right", "nowhere", {1, 1}, {-1, -1}, 0},
    };
    int index = 0;
    for (const ButtonCase &c : cases) {
        SCOPED_TRACE(index);
        QJsonObject options;
        if (c.options)
            options.insert("options_button_position", c.options);
        options.insert("collapse_button_position", c.collapse);
        // The holder keeps every diagram of the loop, so each one needs its own id. The index also
        // names the case in a failure message.
        const QString id = QStringLiteral("buttons%1").arg(index++);
        const auto diagram = published.create(id, ButtonsDiagram(options));
        auto *widget = WidgetOf(diagram);
        ASSERT_NE(widget, nullptr);
        widget->resize(320, 220);
        widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
        // Read only after the window is exposed, when the layout has given the plot its final
        // size.
        const QSize plot = widget->getPlot()->size();
        // Right and bottom corners keep a margin of 2 pixels, left and top ones none. In a plot
        // 320 wide, a button of 16 at the right starts at 320 - 16 - 2 = 302.
        const auto expected = [&](const QPoint &corner, const QSize &button) {
            return QPoint(corner.x() ? plot.width() - button.width() - 2 : 0,
                          corner.y() ? plot.height() - button.height() - 2 : 0);
        };
        auto *settings = SettingsButton(widget);
        auto *collapse = CollapseButton(widget);
        ASSERT_NE(settings, nullptr);
        ASSERT_NE(collapse, nullptr);
        EXPECT_EQ(settings->isVisible(), c.settings.x() >= 0);
        if (c.settings.x() >= 0) {
            EXPECT_EQ(settings->pos(), expected(c.settings, QSize(16, 16)));
            if (c.settings == QPoint(1, 0)) {
                // The same position written out without the helper: 18 is the button's 16 pixels
                // plus the margin of 2.
                EXPECT_EQ(settings->pos(), QPoint(plot.width() - 18, 0));
            }
        }
        EXPECT_EQ(collapse->isVisible(), c.collapsePosition.x() >= 0);
        if (c.collapsePosition.x() >= 0) {
            EXPECT_EQ(collapse->size(), QSize(16, 16));
            // When both buttons want the top right corner, the settings button keeps it and the
            // collapse button moves one width to the left: in a plot 320 wide, from 302 to 286.
            EXPECT_EQ(collapse->pos(), expected(c.collapsePosition, collapse->size()) +
                                           QPoint(c.collapseShift * settings->width(), 0));
        }
    }
}

// Sets the application's language for the lifetime of the object and announces the change.
class ScopedLanguage
{
public:
    // The former value is saved in the initializer list, before the body overwrites the property.
    explicit ScopedLanguage(const char *name) : m_previous(qApp->property("current_language"))
    {
        set(QVariant::fromValue(QLocale(QString::fromLatin1(name))));
    }
    ~ScopedLanguage() { set(m_previous); }
    // Static, so that a test can change the language again while an object is alive; the
    // destructor still goes back to the value from before the object.
    static void set(const QVariant &language)
    {
        // The property is set before the event is sent, so that a receiver which reads it in
        // response finds the new language.
        qApp->setProperty("current_language", language);
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(qApp, &change);
    }

private:
    // Invalid if the property was not set before. Setting an invalid value removes a dynamic
    // property, so that state is restored as well.
    QVariant m_previous;
};

TEST(DiagramButtons, CollapsingFoldsTheDiagramToAButtonThatShowsItsTitle)
{
    ASSERT_TRUE(Testing::AppConfig());
    // Declared before the published diagrams and therefore destroyed after them.
    const ScopedLanguage german("de_DE");
    PublishedTestRepositories published;
    const auto diagram = published.create(
        "fold", ButtonsDiagram(QJsonObject{{"options_button_position", "top-right"},
                                           {"collapse_button_position", "top-right"}}));
    auto *widget = WidgetOf(diagram);
    ASSERT_NE(widget, nullptr);
    widget->resize(320, 220);
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    auto *collapse = CollapseButton(widget);
    ASSERT_NE(collapse, nullptr);
    // The place next to the settings button, kept for the comparison after unfolding.
    const QPoint beside = collapse->pos();

    // Folding hides the plot and, with it, the settings button that is its child. The collapse
    // button has to stay visible, as it is the only way back.
    QTest::mouseClick(collapse, Qt::LeftButton);
    EXPECT_FALSE(widget->getPlot()->isVisible());
    EXPECT_FALSE(SettingsButton(widget)->isVisible());
    EXPECT_EQ(collapse->text(), QStringLiteral("Show Tabelle"));
    EXPECT_EQ(collapse->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    // The caption has to follow a language change while the diagram is folded. Only the title part
    // differs here, from "Tabelle" to "Table".
    ScopedLanguage::set(QVariant::fromValue(QLocale(QStringLiteral("en_US"))));
    EXPECT_EQ(collapse->text(), QStringLiteral("Show Table"));
    // While folded, the widget asks for no more room than its button needs, so a surrounding
    // layout can shrink it. After unfolding, the plot's size hint applies again.
    EXPECT_EQ(widget->sizeHint(), collapse->sizeHint());
    EXPECT_EQ(widget->minimumSizeHint(), collapse->minimumSizeHint());
    // Against the widget's own corner, without the shift.
    EXPECT_EQ(collapse->pos(), QPoint(widget->width() - collapse->width() - 2, 0));
    // Wider than two icons of 16 pixels, so the button has really grown to make room for its
    // caption.
    EXPECT_GT(collapse->width(), 2 * 16);

    QTest::mouseClick(collapse, Qt::LeftButton);
    EXPECT_TRUE(widget->getPlot()->isVisible());
    EXPECT_TRUE(collapse->text().isEmpty());
    EXPECT_EQ(collapse->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(widget->sizeHint(), widget->getPlot()->sizeHint());
    // The saved position belongs to a widget of 320 x 220, so that size is set again before the
    // comparison.
    widget->resize(320, 220);
    EXPECT_EQ(collapse->pos(), beside);
}

// Clicks the button and returns the popup that was not among its children before, so an earlier
// popup that still exists is not mistaken for the new one. Returns null if the click opened
// nothing.
Shared::Widgets::FloatingInputWidget *OpenPopup(QToolButton *settings)
{
    const auto before = settings->findChildren<Shared::Widgets::FloatingInputWidget *>();
    QTest::mouseClick(settings, Qt::LeftButton);
    for (auto *popup : settings->findChildren<Shared::Widgets::FloatingInputWidget *>())
        if (!before.contains(popup))
            return popup;
    return nullptr;
}

TEST(DiagramButtons, SettingsButtonOpensThePanelBelowTopCornersAndAboveBottomCorners)
{
    ASSERT_TRUE(Testing::AppConfig());
    PublishedTestRepositories published;
    // Both places leave room for the panel on the 800 x 600 offscreen screen.
    for (const bool top : {true, false}) {
        SCOPED_TRACE(top);
        const QString corner = top ? "top-left" : "bottom-right";
        const auto diagram =
            published.create(top ? "popupTop" : "popupBottom",
                             ButtonsDiagram(QJsonObject{{"options_button_position", corner}}));
        auto *widget = WidgetOf(diagram);
        ASSERT_NE(widget, nullptr);
        // The first window sits near the top left of the screen with free space below it. The
        // second ends at x = 470 + 320 = 790 and y = 370 + 220 = 590, so a panel for its bottom
        // right button only fits above and to the left.
        widget->setGeometry(top ? QRect(10, 10, 320, 220) : QRect(470, 370, 320, 220));
        widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
        auto *settings = SettingsButton(widget);
        auto *popup = OpenPopup(settings);
        ASSERT_NE(popup, nullptr);
        EXPECT_NE(popup->findChild<Widgets::DiagramSettingsWidget *>(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
        // The popup is a window of its own, so the button's rectangle is converted to screen
        // coordinates before the two are compared.
        const QRect button(settings->mapToGlobal(QPoint(0, 0)), settings->size());
        const QRect shown = popup->frameGeometry();
        if (top) {
            EXPECT_GT(shown.top(), button.bottom());
            // Under a top left corner the panel lines up with the button's left edge; above a
            // bottom right corner it lines up with the right edge instead.
            EXPECT_EQ(shown.left(), button.left());
        } else {
            EXPECT_LT(shown.bottom(), button.top());
            // The window is moved by its frame and sized by its content.
            EXPECT_NEAR(popup->geometry().right(), button.right(), 1);
        }
        popup->close();
        widget->hide();
    }
}

TEST(DiagramSettingsPanel, EveryWheelChangeWritesTheSelectedColourOnce)
{
    ASSERT_TRUE(Testing::AppConfig());
    const ScopedLanguage german("de_DE");
    PublishedTestRepositories published;
    const auto diagram = published.create("colours", ButtonsDiagram({}));
    auto *widget = WidgetOf(diagram);
    ASSERT_NE(widget, nullptr);
    const QString colour = published.instancePath("colours", {"series", "s", "color"});
    // The panel must not be built before the diagram has stored a colour for its series, because
    // that value is read below as the starting point.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return Testing::ReadAttribute(Testing::AppConfig(), colour).isValid(); }));

    Widgets::DiagramSettingsWidget panel(widget->getContext(), {{"de_DE", "Tabelle"}}, nullptr);
    auto *targets = panel.findChild<QComboBox *>("cbColorTarget");
    auto *wheel = panel.findChild<color_widgets::ColorWheel *>("colorWheel");
    auto *line = panel.findChild<color_widgets::ColorLineEdit *>("colorLineEdit");
    ASSERT_TRUE(targets && wheel && line);
    // One entry for the background and one for each series, of which this diagram has one.
    ASSERT_EQ(targets->count(), 2);
    EXPECT_EQ(targets->itemText(0), QStringLiteral("Background"));
    EXPECT_EQ(targets->itemText(1), QStringLiteral("Spannung"));
    EXPECT_EQ(panel.findChild<QLabel *>("labelName")->text(), QStringLiteral("Tabelle"));
    // Read before the series is selected, so it is the colour from before the panel could write
    // anything.
    const QRgb stored = Testing::ReadAttribute(Testing::AppConfig(), colour).value<QColor>().rgb();
    // Selects the series, so that the wheel writes to the attribute watched below and not to the
    // background.
    targets->setCurrentIndex(1);

    // Watches the attribute itself, so the spy counts writes that reached the configuration and
    // not signals between the panel's widgets.
    Utilities::BindingNotificationWrapper writes;
    ASSERT_TRUE(writes.addBinding(QVariant(), colour));
    QSignalSpy written(&writes, &Utilities::BindingNotificationWrapper::updateSuccessful);
    wheel->setColor(QColor(200, 20, 20));
    EXPECT_EQ(line->color().rgb(), QColor(200, 20, 20).rgb());
    wheel->setColor(QColor(20, 20, 200));
    // Showing the target's colour may write it back once; that write can arrive late.
    const auto picked = [&written, stored] {
        // Drops the stored colour only as long as nothing else has been collected. Writes of
        // stored, red, blue give red, blue, while a stored colour that came after red would stay
        // in the list and fail the test.
        QList<QRgb> colours;
        for (const QList<QVariant> &write : written) {
            // The third argument of the signal carries the value that was written.
            const QRgb rgb = write.at(2).value<QColor>().rgb();
            if (!(colours.isEmpty() && rgb == stored))
                colours << rgb;
        }
        return colours;
    };
    // Waits for at least two colours and not for exactly two, so that a surplus write shows up in
    // the comparison instead of as a timeout.
    ASSERT_TRUE(Testing::WaitUntil([&] { return picked().size() >= 2; }));
    // A double write would put the first colour second.
    EXPECT_EQ(picked(), QList<QRgb>({QColor(200, 20, 20).rgb(), QColor(20, 20, 200).rgb()}));

    // The line edit moves the wheel.
    line->setColor(QColor(20, 200, 20));
    EXPECT_EQ(wheel->color().rgb(), QColor(20, 200, 20).rgb());
}

// A marker provider that offers one edit widget per tool.
class EditableMarkerProvider : public ToolsProvider::MarkerProvider
{
public:
    // Both editable providers that a test adds share this name and the tool "m", so they refer to
    // the same attribute.
    EditableMarkerProvider() : MarkerProvider(QStringLiteral("marker")) {}
    bool hasEditWidgets() override { return true; }
    QList<QPair<QString, QPointer<QWidget>>> createEditWidgets(QWidget *parent) override
    {
        // The widget belongs to the given parent, and the returned pointer does not own it. The
        // first member is the tool's name, which matches the "m" in the path of its "enabled"
        // attribute.
        return {{QStringLiteral("m"), new QWidget(parent)}};
    }
};

TEST(DiagramSettingsPanel, ProviderButtonsActAsAGroupAndADisabledToolStartsHidden)
{
    ASSERT_TRUE(Testing::AppConfig());
    PublishedTestRepositories published;
    const auto diagram = published.create("group", ButtonsDiagram({}));
    auto *widget = WidgetOf(diagram);
    ASSERT_NE(widget, nullptr);
    const auto context = widget->getContext();
    const QString enabled = published.instancePath("group", {"marker", "m", "enabled"});
    // Created before the panel exists, so that the tool is already disabled when its check box and
    // edit widget are set up.
    ASSERT_TRUE(Testing::CreateAttribute(Testing::AppConfig(), enabled, false));

    Widgets::DiagramSettingsWidget panel(context, {}, nullptr);
    // A provider without edit widgets is refused and gets no button.
    EXPECT_FALSE(panel.addToolProvider(std::make_shared<ToolsProvider::MarkerProvider>("plain")));
    EXPECT_TRUE(panel.addToolProvider(std::make_shared<EditableMarkerProvider>()));
    EXPECT_TRUE(panel.addToolProvider(std::make_shared<EditableMarkerProvider>()));
    QList<QPushButton *> buttons;
    for (auto *button : panel.findChildren<QPushButton *>())
        if (button->property("providerButton").toBool())
            buttons << button;
    // The information page has one button, and the two accepted providers add one each.
    ASSERT_EQ(buttons.size(), 3);
    panel.show();
    for (auto *clicked : buttons) {
        // Each click must check its own button and release the others. All buttons are looked at
        // after every click, since a group that is not exclusive would leave an earlier one
        // checked.
        QTest::mouseClick(clicked, Qt::LeftButton);
        for (auto *button : buttons)
            EXPECT_EQ(button->isChecked(), button == clicked);
    }

    // The form's objects carry the names of its form, so that style sheets and tests find them.
    for (const char *name : {"gridLayout",
                             "frameBorder",
                             "horizontalLayoutControls",
                             "verticalLayoutNavigation",
                             "btnDiagramInformation",
                             "verticalLayoutToolProviderButtons",
                             "stackedWidgetToolProviderPages",
                             "pageInformation",
                             "verticalLayout",
                             "labelDiagramInformation",
                             "horizontalLayoutBackgroundColor",
                             "verticalLayoutBackgroundColorLabel",
                             "labelNameCaption",
                             "horizontalLayout",
                             "labelBackgroundColor",
                             "cbColorTarget",
                             "verticalLayoutColorLineEdit",
                             "labelName",
                             "colorWheel",
                             "horizontalLayoutHexColor",
                             "labelHexBackgroundColor",
                             "colorLineEdit",
                             "verticalLayoutContent",
                             "scrollArea",
                             "scrollAreaWidgetContents",
                             "layoutContentWidgets",
                             "verticalLayoutMain",
                             "cbShowWidget"})
        EXPECT_TRUE(panel.findChild<QObject *>(QString::fromLatin1(name))) << name;

    auto *check = panel.findChild<QCheckBox *>("cbShowWidget");
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->text().startsWith(QStringLiteral("Enable ")));
    EXPECT_FALSE(check->isChecked());
    // The check box is a direct child of its tool's proxy, and the edit widget is its sibling. The
    // search stays with direct children so that nothing inside the edit widget is picked up.
    auto *proxy = qobject_cast<QWidget *>(check->parent());
    QWidget *edit = nullptr;
    for (auto *child : proxy->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (child != check)
            edit = child;
    ASSERT_NE(edit, nullptr);
    // isHidden tells the widget's own state. isVisible would also be false merely because its page
    // is not the one on top of the stack, and could not tell the two cases apart.
    EXPECT_TRUE(edit->isHidden());
    // One click has two effects: the edit widget appears at once, and the attribute changes to
    // true, which may take a moment and is waited for.
    check->click();
    EXPECT_FALSE(edit->isHidden());
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return Testing::ReadAttribute(Testing::AppConfig(), enabled) == QVariant(true); }));
}

// A provider page and its tool proxies are the forms of their names: the title above the scroll
// area that takes the height, each proxy's check box above the tool's edit widget.
TEST(DiagramSettingsPanel, ProviderPageAndToolProxyHoldTheirForms)
{
    ASSERT_TRUE(Testing::AppConfig());
    PublishedTestRepositories published;
    const auto diagram = published.create("pages", ButtonsDiagram({}));
    auto *widget = WidgetOf(diagram);
    ASSERT_NE(widget, nullptr);
    Widgets::DiagramToolProviderWidgetContainer page(nullptr);
    // The size set by the form, checked before a provider adds any content.
    EXPECT_EQ(page.size(), QSize(465, 171));
    ASSERT_TRUE(
        page.setToolProvider(widget->getContext(), std::make_shared<EditableMarkerProvider>()));
    // The list follows the nesting from the page's layout down to the check box. The scroll area's
    // contents and the proxy serve as holders for the entries after them.
    EXPECT_EQ(Testing::FormObjectsNotHeld(
                  page, {{"verticalLayout", "QVBoxLayout", "DiagramToolProviderWidgetContainer"},
                         {"labelName", "QLabel", "verticalLayout"},
                         {"verticalLayoutContent", "QVBoxLayout", "verticalLayout"},
                         {"scrollArea", "QScrollArea", "verticalLayoutContent"},
                         {"layoutContentWidgets", "QVBoxLayout", "scrollAreaWidgetContents"},
                         {"ToolProxyWidget", "Widgets::ToolProxyWidget", "layoutContentWidgets"},
                         {"verticalLayoutMain", "QVBoxLayout", "ToolProxyWidget"},
                         {"cbShowWidget", "QCheckBox", "verticalLayoutMain"}}),
              QStringList());
    const auto *main = qobject_cast<QVBoxLayout *>(page.layout());
    const auto *content = page.findChild<QVBoxLayout *>("verticalLayoutContent");
    ASSERT_TRUE(main && content);
    EXPECT_EQ(main->spacing(), 9);
    EXPECT_EQ(main->contentsMargins(), QMargins());
    // Item 1 is the layout around the scroll area. Its stretch gives it the spare height, so the
    // title above keeps its natural size.
    EXPECT_EQ(main->stretch(1), 1);
    EXPECT_EQ(content->spacing(), 0);
    EXPECT_EQ(content->contentsMargins().top(), 15);
    EXPECT_EQ(page.findChild<QLabel *>("labelName")->font().pointSize(), 12);
    // The scroll area must resize its contents, otherwise the edit widgets would not follow the
    // width of the page.
    EXPECT_TRUE(page.findChild<QScrollArea *>("scrollArea")->widgetResizable());

    auto *proxy = page.findChild<Widgets::ToolProxyWidget *>("ToolProxyWidget");
    ASSERT_NE(proxy, nullptr);
    const auto *proxyLayout = qobject_cast<QVBoxLayout *>(proxy->layout());
    ASSERT_NE(proxyLayout, nullptr);
    EXPECT_EQ(proxyLayout->contentsMargins(), QMargins(0, 0, 0, 20));
    // Exactly the check box and the edit widget, with the check box first and so on top.
    ASSERT_EQ(proxyLayout->count(), 2);
    EXPECT_EQ(proxyLayout->itemAt(0)->widget(), proxy->findChild<QCheckBox *>("cbShowWidget"));
    // The language change applies the form's texts again, then the check box's own.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(proxy, &change);
    EXPECT_EQ(proxy->windowTitle(), "Form");
    // The form's texts are applied again on the language change, so the check box must get its
    // "Enable " caption back after them.
    EXPECT_TRUE(proxy->findChild<QCheckBox *>("cbShowWidget")->text().startsWith("Enable "));
    page.show();
    Testing::SaveScreenshot(page, QStringLiteral("SorvindTests"),
                            QStringLiteral("DiagramToolProviderPage"));
}

} // namespace
} // namespace SorvindTests
