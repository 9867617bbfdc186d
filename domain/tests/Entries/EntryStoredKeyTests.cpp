// The typed accessors of the entries against raw data stored before they existed: written through
// them an entry makes the same bytes, and stored raw data reads back the values it holds.
#include "Entries/ParserRoundTrip.h"

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Calibration/DacCalibrationAnalysisRequestV1.h>
#include <CommonDRELM/Entries/Calibration/DacPdCalibrationV1.h>
#include <CommonDRELM/Entries/Calibration/DacTdrCalibrationV1.h>
#include <CommonDRELM/Entries/Customer/CustomerV1.h>
#include <CommonDRELM/Entries/Device/DacDeviceV1.h>
#include <CommonDRELM/Entries/Location/LocationV1.h>
#include <CommonDRELM/Entries/Person/PersonV1.h>
#include <CommonDRELM/Entries/Procedure/ProcedureV1.h>
#include <CommonDRELM/Entries/Recording/PdGlobalNavigationElementV1.h>
#include <CommonDRELM/Entries/Recording/PdReplayActionV1.h>
#include <CommonDRELM/Entries/Recording/PdReplayAnnotationV1.h>
#include <CommonDRELM/Entries/Recording/PdReplayQtUtOverviewV1.h>
#include <CommonDRELM/Entries/Recording/PdTimeNavigationElementV1.h>
#include <CommonDRELM/Entries/Results/DacResultProgressV1.h>
#include <CommonDRELM/Entries/Results/Space1D/DacEnvironmentConditionV1.h>
#include <CommonDRELM/Entries/Results/Space1D/FrequencyV1.h>
#include <CommonDRELM/Entries/Results/Space1D/QmaxInformationV1.h>
#include <CommonDRELM/Entries/Results/Space1D/SignalValueV1.h>
#include <CommonDRELM/Entries/Results/Space1D/VoltageV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisDoubleSideDataSourceV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisRequestV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisResponseV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacPeakInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataReferenceV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacTdrDampingCurveInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DisplayedPeriodV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DisplayedVoltageScopeV1.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodBlockV1.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodV1.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodV2.h>
#include <CommonDRELM/Entries/Results/Space2D/QtUtDataV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/VoltageScopeV1.h>
#include <CommonDRELM/Entries/Results/Space3D/PatternV1.h>
#include <CommonDRELM/Entries/Test/ConfigurationV1.h>
#include <CommonDRELM/Entries/Test/DacResultV1.h>
#include <CommonDRELM/Entries/Test/DacStatisticsContainerV1.h>
#include <CommonDRELM/Entries/Test/DacTestSummaryV1.h>
#include <CommonDRELM/Entries/Test/LeakageCurrentOverTimeV1.h>
#include <CommonDRELM/Entries/Test/MetaInformationV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>
#include <CommonDRELM/Entries/Test/TestShotReferenceV1.h>
#include <CommonDRELM/Entries/Test/TestV1.h>
#include <CommonDRELM/Entries/Test/VlfResultV1.h>
#include <CommonDRELM/Entries/Test/VlfVoltageOverTimeV1.h>

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace StoredKeyEntries = CommonDRELM::Entries;

// A file that cannot be opened gives an empty array, the same as an empty file. CheckStoredEntries
// treats both as a failure, so no error has to be passed on from here. The directory macro must
// expand to a string literal, since it is joined to "/entries/" while compiling.
QByteArray StoredFixture(const char *name)
{
    QFile file(QStringLiteral(TRASTOR_TEST_FIXTURES_DIR "/entries/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One fixture tested in both directions. The two functions do not depend on each other: write
// starts from a new entry and read starts from the stored bytes, so a mistake that a setter and
// its getter share still shows against the file.
struct StoredEntryRow
{
    // Not owned. The rows pass string literals, which live as long as the program, so the pointer
    // stays valid when a row is copied into the vector.
    const char *fixture;
    // The entry with the fixture's values, written through the typed accessors.
    std::function<QByteArray()> write;
    // Checks the typed accessors of the entry read from the fixture.
    std::function<void(const QByteArray &)> read;
};

// Runs the rows in order, first writing and then reading. It returns void because the ASSERT
// macros of GoogleTest leave the function with a plain return. A fixture that cannot be read
// therefore ends the whole run, and the rows after it are not tried.
void CheckStoredEntries(const std::vector<StoredEntryRow> &rows)
{
    for (const auto &row : rows) {
        // Adds the fixture name to failures reported during this pass. Many checks sit in helpers
        // shared by several rows, where the line of the failure alone would not tell which entry
        // is meant.
        SCOPED_TRACE(row.fixture);
        const QByteArray stored = StoredFixture(row.fixture);
        // Stops before an empty array is compared or parsed, so that a fixture that could not be
        // loaded is reported as such and not as a wrong entry.
        ASSERT_FALSE(stored.isEmpty());
        // The comparison is byte for byte and covers whatever the parser writes, including
        // properties that the read function does not look at. As an EXPECT it lets the reading
        // below run even when the bytes differ.
        EXPECT_EQ(row.write(), stored);
        // An ASSERT that fails inside read leaves just that function. The loop goes on with the
        // next row.
        row.read(stored);
    }
}

// Used for two fixtures: alone in dac_device_v1.bin and nested in the shot of dac_shot_v1.bin. A
// value changed here no longer matches either of them. Properties not set here keep the defaults
// of the entry, and the device test checks two of those.
StoredKeyEntries::Device::DacDeviceV1 StoredDevice()
{
    StoredKeyEntries::Device::DacDeviceV1 device;
    device.setSerialNumber(QStringLiteral("DAC-00417"));
    device.setDeviceType(QStringLiteral("DAC 80"));
    device.setInductance(0.85);
    return device;
}

// Builds the shot from the inside out: the environment and the link get their values before they
// are handed to the shot, so the result does not depend on whether the setters copy. The values
// here and the expectations in the shot test describe the same file and have to be changed
// together with it.
StoredKeyEntries::Test::ShotV1 StoredShot()
{
    StoredKeyEntries::Results::Space1D::DacEnvironmentConditionV1 environment;
    // The three conditions are texts, though they look like numbers. The read side compares them
    // as texts too, so "21.5" has to come back with the same characters.
    environment.setTemperature(QStringLiteral("21.5"));
    environment.setPressure(QStringLiteral("1013"));
    environment.setHumidity(QStringLiteral("48"));
    StoredKeyEntries::Results::Space2D::DacRawDataReferenceV1 link;
    link.setRawDataRef(QStringLiteral("raw-7"));
    link.setRawDataEntryRef(QStringLiteral("entry-3"));
    StoredKeyEntries::Test::ShotV1 shot;
    shot.setEnvironment(environment);
    shot.setTargetVoltage(12.5);
    shot.setGain(3);
    shot.setMeasurementType(2);
    shot.setDevice(StoredDevice());
    shot.setCoreName(QStringLiteral("L2"));
    shot.setTestRef(QStringLiteral("test-9"));
    // An empty list is passed on purpose as a value: the read side expects an empty list back.
    shot.setPdCalibrations({});
    // The raw data property takes a QVariant, so the link is wrapped with its own type. The read
    // side unwraps it with value<DacRawDataReferenceV1>(), which finds the link as long as that
    // type survives storing.
    shot.setRawData(QVariant::fromValue(link));
    return shot;
}

// Covers a shot with its nested entries, and the short reference entry that points to a shot and a
// test by text ids.
TEST(EntryStoredKeys, ShotEntriesKeepTheirStoredNamesAndTypes)
{
    CheckStoredEntries({
        {"dac_shot_v1.bin", [] { return TrastorTests::WriteThroughParser(StoredShot()); },
         [](const QByteArray &stored) {
             const auto shot =
                 TrastorTests::ReadThroughParser<StoredKeyEntries::Test::ShotV1>(stored);
             // The result of the parser is tested before it is dereferenced. If the stored data
             // cannot be read as this entry, the lambda ends here instead of reading through an
             // empty result.
             ASSERT_TRUE(shot);
             EXPECT_EQ(shot->coreName(), QStringLiteral("L2"));
             EXPECT_EQ(shot->testRef(), QStringLiteral("test-9"));
             EXPECT_EQ(shot->targetVoltage(), 12.5);
             EXPECT_EQ(shot->gain(), 3);
             EXPECT_EQ(shot->measurementType(), 2);
             EXPECT_TRUE(shot->pdCalibrations().isEmpty());
             // Reaches through the shot into the nested device, which shows that the inner entry
             // was restored with its values and not merely as a default device.
             EXPECT_EQ(shot->device().serialNumber(), QStringLiteral("DAC-00417"));
             const auto environment = shot->environment();
             EXPECT_EQ(environment.temperature(), QStringLiteral("21.5"));
             EXPECT_EQ(environment.pressure(), QStringLiteral("1013"));
             EXPECT_EQ(environment.humidity(), QStringLiteral("48"));
             // Checked before the variant is unpacked: value<T>() on a variant of another type
             // gives a default link, and the two comparisons below would then fail without telling
             // the cause.
             ASSERT_TRUE(shot->hasRawDataReference());
             const auto link =
                 shot->rawData().value<StoredKeyEntries::Results::Space2D::DacRawDataReferenceV1>();
             EXPECT_EQ(link.rawDataRef(), QStringLiteral("raw-7"));
             EXPECT_EQ(link.rawDataEntryRef(), QStringLiteral("entry-3"));
         }},
        {"dac_test_shot_reference_v1.bin",
         [] {
             // The two references hold different texts, "shot-5" and "test-9", so a getter that
             // reads the key of the other one is noticed.
             StoredKeyEntries::Test::TestShotReferenceV1 reference;
             reference.setShotDataRef(QStringLiteral("shot-5"));
             reference.setTestRef(QStringLiteral("test-9"));
             return TrastorTests::WriteThroughParser(reference);
         },
         [](const QByteArray &stored) {
             const auto reference =
                 TrastorTests::ReadThroughParser<StoredKeyEntries::Test::TestShotReferenceV1>(
                     stored);
             ASSERT_TRUE(reference);
             EXPECT_EQ(reference->shotDataRef(), QStringLiteral("shot-5"));
             EXPECT_EQ(reference->testRef(), QStringLiteral("test-9"));
         }},
    });
}

// The same device as inside the shot, here as the outermost entry, so that a failure can be told
// apart from one in the nesting.
TEST(EntryStoredKeys, DeviceEntryKeepsItsStoredNamesAndTypes)
{
    CheckStoredEntries({
        {"dac_device_v1.bin", [] { return TrastorTests::WriteThroughParser(StoredDevice()); },
         [](const QByteArray &stored) {
             const auto device =
                 TrastorTests::ReadThroughParser<StoredKeyEntries::Device::DacDeviceV1>(stored);
             ASSERT_TRUE(device);
             EXPECT_EQ(device->serialNumber(), QStringLiteral("DAC-00417"));
             EXPECT_EQ(device->deviceType(), QStringLiteral("DAC 80"));
             EXPECT_EQ(device->inductance(), 0.85);
             // StoredDevice does not set the resolution or the gain factors. These two lines fix
             // what the getters give in that case: 0 and an empty list.
             EXPECT_EQ(device->adcResolution(), 0);
             EXPECT_TRUE(device->gainFactors().isEmpty());
         }},
    });
}

// Makes one step of a test procedure. Voltage and charge are neighbouring doubles, so swapping
// them in a call compiles without a word; the calls here pass values such as 12.5 first and 3.0e-9
// second. The setters are called in another order than the parameters, with the timestamp before
// qMax.
StoredKeyEntries::Test::DacTestProcedureEntryV1
StoredStep(const char *core, const double voltage, const double qMax, const quint64 timestamp)
{
    StoredKeyEntries::Test::DacTestProcedureEntryV1 step;
    step.setCoreName(QLatin1String(core));
    step.setTargetVoltage(voltage);
    step.setTimestamp(timestamp);
    step.setQMax(qMax);
    return step;
}

// The step is tested alone and then as part of the summary. The call StoredStep("L2", 12.5,
// 3.0e-9, 500) occurs in both rows, so the same step has to be stored correctly on its own and
// inside a list.
TEST(EntryStoredKeys, TestSummaryAndItsStepsKeepTheirStoredNamesAndTypes)
{
    using StoredKeyEntries::Test::DacStatisticsContainerV1;
    using StoredKeyEntries::Test::DacTestProcedureEntryV1;
    using StoredKeyEntries::Test::DacTestSummaryV1;
    CheckStoredEntries({
        {"dac_test_procedure_entry_v1.bin",
         [] { return TrastorTests::WriteThroughParser(StoredStep("L2", 12.5, 3.0e-9, 500)); },
         [](const QByteArray &stored) {
             const auto step = TrastorTests::ReadThroughParser<DacTestProcedureEntryV1>(stored);
             ASSERT_TRUE(step);
             EXPECT_EQ(step->coreName(), QStringLiteral("L2"));
             EXPECT_EQ(step->targetVoltage(), 12.5);
             EXPECT_EQ(step->qMax(), 3.0e-9);
             // The suffix makes the literal unsigned like the timestamp, so that EXPECT_EQ does
             // not compare a signed with an unsigned number.
             EXPECT_EQ(step->timestamp(), 500U);
         }},
        {"dac_test_summary_v1.bin",
         [] {
             DacTestSummaryV1 summary;
             summary.setTestRef(QStringLiteral("test-9"));
             summary.setTestResult({QStringLiteral("E:invalid_cable")});
             summary.setU0(12.0);
             summary.setTopology(2);
             // The order of the steps is part of the stored data: the read side looks for "L1" at
             // position 0 and for the timestamp 500 at position 1.
             summary.setTestProcedureLive(
                 {StoredStep("L1", 6.0, 1.0e-9, 400), StoredStep("L2", 12.5, 3.0e-9, 500)});
             // The samples are pairs of voltage and charge that repeat the two steps above. "QMax"
             // gets both pairs, so its maximum is the larger charge, 3.0e-9. "QMaxL2" gets the
             // pair of the second step alone and therefore holds one sample.
             summary.setStatistics({{QStringLiteral("QMax"), DacStatisticsContainerV1::FromSamples(
                                                                 {{6.0, 1.0e-9}, {12.5, 3.0e-9}})},
                                    {QStringLiteral("QMaxL2"),
                                     DacStatisticsContainerV1::FromSamples({{12.5, 3.0e-9}})}});
             return TrastorTests::WriteThroughParser(summary);
         },
         [](const QByteArray &stored) {
             const auto summary = TrastorTests::ReadThroughParser<DacTestSummaryV1>(stored);
             ASSERT_TRUE(summary);
             EXPECT_EQ(summary->testRef(), QStringLiteral("test-9"));
             EXPECT_EQ(summary->testResult(), QStringList{QStringLiteral("E:invalid_cable")});
             EXPECT_EQ(summary->u0(), 12.0);
             EXPECT_EQ(summary->topology(), 2U);
             const auto steps = summary->testProcedureLive();
             // An ASSERT, because the two at() calls below need both elements; with a shorter list
             // they would go out of range.
             ASSERT_EQ(steps.size(), 2);
             EXPECT_EQ(steps.at(0).coreName(), QStringLiteral("L1"));
             EXPECT_EQ(steps.at(1).timestamp(), 500U);
             const auto statistics = summary->statistics();
             // The keys are compared together with their order. The extra parentheses keep the
             // comma inside the braces from splitting the arguments of the macro.
             EXPECT_EQ(statistics.keys(), (QStringList{"QMax", "QMaxL2"}));
             EXPECT_EQ(statistics.value(QStringLiteral("QMax")).maximum(), 3.0e-9);
             EXPECT_EQ(statistics.value(QStringLiteral("QMaxL2")).samples().size(), 1);
             // This looks at a new summary and not at the stored one: without a result having been
             // set, the list has to be empty.
             EXPECT_TRUE(DacTestSummaryV1().testResult().isEmpty());
         }},
    });
}

// Gives an image of one colour. The format matters for fill(): in Format_ARGB32 the raw pixel
// value it writes has the same layout as QRgb, so 0xff336699 is read back by pixel() as
// 0xff336699. In an indexed or 16-bit format the same number would stand for something else.
QImage StoredImage(const int width, const int height, const QRgb colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Three result entries that differ in what they hold: plain values and text lists, a list of
// structures, and images.
TEST(EntryStoredKeys, ResultEntriesKeepTheirStoredNamesAndTypes)
{
    using StoredKeyEntries::Results::DacResultProgressV1;
    using StoredKeyEntries::Results::Space2D::DacAnalysisResponseV1;
    using StoredKeyEntries::Results::Space3D::PatternV1;
    CheckStoredEntries({
        {"dac_result_progress_v1.bin",
         [] {
             DacResultProgressV1 progress;
             progress.setTaskId(QStringLiteral("ReflectionRequest"));
             progress.setReference(QStringLiteral("request-4"));
             progress.setFinished(true);
             progress.setProgress(50.0);
             // Both lists have one element. The texts differ, so details and response ids cannot
             // stand in for each other unnoticed.
             progress.setDetails({QStringLiteral("shot-1")});
             progress.setResponseUuids({QStringLiteral("response-1")});
             return TrastorTests::WriteThroughParser(progress);
         },
         [](const QByteArray &stored) {
             const auto progress = TrastorTests::ReadThroughParser<DacResultProgressV1>(stored);
             ASSERT_TRUE(progress);
             EXPECT_EQ(progress->taskId(), QStringLiteral("ReflectionRequest"));
             EXPECT_EQ(progress->reference(), QStringLiteral("request-4"));
             EXPECT_TRUE(progress->finished());
             EXPECT_EQ(progress->progress(), 50.0);
             EXPECT_EQ(progress->details(), QStringList{QStringLiteral("shot-1")});
             EXPECT_EQ(progress->responseUuids(), QStringList{QStringLiteral("response-1")});
         }},
        {"dac_analysis_response_v1.bin",
         [] {
             DacAnalysisResponseV1 response;
             response.setPeriodIndex(0);
             response.setPeriodBeginSampleIndex(120);
             response.setPeriodEndSampleIndex(480);
             // The interval has both bounds set before it is wrapped in a list of one. The read
             // side looks at the upper bound, 80.0; the lower one, 10.0, is covered by the
             // comparison of the bytes.
             Shared::DoubleInterval range;
             range.lower = 10.0;
             range.upper = 80.0;
             response.setSearchedPhaseRanges({range});
             // Just the flag is assigned; the other fields stay as the constructor leaves them.
             // The fixture therefore also fixes how a candidate without peaks or samples of its
             // own is written, and a changed default in the structure can show up here.
             DacAnalysisResponseV1::ReflectionCandidate candidate;
             candidate.leadingFlag = false;
             response.setReflectionCandidates({candidate});
             response.setShotDataRef(QStringLiteral("shot-1"));
             response.setReference(QStringLiteral("request-4"));
             return TrastorTests::WriteThroughParser(response);
         },
         [](const QByteArray &stored) {
             const auto response = TrastorTests::ReadThroughParser<DacAnalysisResponseV1>(stored);
             ASSERT_TRUE(response);
             EXPECT_EQ(response->reference(), QStringLiteral("request-4"));
             EXPECT_EQ(response->shotDataRef(), QStringLiteral("shot-1"));
             EXPECT_EQ(response->periodIndex(), 0);
             EXPECT_EQ(response->periodBeginSampleIndex(), 120);
             EXPECT_EQ(response->periodEndSampleIndex(), 480);
             // The size is asserted first because at(0) needs an element. The same holds for the
             // candidates two lines further on.
             ASSERT_EQ(response->searchedPhaseRanges().size(), 1);
             EXPECT_EQ(response->searchedPhaseRanges().at(0).upper, 80.0);
             ASSERT_EQ(response->reflectionCandidates().size(), 1);
             EXPECT_FALSE(response->reflectionCandidates().at(0).leadingFlag);
         }},
        {"pd_pattern_v1.bin",
         [] {
             PatternV1 pattern;
             // The two images differ in size and colour, 2 by 2 and 2 by 1, so exchanging them is
             // noticed by the size checks alone.
             pattern.setImage(StoredImage(2, 2, 0xff336699));
             pattern.setOverflow(StoredImage(2, 1, 0xffcc0000));
             pattern.setMaxScaleY(1.5);
             pattern.setBipolar(true);
             return TrastorTests::WriteThroughParser(pattern);
         },
         [](const QByteArray &stored) {
             const auto pattern = TrastorTests::ReadThroughParser<PatternV1>(stored);
             ASSERT_TRUE(pattern);
             EXPECT_EQ(pattern->image().size(), QSize(2, 2));
             // Position (1, 1) is the last pixel of the 2 by 2 image, so the check reaches the end
             // of the pixel data and not just its beginning.
             EXPECT_EQ(pattern->image().pixel(1, 1), 0xff336699);
             EXPECT_EQ(pattern->overflow().size(), QSize(2, 1));
             EXPECT_EQ(pattern->maxScaleY(), 1.5);
             EXPECT_TRUE(pattern->bipolar());
             // The scaling is not set while writing, so this is the value the getter gives for a
             // pattern without one.
             EXPECT_EQ(pattern->axisScaling(), 0U);
         }},
    });
}

// Writes a whole first-version period through its setters. The numbers do not form the statistics
// of one set of samples: the absolute maximum is 11.0 while the maximum is 9.5. They are
// independent inputs, picked apart so that similar names can be told from each other.
TEST(EntryStoredKeys, PeriodEntryKeepsItsStoredNamesAndTypes)
{
    using StoredKeyEntries::Results::Space2D::PeriodV1;
    CheckStoredEntries({
        {"pd_period_v1.bin",
         [] {
             PeriodV1 period;
             period.setStartTime(0);
             period.setEndTime(480);
             period.setSampleRate(1.0e8);
             period.setPdHardwareCorrection(1.25);
             period.setPdCalibration(2.0);
             period.setTvHardwareCorrection(0.5);
             period.setTvCalibration(3.0);
             period.setFlags(2);
             // The four index setters get 7, 2, 9 and 4, and the four values next to them 9.5,
             // -1.5, 11.0 and 0.25. Writing one extreme under the name of another therefore
             // changes the result.
             period.setMaximumIndex(7);
             period.setMaximumValue(9.5);
             period.setMinimumIndex(2);
             period.setMinimumValue(-1.5);
             period.setAbsoluteMaximumIndex(9);
             period.setAbsoluteMaximumValue(11.0);
             period.setAbsoluteMinimumIndex(4);
             period.setAbsoluteMinimumValue(0.25);
             period.setCount(3);
             period.setAverage(4.25);
             return TrastorTests::WriteThroughParser(period);
         },
         [](const QByteArray &stored) {
             const auto period = TrastorTests::ReadThroughParser<PeriodV1>(stored);
             ASSERT_TRUE(period);
             // Reads a part of what was written. The start time, for example, and the maximum
             // value are not looked at here; for these the comparison of the bytes is the check.
             EXPECT_EQ(period->endTime(), 480);
             EXPECT_EQ(period->sampleRate(), 1.0e8);
             EXPECT_EQ(period->pdHardwareCorrection(), 1.25);
             EXPECT_EQ(period->pdCalibration(), 2.0);
             EXPECT_EQ(period->tvHardwareCorrection(), 0.5);
             EXPECT_EQ(period->tvCalibration(), 3.0);
             EXPECT_EQ(period->flags(), 2);
             EXPECT_EQ(period->maximumIndex(), 7U);
             EXPECT_EQ(period->minimumValue(), -1.5);
             EXPECT_EQ(period->absoluteMaximumValue(), 11.0);
             EXPECT_EQ(period->absoluteMinimumIndex(), 4U);
             EXPECT_EQ(period->count(), 3U);
             EXPECT_EQ(period->average(), 4.25);
         }},
    });
}

// Four small entries that carry a number or a few numbers with a unit. Each row uses a unit of its
// own, from "Hz" to "kV", which makes a mix-up of rows easy to see in a failure message.
TEST(EntryStoredKeys, ScalarPdResultsKeepTheirStoredNamesAndTypes)
{
    namespace Scalar = StoredKeyEntries::Results::Space1D;
    CheckStoredEntries({
        {"result_frequency_v1.bin",
         [] {
             Scalar::FrequencyV1 frequency;
             // The value has a fraction, so storing or reading it as an integer would turn 50.5
             // into another number and be noticed.
             frequency.setValue(50.5);
             frequency.setUnit(QStringLiteral("Hz"));
             frequency.setSource(QStringLiteral("artificial"));
             return TrastorTests::WriteThroughParser(frequency);
         },
         [](const QByteArray &stored) {
             const auto frequency = TrastorTests::ReadThroughParser<Scalar::FrequencyV1>(stored);
             ASSERT_TRUE(frequency);
             EXPECT_EQ(frequency->value(), 50.5);
             EXPECT_EQ(frequency->unit(), QStringLiteral("Hz"));
             EXPECT_EQ(frequency->source(), QStringLiteral("artificial"));
         }},
        {"result_signalmaxvalues_v1.bin",
         [] {
             Scalar::QmaxInformationV1 qMax;
             qMax.setAbsoluteMaximumValue(120.0);
             qMax.setAbsoluteMinimumValue(80.0);
             // The peak is handed over like the other two values. Here it equals the larger of
             // them, 120.0, but the test does not derive it.
             qMax.setAbsolutePeakValue(120.0);
             qMax.setUnit(QStringLiteral("pC"));
             return TrastorTests::WriteThroughParser(qMax);
         },
         [](const QByteArray &stored) {
             const auto qMax = TrastorTests::ReadThroughParser<Scalar::QmaxInformationV1>(stored);
             ASSERT_TRUE(qMax);
             EXPECT_EQ(qMax->absoluteMaximumValue(), 120.0);
             EXPECT_EQ(qMax->absoluteMinimumValue(), 80.0);
             EXPECT_EQ(qMax->absolutePeakValue(), 120.0);
             EXPECT_EQ(qMax->unit(), QStringLiteral("pC"));
         }},
        {"result_signalvalue_v1.bin",
         [] {
             Scalar::SignalValueV1 signal;
             signal.setValue(33.25);
             signal.setUnit(QStringLiteral("nC"));
             return TrastorTests::WriteThroughParser(signal);
         },
         [](const QByteArray &stored) {
             const auto signal = TrastorTests::ReadThroughParser<Scalar::SignalValueV1>(stored);
             ASSERT_TRUE(signal);
             EXPECT_EQ(signal->value(), 33.25);
             EXPECT_EQ(signal->unit(), QStringLiteral("nC"));
         }},
        {"result_voltage_v1.bin",
         [] {
             Scalar::VoltageV1 voltage;
             // Both voltages are set separately. Although 12.0 / 8.5 is about 1.41, as for a sine,
             // the entry is given the two numbers and the getters have to return exactly these.
             voltage.setRms(8.5);
             voltage.setPeak(12.0);
             voltage.setUnit(QStringLiteral("kV"));
             return TrastorTests::WriteThroughParser(voltage);
         },
         [](const QByteArray &stored) {
             const auto voltage = TrastorTests::ReadThroughParser<Scalar::VoltageV1>(stored);
             ASSERT_TRUE(voltage);
             EXPECT_EQ(voltage->rms(), 8.5);
             EXPECT_EQ(voltage->peak(), 12.0);
             EXPECT_EQ(voltage->unit(), QStringLiteral("kV"));
         }},
    });
}

// Two entries made mostly of lists of doubles. The alias Values keeps the expectations short; it
// names the container type that the getters are compared with.
TEST(EntryStoredKeys, DisplayedPeriodAndScopeKeepTheirStoredNamesAndTypes)
{
    using StoredKeyEntries::Results::Space2D::DisplayedPeriodV1;
    using StoredKeyEntries::Results::Space2D::DisplayedVoltageScopeV1;
    using Values = QVector<double>;
    CheckStoredEntries({
        {"pd_displayed_period_v1.bin",
         [] {
             DisplayedPeriodV1 period;
             period.setFlags(1);
             period.setSignal({1.0, 2.0});
             period.setPhase({10.0, 20.0});
             period.setV({0.5, -0.5});
             // The three gated lists repeat the second point of the full lists: signal 2.0, phase
             // 20.0 and voltage -0.5 are the elements at index 1 above. Full and gated lists have
             // different lengths, 2 and 1, so reading one for the other fails.
             period.setGatedSignal({2.0});
             period.setGatedPhase({20.0});
             period.setGatedV({-0.5});
             return TrastorTests::WriteThroughParser(period);
         },
         [](const QByteArray &stored) {
             const auto period = TrastorTests::ReadThroughParser<DisplayedPeriodV1>(stored);
             ASSERT_TRUE(period);
             EXPECT_EQ(period->flags(), 1U);
             EXPECT_EQ(period->signal(), (Values{1.0, 2.0}));
             EXPECT_EQ(period->phase(), (Values{10.0, 20.0}));
             EXPECT_EQ(period->v(), (Values{0.5, -0.5}));
             // The braces make a list with the one element 2.0. Round brackets would choose the
             // constructor that takes a size and give two zeros.
             EXPECT_EQ(period->gatedSignal(), Values{2.0});
             EXPECT_EQ(period->gatedPhase(), Values{20.0});
             EXPECT_EQ(period->gatedV(), Values{-0.5});
         }},
        {"pd_displayed_voltage_scope_v1.bin",
         [] {
             DisplayedVoltageScopeV1 scope;
             scope.setFrequency(50.0);
             scope.setMinimumValue(-2.0);
             scope.setMaximumValue(2.5);
             // Matches the two extremes set before it, 2.5 - (-2.0) = 4.5, but is passed in as a
             // value of its own.
             scope.setPeakPeakValue(4.5);
             scope.setResolution(1.0e-4);
             scope.setStart(0);
             scope.setVoltageSamples({0.1, 0.2});
             return TrastorTests::WriteThroughParser(scope);
         },
         [](const QByteArray &stored) {
             const auto scope = TrastorTests::ReadThroughParser<DisplayedVoltageScopeV1>(stored);
             ASSERT_TRUE(scope);
             EXPECT_EQ(scope->frequency(), 50.0);
             EXPECT_EQ(scope->minimumValue(), -2.0);
             EXPECT_EQ(scope->maximumValue(), 2.5);
             EXPECT_EQ(scope->peakPeakValue(), 4.5);
             EXPECT_EQ(scope->resolution(), 1.0e-4);
             EXPECT_EQ(scope->start(), 0);
             EXPECT_EQ(scope->voltageSamples(), (Values{0.1, 0.2}));
         }},
    });
}

// Covers samples wrapped in an entry of their own and ring buffers as property values. Two lambdas
// at the top make and unpack the rings, so that the rows can state plain numbers.
TEST(EntryStoredKeys, VoltageScopeAndChargeHistoryKeepTheirStoredNamesAndTypes)
{
    using StoredKeyEntries::Results::Space2D::QtUtDataV1;
    using StoredKeyEntries::Results::Space2D::SampleData;
    using StoredKeyEntries::Results::Space2D::SampleInformationV2;
    using StoredKeyEntries::Results::Space2D::VoltageScopeV1;
    using Ring = CommonDRELM::Tools::CircularBuffer<double>;
    // Fills three of four places, so the ring does not wrap and its oldest value stays at index 0.
    // The factor scales 1, 2 and 3: ringOf(10.0) holds 10, 20 and 30. As the ring is not full, the
    // fixture also covers the case where size and capacity differ.
    const auto ringOf = [](const double factor) {
        Ring ring(4);
        for (const double each : {1.0, 2.0, 3.0})
            ring.push(each * factor);
        return ring;
    };
    // Copies the ring to a vector from the first value to the last. The loop runs to size(), not
    // to the capacity, so the free fourth place does not appear in the result.
    const auto valuesOf = [](const Ring &ring) {
        QVector<double> values;
        for (quint32 i = 0; i < ring.size(); ++i)
            values.append(ring.at(i));
        return values;
    };
    CheckStoredEntries({
        {"pd_voltage_scope_v1.bin",
         [] {
             SampleInformationV2 samples;
             samples.setSampleData({0.25, -0.5, 1.0});
             VoltageScopeV1 scope;
             scope.setSamples(samples);
             scope.setHardwareCorrection(1.5);
             scope.setCalibration(0.002);
             scope.setSampleRate(2.0e6);
             return TrastorTests::WriteThroughParser(scope);
         },
         [](const QByteArray &stored) {
             const auto scope = TrastorTests::ReadThroughParser<VoltageScopeV1>(stored);
             ASSERT_TRUE(scope);
             EXPECT_EQ(scope->sampleRate(), 2.0e6);
             EXPECT_EQ(scope->hardwareCorrection(), 1.5);
             EXPECT_EQ(scope->calibration(), 0.002);
             // The expected samples are produced by the same class from the same three doubles.
             // The test thus does not have to know how a double is represented in SampleData; it
             // asks that the stored samples equal freshly written ones.
             SampleInformationV2 written;
             written.setSampleData({0.25, -0.5, 1.0});
             QVector<SampleData> expected;
             // getSampleData reports success by its return value and delivers the samples through
             // its parameter, so the list is of use just when this holds.
             ASSERT_TRUE(written.getSampleData(expected));
             QVector<SampleData> samples;
             ASSERT_TRUE(scope->samples().getSampleData(samples));
             // Needed next to the comparison below: two empty lists would be equal as well, while
             // 3 shows that samples were really read.
             EXPECT_EQ(samples.size(), 3);
             EXPECT_EQ(samples, expected);
         }},
        {"pd_qt_ut_data_v1.bin",
         [&ringOf] {
             // The rows capture the two lambdas by reference. That works because
             // CheckStoredEntries calls the rows before it returns, while the locals of this test
             // still exist.
             QtUtDataV1 history;
             history.setVoltage(ringOf(10.0));
             history.setQiec(ringOf(1.0e-12));
             // A plain unsigned number between the rings. It happens to equal the factor of the
             // timestamps, 500, whose ring holds 500, 1000 and 1500.
             history.setSampleRate(500U);
             history.setTimestamp(ringOf(500.0));
             return TrastorTests::WriteThroughParser(history);
         },
         [&valuesOf](const QByteArray &stored) {
             const auto history = TrastorTests::ReadThroughParser<QtUtDataV1>(stored);
             ASSERT_TRUE(history);
             EXPECT_EQ(history->sampleRate(), 500U);
             EXPECT_EQ(valuesOf(history->voltage()), (QVector<double>{10.0, 20.0, 30.0}));
             EXPECT_EQ(valuesOf(history->qiec()), (QVector<double>{1.0e-12, 2.0e-12, 3.0e-12}));
             EXPECT_EQ(valuesOf(history->timestamp()), (QVector<double>{500.0, 1000.0, 1500.0}));
         }},
    });
}

// The second-version period stores its peaks as a list of structures. The list is built before the
// rows because one lambda writes it and the other compares with it.
TEST(EntryStoredKeys, SecondVersionPeriodKeepsItsStoredNamesAndTypes)
{
    using StoredKeyEntries::Results::Space2D::PeakData;
    using StoredKeyEntries::Results::Space2D::PeriodV2;
    // Makes two default peaks whose fields are then filled in. The first one keeps the default of
    // its flags and the second one gets 0x10, so both a peak with and one without an explicit flag
    // value are stored.
    QVector<PeakData> peaks(2);
    peaks[0].amplitude = 120;
    peaks[0].voltage = -40;
    // Both positions, 1005 and 1480, lie between the start time 1000 and the end time 1500 given
    // to the period below. Amplitude and voltage have opposite signs in each peak, so exchanging
    // the two fields or losing a sign changes the data.
    peaks[0].position = 1005;
    peaks[1].amplitude = -75;
    peaks[1].voltage = 60;
    peaks[1].position = 1480;
    peaks[1].flags = 0x10;
    CheckStoredEntries({
        {"pd_period_v2.bin",
         [&peaks] {
             PeriodV2 period;
             period.setStartTime(1000);
             period.setEndTime(1500);
             period.setPeaks(peaks);
             period.setSampleRate(1.0e4);
             period.setFlags(1U);
             period.setPdHardwareCorrection(1.25);
             period.setPdCalibration(0.001);
             period.setTvHardwareCorrection(1.5);
             period.setTvCalibration(0.002);
             return TrastorTests::WriteThroughParser(period);
         },
         [&peaks](const QByteArray &stored) {
             const auto period = TrastorTests::ReadThroughParser<PeriodV2>(stored);
             ASSERT_TRUE(period);
             EXPECT_EQ(period->startTime(), 1000);
             EXPECT_EQ(period->endTime(), 1500);
             // Compares the whole list with the operator== of its elements, so a difference in a
             // compared field of either peak is enough to fail.
             EXPECT_EQ(period->peaks(), peaks);
             EXPECT_EQ(period->sampleRate(), 1.0e4);
             EXPECT_EQ(period->flags(), 1U);
             EXPECT_EQ(period->pdHardwareCorrection(), 1.25);
             EXPECT_EQ(period->pdCalibration(), 0.001);
             EXPECT_EQ(period->tvHardwareCorrection(), 1.5);
             EXPECT_EQ(period->tvCalibration(), 0.002);
         }},
    });
}

// The fixtures hold "<prefix> <n>" in each property, n counting on across the three entries in
// their declaration order.
template<typename Entry>
StoredEntryRow TextEntryRow(
    const char *fixture, const char *prefix, const int first,
    const std::vector<std::pair<QString (Entry::*)() const, void (Entry::*)(const QString &)>>
        &accessors)
{
    // Makes the text for one property. With the prefix "location" and first = 7, index 2 gives
    // "location 9". The prefix is kept as a pointer and has to outlive the row, which the string
    // literals passed by the callers do.
    const auto text = [prefix, first](const int index) {
        return QStringLiteral("%1 %2").arg(QLatin1String(prefix)).arg(first + index);
    };
    // Both functions copy the accessor list and the text lambda. They run after this function has
    // returned, when the list, usually a temporary of the caller, is gone; capturing it by
    // reference would leave them with a dangling one.
    return {fixture,
            [accessors, text] {
                Entry entry;
                // The position in the list decides the number in the text. The accessors therefore
                // have to stand in the order in which the fixture counts, and a new pair in the
                // middle would shift the texts of those after it.
                for (int index = 0; index < int(accessors.size()); ++index)
                    (entry.*accessors.at(index).second)(text(index));
                return TrastorTests::WriteThroughParser(entry);
            },
            [accessors, text](const QByteArray &stored) {
                const auto entry = TrastorTests::ReadThroughParser<Entry>(stored);
                // Stops before the getters are called through the parser's result. The loop below
                // would otherwise dereference an empty one.
                ASSERT_TRUE(entry);
                for (int index = 0; index < int(accessors.size()); ++index)
                    EXPECT_EQ(((*entry).*accessors.at(index).first)(), text(index));
            }};
}

// Uses the numbers 1 to 6: the description is "customer 1" and the reference "customer 6". As all
// texts differ, a setter that writes under the name of another property does not go unnoticed.
TEST(EntryStoredKeys, CustomerEntryKeepsItsStoredNames)
{
    using StoredKeyEntries::Customer::CustomerV1;
    CheckStoredEntries(
        {TextEntryRow<CustomerV1>("customer_v1.bin", "customer", 1,
                                  {{&CustomerV1::description, &CustomerV1::setDescription},
                                   {&CustomerV1::company, &CustomerV1::setCompany},
                                   {&CustomerV1::address, &CustomerV1::setAddress},
                                   {&CustomerV1::contactPerson, &CustomerV1::setContactPerson},
                                   {&CustomerV1::contactDetails, &CustomerV1::setContactDetails},
                                   {&CustomerV1::reference, &CustomerV1::setReference}})});
}

// Goes on with 7 after the last number of the customer. Eight accessors follow, so the location
// itself is "location 7" and the comment "location 14".
TEST(EntryStoredKeys, LocationEntryKeepsItsStoredNames)
{
    using StoredKeyEntries::Location::LocationV1;
    CheckStoredEntries(
        {TextEntryRow<LocationV1>("location_v1.bin", "location", 7,
                                  {{&LocationV1::location, &LocationV1::setLocation},
                                   {&LocationV1::subStationNear, &LocationV1::setSubStationNear},
                                   {&LocationV1::subStationFar, &LocationV1::setSubStationFar},
                                   {&LocationV1::city, &LocationV1::setCity},
                                   {&LocationV1::postalCode, &LocationV1::setPostalCode},
                                   {&LocationV1::country, &LocationV1::setCountry},
                                   {&LocationV1::gpsPosition, &LocationV1::setGpsPosition},
                                   {&LocationV1::comment, &LocationV1::setComment}})});
}

// Starts at 15, after the location's 14, and ends with the contact details as "person 18". Company
// and address exist in the customer entry too, but the prefix and the number keep their texts
// apart.
TEST(EntryStoredKeys, PersonEntryKeepsItsStoredNames)
{
    using StoredKeyEntries::Person::PersonV1;
    CheckStoredEntries(
        {TextEntryRow<PersonV1>("person_v1.bin", "person", 15,
                                {{&PersonV1::name, &PersonV1::setName},
                                 {&PersonV1::company, &PersonV1::setCompany},
                                 {&PersonV1::address, &PersonV1::setAddress},
                                 {&PersonV1::contactDetails, &PersonV1::setContactDetails}})});
}

// An entry of type T written with the fixture's values, and the check of those values read back.
template<typename T>
StoredEntryRow TypedEntryRow(const char *fixture, const std::function<void(T &)> &write,
                             const std::function<void(const T &)> &read)
{
    // Wraps the two functions so that they fit a row: the parser is called here, and the callers
    // deal with the entry alone. Both are copied into the lambdas because the row is used after
    // this function has returned. Callers have to name T, as it cannot be deduced from a lambda
    // passed for a std::function.
    return {fixture,
            [write] {
                // Starts from a default entry, so properties that the caller leaves alone are
                // stored with whatever the constructor gives them.
                T entry;
                write(entry);
                return TrastorTests::WriteThroughParser(entry);
            },
            [read](const QByteArray &stored) {
                const auto entry = TrastorTests::ReadThroughParser<T>(stored);
                // If the bytes cannot be read as a T, the caller's check is not called at all, so
                // it may take its parameter as a valid entry.
                ASSERT_TRUE(entry);
                read(*entry);
            }};
}

// Five entries around a recording, from navigation elements to annotations and actions. The first
// one nests another entry, and two hold values that are variants of no fixed type.
TEST(EntryStoredKeys, RecordingElementsKeepTheirStoredNamesAndTypes)
{
    namespace Recording = StoredKeyEntries::Recording;
    CheckStoredEntries({
        TypedEntryRow<Recording::PdTimeNavigationElementV1>(
            "pd_time_navigation_element_v1.bin",
            [](Recording::PdTimeNavigationElementV1 &element) {
                StoredKeyEntries::Results::Space1D::SignalValueV1 qiec;
                // The nested value is filled by its stored names, "Value" and "Unit", and not
                // through setters. The read side asks for "Value" in the same way, so this row
                // does not depend on the typed accessors of the nested entry.
                qiec.set(QStringLiteral("Value"), 2.5e-12);
                qiec.set(QStringLiteral("Unit"), QStringLiteral("C"));
                // The four numbers 12, 7, 4 and 30 are all different, which matters for the index
                // and the global index with their similar names.
                element.setStartingSecond(12);
                element.setPeriodBlockUuid(QStringLiteral("block-2"));
                element.setPeriodOffset(7);
                element.setIndex(4);
                element.setQiec(qiec);
                element.setGlobalIndex(30);
            },
            [](const Recording::PdTimeNavigationElementV1 &element) {
                EXPECT_EQ(element.startingSecond(), 12U);
                EXPECT_EQ(element.periodBlockUuid(), QStringLiteral("block-2"));
                EXPECT_EQ(element.periodOffset(), 7U);
                EXPECT_EQ(element.index(), 4U);
                EXPECT_EQ(element.qiec().get(QStringLiteral("Value")).toDouble(), 2.5e-12);
                EXPECT_EQ(element.globalIndex(), 30U);
            }),
        TypedEntryRow<Recording::PdReplayAnnotationV1>(
            "pd_replay_annotation_v1.bin",
            [](Recording::PdReplayAnnotationV1 &annotation) {
                annotation.setName(QStringLiteral("patternImage"));
                annotation.setValue(QStringLiteral("snapshot"));
            },
            [](const Recording::PdReplayAnnotationV1 &annotation) {
                EXPECT_EQ(annotation.name(), QStringLiteral("patternImage"));
                // The getter returns a QVariant, so the expected text is wrapped in one as well.
                EXPECT_EQ(annotation.value(), QVariant(QStringLiteral("snapshot")));
            }),
        TypedEntryRow<Recording::PdReplayActionV1>(
            "pd_replay_action_v1.bin",
            [](Recording::PdReplayActionV1 &action) {
                action.setPath(QStringLiteral("pd/channel1/gain"));
                // New and old value are variants here holding an int. They get different numbers,
                // 3 and 2, so that a pair of exchanged names is noticed.
                action.setNewValue(3);
                action.setOldValue(2);
            },
            [](const Recording::PdReplayActionV1 &action) {
                EXPECT_EQ(action.path(), QStringLiteral("pd/channel1/gain"));
                EXPECT_EQ(action.newValue(), QVariant(3));
                EXPECT_EQ(action.oldValue(), QVariant(2));
            }),
        TypedEntryRow<Recording::PdGlobalNavigationElementV1>(
            "pd_global_navigation_element_v1.bin",
            [](Recording::PdGlobalNavigationElementV1 &element) {
                // The type is an enumerator, and the getter has to give back the same enumerator
                // and not just some number.
                element.setType(Recording::ConfigChangeElement);
                element.setClassification(QStringLiteral("pd_channel"));
                element.setName(QStringLiteral("Channel 1"));
                // Entry and element are referred to by separate texts, "entry-1" and "element-6";
                // the test does not look up either of them.
                element.setEntryUuid(QStringLiteral("entry-1"));
                element.setElementUuid(QStringLiteral("element-6"));
            },
            [](const Recording::PdGlobalNavigationElementV1 &element) {
                EXPECT_EQ(element.type(), Recording::ConfigChangeElement);
                EXPECT_EQ(element.classification(), QStringLiteral("pd_channel"));
                EXPECT_EQ(element.name(), QStringLiteral("Channel 1"));
                EXPECT_EQ(element.entryUuid(), QStringLiteral("entry-1"));
                EXPECT_EQ(element.elementUuid(), QStringLiteral("element-6"));
            }),
        TypedEntryRow<Recording::PdReplayQtUtOverviewV1>(
            "pd_replay_qtut_overview_v1.bin",
            [](Recording::PdReplayQtUtOverviewV1 &point) {
                // One point with values of very different size, from 3.5e-12 to 100000000. They
                // are compared exactly, so a detour through a type with fewer digits would show in
                // 3.5e-12.
                point.setVoltage(1200.0);
                point.setQiec(3.5e-12);
                point.setTimestamp(42.0);
                point.setSampleRate(100000000U);
            },
            [](const Recording::PdReplayQtUtOverviewV1 &point) {
                EXPECT_EQ(point.voltage(), 1200.0);
                EXPECT_EQ(point.qiec(), 3.5e-12);
                EXPECT_EQ(point.timestamp(), 42.0);
                EXPECT_EQ(point.sampleRate(), 100000000U);
            }),
    });
}

// A procedure is a name, a type and a list of steps. Name and type are both texts, "ramp" and
// "absolute", and can be told apart in a failure.
TEST(EntryStoredKeys, ProcedureEntryKeepsItsStoredNamesAndTypes)
{
    using StoredKeyEntries::Procedure::ProcedureV1;
    CheckStoredEntries({TypedEntryRow<ProcedureV1>(
        "dac_procedure_v1.bin",
        [](ProcedureV1 &procedure) {
            procedure.setName(QStringLiteral("ramp"));
            procedure.setType(QStringLiteral("absolute"));
            procedure.setSteps({0.5, 1.0, 1.5});
        },
        [](const ProcedureV1 &procedure) {
            EXPECT_EQ(procedure.name(), QStringLiteral("ramp"));
            EXPECT_EQ(procedure.type(), QStringLiteral("absolute"));
            // The round brackets of the constructor call already shield the commas from the macro,
            // so no further pair is needed around the expression.
            EXPECT_EQ(procedure.steps(), QVector<double>({0.5, 1.0, 1.5}));
        })});
}

// Covers two calibrations and the request for their analysis. Besides the stored values, it checks
// what the getters give for nested entries and lists that were not filled in.
TEST(EntryStoredKeys, CalibrationEntriesKeepTheirStoredNamesAndTypes)
{
    namespace Calibration = StoredKeyEntries::Calibration;
    CheckStoredEntries({
        TypedEntryRow<Calibration::DacTdrCalibrationV1>(
            "dac_tdr_calibration_v1.bin",
            [](Calibration::DacTdrCalibrationV1 &calibration) {
                calibration.setPdHardwareCorrection(1.25);
                calibration.setSampleRate(100000000.0);
                calibration.setGain(5);
                calibration.setSaturation(87.5);
                // The number 3 sets the two lowest bits. The read side does not compare the number
                // but asks for one named flag, which has to be among these bits.
                calibration.setFlags(3);
            },
            [](const Calibration::DacTdrCalibrationV1 &calibration) {
                EXPECT_EQ(calibration.pdHardwareCorrection(), 1.25);
                EXPECT_EQ(calibration.sampleRate(), 100000000.0);
                EXPECT_EQ(calibration.gain(), 5U);
                EXPECT_EQ(calibration.saturation(), 87.5);
                EXPECT_TRUE(calibration.isFlagSet(
                    Calibration::DacTdrCalibrationV1::RecalculatedFromCurrentTdr));
                // Neither the calibration data nor the curve or the peak is set while writing. The
                // GUIDs show that the getters still give entries of the right type, so callers can
                // use the nested entry without one having been assigned.
                EXPECT_EQ(calibration.calibrationData().getGuid(),
                          StoredKeyEntries::Results::Space2D::SampleInformationV1::Guid());
                EXPECT_EQ(
                    calibration.dampingCurve().getGuid(),
                    StoredKeyEntries::Results::Space2D::DacTdrDampingCurveInformationV1::Guid());
                EXPECT_EQ(calibration.peakDataSignal().getGuid(),
                          StoredKeyEntries::Results::Space2D::DacPeakInformationV1::Guid());
            }),
        TypedEntryRow<Calibration::DacPdCalibrationV1>(
            "dac_pd_calibration_v1.bin",
            [](Calibration::DacPdCalibrationV1 &calibration) {
                // Here the calibration data is a plain list of doubles, unlike the entry returned
                // under the same getter name by the calibration above.
                calibration.setCalibrationData({1.0, 2.0});
                calibration.setSampleRate(25000000.0);
                // Correction and calibration factor get 1.1 and 2.2, so taking one for the other
                // is noticed although both are doubles with similar names.
                calibration.setPdHardwareCorrection(1.1);
                calibration.setPdCalibration(2.2);
                calibration.setGain(4);
                calibration.setCalibrationStatus(QStringLiteral("valid"));
                calibration.setSignalInputLevel(QStringLiteral("ok"));
                calibration.setSaturation(55.0);
                calibration.setAbsoluteMaximumValue(0.75);
            },
            [](const Calibration::DacPdCalibrationV1 &calibration) {
                EXPECT_EQ(calibration.calibrationData(), QVector<double>({1.0, 2.0}));
                EXPECT_EQ(calibration.sampleRate(), 25000000.0);
                EXPECT_EQ(calibration.pdHardwareCorrection(), 1.1);
                EXPECT_EQ(calibration.pdCalibration(), 2.2);
                EXPECT_EQ(calibration.gain(), 4U);
                EXPECT_EQ(calibration.calibrationStatus(), QStringLiteral("valid"));
                EXPECT_EQ(calibration.signalInputLevel(), QStringLiteral("ok"));
                EXPECT_EQ(calibration.saturation(), 55.0);
                EXPECT_EQ(calibration.absoluteMaximumValue(), 0.75);
                // Peak data is not written in this row, so the getter has to give an empty list
                // for it.
                EXPECT_TRUE(calibration.peakData().isEmpty());
            }),
        TypedEntryRow<Calibration::DacCalibrationAnalysisRequestV1>(
            "dac_calibration_analysis_request_v1.bin",
            [](Calibration::DacCalibrationAnalysisRequestV1 &request) {
                // Kinds without a name are stored as written before: as texts.
                request.set(QStringLiteral("CalibrationAnalysisSourceType"), QStringLiteral("pd"));
                // This kind is covered by the comparison of the bytes; the read side asks for the
                // source alone.
                request.set(QStringLiteral("CalibrationAnalysisDestinationType"),
                            QStringLiteral("tdr"));
                request.setElementUuid(QStringLiteral("element-3"));
                request.setDataEntryName(QStringLiteral("drelm_dac_shot"));
            },
            [](const Calibration::DacCalibrationAnalysisRequestV1 &request) {
                EXPECT_EQ(request.elementUuid(), QStringLiteral("element-3"));
                EXPECT_EQ(request.dataEntryName(), QStringLiteral("drelm_dac_shot"));
                // The source was stored as the text "pd", and the typed getter has to turn that
                // into the kind with the number 0. The cast is there because the expectation is
                // given as a number.
                EXPECT_EQ(int(request.source()), 0);
            }),
    });
}

// Used alone for dac_test_meta_v1.bin and nested for dac_test_v1.bin. CheckStoredMetaInformation
// is its counterpart: a value changed here has to be changed there and no longer matches the two
// fixtures.
StoredKeyEntries::Test::MetaInformationV1 StoredMetaInformation()
{
    StoredKeyEntries::Test::MetaInformationV1 meta;
    // The times are given in UTC, so the stored bytes do not depend on the time zone of the
    // machine that runs the test. Created, start and end are 10:00, 10:05 and 11:30, three
    // different times in their natural order.
    meta.setCreated(QDateTime(QDate(2026, 3, 4), QTime(10, 0), Qt::UTC));
    meta.setStart(QDateTime(QDate(2026, 3, 4), QTime(10, 5), Qt::UTC));
    meta.setEnd(QDateTime(QDate(2026, 3, 4), QTime(11, 30), Qt::UTC));
    meta.setStatus(2);
    meta.setComment(QStringLiteral("dry weather"));
    meta.setInfoText(QStringLiteral("second attempt"));
    meta.setFlags(StoredKeyEntries::Test::MetaInformationV1::ImportedMeasurement);
    return meta;
}

// Serves as the read function of the entry's own row and is also called by the check of the whole
// test. It returns void and takes a const reference so that it fits the std::function of
// TypedEntryRow without a lambda around it.
void CheckStoredMetaInformation(const StoredKeyEntries::Test::MetaInformationV1 &meta)
{
    EXPECT_EQ(meta.created(), QDateTime(QDate(2026, 3, 4), QTime(10, 0), Qt::UTC));
    EXPECT_EQ(meta.start(), QDateTime(QDate(2026, 3, 4), QTime(10, 5), Qt::UTC));
    EXPECT_EQ(meta.end(), QDateTime(QDate(2026, 3, 4), QTime(11, 30), Qt::UTC));
    EXPECT_EQ(meta.status(), 2);
    EXPECT_EQ(meta.comment(), QStringLiteral("dry weather"));
    EXPECT_EQ(meta.infoText(), QStringLiteral("second attempt"));
    // Asks for the flag by name, so the expectation does not depend on the number behind it.
    EXPECT_TRUE(meta.testFlag(StoredKeyEntries::Test::MetaInformationV1::ImportedMeasurement));
}

// The five references end in different numbers, from "cable-1" to "procedure-5". They are plain
// texts that do not have to lead to an existing entry; the test is about which name each one is
// stored under.
StoredKeyEntries::Test::ConfigurationV1 StoredConfiguration()
{
    StoredKeyEntries::Test::ConfigurationV1 configuration;
    configuration.setCableRef(QStringLiteral("cable-1"));
    configuration.setLocationRef(QStringLiteral("location-2"));
    configuration.setCustomerRef(QStringLiteral("customer-3"));
    configuration.setTesterRef(QStringLiteral("person-4"));
    configuration.setProcedureRef(QStringLiteral("procedure-5"));
    return configuration;
}

// The counterpart of StoredConfiguration. The tester is expected as "person-4", so its text names
// the kind of entry referred to and not the property.
void CheckStoredConfiguration(const StoredKeyEntries::Test::ConfigurationV1 &configuration)
{
    EXPECT_EQ(configuration.cableRef(), QStringLiteral("cable-1"));
    EXPECT_EQ(configuration.locationRef(), QStringLiteral("location-2"));
    EXPECT_EQ(configuration.customerRef(), QStringLiteral("customer-3"));
    EXPECT_EQ(configuration.testerRef(), QStringLiteral("person-4"));
    EXPECT_EQ(configuration.procedureRef(), QStringLiteral("procedure-5"));
}

// Tests the two parts of a test entry alone before the entry that contains them. If a part is at
// fault, its own row fails as well, and if just the last row fails, the cause lies in the outer
// entry.
TEST(EntryStoredKeys, TestEntriesKeepTheirStoredNamesAndTypes)
{
    namespace Test = StoredKeyEntries::Test;
    CheckStoredEntries({
        TypedEntryRow<Test::MetaInformationV1>(
            "dac_test_meta_v1.bin",
            [](Test::MetaInformationV1 &meta) { meta = StoredMetaInformation(); },
            CheckStoredMetaInformation),
        TypedEntryRow<Test::ConfigurationV1>(
            "dac_test_configuration_v1.bin",
            [](Test::ConfigurationV1 &configuration) { configuration = StoredConfiguration(); },
            CheckStoredConfiguration),
        TypedEntryRow<Test::TestV1>(
            "dac_test_v1.bin",
            [](Test::TestV1 &test) {
                // The nested entries come from the same functions as the rows above, so the three
                // fixtures have to agree on these values.
                test.setMetaData(StoredMetaInformation());
                test.setConfiguration(StoredConfiguration());
                test.setUsedDevices({QStringLiteral("DAC-00417")});
                test.setMeasureMode(QStringLiteral("DAC"));
            },
            [](const Test::TestV1 &test) {
                // The getters return the nested entries, which the shared checks then examine in
                // full. These helpers use EXPECT, so a difference in the meta data does not keep
                // the configuration from being checked.
                CheckStoredMetaInformation(test.metaData());
                CheckStoredConfiguration(test.configuration());
                EXPECT_EQ(test.usedDevices(), QStringList{QStringLiteral("DAC-00417")});
                EXPECT_EQ(test.measureMode(), QStringLiteral("DAC"));
            }),
    });
}

// Covers five entries with results or series of samples. The first is written by property keys
// instead of setters; a later test writes the same fixture, dac_result_v1.bin, through the
// setters, and both ways have to end in the same bytes.
TEST(EntryStoredKeys, ResultAndOverTimeEntriesKeepTheirStoredNamesAndTypes)
{
    namespace Test = StoredKeyEntries::Test;
    namespace ResultNames = Test::TestPropertyNames::Result;
    CheckStoredEntries({
        TypedEntryRow<Test::DacResultV1>(
            "dac_result_v1.bin",
            [](Test::DacResultV1 &result) {
                WriteEntryProperty(result, ResultNames::ShotDataRef, QStringLiteral("shot-5"));
                // A braced list has no type of its own, so the type of the value has to come from
                // the key VoltageSamples. The same goes for the zero crossings, which are
                // integers.
                WriteEntryProperty(result, ResultNames::VoltageSamples, {1.0, -1.0});
                WriteEntryProperty(result, ResultNames::TargetVoltage, 12.5);
                WriteEntryProperty(result, ResultNames::QMax, 3e-10);
                WriteEntryProperty(result, ResultNames::QNoiseLevel, 2e-12);
                WriteEntryProperty(result, ResultNames::RawNoiseLevel, 17);
                WriteEntryProperty(result, ResultNames::Capacitance, 4.5e-7);
                WriteEntryProperty(result, ResultNames::DampingFactor, 0.02);
                WriteEntryProperty(result, ResultNames::TanDeltaCable, 0.003);
                WriteEntryProperty(result, ResultNames::Frequency, 250.0);
                WriteEntryProperty(result, ResultNames::Offset, 0.5);
                WriteEntryProperty(result, ResultNames::ZeroCrossings, {3, 9});
            },
            [](const Test::DacResultV1 &result) {
                // Looks at those typed getters that the later test of the same fixture leaves out.
                // The raw noise level is read by its key here and through its getter there.
                EXPECT_EQ(result.targetVoltage(), 12.5);
                EXPECT_EQ(result.qMax(), 3e-10);
                EXPECT_EQ(result.frequency(), 250.0);
                EXPECT_EQ(result.offset(), 0.5);
                EXPECT_EQ(result.zeroCrossings(), QVector<int>({3, 9}));
                EXPECT_EQ(ReadEntryProperty(result, ResultNames::RawNoiseLevel), 17);
            }),
        TypedEntryRow<Test::VlfResultV1>(
            "vlf_result_v1.bin",
            [](Test::VlfResultV1 &result) {
                // This entry is written through its setters, with numbers of its own: 18.0 and 0.1
                // in place of the 12.5 and 250.0 used for the result above.
                result.setShotDataRef(QStringLiteral("shot-6"));
                result.setVoltageSamples({2.0});
                result.setTargetVoltage(18.0);
                result.setQMax(1e-10);
                result.setFrequency(0.1);
            },
            [](const Test::VlfResultV1 &result) {
                EXPECT_EQ(result.shotDataRef(), QStringLiteral("shot-6"));
                EXPECT_EQ(result.voltageSamples(), QVector<double>({2.0}));
                EXPECT_EQ(result.targetVoltage(), 18.0);
                EXPECT_EQ(result.qMax(), 1e-10);
                // 0.1 has no exact binary form. The exact comparison therefore asks that the
                // double is stored with full precision; a value rounded to float would not be
                // equal.
                EXPECT_EQ(result.frequency(), 0.1);
            }),
        TypedEntryRow<Test::VlfVoltageOverTimeV1>(
            "vlf_voltage_over_time_v1.bin",
            [](Test::VlfVoltageOverTimeV1 &samples) {
                // This entry and the one in the next row have the same three properties. They are
                // kept apart by the core, "L1" and "L3", and by their samples.
                samples.setTestRef(QStringLiteral("test-9"));
                samples.setCoreName(QStringLiteral("L1"));
                samples.setSamples({1.5, 2.5});
            },
            [](const Test::VlfVoltageOverTimeV1 &samples) {
                EXPECT_EQ(samples.testRef(), QStringLiteral("test-9"));
                EXPECT_EQ(samples.coreName(), QStringLiteral("L1"));
                EXPECT_EQ(samples.samples(), QVector<double>({1.5, 2.5}));
            }),
        TypedEntryRow<Test::LeakageCurrentOverTimeV1>(
            "leakage_current_over_time_v1.bin",
            [](Test::LeakageCurrentOverTimeV1 &samples) {
                samples.setTestRef(QStringLiteral("test-9"));
                samples.setCoreName(QStringLiteral("L3"));
                // A list with a single small value, where the row above has two, so both a longer
                // and a one-element series are stored.
                samples.setSamples({0.001});
            },
            [](const Test::LeakageCurrentOverTimeV1 &samples) {
                EXPECT_EQ(samples.testRef(), QStringLiteral("test-9"));
                EXPECT_EQ(samples.coreName(), QStringLiteral("L3"));
                EXPECT_EQ(samples.samples(), QVector<double>({0.001}));
            }),
        TypedEntryRow<Test::DacStatisticsContainerV1>(
            "dac_statistics_container_v1.bin",
            [](Test::DacStatisticsContainerV1 &statistics) {
                // Replaces the default entry by one computed from two pairs. The statistics are
                // taken over the second number of a pair: 1.0 and 3.0 give the average 2.0, the
                // minimum 1.0 and the maximum 3.0. Taken over the first numbers, 0.0 and 1.0, the
                // average would be 0.5.
                statistics = Test::DacStatisticsContainerV1::FromSamples({{0.0, 1.0}, {1.0, 3.0}});
            },
            [](const Test::DacStatisticsContainerV1 &statistics) {
                EXPECT_EQ(statistics.average(), 2.0);
                EXPECT_EQ(statistics.minimum(), 1.0);
                EXPECT_EQ(statistics.maximum(), 3.0);
                EXPECT_EQ(statistics.samples().size(), 2);
            }),
    });
}

// Gives the entry four samples and nothing else. Count, extremes, indices and average are expected
// to follow from setSampleData, so this test fixes both how they are computed and how they are
// stored.
TEST(EntryStoredKeys, SampleListKeepsItsStoredNamesAndTypes)
{
    using StoredKeyEntries::Results::Space2D::SampleData;
    using StoredKeyEntries::Results::Space2D::SampleInformationV1;
    namespace SampleNames = StoredKeyEntries::Results::Space2D::SampleInformationPropertyNames;
    CheckStoredEntries({TypedEntryRow<SampleInformationV1>(
        "dac_sample_information_v1.bin",
        [](SampleInformationV1 &samples) {
            // The list is small enough to check by hand. The largest value is 5 at index 2 and the
            // smallest -7 at index 1. Without the sign, the largest is 7 at index 1 and the
            // smallest 1 at index 3. The average is (3 - 7 + 5 + 1) / 4 = 0.5.
            samples.setSampleData(QVector<qint32>{3, -7, 5, 1});
        },
        [](const SampleInformationV1 &samples) {
            QVector<SampleData> values;
            ASSERT_TRUE(samples.getSampleData(values));
            // The size has to be certain before at(1) is used for the negative sample.
            ASSERT_EQ(values.size(), 4);
            EXPECT_EQ(values.at(1).value, -7);
            EXPECT_EQ(samples.count(), 4U);
            EXPECT_EQ(samples.maximumIndex(), 2U);
            EXPECT_EQ(samples.maximumValue(), 5);
            EXPECT_EQ(samples.minimumIndex(), 1U);
            EXPECT_EQ(samples.minimumValue(), -7);
            EXPECT_EQ(samples.absoluteMaximumIndex(), 1U);
            // The absolute maximum is the size of the sample without its sign: -7 at index 1
            // counts as 7 and so beats the 5 at index 2.
            EXPECT_EQ(samples.absoluteMaximumValue(), 7);
            EXPECT_EQ(samples.absoluteMinimumIndex(), 3U);
            EXPECT_EQ(samples.absoluteMinimumValue(), 1);
            EXPECT_EQ(samples.average(), 0.5);
            // The extremes are stored as int, their indices and the count as unsigned.
            EXPECT_EQ(samples.variant(SampleNames::MaximumValue).userType(), int(QMetaType::Int));
            // The typed getter would convert a number of another type and hide the difference.
            // variant() gives the stored value itself, so its type can be checked; ULongLong is
            // the metatype of quint64.
            EXPECT_EQ(samples.variant(SampleNames::Count).userType(), int(QMetaType::ULongLong));
        })});
}

// The pulse is stored alone and then used to build a damping curve, which keeps two positions
// taken from pulses.
TEST(EntryStoredKeys, PulseAndDampingCurveKeepTheirStoredNamesAndTypes)
{
    using StoredKeyEntries::Results::Space2D::DacPeakInformationV1;
    using StoredKeyEntries::Results::Space2D::DacTdrDampingCurveInformationV1;
    // Peak, start and end are 40, 32 and 56, all different. That matters for the curve: its start
    // index of 40 can then come from the peak position alone and not from where the pulse begins.
    const auto storedPulse = [] {
        DacPeakInformationV1 peak;
        peak.setPeak(40);
        peak.setStart(32);
        peak.setEnd(56);
        peak.setArea(12.5);
        peak.setValue(3.25);
        peak.setWidth(6);
        // Sets one flag by name. The read side also asks for another flag, Reserved, which has to
        // stay clear, so setting a flag must not touch its neighbours.
        peak.setFlag(DacPeakInformationV1::Marked, true);
        return peak;
    };
    CheckStoredEntries({
        TypedEntryRow<DacPeakInformationV1>(
            "dac_peak_information_v1.bin",
            [&storedPulse](DacPeakInformationV1 &peak) { peak = storedPulse(); },
            [](const DacPeakInformationV1 &peak) {
                EXPECT_EQ(peak.peak(), 40U);
                EXPECT_EQ(peak.start(), 32U);
                EXPECT_EQ(peak.end(), 56U);
                EXPECT_EQ(peak.area(), 12.5);
                EXPECT_EQ(peak.value(), 3.25);
                EXPECT_EQ(peak.width(), 6U);
                EXPECT_TRUE(peak.isFlagSet(DacPeakInformationV1::Marked));
                EXPECT_FALSE(peak.isFlagSet(DacPeakInformationV1::Reserved));
            }),
        TypedEntryRow<DacTdrDampingCurveInformationV1>(
            "dac_tdr_damping_curve_information_v1.bin",
            [&storedPulse](DacTdrDampingCurveInformationV1 &curve) {
                // Just the peak position of the second pulse is set, because that is what the end
                // index of the curve is expected to be.
                DacPeakInformationV1 later;
                later.setPeak(96);
                curve.setRatio(0.5);
                curve.setDampingFactorAlpha(0.0125);
                // The order of the arguments counts: the first pulse gives the start index 40 and
                // the second one the end index 96.
                curve.setPeakIndices(storedPulse(), later);
            },
            [](const DacTdrDampingCurveInformationV1 &curve) {
                EXPECT_EQ(curve.ratio(), 0.5);
                EXPECT_EQ(curve.dampingFactorAlpha(), 0.0125);
                EXPECT_EQ(curve.startIndex(), 40U);
                EXPECT_EQ(curve.endIndex(), 96U);
            }),
    });
}

// A block holds its periods through shared pointers, so this test checks the stored values and
// also what happens to the pointers when a block is copied.
TEST(EntryStoredKeys, PeriodBlockKeepsItsStoredNamesAndTypes)
{
    using StoredKeyEntries::Results::Space2D::PeriodBlockV1;
    using StoredKeyEntries::Results::Space2D::PeriodV2;
    CheckStoredEntries({TypedEntryRow<PeriodBlockV1>(
        "pd_period_block_v1.bin",
        [](PeriodBlockV1 &block) {
            // Allocated as a shared object because the block takes pointers. Three values are set;
            // the other properties of the period keep their defaults and are part of the stored
            // bytes with them, as far as the parser writes them.
            const auto period = std::make_shared<PeriodV2>();
            period->setStartTime(1000);
            period->setEndTime(1500);
            period->setSampleRate(1.0e4);
            block.setPeriods({period});
        },
        [](const PeriodBlockV1 &block) {
            const auto periods = block.periods();
            ASSERT_EQ(periods.size(), 1);
            // A list of the right length could still hold a null pointer, so the element itself is
            // checked before it is dereferenced.
            ASSERT_TRUE(periods.at(0));
            EXPECT_EQ(periods.at(0)->startTime(), 1000);
            EXPECT_EQ(periods.at(0)->endTime(), 1500);
            EXPECT_EQ(periods.at(0)->sampleRate(), 1.0e4);
            // A copied block refers to the same periods.
            const PeriodBlockV1 copy(block);
            // Compares the pointers and not the contents. A copy with periods of its own would
            // fail here even if their values were equal, so a change made through one block's
            // period is seen through the other.
            EXPECT_EQ(copy.periods().at(0), periods.at(0));
        })});
}

// Used at three levels: as an entry of its own, inside the core and inside the core of the cable.
// A changed value affects the three fixtures and the expectations in CheckStoredCore.
StoredKeyEntries::Cable::CableJointV1 StoredJoint()
{
    namespace CableNames = StoredKeyEntries::Cable::CablePropertyNames;
    StoredKeyEntries::Cable::CableJointV1 joint;
    // The cast gives the literal the unsigned 64-bit type; a bare 0 would be an int.
    WriteEntryProperty(joint, CableNames::Index, quint64(0));
    // The offset has a setter, while the properties around it are written by their keys. The row
    // for the joint thus covers both ways of access in one entry.
    joint.setOffset(120.5);
    // Given in UTC, like the other dates in these tests, so the result is the same in any time
    // zone.
    WriteEntryProperty(joint, CableNames::DateOfManufacture,
                       QDateTime(QDate(2019, 5, 6), QTime(8, 0), Qt::UTC));
    WriteEntryProperty(joint, CableNames::Material, QStringLiteral("resin"));
    WriteEntryProperty(joint, CableNames::Comment, QStringLiteral("repaired"));
    return joint;
}

// A core with a name and a single joint. The cable test stores it alone and as the one core of the
// cable.
StoredKeyEntries::Cable::CableCoreV1 StoredCore()
{
    StoredKeyEntries::Cable::CableCoreV1 core;
    core.setName(QStringLiteral("L1"));
    core.setJoints({StoredJoint()});
    return core;
}

// Checks a core together with its joint and is shared by the three rows of the cable test. When
// the number of joints is wrong, the ASSERT leaves this function alone and the caller goes on with
// its own checks.
void CheckStoredCore(const StoredKeyEntries::Cable::CableCoreV1 &core)
{
    namespace CableNames = StoredKeyEntries::Cable::CablePropertyNames;
    EXPECT_EQ(core.name(), QStringLiteral("L1"));
    const auto joints = core.joints();
    ASSERT_EQ(joints.size(), 1);
    EXPECT_EQ(joints.at(0).offset(), 120.5);
    // The index is 0 here, which a default could also give; the other joint properties have values
    // that show the joint was really read.
    EXPECT_EQ(ReadEntryProperty(joints.at(0), CableNames::Index), 0U);
    EXPECT_EQ(ReadEntryProperty(joints.at(0), CableNames::Material), QStringLiteral("resin"));
    EXPECT_EQ(ReadEntryProperty(joints.at(0), CableNames::Comment), QStringLiteral("repaired"));
    EXPECT_EQ(ReadEntryProperty(joints.at(0), CableNames::DateOfManufacture),
              QDateTime(QDate(2019, 5, 6), QTime(8, 0), Qt::UTC));
}

// Goes up the nesting step by step: joint, core, cable. The first fixture that fails points to the
// level at which storing goes wrong.
TEST(EntryStoredKeys, CableEntriesKeepTheirStoredNamesAndTypes)
{
    namespace Cable = StoredKeyEntries::Cable;
    namespace CableNames = Cable::CablePropertyNames;
    // Declared outside the rows because writing and reading both use it. The lambdas of the cable
    // row capture it by reference, which holds since the rows run within this test.
    const QDateTime manufactured(QDate(2015, 2, 3), QTime(0, 0), Qt::UTC);
    // The topology is stored as a mode id, not as the enumerator. The id is computed with the
    // library's own conversion, so the test does not repeat its number.
    const quint64 singleCore = CommonDRELM::DAC::utils::ConvertDacCableTopologyToModeId(
        CommonDRELM::DAC::OnePhaseSingleCore);
    CheckStoredEntries({
        TypedEntryRow<Cable::CableJointV1>(
            "dac_cable_joint_v1.bin", [](Cable::CableJointV1 &joint) { joint = StoredJoint(); },
            [](const Cable::CableJointV1 &joint) {
                // Puts the joint that was read into a new core so that CheckStoredCore can be used
                // for it. The name "L1" has nothing to do with the fixture; it is set because that
                // function expects it.
                Cable::CableCoreV1 core;
                core.setJoints({joint});
                core.setName(QStringLiteral("L1"));
                CheckStoredCore(core);
            }),
        TypedEntryRow<Cable::CableCoreV1>(
            "dac_cable_core_v1.bin", [](Cable::CableCoreV1 &core) { core = StoredCore(); },
            CheckStoredCore),
        TypedEntryRow<Cable::CableV1>(
            "dac_cable_v1.bin",
            [&](Cable::CableV1 &cable) {
                WriteEntryProperty(cable, CableNames::Name, QStringLiteral("feeder 7"));
                WriteEntryProperty(cable, CableNames::DateOfManufacture, manufactured);
                cable.setLength(1250.0);
                WriteEntryProperty(cable, CableNames::Material, QStringLiteral("XLPE"));
                // The three voltages get different numbers, 12000, 20000 and 24000. Their keys
                // differ in a letter or two, so a mix-up is easy to make and would show here.
                WriteEntryProperty(cable, CableNames::U0, 12000.0);
                WriteEntryProperty(cable, CableNames::U, 20000.0);
                WriteEntryProperty(cable, CableNames::Um, 24000.0);
                WriteEntryProperty(cable, CableNames::Topology, singleCore);
                cable.setCores({StoredCore()});
                WriteEntryProperty(cable, CableNames::Ancestor, QStringLiteral("cable-0"));
                // Two references, so that the order of the list is covered as well; the read side
                // expects "tdr-1" before "tdr-2".
                cable.setTdrCalibrationRefs({QStringLiteral("tdr-1"), QStringLiteral("tdr-2")});
                cable.setVelocity(160.0);
            },
            [&](const Cable::CableV1 &cable) {
                EXPECT_EQ(cable.name(), QStringLiteral("feeder 7"));
                EXPECT_EQ(ReadEntryProperty(cable, CableNames::DateOfManufacture), manufactured);
                EXPECT_EQ(cable.length(), 1250.0);
                EXPECT_EQ(ReadEntryProperty(cable, CableNames::Material), QStringLiteral("XLPE"));
                EXPECT_EQ(cable.u0(), 12000.0);
                EXPECT_EQ(ReadEntryProperty(cable, CableNames::U), 20000.0);
                EXPECT_EQ(ReadEntryProperty(cable, CableNames::Um), 24000.0);
                EXPECT_EQ(cable.topology(), singleCore);
                // Follows from the topology: the id made from OnePhaseSingleCore must not count as
                // a cable with several cores.
                EXPECT_FALSE(cable.isMultiCoreCable());
                // One core is expected, in line with the topology. The check comes first because
                // at(0) below needs an element.
                ASSERT_EQ(cable.cores().size(), 1);
                CheckStoredCore(cable.cores().at(0));
                EXPECT_EQ(ReadEntryProperty(cable, CableNames::Ancestor),
                          QStringLiteral("cable-0"));
                EXPECT_EQ(cable.tdrCalibrationRefs(),
                          (QStringList{QStringLiteral("tdr-1"), QStringLiteral("tdr-2")}));
                EXPECT_EQ(cable.velocity(), 160.0);
            }),
    });
}

// Writes dac_result_v1.bin a second time, now through the setters. Together with the earlier test
// it shows that a setter and the property key behind it lead to the same stored data.
TEST(EntryStoredKeys, DacResultAccessorsWriteAndReadTheStoredResult)
{
    using StoredKeyEntries::Results::Space2D::PeriodV1;
    using StoredKeyEntries::Test::DacResultV1;
    CheckStoredEntries({TypedEntryRow<DacResultV1>(
        "dac_result_v1.bin",
        [](DacResultV1 &result) {
            result.setShotDataRef(QStringLiteral("shot-5"));
            // The earlier test does not write period data at all and has to produce the same
            // bytes. Setting a default period must therefore leave the entry as its constructor
            // made it.
            result.setPeriodData(PeriodV1());
            result.setVoltageSamples({1.0, -1.0});
            result.setTargetVoltage(12.5);
            result.setQMax(3e-10);
            result.setQNoiseLevel(2e-12);
            result.setRawNoiseLevel(17);
            result.setCapacitance(4.5e-7);
            result.setDampingFactor(0.02);
            result.setTanDeltaCable(0.003);
            result.setFrequency(250.0);
            result.setOffset(0.5);
            // The crossings are integers, 3 and 9. They are written here and read back in the
            // earlier test of this fixture.
            result.setZeroCrossings({3, 9});
        },
        [](const DacResultV1 &result) {
            EXPECT_EQ(result.shotDataRef(), QStringLiteral("shot-5"));
            // The period holds defaults alone, so its type is what can be checked, and the GUID
            // tells it.
            EXPECT_EQ(result.periodData().getGuid(), PeriodV1::Guid());
            EXPECT_EQ(result.voltageSamples(), QVector<double>({1.0, -1.0}));
            EXPECT_EQ(result.qNoiseLevel(), 2e-12);
            EXPECT_EQ(result.rawNoiseLevel(), 17);
            EXPECT_EQ(result.capacitance(), 4.5e-7);
            EXPECT_EQ(result.dampingFactor(), 0.02);
            EXPECT_EQ(result.tanDeltaCable(), 0.003);
        })});
}

// The request carries the shots to examine, the phase ranges and two numbers that steer the
// analysis. Lists and numbers are read back through getters, and the last check concerns a request
// in which nothing was set.
TEST(EntryStoredKeys, ReflectionRequestKeepsItsStoredNamesAndTypes)
{
    using StoredKeyEntries::Results::Space2D::DacAnalysisRequestV1;
    CheckStoredEntries({TypedEntryRow<DacAnalysisRequestV1>(
        "dac_analysis_request_v1.bin",
        [](DacAnalysisRequestV1 &request) {
            Shared::DoubleInterval range;
            range.lower = 15.0;
            range.upper = 75.0;
            // Two references in a fixed order; the read side compares the whole list, so dropping
            // or exchanging one of them fails.
            request.setShotDataRefs({QStringLiteral("shot-1"), QStringLiteral("shot-2")});
            request.setPhaseRanges({range});
            // Differs from the default of 10 that is checked below. If the ratio were not found
            // under its stored name, a getter falling back to the default would give 10 and not
            // 20.
            request.setRatio(20);
            request.setReflectionDeadTime(64);
        },
        [](const DacAnalysisRequestV1 &request) {
            EXPECT_EQ(request.shotDataRefs(),
                      (QStringList{QStringLiteral("shot-1"), QStringLiteral("shot-2")}));
            ASSERT_EQ(request.phaseRanges().size(), 1);
            EXPECT_EQ(request.phaseRanges().at(0).lower, 15.0);
            EXPECT_EQ(request.phaseRanges().at(0).upper, 75.0);
            EXPECT_EQ(request.ratio(), 20);
            EXPECT_EQ(request.reflectionDeadTime(), 64U);
            // Belongs to a new request and not to the stored one: code that does not set a ratio
            // gets 10, and changing that default would change its requests.
            EXPECT_EQ(DacAnalysisRequestV1().ratio(), 10);
        })});
}

// The entry for one side of the data source. The type is stored as the text "far", and the data as
// a list of text references, not as the samples themselves.
TEST(EntryStoredKeys, DoubleSideDataSourceKeepsItsStoredNamesAndTypes)
{
    using StoredKeyEntries::Results::Space2D::DacAnalysisDoubleSideDataSourceV1;
    CheckStoredEntries({TypedEntryRow<DacAnalysisDoubleSideDataSourceV1>(
        "dac_analysis_double_side_data_source_v1.bin",
        [](DacAnalysisDoubleSideDataSourceV1 &source) {
            source.setType(QStringLiteral("far"));
            // Given as a double, so the getter is compared with exactly 1250.0.
            source.setLength(1250.0);
            source.setData({QStringLiteral("entry-1")});
        },
        [](const DacAnalysisDoubleSideDataSourceV1 &source) {
            EXPECT_EQ(source.type(), QStringLiteral("far"));
            EXPECT_EQ(source.length(), 1250.0);
            EXPECT_EQ(source.data(), QStringList{QStringLiteral("entry-1")});
        })});
}

} // namespace
