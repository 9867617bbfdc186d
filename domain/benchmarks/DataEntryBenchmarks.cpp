// Entries through their parser against QDataStream of the same values by hand: 100,000
// elements of a small entry, written to raw data one element each, and read back.
#include <CommonDRELM/DataEntryParser.h>
#include <CommonDRELM/DataEntryTypeRegistration.h>

#include <QDataStream>
#include <QIcon>

#include <benchmark/benchmark.h>

#include <vector>

namespace DataEntryBenchmarks {

// A small entry: five plain properties.
class SmallEntryV1 : public CommonDRELM::DataEntry
{
public:
    static QString Category() { return QStringLiteral("trastor_benchmark_small"); }
    static QString Version() { return QStringLiteral("v1"); }
    static QString Guid() { return QStringLiteral("{0b3d8a52-4c11-4f4e-8b1e-5d2f3a6c7e90}"); }
    SmallEntryV1()
        : DataEntry(Guid(),
                    {{QStringLiteral("name"), QString(), true, QIcon(), QStringLiteral("Name")},
                     {QStringLiteral("voltage"), 0.0, true, QIcon(), QStringLiteral("Voltage")},
                     {QStringLiteral("length"), 0.0, false, QIcon(), QStringLiteral("Length")},
                     {QStringLiteral("phase"), 0, false, QIcon(), QStringLiteral("Phase")},
                     {QStringLiteral("active"), false, false, QIcon(), QStringLiteral("Active")}})
    {}
};

using SmallEntryV1Ptr = std::shared_ptr<SmallEntryV1>;
using SmallEntryV1ConstPtr = std::shared_ptr<const SmallEntryV1>;

} // namespace DataEntryBenchmarks

Q_DECLARE_METATYPE(DataEntryBenchmarks::SmallEntryV1)
Q_DECLARE_METATYPE(DataEntryBenchmarks::SmallEntryV1Ptr)
Q_DECLARE_METATYPE(DataEntryBenchmarks::SmallEntryV1ConstPtr)

namespace DataEntryBenchmarks {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<SmallEntryV1>
    SmallEntryRegistration;

constexpr int BenchElements = 100000;

struct BenchValues
{
    QString name;
    double voltage;
    double length;
    int phase;
    bool active;
};

BenchValues BenchValuesOf(int index)
{
    return {QStringLiteral("core %1").arg(index % 3), 1000.0 + index, 0.5 * index, index % 3,
            index % 2 == 0};
}

std::vector<std::shared_ptr<QVariant>> BenchEntries()
{
    std::vector<std::shared_ptr<QVariant>> entries;
    entries.reserve(BenchElements);
    for (int index = 0; index < BenchElements; ++index) {
        const BenchValues values = BenchValuesOf(index);
        auto entry = std::make_shared<SmallEntryV1>();
        entry->set(QStringLiteral("name"), values.name);
        entry->set(QStringLiteral("voltage"), values.voltage);
        entry->set(QStringLiteral("length"), values.length);
        entry->set(QStringLiteral("phase"), values.phase);
        entry->set(QStringLiteral("active"), values.active);
        entries.push_back(std::make_shared<QVariant>(QVariant::fromValue(entry)));
    }
    return entries;
}

QByteArray BenchWriteByHand(const BenchValues &values)
{
    QByteArray raw;
    QDataStream stream(&raw, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_15);
    stream << values.name << values.voltage << values.length << qint32(values.phase)
           << values.active;
    return raw;
}

void SetBenchCounters(benchmark::State &state, const std::vector<QByteArray> &raw)
{
    qint64 bytes = 0;
    for (const QByteArray &element : raw)
        bytes += element.size();
    state.SetItemsProcessed(state.iterations() * BenchElements);
    state.counters["bytes_per_element"] = double(bytes) / BenchElements;
}

void DataEntryBenchmarksParserWrite(benchmark::State &state)
{
    const auto entries = BenchEntries();
    CommonDRELM::DataEntryParser<SmallEntryV1> parser;
    std::vector<QByteArray> raw(BenchElements);
    for (auto _ : state) {
        for (int index = 0; index < BenchElements; ++index)
            raw[index] = parser.convertToRawData(entries[index]);
        benchmark::ClobberMemory();
    }
    if (raw.front().isEmpty())
        state.SkipWithError("nothing written");
    SetBenchCounters(state, raw);
}
BENCHMARK(DataEntryBenchmarksParserWrite)->Unit(benchmark::kMillisecond);

void DataEntryBenchmarksHandWrite(benchmark::State &state)
{
    std::vector<BenchValues> values;
    for (int index = 0; index < BenchElements; ++index)
        values.push_back(BenchValuesOf(index));
    std::vector<QByteArray> raw(BenchElements);
    for (auto _ : state) {
        for (int index = 0; index < BenchElements; ++index)
            raw[index] = BenchWriteByHand(values[index]);
        benchmark::ClobberMemory();
    }
    SetBenchCounters(state, raw);
}
BENCHMARK(DataEntryBenchmarksHandWrite)->Unit(benchmark::kMillisecond);

void DataEntryBenchmarksParserRead(benchmark::State &state)
{
    const auto entries = BenchEntries();
    CommonDRELM::DataEntryParser<SmallEntryV1> parser;
    std::vector<QByteArray> raw;
    for (const auto &entry : entries)
        raw.push_back(parser.convertToRawData(entry));
    double checksum = 0;
    for (auto _ : state) {
        for (const QByteArray &element : raw) {
            const auto parsed = parser.convertFromRawData(element);
            checksum += parsed->value<SmallEntryV1Ptr>()->get(QStringLiteral("voltage")).toDouble();
        }
    }
    if (checksum == 0)
        state.SkipWithError("nothing read");
    SetBenchCounters(state, raw);
}
BENCHMARK(DataEntryBenchmarksParserRead)->Unit(benchmark::kMillisecond);

void DataEntryBenchmarksHandRead(benchmark::State &state)
{
    std::vector<QByteArray> raw;
    for (int index = 0; index < BenchElements; ++index)
        raw.push_back(BenchWriteByHand(BenchValuesOf(index)));
    double checksum = 0;
    for (auto _ : state) {
        for (const QByteArray &element : raw) {
            QDataStream stream(element);
            stream.setVersion(QDataStream::Qt_5_15);
            // Into a value of its own on the heap, as the parser hands out each entry.
            auto values = std::make_shared<BenchValues>();
            qint32 phase = 0;
            stream >> values->name >> values->voltage >> values->length >> phase >> values->active;
            values->phase = phase;
            checksum += values->voltage;
        }
    }
    if (checksum == 0)
        state.SkipWithError("nothing read");
    SetBenchCounters(state, raw);
}
BENCHMARK(DataEntryBenchmarksHandRead)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace DataEntryBenchmarks
