// A 64 MiB legacy RUD recording written by the tests' writer into a temporary folder: the index
// pass that opening runs, and the index pass with the extraction of every period, against one
// QFile::read of the whole file into a buffer.
#include "../tests/Replay/RudTestFile.h"

#include <CommonDRELM/Entries/Results/Space2D/PeriodV2.h>
#include <CommonDRELM/Importer/Legacy/RUDImporter.h>

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace RudImportBenchmarks {
namespace {

using CommonDRELM::Importer::Legacy::RUDImporter;

constexpr qint64 RudFileBytes = 64LL * 1024 * 1024;

// Blocks of five records of 50 periods with 200 pulses each.
QString WriteRecording(const QTemporaryDir &folder)
{
    RudTestFile::Block block;
    for (int index = 0; index < 5; ++index) {
        RudTestFile::Record &record = block[size_t(index)];
        record.periods = 50;
        record.periodLength = 100;
        record.chargeScale = 0.01;
        // Each record gets its own peak voltage, 1000 to 1004, so the five records of a block
        // differ.
        record.peakVoltage = qint16(1000 + index);
        // The first value climbs in steps of 25 to 199 x 25 = 4975, which stays below 50 x 100 =
        // 5000 and fits a qint16.
        for (int pulse = 0; pulse < 200; ++pulse)
            record.pulses.append({qint16(pulse * 25), qint16(pulse % 2000 - 1000), qint16(pulse)});
    }
    RudTestFile::File file;
    // Counts 120 bytes plus 5 x 200 = 1000 pulses of three 16-bit values. 67108864 / 6120 rounds
    // down to 10965 blocks, or 67105800 bytes by this count.
    const qint64 blockBytes = 120 + 6 * 1000;
    file.blocks.fill(block, int(RudFileBytes / blockBytes));
    const QString path = folder.filePath(QStringLiteral("recording.rud"));
    // The file is flushed and closed when this object leaves scope, before a caller opens the
    // path.
    QFile out(path);
    if (out.open(QIODevice::WriteOnly))
        out.write(file.bytes());
    return path;
}

const QString &RecordingPath()
{
    // Written at the first call and shared by the rows. The folder is declared before the path
    // because writing needs it, and it lasts until the process ends. Callers ask for the path
    // ahead of their timed loop, so the writing is not measured.
    static QTemporaryDir folder;
    static const QString path = WriteRecording(folder);
    return path;
}

void RudWholeFileRead(benchmark::State &state)
{
    const QString path = RecordingPath();
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(RudWholeFileRead)->Unit(benchmark::kMillisecond);

void RudIndexPass(benchmark::State &state)
{
    const QString path = RecordingPath();
    for (auto _ : state) {
        // Constructed inside the loop, so that each iteration pays for a new index pass.
        RUDImporter importer(path);
        if (!importer.containsValidStructure())
            state.SkipWithError("the recording was refused");
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(RudIndexPass)->Unit(benchmark::kMillisecond);

void RudIndexPassAndEveryPeriod(benchmark::State &state)
{
    const QString path = RecordingPath();
    // Summed over the iterations and divided by their number at the end, which gives the periods
    // of one pass.
    qint64 periods = 0;
    for (auto _ : state) {
        RUDImporter importer(path);
        importer.setReplaySpan(0, {0, 1000000});
        std::shared_ptr<CommonDRELM::Entries::Results::Space2D::PeriodV2> period;
        while (importer.extractNextPeriod(0, period))
            ++periods;
    }
    state.counters["periods"] = double(periods) / double(state.iterations());
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(RudIndexPassAndEveryPeriod)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
} // namespace RudImportBenchmarks
