// The CPU path of one shot from the transfer's bytes to the raw data written into the
// measurement file: the parse into both channels' sample information, the gating's read and
// write of the PD samples with the zero crossings of the test voltage, and the write through the
// raw data's parser. Against its floors in the same run: de-interleaving the bytes into two plain
// arrays and one compression of each channel at the level the file format stores (zlib 6). The
// gating over a whole shot, against the serial walk it replaced.
#include <Devices/utils/DeviceHardwareParameter.h>
#include <Measurement/StepTypes/General/DacRequestDataHandler.h>
#include <Measurement/StepTypes/utils/NormalDeviates.h>

#include <CommonDRELM/DAC/SignalProcessing.h>
#include <CommonDRELM/DataEntryParser.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>

#include <QByteArray>
#include <QDataStream>
#include <QVector>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <thread>

namespace ShotPathBenchmarks {
namespace {

using CommonDRELM::Entries::Results::Space2D::DacRawDataV1;
using CommonDRELM::Entries::Results::Space2D::SampleData;
using CommonDRELM::Entries::Results::Space2D::SampleInformationV1;

// A shot as the test set sends it: PD and TV samples in pairs of big-endian 16-bit values, a
// damped 50 Hz sine at 10 MHz on TV, noise on both channels.
const QByteArray &ShotPathTransfer(const int samples)
{
    static QMap<int, QByteArray> made;
    auto found = made.find(samples);
    if (found != made.end())
        return *found;
    std::mt19937 generator(11);
    std::normal_distribution<double> noise(0.0, 40.0);
    QByteArray bytes(samples * 4, Qt::Uninitialized);
    auto *data = reinterpret_cast<uchar *>(bytes.data());
    for (int index = 0; index < samples; ++index) {
        const double t = index / 10e6;
        const double tv = 20000.0 * std::exp(-3.0 * t) * std::sin(2 * M_PI * 50.0 * t);
        qToBigEndian(qint16(std::lround(noise(generator))), data + 4 * index);
        qToBigEndian(qint16(std::lround(tv + noise(generator))), data + 4 * index + 2);
    }
    return *made.insert(samples, bytes);
}

DacRawDataV1 ShotPathParse(const QByteArray &bytes)
{
    SampleInformationV1 pd;
    SampleInformationV1 tv;
    QDataStream stream(bytes);
    Devices::utils::ParseRawSampleData(stream, bytes.size(), 2, pd, tv);
    DacRawDataV1 record;
    record.set(QStringLiteral("SamplesPd"), QVariant::fromValue(pd));
    record.set(QStringLiteral("SamplesTv"), QVariant::fromValue(tv));
    record.set(QStringLiteral("SampleRate"), 10e6);
    return record;
}

// What the gating does with the samples: the zero crossings of TV, the PD samples read, a few
// changed and stored back with their statistics.
void ShotPathGate(DacRawDataV1 &record)
{
    SampleInformationV1 pd = record.get(QStringLiteral("SamplesPd")).value<SampleInformationV1>();
    QVector<SampleData> samples;
    pd.getSampleData(samples);
    const QVector<int> crossings = CommonDRELM::DAC::utils::ExtractZeroCrossingsFromSamples(
        record.get(QStringLiteral("SamplesTv")).value<SampleInformationV1>());
    for (const int crossing : crossings)
        if (crossing < samples.size())
            samples[crossing].value = 0;
    pd.setSampleData(samples);
    record.set(QStringLiteral("SamplesPd"), QVariant::fromValue(pd));
}

void ShotPathParseOnly(benchmark::State &state)
{
    const QByteArray &bytes = ShotPathTransfer(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ShotPathParse(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(ShotPathParseOnly)
    ->Arg(1000000)
    ->Arg(4000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Parse, gating and the write of the raw data as the storage does it (one thread).
void ShotPathParseGateWrite(benchmark::State &state)
{
    const QByteArray &bytes = ShotPathTransfer(int(state.range(0)));
    CommonDRELM::DataEntryParser<DacRawDataV1> parser;
    for (auto _ : state) {
        DacRawDataV1 record = ShotPathParse(bytes);
        ShotPathGate(record);
        benchmark::DoNotOptimize(
            parser.convertToRawData(std::make_shared<QVariant>(QVariant::fromValue(record))));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(ShotPathParseGateWrite)
    ->Arg(1000000)
    ->Arg(4000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same with the TV channel compressed on a second thread before the write, as the shot
// storage does.
void ShotPathParseGateWriteTwoThreads(benchmark::State &state)
{
    const QByteArray &bytes = ShotPathTransfer(int(state.range(0)));
    CommonDRELM::DataEntryParser<DacRawDataV1> parser;
    for (auto _ : state) {
        DacRawDataV1 record = ShotPathParse(bytes);
        ShotPathGate(record);
        const auto tv = record.get(QStringLiteral("SamplesTv")).value<SampleInformationV1>();
        std::thread compressing([&tv] { tv.compressSamples(); });
        record.get(QStringLiteral("SamplesPd")).value<SampleInformationV1>().compressSamples();
        compressing.join();
        benchmark::DoNotOptimize(
            parser.convertToRawData(std::make_shared<QVariant>(QVariant::fromValue(record))));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(ShotPathParseGateWriteTwoThreads)
    ->Arg(1000000)
    ->Arg(4000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The gating over every sample of the shot's periods (the range 0 to 360), on the global thread
// pool, against the one serial walk that draws each deviate from one generator in turn (the
// gating it replaced). Each iteration gates a fresh copy of the samples.
QVector<SampleData> ShotPathGatedSamples(const int &samples, QVector<int> &crossings)
{
    const DacRawDataV1 record = ShotPathParse(ShotPathTransfer(samples));
    QVector<SampleData> values;
    record.get(QStringLiteral("SamplesPd")).value<SampleInformationV1>().getSampleData(values);
    crossings = CommonDRELM::DAC::utils::ExtractZeroCrossingsFromSamples(
        record.get(QStringLiteral("SamplesTv")).value<SampleInformationV1>());
    return values;
}

void ShotPathGateEveryPhase(benchmark::State &state)
{
    QVector<int> crossings;
    const QVector<SampleData> samples = ShotPathGatedSamples(int(state.range(0)), crossings);
    for (auto _ : state) {
        QVector<SampleData> gated = samples;
        benchmark::DoNotOptimize(
            Measurement::StepTypes::General::DacRequestDataHandler::GateSamples(
                gated, crossings, {{0, 360}}, {3, 0.0, 0.5}));
    }
    state.SetItemsProcessed(state.iterations() * samples.size());
}
BENCHMARK(ShotPathGateEveryPhase)
    ->Arg(1000000)
    ->Arg(4000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void ShotFloorGateSerialWalk(benchmark::State &state)
{
    QVector<int> crossings;
    const QVector<SampleData> samples = ShotPathGatedSamples(int(state.range(0)), crossings);
    std::mt19937 generator(3);
    Measurement::StepTypes::utils::NormalDeviates noise(generator, 0.0, 0.5);
    for (auto _ : state) {
        QVector<SampleData> gated = samples;
        const int last = qMin(crossings.last(), gated.size() - 1);
        const int window = qMin(last, 5000);
        for (int period = 0; period + 2 < crossings.size(); period += 2) {
            for (int index = crossings[period]; index <= qMin(last, crossings[period + 2]); ++index)
                gated[index].value =
                    qRound(gated.at(last - window + index % window).value * noise());
        }
        benchmark::DoNotOptimize(gated.data());
    }
    state.SetItemsProcessed(state.iterations() * samples.size());
}
BENCHMARK(ShotFloorGateSerialWalk)
    ->Arg(1000000)
    ->Arg(4000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Floor: the bytes into two plain arrays of 32-bit samples.
void ShotFloorDeinterleave(benchmark::State &state)
{
    const QByteArray &bytes = ShotPathTransfer(int(state.range(0)));
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    for (auto _ : state) {
        QVector<qint32> pd(int(state.range(0)));
        QVector<qint32> tv(int(state.range(0)));
        for (int index = 0; index < pd.size(); ++index) {
            pd[index] = qFromBigEndian<qint16>(data + 4 * index);
            tv[index] = qFromBigEndian<qint16>(data + 4 * index + 2);
        }
        benchmark::DoNotOptimize(pd.data());
        benchmark::DoNotOptimize(tv.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(ShotFloorDeinterleave)
    ->Arg(1000000)
    ->Arg(4000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Floor: one compression of each channel's 32-bit image, one after the other, at the level given.
void ShotFloorCompress(benchmark::State &state)
{
    const QByteArray &bytes = ShotPathTransfer(int(state.range(0)));
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    QByteArray images[2];
    for (QByteArray &image : images)
        image.resize(int(state.range(0)) * 4);
    for (int index = 0; index < int(state.range(0)); ++index)
        for (int channel = 0; channel < 2; ++channel)
            qToLittleEndian(qint32(qFromBigEndian<qint16>(data + 4 * index + 2 * channel)),
                            images[channel].data() + 4 * index);
    for (auto _ : state)
        for (const QByteArray &image : images)
            benchmark::DoNotOptimize(qCompress(image, int(state.range(1))));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(ShotFloorCompress)
    ->Args({1000000, 6})
    ->Args({4000000, 6})
    ->Args({4000000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace ShotPathBenchmarks
