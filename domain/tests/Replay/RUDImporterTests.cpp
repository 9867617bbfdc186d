// The reader of legacy RUD recordings on files written in memory: headers, epilog versions and
// device types, periods and scopes as the replay takes them, seeking, and damaged files.
#include "Replay/RudTestFile.h"

#include <CommonDRELM/Data/VoltageScope.h>
#include <CommonDRELM/Entries/Results/Space2D/PeakData.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodV2.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV2.h>
#include <CommonDRELM/Entries/Results/Space2D/VoltageScopeV1.h>
#include <CommonDRELM/Importer/Legacy/RUDImporter.h>

#include "Testing/LogCapture.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>

namespace TrastorTests {
namespace {

using CommonDRELM::Entries::Results::Space2D::PeakData;
using CommonDRELM::Entries::Results::Space2D::PeriodV2;
using CommonDRELM::Entries::Results::Space2D::SampleData;
using CommonDRELM::Entries::Results::Space2D::SampleInformationV2;
using CommonDRELM::Entries::Results::Space2D::VoltageScopeV1;
using CommonDRELM::Importer::Legacy::RUDImporter;
using RudTestFile::Pulse;
using RudTestFile::Record;
using RudTestFile::TwoPeriodRecord;
using Span = Shared::Interval<unsigned int>;

// Volts per voltage step as the cases expect them for device type 3. The types 4 and 5 are checked
// with FixedRatio, the types 1 and 2 with 1/2048.
constexpr double Type3Ratio = 9.46073793755913e-05;
constexpr double FixedRatio = 5.0 / 2048.0;

// The importer takes ownership of the buffer, which holds its own data, so the caller's bytes may
// go out of scope. The name given here is the one that appears in log messages, which a case below
// looks for.
std::unique_ptr<RUDImporter> OpenRud(const QByteArray &bytes)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    return std::make_unique<RUDImporter>(std::move(buffer), QStringLiteral("memory.rud"));
}

// Cases take this file and change only the header or epilog fields they are about before they call
// bytes(), so any difference in the result comes from those fields.
RudTestFile::File OneBlockFile(const Record &record)
{
    RudTestFile::File file;
    file.blocks = {RudTestFile::OneRecord(record)};
    return file;
}

// Start and end count samples, not time, and one period ends at the sample where the next begins:
// 0 to 100, then 100 to 200. Flags of 1 mark the periods of a pause.
struct ExpectedPeriod
{
    qint64 start;
    qint64 end;
    uint flags;
    QVector<PeakData> peaks;
};

// A pulse as the reader should deliver it: charge from the table times the record's scale,
// voltage from the input ratio, both in steps of 0.001.
PeakData Peak(const Pulse &pulse, const qint64 &periodStart, const double &table,
              const double &chargeScale, const double &voltsPerStep)
{
    // The table only knows magnitudes, so the sign of the stored charge is put back afterwards.
    const double magnitude = table * chargeScale;
    const double charge = pulse.charge < 0 ? -magnitude : magnitude;
    PeakData peak;
    // Truncation goes towards zero, so positive and negative charges of the same size give the
    // same magnitude. A charge of 10 reads 5.0 in the table; times a scale of 0.01 this is 0.05,
    // or 50 steps.
    peak.amplitude = qint32(std::trunc(charge / 0.001));
    // With FixedRatio a voltage of 100 becomes 100 * 5 / 2048 = 0.2441, stored as 244 steps.
    peak.voltage = qint32(std::trunc(pulse.voltage * voltsPerStep / 0.001));
    // Pulse positions count from the start of the record, so the remainder gives the place inside
    // the period: 130 in the period starting at 100 stays 100 + 30. The fixed 100 makes this
    // helper fit only records with periods of that length.
    peak.position = periodStart + pulse.position % 100;
    return peak;
}

QVector<PeakData> PeaksOf(const PeriodV2 &period)
{
    return period.get(QStringLiteral("Peaks")).value<QVector<PeakData>>();
}

struct RudCase
{
    const char *name;
    // A function and not the bytes themselves, so the file is only built when its case runs.
    std::function<QByteArray()> bytes;
    bool valid;
    unsigned int type;
    double rate;
    bool logScale;
    bool bipolar;
    QVector<ExpectedPeriod> periods;
};

// GoogleTest finds this by the type's namespace and prints the case's name; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const RudCase &row, std::ostream *out)
{
    *out << row.name;
}

class RudReplay : public ::testing::TestWithParam<RudCase>
{};

TEST_P(RudReplay, DeliversThePeriodsOfTheFileThenStops)
{
    const RudCase &row = GetParam();
    Testing::LogCapture log;
    const auto importer = OpenRud(row.bytes());
    ASSERT_TRUE(importer->hasValidHandle());
    EXPECT_EQ(importer->containsValidStructure(), row.valid);
    EXPECT_EQ(importer->getTypeID(), row.type);
    // A refused file still has a valid handle and reports the type it was recognized as, 3 for the
    // one with zero frequency and 0 where no epilog matched. Only the replay is closed to it. The
    // remaining fields of such a row are not compared.
    if (!row.valid) {
        std::shared_ptr<PeriodV2> period;
        EXPECT_FALSE(importer->setReplaySpan(0, Span{0, 100}));
        EXPECT_FALSE(importer->extractNextPeriod(0, period));
        return;
    }
    EXPECT_DOUBLE_EQ(importer->getSampleRate(), row.rate);
    EXPECT_EQ(importer->isLogScale(), row.logScale);
    EXPECT_EQ(importer->isBipolar(), row.bipolar);

    // No span is set here: a freshly opened file must deliver from its first period without one.
    std::shared_ptr<PeriodV2> period;
    for (int index = 0; index < row.periods.size(); ++index) {
        SCOPED_TRACE(index);
        const ExpectedPeriod &expected = row.periods.at(index);
        ASSERT_TRUE(importer->extractNextPeriod(0, period));
        EXPECT_EQ(period->get(QStringLiteral("StartTime")).toLongLong(), expected.start);
        EXPECT_EQ(period->get(QStringLiteral("EndTime")).toLongLong(), expected.end);
        EXPECT_EQ(period->get(QStringLiteral("Flags")).toUInt(), expected.flags);
        EXPECT_NEAR(period->get(QStringLiteral("SampleRate")).toDouble(), row.rate, 1.0);
        // This is the size of the step that Peak() divides the charge by, so amplitude times
        // calibration gives the charge back.
        EXPECT_DOUBLE_EQ(period->get(QStringLiteral("PdCalibration")).toDouble(), 0.001);
        // Voltages in steps of 1 mV, read as kilovolts.
        EXPECT_DOUBLE_EQ(period->get(QStringLiteral("TvCalibration")).toDouble(), 1e-6);
        const QVector<PeakData> peaks = PeaksOf(*period);
        ASSERT_EQ(peaks.size(), expected.peaks.size());
        // The pulses are packed: their fields are compared as copies, never bound by reference.
        for (int peak = 0; peak < peaks.size(); ++peak) {
            const PeakData got = peaks.at(peak);
            const PeakData want = expected.peaks.at(peak);
            EXPECT_EQ(qint32(got.amplitude), qint32(want.amplitude)) << peak;
            EXPECT_EQ(qint32(got.voltage), qint32(want.voltage)) << peak;
            EXPECT_EQ(qint64(got.position), qint64(want.position)) << peak;
            EXPECT_EQ(int(got.flags), 0);
        }
    }
    // The end of the data is no period.
    period.reset();
    // The pointer was cleared before, so it also shows that a refused call creates no period. The
    // second call checks that the end is lasting and that the replay does not begin again by
    // itself.
    EXPECT_FALSE(importer->extractNextPeriod(0, period));
    EXPECT_FALSE(period);
    EXPECT_FALSE(importer->extractNextPeriod(0, period));
}

QVector<ExpectedPeriod> TwoPeriodsOf(const double &chargeScale, const double &voltsPerStep,
                                     const std::function<double(int)> &table)
{
    // The first two pulses of the record lie in its first period and the third in the second,
    // which is why only the third is given a start of 100. The table is asked for the magnitude,
    // since Peak() restores the sign.
    const Record record = TwoPeriodRecord();
    const auto peak = [&](const int &index, const qint64 &start) {
        const Pulse &pulse = record.pulses.at(index);
        return Peak(pulse, start, table(std::abs(pulse.charge)), chargeScale, voltsPerStep);
    };
    return {{0, 100, 0, {peak(0, 0), peak(1, 0)}}, {100, 200, 0, {peak(2, 100)}}};
}

// The first five rows cover the device types: the epilog version together with the tag decides the
// type, and the type the voltage ratio. The later rows keep a known type and damage or bend a
// single value. The expected periods are computed while this array is initialized, before the
// tests start, whereas the files are built later.
const RudCase RudCases[] = {
    {"Version3Rud", [] { return OneBlockFile(TwoPeriodRecord()).bytes(); }, true, 3, 5000.0, true,
     true, TwoPeriodsOf(0.01, Type3Ratio, RudTestFile::File::TableValue)},
    {"Version3LogWithMarker",
     [] {
         // The tag and the marker together turn the version 3 file into type 4. The charges stay
         // as they were, while the voltages now follow FixedRatio.
         auto file = OneBlockFile(TwoPeriodRecord());
         file.tag = "log";
         file.loggerMarker = true;
         return file.bytes();
     },
     true, 4, 5000.0, true, true, TwoPeriodsOf(0.01, FixedRatio, RudTestFile::File::TableValue)},
    {"Version2FastSampling",
     [] {
         // Type 5 samples 3.6 times as fast as the header says: 5000 becomes 18000. The modes 'L'
         // and 'U' switch off the logarithmic scale and the bipolar display, yet the charges are
         // still expected from the table.
         auto file = OneBlockFile(TwoPeriodRecord());
         file.epilogVersion = 2;
         file.tag = "qxw";
         file.scaleMode = 'L';
         file.polarity = 'U';
         return file.bytes();
     },
     true, 5, 5000.0 * 3.6, false, false,
     TwoPeriodsOf(0.01, FixedRatio, RudTestFile::File::TableValue)},
    {"Version2Rud",
     [] {
         // Only the epilog version differs from the first row, and that alone changes the type to
         // 2 and the voltage ratio to 1/2048.
         auto file = OneBlockFile(TwoPeriodRecord());
         file.epilogVersion = 2;
         return file.bytes();
     },
     true, 2, 5000.0, true, true, TwoPeriodsOf(0.01, 1.0 / 2048.0, RudTestFile::File::TableValue)},
    {"Version1LinearUnipolar",
     [] {
         // Version 1 is read without a charge table: the charge is linear at 5/2048 per step, so a
         // stored 10 gives about 0.0244 before the record's scale.
         auto file = OneBlockFile(TwoPeriodRecord());
         file.epilogVersion = 1;
         return file.bytes();
     },
     true, 1, 5000.0, false, false,
     TwoPeriodsOf(0.01, 1.0 / 2048.0, [](int m) { return m * 5.0 / 2048.0; })},
    {"FortyBytesMatchNoEpilog",
     [] { return OneBlockFile(TwoPeriodRecord()).bytes().left(40); },
     false,
     0,
     0.0,
     false,
     false,
     {}},
    {"PauseRecordAdvancesWithoutPulses",
     [] {
         // A negative count marks a pause of that many periods. -2 still moves the time on by two
         // periods of 100 samples, but the pulses copied along with the record must not be
         // delivered.
         Record pause = TwoPeriodRecord();
         pause.periods = -2;
         return OneBlockFile(pause).bytes();
     },
     true,
     3,
     5000.0,
     true,
     true,
     {{0, 100, 1, {}}, {100, 200, 1, {}}}},
    {"DecreasingPositionEndsTheWalk",
     [] {
         // The positions must not fall. After 10 comes 5, and the walk stops there: the pulse at 5
         // is dropped and so is the one at 130, though its own position would be fine. The second
         // period is still delivered, only empty.
         Record record = TwoPeriodRecord();
         record.pulses = {{10, 10, 100}, {5, 20, 100}, {130, 30, 50}};
         return OneBlockFile(record).bytes();
     },
     true,
     3,
     5000.0,
     true,
     true,
     {{0, 100, 0, {Peak({10, 10, 100}, 0, 5.0, 0.01, Type3Ratio)}}, {100, 200, 0, {}}}},
    {"ChargeBeyondTheTableStaysUnconverted",
     [] {
         // A charge of 3000 has no table entry and is expected as amplitude 0, while the pulse
         // keeps its position and voltage. It is neither left out nor a reason to refuse the file.
         Record record = TwoPeriodRecord();
         record.periods = 1;
         record.pulses = {{10, 3000, 100}};
         auto file = OneBlockFile(record);
         file.tag = "log";
         file.loggerMarker = true;
         return file.bytes();
     },
     true,
     4,
     5000.0,
     true,
     true,
     {{0, 100, 0, {Peak({10, 0, 100}, 0, 0.0, 0.01, FixedRatio)}}}},
    {"InputRangeBeyondTheTableIsInvalid",
     [] {
         // The only record of the file has an input range without a ratio, so nothing is left to
         // replay and the whole file is refused. Among good records the same value costs just that
         // one record, as a later test shows.
         Record record = TwoPeriodRecord();
         record.inputRange = 9;
         auto file = OneBlockFile(record);
         file.epilogVersion = 2;
         return file.bytes();
     },
     false,
     2,
     0.0,
     false,
     false,
     {}},
    {"ZeroFrequencyIsInvalid",
     [] {
         // The sample rate divided by the frequency gives the samples of a period, which has no
         // finite value for 0.
         auto file = OneBlockFile(TwoPeriodRecord());
         file.frequency = 0.0;
         return file.bytes();
     },
     false,
     3,
     0.0,
     false,
     false,
     {}},
    {"InfiniteRateIsInvalid",
     [] {
         // Infinity is greater than zero, so a check for a positive rate alone would let this one
         // through.
         auto file = OneBlockFile(TwoPeriodRecord());
         file.sampleRate = std::numeric_limits<double>::infinity();
         return file.bytes();
     },
     false,
     3,
     0.0,
     false,
     false,
     {}},
    {"PeriodLengthBeyondSixteenBitsIsInvalid",
     [] {
         // At 5000 samples per second a frequency of 0.01 gives 5000 / 0.01 = 500000 samples per
         // period, more than the 65535 that fit into sixteen bits.
         auto file = OneBlockFile(TwoPeriodRecord());
         file.frequency = 0.01;
         return file.bytes();
     },
     false,
     3,
     0.0,
     false,
     false,
     {}},
};

// GoogleTest builds the test names from these, and they must be unique and made of letters and
// digits, so new rows need names without spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(RUDImporter, RudReplay, ::testing::ValuesIn(RudCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RUDImporter, RecordWithMorePulsesThanAPeriodBufferOfOldIsDeliveredWhole)
{
    Record record;
    record.periods = 1;
    record.periodLength = 10000;
    record.chargeScale = 1.0;
    // The positions rise by one and stay below the period length of 10000, so all 6000 pulses
    // belong to the single period. The charges repeat from 0 to 99.
    for (int index = 0; index < 6000; ++index)
        record.pulses.append({qint16(index), qint16(index % 100), 1});
    const auto importer = OpenRud(OneBlockFile(record).bytes());
    ASSERT_TRUE(importer->containsValidStructure());
    std::shared_ptr<PeriodV2> period;
    ASSERT_TRUE(importer->extractNextPeriod(0, period));
    const QVector<PeakData> peaks = PeaksOf(*period);
    ASSERT_EQ(peaks.size(), 6000);
    EXPECT_EQ(qint64(peaks.last().position), 5999);
    // The last pulse has a charge of 5999 % 100 = 99. The table gives 0.5 per step, so 49.5 at a
    // scale of 1.0 becomes 49500 steps.
    EXPECT_EQ(qint32(peaks.last().amplitude), qint32(std::trunc(99 * 0.5 / 0.001)));
}

// Every delivered period reads as a new entry, whatever the caller does with the one before:
// hands the pointer back, keeps it, keeps a copy of its value, or changes it and hands it back.
TEST(RUDImporter, EveryPeriodReadsAsANewEntryWhateverTheCallerKeeps)
{
    Record pause;
    pause.periods = -2;
    pause.periodLength = 100;
    RudTestFile::File file;
    file.blocks = {{TwoPeriodRecord(), pause, TwoPeriodRecord(), TwoPeriodRecord(), pause}};
    const QByteArray bytes = file.bytes();

    // Names, types and values are all compared, so a property left over from an earlier period or
    // a change of type is noticed as well.
    const auto sameAs = [](const PeriodV2 &period, const PeriodV2 &expected) {
        if (period.getPropertyNames() != expected.getPropertyNames())
            return false;
        for (const QString &name : expected.getPropertyNames()) {
            const QVariant value = period.get(name);
            const QVariant wanted = expected.get(name);
            // The types are checked separately because variants holding different number types can
            // compare equal.
            if (value.userType() != wanted.userType())
                return false;
            // The peaks are taken out of their variants first, because comparing variants of a
            // custom type need not compare their content.
            if (name == QLatin1String("Peaks") ? PeaksOf(period) != PeaksOf(expected)
                                               : value != wanted)
                return false;
        }
        return true;
    };
    QVector<PeriodV2> expected;
    {
        const auto importer = OpenRud(bytes);
        // The reference run clears the pointer after each period, so the importer never gets one
        // back that it could use again. The copies stored here are what the other callers are
        // measured against.
        for (std::shared_ptr<PeriodV2> fresh; importer->extractNextPeriod(0, fresh); fresh.reset())
            expected.append(*fresh);
    }
    ASSERT_EQ(expected.size(), 10);
    // Index 2 is the first period of the pause. Having pauses between pulses means that flags or
    // peaks left over from the period before would be seen.
    EXPECT_EQ(expected.at(2).get(QStringLiteral("Flags")).toUInt(), 1U);

    const struct
    {
        const char *name;
        // The caller gets the pointer by reference together with two places to keep things, and
        // acts after the period has been compared. What it does can therefore only show in later
        // periods or in the check after the run.
        std::function<void(std::shared_ptr<PeriodV2> &, QVector<std::shared_ptr<PeriodV2>> &,
                           QVector<PeriodV2> &)>
            caller;
    } rows[] = {
        {"hands the pointer back", [](auto &, auto &, auto &) {}},
        {"keeps the pointer", [](auto &period, auto &kept, auto &) { kept.append(period); }},
        {"keeps a copy of the value",
         [](auto &period, auto &, auto &copies) { copies.append(*period); }},
        {"changes it and hands it back",
         [](auto &period, auto &, auto &) {
             // One value every period has is changed, and others are overwritten too, one of them
             // with a string. If the importer filled the returned object without clearing it, the
             // next comparison would find these.
             period->set(QStringLiteral("StartTime"), qlonglong(-1));
             period->set(QStringLiteral("Count"), quint64(99));
             period->set(QStringLiteral("MaximumValue"), QStringLiteral("changed"));
         }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const auto importer = OpenRud(bytes);
        QVector<std::shared_ptr<PeriodV2>> kept;
        QVector<PeriodV2> copies;
        // Declared outside the loop so that the same pointer goes back into the next call, which
        // is the situation being tested.
        std::shared_ptr<PeriodV2> period;
        int index = 0;
        for (; importer->extractNextPeriod(0, period); ++index) {
            // Stops the run before at() is asked for an index beyond the reference list.
            ASSERT_LT(index, expected.size());
            EXPECT_TRUE(sameAs(*period, expected.at(index))) << "period " << index;
            row.caller(period, kept, copies);
        }
        EXPECT_EQ(index, expected.size());
        // Checked only after the run has ended, so a period that was overwritten at any later
        // point is found.
        for (int at = 0; at < kept.size(); ++at)
            EXPECT_TRUE(sameAs(*kept.at(at), expected.at(at))) << "kept " << at;
        for (int at = 0; at < copies.size(); ++at)
            EXPECT_TRUE(sameAs(copies.at(at), expected.at(at))) << "copy " << at;
    }
}

TEST(RUDImporter, ADamagedRecordIsSkippedAndTheRestReplayed)
{
    Record pause;
    pause.periods = -2;
    pause.periodLength = 100;
    Record damaged = TwoPeriodRecord();
    damaged.inputRange = 9;
    RudTestFile::File clean;
    // The file to compare with simply lacks the damaged record; the default record fills the fifth
    // place of the block and adds no periods. Three records and a pause of two periods each make
    // the 8 expected.
    clean.blocks = {{TwoPeriodRecord(), TwoPeriodRecord(), TwoPeriodRecord(), pause, Record()}};
    RudTestFile::File withDamage;
    withDamage.blocks = {{TwoPeriodRecord(), damaged, TwoPeriodRecord(), TwoPeriodRecord(), pause}};
    // Start times are collected along with the peaks, so the comparison also shows that a skipped
    // record takes up no time: the periods after it follow on directly.
    const auto periodsOf = [](RUDImporter &importer) {
        QVector<QPair<qint64, QVector<PeakData>>> periods;
        for (std::shared_ptr<PeriodV2> period; importer.extractNextPeriod(0, period);)
            periods.append(
                {period->get(QStringLiteral("StartTime")).toLongLong(), PeaksOf(*period)});
        return periods;
    };
    const auto expected = OpenRud(clean.bytes());
    const auto expectedPeriods = periodsOf(*expected);
    ASSERT_EQ(expectedPeriods.size(), 8);

    // The capture starts before the file is opened, because the message about skipped records
    // comes while opening, ahead of any replay.
    Testing::LogCapture log;
    const auto importer = OpenRud(withDamage.bytes());
    ASSERT_TRUE(importer->containsValidStructure());
    EXPECT_EQ(importer->getDamagedRecordCount(), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("skipped 1 damaged records of file=memory.rud")));
    // The end time counts only the records that can be replayed, so both files are equally long.
    EXPECT_DOUBLE_EQ(importer->getEndTime(), expected->getEndTime());
    EXPECT_EQ(periodsOf(*importer), expectedPeriods);
    EXPECT_EQ(expected->getDamagedRecordCount(), 0);
}

TEST(RUDImporter, HeadersReadAsWritten)
{
    // The values expected below are the ones the test file carries by default, so changing those
    // defaults breaks this test.
    RudTestFile::File file = OneBlockFile(TwoPeriodRecord());
    const auto importer = OpenRud(file.bytes());
    EXPECT_EQ(importer->getComment(), QStringLiteral("cable A"));
    EXPECT_EQ(importer->getDateString(), QStringLiteral("14.03.2024"));
    EXPECT_EQ(importer->getTimeString(), QStringLiteral("09:26:53"));
    EXPECT_EQ(importer->getStartTime(), QDateTime(QDate(2024, 3, 14), QTime(9, 26, 53)));
    EXPECT_DOUBLE_EQ(importer->getMaxValuePD(), 123.5);
    EXPECT_DOUBLE_EQ(importer->getMaxVoltage(), 12.25);
    EXPECT_DOUBLE_EQ(importer->getEpilogTime(), 7.5);
    EXPECT_TRUE(importer->isCalibrated());
    // Two periods of 100 samples at 5000 per second last 200 / 5000 = 0.04 s.
    EXPECT_DOUBLE_EQ(importer->getEndTime(), 200 / 5000.0);

    // All 255 characters must come back, with none cut off and nothing added.
    file.comment = QByteArray(255, 'c');
    // There is no month 13, so the start time is invalid and the date text stays empty instead of
    // showing an impossible date.
    file.month = 13;
    // A rate of zero is replaced by a fixed fallback, the one expected at the end of this test,
    // unlike the infinite rate above, which makes the file invalid.
    file.sampleRate = 0.0;
    file.calibrated = 0;
    const auto full = OpenRud(file.bytes());
    EXPECT_EQ(full->getComment(), QString(255, QLatin1Char('c')));
    EXPECT_FALSE(full->getStartTime().isValid());
    EXPECT_TRUE(full->getDateString().isEmpty());
    EXPECT_FALSE(full->isCalibrated());
    EXPECT_DOUBLE_EQ(full->getSampleRate(), 125637.1375);
}

TEST(RUDImporter, FileThatCannotBeOpenedGivesEmptyValues)
{
    Testing::LogCapture log;
    // This constructor opens the path itself. The failure is logged and leaves an object whose
    // getters can still be called and give empty values.
    RUDImporter importer(QStringLiteral("/nonexistent/folder/missing.rud"));
    EXPECT_TRUE(log.contains(
        QStringLiteral("RUDFile::RUDFile() could not open the file=/nonexistent/folder/")));
    EXPECT_FALSE(importer.hasValidHandle());
    EXPECT_FALSE(importer.containsValidStructure());
    EXPECT_TRUE(importer.getComment().isEmpty());
    EXPECT_EQ(importer.getFileSize(), 0);
    EXPECT_EQ(importer.getTypeString(), QStringLiteral("undefined"));
}

TEST(RUDImporter, ImplausibleIndexHintIsLoggedAndTheFileStillOpens)
{
    Testing::LogCapture log;
    RudTestFile::File file = OneBlockFile(TwoPeriodRecord());
    // The hint is only complained about in the log; the records are found without it and the
    // structure counts as valid.
    file.indexHint = 0;
    const auto importer = OpenRud(file.bytes());
    EXPECT_TRUE(log.contains(
        QStringLiteral("Can not process this file. Data file header information corrupted.")));
    EXPECT_TRUE(importer->containsValidStructure());
}

// Two blocks of five records of 64 periods of 100 samples at 6400 Hz: a second per record, with
// durations that add up exactly, record k at the peak voltage 100 (k + 1).
RudTestFile::File TenSecondFile()
{
    RudTestFile::File file;
    // 64 periods of 100 samples at 6400 per second take exactly 1 s, and 1/64 has an exact binary
    // form, so sums of these durations carry no rounding error.
    file.sampleRate = 6400.0;
    for (int block = 0; block < 2; ++block) {
        RudTestFile::Block records;
        for (int index = 0; index < 5; ++index) {
            Record &record = records[size_t(index)];
            record.periods = 64;
            record.periodLength = 100;
            // The voltage numbers the record through the whole file: the first record of the
            // second block gets 100 * (5 + 0 + 1) = 600. A scope can be traced back to its record
            // by it.
            record.peakVoltage = qint16(100 * (block * 5 + index + 1));
            // The position tells the place within the block, from 20 for the first record to 24
            // for the fifth.
            record.pulses = {{qint16(20 + index), 1, 1}};
        }
        file.blocks.append(records);
    }
    return file;
}

// The amplitude of a scope, as stored in its samples (the quarter period of the sine after the
// lead of 10 samples).
qint32 ScopePeak(const VoltageScopeV1 &scope)
{
    QVector<SampleData> samples;
    scope.get(QStringLiteral("Samples")).value<SampleInformationV2>().getSampleData(samples);
    // Index 100 is the lead of 10 plus a quarter period of 90 samples. With any other number of
    // samples the -1 makes the comparison fail.
    return samples.size() == 740 ? samples.at(100).value : -1;
}

qint32 ExpectedScopePeak(const int &record)
{
    // Records count from 0: record 5 has 600 * Type3Ratio * 1000, about 56.8, cut to 56. The
    // callers allow a difference of 1 for rounding. The ratio ties this to files of type 3.
    return qint32(std::trunc(100.0 * (record + 1) * Type3Ratio * 1000.0));
}

TEST(RUDImporter, SpanSeeksToTheBlockAndCountsSamplesFromZero)
{
    const auto importer = OpenRud(TenSecondFile().bytes());
    ASSERT_TRUE(importer->containsValidStructure());
    EXPECT_DOUBLE_EQ(importer->getEndTime(), 10.0);

    Span span;
    // An empty span and one that begins after the 10 s of the file are both refused, and neither
    // leaves a selection behind, as the next query shows.
    EXPECT_FALSE(importer->setReplaySpan(0, Span{7, 7}));
    EXPECT_FALSE(importer->setReplaySpan(0, Span{12, 20}));
    EXPECT_FALSE(importer->getReplaySpan(0, span));
    EXPECT_EQ(span, Span());
    EXPECT_FALSE(importer->setReplaySpan(1, Span{0, 10}));

    // The upper bound is cut to the end of the file, while the lower one is kept.
    ASSERT_TRUE(importer->setReplaySpan(0, Span{5, 30}));
    ASSERT_TRUE(importer->getReplaySpan(0, span));
    EXPECT_EQ(span, (Span{5, 10}));
    unsigned int position = 0;
    ASSERT_TRUE(importer->getCurrentPosition(0, position));
    // The position already stands at the start of the span before any period has been taken.
    EXPECT_EQ(position, 5U);

    std::shared_ptr<PeriodV2> period;
    ASSERT_TRUE(importer->extractNextPeriod(0, period));
    // Sample times count from the start of the span and not of the file: second 5 begins at sample
    // 0.
    EXPECT_EQ(period->get(QStringLiteral("StartTime")).toLongLong(), 0);
    EXPECT_EQ(period->get(QStringLiteral("EndTime")).toLongLong(), 100);
    // 20 marks a first record of its block, and the scope below, at the height of record 5, shows
    // that it is the second block. value() gives a default pulse when there are none, so an empty
    // period fails instead of crashing.
    EXPECT_EQ(PeaksOf(*period).value(0).position, 20);
    std::shared_ptr<VoltageScopeV1> scope;
    ASSERT_TRUE(importer->extractNextVoltageScope(0, scope));
    EXPECT_NEAR(ScopePeak(*scope), ExpectedScopePeak(5), 1);
    EXPECT_FALSE(importer->extractNextVoltageScope(1, scope));
}

TEST(RUDImporter, EveryRecordDeliversItsOwnScopeOnce)
{
    const auto importer = OpenRud(TenSecondFile().bytes());
    ASSERT_TRUE(importer->setReplaySpan(0, Span{0, 10}));
    std::shared_ptr<VoltageScopeV1> scope;
    EXPECT_FALSE(importer->extractNextVoltageScope(0, scope));

    QVector<qint32> peaks;
    std::shared_ptr<PeriodV2> period;
    // The file has 10 * 64 = 640 periods; the limit of 700 leaves room for all of them and still
    // ends a replay that would not stop.
    for (int index = 0; index < 700 && importer->extractNextPeriod(0, period); ++index) {
        // A scope is only handed on when a record's first period has been taken, so 640 periods
        // give ten scopes. Their order shows which record each belongs to.
        if (importer->extractNextVoltageScope(0, scope))
            peaks.append(ScopePeak(*scope));
        // Two scopes without a period between them: the second is none.
        EXPECT_FALSE(importer->extractNextVoltageScope(0, scope));
    }
    ASSERT_EQ(peaks.size(), 10);
    for (int record = 0; record < 10; ++record)
        EXPECT_NEAR(peaks.at(record), ExpectedScopePeak(record), 1) << record;
}

// Every run from the start hands on each record's scope again, also a file of one record, whose
// record is the last one the run before handed on.
TEST(RUDImporter, EveryRunFromTheStartDeliversTheScopesAgain)
{
    // With one record the last scope of the first run and the first of the second are the same
    // record, so remembering only the last record handed on would suppress it. Three records check
    // the ordinary change.
    for (const int records : {1, 3}) {
        SCOPED_TRACE(records);
        RudTestFile::File file;
        file.sampleRate = 5000.0;
        file.blocks.append(RudTestFile::Block());
        for (int index = 0; index < records; ++index) {
            Record &record = file.blocks.last()[size_t(index)];
            record = TwoPeriodRecord();
            // 60 periods of 100 samples at 5000 per second last 1.2 s, so even the file with one
            // record reaches a whole second.
            record.periods = 60;
            record.peakVoltage = qint16(100 * (index + 1));
        }
        const auto importer = OpenRud(file.bytes());
        ASSERT_TRUE(importer->setReplaySpan(0, Span{0u, std::numeric_limits<unsigned int>::max()}));
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run);
            // Called before the first run too, so both start the same way. It must also forget
            // which record gave the last scope.
            importer->rewindPlayer();
            std::shared_ptr<VoltageScopeV1> scope;
            // Nothing before the run's first period.
            EXPECT_FALSE(importer->extractNextVoltageScope(0, scope));
            QVector<qint32> peaks;
            std::shared_ptr<PeriodV2> period;
            // The count is checked before the call, so the loop takes exactly the periods of the
            // file and does not ask again after the last one.
            for (int index = 0; index < 60 * records && importer->extractNextPeriod(0, period);
                 ++index) {
                if (importer->extractNextVoltageScope(0, scope))
                    peaks.append(ScopePeak(*scope));
            }
            ASSERT_EQ(peaks.size(), records);
            for (int record = 0; record < records; ++record)
                EXPECT_NEAR(peaks.at(record), ExpectedScopePeak(record), 1) << record;
        }
    }
}

// Files whose periods of 1/50 s add up to a little less than their whole seconds in floating
// point: the whole file's span ends at their last second, and every record, the last one too,
// gives the scope of its own voltage.
TEST(RUDImporter, TheWholeFileSpansItsSecondsAndEveryRecordGivesItsVoltage)
{
    // At 5000 samples per second 50 periods of 100 last 1 s. In the last row 39 records of 25
    // periods make 19.5 s, of which the span reports 19 whole seconds.
    const struct
    {
        const char *name;
        int records;
        qint16 periodsPerRecord;
        unsigned int seconds;
    } rows[] = {
        {"5 s", 5, 50, 5}, {"20 s", 20, 50, 20}, {"120 s", 120, 50, 120}, {"19.5 s", 39, 25, 19}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        RudTestFile::File file;
        file.sampleRate = 5000.0;
        for (int index = 0; index < row.records; ++index) {
            // A block has five places, so record 7 goes into place 2 of the second block. The 39
            // records of the last row leave one place of their eighth block at its default.
            if (index % 5 == 0)
                file.blocks.append(RudTestFile::Block());
            Record &record = file.blocks.last()[size_t(index % 5)];
            record.periods = row.periodsPerRecord;
            record.periodLength = 100;
            record.peakVoltage = qint16(100 * (index + 1));
            record.pulses = {{20, 1, 1}};
        }
        const auto importer = OpenRud(file.bytes());
        ASSERT_TRUE(importer->containsValidStructure());
        // The largest possible bound asks for everything; the importer cuts it to the seconds the
        // file has.
        ASSERT_TRUE(importer->setReplaySpan(0, Span{0u, std::numeric_limits<unsigned int>::max()}));
        Span span;
        ASSERT_TRUE(importer->getReplaySpan(0, span));
        EXPECT_EQ(span, (Span{0, row.seconds}));
        QVector<qint32> peaks;
        int periods = 0;
        std::shared_ptr<PeriodV2> period;
        std::shared_ptr<VoltageScopeV1> scope;
        // All periods are expected, also those after the last whole second: the row of 19.5 s
        // gives 39 * 25 = 975 although its span ends at 19.
        while (periods < row.records * row.periodsPerRecord &&
               importer->extractNextPeriod(0, period)) {
            ++periods;
            if (importer->extractNextVoltageScope(0, scope))
                peaks.append(ScopePeak(*scope));
        }
        EXPECT_EQ(periods, row.records * row.periodsPerRecord);
        // One scope per record, the last included. An end time rounded slightly too low would lose
        // the final one or repeat the voltage of the record before.
        ASSERT_EQ(peaks.size(), row.records);
        EXPECT_NEAR(peaks.last(), ExpectedScopePeak(row.records - 1), 1);
        unsigned int position = 0;
        ASSERT_TRUE(importer->getCurrentPosition(0, position));
        // The position is cut to whole seconds, so after 19.5 s it reads 19.
        EXPECT_EQ(position, row.seconds);
    }
}

// The evaluation reads each record's peak voltage in kV and the nominal frequency from its scope
// (records of 0.67 to 6.7 kV).
TEST(RUDImporter, TheEvaluationReadsTheRecordVoltageFromItsScope)
{
    RudTestFile::File file = TenSecondFile();
    file.voltageFactor = 1e5;
    // The periods themselves repeat 6400 / 100 = 64 times per second. Expecting 60 below shows
    // that the scope carries the frequency of the header and not one worked out from the period
    // length.
    file.frequency = 60.0;
    const auto importer = OpenRud(file.bytes());
    ASSERT_TRUE(importer->setReplaySpan(0, Span{0, 10}));
    int scopes = 0;
    std::shared_ptr<PeriodV2> period;
    std::shared_ptr<VoltageScopeV1> scope;
    for (int index = 0; index < 700 && importer->extractNextPeriod(0, period); ++index) {
        // Most periods bring no new scope. Skipping them keeps the counter equal to the record's
        // number, which the expected voltage relies on.
        if (!importer->extractNextVoltageScope(0, scope))
            continue;
        SCOPED_TRACE(scopes);
        CommonDRELM::Data::VoltageScope read;
        ASSERT_TRUE(read.processVoltageScope(scope));
        EXPECT_TRUE(read.isCalibrated());
        // The first record gives 100 * Type3Ratio * 1e5, about 946 V, or 0.946 kV once divided by
        // 1e3; this is the peak, and the tenth record has ten times as much.
        EXPECT_NEAR(read.getMaximum(), 100.0 * (scopes + 1) * Type3Ratio * 1e5 / 1e3, 1e-5);
        EXPECT_NEAR(read.getFrequency(), 60.0, 0.01);
        EXPECT_EQ(read.getScopeData().size(), 360);
        ++scopes;
    }
    EXPECT_EQ(scopes, 10);
}

// Flips bytes of valid files of every version and cuts them short: the reader must refuse or
// read them, never fail.
TEST(RUDImporter, TenThousandDamagedFilesAreReadOrRefused)
{
    Testing::LogCapture log;
    // Two blocks of short records with pulses, and a pause, in each epilog version.
    RudTestFile::Block records;
    // The records differ in input range, voltage and pulse positions, and the fourth is a pause,
    // so damage meets several paths of the reader.
    for (int index = 0; index < 5; ++index) {
        Record &record = records[size_t(index)];
        record.periods = qint16(index == 3 ? -2 : 3);
        record.periodLength = 100;
        record.inputRange = quint16(index);
        record.peakVoltage = qint16(100 * (index + 1));
        record.pulses = {{qint16(10 + index), 5, 7}, {qint16(120 + index), -9, 3}};
    }
    QVector<QByteArray> originals;
    for (const int version : {3, 2, 1}) {
        RudTestFile::File file;
        file.blocks = {records, RudTestFile::OneRecord(TwoPeriodRecord())};
        file.epilogVersion = version;
        originals.append(file.bytes());
    }
    // The fixed seed gives the same files in every run, so a failing round can be repeated. Plain
    // remainders are used because the results of the standard distributions may differ between
    // library implementations.
    std::mt19937 random(20240314);
    int valid = 0;
    for (int round = 0; round < 10000; ++round) {
        QByteArray bytes = originals.at(round % originals.size());
        // The subtracted sizes follow the order of the originals, versions 3, 2 and 1. Changing
        // that order or the epilog layout means changing these numbers too, since the offsets
        // below are drawn from this boundary.
        const int blockEnd = bytes.size() - (round % 3 == 0 ? 32842 : round % 3 == 1 ? 16458 : 49);
        const int flips = 1 + int(random() % 8);
        for (int flip = 0; flip < flips; ++flip) {
            // Mostly headers and blocks, sometimes the epilog's fields.
            const int epilogFields = std::min(64, bytes.size() - blockEnd);
            // One draw in four goes behind the boundary, the rest before it. The epilog range is
            // limited to the bytes that exist: version 1 has 49 there, fewer than 64.
            const int at = random() % 4 == 0 ? blockEnd + int(random() % quint32(epilogFields))
                                             : int(random() % quint32(blockEnd));
            // The new byte is random and may equal the old one, so a round can end up with fewer
            // changes than it drew.
            bytes[at] = char(random());
        }
        // 17 shares no factor with 3, so the cuts reach all three versions. The new length can be
        // anything from 0 to one byte less than before.
        if (round % 17 == 0)
            bytes.truncate(int(random() % quint32(bytes.size())));
        const auto importer = OpenRud(bytes);
        // The file is counted but replayed either way, because a refused one must answer the calls
        // below as well.
        valid += importer->containsValidStructure() ? 1 : 0;
        // The result is left unread, as a damaged file may accept or refuse the span.
        importer->setReplaySpan(0, Span{0, 60});
        std::shared_ptr<PeriodV2> period;
        std::shared_ptr<VoltageScopeV1> scope;
        for (int index = 0; index < 100; ++index) {
            // A missing period alone does not end the loop; the position must have reached the end
            // of the span too. A file that delivers nothing is therefore asked up to 100 times,
            // which also exercises repeated calls after a refusal.
            if (!importer->extractNextPeriod(0, period) && importer->getCurrentPosition() >= 60)
                break;
            importer->extractNextVoltageScope(0, scope);
        }
    }
    // The damage must not refuse every file, or the test reads nothing.
    EXPECT_GT(valid, 1000);
}

} // namespace
} // namespace TrastorTests
