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
    // The order, types, searchable flags and captions have to agree with BenchWriteRecordsByHand
    // and BenchReadRecordsByHand, which repeat them by hand. A property added here alone makes the
    // byte comparison in DataEntryBenchmarksHandWriteSameBytes fail.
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

// The macro specialises a template of the global namespace, so the benchmark namespace is closed
// around it. It has to come before QVariant::fromValue() is used with the pointer type below.
Q_DECLARE_METATYPE(DataEntryBenchmarks::SmallEntryV1)
Q_DECLARE_METATYPE(DataEntryBenchmarks::SmallEntryV1Ptr)
Q_DECLARE_METATYPE(DataEntryBenchmarks::SmallEntryV1ConstPtr)

namespace DataEntryBenchmarks {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<SmallEntryV1>
    SmallEntryRegistration;

// Elements in one pass of a benchmark loop, and the divisor of bytes_per_element, so the vectors
// of raw data must have this length.
constexpr int BenchElements = 100000;

struct BenchValues
{
    QString name;
    double voltage;
    double length;
    int phase;
    bool active;
};

// Values that follow from the index alone, so the parser and the hand-written code work on the
// same data. Index 4 gives "core 1", 1004.0, 2.0, 1 and true. The voltage is at least 1000, on
// which the checksum tests of the read benchmarks rely.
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
        // The variant holds a SmallEntryV1Ptr, the same type that DataEntryBenchmarksParserRead
        // takes out of a parsed one.
        entries.push_back(std::make_shared<QVariant>(QVariant::fromValue(entry)));
    }
    return entries;
}

// The least the five values need: for "core 0" that is 16 bytes of name (a 4-byte length and six
// UTF-16 characters), two doubles of 8, 4 for the phase and 1 for the flag, 37 in all.
QByteArray BenchWriteByHand(const BenchValues &values)
{
    QByteArray raw;
    QDataStream stream(&raw, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_15);
    stream << values.name << values.voltage << values.length << qint32(values.phase)
           << values.active;
    return raw;
}

// The same raw data as the parser's, written field by field: GUID, count, and per property
// name, QVariant header and value, searchable, the null icon's form and caption.
QByteArray BenchWriteRecordsByHand(const BenchValues &values)
{
    QByteArray raw;
    QDataStream stream(&raw, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_15);
    // A null string is written as a bare 4-byte length marker without characters.
    const QString noIcon;
    const qint8 notNull = 0;
    // The count is the number of records below and has to be 64 bits wide, as the reader takes it
    // back into a qint64. With GUID, names and captions an element comes to 327 bytes, against 37
    // for its bare values.
    stream << SmallEntryV1::Guid() << qint64(5);
    stream << QStringLiteral("name") << quint32(QMetaType::QString) << notNull << values.name
           << true << noIcon << QStringLiteral("Name");
    stream << QStringLiteral("voltage") << quint32(QMetaType::Double) << notNull << values.voltage
           << true << noIcon << QStringLiteral("Voltage");
    stream << QStringLiteral("length") << quint32(QMetaType::Double) << notNull << values.length
           << false << noIcon << QStringLiteral("Length");
    stream << QStringLiteral("phase") << quint32(QMetaType::Int) << notNull << qint32(values.phase)
           << false << noIcon << QStringLiteral("Phase");
    stream << QStringLiteral("active") << quint32(QMetaType::Bool) << notNull << values.active
           << false << noIcon << QStringLiteral("Active");
    return raw;
}

// Reads the raw data of BenchWriteRecordsByHand, which knows the order of the records.
std::shared_ptr<BenchValues> BenchReadRecordsByHand(const QByteArray &raw)
{
    QDataStream stream(raw);
    stream.setVersion(QDataStream::Qt_5_15);
    auto values = std::make_shared<BenchValues>();
    QString guid;
    qint64 count = 0;
    stream >> guid >> count;
    // Takes the name, type and null flag off the stream and drops them. The values carry no
    // position of their own, so header, value and trailer have to be read in turn with the widths
    // they were written in; one read left out shifts whatever follows.
    const auto header = [&stream] {
        QString name;
        quint32 type = 0;
        qint8 isNull = 0;
        stream >> name >> type >> isNull;
    };
    const auto trailer = [&stream] {
        bool searchable = false;
        QString icon;
        QString description;
        stream >> searchable >> icon >> description;
    };
    qint32 phase = 0;
    header();
    stream >> values->name;
    trailer();
    header();
    stream >> values->voltage;
    trailer();
    header();
    stream >> values->length;
    trailer();
    header();
    stream >> phase;
    trailer();
    header();
    stream >> values->active;
    trailer();
    values->phase = phase;
    // One test at the end is enough, because a stream keeps its first error until it is reset. A
    // truncated record therefore gives null.
    return stream.status() == QDataStream::Ok ? values : nullptr;
}

void SetBenchCounters(benchmark::State &state, const std::vector<QByteArray> &raw)
{
    qint64 bytes = 0;
    for (const QByteArray &element : raw)
        bytes += element.size();
    // One iteration handles the whole set, so three iterations count as 300,000 items. The size is
    // the average over a single pass.
    state.SetItemsProcessed(state.iterations() * BenchElements);
    state.counters["bytes_per_element"] = double(bytes) / BenchElements;
}

void DataEntryBenchmarksParserWrite(benchmark::State &state)
{
    // Built before the loop, so that the time covers the conversion and not the making of entries.
    const auto entries = BenchEntries();
    CommonDRELM::DataEntryParser<SmallEntryV1> parser;
    std::vector<QByteArray> raw(BenchElements);
    for (auto _ : state) {
        for (int index = 0; index < BenchElements; ++index)
            raw[index] = parser.convertToRawData(entries[index]);
        // Makes the compiler treat the results as read, so it cannot drop the writes of a pass
        // that the next one overwrites.
        benchmark::ClobberMemory();
    }
    if (raw.front().isEmpty())
        state.SkipWithError("nothing written");
    SetBenchCounters(state, raw);
}
// The time shown is for a whole pass: 1 ms means 10 ns per element.
BENCHMARK(DataEntryBenchmarksParserWrite)->Unit(benchmark::kMillisecond);

// Times either hand-written writer over values prepared beforehand, which keeps the formatting of
// the names out of the loop. The output of the last pass is returned so that a caller can check
// it.
std::vector<QByteArray> RunHandWrite(benchmark::State &state,
                                     QByteArray (*write)(const BenchValues &))
{
    std::vector<BenchValues> values;
    for (int index = 0; index < BenchElements; ++index)
        values.push_back(BenchValuesOf(index));
    std::vector<QByteArray> raw(BenchElements);
    for (auto _ : state) {
        for (int index = 0; index < BenchElements; ++index)
            raw[index] = write(values[index]);
        benchmark::ClobberMemory();
    }
    SetBenchCounters(state, raw);
    return raw;
}

// Only the five values, without the names, headers and captions of the raw data.
void DataEntryBenchmarksHandWrite(benchmark::State &state)
{
    RunHandWrite(state, &BenchWriteByHand);
}
BENCHMARK(DataEntryBenchmarksHandWrite)->Unit(benchmark::kMillisecond);

void DataEntryBenchmarksHandWriteSameBytes(benchmark::State &state)
{
    const std::vector<QByteArray> raw = RunHandWrite(state, &BenchWriteRecordsByHand);
    // A substrate that wrote other bytes would compare nothing.
    CommonDRELM::DataEntryParser<SmallEntryV1> parser;
    // Compares the element of index 0 after the timing; a difference turns the row into an error.
    // The temporary vector lives until the end of the condition, so the reference from front()
    // holds during the call.
    if (raw.front() != parser.convertToRawData(BenchEntries().front()))
        state.SkipWithError("the hand-written raw data differs from the parser's");
}
BENCHMARK(DataEntryBenchmarksHandWriteSameBytes)->Unit(benchmark::kMillisecond);

void DataEntryBenchmarksParserRead(benchmark::State &state)
{
    CommonDRELM::DataEntryParser<SmallEntryV1> parser;
    // The entries written go before the loop, as the substrate keeps no values either.
    const std::vector<QByteArray> raw = [&parser] {
        std::vector<QByteArray> written;
        for (const auto &entry : BenchEntries())
            written.push_back(parser.convertToRawData(entry));
        return written;
    }();
    // Uses what is read, so that the compiler cannot drop the reading, and shows whether there was
    // anything: a full pass adds 5,099,950,000.
    double checksum = 0;
    for (auto _ : state) {
        for (const QByteArray &element : raw) {
            const auto parsed = parser.convertFromRawData(element);
            // value() gives a null pointer if the variant holds another type, so the alias has to
            // name exactly the pointer type that the parser stores.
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
            // The same order as in BenchWriteByHand, since the bytes carry no names to go by.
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

void DataEntryBenchmarksHandReadSameBytes(benchmark::State &state)
{
    std::vector<QByteArray> raw;
    for (int index = 0; index < BenchElements; ++index)
        raw.push_back(BenchWriteRecordsByHand(BenchValuesOf(index)));
    double checksum = 0;
    for (auto _ : state) {
        for (const QByteArray &element : raw) {
            const auto values = BenchReadRecordsByHand(element);
            // A record that could not be read adds 0 instead of being dereferenced.
            checksum += values ? values->voltage : 0.0;
        }
    }
    if (checksum == 0)
        state.SkipWithError("nothing read");
    SetBenchCounters(state, raw);
}
BENCHMARK(DataEntryBenchmarksHandReadSameBytes)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace DataEntryBenchmarks
