// The import of recorded shot file pairs: reading a pair into raw data, writing it as raw data,
// shot and test reference into a real SQLite measurement file, and the import task that runs a
// folder's pairs on a thread of its own and publishes the progress.
#include "TaskTestSupport.h"

#include <Tasks/DacShotImportTask.h>
#include <Tasks/ShotFileImport.h>

#include <Analysis/utils/StorageEntryHelpers.h>

#include <CommonDRELM/Entries/Device/DacDeviceV1.h>
#include <CommonDRELM/Entries/Results/Space1D/DacEnvironmentConditionV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataReferenceV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Entries/Test/TestShotReferenceV1.h>

#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>

#include <Utilities/NotificationWrapper.h>

#include <Testing/LogCapture.h>

#include <QJsonObject>
#include <QSignalSpy>

#include <cmath>
#include <limits>

namespace TaskTests {
namespace {

using CommonDRELM::Entries::Results::Space2D::DacRawDataV1;
using CommonDRELM::Entries::Results::Space2D::SampleData;
using CommonDRELM::Entries::Results::Space2D::SampleInformationV1;
using CommonDRELM::Entries::Test::ShotV1;
using CommonDRELM::Entries::Test::TestShotReferenceV1;

// Checks the import of a shot file pair at two depths: loading a .tst and .bin file into raw data
// alone, and storing the pair as raw data, shot and test reference. Table rows write small files
// with chosen values, run one or both of these steps and compare samples, indexes, links or
// warnings with fixed expectations. An import loads the pair first and writes nothing if that
// fails, so the loading rules hold for both. This helper unpacks one channel into plain integers,
// in the order getSampleData delivers them, so that a test can compare a whole channel at once.
QVector<int> SampleValues(const DacRawDataV1 &rawData, const char *channel)
{
    QVector<SampleData> samples;
    rawData.get(QLatin1String(channel)).value<SampleInformationV1>().getSampleData(samples);
    QVector<int> values;
    for (const SampleData &sample : samples)
        values << sample.value;
    return values;
}

// Gives the tests one base name per shot, from which the paths of both files follow. The loading
// helper touches no storage; the importing helper writes to the fixture's storage, where elements
// add up for as long as a test runs.
class ShotImportTest : public ShotFolderTest
{
protected:
    QString shotPath(const QString &base, const char *suffix) const
    {
        return QDir(folder).filePath(base + QLatin1String(suffix));
    }
    // The extra bytes follow the values in the .bin file, which makes it possible to end the file
    // in the middle of a value.
    void writePair(const QString &base, const QVector<double> &values,
                   const TstValues &tst = DefaultTstValues(), const QByteArray &extra = {})
    {
        ASSERT_TRUE(WriteTstFile(shotPath(base, ".tst"), tst));
        ASSERT_TRUE(WriteBinFile(shotPath(base, ".bin"), values, extra));
    }
    bool load(const QString &base, DacRawDataV1 &rawData) const
    {
        return Tasks::LoadDacRawDataFromSingleFile(QFileInfo(shotPath(base, ".tst")),
                                                   QFileInfo(shotPath(base, ".bin")), rawData);
    }
    // Looks the entry up on every call and creates it if it is missing. A test that must keep hold
    // of one particular entry, even after its removal, has to store the returned pointer.
    template<typename T> EntryPtr storedEntry() const
    {
        return Analysis::utils::getOrCreateStorageEntry<T>(AppData(), storage(storageName), 0,
                                                           Bramlet::AppData::LoadNoData);
    }
    // The order of the entries matters: shot, raw data, then test reference. A false result covers
    // an unreadable pair too, in which case the three entries exist but receive no element.
    bool import(const QString &base, const QString &testUuid)
    {
        return Tasks::ImportSingleShotIntoStorage(
            storedEntry<ShotV1>(), storedEntry<DacRawDataV1>(), storedEntry<TestShotReferenceV1>(),
            testUuid, QFileInfo(shotPath(base, ".tst")), QFileInfo(shotPath(base, ".bin")));
    }
};

TEST_F(ShotImportTest, SamplesAreScaledToTheLargestMagnitude)
{
    // Samples are value / scale * 1024, cut towards zero, where the scale is the largest magnitude
    // but at least 1. So 0.999 becomes 1022 (from 1022.98), and 100 with a scale of 5000 becomes
    // 20 (from 20.48). In the third row the largest magnitude is 0.5, yet the scale stays 1 and
    // the samples reach only 512.
    const struct
    {
        const char *name;
        QVector<double> values;
        QByteArray extra;
        QVector<int> samples;
        // Multiplying a sample by this factor leads back to the measured value, apart from what
        // was cut off: 512 * 5000 / 1024 = 2500.
        double correction;
        // Positions of the largest, the smallest and the largest absolute value. For 100, -5000,
        // 2500, 0 these are 2, 1 and 1. Among equal values the first position counts, so 2, -2, 2,
        // -2 gives 0, 1 and 0.
        quint64 maximumIndex, minimumIndex, absoluteMaximumIndex;
    } rows[] = {
        {"values within one",
         {0.5, -1.0, 0.25, 0.999},
         {},
         {512, -1024, 256, 1022},
         1.0 / 1024,
         3,
         1,
         1},
        {"largest magnitude 5000",
         {100.0, -5000.0, 2500.0, -0.0},
         {},
         {20, -1024, 512, 0},
         5000.0 / 1024,
         2,
         1,
         1},
        {"incomplete last value dropped",
         {0.5, 0.5, -0.5},
         QByteArray(5, '\x7f'),
         {512, 512, -512},
         1.0 / 1024,
         0,
         2,
         0},
        {"ties keep the first index",
         {2.0, -2.0, 2.0, -2.0},
         {},
         {1024, -1024, 1024, -1024},
         2.0 / 1024,
         0,
         1,
         0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        writePair(QStringLiteral("shot"), row.values, DefaultTstValues(), row.extra);
        DacRawDataV1 rawData;
        ASSERT_TRUE(load(QStringLiteral("shot"), rawData));
        EXPECT_EQ(SampleValues(rawData, "SamplesPd"), row.samples);
        EXPECT_DOUBLE_EQ(rawData.get(QStringLiteral("PdHardwareCorrection")).toDouble(),
                         row.correction);
        const auto pd = rawData.get(QStringLiteral("SamplesPd")).value<SampleInformationV1>();
        EXPECT_EQ(pd.get(QStringLiteral("MaximumIndex")).toULongLong(), row.maximumIndex);
        EXPECT_EQ(pd.get(QStringLiteral("MinimumIndex")).toULongLong(), row.minimumIndex);
        EXPECT_EQ(pd.get(QStringLiteral("AbsoluteMaximumIndex")).toULongLong(),
                  row.absoluteMaximumIndex);
        // The reference channel has one sample for each measured one, so the incomplete value at
        // the end of a file must not add to it either.
        EXPECT_EQ(SampleValues(rawData, "SamplesTv").size(), row.samples.size());
        EXPECT_EQ(rawData.get(QStringLiteral("SampleRate")).toString(), QStringLiteral("20000000"));
        // Only the measured channel is rescaled, so its hardware correction is the one factor that
        // differs from 1.
        for (const char *unit : {"PdCalibration", "TvHardwareCorrection", "TvCalibration"})
            EXPECT_EQ(rawData.get(QLatin1String(unit)).toDouble(), 1.0) << unit;
    }
}

TEST_F(ShotImportTest, ReferenceWaveFallsByTheDampingFactorPerPeriod)
{
    // 404 samples hold 1.01 periods: one period is 400 samples, a quarter 100.
    const QVector<double> values(404, 0.5);
    // Sample 100 lies a quarter period after the start, at pi/2 - pi/100, where the sine is
    // 0.99951. With a peak of 100000 that gives 99950. A damping factor of 0.5 leaves 0.5 to the
    // power of 0.25 = 0.8409 of it after a quarter period, which is 84048. A missing or unreadable
    // factor counts as 0.
    const struct
    {
        const char *damping;
        int atQuarter;
    } rows[] = {{nullptr, 99950}, {"0", 99950}, {"0.5", 84048}, {"not a number", 99950}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.damping ? row.damping : "missing");
        TstValues tst = DefaultTstValues();
        // The default values may carry a damping factor, so it is removed first; otherwise the
        // nullptr row would not test a missing key.
        tst.remove(QStringLiteral("MeasurementInformation/DampingFactor"));
        if (row.damping)
            tst.insert(QStringLiteral("MeasurementInformation/DampingFactor"),
                       QLatin1String(row.damping));
        writePair(QStringLiteral("wave"), values, tst);
        DacRawDataV1 rawData;
        ASSERT_TRUE(load(QStringLiteral("wave"), rawData));
        const QVector<int> wave = SampleValues(rawData, "SamplesTv");
        ASSERT_EQ(wave.size(), 404);
        EXPECT_EQ(wave.at(0), -3141) << "starts a hundredth of pi before zero";
        EXPECT_EQ(wave.at(100), row.atQuarter);
        const double damping = row.damping ? QString::fromLatin1(row.damping).toDouble() : 0.0;
        // Samples 1 and 401 are exactly one period of 400 samples apart, so their ratio is the
        // share that is left after a period: 0.5 for a damping factor of 0.5. The tolerance covers
        // the rounding to integers, about 1 in 1570 at this point of the wave.
        EXPECT_NEAR(double(wave.at(401)) / wave.at(1), 1.0 - damping, 1e-3);
    }
}

TEST_F(ShotImportTest, UnusablePairsAreRefusedWithTheirWarningAndWriteNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The allowed range includes 0 and excludes 1, so exactly 1.0 is refused along with 1.5 and
    // -0.1. Two values are too few for a reference wave, whereas three are enough.
    const struct
    {
        const char *name;
        QVector<double> values;
        const char *damping;
        bool withBin;
        const char *warning;
    } rows[] = {
        {"two values", {0.1, 0.2}, "0.2", true, "could not generate damped sine wave file="},
        {"empty file", {}, "0.2", true, "could not generate damped sine wave file="},
        {"damping factor 1", {0.1, 0.2, 0.3}, "1.0", true, "outside [0, 1)"},
        {"damping factor above 1", {0.1, 0.2, 0.3}, "1.5", true, "outside [0, 1)"},
        {"negative damping factor", {0.1, 0.2, 0.3}, "-0.1", true, "outside [0, 1)"},
        {"no binary file", {0.1, 0.2, 0.3}, "0.2", false, "could not read binary file="},
        {"value not a number", {0.1, nan, 0.3}, "0.2", true, "not a number"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TstValues tst = DefaultTstValues();
        tst.insert(QStringLiteral("MeasurementInformation/DampingFactor"),
                   QLatin1String(row.damping));
        // Each row gets files of its own, named after it. The row without a binary file would
        // otherwise find the one written by the row before.
        const QString base =
            QString::fromLatin1(row.name).replace(QLatin1Char(' '), QLatin1Char('_'));
        ASSERT_TRUE(WriteTstFile(shotPath(base, ".tst"), tst));
        if (row.withBin) {
            ASSERT_TRUE(WriteBinFile(shotPath(base, ".bin"), row.values));
        }
        Testing::LogCapture log;
        DacRawDataV1 rawData;
        // The same pair goes through both steps under one capture: loading names the cause, and
        // the import adds its own warning with the path of the .bin file, even when the .tst file
        // holds the bad value.
        EXPECT_FALSE(load(base, rawData));
        EXPECT_TRUE(log.contains(QLatin1String(row.warning)));
        EXPECT_FALSE(import(base, QStringLiteral("test-1")));
        EXPECT_TRUE(log.contains(
            QStringLiteral("ImportSingleShotIntoStorage() could not dac raw data from file=") +
            shotPath(base, ".bin")));
    }
    // Checked once after all rows: a refused import must leave neither raw data nor a shot or
    // reference behind, so nothing has to be cleaned up.
    for (const EntryPtr &entry :
         {storedEntry<ShotV1>(), storedEntry<DacRawDataV1>(), storedEntry<TestShotReferenceV1>()})
        EXPECT_TRUE(ActiveElements(entry).isEmpty());
}

TEST_F(ShotImportTest, PairBecomesRawDataShotAndTestReference)
{
    using CommonDRELM::Entries::Results::Space1D::DacEnvironmentConditionV1;
    using CommonDRELM::Entries::Results::Space2D::DacRawDataReferenceV1;
    // Environment values are taken over for file version 2 and for files without a version, but
    // not for version 3. A peak voltage of 0 or a missing one becomes 0.05, while 12.5 and 8 are
    // kept as they are.
    const struct
    {
        const char *name;
        const char *fileVersion;
        const char *voltage;
        double targetVoltage;
        bool environment;
    } rows[] = {
        {"version 2 with environment", "2", "12.5", 12.5, true},
        {"version 3 without environment", "3", "12.5", 12.5, false},
        {"no version counts as old", nullptr, "8", 8.0, true},
        {"voltage 0 becomes 0.05", "2", "0", 0.05, true},
        {"no voltage becomes 0.05", "2", nullptr, 0.05, true},
    };
    // The rows share one storage, so its elements add up. After each import every entry must hold
    // exactly this many, and the last element is taken as the one just written.
    int stored = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TstValues tst = DefaultTstValues();
        // Both keys are removed before the row's values go in, so that nullptr stands for a key
        // missing from the file and not for the default value.
        tst.remove(QStringLiteral("VersionInformation/FileVersion"));
        tst.remove(QStringLiteral("MeasurementInformation/VoltagePeak[kV]"));
        if (row.fileVersion)
            tst.insert(QStringLiteral("VersionInformation/FileVersion"),
                       QLatin1String(row.fileVersion));
        if (row.voltage)
            tst.insert(QStringLiteral("MeasurementInformation/VoltagePeak[kV]"),
                       QLatin1String(row.voltage));
        writePair(QStringLiteral("pair"), {0.25, -0.5, 1.0, 0.0}, tst);
        ASSERT_TRUE(import(QStringLiteral("pair"), QStringLiteral("test-7")));
        ++stored;

        const QList<ElementPtr> shots = ActiveElements(storedEntry<ShotV1>());
        const QList<ElementPtr> rawData = ActiveElements(storedEntry<DacRawDataV1>());
        const QList<ElementPtr> references = ActiveElements(storedEntry<TestShotReferenceV1>());
        ASSERT_EQ(shots.size(), stored);
        ASSERT_EQ(rawData.size(), stored);
        ASSERT_EQ(references.size(), stored);

        const ShotV1 shot = ElementValue<ShotV1>(shots.last());
        EXPECT_EQ(shot.get(QStringLiteral("CoreName")).toString(), QStringLiteral("L2"));
        EXPECT_EQ(shot.get(QStringLiteral("TestRef")).toString(), QStringLiteral("test-7"));
        EXPECT_DOUBLE_EQ(shot.get(QStringLiteral("TargetVoltage")).toDouble(), row.targetVoltage);
        EXPECT_EQ(shot.get(QStringLiteral("Gain")).toString(), QStringLiteral("4"));
        EXPECT_EQ(shot.get(QStringLiteral("MeasurementType")).toInt(), 0)
            << "the protocol id of dac_mode";
        EXPECT_TRUE(shot.get(QStringLiteral("AvailableForAnalysis")).toBool());
        EXPECT_EQ(shot.get(QStringLiteral("Device"))
                      .value<CommonDRELM::Entries::Device::DacDeviceV1>()
                      .get(QStringLiteral("AdcResolution"))
                      .toInt(),
                  12);
        const auto environment =
            shot.get(QStringLiteral("Environment")).value<DacEnvironmentConditionV1>();
        // Without environment data the three fields read as empty strings, not as zeros.
        EXPECT_EQ(environment.get(QStringLiteral("Temperature")).toString(),
                  row.environment ? QStringLiteral("21.5") : QString());
        EXPECT_EQ(environment.get(QStringLiteral("Humidity")).toString(),
                  row.environment ? QStringLiteral("40") : QString());
        EXPECT_EQ(environment.get(QStringLiteral("Pressure")).toString(),
                  row.environment ? QStringLiteral("101300") : QString());

        // The shot does not hold the samples itself. It points to them with two ids, that of the
        // raw data entry and that of the element within it, and both must match what was stored.
        const auto link = shot.get(QStringLiteral("RawData")).value<DacRawDataReferenceV1>();
        EXPECT_EQ(link.get(QStringLiteral("RawDataEntryRef")).toString(),
                  storedEntry<DacRawDataV1>()->getUuid());
        EXPECT_EQ(link.get(QStringLiteral("RawDataRef")).toString(), rawData.last()->getUuid());
        // The largest magnitude is 1, so the values are simply multiplied by 1024: 0.25 becomes
        // 256 and -0.5 becomes -512. Reading them from the stored element shows that they survive
        // the storage.
        EXPECT_EQ(SampleValues(ElementValue<DacRawDataV1>(rawData.last()), "SamplesPd"),
                  (QVector<int>{256, -512, 1024, 0}));
        // The reference ties the shot to its test, and the shot carries the same test id in its
        // own TestRef, so both have to agree.
        const auto reference = ElementValue<TestShotReferenceV1>(references.last());
        EXPECT_EQ(reference.get(QStringLiteral("ShotDataRef")).toString(), shots.last()->getUuid());
        EXPECT_EQ(reference.get(QStringLiteral("TestRef")).toString(), QStringLiteral("test-7"));
    }
}

TEST_F(ShotImportTest, FailedAppendTakesBackWhatTheImportWrote)
{
    writePair(QStringLiteral("first"), {0.25, -0.5, 1.0, 0.0});
    writePair(QStringLiteral("second"), {0.5, -0.25, 1.0, 0.0});
    // The entries are fetched once and kept. Calling storedEntry again after the removal below
    // could create a new reference entry, and the append would then succeed.
    const EntryPtr shots = storedEntry<ShotV1>();
    const EntryPtr rawData = storedEntry<DacRawDataV1>();
    const EntryPtr references = storedEntry<TestShotReferenceV1>();
    const auto importPair = [&](const QString &base, Tasks::ShotImportElements &written) {
        return Tasks::ImportShotPairIntoStorage(shots, rawData, references, "test-9",
                                                QFileInfo(shotPath(base, ".tst")),
                                                QFileInfo(shotPath(base, ".bin")), written);
    };
    // One list serves both imports. Each import adds what it wrote, 3 elements for the first pair,
    // and a failed append takes back everything on the list, including the pair that had been
    // imported successfully.
    Tasks::ShotImportElements written;
    ASSERT_EQ(importPair(QStringLiteral("first"), written), Tasks::ShotImportOutcome::Imported);
    EXPECT_EQ(written.size(), 3);
    EXPECT_EQ(ActiveElements(shots).size(), 1);

    // The reference entry leaves the repository: its appends fail from now on.
    ASSERT_TRUE(AppData()->getDataEntryInterface()->removeDataEntry(references->getUuid()));
    Testing::LogCapture capture;
    // The pair itself is readable, so the outcome is WriteFailed: the failure comes from the
    // append to the removed entry, not from loading the files.
    EXPECT_EQ(importPair(QStringLiteral("second"), written), Tasks::ShotImportOutcome::WriteFailed);
    EXPECT_TRUE(capture.contains("ImportSingleShotIntoStorage() could not append to entry="));
    // Deactivations are written by the repository's tasks.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return ActiveElements(shots).isEmpty() && ActiveElements(rawData).isEmpty(); },
        cWaitMilliseconds))
        << "the shots and raw data of both pairs are taken back";
}

} // namespace
} // namespace TaskTests
