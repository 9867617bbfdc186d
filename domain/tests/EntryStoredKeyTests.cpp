// The typed accessors of the entries against raw data stored before they existed: written through
// them an entry makes the same bytes, and stored raw data reads back the values it holds.
#include "Entries/ParserRoundTrip.h"

#include <CommonDRELM/Entries/Calibration/DacPdCalibrationV1.h>
#include <CommonDRELM/Entries/Customer/CustomerV1.h>
#include <CommonDRELM/Entries/Device/DacDeviceV1.h>
#include <CommonDRELM/Entries/Location/LocationV1.h>
#include <CommonDRELM/Entries/Person/PersonV1.h>
#include <CommonDRELM/Entries/Results/DacResultProgressV1.h>
#include <CommonDRELM/Entries/Results/Space1D/DacEnvironmentConditionV1.h>
#include <CommonDRELM/Entries/Results/Space1D/FrequencyV1.h>
#include <CommonDRELM/Entries/Results/Space1D/QmaxInformationV1.h>
#include <CommonDRELM/Entries/Results/Space1D/SignalValueV1.h>
#include <CommonDRELM/Entries/Results/Space1D/VoltageV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisResponseV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataReferenceV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DisplayedPeriodV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DisplayedVoltageScopeV1.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodV1.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodV2.h>
#include <CommonDRELM/Entries/Results/Space2D/QtUtDataV1.h>
#include <CommonDRELM/Entries/Results/Space2D/VoltageScopeV1.h>
#include <CommonDRELM/Entries/Results/Space3D/PatternV1.h>
#include <CommonDRELM/Entries/Test/DacTestSummaryV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Entries/Test/TestShotReferenceV1.h>

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace StoredKeyEntries = CommonDRELM::Entries;

// Reads a whole fixture by its bare file name. A file that can't be opened and a file with no
// content both give an empty array, so callers need one check on emptiness to catch either case
// before they compare or parse.
QByteArray StoredFixture(const char *name)
{
    // The directory macro is joined to the path by adjacent literals, so it has to expand to a
    // string literal; a macro that names a variable would not compile here.
    QFile file(QStringLiteral(TRASTOR_TEST_FIXTURES_DIR "/entries/") + QLatin1String(name));
    // The file is opened without the Text flag, so no line ending is translated. Stored entries
    // are binary, and the comparison in CheckStoredEntries needs the bytes exactly as they lie on
    // disk.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One fixture checked in both directions. The two functions share no state: write builds an entry
// from scratch and returns its bytes, while read is given the bytes of the file. A property
// renamed consistently in setter and getter would survive a plain round trip, but fails against
// the fixture.
struct StoredEntryRow
{
    // File name below the entries directory, also used as the label of failures. The row does not
    // own the text; the rows here pass string literals, which outlive it.
    const char *fixture;
    // The entry with the fixture's values, written through the typed accessors.
    std::function<QByteArray()> write;
    // Checks the typed accessors of the entry read from the fixture.
    std::function<void(const QByteArray &)> read;
};

// Runs the rows in order. A fatal failure in this function, such as an unreadable fixture, ends it
// and leaves the later rows unrun. A fatal failure inside a row's read function returns from that
// function alone, so the loop goes on with the next row.
void CheckStoredEntries(const std::vector<StoredEntryRow> &rows)
{
    for (const auto &row : rows) {
        // The trace lasts until the end of the iteration, so failures raised inside the row's read
        // function also carry the fixture name. Without it they would show just a line in a
        // lambda.
        SCOPED_TRACE(row.fixture);
        const QByteArray stored = StoredFixture(row.fixture);
        // Guards both steps below: with an empty array, the comparison and the parsing would
        // report confusing follow-up failures in place of the unreadable fixture.
        ASSERT_FALSE(stored.isEmpty());
        // Compares byte for byte, so a changed property name, value type or order of writing shows
        // up even where the entry would still read back correctly. The failure is not fatal, so
        // the read check still runs and tells whether one direction or both are broken.
        EXPECT_EQ(row.write(), stored);
        row.read(stored);
    }
}

// Builds the device for two fixtures: its own and the shot that contains it. A value changed here
// alters the bytes expected of both dac_device_v1.bin and dac_shot_v1.bin. ADC resolution and gain
// factors are left unset on purpose of the device test, which expects 0 and an empty list for
// them.
StoredKeyEntries::Device::DacDeviceV1 StoredDevice()
{
    StoredKeyEntries::Device::DacDeviceV1 device;
    device.setSerialNumber(QStringLiteral("DAC-00417"));
    device.setDeviceType(QStringLiteral("DAC 80"));
    device.setInductance(0.85);
    return device;
}

// Builds a shot that nests two entries by value, environment and device, and a third inside a
// QVariant. The bytes of the shot fixture therefore also depend on how those nested types are
// written, so a change to one of them can fail the shot row as well.
StoredKeyEntries::Test::ShotV1 StoredShot()
{
    // The environment readings are text, not numbers: "21.5" goes in and is compared as a string,
    // so a change to a numeric property would alter both the stored type and the accessors.
    StoredKeyEntries::Results::Space1D::DacEnvironmentConditionV1 environment;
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
    // The empty list is passed explicitly, and the read side expects an empty list back; the shot
    // fixture therefore says nothing about how calibrations with content are stored.
    shot.setPdCalibrations({});
    // Raw data is held as a QVariant, so the link has to be wrapped with its own concrete type.
    // The read side asks for exactly this type again; wrapping a pointer to the link instead would
    // make a variant of another type.
    shot.setRawData(QVariant::fromValue(link));
    return shot;
}

// Covers the shot with its nested entries and the small entry that refers to a shot by two
// strings. Both use "test-9" as the test reference, but the rows are independent and nothing is
// looked up between them.
TEST(EntryStoredKeys, ShotEntriesKeepTheirStoredNamesAndTypes)
{
    CheckStoredEntries({
        {"dac_shot_v1.bin", [] { return TrastorTests::WriteThroughParser(StoredShot()); },
         [](const QByteArray &stored) {
             const auto shot =
                 TrastorTests::ReadThroughParser<StoredKeyEntries::Test::ShotV1>(stored);
             // Fatal, because the checks below dereference the result; a failed read must leave
             // the lambda before that.
             ASSERT_TRUE(shot);
             EXPECT_EQ(shot->coreName(), QStringLiteral("L2"));
             EXPECT_EQ(shot->testRef(), QStringLiteral("test-9"));
             EXPECT_EQ(shot->targetVoltage(), 12.5);
             EXPECT_EQ(shot->gain(), 3);
             EXPECT_EQ(shot->measurementType(), 2);
             EXPECT_TRUE(shot->pdCalibrations().isEmpty());
             EXPECT_EQ(shot->device().serialNumber(), QStringLiteral("DAC-00417"));
             const auto environment = shot->environment();
             EXPECT_EQ(environment.temperature(), QStringLiteral("21.5"));
             EXPECT_EQ(environment.pressure(), QStringLiteral("1013"));
             EXPECT_EQ(environment.humidity(), QStringLiteral("48"));
             // Checked before the variant is unpacked: QVariant::value gives a default-constructed
             // object when it can't convert, so a raw data value of another type would otherwise
             // show up as mere differences in the two strings.
             ASSERT_TRUE(shot->hasRawDataReference());
             const auto link =
                 shot->rawData().value<StoredKeyEntries::Results::Space2D::DacRawDataReferenceV1>();
             EXPECT_EQ(link.rawDataRef(), QStringLiteral("raw-7"));
             EXPECT_EQ(link.rawDataEntryRef(), QStringLiteral("entry-3"));
         }},
        {"dac_test_shot_reference_v1.bin",
         [] {
             StoredKeyEntries::Test::TestShotReferenceV1 reference;
             reference.setShotDataRef(QStringLiteral("shot-5"));
             reference.setTestRef(QStringLiteral("test-9"));
             return TrastorTests::WriteThroughParser(reference);
         },
         [](const QByteArray &stored) {
             // The template argument names the type that is expected back, and the result is
             // tested before use, as in the other rows.
             const auto reference =
                 TrastorTests::ReadThroughParser<StoredKeyEntries::Test::TestShotReferenceV1>(
                     stored);
             ASSERT_TRUE(reference);
             EXPECT_EQ(reference->shotDataRef(), QStringLiteral("shot-5"));
             EXPECT_EQ(reference->testRef(), QStringLiteral("test-9"));
         }},
    });
}

// Checks the device on its own, so that a failure in the shot row can be told apart: if this row
// passes and the shot fails, the cause is more likely in the shot or in the nesting than in the
// device's own properties.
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
             // Compared exactly. 0.85 has no finite binary form, so a detour through single
             // precision would change it and fail here, whereas a value such as 12.5 would pass
             // unharmed.
             EXPECT_EQ(device->inductance(), 0.85);
             // StoredDevice sets neither this value nor the gain factors, so these two checks fix
             // what a reader gets for properties left at their defaults.
             EXPECT_EQ(device->adcResolution(), 0);
             EXPECT_TRUE(device->gainFactors().isEmpty());
         }},
    });
}

// Builds one step of a test procedure. Voltage and charge are neighbouring doubles that the
// compiler can't tell apart when swapped: the call with "L2", 12.5, 3.0e-9, 500 means voltage
// 12.5, qMax 3.0e-9 and timestamp 500. The core name is converted as Latin-1.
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

// Checks a step by itself and then inside a summary. The L2 step has the same values in both rows,
// so a fault in the step's own format should fail both, while one in the list or the statistics
// should fail the second alone.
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
             EXPECT_EQ(step->timestamp(), 500U);
         }},
        {"dac_test_summary_v1.bin",
         [] {
             DacTestSummaryV1 summary;
             summary.setTestRef(QStringLiteral("test-9"));
             summary.setTestResult({QStringLiteral("E:invalid_cable")});
             summary.setU0(12.0);
             summary.setTopology(2);
             // The order of the list is part of the stored data: the read side expects L1 at index
             // 0 and the timestamp 500 of the L2 step at index 1.
             summary.setTestProcedureLive(
                 {StoredStep("L1", 6.0, 1.0e-9, 400), StoredStep("L2", 12.5, 3.0e-9, 500)});
             // The statistics are keyed by name, and their samples are pairs of voltage and charge
             // that match the steps above. "QMax" takes both pairs, while "QMaxL2" takes the pair
             // of the L2 step alone, which is why the read side expects a single sample there.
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
             // The size is asserted before the steps are indexed, since at() must not be called
             // beyond the end of the list.
             ASSERT_EQ(steps.size(), 2);
             EXPECT_EQ(steps.at(0).coreName(), QStringLiteral("L1"));
             EXPECT_EQ(steps.at(1).timestamp(), 500U);
             const auto statistics = summary->statistics();
             // Compares the keys in order as well as in content. The extra parentheses keep the
             // comma inside the braces from splitting the macro's arguments.
             EXPECT_EQ(statistics.keys(), (QStringList{"QMax", "QMaxL2"}));
             // The maximum is taken over the second value of the pairs: of 1.0e-9 and 3.0e-9 the
             // larger is 3.0e-9. Had it been taken over the first value, the result would be 12.5.
             EXPECT_EQ(statistics.value(QStringLiteral("QMax")).maximum(), 3.0e-9);
             EXPECT_EQ(statistics.value(QStringLiteral("QMaxL2")).samples().size(), 1);
             // Uses a fresh summary and not the stored one: a summary without a result must report
             // an empty list, not a list holding one empty string.
             EXPECT_TRUE(DacTestSummaryV1().testResult().isEmpty());
         }},
    });
}

// Makes an image of one colour whose content is fully determined. A new QImage has uninitialised
// pixels, so without the fill the written bytes could differ from run to run. The pixel format is
// fixed too, as it decides how the colour value, with alpha in the top byte, is laid out.
QImage StoredImage(const int width, const int height, const QRgb colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Covers three result types with different kinds of content: string lists and flags, lists of
// plain structs, and images. Some read checks look at part of what was written; the remaining
// values are held by the byte comparison alone.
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
             // The one-element list is compared as a whole, so both its length and its text are
             // checked; no parentheses are needed, as the braces hold no comma.
             EXPECT_EQ(progress->details(), QStringList{QStringLiteral("shot-1")});
             EXPECT_EQ(progress->responseUuids(), QStringList{QStringLiteral("response-1")});
         }},
        {"dac_analysis_response_v1.bin",
         [] {
             DacAnalysisResponseV1 response;
             response.setPeriodIndex(0);
             response.setPeriodBeginSampleIndex(120);
             response.setPeriodEndSampleIndex(480);
             // The interval is filled member by member and then stored as a list of one. The read
             // side looks at the upper bound, 80.0, while the lower bound, 10.0, takes part
             // through the byte comparison.
             Shared::DoubleInterval range;
             range.lower = 10.0;
             range.upper = 80.0;
             response.setSearchedPhaseRanges({range});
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
             // Asserted before at(0), and again for the candidates below, because an empty list
             // would make the access invalid and could end the whole test program.
             ASSERT_EQ(response->searchedPhaseRanges().size(), 1);
             EXPECT_EQ(response->searchedPhaseRanges().at(0).upper, 80.0);
             ASSERT_EQ(response->reflectionCandidates().size(), 1);
             EXPECT_FALSE(response->reflectionCandidates().at(0).leadingFlag);
         }},
        {"pd_pattern_v1.bin",
         [] {
             PatternV1 pattern;
             pattern.setImage(StoredImage(2, 2, 0xff336699));
             pattern.setOverflow(StoredImage(2, 1, 0xffcc0000));
             pattern.setMaxScaleY(1.5);
             pattern.setBipolar(true);
             return TrastorTests::WriteThroughParser(pattern);
         },
         [](const QByteArray &stored) {
             const auto pattern = TrastorTests::ReadThroughParser<PatternV1>(stored);
             ASSERT_TRUE(pattern);
             // The two images have different sizes, 2 by 2 and 2 by 1, so mixing up image and
             // overflow is seen from the size alone. Pixel (1, 1) is the last of the first image,
             // which shows that its content came back down to the end.
             EXPECT_EQ(pattern->image().size(), QSize(2, 2));
             EXPECT_EQ(pattern->image().pixel(1, 1), 0xff336699);
             EXPECT_EQ(pattern->overflow().size(), QSize(2, 1));
             EXPECT_EQ(pattern->maxScaleY(), 1.5);
             EXPECT_TRUE(pattern->bipolar());
             // The writer leaves the axis scaling alone, so this expects the default of 0 after
             // reading.
             EXPECT_EQ(pattern->axisScaling(), 0U);
         }},
    });
}

// Writes a period with its precomputed figures. Within each group the values differ, such as 1.25,
// 2.0, 0.5 and 3.0 for the corrections and calibrations, or 7, 2, 9 and 4 for the indices, so two
// accessors bound to each other's stored names can't cancel out.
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
             EXPECT_EQ(period->endTime(), 480);
             EXPECT_EQ(period->sampleRate(), 1.0e8);
             EXPECT_EQ(period->pdHardwareCorrection(), 1.25);
             EXPECT_EQ(period->pdCalibration(), 2.0);
             EXPECT_EQ(period->tvHardwareCorrection(), 0.5);
             EXPECT_EQ(period->tvCalibration(), 3.0);
             // Compared with a signed literal, while the indices and the count below use unsigned
             // ones. Signedness belongs to what is stored for a property, so a changed accessor
             // type should be weighed against the fixture and not just against these literals.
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

// Covers four small results that pair numbers with a unit. The unit is stored as free text beside
// the value, and the expected numbers are those passed in, with no scaling by the unit: 33.25 with
// "nC" reads back as 33.25.
TEST(EntryStoredKeys, ScalarPdResultsKeepTheirStoredNamesAndTypes)
{
    namespace Scalar = StoredKeyEntries::Results::Space1D;
    CheckStoredEntries({
        {"result_frequency_v1.bin",
         [] {
             Scalar::FrequencyV1 frequency;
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
             // Maximum, minimum and peak are set one by one; the entry is expected to return them
             // as stored, here 120.0, 80.0 and 120.0.
             qMax.setAbsoluteMaximumValue(120.0);
             qMax.setAbsoluteMinimumValue(80.0);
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
             voltage.setRms(8.5);
             voltage.setPeak(12.0);
             voltage.setUnit(QStringLiteral("kV"));
             return TrastorTests::WriteThroughParser(voltage);
         },
         [](const QByteArray &stored) {
             const auto voltage = TrastorTests::ReadThroughParser<Scalar::VoltageV1>(stored);
             ASSERT_TRUE(voltage);
             // Both figures must come back as stored and not one worked out from the other: 12.0
             // divided by the square root of two is about 8.485, not the 8.5 expected here.
             EXPECT_EQ(voltage->rms(), 8.5);
             EXPECT_EQ(voltage->peak(), 12.0);
             EXPECT_EQ(voltage->unit(), QStringLiteral("kV"));
         }},
    });
}

// Covers the two entries that hold curves as lists of doubles, next to scalar figures. The values
// are written ready-made, so these rows check storage and not how a displayed curve is computed.
TEST(EntryStoredKeys, DisplayedPeriodAndScopeKeepTheirStoredNamesAndTypes)
{
    using StoredKeyEntries::Results::Space2D::DisplayedPeriodV1;
    using StoredKeyEntries::Results::Space2D::DisplayedVoltageScopeV1;
    using Values = QVector<double>;
    CheckStoredEntries({
        {"pd_displayed_period_v1.bin",
         [] {
             // The three full lists run in parallel by index, and the gated lists repeat their
             // second point: signal 2.0, phase 20.0 and voltage -0.5. As gated and full lists
             // differ in length, reading one in place of the other fails.
             DisplayedPeriodV1 period;
             period.setFlags(1);
             period.setSignal({1.0, 2.0});
             period.setPhase({10.0, 20.0});
             period.setV({0.5, -0.5});
             period.setGatedSignal({2.0});
             period.setGatedPhase({20.0});
             period.setGatedV({-0.5});
             return TrastorTests::WriteThroughParser(period);
         },
         [](const QByteArray &stored) {
             const auto period = TrastorTests::ReadThroughParser<DisplayedPeriodV1>(stored);
             ASSERT_TRUE(period);
             EXPECT_EQ(period->flags(), 1U);
             // Parentheses are needed around lists of two values, since the preprocessor would
             // take the comma in the braces as the start of another macro argument. The
             // one-element lists below do without; their braces still matter, as they make a list
             // holding 2.0 and not a list of that size.
             EXPECT_EQ(period->signal(), (Values{1.0, 2.0}));
             EXPECT_EQ(period->phase(), (Values{10.0, 20.0}));
             EXPECT_EQ(period->v(), (Values{0.5, -0.5}));
             EXPECT_EQ(period->gatedSignal(), Values{2.0});
             EXPECT_EQ(period->gatedPhase(), Values{20.0});
             EXPECT_EQ(period->gatedV(), Values{-0.5});
         }},
        {"pd_displayed_voltage_scope_v1.bin",
         [] {
             // The figures agree with one another, 2.5 minus -2.0 being 4.5, but the peak-to-peak
             // value is set on its own. Changing one bound here does not by itself change it, and
             // the fixture holds all three.
             DisplayedVoltageScopeV1 scope;
             scope.setFrequency(50.0);
             scope.setMinimumValue(-2.0);
             scope.setMaximumValue(2.5);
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

// Covers sample data and ring buffers, whose content can't be compared directly with a list of
// doubles. The helpers below turn rings into lists, and the samples are compared after both sides
// have gone through the same conversion.
TEST(EntryStoredKeys, VoltageScopeAndChargeHistoryKeepTheirStoredNamesAndTypes)
{
    using StoredKeyEntries::Results::Space2D::QtUtDataV1;
    using StoredKeyEntries::Results::Space2D::SampleData;
    using StoredKeyEntries::Results::Space2D::SampleInformationV2;
    using StoredKeyEntries::Results::Space2D::VoltageScopeV1;
    using Ring = CommonDRELM::Tools::CircularBuffer<double>;
    // Makes a ring built with 4 and given three values, the factor times 1, 2 and 3, so a factor
    // of 10.0 yields 10, 20 and 30. The read checks compare exactly, so the products for a new
    // factor must equal the expected literals to the last bit.
    const auto ringOf = [](const double factor) {
        Ring ring(4);
        for (const double each : {1.0, 2.0, 3.0})
            ring.push(each * factor);
        return ring;
    };
    // Copies a ring into a list by its logical index. It walks up to size(), which counts the
    // values pushed and not the 4 the ring was built with, so three values are expected; an empty
    // ring gives an empty list.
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
             // The samples are read out as SampleData, not as the doubles that were set. The
             // expected list is therefore made by sending the same doubles through a fresh object,
             // so any conversion on the way applies to both sides. The numbers must stay equal to
             // those in the write function above.
             SampleInformationV2 written;
             written.setSampleData({0.25, -0.5, 1.0});
             QVector<SampleData> expected;
             ASSERT_TRUE(written.getSampleData(expected));
             QVector<SampleData> samples;
             // Reading out the samples reports success through its return value and fills the list
             // passed in, so the content is compared only after a success.
             ASSERT_TRUE(scope->samples().getSampleData(samples));
             // Checked beside the equality below, because two lists that were both empty or both
             // cut short would also be equal.
             EXPECT_EQ(samples.size(), 3);
             EXPECT_EQ(samples, expected);
         }},
        {"pd_qt_ut_data_v1.bin",
         [&ringOf] {
             // Three rings are stored with different factors, 10.0, 1.0e-12 and 500.0, so that
             // voltage, charge and timestamp can't be mistaken for one another. The helper is
             // captured by reference, which holds because the rows run before the test returns.
             QtUtDataV1 history;
             history.setVoltage(ringOf(10.0));
             history.setQiec(ringOf(1.0e-12));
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

// Checks the second period version, which carries its peaks as a list of structs. The same list
// serves as input to the writer and as expectation for the reader, so a value changed below
// reaches both but no longer matches the fixture.
TEST(EntryStoredKeys, SecondVersionPeriodKeepsItsStoredNamesAndTypes)
{
    using StoredKeyEntries::Results::Space2D::PeakData;
    using StoredKeyEntries::Results::Space2D::PeriodV2;
    // Creates two default-constructed peaks that are then filled in place. The first keeps its
    // default flags while the second gets 0x10, so both cases are stored. Amplitude and voltage
    // appear with either sign, and the positions 1005 and 1480 lie between the start 1000 and the
    // end 1500 set below.
    QVector<PeakData> peaks(2);
    peaks[0].amplitude = 120;
    peaks[0].voltage = -40;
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
             // Compares the peaks as a whole list, which also covers their number, their order and
             // the flags left at the default in the first one.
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
    // Gives the text for a position in the accessor list: with the prefix "location" and a first
    // number of 7, index 2 gives "location 9". The prefix is inserted before the number, so it
    // must not itself contain a marker such as %2.
    const auto text = [prefix, first](const int index) {
        return QStringLiteral("%1 %2").arg(QLatin1String(prefix)).arg(first + index);
    };
    // Both functions capture by value. They run after this function has returned, when the local
    // text helper would be gone if it were held by reference.
    return {fixture,
            [accessors, text] {
                Entry entry;
                // Calls the setters in list order through their member pointers. The position
                // decides the number in the text, so reordering the pairs changes what is written
                // to each property and breaks the match with the fixture.
                for (int index = 0; index < int(accessors.size()); ++index)
                    (entry.*accessors.at(index).second)(text(index));
                return TrastorTests::WriteThroughParser(entry);
            },
            [accessors, text](const QByteArray &stored) {
                const auto entry = TrastorTests::ReadThroughParser<Entry>(stored);
                ASSERT_TRUE(entry);
                // Uses the same index for the getter as the writer used for the setter, so a pair
                // that joins the getter of one property to the setter of another fails. The outer
                // parentheses are needed because a call binds more tightly than the member pointer
                // operator.
                for (int index = 0; index < int(accessors.size()); ++index)
                    EXPECT_EQ(((*entry).*accessors.at(index).first)(), text(index));
            }};
}

// Starts at 1 and has six pairs, so the texts run from "customer 1" for the description to
// "customer 6" for the reference. The entry type is named explicitly, as it can't be deduced from
// the nested braces.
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

// Continues at 7, after the six customer texts, and its eight pairs run to "location 14" for the
// comment. The first number is written out by hand and does not follow if the customer list
// changes.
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

// Continues at 15, so the four pairs run from "person 15" for the name to "person 18" for the
// contact details. Company, address and contact details exist in the customer entry too, but the
// prefix and number keep the texts of the two fixtures apart.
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

} // namespace
