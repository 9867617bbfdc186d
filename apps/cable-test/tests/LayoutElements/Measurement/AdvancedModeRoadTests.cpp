// The advanced mode on the measurement road: the modules loaded by the main program's loader, the
// fake test set with high voltage on, each shot taken by hand and the procedure moved on by the
// end of each acquisition.
#include "../../Measurement/MeasurementRoad.h"
#include "BoxScript.h"

#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Layout/LayoutElementsFactory.h>
#include <Shared/Layout/Orientation.h>

#include <Testing/Helpers.h>
#include <Testing/Repositories.h>
#include <Testing/Screenshot.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QAbstractButton>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLibrary>
#include <QWidget>

#include <gtest/gtest.h>

namespace AdvancedModeRoadTests {
namespace {

using MeasurementRoadSupport::Road;

// Releases the modules while the framework core still runs; registered after the core's own
// environment, so torn down first.
class AdvancedModeRoadEnvironment : public ::testing::Environment
{
public:
    void TearDown() override { MeasurementRoadSupport::ReleaseRoad(); }
};

[[maybe_unused]] ::testing::Environment *const AdvancedModeRoadEnvironmentInstance =
    ::testing::AddGlobalTestEnvironment(new AdvancedModeRoadEnvironment);

constexpr quint16 cRoadHighVoltageOn = 0x20;
constexpr int cRoadShotWaitMs = 60000;

// The module's element of the layout id, made through its layout-element export into a factory
// of the test, as the main program makes it.
Shared::Layout::QWidgetPtr
MakeModuleElement(const Shared::Layout::LayoutElementsFactoryPtr &factory, const QString &id,
                  const QJsonObject &options)
{
    QLibrary module(Testing::BuildPath(QStringLiteral("lib/plugins/libPellwick.so")));
    const auto exported = reinterpret_cast<Shared::Layout::RegisterLayoutElementsFunction>(
        module.resolve("registerLayoutElements"));
    if (!exported || exported(factory) == 0)
        return nullptr;
    const Shared::Layout::Orientation orientation(
        QStringLiteral("DAC"), nullptr, QString(), id, Shared::Layout::LayoutSpecificationElement(),
        Shared::Layout::LayoutInstanceElement(QStringLiteral("control"), QString(), options),
        QString());
    return factory->createProduct(id, Road().context(), orientation);
}

// The advanced mode of the test set, connected, with a three-step procedure and a new file named
// after the base open, shown in the single-side mode; null when a step failed (the road says
// why).
Shared::Layout::QWidgetPtr ShowAdvancedMode(Testing::FakeTestSet &testSet,
                                            const Shared::Layout::LayoutElementsFactoryPtr &factory,
                                            const QString &fileBase)
{
    auto &road = Road();
    if (!road.connect(testSet) || !road.selectCatalog({1.0, 2.0, 3.0}) ||
        !road.openMeasurementFile(Testing::UniqueName(fileBase) + QStringLiteral(".tdac")) ||
        !road.switchToSingleSide() ||
        !road.write(road.modulesPath({"dac", "measurement", "current_measurment_simple_mode"}),
                    false))
        return nullptr;
    const QString deviceMode =
        road.read(road.devicePath({"response", "device_status", "device_mode"})).toString();
    Shared::Layout::QWidgetPtr element =
        MakeModuleElement(factory, QStringLiteral("DacAdvancedMeasurementMode"),
                          {{"serial_number", road.serial()}, {"device_mode", deviceMode}});
    if (!element)
        return nullptr;
    // The device stays done for about one status period before the sequence stops the
    // measurement: the shot check samples often enough to see it under load.
    element->setProperty("voltageSamplingMs", 10);
    element->resize(760, 260);
    element->show();
    return element;
}

int MeasurementStartsOf(const Testing::FakeTestSet &testSet)
{
    int starts = 0;
    for (const auto &frame : testSet.receivedFrames())
        starts += frame.functionCode == Testing::FakeTestSet::StartStopMeasurement &&
                          frame.payload.startsWith(char(0x02))
                      ? 1
                      : 0;
    return starts;
}

QString LinkText(const QWidget &element)
{
    const auto *label = element.findChild<QLabel *>(QStringLiteral("lblLinkLost"));
    return label && label->isVisible() ? label->text() : QString();
}

int CurrentShot()
{
    auto &road = Road();
    return QJsonDocument::fromJson(
               road.read(road.devicePath({"response", "procedure_navigation"})).toString().toUtf8())
        .object()
        .value(QStringLiteral("current_shot"))
        .toInt();
}

TEST(AdvancedModeRoad, EachEndedAcquisitionMovesTheProcedureToItsNextStep)
{
    auto &road = Road();
    ASSERT_TRUE(road.install()) << road.failure().toStdString();
    Testing::FakeTestSet testSet;
    testSet.setHeldStatusBits(cRoadHighVoltageOn);
    // Long enough for the shot check to see the device charge.
    testSet.setChargingMilliseconds(1000);
    ASSERT_TRUE(testSet.start());
    const auto factory = std::make_shared<Shared::Layout::LayoutElementsFactory>();
    const Shared::Layout::QWidgetPtr element =
        ShowAdvancedMode(testSet, factory, QStringLiteral("advanced"));
    ASSERT_TRUE(element) << road.failure().toStdString();
    auto *testing = element->findChild<QAbstractButton *>(QStringLiteral("btnTesting"));
    auto *measure = element->findChild<QAbstractButton *>(QStringLiteral("btnMeasure"));
    ASSERT_TRUE(testing && measure);

    // Begin Test, "OK": the test begins and its first shot is requested.
    SimpleModeBoxes::BoxScript boxes({SimpleModeBoxes::BoxScript::Click(QStringLiteral("OK"))});
    testing->click();
    ASSERT_TRUE(boxes.waitDone());
    ASSERT_TRUE(Testing::WaitUntil([&] { return !road.runningTest().isEmpty(); }, 15000));
    EXPECT_TRUE(Testing::WaitUntil([&] { return road.shotCount() == 1; }, cRoadShotWaitMs));
    // Its end moves the procedure on without a click.
    EXPECT_TRUE(Testing::WaitUntil([&] { return CurrentShot() == 2; }, cRoadShotWaitMs))
        << CurrentShot();

    // "Measure" takes the next shot, whose end moves on again.
    ASSERT_TRUE(Testing::WaitUntil([&] { return measure->isEnabled(); }, 15000));
    measure->click();
    EXPECT_TRUE(Testing::WaitUntil([&] { return road.shotCount() == 2; }, cRoadShotWaitMs));
    EXPECT_TRUE(Testing::WaitUntil([&] { return CurrentShot() == 3; }, cRoadShotWaitMs))
        << CurrentShot();
    auto *current = element->findChild<QLabel *>(QStringLiteral("lblRepeatShotVoltage"));
    ASSERT_TRUE(current);
    EXPECT_TRUE(Testing::WaitUntil([&] { return current->text() == QStringLiteral("3.00 kV"); }))
        << current->text().toStdString();
    EXPECT_TRUE(Testing::SaveScreenshot(*element, QStringLiteral("PellwickAdvancedModeRoadTests"),
                                        QStringLiteral("advanced_mode_road")));

    // Finish Test while the third shot charges ends the test without a dialog, and the
    // measurement's duration with it.
    ASSERT_TRUE(Testing::WaitUntil([&] { return measure->isEnabled(); }, 15000));
    measure->click();
    const QString charging =
        road.devicePath({"response", "device_status", "status_bits", "charging"});
    ASSERT_TRUE(Testing::WaitUntil([&] { return road.read(charging).toBool(); }, cRoadShotWaitMs));
    ASSERT_TRUE(Testing::WaitUntil([&] { return testing->isEnabled() && testing->isChecked(); }));
    auto *duration = element->findChild<QLabel *>(QStringLiteral("lblDurationHighVoltage"));
    ASSERT_TRUE(duration);
    testing->click();
    const QString ended = duration->text();
    EXPECT_TRUE(Testing::WaitUntil([&] { return road.runningTest().isEmpty(); }, 15000));
    // It keeps its last value, or says that no test is shown.
    EXPECT_FALSE(Testing::WaitUntil(
        [&] { return duration->text() != ended && duration->text() != QLatin1String("--"); },
        1500))
        << ended.toStdString() << " went on to " << duration->text().toStdString();
    delete element.data();
    // Its notification objects go with the event loop of this thread.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(road.closeMeasurementFile()) << road.failure().toStdString();
}

// The link cut while the second shot charges: the page says the test waits for the test set and
// what the operator can do, "Measure" is refused while the link is down, nothing is taken after
// the reconnect until the operator measures, and then the shot is taken at its step's voltage,
// stored once.
TEST(AdvancedModeRoad, LinkCutDuringAShotIsToldAndTheShotIsTakenAgainOnlyByTheOperator)
{
    auto &road = Road();
    ASSERT_TRUE(road.install()) << road.failure().toStdString();
    Testing::FakeTestSet testSet;
    testSet.setHeldStatusBits(cRoadHighVoltageOn);
    testSet.setChargingMilliseconds(3000);
    ASSERT_TRUE(testSet.start());
    const auto factory = std::make_shared<Shared::Layout::LayoutElementsFactory>();
    const Shared::Layout::QWidgetPtr element =
        ShowAdvancedMode(testSet, factory, QStringLiteral("advanced_cut"));
    ASSERT_TRUE(element) << road.failure().toStdString();
    auto *testing = element->findChild<QAbstractButton *>(QStringLiteral("btnTesting"));
    auto *measure = element->findChild<QAbstractButton *>(QStringLiteral("btnMeasure"));
    ASSERT_TRUE(testing && measure);

    SimpleModeBoxes::BoxScript boxes({SimpleModeBoxes::BoxScript::Click(QStringLiteral("OK"))},
                                     SimpleModeBoxes::BoxScript::Strict);
    testing->click();
    ASSERT_TRUE(Testing::WaitUntil([&] { return road.shotCount() == 1; }, cRoadShotWaitMs));
    ASSERT_TRUE(Testing::WaitUntil([&] { return CurrentShot() == 2; }, cRoadShotWaitMs));
    ASSERT_TRUE(Testing::WaitUntil([&] { return measure->isEnabled(); }, 15000));
    measure->click();
    const QString charging =
        road.devicePath({"response", "device_status", "status_bits", "charging"});
    ASSERT_TRUE(Testing::WaitUntil([&] { return road.read(charging).toBool(); }, cRoadShotWaitMs));

    testSet.disconnectClients();
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            return LinkText(*element).startsWith(
                QLatin1String("The connection to the test set is lost."));
        },
        cRoadShotWaitMs))
        << LinkText(*element).toStdString();
    EXPECT_FALSE(measure->isChecked());
    if (measure->isEnabled())
        measure->click();
    EXPECT_FALSE(measure->isChecked()) << "refused while the test set is away";

    const int startsBefore = MeasurementStartsOf(testSet);
    ASSERT_TRUE(road.reconnect()) << road.failure().toStdString();
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            return LinkText(*element).startsWith(QLatin1String("The test set is connected again."));
        },
        cRoadShotWaitMs))
        << LinkText(*element).toStdString();
    EXPECT_FALSE(
        Testing::WaitUntil([&] { return MeasurementStartsOf(testSet) > startsBefore; }, 1500));
    EXPECT_EQ(road.shotCount(), 1);
    EXPECT_FALSE(road.runningTest().isEmpty()) << "the test is held, not ended";

    ASSERT_TRUE(Testing::WaitUntil([&] { return measure->isEnabled(); }, 15000));
    measure->click();
    EXPECT_TRUE(LinkText(*element).isEmpty());
    EXPECT_TRUE(Testing::WaitUntil([&] { return road.shotCount() == 2; }, cRoadShotWaitMs));
    EXPECT_TRUE(Testing::WaitUntil([&] { return CurrentShot() == 3; }, cRoadShotWaitMs))
        << CurrentShot();
    // The shot taken again went out at its step's voltage (hundredths of kV).
    int voltage = -1;
    int startVoltage = -1;
    for (const auto &frame : testSet.receivedFrames()) {
        if (frame.functionCode == Testing::FakeTestSet::SetMeasurementParameter &&
            frame.payload.size() >= 8)
            voltage = quint8(frame.payload.at(6)) << 8 | quint8(frame.payload.at(7));
        else if (frame.functionCode == Testing::FakeTestSet::StartStopMeasurement &&
                 frame.payload.startsWith(char(0x02)))
            startVoltage = voltage;
    }
    EXPECT_EQ(startVoltage, 200);
    EXPECT_EQ(MeasurementStartsOf(testSet), startsBefore + 1);
    EXPECT_EQ(boxes.unexpected(), QStringList());

    ASSERT_TRUE(Testing::WaitUntil([&] { return testing->isEnabled() && testing->isChecked(); }));
    testing->click();
    EXPECT_TRUE(Testing::WaitUntil([&] { return road.runningTest().isEmpty(); }, 15000));
    delete element.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(road.closeMeasurementFile()) << road.failure().toStdString();
}

// The link opened again, its test set not yet identified: Begin Test begins no test and the page
// says why; identified again, the page follows the link back and a test begins.
TEST(AdvancedModeRoad, BeginTestWaitsForTheIdentifiedLinkAndThePageFollowsItBack)
{
    auto &road = Road();
    ASSERT_TRUE(road.install()) << road.failure().toStdString();
    Testing::FakeTestSet testSet;
    testSet.setHeldStatusBits(cRoadHighVoltageOn);
    ASSERT_TRUE(testSet.start());
    const auto factory = std::make_shared<Shared::Layout::LayoutElementsFactory>();
    const Shared::Layout::QWidgetPtr element =
        ShowAdvancedMode(testSet, factory, QStringLiteral("advanced_identifying"));
    ASSERT_TRUE(element) << road.failure().toStdString();
    auto *testing = element->findChild<QAbstractButton *>(QStringLiteral("btnTesting"));
    ASSERT_TRUE(testing);
    const QString connection = road.read(road.devicePath({"connection"})).toString();
    const auto linkState = [&] {
        return road
            .read(Testing::AppConfig()->getPathFromPathElements(
                {connection, QStringLiteral("link_state")}))
            .toString();
    };
    const auto established = [&] {
        return road
            .read(Testing::AppConfig()->getPathFromPathElements(
                {connection, QStringLiteral("status")}))
            .toString()
            .endsWith(QLatin1String(":established"));
    };

    // The test set does not answer the identification on the connection opened again.
    testSet.silence(Testing::FakeTestSet::GetSerialNumber);
    testSet.disconnectClients();
    ASSERT_TRUE(Testing::WaitUntil([&] { return !established(); }, cRoadShotWaitMs));
    ASSERT_TRUE(road.reconnect()) << road.failure().toStdString();
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return established() && linkState() == QLatin1String("identifying"); },
        cRoadShotWaitMs))
        << linkState().toStdString();
    {
        SimpleModeBoxes::BoxScript warning(
            {SimpleModeBoxes::BoxScript::Click(QStringLiteral("OK"))},
            SimpleModeBoxes::BoxScript::Strict);
        testing->click();
        ASSERT_TRUE(warning.waitDone());
    }
    EXPECT_FALSE(testing->isChecked());
    EXPECT_EQ(LinkText(*element),
              QStringLiteral("The connection to the test set is lost: no test can be begun."));
    EXPECT_FALSE(Testing::WaitUntil([&] { return !road.runningTest().isEmpty(); }, 1000))
        << "a test begun on a link not identified";

    // The unanswered identification puts the link out of step; opened again by the link, the
    // test set answers and the page follows it back.
    testSet.silence(Testing::FakeTestSet::GetSerialNumber, 0);
    ASSERT_TRUE(Testing::WaitUntil([&] { return linkState() == QLatin1String("identified"); },
                                   cRoadShotWaitMs))
        << linkState().toStdString();
    EXPECT_TRUE(Testing::WaitUntil([&] { return LinkText(*element).isEmpty(); }, 15000))
        << LinkText(*element).toStdString();
    {
        SimpleModeBoxes::BoxScript warning(
            {SimpleModeBoxes::BoxScript::Click(QStringLiteral("OK"))},
            SimpleModeBoxes::BoxScript::Strict);
        ASSERT_TRUE(Testing::WaitUntil([&] { return testing->isEnabled(); }, 15000));
        testing->click();
        ASSERT_TRUE(warning.waitDone());
    }
    EXPECT_TRUE(Testing::WaitUntil([&] { return !road.runningTest().isEmpty(); }, 15000));
    EXPECT_TRUE(LinkText(*element).isEmpty()) << LinkText(*element).toStdString();
    ASSERT_TRUE(Testing::WaitUntil([&] { return testing->isEnabled() && testing->isChecked(); }));
    testing->click();
    EXPECT_TRUE(Testing::WaitUntil([&] { return road.runningTest().isEmpty(); }, 15000));
    delete element.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(road.closeMeasurementFile()) << road.failure().toStdString();
}

} // namespace
} // namespace AdvancedModeRoadTests
