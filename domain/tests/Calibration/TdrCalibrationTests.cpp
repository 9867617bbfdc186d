// TDR calibrations of synthetic shots: a pulse and its reflection at a known delay with noise,
// averaged per device and published to the device's volatile calibration entry.
#include <CommonDRELM/Calibration/DacTdrCalibrationCalculator.h>
#include <CommonDRELM/Calibration/DacTdrCalibrationInterfaceProvider.h>
#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Calibration/DacTdrCalibrationV1.h>
#include <CommonDRELM/Entries/Device/DacDeviceV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>

#include <Shared/GuiContexts/GuiContexts.h>

#include <Utilities/CoreLibrary.h>
#include <Utilities/GuiContextVisitor.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <Testing/Attributes.h>
#include <Testing/Helpers.h>
#include <Testing/LogCapture.h>

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cmath>

namespace TrastorTests {
namespace {

using CommonDRELM::Calibration::DacTdrCalibrationCalculator;
using CommonDRELM::Calibration::DacTdrCalibrationInterfaceProvider;
using CommonDRELM::Entries::Calibration::DacTdrCalibrationV1;
using CommonDRELM::Entries::Results::Space2D::DacPeakInformationV1;
using CommonDRELM::Entries::Results::Space2D::DacRawDataV1;
using CommonDRELM::Entries::Results::Space2D::DacTdrDampingCurveInformationV1;
using CommonDRELM::Entries::Results::Space2D::SampleInformationV1;
using CommonDRELM::Entries::Test::ShotV1;
using TdrSample = CommonDRELM::Entries::Results::Space2D::SampleData;

// Samples per second: 100 MHz, so one sample lasts 10 ns and 1 us is 100 samples.
constexpr double TdrRate = 1e8;

// A Gaussian pulse (sigma 4 samples) per (index, amplitude), on uniform noise of +-10.
QVector<qint32> TdrSignal(int count, const QVector<QPair<int, double>> &pulses, quint32 seed)
{
    // A fixed seed yields the same noise on each run, which keeps the expected peaks repeatable.
    QRandomGenerator random(seed);
    QVector<qint32> values(count);
    for (int index = 0; index < count; ++index) {
        // bounded(21) gives 0 to 20, so the noise lies between -10 and 10 inclusive.
        double value = random.bounded(21) - 10;
        for (const auto &pulse : pulses)
            value += pulse.second * std::exp(-std::pow(index - pulse.first, 2) / 32.0);
        // Pulses add up where they overlap, but 32 = 2 x 4 x 4 makes them narrow: at 8 samples
        // from the centre 13.5 % is left, and at 300 practically nothing.
        values[index] = qint32(std::lround(value));
    }
    return values;
}

// ln(first / second) per sample between the two pulses.
double TdrAlpha(double first, double second, double distance)
{
    // The signs are dropped, so a pulse and a reflection of opposite polarity work too. For 8000
    // and 3200 at 700 samples: ln(2.5) / 700, about 0.00131.
    return std::log(std::abs(first) / std::abs(second)) / distance;
}

TEST(DacTdrCalibrationCalculator, FindsPulseReflectionAndDampingOfANoisySignal)
{
    QVector<TdrSample> samples;
    for (qint32 value : TdrSignal(2000, {{300, 8000}, {1000, 3200}}, 7))
        samples.append(TdrSample{value});
    DacPeakInformationV1 signal;
    DacPeakInformationV1 reflection;
    DacTdrDampingCurveInformationV1 damping;
    // The level 1000 lies below both pulses and far above the noise. The reflection must follow
    // the signal by at least 375 samples, and here it follows by 700.
    ASSERT_TRUE(DacTdrCalibrationCalculator::CalculateTdr(samples, 1000, TdrRate, 0, 0, 2.0, 2.5,
                                                          375, signal, reflection, damping));
    // The exact index is reliable despite the noise: one sample beside the centre the pulse is
    // already 246 lower, and the smaller one 98, while the noise can shift a difference by 20 at
    // most.
    EXPECT_EQ(signal.peak(), 300u);
    EXPECT_EQ(reflection.peak(), 1000u);
    // The peak value is the sample times the hardware correction 2.0, so the noise of 10 is
    // doubled as well.
    EXPECT_NEAR(signal.value(), 2.0 * 8000, 2.0 * 10);
    EXPECT_NEAR(damping.dampingFactorAlpha(), TdrAlpha(8000, 3200, 700),
                0.01 * TdrAlpha(8000, 3200, 700));

    // Without a later candidate far enough behind the signal the outputs stay as they were.
    const DacPeakInformationV1 before = signal;
    // The peaks are 700 samples apart, one fewer than the distance asked for here.
    EXPECT_FALSE(DacTdrCalibrationCalculator::CalculateTdr(samples, 1000, TdrRate, 0, 0, 2.0, 2.5,
                                                           701, signal, reflection, damping));
    // The level 9000 is above the higher pulse, 8000 plus noise, so there is no candidate at all.
    EXPECT_FALSE(DacTdrCalibrationCalculator::CalculateTdr(samples, 9000, TdrRate, 0, 0, 2.0, 2.5,
                                                           375, signal, reflection, damping));
    EXPECT_EQ(signal.peak(), before.peak());
}

// A device's calibration shots in a volatile shot entry and its TDR options below the modules
// context of a context of its own.
class TdrCalibration : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Utilities::GetAppDataRepositoryInterface()) << "the core is not loaded";
        config = Utilities::GetAppConfigRepositoryInterface();
        ASSERT_TRUE(config);
        entries = Utilities::GetAppDataRepositoryInterface()->getDataEntryInterface();
        entryName = Testing::UniqueName("tdr_device");
        // The unique prefix gives each test its own options, so values written by one test do not
        // reach another.
        context = std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(
            QStringList{QStringLiteral("trastor_tests"), Testing::UniqueName("tdr")});
        // The shot entry carries the device's name, by which the calculators look it up.
        shots = entries->addDataEntry(
            QString(), ShotV1::Category(), entryName, Bramlet::AppData::Custom,
            CommonDRELM::DataEntryParserKey<ShotV1>(), Bramlet::AppData::Volatile);
        ASSERT_TRUE(shots);
        // A 600 m cable: 2 x 600 / 140 us at 100 MHz is 857 samples, the window 908.
        option("tdr_estimated_length", 600.0);
        option("tdr_reflection_level", 10.0);
    }
    void TearDown() override
    {
        // The calibration entry is looked up now because the fixture does not create it; it may be
        // absent, hence the check.
        for (const auto &entry : {shots, calibrationEntry()})
            if (entry)
                entries->removeDataEntry(entry->getUuid());
    }

    // The context the provider gives the device's calculator.
    Shared::GuiContexts::ReaderInterface::ConstPtr deviceContext() const
    {
        // Options are written through this same context in optionPath(), so a calculator reads
        // exactly what option() stored.
        return std::make_shared<Shared::GuiContexts::SuffixedGuiContexts>(
            context, QMap<Shared::GuiContexts::Type, QStringList>{
                         {Shared::GuiContexts::Modules, {"dac", "devices", entryName, "tdr"}}});
    }
    // A new calculator starts without averaged windows, which keeps a test's shots apart from
    // earlier ones.
    std::unique_ptr<DacTdrCalibrationCalculator> makeCalculator() const
    {
        return std::make_unique<DacTdrCalibrationCalculator>(deviceContext(), entryName, 50);
    }
    QString optionPath(const QString &key) const
    {
        return Utilities::GuiContextVisitor(deviceContext())
            .getAttributePath(Shared::GuiContexts::Modules, QStringList{key});
    }
    void option(const QString &key, const QVariant &value)
    {
        const QString path = optionPath(key);
        // An attribute has to be created before it can be written, so the first use of a key
        // creates it and later uses overwrite it. The function returns void because the ASSERT
        // macros need that.
        if (Testing::ReadAttribute(config, path).isValid())
            ASSERT_TRUE(Testing::WriteAttribute(config, path, value)) << key.toStdString();
        else
            ASSERT_TRUE(Testing::CreateAttribute(config, path, value)) << key.toStdString();
    }

    // A calibration shot of 3000 samples with its pulses, at 100 MHz and hardware correction 2.
    QString shot(const QVector<QPair<int, double>> &pulses, uint gain = 3, quint32 seed = 1)
    {
        SampleInformationV1 samples;
        // Shots that are averaged together are given different seeds, so their noise is not the
        // same.
        samples.setSampleData(TdrSignal(3000, pulses, seed));
        DacRawDataV1 rawData;
        rawData.set("SampleRate", TdrRate);
        rawData.set("PdHardwareCorrection", 2.0);
        rawData.set("SamplesPd", QVariant::fromValue(samples));
        // A 14-bit converter: full scale 8192.
        CommonDRELM::Entries::Device::DacDeviceV1 device;
        // One of the 14 bits is the sign, which leaves 2^13 = 8192 as full scale. The saturation
        // is checked against this.
        device.set("AdcResolution", quint8(14));
        auto value = std::make_shared<ShotV1>();
        value->set("Device", QVariant::fromValue(device));
        // Type 1 marks a calibration shot; the selection refuses a shot of type 0.
        value->set("MeasurementType", 1U);
        value->set("Gain", gain);
        value->set("RawData", QVariant::fromValue(rawData));
        return shots->getManipulationInterface()->appendDataElement(
            1, Bramlet::AppData::parsed, QVariant::fromValue(value),
            Bramlet::Notification::PostCreate);
    }

    // The selection must come first, since the extraction works on the current shot only.
    static DacTdrCalibrationV1 extract(DacTdrCalibrationCalculator &calculator, const QString &uuid)
    {
        calculator.setCurrentShotUuid(uuid);
        return calculator.extractTdrCalibrationFromCurrentShot();
    }

    // The elements of the device's calibration entry, oldest first.
    QList<DacTdrCalibrationV1> published() const
    {
        QList<DacTdrCalibrationV1> calibrations;
        // Without an entry the query stays null and the count 0, so the list is empty. Tests use
        // this to show that nothing was published.
        const auto entry = calibrationEntry();
        const auto query = entry ? entry->getQueryInterface() : nullptr;
        const quint64 count =
            query ? query->getNumberOfDataElements(Bramlet::AppData::AllElements) : 0;
        for (quint64 index = 0; index < count; ++index) {
            const auto element = query->getDataElementByIndex(index);
            const auto parsed = element ? element->getQueryInterface()->getParsedData() : nullptr;
            // Elements that hold no TDR calibration are left out, so the list can be shorter than
            // the entry.
            if (parsed && parsed->canConvert<DacTdrCalibrationV1>())
                calibrations << parsed->value<DacTdrCalibrationV1>();
        }
        return calibrations;
    }
    // Call this only after something was published: unlike published(), it uses the entry without
    // a null check.
    QString newestCalibrationUuid() const
    {
        const auto query = calibrationEntry()->getQueryInterface();
        const quint64 count = query->getNumberOfDataElements(Bramlet::AppData::AllElements);
        // The count is unsigned, so 0 must be caught before 1 is subtracted. The elements run from
        // oldest to newest, which makes the last index the newest.
        return count == 0 ? QString() : query->getDataElementByIndex(count - 1)->getUuid();
    }
    std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> calibrationEntry() const
    {
        // Same name as the shot entry; only the category tells the two apart.
        return entries->getDataEntryByName(DacTdrCalibrationV1::Category(), entryName);
    }

    Testing::ConfigRepositoryPtr config;
    std::shared_ptr<Bramlet::AppData::Interfaces::RepositoryDataEntryInterface> entries;
    QString entryName;
    // Handed to the provider as it is, while a calculator made directly gets deviceContext(),
    // which adds the device's path.
    std::shared_ptr<Shared::GuiContexts::PrefixedGuiContexts> context;
    std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> shots;
};

// The peak is an index into the cut window, not into the shot. A misspelt name yields a default
// peak instead of an error.
quint64 TdrPeak(const DacTdrCalibrationV1 &calibration, const char *name)
{
    return calibration.get(name).value<DacPeakInformationV1>().peak();
}

// The value includes the hardware correction, so a pulse of 6000 reads about 12000.
double TdrPeakValue(const DacTdrCalibrationV1 &calibration, const char *name)
{
    return calibration.get(name).value<DacPeakInformationV1>().value();
}

TEST_F(TdrCalibration, ShotIsCutBehindItsPulseLeadAndItsPeaksAndDampingFound)
{
    const auto calculator = makeCalculator();
    // The pulse at 1000 starts the window at 950; its reflection lies 700 samples behind it.
    const DacTdrCalibrationV1 calibration =
        extract(*calculator, shot({{1000, 6000}, {1700, 2400}}));
    // A failed extraction returns the default calibration, which would make the checks below
    // meaningless.
    ASSERT_FALSE(DacTdrCalibrationCalculator::IsDefaultCalibration(calibration));
    EXPECT_TRUE(calibration.isFlagSet(DacTdrCalibrationV1::ExtractedFromCurrentShot));
    // 1000 - 950 = 50 for the signal and 1700 - 950 = 750 for the reflection.
    EXPECT_EQ(TdrPeak(calibration, "DacPeakDataSignal"), 50u);
    EXPECT_EQ(TdrPeak(calibration, "DacPeakDataReflection"), 750u);
    const auto damping = calibration.get("DampingCurve").value<DacTdrDampingCurveInformationV1>();
    EXPECT_NEAR(damping.dampingFactorAlpha(), TdrAlpha(6000, 2400, 700),
                0.01 * TdrAlpha(6000, 2400, 700));
    const auto data = calibration.get("CalibrationData").value<SampleInformationV1>();
    EXPECT_EQ(data.get("Count").toULongLong(), 908u);
    // 6000 x 100 / 8192 is about 73.2 %. Noise of 10 shifts this by 0.12 at most, inside the
    // tolerance of 0.2.
    EXPECT_NEAR(calibration.get("Saturation").toDouble(), 6000 * 100.0 / 8192, 0.2);
    EXPECT_EQ(calibration.get("SampleRate").toDouble(), TdrRate);
    EXPECT_EQ(calibration.get("PdHardwareCorrection").toDouble(), 2.0);
    EXPECT_EQ(calibration.get("Gain").toUInt(), 3u);
}

TEST_F(TdrCalibration, OptionsShapeTheWindowAndTheSearch)
{
    // Made once, before the options change: the getters read the stored values at each call, so
    // the rows need no new object.
    const DacTdrCalibrationCalculator::DacTdrCalibrationOptions options(deviceContext());
    EXPECT_EQ(options.getEnergyCriterionSearchTime(), 2.5);
    EXPECT_EQ(options.getAverageDepth(), 0);
    const struct
    {
        const char *key;
        QVariant value;
        quint64 window;
        double searchTime;
    } rows[] = {
        {"tdr_estimated_length", 0.0, 551, 2.5},
        {"tdr_estimated_length", 1000.0, 1479, 2.5},
        {"tdr_velocity", 100.0, 1479, 2.5},
        {"tdr_velocity", 280.0, 765, 2.5},
        {"tdr_estimated_length", 100.0, 551, 2.5},
        {"energy_criterion_search_time", 4.0, 551, 2.5},
        {"energy_criterion_search_time", 1.0, 551, 1.0},
        {"energy_criterion_search_time", "soon", 551, 0.0},
    };
    // Options stay set from row to row, so the order matters. With 1000 m, 2 x 1000 / 140 us is
    // 1428 samples and the window 1479. A velocity of 100 changes nothing, while 280 gives 714
    // samples and 765. At 280 and 100 m only 71 samples remain, and the window stops at its
    // minimum of 551, as it does for length 0.
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.key) + " " + row.value.toString().toStdString());
        option(row.key, row.value);
        EXPECT_EQ(options.getSampleWindowLength(TdrRate), row.window);
        // A search time of 4.0 reads back as 2.5 and 1.0 is taken as it is. Text that is no number
        // becomes 0.
        EXPECT_EQ(options.getEnergyCriterionSearchTime(), row.searchTime);
    }
    option("tdr_average_depth", -3);
    // A negative depth reads as 0.
    EXPECT_EQ(options.getAverageDepth(), 0);
}

TEST_F(TdrCalibration, ReflectionIsTheHighestCandidateFarEnoughBehindTheSignal)
{
    const auto calculator = makeCalculator();
    // An echo 300 samples behind the pulse, higher than the reflection 700 behind it.
    const QString uuid = shot({{1000, 6000}, {1300, 3000}, {1700, 2400}});
    const struct
    {
        const char *name;
        bool advanced;
        double range;
        bool manual;
        quint64 reflection;
    } rows[] = {
        // 100 MHz x 1.5 x 2.5 us: 375 samples.
        {"search time", false, 0, false, 750},
        // (1 - 0.9) x 908 = 90 samples.
        {"detection range 95 %", true, 95, false, 350},
        // (1 - 0.5) x 908 = 454 samples.
        {"detection range 50 %", true, 50, false, 750},
        // Marker 3.5 us at 100 MHz, whatever the distance.
        {"manual marker", false, 0, true, 350},
    };
    // 3.5 us x 100 MHz = 350, the echo's index in the window. The marker is set for all rows but
    // must have no effect until the last one switches the manual selection on.
    option("tdr_reflection_peak_marker_value", 3.5);
    // Each row writes all three switches, so no setting is left over from the row before. With 375
    // or 454 samples the echo, 300 behind the signal, is too near and the lower reflection wins;
    // with 90 the echo qualifies and is the higher one.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        option("tdr_enable_advanced_options", row.advanced);
        option("tdr_detection_range", row.range);
        option("tdr_manual_reflection_selection", row.manual);
        const DacTdrCalibrationV1 calibration = extract(*calculator, uuid);
        EXPECT_EQ(TdrPeak(calibration, "DacPeakDataSignal"), 50u);
        EXPECT_EQ(TdrPeak(calibration, "DacPeakDataReflection"), row.reflection);
    }
}

TEST_F(TdrCalibration, PolarityAndInversionTurnTheAveragedPulse)
{
    const struct
    {
        const char *name;
        double pulse;
        bool invert;
        double averaged;
    } rows[] = {
        {"positive", 6000, false, 6000},
        {"negative", -6000, false, 6000},
        {"positive inverted", 6000, true, -6000},
        {"negative inverted", -6000, true, -6000},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        option("tdr_invert_signal_selection", row.invert);
        // Made anew for each row, so that a window of the previous polarity cannot enter the
        // average.
        const auto calculator = makeCalculator();
        const DacTdrCalibrationV1 calibration =
            extract(*calculator, shot({{1000, row.pulse}, {1700, row.pulse * 0.4}}));
        const auto data = calibration.get("CalibrationData").value<SampleInformationV1>();
        QVector<TdrSample> averaged;
        ASSERT_TRUE(data.getSampleData(averaged));
        // Must hold before index 50 is read below.
        ASSERT_EQ(averaged.size(), 908);
        // Index 50 is the pulse's centre. The averaged samples are free of the hardware
        // correction, so 6000 is expected and not 12000. The sign follows the inversion option
        // alone, whatever the polarity of the pulse.
        EXPECT_NEAR(averaged.at(50).value, row.averaged, 10);
    }
}

TEST_F(TdrCalibration, ProviderPublishesTheNewestAverageOfTheDevice)
{
    // Up to four windows are averaged. After the first shot the average covers that one window,
    // not four, so the peak is the full 2 x 6000.
    option("tdr_average_depth", 4);
    DacTdrCalibrationInterfaceProvider provider(context);
    using Source = CommonDRELM::Analysis::CalibrationAnalysisSourceType;
    ASSERT_TRUE(provider.analyseCalibration(CommonDRELM::Analysis::CalibrationAnalysisSourceShot,
                                            shot({{1000, 6000}, {1700, 2400}}), entryName));
    ASSERT_EQ(published().size(), 1);
    EXPECT_NEAR(TdrPeakValue(published().last(), "DacPeakDataSignal"), 2.0 * 6000, 2.0 * 10);

    // The second shot of the same gain is averaged with the first; the entry holds the newest.
    ASSERT_TRUE(provider.analyseCalibration(Source(1), shot({{1000, 4000}, {1700, 1600}}, 3, 2),
                                            entryName));
    QList<DacTdrCalibrationV1> calibrations = published();
    // Still one element: the new average replaced the earlier one.
    ASSERT_EQ(calibrations.size(), 1);
    // (6000 + 4000) / 2 = 5000, doubled by the correction. The reflections average to (2400 +
    // 1600) / 2 = 2000, which the damping below uses.
    EXPECT_NEAR(TdrPeakValue(calibrations.last(), "DacPeakDataSignal"), 2.0 * 5000, 2.0 * 10);
    EXPECT_EQ(TdrPeak(calibrations.last(), "DacPeakDataReflection"), 750u);
    EXPECT_NEAR(calibrations.last()
                    .get("DampingCurve")
                    .value<DacTdrDampingCurveInformationV1>()
                    .dampingFactorAlpha(),
                TdrAlpha(5000, 2000, 700), 0.01 * TdrAlpha(5000, 2000, 700));

    // Another gain restarts the average. This shot has an echo too near the pulse to count.
    ASSERT_TRUE(provider.analyseCalibration(
        Source(1), shot({{1000, 3000}, {1300, 1500}, {1700, 1200}}, 4, 3), entryName));
    // Had the earlier windows been kept, the average would be (6000 + 4000 + 3000) / 3, about
    // 4333, instead of 3000.
    EXPECT_NEAR(TdrPeakValue(published().last(), "DacPeakDataSignal"), 2.0 * 3000, 2.0 * 10);
    EXPECT_EQ(TdrPeak(published().last(), "DacPeakDataReflection"), 750u);
    EXPECT_EQ(published().last().get("Gain").toUInt(), 4u);

    // A stored calibration has its peaks found again under the current options.
    option("tdr_enable_advanced_options", true);
    // The smallest distance drops from 375 to 90 samples, so the echo 300 behind the pulse now
    // counts. At 1500 it is higher than the reflection of 1200, which moves the result from 750 to
    // 350.
    option("tdr_detection_range", 95.0);
    // This source takes the uuid of a stored calibration instead of a shot, so the uuid is read
    // from the entry before the new element is published.
    ASSERT_TRUE(provider.analyseCalibration(Source(2), newestCalibrationUuid(), entryName));
    calibrations = published();
    ASSERT_EQ(calibrations.size(), 1);
    EXPECT_TRUE(calibrations.last().isFlagSet(DacTdrCalibrationV1::RecalculatedFromCurrentTdr));
    EXPECT_EQ(TdrPeak(calibrations.last(), "DacPeakDataReflection"), 350u);
    EXPECT_EQ(calibrations.last().get("Gain").toUInt(), 4u);

    // No peak pair any more: the stored calibration is published again as it was.
    option("tdr_reflection_level", 90.0);
    // The uuid is read again because the publication above put a new element into the entry.
    ASSERT_TRUE(provider.analyseCalibration(Source(2), newestCalibrationUuid(), entryName));
    EXPECT_TRUE(published().last().isFlagSet(DacTdrCalibrationV1::RecalculatedFromCurrentTdr));
    // The index 350 and the flag come from the previous recalculation, which shows that the stored
    // calibration was carried over.
    EXPECT_EQ(TdrPeak(published().last(), "DacPeakDataReflection"), 350u);
}

TEST_F(TdrCalibration, ProviderRefusesWhatItCannotAnalyse)
{
    DacTdrCalibrationInterfaceProvider provider(context);
    // A shot that can be analysed, so the rows using it fail only for the reason they name.
    const QString uuid = shot({{1000, 6000}, {1700, 2400}});
    using Source = CommonDRELM::Analysis::CalibrationAnalysisSourceType;
    const struct
    {
        const char *name;
        Source source;
        QString uuid;
        QString entryName;
        const char *warning;
    } rows[] = {
        {"empty uuid", Source(1), QString(), entryName, nullptr},
        {"empty entry name", Source(1), uuid, QString(), nullptr},
        {"PD calibration source", Source(3), uuid, entryName,
         "DacTdrCalibrationInterfaceProvider::analyseCalibration() unsupported type retrieved! "
         "Can not analyse a tdr calibration with provided source types"},
        {"no calibration shot", Source(1), "no-such-shot", entryName,
         "DacTdrCalibrationCalculator::extractTdrCalibrationFromCurrentShot() invalid samples "
         "received"},
        {"no stored calibration", Source(2), uuid, entryName, nullptr},
    };
    // Rows without a warning check only the refusal. The last row passes a shot's uuid where a
    // stored calibration is expected, while the device has no calibration yet.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Created for each row and before the call, so a message from an earlier row cannot
        // satisfy the check.
        Testing::LogCapture capture;
        EXPECT_FALSE(provider.analyseCalibration(row.source, row.uuid, row.entryName));
        if (row.warning) {
            EXPECT_TRUE(capture.contains(row.warning));
        }
        // A refused analysis must leave no element behind, not even a default calibration.
        EXPECT_TRUE(published().isEmpty());
    }
}

} // namespace
} // namespace TrastorTests
