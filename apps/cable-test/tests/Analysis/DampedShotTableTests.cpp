// Damping, frequency, offset and loss factor of damped shots of every length and phase, stored
// in a measurement file as the measurement side stores them (or as files written before hold
// them) and analysed by the shot calculator of an opened test; beside each row, what the mean of
// the record as offset made of it.
#include "AnalysisTestSupport.h"

#include <Analysis/Calculators/DacShotCalculator.h>
#include <Analysis/DacAnalysisContext.h>
#include <Analysis/DacAnalysisContextVisitor.h>

#include <CommonDRELM/DAC/SignalProcessing.h>
#include <CommonDRELM/DataEntryParserRegistry.h>
#include <CommonDRELM/Entries/Device/DacDeviceV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataReferenceV1.h>
#include <CommonDRELM/Entries/Test/DacResultV1.h>

#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>

#include <QSignalSpy>
#include <QThreadPool>
#include <QtEndian>

#include <cmath>
#include <cstdio>
#include <random>

namespace AnalysisTests {
namespace {

using CommonDRELM::Entries::Results::Space2D::DacRawDataV1;
using CommonDRELM::Entries::Results::Space2D::SampleInformationV1;
using CommonDRELM::Entries::Test::ShotV1;

// The largest 16-bit count; samples are clamped to -32768 through 32767 before they are stored.
constexpr double cFullScale = 32767.0;
// About 26214 counts. With the largest offset of the rows (655 counts) and noise of at most about
// 1218 counts the curve stays below full scale, so no row is clipped.
constexpr double cAmplitude = 0.8 * cFullScale;
// The sampling rate follows the frequency (250 kHz at 50 Hz, 2.5 MHz at 500 Hz), so a record's
// size depends on its periods alone: 1.2 periods are 6000 samples, 20 are 100000.
constexpr double cSamplesPerPeriod = 5000.0;
// Goes both into the device stored with each shot and into the expected loss factor; the two must
// agree.
constexpr double cInductance = 0.99;

// Rows are brace-initialised by position, so the order of the fields matters, and a new one
// belongs at the end with a default.
struct DampedShotRow
{
    double frequency;
    double tau;     // s
    double periods; // the record's length
    double phaseDegrees;
    double offset; // part of the full scale
    double noise;  // standard deviation, part of the full scale
    // Stored as plain qCompress bytes, as files written before the block-wise compression hold
    // them.
    bool earlierForm = false;

    // The part of the amplitude lost in one half period, 1 / (2 f) seconds. 50 Hz with a tau of 5
    // ms gives 1 - e^-2, about 86.5 %; with a tau of 5 s about 0.2 %.
    double decay() const { return 1.0 - std::exp(-1.0 / (2.0 * frequency * tau)); }
    double sampleRate() const { return frequency * cSamplesPerPeriod; }
    QString name() const
    {
        // The percent sign before %7 stays as text, since only a percent sign followed by a digit
        // is a place marker.
        return QStringLiteral("%1 Hz, tau %2 ms, %3 periods, %4 deg, offset %5 %, noise %6 %%7")
            .arg(frequency)
            .arg(tau * 1e3)
            .arg(periods)
            .arg(phaseDegrees)
            .arg(offset * 100)
            .arg(noise * 100)
            .arg(earlierForm ? QStringLiteral(", earlier form") : QString());
    }
};

// offset + A e^(-t / tau) sin(2 pi f t + phase) with Gaussian noise, as 16-bit ADC counts.
QVector<qint32> DampedShotSamples(const DampedShotRow &row, const unsigned seed)
{
    std::mt19937 generator(seed);
    // The lower bound keeps the logarithm below finite and limits the noise to about 7.4 standard
    // deviations.
    std::uniform_real_distribution<double> uniform(1e-12, 1.0);
    const int count = int(std::lround(row.periods * cSamplesPerPeriod));
    QVector<qint32> samples(count);
    for (int i = 0; i < count; ++i) {
        const double t = i / row.sampleRate();
        // Box-Muller: the same numbers on every platform.
        const double gaussian = std::sqrt(-2.0 * std::log(uniform(generator))) *
                                std::cos(2.0 * M_PI * uniform(generator));
        const double value =
            row.offset * cFullScale +
            cAmplitude * std::exp(-t / row.tau) *
                std::sin(2.0 * M_PI * row.frequency * t + row.phaseDegrees * M_PI / 180.0) +
            row.noise * cFullScale * gaussian;
        // Clamped before rounding, so that the result always fits a 16-bit count.
        samples[i] = qint32(std::lround(std::clamp(value, -cFullScale - 1.0, cFullScale)));
    }
    return samples;
}

// What the mean of the record as offset gives: the largest magnitudes of the first two half
// waves between zero crossings.
struct MeanOffsetResult
{
    // Zeros stand for "not determined": with fewer than three crossings decay and frequency keep
    // them, and decay also does when the two peaks are not half a period apart.
    double offset = 0.0;
    double decay = 0.0;
    double frequency = 0.0;
};

MeanOffsetResult MeanOffsetAnalysis(const QVector<qint32> &samples, const double sampleRate)
{
    MeanOffsetResult result;
    // The mean equals the offset only when the half waves cancel. An undamped sine of phase 0 over
    // 1.2 periods leaves about 9 % of its amplitude in the mean, which shifts the crossings and
    // both peaks.
    for (const qint32 sample : samples)
        result.offset += double(sample) / samples.size();
    QVector<double> curve(samples.size());
    for (int i = 0; i < samples.size(); ++i)
        curve[i] = samples.at(i) - result.offset;
    QVector<int> crossings;
    CommonDRELM::DAC::utils::ExtractZeroCrossings(curve, crossings);
    // Two complete half waves need three crossings.
    if (crossings.size() < 3)
        return result;
    // Index of the largest magnitude in [begin, end), whatever the half wave's sign. The
    // comparison is strict, so the first of equal samples wins, and the closing crossing belongs
    // to the next half wave.
    const auto largest = [&curve](const int begin, const int end) {
        int chosen = begin;
        for (int i = begin; i < end; ++i)
            chosen = std::abs(curve.at(i)) > std::abs(curve.at(chosen)) ? i : chosen;
        return chosen;
    };
    // One full period in samples, counting both end crossings: crossings 5000 samples apart give
    // 5001, which makes the frequency 0.02 % low.
    const int length = crossings.at(2) - crossings.at(0) + 1;
    const int peak = largest(crossings.at(0), crossings.at(1));
    const int next = largest(crossings.at(1), crossings.at(2));
    // The decay counts only when the peaks lie within 5 % of half a period apart; for a length of
    // 5001 that is 2376 to 2625 samples. The frequency is set either way.
    if (std::abs(1.0 - (next - peak) / (0.5 * length)) <= 0.05)
        result.decay = 1.0 - std::abs(curve.at(next) / curve.at(peak));
    result.frequency = sampleRate / length;
    return result;
}

// The loss factor the analysis derives from a damping factor.
double TanDeltaOf(const double dampingFactor, const double frequency)
{
    // The capacitance that resonates with the inductance at this frequency, C = 1 / ((2 pi f)^2
    // L); about 10.2 uF at 50 Hz.
    const double capacitance = std::pow(1.0 / (2.0 * M_PI * frequency), 2) / cInductance;
    // Damping below 1 % yields exactly 0, not the floor of 0.001 used below, so the result jumps
    // at this threshold.
    if (std::abs(dampingFactor) < 0.01)
        return 0.0;
    // The first term is the loss factor of the whole circuit, from which a share depending on
    // frequency and capacitance is taken. At 500 Hz with a tau of 42.8 ms this is 0.0149 - 0.0132,
    // about 0.0017, just above the floor.
    return std::max(0.001, -2.0 * std::log(1.0 - dampingFactor) / M_PI -
                               (4195.0 - 8.78e8 * capacitance) * 0.01 /
                                   (2.0 * M_PI * frequency * cInductance));
}

// Gives each test its own measurement file with one stored test, to which storeShot adds shots.
// The storage is removed again before the base class is torn down.
class DampedShotTableTest : public PellwickTests::PellwickTest
{
protected:
    void SetUp() override
    {
        PellwickTest::SetUp();
        CommonDRELM::DataEntryParserRegistry::getInstance()->registerPendingParsers();
        storage = CreateMeasurementStorage(home.filePath(QStringLiteral("damped.tdac")));
        // A failed assertion here skips the test body but not TearDown, which therefore checks the
        // storage for null.
        ASSERT_TRUE(storage);
        information = StoreTest(storage, CommonDRELM::Entries::Test::TestV1());
        ASSERT_FALSE(information.isIncomplete());
    }
    void TearDown() override
    {
        // Tasks still running in the global pool could use the storage, so they get a limited time
        // to finish before it is removed.
        QThreadPool::globalInstance()->waitForDone(PellwickTests::cWaitMilliseconds);
        if (storage)
            AppData()->getStorageInterface()->removeStorage(storage->getName(),
                                                            Bramlet::Notification::PostDelete);
        PellwickTest::TearDown();
    }

    // The shot as the measurement side stores it (its channels compressed into a raw-data
    // element that the shot refers to), read back from the file.
    ShotV1 storeShot(const QVector<qint32> &tv, const double sampleRate, const bool earlierForm,
                     QString &shotUuid)
    {
        // The raw data is stored before the shot, because the shot's reference needs the uuids of
        // both the raw-data element and its entry.
        SampleInformationV1 voltage;
        voltage.setSampleData(tv);
        if (earlierForm) {
            // The earlier form is the bare samples as little-endian 32-bit values, 4 bytes each,
            // compressed as one piece at zlib's default level. It replaces the samples set above.
            QByteArray image(tv.size() * 4, Qt::Uninitialized);
            for (int i = 0; i < tv.size(); ++i)
                qToLittleEndian(tv.at(i), image.data() + 4 * i);
            voltage.set(QStringLiteral("Samples"), qCompress(image, -1));
        }
        // A silent PD channel of the same length as the voltage.
        SampleInformationV1 pd;
        pd.setSampleData(QVector<qint32>(tv.size(), 0));
        voltage.compressSamples();
        pd.compressSamples();
        DacRawDataV1 rawData;
        // Calibrations and corrections of 1 keep the analysed values in ADC counts, the unit in
        // which the test compares the offset.
        rawData.set(QStringLiteral("SampleRate"), sampleRate);
        rawData.set(QStringLiteral("TvCalibration"), 1.0);
        rawData.set(QStringLiteral("TvHardwareCorrection"), 1.0);
        rawData.set(QStringLiteral("PdCalibration"), 1.0);
        rawData.set(QStringLiteral("PdHardwareCorrection"), 1.0);
        rawData.set(QStringLiteral("SamplesTv"), QVariant::fromValue(voltage));
        rawData.set(QStringLiteral("SamplesPd"), QVariant::fromValue(pd));
        const QString rawDataUuid = Analysis::utils::appendEntryElement(storage, rawData);
        const EntryPtr rawDataEntry = Analysis::utils::getOrCreateStorageEntry<DacRawDataV1>(
            AppData(), storage, 0, Bramlet::AppData::LoadNoData);
        CommonDRELM::Entries::Results::Space2D::DacRawDataReferenceV1 reference;
        reference.set(QStringLiteral("RawDataRef"), rawDataUuid);
        reference.set(QStringLiteral("RawDataEntryRef"), rawDataEntry->getUuid());

        CommonDRELM::Entries::Device::DacDeviceV1 device;
        device.set(QStringLiteral("Inductance"), cInductance);
        ShotV1 shot;
        shot.set(QStringLiteral("RawData"), QVariant::fromValue(reference));
        shot.set(QStringLiteral("Device"), QVariant::fromValue(device));
        shot.set(QStringLiteral("TargetVoltage"), 20.0);
        shot.set(QStringLiteral("CoreName"), QStringLiteral("L1"));
        shotUuid = Analysis::utils::appendEntryElement(storage, shot);
        const EntryPtr shotEntry = Analysis::utils::getOrCreateStorageEntry<ShotV1>(
            AppData(), storage, 0, Bramlet::AppData::LoadNoData);
        // Overwritten by each call; the caller reads it before storing the next shot.
        shotEntryUuid = shotEntry->getUuid();
        // Both elements are dropped from memory, so that the read below and the later analysis
        // have to fetch them from the file.
        for (const auto &[entry, uuid] :
             {std::pair{rawDataEntry, rawDataUuid}, std::pair{shotEntry, shotUuid}}) {
            const auto element = entry->getQueryInterface()->getDataElementByUuid(uuid);
            // An expectation rather than an assertion, since a fatal assertion cannot be used in a
            // function that returns a value.
            EXPECT_TRUE(element);
            if (element)
                element->getManipulationInterface()->performCommand(Bramlet::AppData::Unload);
        }
        const auto element = shotEntry->getQueryInterface()->getDataElementByUuid(shotUuid);
        // The parsed value may hold the shot by pointer or by value; both are accepted. Without a
        // value a default shot is returned, and the caller checks for the raw-data reference.
        const auto value = element ? element->getQueryInterface()->getParsedData() : nullptr;
        if (value && value->canConvert<CommonDRELM::Entries::Test::ShotV1Ptr>())
            if (const auto parsed = value->value<CommonDRELM::Entries::Test::ShotV1Ptr>())
                return *parsed;
        return value ? value->value<ShotV1>() : ShotV1();
    }

    std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface> storage;
    Analysis::DacTestInformation information;
    QString shotEntryUuid;
};

TEST_F(DampedShotTableTest, DampingAndFrequencyAreThoseOfTheCableWhateverTheRecord)
{
    // All combinations make 216 rows; the two in the earlier form below bring them to 218.
    QList<DampedShotRow> rows;
    for (const double frequency : {50.0, 148.52, 500.0})
        for (const double tau : {0.005, 0.0428, 5.0})
            for (const double periods : {1.2, 2.8, 20.0})
                for (const double phase : {0.0, 90.0})
                    for (const double offset : {0.0, 0.02})
                        for (const double noise : {0.0, 0.005})
                            rows << DampedShotRow{frequency, tau, periods, phase, offset, noise};
    // Records of several compression blocks in the earlier form still read and analyse alike.
    rows << DampedShotRow{148.52, 0.0428, 20.0, 90.0, 0.02, 0.005, true}
         << DampedShotRow{50.0, 5.0, 20.0, 0.0, 0.0, 0.0, true};

    Analysis::DacTestDataInformation data;
    QStringList shotUuids;
    QList<MeanOffsetResult> before;
    for (int index = 0; index < rows.size(); ++index) {
        // Each row has its own fixed seed, so a failure repeats with the same noise. Inserting a
        // row changes the noise of those after it.
        const QVector<qint32> samples = DampedShotSamples(rows.at(index), unsigned(index + 1));
        before << MeanOffsetAnalysis(samples, rows.at(index).sampleRate());
        QString uuid;
        const ShotV1 shot =
            storeShot(samples, rows.at(index).sampleRate(), rows.at(index).earlierForm, uuid);
        ASSERT_TRUE(shot.hasRawDataReference()) << "the shot read back from the file";
        data.addShot({1000 + index, uuid, shotEntryUuid, shot});
        shotUuids << uuid;
    }
    // This pointer keeps the context alive for the whole test; the attribute below holds only a
    // weak one.
    const auto analysis = std::make_shared<Analysis::DacAnalysisContext>(context, nullptr);
    ASSERT_TRUE(analysis->loadTest(information, data));
    const QString name = Testing::UniqueName(QStringLiteral("damped"));
    // The calculator is given only the name, so the loaded context has to be published under it
    // before the calculator is made.
    ASSERT_TRUE(Testing::CreateAttribute(
        AppConfig(), modulesPath({"dac", "analysis", "instances", name, "ctx"}),
        QVariant::fromValue(Analysis::DacAnalysisContextConstWeakPtr(analysis))));
    Analysis::Calculators::DacShotCalculator calculator(context, name);
    for (const QString &uuid : shotUuids)
        calculator.enqueueShot(uuid, analysis->getTestDataInformation().getShot(uuid));
    // Results arrive asynchronously. The wait ends when every shot has one, or fails the test
    // after 60 seconds.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            return std::all_of(shotUuids.cbegin(), shotUuids.cend(), [&](const QString &uuid) {
                return bool(analysis->getResultForShot(uuid));
            });
        },
        60000));
    // No calculation is left running while the results are compared.
    calculator.stopAndWait();

    for (int index = 0; index < rows.size(); ++index) {
        const DampedShotRow &row = rows.at(index);
        SCOPED_TRACE(row.name().toStdString());
        const auto result = analysis->getResultForShot(shotUuids.at(index));
        ASSERT_TRUE(result);
        const double decay = result->get(QStringLiteral("DampingFactor")).toDouble();
        const double frequency = result->get(QStringLiteral("Frequency")).toDouble();
        const double offset = result->get(QStringLiteral("Offset")).toDouble();
        // Printed for passing rows too, so that the output is the full table of new values beside
        // those of the mean offset.
        std::printf("%s: decay %.3f %% (mean offset %.3f %%, cable %.3f %%), frequency %.3f Hz "
                    "(%.3f Hz), offset %.1f (%.1f) counts\n",
                    qPrintable(row.name()), decay * 100, before.at(index).decay * 100,
                    row.decay() * 100, frequency, before.at(index).frequency, offset,
                    before.at(index).offset);

        // Absolute, as part of 1: 0.005 with noise, otherwise 2 % of the decay but at least 0.001.
        // A clean decay of 0.865 may be off by 0.017, one of 0.002 by 0.001.
        const double tolerance = row.noise > 0.0 ? 0.005 : std::max(0.001, 0.02 * row.decay());
        EXPECT_NEAR(decay, row.decay(), tolerance);
        // An oscillation that decays within half a period (a loss factor above 60 %) carries
        // too little of its frequency for noise to leave it within 0.1 %.
        const bool briefInNoise = row.noise > 0.0 && row.frequency * row.tau < 0.5;
        // Among these rows only 50 Hz with a tau of 5 ms (product 0.25) counts as brief; with
        // noise it may be off by 0.25 Hz instead of 0.05 Hz.
        EXPECT_NEAR(frequency, row.frequency, row.frequency * (briefInNoise ? 5e-3 : 1e-3));
        // About 52 counts.
        EXPECT_NEAR(offset, row.offset * cFullScale, 0.002 * cAmplitude);
        // A record long enough for its mean to be the ADC's offset: what the mean gave stays.
        if (row.noise == 0.0 &&
            std::abs(before.at(index).offset - row.offset * cFullScale) < 1e-4 * cAmplitude) {
            EXPECT_NEAR(decay, before.at(index).decay, tolerance);
            EXPECT_NEAR(offset, before.at(index).offset, 1e-3 * cAmplitude);
        }
        // The loss factor follows from the damping; where the damping's tolerance straddles
        // the loss factor's threshold either side may be taken.
        if (std::abs(row.decay() - 0.01) > tolerance) {
            // The derivative of -2 ln(1 - d) / pi at the upper end of the damping's tolerance,
            // where it is steepest, turns that tolerance into one for the loss factor. A clean
            // decay of 0.865 gives a slope of about 5.4 and allows about 0.093.
            const double slope = 2.0 / (M_PI * (1.0 - row.decay() - tolerance));
            EXPECT_NEAR(result->get(QStringLiteral("TanDeltaCable")).toDouble(),
                        TanDeltaOf(row.decay(), row.frequency), slope * tolerance + 1e-4);
        }
    }
}

} // namespace
} // namespace AnalysisTests
