// Closing the main window while a test of the simple or the advanced mode takes a shot on the
// measurement road: the operator is asked once, and closing finishes the test on the fake test
// set; the close is refused while a box shows that the stop is awaited, and the window closes
// once the test set has confirmed the stop and the high voltage off.
#include "BoxScript.h"
#include "SimpleModeRoadSupport.h"

#include "FrameworkGui.h"

#include <Utilities/BindingNotificationWrapper.h>

#include <Testing/Helpers.h>

#include <QAbstractButton>
#include <QDir>
#include <QMessageBox>
#include <QMutex>
#include <QScopeGuard>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace SimpleModeCloseRoadTests {
namespace {

using MeasurementRoadSupport::Road;
using SimpleModeRoadSupport::StopFrames;
using SimpleModeRoadSupport::SwitchOffFrames;
using CloseBoxes = SimpleModeBoxes::BoxScript;

[[maybe_unused]] ::testing::Environment *const SimpleModeCloseRoadEnvironmentInstance =
    ::testing::AddGlobalTestEnvironment(new SimpleModeRoadSupport::RoadReleaseEnvironment);

// The operator's answer to the question before the close, and whether the window closes.
struct CloseAnswer
{
    const char *button;
    bool closes;
};

// A measurement mode: its element, its Begin Test button, whether the simple mode is the
// measurement screen (the advanced mode follows the device only while it is not) and the button
// that takes a shot by hand (the simple mode takes its shots by itself).
struct CloseMode
{
    const char *element;
    const char *beginButton;
    bool simpleMode;
    const char *measureButton;
};

TEST(SimpleModeCloseRoad, ClosingDuringAShotAsksThenStopsAndSwitchesHighVoltageOffFirst)
{
    // The window takes the installed applications' main widgets into its main area and deletes
    // them with it: the cases after this one install the road anew.
    const auto release = qScopeGuard([] { MeasurementRoadSupport::ReleaseRoad(); });
    auto &road = Road();
    ASSERT_TRUE(road.install()) << road.failure().toStdString();
    Testing::FakeTestSet testSet;
    // Long enough that each close falls into a running shot.
    testSet.setChargingMilliseconds(4000);
    ASSERT_TRUE(testSet.start());
    ASSERT_TRUE(road.connect(testSet)) << road.failure().toStdString();
    ASSERT_TRUE(road.selectCatalog({1.0, 2.0, 3.0})) << road.failure().toStdString();
    const QString simpleMode =
        road.modulesPath({"dac", "measurement", "current_measurment_simple_mode"});
    for (const CloseMode mode :
         {CloseMode{"DacSimpleMeasurementMode", "btnAutomaticTestStartStop", true, nullptr},
          CloseMode{"DacAdvancedMeasurementMode", "btnTesting", false, "btnMeasure"}}) {
        SCOPED_TRACE(mode.element);
        // The operator's switch; the close of the mode before switched it off.
        testSet.setHighVoltageOn(true);
        ASSERT_TRUE(road.write(simpleMode, mode.simpleMode));
        ASSERT_TRUE(
            road.openMeasurementFile(QLatin1String(mode.element) + QStringLiteral("-close.tdac")))
            << road.failure().toStdString();
        ASSERT_TRUE(road.switchToSingleSide()) << road.failure().toStdString();
        ASSERT_TRUE(
            road.write(road.modulesPath({"dac", "measurement", "automatic_sequence_time"}), 0.2));
        const QString deviceMode =
            road.read(road.devicePath({"response", "device_status", "device_mode"})).toString();

        // The main window as the program builds it, the element on its main area.
        QMutex shutdownMutex;
        int closeRequests = 0;
        // What the test set had heard and done when the window's close went on.
        int stopsAtClose = 0;
        int switchOffsAtClose = 0;
        bool chargingAtClose = true;
        auto window = std::make_unique<FrameworkGui>(
            [&] {
                ++closeRequests;
                stopsAtClose = StopFrames(testSet);
                switchOffsAtClose = SwitchOffFrames(testSet);
                chargingAtClose = road.read(road.devicePath({"response", "device_status",
                                                             "status_bits", "charging"}))
                                      .toBool();
            },
            &shutdownMutex, FrameworkGui::Wake(),
            std::make_shared<Utilities::BindingNotificationWrapper>(), true);
        auto *mainArea = window->findChild<QStackedWidget *>(QStringLiteral("applicationWidgets"));
        ASSERT_TRUE(mainArea);
        const auto factory = std::make_shared<Shared::Layout::LayoutElementsFactory>();
        const Shared::Layout::QWidgetPtr element = SimpleModeRoadSupport::MakeSimpleMode(
            factory, road.serial(), deviceMode, QLatin1String(mode.element));
        ASSERT_TRUE(element);
        mainArea->addWidget(element);
        mainArea->setCurrentWidget(element);
        window->show();
        auto *begin = element->findChild<QAbstractButton *>(QLatin1String(mode.beginButton));
        ASSERT_TRUE(begin);
        ASSERT_TRUE(Testing::WaitUntil([&] { return begin->isEnabled(); }, 15000));
        {
            CloseBoxes warning({CloseBoxes::Click(QStringLiteral("OK"))}, CloseBoxes::Strict);
            begin->click();
            ASSERT_TRUE(warning.waitDone());
        }
        ASSERT_TRUE(Testing::WaitUntil([&] { return !road.runningTest().isEmpty(); }, 15000));

        const QString acquisition = road.devicePath({"response", "start_acquisition"});
        for (const CloseAnswer answer :
             {CloseAnswer{"Cancel", false}, CloseAnswer{"Close", true}}) {
            SCOPED_TRACE(answer.button);
            // A shot of the advanced mode ends by itself; when it ended while the operator
            // answered the last question, they take the next one by hand.
            if (mode.measureButton && !road.read(acquisition).toBool()) {
                auto *measure =
                    element->findChild<QAbstractButton *>(QLatin1String(mode.measureButton));
                ASSERT_TRUE(measure);
                measure->click();
            }
            ASSERT_TRUE(Testing::WaitUntil([&] { return road.read(acquisition).toBool(); }, 15000));
            const int stopsBefore = StopFrames(testSet);
            const int switchOffsBefore = SwitchOffFrames(testSet);
            const int startsBefore = SimpleModeRoadSupport::FramesOf(
                testSet, SimpleModeRoadSupport::cStartStopMeasurement, 0x02);
            // A slow test set: the confirming status comes late enough that the wait is shown.
            testSet.delayReplies(Testing::FakeTestSet::GetStatus, 150);
            QString title;
            QString text;
            QString waitTitle;
            QString waitText;
            QList<CloseBoxes::Step> steps{
                CloseBoxes::Answer(QLatin1String(answer.button), &title, &text)};
            if (answer.closes)
                steps << [&](QMessageBox &box) {
                    waitTitle = box.windowTitle();
                    waitText = box.text();
                    return true;
                };
            CloseBoxes question(steps, CloseBoxes::Strict);
            // Refused either way: "Close" closes the window again once the stop is confirmed.
            EXPECT_FALSE(window->close());
            if (answer.closes) {
                EXPECT_TRUE(Testing::WaitUntil([&] { return closeRequests > 0; }, 15000));
            }
            testSet.delayReplies(Testing::FakeTestSet::GetStatus, 0);
            EXPECT_EQ(question.remaining(), 0);
            // One question: the stop's confirmation is no question but a wait, seen on every poll
            // while it lasts.
            QStringList unexpected = question.unexpected();
            unexpected.erase(std::remove_if(unexpected.begin(), unexpected.end(),
                                            [](const QString &box) {
                                                return box.startsWith(
                                                    QLatin1String("Stopping the test: "));
                                            }),
                             unexpected.end());
            EXPECT_EQ(unexpected, QStringList());
            EXPECT_EQ(title, QStringLiteral("Test running"));
            EXPECT_TRUE(text.contains(QLatin1String("a shot in progress goes on charging")))
                << text.toStdString();
            EXPECT_EQ(closeRequests, answer.closes ? 1 : 0);
            if (!answer.closes) {
                EXPECT_EQ(SwitchOffFrames(testSet), switchOffsBefore);
                EXPECT_FALSE(road.runningTest().isEmpty());
                EXPECT_TRUE(testSet.highVoltageOn());
                // Cancel returns to the running test: the simple mode takes its next shot by
                // itself.
                if (!mode.measureButton) {
                    EXPECT_TRUE(Testing::WaitUntil(
                        [&] {
                            return SimpleModeRoadSupport::FramesOf(
                                       testSet, SimpleModeRoadSupport::cStartStopMeasurement,
                                       0x02) > startsBefore;
                        },
                        15000))
                        << "no shot after Cancel";
                }
                continue;
            }
            EXPECT_EQ(waitTitle, QStringLiteral("Stopping the test"));
            EXPECT_TRUE(waitText.startsWith(QLatin1String("Waiting for the test set to confirm")))
                << waitText.toStdString();
            EXPECT_TRUE(window->property("closeAnsweredDuringTest").toBool());
            // Heard and done by the test set before the close went on, that is before the
            // shut-down: stopped, high voltage off.
            EXPECT_GT(stopsAtClose, stopsBefore);
            EXPECT_GT(switchOffsAtClose, switchOffsBefore);
            EXPECT_FALSE(chargingAtClose);
            EXPECT_TRUE(testSet.highVoltageOn()) << "the operator's switch is the operator's";
            EXPECT_TRUE(
                road.read(road.devicePath({"response", "device_status", "status_bits", "idle"}))
                    .toBool());
            EXPECT_TRUE(road.runningTest().isEmpty()) << road.runningTest().toStdString();
        }
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The finish of the close reaches the sequences after the close has returned: the next
        // mode's test begins once this one's has ended, so that the late finish cannot end it.
        const QString sequence = road.devicePath({"measurement_sequence_status"});
        EXPECT_TRUE(Testing::WaitUntil(
            [&] { return road.read(sequence).toString() != QLatin1String("running"); }, 15000))
            << road.read(sequence).toString().toStdString();
        EXPECT_TRUE(road.closeMeasurementFile()) << road.failure().toStdString();
    }
}

} // namespace
} // namespace SimpleModeCloseRoadTests
