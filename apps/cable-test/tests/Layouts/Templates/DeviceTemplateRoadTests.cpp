// The device screens of the measurement application on the measurement road: the modules loaded
// by the main program's loader, the fake test set connected, and the mode monitors adding one
// screen per execution mode from the module's templates, each page built by the layout client
// with the elements its template places.
#include "../../Measurement/MeasurementRoad.h"
// After the road: the loader names the context type that the road includes.

#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Layout/Layout.h>
#include <Shared/Layout/LayoutApplicationEntry.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Layout/LayoutElementsFactory.h>

#include <Utilities/CoreLibrary.h>
#include <Utilities/Layout/LayoutClientMain.h>
#include <Utilities/Layout/LayoutInstanceList.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <Testing/Helpers.h>
#include <Testing/MessageBoxAnswer.h>
#include <Testing/Modules.h>
#include <Testing/Screenshot.h>

#include <QApplication>
#include <QLibrary>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QWidget>

#include <gtest/gtest.h>

namespace DeviceTemplateRoadTests {
namespace {

using MeasurementRoadSupport::Road;

// Releases the modules while the framework core still runs; registered after the core's own
// environment, so torn down first.
class TemplateRoadEnvironment : public ::testing::Environment
{
public:
    void TearDown() override { MeasurementRoadSupport::ReleaseRoad(); }
};

[[maybe_unused]] ::testing::Environment *const TemplateRoadEnvironmentInstance =
    ::testing::AddGlobalTestEnvironment(new TemplateRoadEnvironment);

constexpr int cTemplateRoadMs = 30000;
const QString cMeasurementApplication = QStringLiteral("DAC");

// One screen of a mode: its tag, the template it comes from, the elements placed on it (by
// position) and the name of its screenshot (empty: none).
struct ModeScreen
{
    QString mode;
    QString tag;
    QString templateFile;
    QMap<QString, QString> elements;
    QString screenshot;
};

const QList<ModeScreen> &ModeScreens()
{
    static const QList<ModeScreen> screens{
        {"idle_mode",
         "IDLE_MODE",
         "DeviceOverview",
         {{"connection_warning", "ConnectionWarning"}, {"device_overview", "DeviceOverview"}},
         "device_overview"},
        // The first template in key order gets the plain tag.
        {"manual_mode",
         "MANUAL_MODE",
         "DebugConfiguration",
         {{"connection_warning", "ConnectionWarning"},
          {"hardware_parameter", "HardwareParameter"},
          {"custom_command", "CustomCommand"},
          {"error_view", "ErrorView"},
          {"environment_conditions", "EnvironmentConditions"}},
         QString()},
        {"manual_mode",
         "MANUAL_MODE_1",
         "DebugMeasurement",
         {{"connection_warning", "ConnectionWarning"},
          {"raw_data", "RawData"},
          {"status_view", "StatusView"},
          {"start_stop", "StartStop"},
          {"setup", "Setup"}},
         QString()},
        {"single_side_dac_mode",
         "SINGLE_SIDE_DAC_MODE",
         "SingleSideMeasurement",
         {{"dac_measurement_data", "DacMeasurementDiagram"},
          {"dac_measurement_live_statistics", "DacLiveTestStatisticsWidget"},
          {"dac_measurement_procedure_summary", "DacLiveTestProcedureOverview"},
          {"control", "DacMeasurementContainer"},
          {"connection_warning", "ConnectionWarning"}},
         "dac_screen"},
        {"double_side_dac_mode",
         "DOUBLE_SIDE_DAC_MODE",
         "DoubleSideMeasurement",
         {{"dac_measurement_data", "DacMeasurementDiagram"},
          {"dac_measurement_live_statistics", "DacLiveTestStatisticsWidget"},
          {"dac_measurement_procedure_summary", "DacLiveTestProcedureOverview"},
          {"control", "DacMeasurementContainer"},
          {"connection_warning", "ConnectionWarning"}},
         QString()},
        {"tdr_calibration",
         "TDR_CALIBRATION",
         "TDR",
         {{"connection_warning", "ConnectionWarning"}, {"tdr_calibration", "DacTdrCalibration"}},
         QString()},
        {"pd_calibration",
         "PD_CALIBRATION",
         "Calibration",
         {{"connection_warning", "ConnectionWarning"}, {"pd_calibration", "DacPdCalibration"}},
         QString()},
        {"vlf_mode",
         "VLF_MODE",
         "VlfMeasurement",
         {{"vlf_diagram", "DacVlfVoltageOverTimeDiagram"},
          {"vlf_measurement_live_statistics", "VlfLiveTestStatisticsWidget"},
          {"vlf_measurement_procedure_summary", "VlfLiveTestProcedureOverview"},
          {"vlf_control", "VlfMeasurementControl"},
          {"connection_warning", "ConnectionWarning"}},
         "vlf_screen"},
        {"leakage_current_mode",
         "LEAKAGE_CURRENT_MODE",
         "LeakageCurrentMeasurement",
         {{"leakage_current_diagram", "DacLeakageCurrentOverTimeDiagram"},
          {"leakage_current_results", "DacLeakageCurrentResultWidget"},
          {"leakage_current_control", "LeakageCurrentMeasurementControl"},
          {"connection_warning", "ConnectionWarning"}},
         "leakage_current_screen"}};
    return screens;
}

QString TemplatePath(const ModeScreen &screen)
{
    return QStringLiteral(":/Pellwick/Layouts/Templates/%1.layout.template")
        .arg(screen.templateFile);
}

QString LayoutId(const ModeScreen &screen)
{
    return Road().serial() + QLatin1Char('#') + screen.tag;
}

// The factory that the main program publishes for its layout clients, holding the elements of
// the cable-test module, the domain library and the diagram module.
bool PublishElementFactory()
{
    const auto factory = std::make_shared<Shared::Layout::LayoutElementsFactory>();
    for (const char *library :
         {"lib/plugins/libPellwick.so", "lib/libTrastor.so", "lib/plugins/libSorvind.so"}) {
        QLibrary module(Testing::BuildPath(QLatin1String(library)));
        const auto registerElements =
            reinterpret_cast<Shared::Layout::RegisterLayoutElementsFunction>(
                module.resolve("registerLayoutElements"));
        if (!registerElements || registerElements(factory) <= 0)
            return false;
    }
    return Road().write(Road().modulesPath({"layouts", "factory"}), QVariant::fromValue(factory));
}

QList<Shared::Layout::LayoutApplicationEntryConstPtr> Entries()
{
    const auto list = Road()
                          .read(Road().modulesPath({"layouts", cMeasurementApplication, "layout",
                                                    "entries", "instances"}))
                          .value<Utilities::Layout::LayoutInstanceListPtr>();
    return list ? list->entries() : QList<Shared::Layout::LayoutApplicationEntryConstPtr>();
}

Shared::Layout::LayoutApplicationEntryConstPtr Entry(const QString &identification)
{
    for (const auto &entry : Entries())
        if (entry->getIdentification() == identification)
            return entry;
    return nullptr;
}

// The page that the measurement application's main area built for the entry; null before.
QWidget *Page(const QString &identification)
{
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *main = qobject_cast<Utilities::Layout::LayoutClientMain *>(widget);
        auto *stack =
            main ? main->findChild<QStackedWidget *>(QStringLiteral("stackedWidget")) : nullptr;
        QWidget *page = stack ? stack->findChild<QWidget *>(identification) : nullptr;
        if (page)
            return page;
    }
    return nullptr;
}

QWidget *Element(QWidget &page, const QString &position)
{
    return page.findChild<QWidget *>(
        QStringLiteral("content%1%2").arg(page.objectName(), position));
}

// Empty when the screen's entry holds the elements of the table and its page made each of them.
QString ScreenFault(const ModeScreen &screen)
{
    const auto entry = Entry(LayoutId(screen));
    if (!entry || !entry->getLayout())
        return QStringLiteral("no entry");
    if (entry->getIdentification(true) != Road().serial())
        return QStringLiteral("keyed by ") + entry->getIdentification(true);
    QMap<QString, QString> placed;
    const auto instances = entry->getLayout()->getLayoutInstance().getElements();
    for (auto instance = instances.cbegin(); instance != instances.cend(); ++instance) {
        placed.insert(instance.key(), instance.value().getName());
        const QJsonObject options = instance.value().getOptions();
        if (options.value(QStringLiteral("serial_number")).toString() != Road().serial() ||
            options.value(QStringLiteral("device_identification")).toString() != Road().serial())
            return QStringLiteral("device options of ") + instance.key();
    }
    if (placed != screen.elements)
        return QStringLiteral("placed: ") + QStringList(placed.values()).join(QLatin1Char(','));
    QWidget *page = Page(LayoutId(screen));
    if (!page)
        return QStringLiteral("no page");
    for (const QString &position : screen.elements.keys())
        if (!Element(*page, position))
            return QStringLiteral("not made: ") + position;
    return QString();
}

::testing::AssertionResult ScreensShown(const QList<ModeScreen> &screens)
{
    QStringList faults;
    Testing::WaitUntil(
        [&] {
            faults.clear();
            for (const ModeScreen &screen : screens) {
                const QString fault = ScreenFault(screen);
                if (!fault.isEmpty())
                    faults << screen.tag + QStringLiteral(": ") + fault;
            }
            return faults.isEmpty();
        },
        cTemplateRoadMs);
    if (faults.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << faults.join(QStringLiteral("; ")).toStdString();
}

QList<ModeScreen> ScreensOf(const QStringList &modes)
{
    QList<ModeScreen> screens;
    for (const ModeScreen &screen : ModeScreens())
        if (modes.contains(screen.mode))
            screens << screen;
    return screens;
}

// Shows the screen's page in the measurement application's main area and saves its picture once
// its elements are visible.
void SaveScreenshot(const ModeScreen &screen)
{
    QWidget *page = Page(LayoutId(screen));
    ASSERT_TRUE(page);
    auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget());
    ASSERT_TRUE(stack);
    QWidget *main = stack->parentWidget();
    main->resize(1280, 760);
    main->window()->resize(1280, 760);
    main->window()->show();
    main->show();
    stack->setCurrentWidget(page);
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            // The connection warning hides itself while the test set is connected.
            for (auto position = screen.elements.cbegin(); position != screen.elements.cend();
                 ++position) {
                QWidget *element = Element(*page, position.key());
                if (!element || (position.value() != QLatin1String("ConnectionWarning") &&
                                 !element->isVisible()))
                    return false;
            }
            return page->isVisible();
        },
        cTemplateRoadMs))
        << screen.tag.toStdString();
    // The diagrams rescale on the refresh after a painted frame: one frame first.
    main->grab();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Testing::SaveScreenshot(*main, QStringLiteral("PellwickDeviceTemplateTests"),
                                        screen.screenshot));
}

TEST(DeviceTemplateRoad, EveryModeOfTheTestSetGetsItsScreenWithTheElementsOfItsTemplate)
{
    // As in the main program, the element factory is there before any device's screens: the
    // screens an earlier case's test set left on the road were made without it. The cases after
    // this one get a road without the factory, whose screens would ask them for the safety rules.
    MeasurementRoadSupport::ReleaseRoad();
    const auto release = qScopeGuard([] { MeasurementRoadSupport::ReleaseRoad(); });
    auto &road = Road();
    ASSERT_TRUE(road.install()) << road.failure().toStdString();
    ASSERT_TRUE(road.write(Utilities::GetAppConfigRepositoryInterface()->getPathFromPathElements(
                               road.context()->getGuiContextByType(Shared::GuiContexts::Settings) +
                               QStringList{QStringLiteral("diagram-specification-directories")}),
                           QStringLiteral(":/Diagrams")));
    Testing::ModulePtr diagramModule;
    const auto load = Testing::ModuleLoader(QStringLiteral("Sorvind"));
    ASSERT_TRUE(load);
    ASSERT_TRUE(load(road.context(), QStringLiteral("Sorvind"), &diagramModule));
    const auto unload = qScopeGuard([&] {
        MeasurementRoadSupport::ReleaseRoadModule(diagramModule, QStringLiteral("Sorvind"));
    });
    ASSERT_TRUE(PublishElementFactory()) << road.failure().toStdString();

    Testing::FakeTestSet testSet;
    // Every device mode, the two-side one included.
    testSet.setAvailableModes(QByteArray::fromHex("000102030405"));
    ASSERT_TRUE(testSet.start());
    ASSERT_TRUE(road.connect(testSet)) << road.failure().toStdString();

    // The overview needs no measurement file; the debug screens wait for their flags.
    EXPECT_TRUE(ScreensShown(ScreensOf({"idle_mode"})));
    for (const ModeScreen &screen : ScreensOf({"manual_mode"})) {
        const QString flag = road.modulesPath(
            {"dac", "monitors", cMeasurementApplication + QStringLiteral("_manual_mode"),
             road.serial() + QLatin1Char('_') +
                 Utilities::GetAppConfigRepositoryInterface()
                     ->getPathElementsFromPath(TemplatePath(screen))
                     .join(QLatin1Char('_'))});
        EXPECT_FALSE(Entry(LayoutId(screen))) << screen.tag.toStdString();
        ASSERT_TRUE(road.write(flag, true)) << road.failure().toStdString();
    }
    EXPECT_TRUE(ScreensShown(ScreensOf({"manual_mode"})));

    const QStringList measurementModes{"single_side_dac_mode",
                                       "double_side_dac_mode",
                                       "tdr_calibration",
                                       "pd_calibration",
                                       "vlf_mode",
                                       "leakage_current_mode"};
    for (const ModeScreen &screen : ScreensOf(measurementModes))
        EXPECT_FALSE(Entry(LayoutId(screen))) << screen.tag.toStdString();
    ASSERT_TRUE(road.selectCatalog({1.0, 2.0, 3.0})) << road.failure().toStdString();
    ASSERT_TRUE(road.openMeasurementFile(QStringLiteral("screens.tdac")))
        << road.failure().toStdString();
    EXPECT_TRUE(ScreensShown(ModeScreens()));
    int deviceScreens = 0;
    for (const auto &entry : Entries())
        deviceScreens += entry->getIdentification(true) == road.serial() ? 1 : 0;
    EXPECT_EQ(deviceScreens, ModeScreens().size());

    // The overview asks for the safety rules when it is first shown; the operator confirms.
    Testing::MessageBoxAnswer safety(QStringLiteral("OK"), 4 * cTemplateRoadMs);
    for (const ModeScreen &screen : ModeScreens())
        if (!screen.screenshot.isEmpty())
            SaveScreenshot(screen);
    EXPECT_EQ(safety.answered(), 1);
    EXPECT_EQ(safety.title(), QStringLiteral("Confirm safety rules"));

    // Without a measurement file only the overview and the debug screens stay.
    ASSERT_TRUE(road.closeMeasurementFile()) << road.failure().toStdString();
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            for (const ModeScreen &screen : ScreensOf(measurementModes))
                if (Entry(LayoutId(screen)) || Page(LayoutId(screen)))
                    return false;
            return true;
        },
        cTemplateRoadMs));
    EXPECT_TRUE(ScreensShown(ScreensOf({"idle_mode", "manual_mode"})));
}

} // namespace
} // namespace DeviceTemplateRoadTests
