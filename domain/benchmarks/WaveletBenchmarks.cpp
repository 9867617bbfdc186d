// Wavelet denoising of a shot of 1,000,000 samples (level 3, as the analysis runs it) against
// PyWavelets doing the same: wavelet_denoise_reference.py is run once per row and reports the
// time of each of its runs, which the row takes as its iteration times. The script runs with
// /usr/bin/python3, or the interpreter named by SUITE_BENCHMARK_PYTHON.
//
// In this small process every freed buffer goes back to the system, so each call maps and
// faults in its buffers afresh. A long-running program, like the Python interpreter of the
// reference, keeps freed memory: the WarmHeap rows have glibc keep it too. They switch that on
// for the rest of the process, so they run last (no random interleaving). The ProgramHeap rows
// run under the program's own setting of the allocator.
#include <CommonDRELM/DAC/SignalProcessing.h>

#include <QProcess>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cmath>

namespace WaveletBenchmarks {
namespace {

using SampleVector = QVector<CommonDRELM::Entries::Results::Space2D::SampleData>;

constexpr int ShotSamples = 1000000;
constexpr int DenoiseLevel = 3;
constexpr int ReferenceRuns = 10;

// A damped oscillation with a fast ripple; the script builds the same samples.
SampleVector BenchmarkShot()
{
    SampleVector samples(ShotSamples);
    for (int t = 0; t < ShotSamples; ++t)
        samples[t].value = qint32(
            std::trunc(20000.0 * std::exp(-t / 200000.0) * std::sin(2.0 * M_PI * t / 5000.0) +
                       300.0 * std::sin(0.37 * t)));
    return samples;
}

QString WaveletName(const benchmark::State &state)
{
    return QStringLiteral("db%1").arg(state.range(0));
}

void WaveletBenchmarksDenoise(benchmark::State &state)
{
    const SampleVector samples = BenchmarkShot();
    const QString wavelet = WaveletName(state);
    for (auto _ : state) {
        const SampleVector denoised =
            CommonDRELM::DAC::utils::DenoiseSampleData(samples, DenoiseLevel, wavelet);
        benchmark::DoNotOptimize(denoised.constData());
    }
    state.SetItemsProcessed(state.iterations() * ShotSamples);
}

// The allocator as the program sets it (a fixed mapping threshold of 128 KiB): blocks of that
// size and more are mapped for each call and handed back when freed. Fixed for the rest of the
// process, so it runs after the default rows and before the WarmHeap rows.
void WaveletBenchmarksDenoiseProgramHeap(benchmark::State &state)
{
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    WaveletBenchmarksDenoise(state);
}

void WaveletBenchmarksDenoiseWarmHeap(benchmark::State &state)
{
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    WaveletBenchmarksDenoise(state);
}

void WaveletBenchmarksPyWavelets(benchmark::State &state)
{
    const QByteArray python = qgetenv("SUITE_BENCHMARK_PYTHON");
    QProcess process;
    process.start(python.isEmpty() ? QStringLiteral("/usr/bin/python3")
                                   : QString::fromLocal8Bit(python),
                  {QStringLiteral(TRASTOR_BENCHMARK_DIR "/wavelet_denoise_reference.py"),
                   WaveletName(state), QString::number(ShotSamples), QString::number(DenoiseLevel),
                   QString::number(ReferenceRuns)});
    QList<double> seconds;
    if (process.waitForFinished(600000) && process.exitCode() == 0) {
        for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
            bool ok = false;
            const double value = line.trimmed().toDouble(&ok);
            if (ok)
                seconds.append(value);
        }
    }
    if (seconds.size() != ReferenceRuns) {
        state.SkipWithError("the PyWavelets script did not run (python3-pywt installed?)");
        for (auto _ : state) {
        }
        return;
    }
    int run = 0;
    for (auto _ : state)
        state.SetIterationTime(seconds.at(run++ % ReferenceRuns));
    state.SetItemsProcessed(state.iterations() * ShotSamples);
}

BENCHMARK(WaveletBenchmarksDenoise)->Arg(4)->Arg(8)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(WaveletBenchmarksPyWavelets)
    ->Arg(4)
    ->Arg(8)
    ->Arg(20)
    ->Iterations(ReferenceRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(WaveletBenchmarksDenoiseProgramHeap)
    ->Arg(4)
    ->Arg(8)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(WaveletBenchmarksDenoiseWarmHeap)->Arg(4)->Arg(8)->Arg(20)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace WaveletBenchmarks
