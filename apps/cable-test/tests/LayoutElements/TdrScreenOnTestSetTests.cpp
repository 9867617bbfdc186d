// The TDR calibration screen on the fake test set: the element as a layout places it, the trace
// of a calibration shot taken and evaluated by the module's steps and analysed by the module's
// calibration task, its markers and distance, the control's figures and the save to the cable;
// the module's calibration loop, which takes no shot once the acquisition is switched off.
#include "TdrScreenTestSupport.h"

#include "../Measurement/StepTypes/StepTypeTestSupport.h"

#include <Tasks/DacCalibrationAnalysisTask.h>
#include <Widgets/Tdr/TdrDiagram.h>

#include <Analysis/utils/EntryTypeAccess.h>

#include <CommonDRELM/Entries/Device/DacDeviceV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacPeakInformationV1.h>

#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <qwt_plot.h>
#include <qwt_plot_marker.h>

#include <algorithm>

namespace PellwickTdrScreenTests {
namespace {

using CommonDRELM::Entries::Calibration::DacTdrCalibrationV1;
using CommonDRELM::Entries::Device::DacDeviceV1;

// The step device's modules with the diagram module's and settings contexts of the TDR cases.
Context ScreenContextOf(const Context &device)
{
    auto context = std::make_shared<Shared::GuiContexts::GuiContexts>();
    for (const auto type : {Shared::GuiContexts::Type(0), Shared::GuiContexts::Settings,
                            Shared::GuiContexts::Navigation})
        context->setGuiContextByType(type, TdrContext()->getGuiContextByType(type));
    context->setGuiContextByType(Shared::GuiContexts::Modules,
                                 device->getGuiContextByType(Shared::GuiContexts::Modules));
    return context;
}

// The positions of the diagram's dotted vertical markers (signal and reflection), ascending.
QList<double> DottedMarkerPositions(const QWidget &screen)
{
    QList<double> positions;
    for (QwtPlot *plot : screen.findChildren<QwtPlot *>()) {
        for (QwtPlotItem *item : plot->itemList(QwtPlotItem::Rtti_PlotMarker)) {
            const auto *marker = static_cast<QwtPlotMarker *>(item);
            if (marker->lineStyle() == QwtPlotMarker::VLine &&
                marker->linePen().style() == Qt::DotLine)
                positions.append(marker->xValue());
        }
    }
    std::sort(positions.begin(), positions.end());
    return positions;
}

// The newest calibration of the device's entry.
DacTdrCalibrationV1 LatestCalibration(const QString &serial)
{
    using Query = Bramlet::AppData::Interfaces::DataEntryQueryInterface;
    const auto elements = DeviceTdrEntry(serial)->getQueryInterface()->getDataElements(
        Bramlet::AppData::AllElements, Query::PostProcessor(Query::TimeStampSorter()));
    return elements.isEmpty()
               ? DacTdrCalibrationV1()
               : Analysis::utils::ParseElementAs<DacTdrCalibrationV1>(elements.last());
}

quint64 PeakStart(const DacTdrCalibrationV1 &calibration, const char *peak)
{
    return calibration.get(QLatin1String(peak))
        .value<CommonDRELM::Entries::Results::Space2D::DacPeakInformationV1>()
        .get(QStringLiteral("StartIndex"))
        .toULongLong();
}

// The steps of the module's calibration loop, from the start request's check on: the test set
// needs no mode switch. The measurement logic's pauses, whose step types this executable does
// not register, are the module's pause of about 500 ms.
QString TdrCalibrationLoopSteps()
{
    QFile file(QStringLiteral(":/Sequences/References/TdrCalibration.sequence-file"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QJsonObject steps = QJsonDocument::fromJson(file.readAll()).object().value("steps").toObject();
    for (auto step = steps.begin(); step != steps.end(); ++step) {
        QJsonObject definition = step.value().toObject();
        if (definition.value("typeName") == QLatin1String("fennick.wait")) {
            definition.insert("typeName", "Pellwick.DacLogicEventLoopDummy");
            step.value() = definition;
        }
    }
    steps.insert(QStringLiteral("first"), steps.value("check_start_request"));
    return QString::fromUtf8(QJsonDocument(steps).toJson());
}

// The starts of type calibration the test set received since the given count of all frames.
int CalibrationStartsSince(int first)
{
    const auto starts =
        PellwickStepTypeTests::FramesSince(first, Testing::FakeTestSet::StartStopMeasurement);
    return int(std::count_if(starts.begin(), starts.end(), [](const auto &frame) {
        return frame.payload == QByteArray(1, '\x01');
    }));
}

// The shots copy the device record; the device object writes it with the ADC resolution the set
// reported (14 bits) once its hardware description is complete.
class TdrScreenOnTestSet : public PellwickStepTypeTests::ShotRunCase
{
protected:
    void SetUp() override
    {
        ShotRunCase::SetUp();
        if (HasFatalFailure())
            return;
        const QString path = PellwickStepTypeTests::DevicePath({"device_uuid"});
        const auto entry =
            Utilities::GetAppDataRepositoryInterface()->getDataEntryInterface()->getDataEntryByName(
                DacDeviceV1::Category(), "drelm");
        ASSERT_TRUE(entry);
        auto record = Analysis::utils::ParseElementAs<DacDeviceV1>(
            entry->getQueryInterface()->getDataElementByUuid(Read(path).toString()));
        record.set(QStringLiteral("AdcResolution"), QVariant::fromValue(quint8(14)));
        const QString uuid = entry->getManipulationInterface()->appendDataElement(
            quint64(QDateTime::currentMSecsSinceEpoch()), Bramlet::AppData::parsed,
            QVariant::fromValue(record), Bramlet::Notification::PostCreate);
        ASSERT_FALSE(uuid.isEmpty());
        ASSERT_TRUE(Write(path, uuid));
    }
};

TEST_F(TdrScreenOnTestSet, MarkersAndFiguresFollowTheTraceAndSaveTdrKeepsItsCalibration)
{
    ASSERT_TRUE(DiagramModuleLoaded());
    const auto *device = PellwickStepTypeTests::Device();
    const QString serial = device->identification;
    const Context context = ScreenContextOf(device->context);
    const auto tdr = [&](const char *name) {
        return DevicePathIn(context, serial, {QStringLiteral("tdr"), QLatin1String(name)});
    };
    const QString request = DevicePathIn(context, serial, {"request", "start_acquisition"});
    device->testSet->setCalibration(Testing::FakeTestSet::Calibration::TdrTrace);
    device->testSet->setTdrReflectionStart(1100);
    const Catalogue catalogue = Catalogue::Select(serial, 2500.0, 150.0, context);
    ASSERT_FALSE(catalogue.cable.isEmpty());
    // What the module runs beside its screens: calibration analysis requests to the analysis.
    Tasks::DacCalibrationAnalysisTask analysis(context);

    std::unique_ptr<QWidget> screen(Shared::Layout::GetModuleLayoutElementsFactory().createProduct(
        QStringLiteral("DacTdrCalibration"), context,
        PellwickElementTests::ElementOrientation(QStringLiteral("DacTdrCalibration"), serial)));
    ASSERT_TRUE(screen);
    screen->resize(1100, 720);
    screen->show();
    auto *diagram = screen->findChild<Widgets::TdrDiagram *>();
    ASSERT_TRUE(diagram);
    EXPECT_TRUE(Testing::WaitUntil([&] { return bool(diagram->getDiagram()); }))
        << "the diagram \"DrelmDacTdrDiagram\" was not created";
    auto *distance = Child<QLabel>(*screen, "lblDistance");
    auto *time = Child<QLabel>(*screen, "lblDistanceTime");
    ASSERT_TRUE(distance && time);
    // The current cable's velocity is the control's.
    ASSERT_TRUE(Testing::WaitUntil([&] { return Read(tdr("tdr_velocity")).toDouble() == 150.0; }));
    // The operator expects a cable of about 2 km: the averaging window reaches its end.
    auto *length2000 = screen->findChild<QAction *>(QStringLiteral("length2000"));
    ASSERT_TRUE(length2000);
    length2000->trigger();
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return Read(tdr("tdr_estimated_length")).toDouble() == 2000.0; }));

    QTest::mouseClick(Child<QPushButton>(*screen, "btnAcquisition"), Qt::LeftButton);
    ASSERT_TRUE(Testing::WaitUntil([&] { return Read(request).toBool(); }));

    // One calibration shot: parameters checked, the trace fetched, stored and evaluated.
    ASSERT_EQ(
        PellwickStepTypeTests::RunToEnd(PellwickStepTypeTests::StepContainer(QStringLiteral(R"({
        "first": { "typeName": "Pellwick.TdrCalibration.CheckTdrParameter",
                   "nextSteps": { "*": "start" } },
        "start": { "typeName": "Pellwick.General.DacStartStopDevice",
                   "typeParameters": { "measure_type": "calibration" },
                   "nextSteps": { "NEXT": "data" } },
        "data": { "typeName": "Pellwick.General.DacRequestDataHandler",
                  "nextSteps": { "*": "evaluate" } },
        "evaluate": { "typeName": "Pellwick.TdrCalibration.EvaluateTdrCalibration",
                      "nextSteps": { "*": "stop" } },
        "stop": { "typeName": "Pellwick.General.DacStartStopDevice",
                  "typeParameters": { "measure_type": "stop" } } })")),
                                        30000),
        QStringLiteral("NEXT"));

    // The calibration window starts 50 samples before the pulse, whose onset the analysis finds
    // at the quiet sample before its edge; the reflection's onset follows 1000 samples later.
    const double fs = 1e8;
    const auto microseconds = [&](quint64 samples) { return double(samples) * 1e6 / fs; };
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return Read(tdr("tdr_current_distance")).toLongLong() == 1000; }, 10000))
        << Read(tdr("tdr_current_distance")).toLongLong();
    const DacTdrCalibrationV1 live = LatestCalibration(serial);
    EXPECT_EQ(live.get(QStringLiteral("SampleRate")).toDouble(), fs);
    // The pulse's 12000 counts of the 14-bit set's 8192.
    EXPECT_DOUBLE_EQ(live.get(QStringLiteral("Saturation")).toDouble(), 12000.0 / 8192 * 100);
    const quint64 signal = PeakStart(live, "DacPeakDataSignal");
    EXPECT_TRUE(signal == 49 || signal == 50) << signal;
    EXPECT_EQ(PeakStart(live, "DacPeakDataReflection"), signal + 1000);
    EXPECT_DOUBLE_EQ(Read(tdr("tdr_signal_marker_value")).toDouble(), microseconds(signal));
    EXPECT_DOUBLE_EQ(Read(tdr("tdr_reflection_marker_value")).toDouble(),
                     microseconds(signal + 1000));
    EXPECT_TRUE(Testing::WaitUntil([&] {
        const QList<double> markers = DottedMarkerPositions(*screen);
        return markers.size() == 2 && qFuzzyCompare(markers.at(0), microseconds(signal)) &&
               qFuzzyCompare(markers.at(1), microseconds(signal + 1000));
    }));
    // 1000 samples at 100 MHz: 10 µs there and back, 750 m at 150 m/µs.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return distance->text() == QLatin1String("750.0 m") &&
               time->text() == QString::fromUtf8("10.00 µs");
    })) << distance->text().toStdString()
        << " " << time->text().toStdString();
    // Another velocity: the figures follow.
    auto *velocity180 = screen->findChild<QAction *>(QStringLiteral("velocity180"));
    ASSERT_TRUE(velocity180);
    velocity180->trigger();
    EXPECT_TRUE(Testing::WaitUntil([&] { return distance->text() == QLatin1String("900.0 m"); }))
        << distance->text().toStdString();
    Screenshot(*screen, QStringLiteral("TdrScreenOnTestSet"));

    auto *save = Child<QPushButton>(*screen, "btnAddTdrToCable");
    ASSERT_TRUE(Testing::WaitUntil([&] { return save->isEnabled(); }));
    QTest::mouseClick(save, Qt::LeftButton);
    const auto copies = catalogue.tdr->getQueryInterface()->getDataElements(
        Bramlet::AppData::AllElements,
        Bramlet::AppData::Interfaces::DataEntryQueryInterface::PostProcessor(
            Bramlet::AppData::Interfaces::DataEntryQueryInterface::PassThroughFilter()));
    ASSERT_EQ(copies.size(), 1);
    const auto copy = Analysis::utils::ParseElementAs<DacTdrCalibrationV1>(copies.first());
    EXPECT_EQ(copy.get(QStringLiteral("Saturation")), live.get(QStringLiteral("Saturation")));
    EXPECT_EQ(PeakStart(copy, "DacPeakDataReflection"), signal + 1000);
    EXPECT_TRUE(Testing::WaitUntil([&] {
        const auto cable = catalogue.storedCable();
        return cable.get(QStringLiteral("TdrCalibrationRef")).toStringList() ==
                   QStringList{copies.first()->getUuid()} &&
               qFuzzyCompare(cable.get(QStringLiteral("Length")).toDouble(), 900.0) &&
               cable.get(QStringLiteral("Velocity")).toDouble() == 180.0;
    })) << catalogue.storedCable().get(QStringLiteral("Length")).toDouble()
        << " " << catalogue.storedCable().get(QStringLiteral("Velocity")).toDouble() << " "
        << catalogue.storedCable()
               .get(QStringLiteral("TdrCalibrationRef"))
               .toStringList()
               .join(',')
               .toStdString();
    EXPECT_TRUE(Testing::WaitUntil([&] { return !Read(request).toBool(); }));
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return !Child<QPushButton>(*screen, "btnAcquisition")->isChecked(); }));
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return Child<QLabel>(*screen, "lblTdrSaveNote")->text().startsWith("Calibration");
    }));
}

TEST_F(TdrScreenOnTestSet, NoShotStartsOnceTheAcquisitionIsSwitchedOffBetweenShots)
{
    ASSERT_TRUE(DiagramModuleLoaded());
    const auto *device = PellwickStepTypeTests::Device();
    const QString serial = device->identification;
    const Context context = ScreenContextOf(device->context);
    const QString request = DevicePathIn(context, serial, {"request", "start_acquisition"});
    device->testSet->setCalibration(Testing::FakeTestSet::Calibration::TdrTrace);
    Tasks::DacCalibrationAnalysisTask analysis(context);
    std::unique_ptr<QWidget> screen(Shared::Layout::GetModuleLayoutElementsFactory().createProduct(
        QStringLiteral("DacTdrCalibration"), context,
        PellwickElementTests::ElementOrientation(QStringLiteral("DacTdrCalibration"), serial)));
    ASSERT_TRUE(screen);
    screen->show();
    auto *acquisition = Child<QPushButton>(*screen, "btnAcquisition");
    ASSERT_TRUE(acquisition);
    QTest::mouseClick(acquisition, Qt::LeftButton);
    ASSERT_TRUE(Testing::WaitUntil([&] { return Read(request).toBool(); }));

    // The status the loop waits on: the measurement cycle's, polled by the device's keep-alive.
    device->testSet->clearStatusWord();
    PellwickStepTypeTests::RunningSequence keepAlive(PellwickStepTypeTests::StepContainer(
        PellwickStepTypeTests::SingleStep("dac.keepalive.status"), R"("keep_alive_timeout": 20)"));
    ASSERT_TRUE(keepAlive.started());
    const int begin = frameCount();
    PellwickStepTypeTests::RunningSequence loop(
        PellwickStepTypeTests::StepContainer(TdrCalibrationLoopSteps()));
    ASSERT_TRUE(loop.started());
    ASSERT_TRUE(Testing::WaitUntil([&] { return CalibrationStartsSince(begin) == 1; }, 15000));

    // A parameter changed during the first shot goes out before the next one; its reply comes
    // late, and the acquisition is switched off while the loop waits for it.
    const int firstShot = frameCount();
    device->testSet->delayReplies(Testing::FakeTestSet::SetMeasurementParameter, 1000, 1);
    const auto changeTriggerLevel = [&](int level) {
        return Write(provider().getRequestPathForParameter("trigger_level"), level) &&
               Testing::WaitUntil(
                   [&] { return provider().hasRequestPendingForParameter("trigger_level"); });
    };
    const auto parametersSentSince = [](int first) {
        return Testing::WaitUntil(
            [first] {
                return !PellwickStepTypeTests::FramesSince(
                            first, Testing::FakeTestSet::SetMeasurementParameter)
                            .isEmpty();
            },
            15000);
    };
    ASSERT_TRUE(changeTriggerLevel(11));
    ASSERT_TRUE(parametersSentSince(firstShot));
    QTest::mouseClick(acquisition, Qt::LeftButton);
    ASSERT_TRUE(Testing::WaitUntil([&] { return !Read(request).toBool(); }));
    const int off = frameCount();

    // The next parameter goes out once the loop went past the start of its next shot.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return provider().getResponseForParameter("trigger_level") == QVariant(11); },
        15000));
    ASSERT_TRUE(changeTriggerLevel(12));
    ASSERT_TRUE(parametersSentSince(off));
    EXPECT_EQ(CalibrationStartsSince(off), 0);
    EXPECT_EQ(CalibrationStartsSince(begin), 1);
}

} // namespace
} // namespace PellwickTdrScreenTests
