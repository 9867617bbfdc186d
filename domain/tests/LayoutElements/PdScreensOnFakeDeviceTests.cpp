// The PD channel screens against a fake PD device of the PD test host: operated as an operator
// does, the values reach the device's attributes and the device's answers reach the screens,
// whether the device's parameters are the device context itself or reach it over the remote
// configuration backend (served on 127.0.0.1, mirrored and linked as for a connected device).
#include "LayoutElements/PdScreenFixture.h"

#include <CommonDRELM/Entries/Results/Space1D/SignalValueV1.h>
#include <CommonDRELM/Evaluation/Evaluators/PdDeviceEvaluator.h>
#include <CommonDRELM/LayoutElements/PDChannelAttenuationControl.h>
#include <CommonDRELM/LayoutElements/PDChannelCalibrationControl.h>
#include <CommonDRELM/LayoutElements/PDDeviceScalarValues.h>

#include <Utilities/Widgets/NumericLabel.h>
#include <Utilities/Widgets/NumericLineEdit.h>

#include "Evaluation/EvaluationTestSupport.h"
#include "Testing/PdTestHost.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace PdScreenTests {
namespace {

using CommonDRELM::LayoutElements::PDChannelAttenuationControl;
using CommonDRELM::LayoutElements::PDChannelCalibrationControl;
using CommonDRELM::LayoutElements::PDDeviceScalarValues;

// Every enabled state a widget takes, in order.
class EnabledHistory : public QObject
{
public:
    // The list starts empty and does not hold the state the widget has now; a caller that needs it
    // must check isEnabled() itself.
    explicit EnabledHistory(QWidget *widget) : m_widget(widget)
    {
        widget->installEventFilter(this);
    }
    QList<bool> states;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt sends EnabledChange after the new state is in force, so isEnabled() already gives it.
        // Disabling and enabling an enabled widget again thus yields {false, true}.
        if (watched == m_widget && event->type() == QEvent::EnabledChange)
            states.append(m_widget->isEnabled());
        // False passes the event on, so the watched widget still handles it as usual.
        return false;
    }

private:
    QWidget *m_widget;
};

// Decides in SetUp() which call of the host makes the device; the tests themselves run unchanged
// on both roads.
enum class FakeDeviceRoad { LocalAttributes, RemoteBackend };

class FakeDeviceScreenBase : public PdScreen
{
protected:
    virtual FakeDeviceRoad road() const = 0;

    void SetUp() override
    {
        // The base set-up comes before the host, which is built on the fixture's context;
        // TearDown() goes in the opposite order.
        PdScreen::SetUp();
        host = std::make_unique<Testing::PdTestHost>(context);
        if (road() == FakeDeviceRoad::RemoteBackend) {
            fake = host->addRemoteFakeDevice(QStringLiteral("P1"), 2);
        } else {
            fake = host->addFakeDevice(QStringLiteral("P1"), 2);
            fake->publishParameters();
        }
        // A null device ends SetUp() here. GoogleTest then skips the test body but still calls
        // TearDown().
        ASSERT_TRUE(fake);
        // The value has more decimals than the screens show: 1.23456 must appear as 1.235, so the
        // calibration test also covers the rounding.
        fake->answerCalibrations(1.23456);
    }
    void TearDown() override
    {
        // The host goes first, while the context it was built on is still set up.
        host.reset();
        PdScreen::TearDown();
    }

    std::unique_ptr<Testing::PdTestHost> host;
    Testing::FakePdDevice *fake = nullptr;
};

class FakeDeviceScreen : public FakeDeviceScreenBase,
                         public ::testing::WithParamInterface<FakeDeviceRoad>
{
protected:
    FakeDeviceRoad road() const override { return GetParam(); }
};

// Runs every TEST_P of the fixture once per road. A new road needs a value here, a branch in
// SetUp() and a name of its own below.
INSTANTIATE_TEST_SUITE_P(Roads, FakeDeviceScreen,
                         ::testing::Values(FakeDeviceRoad::LocalAttributes,
                                           FakeDeviceRoad::RemoteBackend),
                         [](const ::testing::TestParamInfo<FakeDeviceRoad> &info) {
                             // The names become part of the test names, so they must differ from
                             // each other and may hold only letters, digits and underscores.
                             return info.param == FakeDeviceRoad::RemoteBackend
                                        ? std::string("RemoteBackend")
                                        : std::string("LocalAttributes");
                         });

TEST_P(FakeDeviceScreen, CalibrationRunsOnTheProcessOfEachIdentifier)
{
    // One control class serves both rows: the identifier selects the channel, and node is the path
    // of its calibration below the device, to which "process" and "status" are added.
    const struct
    {
        const char *identifier;
        QStringList node;
        QString calibrated;
    } rows[] = {{"PDChannelCalibrationControl",
                 {"channels", "1", "pd_calibration"},
                 "PD Channel is calibrated. Calibration factor is 1.235"},
                {"TVChannelCalibrationControl",
                 {"tv_channel", "calibration"},
                 "TV Channel is calibrated. Calibration factor is 1.235"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.identifier);
        const auto element =
            shown<PDChannelCalibrationControl>(QString::fromLatin1(row.identifier));
        AttributeWatcher process(fake->devicePath(row.node + QStringList{"process"}));
        AttributeWatcher status(fake->devicePath(row.node + QStringList{"status"}));
        // Both watchers start from a known state before the click, the process empty and the
        // status "not calibrated", so that the lists compared below hold only what the click
        // caused.
        process.startFrom(fake->devicePath(row.node + QStringList{"process"}),
                          QStringLiteral("fence"), QString());
        status.startFrom(fake->devicePath(row.node + QStringList{"status"}),
                         QStringLiteral("fence"), QStringLiteral("not calibrated"));
        QToolButton *calibrate = child<QToolButton>(*element, "btnCalibrate");
        QLabel *text = child<QLabel>(*element, "lblCalibrationStatus");
        EXPECT_TRUE(calibrate->isEnabled());

        // Recording starts after the button was found enabled and before the click, so the first
        // entry must be the disabling.
        EnabledHistory calibrateStates(calibrate);
        QTest::mouseClick(calibrate, Qt::LeftButton);
        // The whole list is compared, so a second write to the process attribute would not pass as
        // a single start.
        EXPECT_TRUE(
            Testing::WaitUntil([&] { return process.values() == QVariantList{"starting"}; }));
        EXPECT_TRUE(Testing::WaitUntil([&] { return text->text() == row.calibrated; }))
            << text->text().toStdString();
        // The watcher hears of the last status apart from the element, maybe after it.
        const QVariantList statuses{"calibration running", "calibrated"};
        // Waits for the number of values and not for their content: a wrong value then ends the
        // wait and shows up in the comparison below instead of as a time-out.
        EXPECT_TRUE(Testing::WaitUntil([&] { return status.values().size() >= statuses.size(); }));
        EXPECT_EQ(status.values(), statuses);
        // While the device calibrated, the operator could not start again.
        EXPECT_EQ(calibrateStates.states, (QList<bool>{false, true}));
        EXPECT_TRUE(calibrate->isEnabled());
        // The input area must be usable again too, not just the button.
        EXPECT_TRUE(child<QWidget>(*element, "wInput")->isEnabled());
        // Only the PD channel's node has three parts ("channels", "1", "pd_calibration"), so the
        // picture is taken for one row and on one road, and no other run overwrites it.
        if (row.node.size() == 3 && road() == FakeDeviceRoad::LocalAttributes)
            screenshot(*element, QStringLiteral("pd-channel-calibration-control"));
    }
}

TEST_P(FakeDeviceScreen, AutorangeModeFollowsTheDeviceAndReachesIt)
{
    const auto element =
        shown<PDChannelAttenuationControl>(QStringLiteral("PDChannelAttenuationControl"));
    const QString mode = fake->devicePath({"channels", "1", "autorange_mode"});
    // The first half goes from the device to the screen: the attribute is written behind the
    // screen's back and the buttons have to follow.
    ASSERT_TRUE(TrastorTests::WriteAttribute(mode, QStringLiteral("semi")));
    // Both buttons are read in the same poll, so the wait ends only when semi is checked and full
    // is not.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return child<QToolButton>(*element, "btnSemiAutorange")->isChecked() &&
               !child<QToolButton>(*element, "btnFullAutorange")->isChecked();
    }));
    // The second half goes the other way, from the click to the attribute. The value may travel
    // over the remote backend, so it is awaited and not read once.
    QTest::mouseClick(child<QToolButton>(*element, "btnNoAutorange"), Qt::LeftButton);
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return TrastorTests::ReadAttribute(mode) == QVariant("none"); }));
}

TEST_P(FakeDeviceScreen, GainStepsReachTheDeviceAndItsAnswerShowsAsTheLevel)
{
    const auto element =
        shown<PDChannelAttenuationControl>(QStringLiteral("PDChannelAttenuationControl"));
    // The text expected at the end is the one for no autorange mode, so the device must be in that
    // mode before the step.
    ASSERT_TRUE(TrastorTests::WriteAttribute(fake->devicePath({"channels", "1", "autorange_mode"}),
                                             QStringLiteral("none")));
    const QString index = fake->devicePath({"channels", "1", "attenuator_index"});
    auto *edit = element->findChild<Utilities::Widgets::NumericLineEdit *>();
    ASSERT_TRUE(edit);
    // The level before the step. One increase leads from -6 dB to index 1, which the information
    // text then names as 0 dB.
    EXPECT_EQ(edit->getLineEdit()->text(), "-6 dB");
    QTest::mouseClick(child<QToolButton>(*edit, "tbIncrease"), Qt::LeftButton);
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return TrastorTests::ReadAttribute(index) == QVariant(1); }));
    // The text must give the level in dB that belongs to the index, not the index itself.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return child<QLabel>(*element, "lblPdInformation")->text() ==
               "No autorange mode is activated. The attenuation must be changed manually. The "
               "current attenuation is set to 0 dB.";
    }));
}

TEST_P(FakeDeviceScreen, PulsesOfKnownChargeShowTheirQiec)
{
    // Collecting begins before the pulses are fed, so that the last result is at hand for the
    // comparison. The name is the device's data entry name with "_#" and the channel added.
    TrastorTests::ResultCollector<CommonDRELM::Entries::Results::Space1D::SignalValueV1> charges(
        QStringLiteral("P1_#1"));
    const auto element = shown<PDDeviceScalarValues>(QStringLiteral("PDDeviceScalarValues"));
    auto *display = child<Utilities::Widgets::NumericLabel>(*element, "wSignalValue");
    // The channel's evaluation runs, with its Qiec processor, before the pulses arrive.
    const auto evaluator = host->evaluator(QStringLiteral("P1"));
    // Pulses fed before the evaluation runs might go unevaluated, so the test stops here unless
    // the console reports both parts as true and names the qiec processor.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            const QString state = evaluator->handleConsoleCommand("evaluation", {"channel", "1"});
            return state.contains("Running (evaluator|qtut) = true|true") && state.contains("qiec");
        },
        20000));
    // The feed ends when the blocks are stored; the evaluation's results follow. The display
    // comes to show the last of them, also one that shares its block's stamp with the one before,
    // and shows it as renewed.
    fake->feed(20, 1700000000000, {{10.0, 90.0}, {-4.0, 270.0}}, false);
    // Lives outside the condition because each poll overwrites it: after the wait it holds the
    // state read in the poll that matched, not a later one.
    bool renewed = false;
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            // The count is read once per poll, so the index count - 1 stays right when further
            // results arrive during the comparison.
            const int count = charges.count();
            renewed = display->label()->isEnabled();
            // The count is checked first because at(-1) would be out of range. The bound of 1.0
            // keeps a last result near zero from ending the wait before the pulses have been
            // evaluated.
            return count > 0 && display->getValue() > 1.0 &&
                   display->getValue() ==
                       charges.at(count - 1).get(QStringLiteral("Value")).toDouble();
        },
        20000))
        << display->getValue() << " of " << charges.count() << " last "
        << (charges.count() ? charges.at(charges.count() - 1).get("Value").toDouble() : -1.0);
    // The quasi-peak charge of the pulses lies between their smaller and their larger charge.
    EXPECT_LT(display->getValue(), 10.0);
    EXPECT_TRUE(renewed);
}

} // namespace
} // namespace PdScreenTests
