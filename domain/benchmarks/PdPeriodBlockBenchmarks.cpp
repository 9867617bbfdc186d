// A block of 50 periods of 200 peaks through its registered parser, written and read back,
// against a plain QDataStream write and read of the same numbers.
#include <CommonDRELM/DataEntryParser.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodBlockV1.h>
#include <CommonDRELM/StatisticsCalculator.h>

#include <QDataStream>

#include <benchmark/benchmark.h>

namespace PdPeriodBlockBenchmarks {
namespace {

using CommonDRELM::Entries::Results::Space2D::PeakData;
using CommonDRELM::Entries::Results::Space2D::PeriodBlockV1;
using CommonDRELM::Entries::Results::Space2D::PeriodV2;
using CommonDRELM::Entries::Results::Space2D::PeriodV2Ptr;

// Together 50 * 200 = 10000 peaks a block, the items of one iteration in both benchmarks.
constexpr int BlockPeriods = 50;
constexpr int PeriodPeaks = 200;

// The period shifts amplitudes and positions, so the periods differ in content. Index 60 of period
// 1 has the amplitude 2221 % 2000 - 1000 = -779. The last position offset is 199 * 97 = 19303,
// inside the 20000 ticks of a period.
QVector<PeakData> BlockPeaks(const int period)
{
    QVector<PeakData> peaks;
    for (int index = 0; index < PeriodPeaks; ++index)
        peaks.append(PeakData{(index * 37 + period) % 2000 - 1000, index * 3,
                              qint64(period) * 20000 + index * 97, quint8(index % 2 ? 16 : 0)});
    return peaks;
}

PeriodBlockV1 MakeBlock()
{
    QVector<PeriodV2Ptr> periods;
    for (int period = 0; period < BlockPeriods; ++period) {
        auto entry = std::make_shared<PeriodV2>();
        entry->set("StartTime", qint64(period) * 20000);
        entry->set("EndTime", qint64(period + 1) * 20000);
        entry->set("SampleRate", 1000000U);
        entry->set("PdCalibration", 0.5);
        const QVector<PeakData> peaks = BlockPeaks(period);
        // A new calculator for each period, as the statistics must describe just the peaks that
        // are stored with them. The index tells the calculator which peak a value belongs to.
        CommonDRELM::MinMaxCalculator<int> statistics;
        for (int index = 0; index < peaks.size(); ++index)
            statistics.update(peaks.at(index).amplitude, quint64(index));
        entry->setPeakData(peaks, statistics);
        periods.append(entry);
    }
    PeriodBlockV1 block;
    block.set("Periods", QVariant::fromValue(periods));
    return block;
}

void PdPeriodBlockParserRoundTrip(benchmark::State &state)
{
    CommonDRELM::DataEntryParser<PeriodBlockV1> parser;
    // Built before the loop, so the time covers the two conversions and not the making of the
    // block.
    const auto value = std::make_shared<QVariant>(QVariant::fromValue(MakeBlock()));
    for (auto _ : state) {
        // The raw data is made anew in each iteration, so its allocation is part of the time, as
        // it is in the plain stream benchmark.
        const QByteArray raw = parser.convertToRawData(value);
        const auto read = parser.convertFromRawData(raw);
        benchmark::DoNotOptimize(read->value<std::shared_ptr<PeriodBlockV1>>());
    }
    state.SetItemsProcessed(state.iterations() * BlockPeriods * PeriodPeaks);
}
BENCHMARK(PdPeriodBlockParserRoundTrip)->Unit(benchmark::kMicrosecond);

// The numbers of a period: frame, factors, flags, statistics, count and peaks.
struct PlainPeriod
{
    // Only start, end, peaks and count are filled by the benchmark. The other numbers stay zero
    // but are still written and read, and in a fixed-width stream a zero takes as many bytes as
    // any other value.
    qint64 start = 0;
    qint64 end = 0;
    quint32 sampleRate = 0;
    double factors[4] = {};
    quint32 flags = 0;
    quint64 indices[4] = {};
    double values[4] = {};
    quint64 count = 0;
    QVector<PeakData> peaks;
};

void PdPeriodBlockPlainStreamRoundTrip(benchmark::State &state)
{
    QVector<PlainPeriod> periods;
    for (int period = 0; period < BlockPeriods; ++period) {
        PlainPeriod plain;
        plain.start = qint64(period) * 20000;
        plain.end = plain.start + 20000;
        plain.peaks = BlockPeaks(period);
        plain.count = quint64(plain.peaks.size());
        periods.append(plain);
    }
    for (auto _ : state) {
        // A fresh array each time, so its growth while writing is measured too.
        QByteArray bytes;
        {
            // The inner scope ends the writing stream, which holds a pointer to the array, before
            // the array is read.
            QDataStream out(&bytes, QIODevice::WriteOnly);
            // QDataStream stores no types or names, so the reader has to repeat the exact order
            // and widths used here. A period takes 132 bytes and 200 * 17 for its peaks, 3532 in
            // all; the block is 4 + 50 * 3532 = 176604 bytes.
            out << quint32(periods.size());
            for (const PlainPeriod &period : periods) {
                out << period.start << period.end << period.sampleRate;
                for (const double factor : period.factors)
                    out << factor;
                out << period.flags;
                for (int index = 0; index < 4; ++index)
                    out << period.indices[index] << period.values[index];
                // The count belongs to the numbers of the period, while the 32-bit size after it
                // tells the reader how many peaks follow. Both are 200 here.
                out << period.count << quint32(period.peaks.size());
                // The flags go second in the stream although they come last in PeakData, so the
                // two orders must not be mixed up.
                for (const PeakData &peak : period.peaks)
                    out << peak.amplitude << peak.flags << peak.voltage << peak.position;
            }
        }
        QDataStream in(bytes);
        quint32 count = 0;
        in >> count;
        // Sized from the number just read, so the periods are filled in place and not appended.
        QVector<PlainPeriod> read(static_cast<int>(count));
        for (PlainPeriod &period : read) {
            in >> period.start >> period.end >> period.sampleRate;
            for (double &factor : period.factors)
                in >> factor;
            in >> period.flags;
            for (int index = 0; index < 4; ++index)
                in >> period.indices[index] >> period.values[index];
            quint32 peaks = 0;
            in >> period.count >> peaks;
            // The peaks must exist before the loop below can assign to them.
            period.peaks.resize(int(peaks));
            for (PeakData &peak : period.peaks) {
                // Locals of fixed width take the values in stream order; the initialiser below
                // then puts them into the member order of PeakData.
                qint32 amplitude = 0;
                quint8 flags = 0;
                qint32 voltage = 0;
                qint64 position = 0;
                in >> amplitude >> flags >> voltage >> position;
                peak = PeakData{amplitude, voltage, position, flags};
            }
        }
        benchmark::DoNotOptimize(read);
    }
    // Counted in peaks like the parser benchmark, so both rates compare directly.
    state.SetItemsProcessed(state.iterations() * BlockPeriods * PeriodPeaks);
}
BENCHMARK(PdPeriodBlockPlainStreamRoundTrip)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace PdPeriodBlockBenchmarks
