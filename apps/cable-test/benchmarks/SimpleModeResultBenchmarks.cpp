// The simple mode's handling of one new DAC result for a shot of 1,000,000 samples: the shot
// looked up in its data entry and copied, and its saturation measured; against one plain loop
// over the same samples for the largest absolute value, and against taking the samples out of
// the shot (they are stored compressed) followed by that loop.
#include <LayoutElements/Measurement/DacSimpleMeasurementMode.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DAC/ShotDataExtraction.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>

#include <Testing/SyntheticShots.h>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace SimpleModeResultBenchmarks {
namespace {

using CommonDRELM::Entries::Test::ShotV1;
using Element = LayoutElements::Measurement::DacSimpleMeasurementMode;

constexpr quint64 cResultSamples = 1000000;

struct StoredShot
{
    QString entry;
    QString shot;
    CommonDRELM::Entries::Test::DacResultV1ConstPtr result;
};

ShotV1 ResultShot()
{
    Testing::SyntheticShotSpec spec;
    spec.sampleRate = 10e6;
    spec.samples = cResultSamples;
    spec.pulses = {200, 4000, 600};
    return Testing::MakeSyntheticShot(spec);
}

// The shot as the device stores it, in a volatile entry of the data repository.
const StoredShot &Stored()
{
    static const StoredShot stored = [] {
        StoredShot made;
        const auto entry = CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
            ShotV1::Category(), Bramlet::AppData::Custom,
            QStringLiteral("%1_%2").arg(ShotV1::Category(), ShotV1::Version()),
            QStringLiteral("simple_mode_benchmark"), QString(), Bramlet::AppData::Volatile, 0);
        if (!entry)
            return made;
        made.entry = entry->getUuid();
        made.shot = entry->getManipulationInterface()->appendDataElement(
            1, Bramlet::AppData::parsed,
            QVariant::fromValue(CommonDRELM::DataEntryPtr(std::make_shared<ShotV1>(ResultShot()))),
            Bramlet::Notification::PostCreate);
        auto result = std::make_shared<CommonDRELM::Entries::Test::DacResultV1>();
        result->set(QStringLiteral("ShotDataRef"), made.shot);
        result->set(QStringLiteral("ZeroCrossings"), QVariant::fromValue(QVector<int>{1000}));
        made.result = result;
        return made;
    }();
    return stored;
}

void HandleNewDacResult(benchmark::State &state)
{
    const StoredShot &stored = Stored();
    if (stored.shot.isEmpty()) {
        state.SkipWithError("no data repository");
        return;
    }
    for (auto _ : state) {
        const ShotV1 shot = Element::LoadShot(stored.entry, stored.shot);
        benchmark::DoNotOptimize(Element::ResultSaturation(shot, stored.result));
    }
}

void LargestAbsoluteSample(benchmark::State &state)
{
    const auto samples =
        CommonDRELM::DAC::utils::ShotRawData(ResultShot())
            .sampleData(CommonDRELM::Entries::Results::Space2D::RawDataPropertyNames::SamplesPd);
    for (auto _ : state) {
        qint64 largest = 0;
        for (const auto &sample : samples)
            largest = std::max(largest, qint64(std::abs(qint64(sample.value))));
        benchmark::DoNotOptimize(largest);
    }
}

// The samples of a shot are stored compressed: taking them out of the shot, then the same loop.
void ExtractedLargestAbsoluteSample(benchmark::State &state)
{
    const ShotV1 shot = ResultShot();
    for (auto _ : state) {
        const auto samples = CommonDRELM::DAC::utils::ShotRawData(shot).sampleData(
            CommonDRELM::Entries::Results::Space2D::RawDataPropertyNames::SamplesPd);
        qint64 largest = 0;
        for (const auto &sample : samples)
            largest = std::max(largest, qint64(std::abs(qint64(sample.value))));
        benchmark::DoNotOptimize(largest);
    }
}

BENCHMARK(HandleNewDacResult)->Unit(benchmark::kMillisecond);
BENCHMARK(LargestAbsoluteSample)->Unit(benchmark::kMillisecond);
BENCHMARK(ExtractedLargestAbsoluteSample)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace SimpleModeResultBenchmarks
