/*
 * Drives the TDR diagram widget with calibrations built from a fake trace and reads back the
 * attributes it writes: marker positions in microseconds, the distance in samples and the range of
 * the length axis in metres. The fixture derives the peak indexes from the trace, and each case
 * publishes a calibration under its own serial, before or after the widget is shown. Further cases
 * cover the analysis requests that ruler moves cause and an axis left alone while zoomed. Results
 * arrive through the event loop, so expected changes are polled for, while changes that must not
 * happen get a fixed wait before the check.
 */
#include "TdrScreenTestSupport.h"

#include <Widgets/Tdr/TdrDiagram.h>

#include <Analysis/utils/EntryTypeAccess.h>

#include <CommonDRELM/Entries/Calibration/DacCalibrationAnalysisRequestV1.h>

#include <Shared/Diagrams/Interfaces/DiagramInterface.h>

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <FakeTestSet/FakeTestSet.h>

#include <Testing/LogCapture.h>

#include <qwt_plot.h>
#include <qwt_plot_zoomer.h>

#include <QDateTime>
#include <QLayout>
#include <QTest>

namespace PellwickTdrScreenTests {
namespace {

using CommonDRELM::Entries::Calibration::DacCalibrationAnalysisRequestV1;
using Widgets::TdrDiagram;

// The first sample at or above half the trace's highest value, searching from the sample.
quint64 RisingEdgeFrom(const QVector<qint16> &trace, int from)
{
    // The start index must lie inside the trace, since the maximum is taken from there to the end
    // and dereferenced. Earlier samples do not count towards it, so a high pulse before the start
    // does not raise the threshold for a lower reflection after it.
    const qint16 highest = *std::max_element(trace.cbegin() + from, trace.cend());
    for (int index = from; index < trace.size(); ++index) {
        // With a highest value of 12000, the first sample of at least 6000 is the edge.
        if (trace.at(index) >= highest / 2)
            return quint64(index);
    }
    return 0;
}

// Gives each case a device serial of its own with a velocity of 160 m/µs and a distance of 0,
// together with a trace and the peak indexes that belong to it. The cases copy and alter the peaks
// to describe other calibrations.
class TdrDiagramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(PellwickElementTests::AppConfig());
        ASSERT_TRUE(DiagramModuleLoaded());
        serial = Testing::UniqueName(QStringLiteral("TDR-DIAGRAM"));
        PublishTdrAttributes(serial, 160.0, 0);
        // The fake test set's trace: its pulse at 100, its reflection at 1100.
        Testing::FakeTestSet fake;
        // The reflection has to be placed before the trace is taken from the fake set, because the
        // peaks below are read from that trace.
        fake.setTdrReflectionStart(1100);
        trace = fake.tdrTrace();
        peaks.signalStart = RisingEdgeFrom(trace, 0);
        peaks.signalPeak = peaks.signalStart;
        // The search begins at 500 to pass the pulse at 100, which would otherwise be found again.
        peaks.reflectionStart = RisingEdgeFrom(trace, 500);
        peaks.reflectionPeak = 1150;
    }
    std::unique_ptr<TdrDiagram> shown()
    {
        // The caller owns the widget and has to keep it alive for as long as it waits for markers
        // or axis values.
        auto diagram = std::make_unique<TdrDiagram>(TdrContext(), serial);
        diagram->resize(640, 400);
        diagram->show();
        return diagram;
    }
    double marker(const char *name) const
    {
        return Read(TdrPath(serial, QLatin1String(name))).toDouble();
    }
    bool showsMarkers(double signal, double reflection, double peak, qint64 distance) const
    {
        // The comparison is relative, so the expected marker values must not be zero. At 100 MHz a
        // marker value is the sample index divided by 100: index 1150 gives 11.5 µs.
        return qFuzzyCompare(marker("tdr_signal_marker_value"), signal) &&
               qFuzzyCompare(marker("tdr_reflection_marker_value"), reflection) &&
               qFuzzyCompare(marker("tdr_reflection_peak_marker_value"), peak) &&
               Read(TdrPath(serial, QStringLiteral("tdr_current_distance"))).toLongLong() ==
                   distance;
    }
    static EntryPtr requests()
    {
        // The result may be null as long as no entry of that name exists; lastRequest() reads this
        // as no request.
        return Utilities::GetAppDataRepositoryInterface()
            ->getDataEntryInterface()
            ->getDataEntryByName(DacCalibrationAnalysisRequestV1::Category(),
                                 QStringLiteral("drelm"));
    }
    // The entry keeps only the newest request, in the element that earlier cases of the process
    // may have made: a new request is a new time stamp of the newest element (0 without one).
    static quint64 lastRequest()
    {
        const EntryPtr entry = requests();
        if (!entry)
            return 0;
        const auto elements = entry->getQueryInterface()->getDataElements(
            Bramlet::AppData::AllElements,
            Bramlet::AppData::Interfaces::DataEntryQueryInterface::PostProcessor(
                Bramlet::AppData::Interfaces::DataEntryQueryInterface::TimeStampSorter()));
        return elements.isEmpty() ? 0 : elements.last()->getQueryInterface()->getTimestamp();
    }

    QString serial;
    QVector<qint16> trace;
    TdrPeaks peaks;
};

TEST_F(TdrDiagramTest, MarkersAndLengthAxisFollowTheCalibrationOfTheTrace)
{
    // Fixes the indexes that the numbers below rest on: 100 and 1100 at 100 MHz become 1.0 and
    // 11.0 µs, and their difference is the distance of 1000 samples.
    ASSERT_EQ(peaks.signalStart, 100u);
    ASSERT_EQ(peaks.reflectionStart, 1100u);
    const auto diagram = shown();
    ASSERT_TRUE(Testing::WaitUntil([&] { return bool(diagram->getDiagram()); }))
        << "the diagram \"DrelmDacTdrDiagram\" was not created";
    EXPECT_TRUE(diagram->getDiagram()->getPlot());
    QVector<qint16> long_ = trace;
    // The trace grows from 2000 to 4000 samples, so the end of the axis has to follow the length
    // of the trace while the peaks stay where they are.
    long_.resize(4000);
    const QString uuid = AppendCalibration(serial, TdrCalibration(peaks, long_, 1e8, 55.0));
    ASSERT_FALSE(uuid.isEmpty());
    EXPECT_TRUE(Testing::WaitUntil([&] { return showsMarkers(1.0, 11.0, 11.5, 1000); }))
        << marker("tdr_signal_marker_value") << " " << marker("tdr_reflection_marker_value");
    EXPECT_TRUE(Testing::WaitUntil([&] {
        // At 160 m/µs and 100 MHz one sample is 0.8 m of cable, and the axis has its zero 50
        // samples into the trace: (0 - 50) × 0.8 is -40 and (4000 - 50) × 0.8 is 3160.
        return qFuzzyCompare(Read(TopAxisPath(serial, "minimum")).toDouble(), -40.0) &&
               qFuzzyCompare(Read(TopAxisPath(serial, "maximum")).toDouble(), 3160.0);
    })) << Read(TopAxisPath(serial, "minimum")).toDouble()
        << " " << Read(TopAxisPath(serial, "maximum")).toDouble();
    Screenshot(*diagram, QStringLiteral("TdrDiagram"));

    // The device's entry keeps one calibration: the next one takes the place of the first.
    TdrPeaks next = peaks;
    // This index lies beyond the 2000 samples of the trace passed along, so the expected 21.0 µs
    // comes from the peak data and not from a search in the trace.
    next.reflectionStart = 2100;
    next.reflectionPeak = 2150;
    ASSERT_FALSE(AppendCalibration(serial, TdrCalibration(next, trace, 1e8, 55.0)).isEmpty());
    EXPECT_TRUE(Testing::WaitUntil([&] { return showsMarkers(1.0, 21.0, 21.5, 2000); }));
}

// A calibration published before the widget finds the device's entry is shown all the same.
TEST_F(TdrDiagramTest, CalibrationPublishedBeforeTheWidgetIsShown)
{
    ASSERT_FALSE(AppendCalibration(serial, TdrCalibration(peaks, trace, 1e8, 40.0)).isEmpty());
    const auto diagram = shown();
    // Nothing is published after the widget is built, so it has to read what the entry already
    // holds.
    EXPECT_TRUE(Testing::WaitUntil([&] { return showsMarkers(1.0, 11.0, 11.5, 1000); }));
}

TEST_F(TdrDiagramTest, LengthAxisFollowsTheVelocityButNeverBelow140)
{
    // At 80 m/µs a sample would be 0.4 m and the axis would end at 780; raised to 140 m/µs it is
    // 0.7 m.
    ASSERT_TRUE(Write(TdrPath(serial, QStringLiteral("tdr_velocity")), 80.0));
    const auto diagram = shown();
    ASSERT_TRUE(Testing::WaitUntil([&] { return bool(diagram->getDiagram()); }));
    ASSERT_FALSE(AppendCalibration(serial, TdrCalibration(peaks, trace, 1e8, 40.0)).isEmpty());
    // (2000 - 50) samples at 0.7 m each.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return qFuzzyCompare(Read(TopAxisPath(serial, "maximum")).toDouble(), 1365.0);
    })) << Read(TopAxisPath(serial, "maximum")).toDouble();
}

TEST_F(TdrDiagramTest, ReflectionBeforeTheSignalGivesNoDistance)
{
    Testing::LogCapture log;
    const auto diagram = shown();
    // The fixture starts with a distance of 0, which is also the expected result. The 77 makes
    // sure that the widget really writes the 0.
    ASSERT_TRUE(Write(TdrPath(serial, QStringLiteral("tdr_current_distance")), 77));
    TdrPeaks reversed = peaks;
    // Only the two starts trade places. Their difference would be -1000 samples, for which the
    // widget stores 0 and logs both indexes.
    reversed.signalStart = 1100;
    reversed.reflectionStart = 100;
    ASSERT_FALSE(AppendCalibration(serial, TdrCalibration(reversed, trace, 1e8, 40.0)).isEmpty());
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return Read(TdrPath(serial, QStringLiteral("tdr_current_distance"))).toLongLong() == 0 &&
               log.contains(QStringLiteral("TdrDiagram::updateMarkerValues() the reflection "
                                           "starts at 100 before the signal at 1100"));
    })) << Read(TdrPath(serial, QStringLiteral("tdr_current_distance"))).toLongLong()
        << " " << log.messages().size() << " "
        << (log.messages().isEmpty() ? std::string() : log.messages().last().text.toStdString());
}

TEST_F(TdrDiagramTest, ManualRulerMovesRequestOneAnalysisEachWhileNotAcquiring)
{
    // Both conditions for a request are set before the widget exists: the ruler is under manual
    // control and the device reports that it is not acquiring.
    ASSERT_TRUE(Write(TdrPath(serial, QStringLiteral("tdr_manual_reflection_selection")), true));
    ASSERT_TRUE(Write(DevicePath(serial, {"response", "start_acquisition"}), false));
    const auto diagram = shown();
    // Before any calibration is held a move asks for nothing.
    const quint64 before = lastRequest();
    ASSERT_TRUE(Write(TdrPath(serial, QStringLiteral("tdr_reflection_peak_marker_value")), 9.0));
    // No calibration here puts the signal at -1, so the later wait for 1.0 ends only once the
    // widget has applied the calibration.
    ASSERT_TRUE(Write(TdrPath(serial, QStringLiteral("tdr_signal_marker_value")), -1.0));
    // The widget hears the move before it holds a calibration.
    QTest::qWait(200);
    ASSERT_FALSE(AppendCalibration(serial, TdrCalibration(peaks, trace, 1e8, 40.0)).isEmpty());
    ASSERT_TRUE(Testing::WaitUntil([&] { return marker("tdr_signal_marker_value") == 1.0; }));
    // Neither the early moves nor the marker values written for the calibration itself may count
    // as a move of the ruler.
    EXPECT_EQ(lastRequest(), before);
    // With manual selection the calibration leaves the ruler where it is.
    EXPECT_EQ(marker("tdr_reflection_peak_marker_value"), 9.0);

    ASSERT_TRUE(Write(TdrPath(serial, QStringLiteral("tdr_reflection_peak_marker_value")), 12.5));
    EXPECT_TRUE(Testing::WaitUntil([&] { return lastRequest() != before; }));
    const quint64 requested = lastRequest();
    const auto elements = requests()->getQueryInterface()->getDataElements(
        Bramlet::AppData::AllElements,
        Bramlet::AppData::Interfaces::DataEntryQueryInterface::PostProcessor(
            Bramlet::AppData::Interfaces::DataEntryQueryInterface::TimeStampSorter()));
    ASSERT_FALSE(elements.isEmpty());
    const auto request =
        Analysis::utils::ParseElementAs<DacCalibrationAnalysisRequestV1>(elements.last());
    // The request carries no trace of its own to check here: it names the device's serial as the
    // data entry, with TDR as both source and destination.
    EXPECT_EQ(request.source(), CommonDRELM::Analysis::CalibrationAnalysisSourceTdr);
    EXPECT_EQ(request.destination(), CommonDRELM::Analysis::CalibrationAnalysisDestinationTdr);
    EXPECT_EQ(request.dataEntryName(), serial);

    ASSERT_TRUE(Write(DevicePath(serial, {"response", "start_acquisition"}), true));
    // Lets the widget hear that the acquisition runs before the ruler moves; otherwise the move
    // could still be judged by the old state.
    QTest::qWait(50);
    ASSERT_TRUE(Write(TdrPath(serial, QStringLiteral("tdr_reflection_peak_marker_value")), 13.0));
    QTest::qWait(200);
    EXPECT_EQ(lastRequest(), requested);
}

TEST_F(TdrDiagramTest, ZoomedLengthAxisIsNotRewritten)
{
    const auto diagram = shown();
    ASSERT_TRUE(Testing::WaitUntil([&] { return bool(diagram->getDiagram()); }));
    const QString uuid = AppendCalibration(serial, TdrCalibration(peaks, trace, 1e8, 40.0));
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return qFuzzyCompare(Read(TopAxisPath(serial, "maximum")).toDouble(), 1560.0); }));
    QwtPlotZoomer *topZoomer = nullptr;
    // The plot can hold several zoomers, and only the one on the top axis belongs to the length
    // axis.
    for (auto *zoomer : diagram->getDiagram()->getPlot()->findChildren<QwtPlotZoomer *>())
        if (zoomer->xAxis() == QwtPlot::xTop)
            topZoomer = zoomer;
    ASSERT_TRUE(topZoomer);
    // Zooms to 100 to 300 m. The attribute is then set to the same right end, a value that a
    // rewrite would replace with 1560.
    topZoomer->zoom(QRectF(100.0, 0.0, 200.0, 0.01));
    ASSERT_TRUE(Write(TopAxisPath(serial, "maximum"), 300.0));

    const auto element = DeviceTdrEntry(serial)->getQueryInterface()->getDataElementByUuid(uuid);
    ASSERT_TRUE(element);
    const auto refresh = [&] {
        // Updates the existing element instead of appending one, so the widget has to react to a
        // changed calibration too. Peaks and trace length stay the same, and the full range
        // remains 1560.
        element->getManipulationInterface()->updateElement(
            Bramlet::AppData::parsed,
            QVariant::fromValue(
                std::make_shared<CommonDRELM::Entries::Calibration::DacTdrCalibrationV1>(
                    TdrCalibration(peaks, trace, 1e8, 41.0))),
            quint64(QDateTime::currentMSecsSinceEpoch()), true, Bramlet::Notification::PostUpdate);
    };
    refresh();
    QTest::qWait(200);
    EXPECT_EQ(Read(TopAxisPath(serial, "maximum")).toDouble(), 300.0);
    // An offset of 0 takes the zoomer back to its base, after which the same refresh has to write
    // the axis again. This shows that the zoom, not a missed update, held it back before.
    topZoomer->zoom(0);
    refresh();
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return qFuzzyCompare(Read(TopAxisPath(serial, "maximum")).toDouble(), 1560.0); }));
}

} // namespace
} // namespace PellwickTdrScreenTests
