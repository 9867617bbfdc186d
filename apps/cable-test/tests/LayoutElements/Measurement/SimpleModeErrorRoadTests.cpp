// A device error on the simple mode's measurement page, on the measurement road: the error the
// test set holds is shown with its number, detail and text until the operator acknowledges it,
// and opening the page sends no stop that would clear it unseen.
#include "SimpleModeRoadSupport.h"

#include <Testing/Helpers.h>

#include <QAbstractButton>
#include <QLabel>

#include <gtest/gtest.h>

namespace SimpleModeErrorRoadTests {
namespace {

using MeasurementRoadSupport::Road;

[[maybe_unused]] ::testing::Environment *const SimpleModeErrorRoadEnvironmentInstance =
    ::testing::AddGlobalTestEnvironment(new SimpleModeRoadSupport::RoadReleaseEnvironment);

constexpr int cErrorRoadMs = 30000;

QString ShownError(const QWidget &element)
{
    const auto *view = element.findChild<QWidget *>(QStringLiteral("wDeviceError"));
    const auto *label = element.findChild<QLabel *>(QStringLiteral("lblDeviceError"));
    return view && label && view->isVisible() ? label->text() : QString();
}

TEST(SimpleModeErrorRoad, DeviceErrorIsShownUntilAcknowledgedAndOpeningThePageSendsNoStop)
{
    auto &road = Road();
    ASSERT_TRUE(road.install()) << road.failure().toStdString();
    Testing::FakeTestSet testSet;
    testSet.setHighVoltageOn(true);
    testSet.raiseError(32, 0x02000000);
    ASSERT_TRUE(testSet.start());
    ASSERT_TRUE(road.connect(testSet)) << road.failure().toStdString();
    ASSERT_TRUE(road.selectCatalog({1.0, 2.0})) << road.failure().toStdString();
    ASSERT_TRUE(road.write(
        road.modulesPath({"dac", "measurement", "current_measurment_simple_mode"}), true));
    const int stopsBefore = SimpleModeRoadSupport::StopFrames(testSet);
    ASSERT_TRUE(road.switchToSingleSide()) << road.failure().toStdString();

    const auto factory = std::make_shared<Shared::Layout::LayoutElementsFactory>();
    Shared::Layout::QWidgetPtr element = SimpleModeRoadSupport::MakeSimpleMode(
        factory, road.serial(),
        road.read(road.devicePath({"response", "device_status", "device_mode"})).toString());
    ASSERT_TRUE(element);
    element->resize(720, 300);
    element->show();
    // A safety shutdown (error 32) of category 2 in the detail's top byte.
    const QString shown =
        QStringLiteral("The test set reports error 32, detail 0x02000000: Safety shutdown: ");
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return ShownError(*element).startsWith(shown); }, cErrorRoadMs))
        << ShownError(*element).toStdString();
    EXPECT_GT(ShownError(*element).size(), shown.size()) << "the error table's text follows";
    EXPECT_EQ(SimpleModeRoadSupport::StopFrames(testSet), stopsBefore)
        << "the idle test set was told to stop, which clears its error";

    // Acknowledged, it stays hidden while the test set keeps reporting it.
    auto *acknowledge =
        element->findChild<QAbstractButton *>(QStringLiteral("btnAcknowledgeDeviceError"));
    ASSERT_TRUE(acknowledge);
    acknowledge->click();
    EXPECT_TRUE(ShownError(*element).isEmpty());
    const int polls = testSet.receivedCount(Testing::FakeTestSet::GetStatus);
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return testSet.receivedCount(Testing::FakeTestSet::GetStatus) > polls + 3; },
        cErrorRoadMs));
    EXPECT_FALSE(Testing::WaitUntil([&] { return !ShownError(*element).isEmpty(); }, 1000));

    // Cleared and raised again: shown again.
    testSet.clearError();
    const QString errorBit = road.devicePath({"response", "device_status", "status_bits", "error"});
    ASSERT_TRUE(Testing::WaitUntil([&] { return !road.read(errorBit).toBool(); }, cErrorRoadMs));
    testSet.raiseError(32, 0x02000000);
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return ShownError(*element).startsWith(shown); }, cErrorRoadMs));
    testSet.clearError();

    delete element.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace SimpleModeErrorRoadTests
