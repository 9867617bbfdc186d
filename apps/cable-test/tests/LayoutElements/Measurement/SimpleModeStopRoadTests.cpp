// The operator's stop and a lost link during a simple-mode test on the measurement road: Finish
// Test is sent at once and again until the test set reports it stopped with high voltage off, and
// a link cut during a shot holds the test: no shot is taken while the link is down or after the
// reconnect.
#include "BoxScript.h"
#include "SimpleModeRoadSupport.h"

#include <Testing/Helpers.h>
#include <Testing/Screenshot.h>

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>

#include <gtest/gtest.h>

namespace SimpleModeStopRoadTests {
namespace {

using MeasurementRoadSupport::Road;
using SimpleModeRoadSupport::StopFrames;
using SimpleModeRoadSupport::SwitchOffFrames;
using StopBoxes = SimpleModeBoxes::BoxScript;
using Fake = Testing::FakeTestSet;

[[maybe_unused]] ::testing::Environment *const SimpleModeStopRoadEnvironmentInstance =
    ::testing::AddGlobalTestEnvironment(new SimpleModeRoadSupport::RoadReleaseEnvironment);

constexpr int cStopRoadMs = 30000;

// The simple mode on the road's device as the measurement screen, shown, its Begin Test enabled.
Shared::Layout::QWidgetPtr ShowSimpleMode(const Shared::Layout::LayoutElementsFactoryPtr &factory)
{
    auto &road = Road();
    // The simple mode is the measurement screen (an earlier case may have chosen the advanced).
    if (!road.write(road.modulesPath({"dac", "measurement", "current_measurment_simple_mode"}),
                    true))
        return nullptr;
    const Shared::Layout::QWidgetPtr element = SimpleModeRoadSupport::MakeSimpleMode(
        factory, road.serial(),
        road.read(road.devicePath({"response", "device_status", "device_mode"})).toString());
    if (!element)
        return nullptr;
    element->resize(720, 240);
    element->show();
    auto *begin =
        element->findChild<QAbstractButton *>(QStringLiteral("btnAutomaticTestStartStop"));
    if (!begin || !Testing::WaitUntil([&] { return begin->isEnabled(); }, cStopRoadMs))
        return nullptr;
    return element;
}

QString LabelText(const QWidget &element, const char *name)
{
    const auto *label = element.findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QString();
}

// Starts of type measurement.
int MeasurementStarts(const Fake &testSet)
{
    return SimpleModeRoadSupport::FramesOf(testSet, SimpleModeRoadSupport::cStartStopMeasurement,
                                           0x02);
}

void ReleaseElement(Shared::Layout::QWidgetPtr &element)
{
    delete element.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Finish Test during a shot on a test set whose every reply comes 50 ms late: the stop and the
// switch-off go out at once; a test set that answers both and reports no charging is confirmed
// with the operator's switch left on, one that refuses the stop is told again until the bound,
// and the page says that it has not confirmed.
TEST(SimpleModeStopRoad, FinishTestIsSentAtOnceAndAgainUntilTheTestSetConfirms)
{
    struct Row
    {
        const char *name;
        bool refusesStop;
        const char *shown;
    };
    auto &road = Road();
    ASSERT_TRUE(road.install()) << road.failure().toStdString();
    Fake testSet;
    testSet.setChargingMilliseconds(60000);
    for (const quint8 code : {quint8(Fake::GetStatus), quint8(Fake::StartStopMeasurement),
                              quint8(Fake::CustomCommand), quint8(Fake::SetMeasurementParameter)})
        testSet.delayReplies(code, 50);
    ASSERT_TRUE(testSet.start());
    ASSERT_TRUE(road.connect(testSet)) << road.failure().toStdString();
    ASSERT_TRUE(road.selectCatalog({1.0, 2.0})) << road.failure().toStdString();
    ASSERT_TRUE(road.switchToSingleSide()) << road.failure().toStdString();
    for (const Row row :
         {Row{"confirmed", false, "The test set has stopped and switched the high voltage off."},
          Row{"not confirmed", true,
              "The test set has not confirmed the stop and the high voltage off! Switch the high "
              "voltage off with the HV button on the safety box."}}) {
        SCOPED_TRACE(row.name);
        testSet.setHighVoltageOn(true);
        ASSERT_TRUE(road.openMeasurementFile(Testing::UniqueName(QLatin1String(row.name)) +
                                             QStringLiteral(".tdac")))
            << road.failure().toStdString();
        // The page begins with high voltage on (the row before switched it off), else Begin Test
        // asks for it first.
        ASSERT_TRUE(Testing::WaitUntil(
            [&] {
                return road
                    .read(road.devicePath({"response", "device_status", "status_bits", "hv_on"}))
                    .toBool();
            },
            cStopRoadMs));
        // A factory registers the module's elements once.
        Shared::Layout::QWidgetPtr element =
            ShowSimpleMode(std::make_shared<Shared::Layout::LayoutElementsFactory>());
        ASSERT_TRUE(element);
        auto *startStop =
            element->findChild<QAbstractButton *>(QStringLiteral("btnAutomaticTestStartStop"));
        {
            StopBoxes warning({StopBoxes::Click(QStringLiteral("OK"))}, StopBoxes::Strict);
            startStop->click();
            ASSERT_TRUE(warning.waitDone());
        }
        // Any box from here on is none the row expects: closed and noted, never waited on.
        StopBoxes unexpectedBoxes({}, StopBoxes::Strict);
        const QString charging =
            road.devicePath({"response", "device_status", "status_bits", "charging"});
        ASSERT_TRUE(Testing::WaitUntil([&] { return road.read(charging).toBool(); }, cStopRoadMs));
        const int stops = StopFrames(testSet);
        const int switchOffs = SwitchOffFrames(testSet);
        if (row.refusesStop)
            testSet.failWith(Fake::StartStopMeasurement, Fake::Failed);
        startStop->click();
        // Both out before the 60 s shot could have ended by itself.
        EXPECT_TRUE(Testing::WaitUntil(
            [&] { return StopFrames(testSet) > stops && SwitchOffFrames(testSet) > switchOffs; },
            5000));
        EXPECT_TRUE(Testing::WaitUntil(
            [&] { return LabelText(*element, "lblStopConfirmation") == QLatin1String(row.shown); },
            cStopRoadMs))
            << LabelText(*element, "lblStopConfirmation").toStdString();
        if (row.refusesStop) {
            EXPECT_GT(SwitchOffFrames(testSet) - switchOffs, 1) << "told again until the bound";
            EXPECT_GT(StopFrames(testSet) - stops, 1);
            testSet.failWith(Fake::StartStopMeasurement, Fake::Failed, 0);
        } else {
            EXPECT_TRUE(testSet.highVoltageOn()) << "the operator's switch is the operator's";
            EXPECT_EQ(SwitchOffFrames(testSet) - switchOffs, 1) << "confirmed at once";
        }
        ReleaseElement(element);
        EXPECT_TRUE(Testing::WaitUntil([&] { return road.runningTest().isEmpty(); }, cStopRoadMs));
        EXPECT_TRUE(road.closeMeasurementFile()) << road.failure().toStdString();
        EXPECT_EQ(unexpectedBoxes.unexpected(), QStringList())
            << unexpectedBoxes.unexpected().join(QLatin1Char('|')).toStdString();
    }
}

// The target voltage (hundredths of kV) of each measurement start from the frame on: the last
// parameters sent before it.
QList<int> StartVoltages(const Fake &testSet, int fromFrame)
{
    QList<int> voltages;
    int voltage = -1;
    const auto frames = testSet.receivedFrames();
    for (int index = 0; index < frames.size(); ++index) {
        const auto &frame = frames.at(index);
        if (frame.functionCode == Fake::SetMeasurementParameter && frame.payload.size() >= 8)
            voltage = quint8(frame.payload.at(6)) << 8 | quint8(frame.payload.at(7));
        else if (index >= fromFrame &&
                 frame.functionCode == SimpleModeRoadSupport::cStartStopMeasurement &&
                 frame.payload.startsWith(char(0x02)))
            voltages << voltage;
    }
    return voltages;
}

// The link cut while the second of three shots charges; element is the shown simple mode, null
// when the test could not get there.
void CutDuringTheSecondShot(Fake &testSet, const Shared::Layout::LayoutElementsFactoryPtr &factory,
                            Shared::Layout::QWidgetPtr &element)
{
    auto &road = Road();
    testSet.setHighVoltageOn(true);
    testSet.setChargingMilliseconds(3000);
    testSet.setMeasurementPdPeak(2458, 5000);
    ASSERT_TRUE(testSet.start());
    ASSERT_TRUE(road.connect(testSet)) << road.failure().toStdString();
    ASSERT_TRUE(road.selectCatalog({1.0, 2.0, 3.0})) << road.failure().toStdString();
    ASSERT_TRUE(road.openMeasurementFile(Testing::UniqueName(QStringLiteral("cut")) +
                                         QStringLiteral(".tdac")))
        << road.failure().toStdString();
    ASSERT_TRUE(road.switchToSingleSide()) << road.failure().toStdString();
    ASSERT_TRUE(
        road.write(road.modulesPath({"dac", "measurement", "automatic_sequence_time"}), 0.2));
    element = ShowSimpleMode(factory);
    ASSERT_TRUE(element);
    element->findChild<QAbstractButton *>(QStringLiteral("btnAutomaticTestStartStop"))->click();
    const QString charging =
        road.devicePath({"response", "device_status", "status_bits", "charging"});
    // Cut while the second shot charges: the first is stored.
    ASSERT_TRUE(Testing::WaitUntil([&] { return road.shotCount() == 1; }, cStopRoadMs));
    ASSERT_TRUE(Testing::WaitUntil([&] { return road.read(charging).toBool(); }, cStopRoadMs));

    testSet.disconnectClients();
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            return LabelText(*element, "lblTimeToNextShot")
                .startsWith(QLatin1String("The connection to the test set is lost."));
        },
        cStopRoadMs))
        << LabelText(*element, "lblTimeToNextShot").toStdString();
}

// The link cut while the second of three shots charges: the test is held and says so, going on
// is refused while the link is down, nothing takes a shot after the reconnect until the operator
// goes on; then the cut shot is taken again at its step's voltage and the test runs to its end,
// every shot stored once.
TEST(SimpleModeStopRoad, LinkCutDuringAShotHoldsTheTestAndGoesOnAtItsStepAfterTheReconnect)
{
    auto &road = Road();
    ASSERT_TRUE(road.install()) << road.failure().toStdString();
    Fake testSet;
    const auto factory = std::make_shared<Shared::Layout::LayoutElementsFactory>();
    Shared::Layout::QWidgetPtr element;
    QString endTitle;
    QString endText;
    StopBoxes boxes({StopBoxes::Click(QStringLiteral("OK")),
                     StopBoxes::Answer(QStringLiteral("OK"), &endTitle, &endText)},
                    StopBoxes::Strict);
    CutDuringTheSecondShot(testSet, factory, element);
    ASSERT_TRUE(element);
    auto *pause = element->findChild<QAbstractButton *>(QStringLiteral("btnPauseTest"));
    ASSERT_TRUE(pause);
    EXPECT_TRUE(pause->isChecked());
    EXPECT_EQ(pause->text(), QStringLiteral("Go on with test"));
    // Going on is refused while the test set is away.
    pause->click();
    EXPECT_TRUE(pause->isChecked());
    // The lamps the lost link makes unknown say so until the link is back.
    const auto lamp = [&](const char *name) {
        const auto *bit = element->findChild<QWidget *>(QLatin1String(name));
        const auto *caption =
            bit ? bit->findChild<QLabel *>(QStringLiteral("lblStatusText")) : nullptr;
        return caption ? caption->text() : QString();
    };
    EXPECT_EQ(lamp("statusBit_hv_on"), QStringLiteral("HV On: unknown"));
    EXPECT_EQ(lamp("statusBit_hv_ready"), QStringLiteral("Online: unknown"));

    const int startsBefore = MeasurementStarts(testSet);
    const int framesBefore = testSet.receivedFrames().size();
    ASSERT_TRUE(road.reconnect()) << road.failure().toStdString();
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            return LabelText(*element, "lblTimeToNextShot")
                .startsWith(QLatin1String("The test set is connected again."));
        },
        cStopRoadMs))
        << LabelText(*element, "lblTimeToNextShot").toStdString();
    EXPECT_EQ(lamp("statusBit_hv_on"), QStringLiteral("HV On"));
    EXPECT_EQ(lamp("statusBit_hv_ready"), QStringLiteral("Online"));
    // Identified again, held: no start while the operator has not gone on.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return testSet.receivedFrames().size() > framesBefore + 10; }, cStopRoadMs));
    EXPECT_FALSE(
        Testing::WaitUntil([&] { return MeasurementStarts(testSet) > startsBefore; }, 1500));
    EXPECT_EQ(road.shotCount(), 1);
    EXPECT_EQ(boxes.unexpected(), QStringList());

    const int framesAtGoOn = testSet.receivedFrames().size();
    ASSERT_TRUE(pause->isEnabled());
    pause->click();
    EXPECT_FALSE(pause->isChecked());
    EXPECT_TRUE(boxes.waitDone(3 * cStopRoadMs)) << boxes.unexpected().join(',').toStdString();
    EXPECT_EQ(boxes.unexpected(), QStringList());
    EXPECT_EQ(StartVoltages(testSet, framesAtGoOn), (QList<int>{200, 300}));
    EXPECT_EQ(road.shotCount(), 3);
    // Ended, the page shows the shots the test took: the held one once.
    EXPECT_TRUE(Testing::WaitUntil([&] { return road.runningTest().isEmpty(); }, cStopRoadMs));
    auto *progress = element->findChild<QProgressBar *>(QStringLiteral("pbFinishLevel"));
    ASSERT_TRUE(progress);
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return progress->text() == QLatin1String("Measurement 3 of 3"); }, cStopRoadMs))
        << progress->text().toStdString();

    ReleaseElement(element);
    EXPECT_TRUE(Testing::WaitUntil([&] { return road.runningTest().isEmpty(); }, cStopRoadMs));
    EXPECT_TRUE(road.closeMeasurementFile()) << road.failure().toStdString();
}

// The link cut during a shot, and the connection opened again to another test set: the held test
// ends with its test set, stored ended; nothing of it reaches the other test set (no stop, no
// switch-off, no start, also when the operator clicks), and the page says why and that the test's
// own test set was not told to stop.
TEST(SimpleModeStopRoad, AHeldTestEndsWhenTheConnectionCarriesAnotherTestSetAndNothingReachesIt)
{
    auto &road = Road();
    ASSERT_TRUE(road.install()) << road.failure().toStdString();
    Fake testSet;
    const auto factory = std::make_shared<Shared::Layout::LayoutElementsFactory>();
    Shared::Layout::QWidgetPtr element;
    StopBoxes boxes({StopBoxes::Click(QStringLiteral("OK"))}, StopBoxes::Patient);
    CutDuringTheSecondShot(testSet, factory, element);
    ASSERT_TRUE(element);
    const QString test = road.runningTest();
    ASSERT_FALSE(test.isEmpty());
    auto *startStop =
        element->findChild<QAbstractButton *>(QStringLiteral("btnAutomaticTestStartStop"));
    auto *pause = element->findChild<QAbstractButton *>(QStringLiteral("btnPauseTest"));

    // Another test set answers on the connection's address when it is opened again.
    const QString other = QStringLiteral("DAC-FAKE-0077");
    testSet.setSerialNumber(other);
    testSet.setChargingMilliseconds(200);
    const int framesBefore = testSet.receivedFrames().size();
    const int stopsBefore = StopFrames(testSet);
    const int switchOffsBefore = SwitchOffFrames(testSet);
    const int startsBefore = MeasurementStarts(testSet);
    ASSERT_TRUE(road.reconnect()) << road.failure().toStdString();
    const QString ended =
        QStringLiteral("The test was ended: the connection carries another test set now "
                       "(%1).")
            .arg(other);
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return LabelText(*element, "lblTimeToNextShot") == ended; }, cStopRoadMs))
        << LabelText(*element, "lblTimeToNextShot").toStdString();
    EXPECT_TRUE(Testing::WaitUntil([&] { return road.runningTest().isEmpty(); }, cStopRoadMs))
        << "the test is stored ended";
    EXPECT_EQ(LabelText(*element, "lblStopConfirmation"),
              QStringLiteral("The connection to the test set is lost: the stop and the high "
                             "voltage off could not be sent! Switch the high voltage off with the "
                             "HV button on the safety box."));
    EXPECT_EQ(startStop->text(), QStringLiteral("Begin Test"));
    EXPECT_FALSE(startStop->isEnabled()) << "no test begins on another test set's link";
    EXPECT_FALSE(pause->isChecked());
    // The operator's clicks reach nothing either.
    startStop->click();
    pause->click();
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return testSet.receivedFrames().size() > framesBefore + 10; }, cStopRoadMs));
    EXPECT_FALSE(Testing::WaitUntil(
        [&] {
            return StopFrames(testSet) > stopsBefore ||
                   SwitchOffFrames(testSet) > switchOffsBefore ||
                   MeasurementStarts(testSet) > startsBefore;
        },
        2000))
        << "stops " << StopFrames(testSet) - stopsBefore << ", switch-offs "
        << SwitchOffFrames(testSet) - switchOffsBefore << ", starts "
        << MeasurementStarts(testSet) - startsBefore;
    Testing::SaveScreenshot(*element, QStringLiteral("PellwickSimpleModeRoadTests"),
                            QStringLiteral("ended_for_another_test_set"));

    ReleaseElement(element);
    // The other test set's device goes, the next case connects its own.
    EXPECT_TRUE(road.releaseDevice()) << road.failure().toStdString();
    EXPECT_EQ(boxes.unexpected(), QStringList());
}

// The held test ended while the link is down: the page says it ended and why, the pause is no
// longer held, and no test can be begun until the test set is back.
TEST(SimpleModeStopRoad, AHeldTestEndedWhileTheLinkIsDownSaysWhyAndNoneCanBeBegun)
{
    auto &road = Road();
    ASSERT_TRUE(road.install()) << road.failure().toStdString();
    Fake testSet;
    const auto factory = std::make_shared<Shared::Layout::LayoutElementsFactory>();
    Shared::Layout::QWidgetPtr element;
    StopBoxes boxes({StopBoxes::Click(QStringLiteral("OK"))}, StopBoxes::Patient);
    CutDuringTheSecondShot(testSet, factory, element);
    ASSERT_TRUE(element);
    auto *startStop =
        element->findChild<QAbstractButton *>(QStringLiteral("btnAutomaticTestStartStop"));
    auto *pause = element->findChild<QAbstractButton *>(QStringLiteral("btnPauseTest"));
    ASSERT_TRUE(startStop->isEnabled());
    startStop->click();
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            return LabelText(*element, "lblTimeToNextShot") ==
                   QLatin1String("The test was ended while the connection to the test set was "
                                 "lost.");
        },
        cStopRoadMs))
        << LabelText(*element, "lblTimeToNextShot").toStdString();
    EXPECT_EQ(startStop->text(), QStringLiteral("Begin Test"));
    EXPECT_FALSE(startStop->isEnabled());
    EXPECT_FALSE(pause->isChecked());
    EXPECT_EQ(pause->text(), QStringLiteral("Pause test"));
    Testing::SaveScreenshot(*element, QStringLiteral("PellwickSimpleModeRoadTests"),
                            QStringLiteral("ended_without_link"));

    ReleaseElement(element);
    EXPECT_TRUE(Testing::WaitUntil([&] { return road.runningTest().isEmpty(); }, cStopRoadMs));
    EXPECT_TRUE(road.closeMeasurementFile()) << road.failure().toStdString();
}

// The link drops while the calibrator warning of Begin Test is open: OK begins no test, the page
// says why, and nothing is sent to start a shot; the link back, the page follows it.
TEST(SimpleModeStopRoad, BeginTestWithTheLinkDownIsRefused)
{
    auto &road = Road();
    ASSERT_TRUE(road.install()) << road.failure().toStdString();
    Fake testSet;
    testSet.setHighVoltageOn(true);
    ASSERT_TRUE(testSet.start());
    ASSERT_TRUE(road.connect(testSet)) << road.failure().toStdString();
    ASSERT_TRUE(road.selectCatalog({1.0, 2.0})) << road.failure().toStdString();
    ASSERT_TRUE(road.openMeasurementFile(Testing::UniqueName(QStringLiteral("down")) +
                                         QStringLiteral(".tdac")))
        << road.failure().toStdString();
    ASSERT_TRUE(road.switchToSingleSide()) << road.failure().toStdString();
    Shared::Layout::QWidgetPtr element =
        ShowSimpleMode(std::make_shared<Shared::Layout::LayoutElementsFactory>());
    ASSERT_TRUE(element);
    auto *startStop =
        element->findChild<QAbstractButton *>(QStringLiteral("btnAutomaticTestStartStop"));
    const int startsBefore = MeasurementStarts(testSet);
    {
        StopBoxes warning(
            {[&](QMessageBox &box) {
                testSet.disconnectClients();
                // The loss reaches the page before the operator's OK.
                if (!Testing::WaitUntil([&] { return !startStop->isEnabled(); }, cStopRoadMs))
                    return false;
                return StopBoxes::Click(QStringLiteral("OK"))(box);
            }},
            StopBoxes::Strict);
        startStop->click();
        ASSERT_TRUE(warning.waitDone(cStopRoadMs));
    }
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            return LabelText(*element, "lblTimeToNextShot") ==
                   QLatin1String("The connection to the test set is lost: no test can be begun.");
        },
        5000))
        << LabelText(*element, "lblTimeToNextShot").toStdString();
    EXPECT_FALSE(startStop->isChecked());
    EXPECT_TRUE(road.runningTest().isEmpty()) << road.runningTest().toStdString();
    EXPECT_EQ(MeasurementStarts(testSet), startsBefore);

    // The test set back: the page tells the link as it is.
    ASSERT_TRUE(road.reconnect()) << road.failure().toStdString();
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            return LabelText(*element, "lblTimeToNextShot") == QLatin1String("No test running");
        },
        cStopRoadMs))
        << LabelText(*element, "lblTimeToNextShot").toStdString();
    EXPECT_TRUE(Testing::WaitUntil([&] { return startStop->isEnabled(); }, cStopRoadMs));
    ReleaseElement(element);
    EXPECT_TRUE(road.closeMeasurementFile()) << road.failure().toStdString();
}

} // namespace
} // namespace SimpleModeStopRoadTests
