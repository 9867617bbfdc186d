// A device error on the simple mode's measurement page, on the measurement road: the error the
// test set holds is shown with its number, detail and text until the operator acknowledges it,
// also after the stop that ends the idle mode as the page opens has cleared it at the test set
// (the stop reads it first), also on the device overview, acknowledged on either for both, and
// an error during a test holds the test with high voltage off until the operator goes on.
#include "BoxScript.h"
#include "SimpleModeRoadSupport.h"

#include <Testing/Helpers.h>
#include <Testing/MessageBoxAnswer.h>

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

#include <iostream>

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

// The simple mode on the road's device, shown.
Shared::Layout::QWidgetPtr ShowErrorPage(const Shared::Layout::LayoutElementsFactoryPtr &factory)
{
    auto &road = Road();
    Shared::Layout::QWidgetPtr element = SimpleModeRoadSupport::MakeSimpleMode(
        factory, road.serial(),
        road.read(road.devicePath({"response", "device_status", "device_mode"})).toString());
    if (element) {
        element->resize(720, 300);
        element->show();
    }
    return element;
}

// Deletes a page at once, with what it left for later deletion.
void DeleteNow(const Shared::Layout::QWidgetPtr &page)
{
    delete page.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// How the page begins the safety shutdown (error 32) of category 2 in the detail's top byte that
// the cases raise.
QString ShownSafetyShutdown()
{
    return QStringLiteral("The test set reports error 32, detail 0x02000000: Safety shutdown: ");
}

// The device's error bit as the last status reply gave it.
QString ErrorBitPath()
{
    return Road().devicePath({"response", "device_status", "status_bits", "error"});
}

// The road installed and connected to the test set, which holds that safety shutdown.
void ConnectHoldingError(Testing::FakeTestSet &testSet)
{
    auto &road = Road();
    ASSERT_TRUE(road.install()) << road.failure().toStdString();
    testSet.setHighVoltageOn(true);
    testSet.raiseError(32, 0x02000000);
    ASSERT_TRUE(testSet.start());
    ASSERT_TRUE(road.connect(testSet)) << road.failure().toStdString();
}

// The catalogue's procedure of those voltage steps selected and the simple mode chosen, before
// the switch to its single side.
void ChooseSimpleMode(const QVector<double> &levels)
{
    auto &road = Road();
    ASSERT_TRUE(road.selectCatalog(levels)) << road.failure().toStdString();
    ASSERT_TRUE(road.write(
        road.modulesPath({"dac", "measurement", "current_measurment_simple_mode"}), true));
}

TEST(SimpleModeErrorRoad, DeviceErrorIsShownUntilAcknowledgedAlsoOnceTheModeSwitchStoppedTheTestSet)
{
    auto &road = Road();
    Testing::FakeTestSet testSet;
    ASSERT_NO_FATAL_FAILURE(ConnectHoldingError(testSet));
    ASSERT_NO_FATAL_FAILURE(ChooseSimpleMode({1.0, 2.0}));
    const int stopsBefore = SimpleModeRoadSupport::StopFrames(testSet);
    ASSERT_TRUE(road.switchToSingleSide()) << road.failure().toStdString();

    const auto factory = std::make_shared<Shared::Layout::LayoutElementsFactory>();
    Shared::Layout::QWidgetPtr element = ShowErrorPage(factory);
    ASSERT_TRUE(element);
    const QString shown = ShownSafetyShutdown();
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return ShownError(*element).startsWith(shown); }, cErrorRoadMs))
        << ShownError(*element).toStdString();
    EXPECT_GT(ShownError(*element).size(), shown.size()) << "the error table's text follows";
    EXPECT_GT(SimpleModeRoadSupport::StopFrames(testSet), stopsBefore)
        << "the main loop stops the test set when it leaves the idle mode";
    EXPECT_FALSE(Testing::WaitUntil([&] { return !ShownError(*element).startsWith(shown); }, 1000))
        << "the error went with the stop that cleared it at the test set";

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
    const QString errorBit = ErrorBitPath();
    ASSERT_TRUE(Testing::WaitUntil([&] { return !road.read(errorBit).toBool(); }, cErrorRoadMs));
    testSet.raiseError(32, 0x02000000);
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return ShownError(*element).startsWith(shown); }, cErrorRoadMs));
    testSet.clearError();

    DeleteNow(element);
}

// The error reported, then cleared at the test set and a later answer of no error stored, all
// before the page opens (as when a status check asked before the mode switch's stop is answered
// after it): the page shows the error all the same, until acknowledged.
TEST(SimpleModeErrorRoad, DeviceErrorAnsweredAsGoneBeforeThePageOpensIsShownUntilAcknowledged)
{
    auto &road = Road();
    Testing::FakeTestSet testSet;
    ASSERT_NO_FATAL_FAILURE(ConnectHoldingError(testSet));
    const QString report = Testing::AppConfig()->getPathFromPathElements(
        {road.read(road.devicePath({"connection"})).toString(), QStringLiteral("protocol"),
         QStringLiteral("get_error")});
    const auto reportedError = [&] {
        return QJsonDocument::fromJson(road.read(report).toString().toUtf8())
            .object()
            .value(QStringLiteral("error_id"))
            .toInt(-1);
    };
    ASSERT_TRUE(Testing::WaitUntil([&] { return reportedError() == 32; }, cErrorRoadMs));
    testSet.clearError();
    const QString errorBit = ErrorBitPath();
    ASSERT_TRUE(Testing::WaitUntil([&] { return !road.read(errorBit).toBool(); }, cErrorRoadMs));
    road.write(report, QStringLiteral("{}"));
    ASSERT_TRUE(Testing::WaitUntil([&] { return reportedError() == 0; }, cErrorRoadMs));
    ASSERT_NO_FATAL_FAILURE(ChooseSimpleMode({1.0, 2.0}));
    ASSERT_TRUE(road.switchToSingleSide()) << road.failure().toStdString();

    const auto factory = std::make_shared<Shared::Layout::LayoutElementsFactory>();
    Shared::Layout::QWidgetPtr element = ShowErrorPage(factory);
    ASSERT_TRUE(element);
    const QString shown = ShownSafetyShutdown();
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return ShownError(*element).startsWith(shown); }, cErrorRoadMs))
        << ShownError(*element).toStdString();
    auto *acknowledge =
        element->findChild<QAbstractButton *>(QStringLiteral("btnAcknowledgeDeviceError"));
    ASSERT_TRUE(acknowledge);
    acknowledge->click();
    EXPECT_TRUE(ShownError(*element).isEmpty());

    // Acknowledged, a page opened later does not show it again.
    DeleteNow(element);
    element = ShowErrorPage(std::make_shared<Shared::Layout::LayoutElementsFactory>());
    ASSERT_TRUE(element);
    EXPECT_FALSE(Testing::WaitUntil([&] { return !ShownError(*element).isEmpty(); }, 1000))
        << ShownError(*element).toStdString();
    DeleteNow(element);
}

// The error acknowledged on the device overview while the test set still holds it: a measurement
// page opened after shows no error, also once the mode switch's stop has read it and cleared it.
TEST(SimpleModeErrorRoad, DeviceErrorAcknowledgedOnTheOverviewIsNotShownOnAPageOpenedAfter)
{
    auto &road = Road();
    Testing::FakeTestSet testSet;
    ASSERT_NO_FATAL_FAILURE(ConnectHoldingError(testSet));
    Testing::MessageBoxAnswer safety(QStringLiteral("OK"));
    Shared::Layout::QWidgetPtr overview = SimpleModeRoadSupport::MakeSimpleMode(
        std::make_shared<Shared::Layout::LayoutElementsFactory>(), road.serial(), QString(),
        QStringLiteral("DeviceOverview"));
    ASSERT_TRUE(overview);
    overview->resize(640, 420);
    overview->show();
    ASSERT_TRUE(safety.wait());
    auto *text = overview->findChild<QLabel *>(QStringLiteral("labelDeviceError"));
    auto *acknowledge =
        overview->findChild<QAbstractButton *>(QStringLiteral("btnAcknowledgeError"));
    ASSERT_TRUE(text && acknowledge);
    ASSERT_TRUE(Testing::WaitUntil([&] { return text->isVisible(); }, cErrorRoadMs));
    acknowledge->click();
    EXPECT_FALSE(text->isVisible());
    // Asked on, the test set answers with the error it still holds.
    const int asked = testSet.receivedCount(Testing::FakeTestSet::GetError);
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return testSet.receivedCount(Testing::FakeTestSet::GetError) > asked + 1; },
        cErrorRoadMs));
    DeleteNow(overview);

    ASSERT_NO_FATAL_FAILURE(ChooseSimpleMode({1.0, 2.0}));
    const int stopsBefore = SimpleModeRoadSupport::StopFrames(testSet);
    ASSERT_TRUE(road.switchToSingleSide()) << road.failure().toStdString();
    Shared::Layout::QWidgetPtr element =
        ShowErrorPage(std::make_shared<Shared::Layout::LayoutElementsFactory>());
    ASSERT_TRUE(element);
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return SimpleModeRoadSupport::StopFrames(testSet) > stopsBefore; }, cErrorRoadMs));
    EXPECT_FALSE(Testing::WaitUntil([&] { return !ShownError(*element).isEmpty(); }, 1500))
        << ShownError(*element).toStdString();
    DeleteNow(element);
}

// The device overview on the road's device, shown, its safety rules confirmed.
Shared::Layout::QWidgetPtr ShowOverview()
{
    Testing::MessageBoxAnswer safety(QStringLiteral("OK"));
    Shared::Layout::QWidgetPtr overview = SimpleModeRoadSupport::MakeSimpleMode(
        std::make_shared<Shared::Layout::LayoutElementsFactory>(), Road().serial(), QString(),
        QStringLiteral("DeviceOverview"));
    if (!overview)
        return overview;
    overview->resize(640, 420);
    overview->show();
    EXPECT_TRUE(safety.wait());
    return overview;
}

bool OverviewShowsError(const QWidget &overview)
{
    const auto *text = overview.findChild<QLabel *>(QStringLiteral("labelDeviceError"));
    return text && text->isVisible();
}

// The simple mode's measurement page and the device overview open side by side, both showing the
// error the test set holds (raised again after the mode switch's stop cleared it).
void ShowPageAndOverviewHoldingError(Testing::FakeTestSet &testSet,
                                     Shared::Layout::QWidgetPtr &element,
                                     Shared::Layout::QWidgetPtr &overview)
{
    auto &road = Road();
    ASSERT_NO_FATAL_FAILURE(ConnectHoldingError(testSet));
    ASSERT_NO_FATAL_FAILURE(ChooseSimpleMode({1.0, 2.0}));
    ASSERT_TRUE(road.switchToSingleSide()) << road.failure().toStdString();
    element = ShowErrorPage(std::make_shared<Shared::Layout::LayoutElementsFactory>());
    ASSERT_TRUE(element);
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return ShownError(*element).startsWith(ShownSafetyShutdown()); }, cErrorRoadMs));
    testSet.raiseError(32, 0x02000000);
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return road.read(ErrorBitPath()).toBool(); }, cErrorRoadMs));
    overview = ShowOverview();
    ASSERT_TRUE(overview);
    ASSERT_TRUE(Testing::WaitUntil([&] { return OverviewShowsError(*overview); }, cErrorRoadMs));
}

// Two more error requests answered while the test set holds the error.
void WaitForTwoErrorRequestsHoldingIt(Testing::FakeTestSet &testSet)
{
    const int asked = testSet.receivedCount(Testing::FakeTestSet::GetError);
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return testSet.receivedCount(Testing::FakeTestSet::GetError) > asked + 1; },
        cErrorRoadMs));
    EXPECT_TRUE(Road().read(ErrorBitPath()).toBool()) << "the test set let go of the error";
}

// The test set lets go of the error, the program sees it, and the test set raises it again.
void LetGoOfAndRaiseAgain(Testing::FakeTestSet &testSet)
{
    testSet.clearError();
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return !Road().read(ErrorBitPath()).toBool(); }, cErrorRoadMs));
    testSet.raiseError(32, 0x02000000);
}

// The error acknowledged on the measurement page while the test set holds it: the overview open
// beside the page lets go of it at once, one opened after does not show it, also while the test
// set goes on reporting it; raised again once the test set had let go of it, both show it.
TEST(SimpleModeErrorRoad, DeviceErrorAcknowledgedOnThePageIsNotShownOnTheOverviewUntilRaisedAgain)
{
    Testing::FakeTestSet testSet;
    Shared::Layout::QWidgetPtr element;
    Shared::Layout::QWidgetPtr overview;
    ASSERT_NO_FATAL_FAILURE(ShowPageAndOverviewHoldingError(testSet, element, overview));
    const QString shown = ShownSafetyShutdown();

    auto *acknowledge =
        element->findChild<QAbstractButton *>(QStringLiteral("btnAcknowledgeDeviceError"));
    ASSERT_TRUE(acknowledge);
    acknowledge->click();
    EXPECT_TRUE(ShownError(*element).isEmpty());
    EXPECT_FALSE(OverviewShowsError(*overview)) << "the overview beside the page";
    Shared::Layout::QWidgetPtr later = ShowOverview();
    ASSERT_TRUE(later);
    ASSERT_NO_FATAL_FAILURE(WaitForTwoErrorRequestsHoldingIt(testSet));
    EXPECT_FALSE(OverviewShowsError(*overview)) << "the overview beside the page";
    EXPECT_FALSE(OverviewShowsError(*later)) << "the overview opened after";

    // Let go of and raised again: a new error.
    ASSERT_NO_FATAL_FAILURE(LetGoOfAndRaiseAgain(testSet));
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return OverviewShowsError(*overview) && OverviewShowsError(*later); }, cErrorRoadMs));
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return ShownError(*element).startsWith(shown); }, cErrorRoadMs));
    testSet.clearError();
    DeleteNow(later);
    DeleteNow(overview);
    DeleteNow(element);
}

// The error acknowledged on the device overview while the test set holds it: the measurement
// page open beside it lets go of it at once, also while the test set goes on reporting it; raised
// again once the test set had let go of it, the page shows it again.
TEST(SimpleModeErrorRoad,
     DeviceErrorAcknowledgedOnTheOverviewIsNotShownOnTheOpenPageUntilRaisedAgain)
{
    Testing::FakeTestSet testSet;
    Shared::Layout::QWidgetPtr element;
    Shared::Layout::QWidgetPtr overview;
    ASSERT_NO_FATAL_FAILURE(ShowPageAndOverviewHoldingError(testSet, element, overview));
    const QString shown = ShownSafetyShutdown();

    auto *acknowledge =
        overview->findChild<QAbstractButton *>(QStringLiteral("btnAcknowledgeError"));
    ASSERT_TRUE(acknowledge);
    acknowledge->click();
    EXPECT_FALSE(OverviewShowsError(*overview));
    EXPECT_TRUE(ShownError(*element).isEmpty()) << "the page beside the overview";
    ASSERT_NO_FATAL_FAILURE(WaitForTwoErrorRequestsHoldingIt(testSet));
    EXPECT_TRUE(ShownError(*element).isEmpty()) << ShownError(*element).toStdString();

    // Let go of and raised again: a new error.
    ASSERT_NO_FATAL_FAILURE(LetGoOfAndRaiseAgain(testSet));
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return ShownError(*element).startsWith(shown); }, cErrorRoadMs));
    EXPECT_TRUE(Testing::WaitUntil([&] { return OverviewShowsError(*overview); }, cErrorRoadMs));
    testSet.clearError();
    DeleteNow(overview);
    DeleteNow(element);
}

// A device error before Begin Test, while charging, while triggering and during the shot's
// transfer: switch_hv_off and the stop go out at once, no start follows until the operator goes
// on, the page says the test is held and shows the error until it is acknowledged, also after the
// stop cleared it at the test set. Going on takes the shot again.
TEST(SimpleModeErrorRoad, DeviceErrorDuringATestHoldsItWithHighVoltageOffUntilGoOn)
{
    using Fake = Testing::FakeTestSet;
    using Boxes = SimpleModeBoxes::BoxScript;
    struct Row
    {
        const char *name;
        bool beforeBegin;
        Fake::ShotPhase phase;
    };
    auto &road = Road();
    ASSERT_TRUE(road.install()) << road.failure().toStdString();
    Fake testSet;
    testSet.setHighVoltageOn(true);
    testSet.setChargingMilliseconds(1500);
    ASSERT_TRUE(testSet.start());
    ASSERT_TRUE(road.connect(testSet)) << road.failure().toStdString();
    ASSERT_NO_FATAL_FAILURE(ChooseSimpleMode({1.0, 2.0, 3.0}));
    ASSERT_TRUE(road.switchToSingleSide()) << road.failure().toStdString();
    ASSERT_TRUE(
        road.write(road.modulesPath({"dac", "measurement", "automatic_sequence_time"}), 0.2));
    const auto factory = std::make_shared<Shared::Layout::LayoutElementsFactory>();
    Shared::Layout::QWidgetPtr element = ShowErrorPage(factory);
    ASSERT_TRUE(element);
    auto *startStop =
        element->findChild<QAbstractButton *>(QStringLiteral("btnAutomaticTestStartStop"));
    auto *pause = element->findChild<QAbstractButton *>(QStringLiteral("btnPauseTest"));
    auto *acknowledge =
        element->findChild<QAbstractButton *>(QStringLiteral("btnAcknowledgeDeviceError"));
    ASSERT_TRUE(startStop && pause && acknowledge);
    const auto label = [&] {
        return element->findChild<QLabel *>(QStringLiteral("lblTimeToNextShot"))->text();
    };
    const auto starts = [&] {
        return SimpleModeRoadSupport::FramesOf(testSet,
                                               SimpleModeRoadSupport::cStartStopMeasurement, 0x02);
    };
    const QString shown =
        QStringLiteral("The test set reports error 32, detail 0x02000000: Safety shutdown: ");
    // When the error came, and when the switch-off and the stop after it reached the test set.
    QElapsedTimer clock;
    qint64 errorAt = -1;
    qint64 switchOffAt = -1;
    qint64 stopAt = -1;
    QObject::connect(&testSet, &Fake::errorRaisedDuringShot, &testSet,
                     [&] { errorAt = clock.elapsed(); });
    QObject::connect(&testSet, &Fake::frameReceived, &testSet,
                     [&](quint8 code, const QByteArray &payload) {
                         if (errorAt < 0)
                             return;
                         if (switchOffAt < 0 && code == SimpleModeRoadSupport::cCustomCommand &&
                             payload.startsWith(SimpleModeRoadSupport::cSwitchOffCommand))
                             switchOffAt = clock.elapsed();
                         if (stopAt < 0 && code == SimpleModeRoadSupport::cStartStopMeasurement &&
                             payload.startsWith(char(0x00)))
                             stopAt = clock.elapsed();
                     });
    for (const Row row : {Row{"before Begin Test", true, Fake::ShotPhase::Charging},
                          Row{"while charging", false, Fake::ShotPhase::Charging},
                          Row{"while triggering", false, Fake::ShotPhase::Triggering},
                          Row{"during the transfer", false, Fake::ShotPhase::Transfer}}) {
        SCOPED_TRACE(row.name);
        testSet.setTriggeringMilliseconds(row.phase == Fake::ShotPhase::Triggering ? 1500 : 0);
        ASSERT_TRUE(road.openMeasurementFile(Testing::UniqueName(QStringLiteral("error")) +
                                             QStringLiteral(".tdac")))
            << road.failure().toStdString();
        ASSERT_TRUE(Testing::WaitUntil([&] { return startStop->isEnabled(); }, cErrorRoadMs));
        clock.start();
        errorAt = switchOffAt = stopAt = -1;
        if (row.beforeBegin) {
            testSet.raiseError(32, 0x02000000);
            const QString errorBit = ErrorBitPath();
            ASSERT_TRUE(
                Testing::WaitUntil([&] { return road.read(errorBit).toBool(); }, cErrorRoadMs));
        } else {
            testSet.raiseErrorDuringShot(32, 0x02000000, row.phase);
        }
        {
            Boxes warning({Boxes::Click(QStringLiteral("OK"))}, Boxes::Strict);
            startStop->click();
            ASSERT_TRUE(warning.waitDone());
        }
        if (row.beforeBegin)
            errorAt = clock.elapsed();
        Boxes unexpected({}, Boxes::Strict);
        ASSERT_TRUE(Testing::WaitUntil([&] { return errorAt >= 0; }, cErrorRoadMs));
        ASSERT_TRUE(
            Testing::WaitUntil([&] { return switchOffAt >= 0 && stopAt >= 0; }, cErrorRoadMs));
        // The program hears of the error at its next status poll (100 ms), or reads it before
        // the stop that ends the shot's transfer; the stop waits for that answer.
        const qint64 offAfter = std::max(switchOffAt, stopAt) - errorAt;
        std::cout << row.name << ": switch_hv_off and stop " << offAfter << " ms after the error\n";
        EXPECT_LT(offAfter, 1000);
        const int startsHeld = starts();
        EXPECT_TRUE(Testing::WaitUntil(
            [&] { return label().startsWith(QLatin1String("The test is held")); }, cErrorRoadMs))
            << label().toStdString();
        EXPECT_TRUE(pause->isChecked());
        // Held before Begin Test, the page may show the hold before it hears the test running,
        // which enables going on.
        EXPECT_TRUE(Testing::WaitUntil([&] { return pause->isEnabled(); }, cErrorRoadMs));
        // The program's stop cleared the error at the test set; the page keeps it.
        const QString errorBit = ErrorBitPath();
        EXPECT_TRUE(
            Testing::WaitUntil([&] { return !road.read(errorBit).toBool(); }, cErrorRoadMs));
        EXPECT_FALSE(Testing::WaitUntil([&] { return starts() > startsHeld; }, 1500))
            << "a start while the test is held";
        EXPECT_TRUE(ShownError(*element).startsWith(shown)) << ShownError(*element).toStdString();
        EXPECT_TRUE(label().startsWith(QLatin1String("The test is held"))) << label().toStdString();
        acknowledge->click();
        EXPECT_TRUE(ShownError(*element).isEmpty());

        // Go on: the step's shot is taken again.
        pause->click();
        EXPECT_FALSE(pause->isChecked());
        EXPECT_TRUE(Testing::WaitUntil([&] { return starts() > startsHeld; }, cErrorRoadMs));
        startStop->click();
        EXPECT_TRUE(Testing::WaitUntil([&] { return road.runningTest().isEmpty(); }, cErrorRoadMs));
        EXPECT_TRUE(Testing::WaitUntil(
            [&] {
                const auto *confirmation =
                    element->findChild<QLabel *>(QStringLiteral("lblStopConfirmation"));
                return confirmation->text() ==
                       QLatin1String("The test set has stopped and switched the high voltage off.");
            },
            cErrorRoadMs));
        EXPECT_TRUE(road.closeMeasurementFile()) << road.failure().toStdString();
        EXPECT_EQ(unexpected.unexpected(), QStringList())
            << unexpected.unexpected().join(QLatin1Char('|')).toStdString();
    }
    DeleteNow(element);
}

} // namespace
} // namespace SimpleModeErrorRoadTests
