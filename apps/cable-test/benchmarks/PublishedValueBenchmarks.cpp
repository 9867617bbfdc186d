// A curve's time transform read once per sample, as a raw-data curve's load reads it through
// readSamplePoint: the published value read on one thread, and on four threads at once (the
// curves of both channels and of the stored shot loading together), against the same transform
// read from a plain copy, and against a locked load of the shared pointer per sample (the read
// the published value had).
#include <SeriesDataProvider/utils/CurveProviderSupport.h>

#include <Shared/ScaleTransform.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int cPublishedReadSamples = 4000000;

template<typename Read> void PublishedReadOnThreads(benchmark::State &state, const Read &read)
{
    const int threads = int(state.range(0));
    for (auto _ : state) {
        std::vector<std::thread> readers;
        std::atomic<double> total{0.0};
        for (int thread = 0; thread < threads; ++thread)
            readers.emplace_back([&] {
                double sum = 0.0;
                for (int index = 0; index < cPublishedReadSamples; ++index)
                    sum += read(index);
                total = total + sum;
            });
        for (auto &reader : readers)
            reader.join();
        benchmark::DoNotOptimize(total.load());
    }
    state.SetItemsProcessed(state.iterations() * threads * cPublishedReadSamples);
}

void PublishedValueReadPerSample(benchmark::State &state)
{
    const SeriesDataProvider::utils::Published<Shared::ScaleTransform> transform(
        Shared::ScaleTransform(0.1, 0.0));
    PublishedReadOnThreads(state,
                           [&](const int &index) { return transform.get()->transform(index); });
}
BENCHMARK(PublishedValueReadPerSample)
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void PublishedFloorPlainCopy(benchmark::State &state)
{
    const Shared::ScaleTransform transform(0.1, 0.0);
    PublishedReadOnThreads(state, [&](const int &index) { return transform.transform(index); });
}
BENCHMARK(PublishedFloorPlainCopy)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

void PublishedFloorLockedLoad(benchmark::State &state)
{
    const auto transform = std::make_shared<const Shared::ScaleTransform>(0.1, 0.0);
    PublishedReadOnThreads(
        state, [&](const int &index) { return std::atomic_load(&transform)->transform(index); });
}
BENCHMARK(PublishedFloorLockedLoad)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
