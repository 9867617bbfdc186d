// The simple mode on the measurement road: the modules loaded by the main program's loader, the
// fake test set with high voltage on, and a three-step procedure that runs by itself after
// "Begin Test".
#include "../measurement/MeasurementRoad.h"
#include "BoxScript.h"

#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Layout/LayoutElementsFactory.h>
#include <Shared/Layout/Orientation.h>

#include <Testing/Helpers.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibrary>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <utility>

namespace SimpleModeRoadTests {
namespace {

using MeasurementRoadSupport::Road;

// Releases the modules while the framework core still runs; registered after the core's own
// environment, so torn down first.
class SimpleModeRoadEnvironment : public ::testing::Environment
{
public:
    void TearDown() override { MeasurementRoadSupport::ReleaseRoad(); }
};

[[maybe_unused]] ::testing::Environment *const SimpleModeRoadEnvironmentInstance =
    ::testing::AddGlobalTestEnvironment(new SimpleModeRoadEnvironment);

constexpr quint16 cHighVoltageOnBit = 0x20;
constexpr int cCycleMs = 120000;
constexpr quint8 cCustomCommand = 0xF0;
constexpr char cSwitchOffCommand = 0x06;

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

// The element as the main program makes it: through the module's layout-element export into a
// factory of the test.
Shared::Layout::QWidgetPtr MakeSimpleMode(const Shared::Layout::LayoutElementsFactoryPtr &factory,
                                          const QString &serial, const QString &deviceMode)
{
    QLibrary module(Testing::BuildPath(QStringLiteral("lib/plugins/libPellwick.so")));
    const auto registerElements = reinterpret_cast<Shared::Layout::RegisterLayoutElementsFunction>(
        module.resolve("registerLayoutElements"));
    if (!registerElements || registerElements(factory) == 0)
        return nullptr;
    return factory->createProduct(
        QStringLiteral("DacSimpleMeasurementMode"), Road().context(),
        Shared::Layout::Orientation(
            QStringLiteral("DAC"), nullptr, QString(), QStringLiteral("DacSimpleMeasurementMode"),
            Shared::Layout::LayoutSpecificationElement(),
            Shared::Layout::LayoutInstanceElement(
                QStringLiteral("element"), QString(),
                QJsonObject{{"serial_number", serial}, {"device_mode", deviceMode}}),
            QString()));
}

int SwitchOffFrames(const Testing::FakeTestSet &testSet)
{
    int count = 0;
    for (const auto &frame : testSet.receivedFrames())
        count += frame.functionCode == cCustomCommand && frame.payload.startsWith(cSwitchOffCommand)
                     ? 1
                     : 0;
    return count;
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
    testSet.setHeldStatusBits(cHighVoltageOnBit);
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
                         const QString folder = Testing::BuildPath(
                             QStringLiteral("test-output/PellwickSimpleModeRoadTests"));
                         QDir().mkpath(folder);
                         element->grab().save(folder + QStringLiteral("/finished.png"));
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
        EXPECT_TRUE(Testing::WaitUntil([&] { return road.runningTest().isEmpty(); }, 15000));
        EXPECT_TRUE(Testing::WaitUntil([&] { return SwitchOffFrames(testSet) == 1; }, 15000));
        EXPECT_EQ(SwitchOffFrames(testSet), 1);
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
