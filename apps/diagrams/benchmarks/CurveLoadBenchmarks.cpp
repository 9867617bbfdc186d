// Loading 10^6 samples of a curve into a 1000-pixel canvas with the min-max pixel filter, against
// reading the same samples through the provider's readSamplePoint alone.
#include <Series/PointSeriesData.h>
#include <SeriesDataProvider/ArtificialSineWaveDataProvider.h>

#include <benchmark/benchmark.h>

namespace {

// Spread over the 1000-pixel canvas, this leaves about 1000 samples per pixel column for a filter
// to reduce.
constexpr int cvCurveLoadSamples = 1000000;

std::shared_ptr<SeriesDataProvider::ArtificialSineWaveDataProvider> CurveLoadProvider()
{
    auto provider = std::make_shared<SeriesDataProvider::ArtificialSineWaveDataProvider>(
        QStringLiteral("artificialsinewave"));
    // The delta is 360.0 / 1000000 = 0.00036; 17 significant digits carry the double through the
    // text without loss.
    provider->initializeProvider(
        {{"delta", QString::number(360.0 / cvCurveLoadSamples, 'g', 17)}, {"max_value", "3"}});
    return provider;
}

// The argument is the pixel filter type: 2 min-max, 0 pass-through.
void CurveLoadFiltered(benchmark::State &state)
{
    const auto provider = CurveLoadProvider();
    QVector<double> samples;
    const int count = provider->getDataSamples(samples, {});
    Series::PointLoadContext context;
    context.hasCanvas = true;
    context.canvasSize = QSize(1000, 600);
    context.xMap.setScaleInterval(0.0, 360.0);
    context.xMap.setPaintInterval(0.0, 1000.0);
    context.yMap.setScaleInterval(-3.0, 3.0);
    // The paint interval runs backwards because pixel rows count downwards: -3 lands on row 600, 3
    // on row 0.
    context.yMap.setPaintInterval(600.0, 0.0);
    // As a series reads: through the provider interface, with the sample reader of a series.
    const Series::SampleReader reader = Series::ProviderSampleReader{provider};
    const auto filter = Shared::Diagrams::CanvasPixelFilterBase::CreateCanvasPixelFilterByType(
        Shared::Diagrams::PixelFilterType(state.range(0)));
    // Filled once outside the timed loop, so that an iteration pays for loading the points but not
    // for fetching the raw samples.
    Series::DataInformation record;
    record.rawSamples = samples;
    record.sampleCount = count;
    for (auto _ : state) {
        Series::LoadCurvePoints(record, context, reader, *filter);
        benchmark::DoNotOptimize(record.points.data());
    }
    // Points left by the last load, which shows how far the chosen filter thinned the curve.
    state.counters["kept"] = record.points.size();
    // Counts raw samples, not kept points, so the rates of both filters and of the plain read
    // below compare directly.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(CurveLoadFiltered)
    ->Arg(Shared::Diagrams::MinMaxFilter)
    ->Arg(Shared::Diagrams::PassThroughFilter)
    ->Unit(benchmark::kMillisecond);

void CurveLoadReadSamplePointOnly(benchmark::State &state)
{
    const auto provider = CurveLoadProvider();
    // Reads through the interface, as the filtered run does.
    Shared::Diagrams::Interfaces::SeriesCurveDataProviderInterface *source = provider.get();
    QVector<double> samples;
    const int count = provider->getDataSamples(samples, {});
    for (auto _ : state) {
        // Summing both coordinates and handing the sum to DoNotOptimize() keeps the compiler from
        // dropping the reads.
        double sum = 0.0;
        for (int index = 0; index < count; ++index) {
            const QPointF point = source->readSamplePoint(index, samples);
            sum += point.x() + point.y();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(CurveLoadReadSamplePointOnly)->Unit(benchmark::kMillisecond);

} // namespace
