// The DAC screen's live views on the measurement road: the modules loaded by the main program's
// loader with the diagram module, the fake test set, and three shots of a single-side DAC test.
#include "LiveScreen.h"
// After the road: the loader names the context type that the road includes.

#include <CommonDRELM/DAC/ShotDataExtraction.h>
#include <CommonDRELM/Entries/Test/DacResultV1.h>
#include <CommonDRELM/Entries/Test/ResultValueNames.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/ParsedElementValue.h>

#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Layout/LayoutElementsFactory.h>
#include <Shared/Layout/Orientation.h>

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <Testing/Helpers.h>
#include <Testing/Modules.h>
#include <Testing/Screenshot.h>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <QGridLayout>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QLibrary>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace LiveViewRoadTests {
namespace {

using CommonDRELM::Entries::Test::DacResultV1;
using CommonDRELM::Entries::Test::ShotV1;
using MeasurementRoadSupport::Road;

// Releases the modules while the framework core still runs; registered after the core's own
// environment, so torn down first.
class LiveViewRoadEnvironment : public ::testing::Environment
{
public:
    void TearDown() override { MeasurementRoadSupport::ReleaseRoad(); }
};

[[maybe_unused]] ::testing::Environment *const LiveViewRoadEnvironmentInstance =
    ::testing::AddGlobalTestEnvironment(new LiveViewRoadEnvironment);

constexpr int cLiveRoadMs = 30000;

using LiveScreenSupport::LiveScreen;

std::shared_ptr<const Bramlet::AppData::Interfaces::DataElementInterface>
LastElement(const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &entry)
{
    if (!entry)
        return nullptr;
    const auto elements = std::as_const(*entry).getQueryInterface()->getDataElements(
        Bramlet::AppData::AllElements,
        Bramlet::AppData::Interfaces::DataEntryQueryInterface::PassThroughFilter());
    return elements.isEmpty() ? nullptr : elements.last();
}

// The largest PD magnitude that the period diagram draws of the shot: its window from the first
// to the thirteenth zero crossing, in percent of the converter's range.
double ExpectedPeriodPeak(const ShotV1 &shot, const DacResultV1 &result)
{
    const QVector<int> crossings = result.zeroCrossings();
    const auto samples = CommonDRELM::DAC::utils::ShotRawData(shot).sampleData(
        CommonDRELM::Entries::Results::Space2D::RawDataPropertyNames::SamplesPd);
    if (crossings.isEmpty() || samples.isEmpty())
        return -1.0;
    const int stop = crossings.at(std::min(crossings.size(), 13) - 1);
    qint32 peak = 0;
    for (int index = crossings.first(); index < std::min(stop, int(samples.size())); ++index)
        peak = std::max(peak, std::abs(samples.at(index).value));
    const int resolution = shot.adcResolution();
    return 100.0 / std::pow(2.0, resolution - 1) * peak;
}

// The largest magnitude of the curve on the y axis; -1 without one.
double CurvePeak(const QWidget &diagramElement, const int yAxis)
{
    const auto *layout =
        diagramElement.findChild<QLayout *>(QStringLiteral("verticalLayoutDiagram"));
    QWidget *diagram = layout && layout->count() > 0 ? layout->itemAt(0)->widget() : nullptr;
    auto *plot = diagram ? diagram->findChild<QwtPlot *>() : nullptr;
    if (!plot)
        return -1.0;
    for (QwtPlotItem *item : plot->itemList(Shared::Diagrams::CurvePlotType)) {
        if (item->yAxis() != yAxis)
            continue;
        auto *curve = static_cast<QwtPlotCurve *>(item);
        double peak = curve->dataSize() > 0 ? 0.0 : -1.0;
        for (size_t index = 0; index < curve->dataSize(); ++index)
            peak = std::max(peak, std::abs(curve->sample(index).y()));
        return peak;
    }
    return -1.0;
}

TEST(LiveViewRoad, AfterThreeShotsTheViewsShowTheLastShot)
{
    auto &road = Road();
    ASSERT_TRUE(road.install()) << road.failure().toStdString();
    Testing::ModulePtr diagramModule;
    ASSERT_TRUE(LiveScreenSupport::LoadDiagramModule(diagramModule));
    const auto unload = qScopeGuard([&] {
        MeasurementRoadSupport::ReleaseRoadModule(diagramModule, QStringLiteral("Sorvind"));
    });

    Testing::FakeTestSet testSet;
    ASSERT_TRUE(testSet.start());
    ASSERT_TRUE(road.connect(testSet)) << road.failure().toStdString();
    ASSERT_TRUE(road.selectCatalog({1.0, 2.0, 3.0})) << road.failure().toStdString();
    ASSERT_TRUE(road.openMeasurementFile(QStringLiteral("live.tdac")))
        << road.failure().toStdString();
    ASSERT_TRUE(road.switchToSingleSide()) << road.failure().toStdString();

    LiveScreen screen(road.serial());
    QWidget page;
    auto *grid = new QGridLayout(&page);
    QWidget *diagram = screen.make(QStringLiteral("DacMeasurementDiagram"));
    QWidget *statistics = screen.make(QStringLiteral("DacLiveTestStatisticsWidget"));
    QWidget *overview = screen.make(QStringLiteral("DacLiveTestProcedureOverview"));
    ASSERT_TRUE(diagram && statistics && overview);
    grid->addWidget(diagram, 0, 0, 2, 1);
    grid->addWidget(statistics, 0, 1);
    grid->addWidget(overview, 1, 1);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);
    page.resize(1100, 560);
    page.show();

    ASSERT_TRUE(road.beginTest()) << road.failure().toStdString();
    for (int shot = 0; shot < 3; ++shot) {
        // Each shot a PD peak of its own, so the last one is told from the others.
        testSet.setMeasurementPdPeak(qint16(2000 + 1500 * shot), 300);
        ASSERT_TRUE(road.takeShot()) << road.failure().toStdString();
        if (shot < 2) {
            ASSERT_TRUE(road.nextProcedureStep()) << road.failure().toStdString();
        }
    }

    const auto appData = Utilities::GetAppDataRepositoryInterface();
    const auto resultEntry = appData->getDataEntryInterface()->getDataEntryByName(
        DacResultV1::Category(), road.serial());
    // The result entry keeps the newest result only: wait for the one of the last shot.
    const auto lastShot = LastElement(road.measurementEntry(QStringLiteral("shot")));
    ASSERT_TRUE(lastShot);
    const QString shotUuid = lastShot->getUuid();
    std::shared_ptr<const DacResultV1> lastResult;
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            lastResult = CommonDRELM::ParsedElementValue<DacResultV1>(LastElement(resultEntry));
            return lastResult &&
                   lastResult->get(QStringLiteral("ShotDataRef")).toString() == shotUuid;
        },
        cLiveRoadMs));
    const auto shot = CommonDRELM::ParsedElementValue<ShotV1>(
        std::as_const(*road.measurementEntry(QStringLiteral("shot")))
            .getQueryInterface()
            ->getDataElementByUuid(shotUuid));
    ASSERT_TRUE(shot);
    const double expectedPeak = ExpectedPeriodPeak(*shot, *lastResult);
    // The last shot's own peak lies in the drawn window.
    ASSERT_DOUBLE_EQ(expectedPeak, 5000.0 / 8192.0 * 100.0);

    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            return road.read(road.devicePath({"selected_dac_shot_uuid"})).toString() == shotUuid;
        },
        cLiveRoadMs));
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return std::abs(CurvePeak(*diagram, QwtPlot::yLeft) - expectedPeak) < 1e-9; },
        cLiveRoadMs))
        << CurvePeak(*diagram, QwtPlot::yLeft) << " expected " << expectedPeak;
    EXPECT_GT(CurvePeak(*diagram, QwtPlot::yRight), 0.0);

    // Seven rows of the last result.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            return statistics->findChild<QStackedWidget *>(QStringLiteral("swData"))
                       ->currentWidget()
                       ->objectName() == QLatin1String("pageData");
        },
        cLiveRoadMs));
    const auto *rows = statistics->findChild<QLayout *>(QStringLiteral("verticalLayoutStatistics"));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->count(), 7);
    const auto *charge = statistics->findChild<QWidget *>(QStringLiteral("statistics_QMax"));
    ASSERT_TRUE(charge);
    EXPECT_EQ(charge->findChild<QLabel *>(QStringLiteral("lblPropertyValue"))->text(),
              lastResult->resultValueText(Road().context(),
                                          CommonDRELM::Entries::Test::ResultValues::QMax));

    // The diagrams rescale on the refresh after a painted frame: one frame first.
    page.grab();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Testing::SaveScreenshot(page, QStringLiteral("PellwickLiveViewRoadTests"),
                                        QStringLiteral("dac_screen")));

    EXPECT_TRUE(road.finishTest()) << road.failure().toStdString();
    delete diagram;
    delete statistics;
    delete overview;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(road.closeMeasurementFile()) << road.failure().toStdString();
}

} // namespace
} // namespace LiveViewRoadTests
