/*
 * Exercises the TDR options panel in both directions: input in its widgets has to reach the stored
 * attributes, and attributes written from outside have to show in the widgets. The fixture stores
 * a set of starting values before a panel is built, because construction reads some attributes and
 * overwrites others. The cases then cover the reset, the cap on the reflection level, visibility,
 * the colour text and what remains after the panel is deleted. Since both directions may take a
 * turn of the event loop, a case waits for one change to arrive before it makes a change that
 * depends on it.
 */
#include "TdrScreenTestSupport.h"

#include <LayoutElements/TDROptions.h>

#include <Utilities/Widgets/NumericLineEdit.h>

#include <QtColorWidgets/color_selector.hpp>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>

namespace PellwickTdrScreenTests {
namespace {

using LayoutElements::TDROptions;

// Keeps each case on a serial of its own and stores the starting values in SetUp(), so a case that
// needs others has to write them before it calls shown().
class TdrOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(PellwickElementTests::AppConfig());
        serial = Testing::UniqueName(QStringLiteral("TDR-OPTIONS"));
        // As the device object creates them.
        for (const auto &[name, value] :
             {std::pair<const char *, QVariant>{"tdr_average_depth", 10},
              {"tdr_reflection_level", 1.0},
              {"tdr_detection_range", 50},
              {"tdr_enable_advanced_options", false},
              {"tdr_show_options", true}})
            ASSERT_TRUE(Write(TdrPath(serial, QLatin1String(name)), value));
        // The request starts at 0, unlike the 10 that a reset writes, so the reset is visible as a
        // change.
        ASSERT_TRUE(Write(DevicePath(serial, {"request", "trigger_level"}), 0));
        // The reported level of 20 allows a reflection level of up to 10, which leaves the default
        // of 1.0 untouched.
        ASSERT_TRUE(Write(DevicePath(serial, {"response", "trigger_level"}), 20));
    }
    QVariant tdr(const char *name) const { return Read(TdrPath(serial, QLatin1String(name))); }
    std::unique_ptr<TDROptions> shown()
    {
        return ShownElement<TDROptions>(QStringLiteral("TDROptions"), serial);
    }
    // Selecting everything first makes the typed text replace the old value instead of extending
    // it, and Return finishes the edit as an operator would.
    static void typeInto(Utilities::Widgets::NumericLineEdit *edit, const QString &text)
    {
        QLineEdit *line = edit->getLineEdit();
        line->selectAll();
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Return);
    }

    QString serial;
};

TEST_F(TdrOptionsTest, ResetRestoresTheDefaultsButKeepsTheSelectionSwitches)
{
    const auto options = shown();
    auto *manual = Child<QCheckBox>(*options, QStringLiteral("cbManualReflectionLevel"));
    manual->click();
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return tdr("tdr_manual_reflection_selection").toBool(); }));
    typeInto(Child<Utilities::Widgets::NumericLineEdit>(*options, QStringLiteral("wAverageDepth")),
             QStringLiteral("42"));
    // The typed depth must be stored before the reset, or a late write of 42 could land on top of
    // the restored 10.
    ASSERT_TRUE(Testing::WaitUntil([&] { return tdr("tdr_average_depth").toInt() == 42; }));
    ASSERT_TRUE(Write(TdrPath(serial, QStringLiteral("tdr_enable_advanced_options")), true));
    ASSERT_TRUE(Write(TdrPath(serial, QStringLiteral("tdr_detection_range_color")),
                      QStringLiteral("#ff112233")));
    // The panel has heard both before the operator resets.
    auto *advancedBox = Child<QCheckBox>(*options, QStringLiteral("cbAdvancedOptions"));
    auto *selector =
        Child<color_widgets::ColorSelector>(*options, QStringLiteral("detectionRangeColor"));
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return advancedBox->isChecked() &&
               TDROptions::ColorText(selector->color()) == QLatin1String("#ff112233");
    }));

    QTest::mouseClick(Child<QPushButton>(*options, QStringLiteral("pbResetToDefaults")),
                      Qt::LeftButton);
    EXPECT_TRUE(Testing::WaitUntil([&] {
        // Depth, trigger request, colour and the advanced switch all differ from these values
        // before the click. The reflection level and the detection range already hold their
        // defaults and must keep them. Everything is tested in one condition because the writes
        // may arrive one by one.
        return tdr("tdr_average_depth").toInt() == 10 &&
               Read(DevicePath(serial, {"request", "trigger_level"})).toInt() == 10 &&
               tdr("tdr_reflection_level").toDouble() == 1.0 &&
               tdr("tdr_detection_range").toInt() == 50 &&
               tdr("tdr_detection_range_color").toString() == QLatin1String("#3460a9dc") &&
               !tdr("tdr_enable_advanced_options").toBool();
    })) << tdr("tdr_average_depth").toInt()
        << " " << Read(DevicePath(serial, {"request", "trigger_level"})).toInt() << " "
        << tdr("tdr_reflection_level").toDouble() << " " << tdr("tdr_detection_range").toInt()
        << " " << tdr("tdr_detection_range_color").toString().toStdString() << " "
        << tdr("tdr_enable_advanced_options").toBool();
    // The manual switch was turned on above and has to survive the reset.
    EXPECT_TRUE(tdr("tdr_manual_reflection_selection").toBool());
    EXPECT_FALSE(tdr("tdr_invert_signal_selection").toBool());
    EXPECT_FALSE(Child<QWidget>(*options, QStringLiteral("widgetAdvancedOptions"))->isVisible());
}

TEST_F(TdrOptionsTest, ReflectionLevelIsCappedAtHalfTheTriggerLevel)
{
    const auto options = shown();
    auto *reflection =
        Child<Utilities::Widgets::NumericLineEdit>(*options, QStringLiteral("wReflectionLevel"));
    // The cap comes from the level the device reports, not from the requested one, which is still
    // 0 here: half of 10 allows 5.0, so the stored 8.0 is shown as 5.0.
    ASSERT_TRUE(Write(DevicePath(serial, {"response", "trigger_level"}), 10));
    ASSERT_TRUE(Write(TdrPath(serial, QStringLiteral("tdr_reflection_level")), 8.0));
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return reflection->getLineEdit()->text() == QLatin1String("5.0");
    })) << reflection->getLineEdit()->text().toStdString();
    // Typing goes through the same cap. Without it the edit would keep the 9.5 after Return.
    typeInto(reflection, QStringLiteral("9.5"));
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return reflection->getLineEdit()->text() == QLatin1String("5.0"); }));
}

TEST_F(TdrOptionsTest, PanelAndAdvancedPartFollowTheirAttributes)
{
    // Written before the panel is built, so the container has to be hidden from the start and not
    // only after a change.
    ASSERT_TRUE(Write(TdrPath(serial, QStringLiteral("tdr_show_options")), false));
    const auto options = shown();
    auto *container = Child<QFrame>(*options, QStringLiteral("fContainer"));
    auto *advanced = Child<QWidget>(*options, QStringLiteral("widgetAdvancedOptions"));
    EXPECT_FALSE(container->isVisible());
    ASSERT_TRUE(Write(TdrPath(serial, QStringLiteral("tdr_show_options")), true));
    EXPECT_TRUE(Testing::WaitUntil([&] { return container->isVisible(); }));
    // Showing the panel does not show the advanced part, which hangs on an attribute of its own
    // that is still false.
    EXPECT_FALSE(advanced->isVisible());
    ASSERT_TRUE(Write(TdrPath(serial, QStringLiteral("tdr_enable_advanced_options")), true));
    EXPECT_TRUE(Testing::WaitUntil([&] { return advanced->isVisible(); }));
    // The box stays hidden even while the advanced part is shown; the attribute alone opened that
    // part here.
    EXPECT_FALSE(Child<QCheckBox>(*options, QStringLiteral("cbAdvancedOptions"))->isVisible());
    ASSERT_TRUE(Write(TdrPath(serial, QStringLiteral("tdr_show_options")), false));
    EXPECT_TRUE(Testing::WaitUntil([&] { return !container->isVisible(); }));
}

TEST_F(TdrOptionsTest, ColourTravelsBothWaysAsArgbText)
{
    ASSERT_TRUE(Write(TdrPath(serial, QStringLiteral("tdr_detection_range_color")),
                      QStringLiteral("#80102030")));
    const auto options = shown();
    auto *selector =
        Child<color_widgets::ColorSelector>(*options, QStringLiteral("detectionRangeColor"));
    // Checked without a wait: the stored colour must be in the selector as soon as the panel is
    // shown.
    EXPECT_EQ(TDROptions::ColorText(selector->color()), QStringLiteral("#80102030"));
    ASSERT_TRUE(Write(TdrPath(serial, QStringLiteral("tdr_detection_range_color")),
                      QStringLiteral("#ff445566")));
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return TDROptions::ColorText(selector->color()) == QLatin1String("#ff445566"); }));
    // QColor takes red, green, blue and then alpha, while the text puts alpha first: 12, 34, 56
    // with alpha 78 becomes "#78123456".
    selector->setColor(QColor(0x12, 0x34, 0x56, 0x78));
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return tdr("tdr_detection_range_color").toString() == QLatin1String("#78123456"); }));
}

TEST_F(TdrOptionsTest, EveryConstructionStartsFromTheSameSwitchesAndRange)
{
    // Each value is the opposite of, or differs from, what construction has to leave behind: both
    // switches off and a range of 50.
    for (const auto &[name, value] :
         {std::pair<const char *, QVariant>{"tdr_manual_reflection_selection", true},
          {"tdr_invert_signal_selection", true},
          {"tdr_detection_range", 80}})
        ASSERT_TRUE(Write(TdrPath(serial, QLatin1String(name)), value));
    const auto options = shown();
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return !tdr("tdr_manual_reflection_selection").toBool() &&
               !tdr("tdr_invert_signal_selection").toBool() &&
               tdr("tdr_detection_range").toInt() == 50;
    }));
}

// The colour selector's dialog keeps its standard buttons only; every widget of the panel, those
// that its dialog took away included, goes with the panel.
TEST_F(TdrOptionsTest, DeletedPanelLeavesNoWidgetBehind)
{
    // The first panel of the process may make widgets that the application keeps.
    shown().reset();
    // Widgets given to deleteLater() go only when this event is delivered. Without it, leftovers
    // of the first panel would be counted among the existing widgets.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QWidgetList before = QApplication::allWidgets();
    const QSet<QWidget *> existing(before.cbegin(), before.cend());

    auto options = shown();
    const auto boxes =
        Child<color_widgets::ColorSelector>(*options, QStringLiteral("detectionRangeColor"))
            ->findChildren<QDialogButtonBox *>();
    ASSERT_FALSE(boxes.isEmpty());
    // standardButton() returns NoButton for a button that was added to the box by other means,
    // which is how an extra button is recognised.
    for (QDialogButtonBox *box : boxes)
        for (QAbstractButton *button : box->buttons())
            EXPECT_NE(box->standardButton(button), QDialogButtonBox::NoButton)
                << button->text().toStdString();
    options.reset();
    // Delivers the pending deletions of the second panel, so that widgets already on their way out
    // are not reported as left behind.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QStringList left;
    // Whatever was not there before the second panel is listed by class and object name, so that a
    // failure tells which widget stayed.
    for (QWidget *widget : QApplication::allWidgets())
        if (!existing.contains(widget))
            left << QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') +
                        widget->objectName();
    EXPECT_TRUE(left.isEmpty()) << left.join(QStringLiteral(", ")).toStdString();
}

} // namespace
} // namespace PellwickTdrScreenTests
