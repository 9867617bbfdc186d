// The simple mode on the measurement road: the modules loaded by the main program's loader, the
// fake test set with high voltage on, and a three-step procedure that runs by itself after
// "Begin Test".
#include "BoxScript.h"
#include "SimpleModeRoadSupport.h"

#include <Testing/Helpers.h>
#include <Testing/Screenshot.h>

#include <QAbstractButton>
#include <QApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <utility>

namespace SimpleModeRoadTests {
namespace {

using MeasurementRoadSupport::Road;
using SimpleModeRoadSupport::MakeSimpleMode;
using SimpleModeRoadSupport::SwitchOffFrames;

[[maybe_unused]] ::testing::Environment *const SimpleModeRoadEnvironmentInstance =
    ::testing::AddGlobalTestEnvironment(new SimpleModeRoadSupport::RoadReleaseEnvironment);

constexpr int cCycleMs = 120000;

using RoadBoxes = SimpleModeBoxes::BoxScript;

// Clicks the button and notes the box's title.
RoadBoxes::Step ClickRoadButton(const QString &text, QStringList *titles)
{
    return [text, titles](QMessageBox &box) {
        QString title;
        QString boxText;
        if (!RoadBoxes::Answer(text, &title, &boxText)(box))
            return false;
        *titles << title;
        return true;
    };
}

// The protocol version the test set speaks. The road serves one test set per process, and the
// message classes a protocol version installs stay for the process: each row needs a process of
// its own, as ctest runs it.
class SimpleModeRoad : public ::testing::TestWithParam<int>
{};

bool &SimpleModeRoadTaken()
{
    static bool taken = false;
    return taken;
}

TEST_P(SimpleModeRoad, BeginTestRunsAThreeStepProcedureByItself)
{
    if (std::exchange(SimpleModeRoadTaken(), true))
        GTEST_SKIP() << "the road of this process is taken: run each version in a process of its "
                        "own (--gtest_filter)";
    auto &road = Road();
    ASSERT_TRUE(road.install()) << road.failure().toStdString();
    Testing::FakeTestSet testSet(GetParam());
    testSet.setHighVoltageOn(true);
    // The first shot at 95 % of the 14-bit full scale, the others at 30 %.
    testSet.setMeasurementPdPeak(7782, 5000);
    ASSERT_TRUE(testSet.start());
    ASSERT_TRUE(road.connect(testSet)) << road.failure().toStdString();
    ASSERT_TRUE(road.selectCatalog({1.0, 2.0, 3.0})) << road.failure().toStdString();
    ASSERT_TRUE(road.openMeasurementFile(QStringLiteral("simple.tdac")))
        << road.failure().toStdString();
    ASSERT_TRUE(road.switchToSingleSide()) << road.failure().toStdString();
    ASSERT_TRUE(
        road.write(road.modulesPath({"dac", "measurement", "automatic_sequence_time"}), 0.2));
    const QString deviceMode =
        road.read(road.devicePath({"response", "device_status", "device_mode"})).toString();

    const auto factory = std::make_shared<Shared::Layout::LayoutElementsFactory>();
    const Shared::Layout::QWidgetPtr element = MakeSimpleMode(factory, road.serial(), deviceMode);
    ASSERT_TRUE(element);
    element->resize(720, 200);
    element->show();
    auto *startStop =
        element->findChild<QAbstractButton *>(QStringLiteral("btnAutomaticTestStartStop"));
    ASSERT_TRUE(startStop);
    ASSERT_TRUE(Testing::WaitUntil([&] { return startStop->isEnabled(); }, 15000));

    QStringList titles;
    const QString continueText = QStringLiteral("\u2461 Continue with test");
    RoadBoxes boxes({ClickRoadButton(QStringLiteral("OK"), &titles),
                     [&](QMessageBox &box) {
                         // The saturated shot: the next ones are in range.
                         testSet.setMeasurementPdPeak(2458, 5000);
                         return ClickRoadButton(continueText, &titles)(box);
                     },
                     [&](QMessageBox &box) {
                         Testing::SaveScreenshot(*element,
                                                 QStringLiteral("PellwickSimpleModeRoadTests"),
                                                 QStringLiteral("finished"));
                         return ClickRoadButton(QStringLiteral("OK"), &titles)(box);
                     }},
                    RoadBoxes::Strict);
    startStop->click();
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return boxes.remaining() == 0 || !boxes.unexpected().isEmpty(); }, cCycleMs))
        << titles.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(titles, (QStringList{"Warning", "Saturation too high", "Information"}));
    EXPECT_EQ(boxes.unexpected(), QStringList());
    // A box it did not expect was closed with its abort button: the procedure's end is no result.
    if (boxes.unexpected().isEmpty()) {
        EXPECT_EQ(road.shotCount(), 3);
        EXPECT_EQ(road.read(road.devicePath({"request", "attenuator_index"})).toInt(), 14);
        // The test set took the shots at the attenuators chosen (the field is 1-based).
        QStringList attenuators;
        for (const auto &frame : testSet.receivedFrames()) {
            if (frame.functionCode == Testing::FakeTestSet::SetMeasurementParameter &&
                frame.payload.size() > 1)
                attenuators << QString::number(quint8(frame.payload.at(1)) - 1);
        }
        const std::string sent = attenuators.join(QLatin1Char(',')).toStdString();
        EXPECT_TRUE(attenuators.contains(QStringLiteral("15"))) << sent;
        EXPECT_TRUE(attenuators.contains(QStringLiteral("14"))) << sent;
        EXPECT_TRUE(Testing::WaitUntil([&] { return road.runningTest().isEmpty(); }, 15000));
        // Switched off once: the test set confirmed at once, nothing was sent again.
        auto *confirmation = element->findChild<QLabel *>(QStringLiteral("lblStopConfirmation"));
        ASSERT_TRUE(confirmation);
        EXPECT_TRUE(Testing::WaitUntil(
            [&] {
                return confirmation->text() ==
                       QLatin1String("The test set has stopped and switched the high voltage off.");
            },
            15000))
            << confirmation->text().toStdString();
        EXPECT_EQ(SwitchOffFrames(testSet), 1);
        EXPECT_TRUE(testSet.highVoltageOn()) << "the operator's switch is the operator's";
    }
    delete element.data();
    // Its notification objects go with the event loop of this thread.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(road.closeMeasurementFile()) << road.failure().toStdString();
}

INSTANTIATE_TEST_SUITE_P(ProtocolVersions, SimpleModeRoad, ::testing::Values(5, 4, 3, 2),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return "Version" + std::to_string(info.param);
                         });

} // namespace
} // namespace SimpleModeRoadTests
