// The entries of PD peaks, samples, periods and period blocks: their exact stored bytes, the
// statistics their setters store, and damaged input.
#include "Entries/EntryComparison.h"
#include "Entries/EntryTypeTable.h"
#include "Entries/ParserRoundTrip.h"
#include "Entries/PdEntryRows.h"
#include "Storages/SqliteTestStorage.h"

#include <CommonDRELM/DataEntryParserRegistry.h>
#include <CommonDRELM/DataEntryRawData.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DisplayedVoltageScopeV1.h>
#include <CommonDRELM/Entries/Results/Space2D/PdPeakInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/PdPeakInformationV2.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodBlockV1.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodV1.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodV2.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV2.h>
#include <CommonDRELM/Entries/Results/Space3D/PatternV1.h>
#include <CommonDRELM/StatisticsCalculator.h>

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <Testing/ChildProcess.h>
#include <Testing/Helpers.h>
#include <Testing/LogCapture.h>

#include <QDataStream>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QSequentialIterable>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVector>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <thread>

namespace TrastorTests {
namespace {

using CommonDRELM::MinMaxCalculator;
using CommonDRELM::StatisticsCalculator;
using CommonDRELM::Entries::Results::Space2D::DisplayedVoltageScopeV1;
using CommonDRELM::Entries::Results::Space2D::PdPeakInformationV1;
using CommonDRELM::Entries::Results::Space2D::PdPeakInformationV2;
using CommonDRELM::Entries::Results::Space2D::PeakData;
using CommonDRELM::Entries::Results::Space2D::PeriodBlockV1;
using CommonDRELM::Entries::Results::Space2D::PeriodV1;
using CommonDRELM::Entries::Results::Space2D::PeriodV2;
using CommonDRELM::Entries::Results::Space2D::PeriodV2Ptr;
using CommonDRELM::Entries::Results::Space2D::PlainSampleImage;
using CommonDRELM::Entries::Results::Space2D::SampleData;
using CommonDRELM::Entries::Results::Space2D::SampleInformationV1;
using CommonDRELM::Entries::Results::Space2D::SampleInformationV2;
using CommonDRELM::Entries::Results::Space3D::PatternV1;

// The two ends of the range appear as 7FFFFFFF and 80000000 in the stored bytes below, and as the
// values from which the extremes of an empty input start.
constexpr qint32 PdEntryIntMax = std::numeric_limits<qint32>::max();
constexpr qint32 PdEntryIntMin = std::numeric_limits<qint32>::lowest();

// Bytes in the big-endian stream form of Qt 5.15.
template<typename T> QByteArray PdEntryStreamed(const T &value)
{
    // The version is written out here and not taken from the code under test, because the expected
    // bytes below are fixed hex strings that belong to this one layout.
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_15);
    stream << value;
    return bytes;
}

// Reads into the caller's variable and returns the status. Tests pass in lists that already hold
// something, to see that a read replaces the contents or, on damage, empties them.
template<typename T> QDataStream::Status PdEntryRead(const QByteArray &bytes, T &value)
{
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_5_15);
    stream >> value;
    return stream.status();
}

// The names and properties of all nineteen types are compared with fixed text, since data already
// stored refers to them. The order of the names is that of PdEntryTypeRows().
TEST(PdEntryTypes, NamesPropertiesDefaultsAndStoredFormsAreExact)
{
    const QString space2 = QStringLiteral("CommonDRELM::Entries::Results::Space2D::");
    const QList<EntryTypeRow> rows = PdEntryTypeRows();
    const QString space3 = QStringLiteral("CommonDRELM::Entries::Results::Space3D::");
    const QString recording = QStringLiteral("CommonDRELM::Entries::Recording::");
    ExpectEntryTypes(
        rows, {space2 + "PdPeakInformationV1", space2 + "PdPeakInformationV2",
               space2 + "SampleInformationV1", space2 + "SampleInformationV2", space2 + "PeriodV1",
               space2 + "PeriodV2", space2 + "PeriodBlockV1", space2 + "DisplayedPeriodV1",
               space2 + "DisplayedVoltageScopeV1", space2 + "VoltageScopeV1", space3 + "PatternV1",
               space2 + "QtUtDataV1", recording + "PdReplayQtUtOverviewV1",
               recording + "PdGlobalNavigationElementV1", recording + "PdTimeNavigationElementV1",
               recording + "PdReplayActionV1", recording + "PdReplayAnnotationV1",
               recording + "PdReplayHeaderV1", recording + "PdReplayHeaderV2"});
    // The second header reads an empty TV synchronisation source as "extern"; its own test
    // covers that.
    ExpectRoundTrips(rows.mid(0, rows.size() - 1));
    // The last row must be PdReplayHeaderV2, because the line above leaves out whichever row is
    // last. Its filled form still has to survive the round trip; only its new, empty form is the
    // exception.
    EXPECT_TRUE(EntriesEqual(rows.last().roundTrip(rows.last().filled()), rows.last().filled()));
    // Captions belong to the second header alone; for every other type the map has no entry, so
    // none is expected.
    ExpectPlainPropertiesWithCaptions(
        rows, {{"PdReplayHeaderV2/Title", "Title"},
               {"PdReplayHeaderV2/Author", "Author"},
               {"PdReplayHeaderV2/DateTime", "Recording date"},
               {"PdReplayHeaderV2/Description", "Description"},
               {"PdReplayHeaderV2/Device_SoftwareVersion", "SW Version"},
               {"PdReplayHeaderV2/Device_FPGAVersion", "FPGA Version"},
               {"PdReplayHeaderV2/TessaroSoftwareVersion", "Recording SW version"},
               {"PdReplayHeaderV2/Device_SerialNumber", "Serial number"},
               {"PdReplayHeaderV2/Device_ProductClass", "Product class"},
               {"PdReplayHeaderV2/Device_ProductName", "Product name"}});

    // QDataStream writes the registered name of a custom type into the stream and looks it up
    // again on reading. The full text with its namespace is therefore part of the stored form.
    EXPECT_STREQ(QMetaType::typeName(qMetaTypeId<QVector<PeakData>>()),
                 "QVector<CommonDRELM::Entries::Results::Space2D::PeakData>");
    EXPECT_STREQ(QMetaType::typeName(qMetaTypeId<QVector<SampleData>>()),
                 "QVector<CommonDRELM::Entries::Results::Space2D::SampleData>");
    EXPECT_STREQ(QMetaType::typeName(qMetaTypeId<QVector<PeriodV2Ptr>>()),
                 "QVector<CommonDRELM::Entries::Results::Space2D::PeriodV2Ptr>");
    // A vector of periods can be walked without knowing its type.
    const QVariant periods = QVariant::fromValue(QVector<PeriodV2Ptr>{PdEntryPeriodV2(0, {1})});
    // The conversion to a list is available only if the sequential converter was registered for
    // this vector. It is asserted because the walk in the next line relies on it.
    ASSERT_TRUE(periods.canConvert<QVariantList>());
    EXPECT_EQ(periods.value<QSequentialIterable>().size(), 1);
}

// A copy of a block shares its periods.
TEST(PdEntryTypes, CopiedBlockSharesItsPeriods)
{
    PeriodBlockV1 block;
    block.set("Periods", QVariant::fromValue(QVector<PeriodV2Ptr>{PdEntryPeriodV2(0, {1})}));
    const PeriodBlockV1 copy = block;
    // get() returns a copy of the vector, but its elements are shared pointers, so the change
    // reaches the one period that both blocks point to. Code that wants to alter a copied block on
    // its own has to copy the periods as well.
    copy.get("Periods").value<QVector<PeriodV2Ptr>>().at(0)->set("Flags", 8U);
    EXPECT_EQ(block.get("Periods").value<QVector<PeriodV2Ptr>>().at(0)->get("Flags"), 8U);
}

// One list of peaks with its two stored forms. They differ in byte order, in the order of the
// fields and in whether a count is written.
struct PdPeakFormRow
{
    const char *name;
    QVector<PeakData> peaks;
    // Hex of the first form before compression: 17 bytes for each record, little-endian, in the
    // order of the fields, with the one byte of flags last. There is no count; it follows from the
    // length. For 1, 2, 3, 16 the parts are 01000000, 02000000, 0300000000000000 and 10.
    const char *v1Image;
    // Hex of the second form: a big-endian count of 4 bytes, then 17 bytes for each record with
    // the flags directly behind the amplitude. For 1, 2, 3, 16 the record is 00000001, 10,
    // 00000002 and 0000000000000003.
    const char *v2Form;
};

TEST(PdPeakRecords, BothFormsHaveTheirExactBytesAndReadBack)
{
    // The rows cover the sign of each number, the full byte of flags, both ends of the 32-bit
    // range and a position that needs more than 32 bits: 2^40 + 2 has bits set in both halves of
    // its eight bytes, so a swapped or lost half would show.
    const QVector<PdPeakFormRow> rows{
        {"the record 1, 2, 3, 16",
         {{1, 2, 3, 16}},
         "0100000002000000030000000000000010",
         "00000001"
         "0000000110000000020000000000000003"},
        {"flags 255 and a negative amplitude",
         {{-5, -1, 7, 255}},
         "FBFFFFFFFFFFFFFF0700000000000000FF",
         "00000001"
         "FFFFFFFBFFFFFFFFFF0000000000000007"},
        {"a position beyond 2^32, two records",
         {{PdEntryIntMin, PdEntryIntMax, (qint64(1) << 40) + 2, 0}, {0, 0, -1, 1}},
         "00000080FFFFFF7F0200000000010000000000000000000000FFFFFFFFFFFFFFFF01",
         "00000002"
         "8000000000"
         "7FFFFFFF0000010000000002"
         "0000000001"
         "00000000FFFFFFFFFFFFFFFF"},
        {"no records", {}, "", "00000000"},
    };
    for (const PdPeakFormRow &row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray image = QByteArray::fromHex(row.v1Image);
        PdPeakInformationV1 first;
        ASSERT_TRUE(first.setPeakData(row.peaks));
        const QByteArray stored = first.get("Peaks").toByteArray();
        // An empty list is stored as an empty array and not as the compressed form of nothing,
        // which qCompress() would make four bytes long. Samples behave differently in this
        // respect, as the sample test shows.
        EXPECT_EQ(stored, image.isEmpty() ? QByteArray() : qCompress(image, -1));
        // Stricter than being empty: the array for no peaks must be null, and that for any record
        // must not be.
        EXPECT_EQ(stored.isNull(), row.peaks.isEmpty());
        EXPECT_EQ(qUncompress(stored), image);

        const QByteArray form = QByteArray::fromHex(row.v2Form);
        EXPECT_EQ(PdEntryStreamed(row.peaks).toHex(), form.toHex());
        // One record that is in none of the rows, so contents left standing would be noticed, for
        // the empty row in particular.
        QVector<PeakData> read{{9, 9, 9, 9}};
        EXPECT_EQ(PdEntryRead(form, read), QDataStream::Ok);
        EXPECT_EQ(read, row.peaks);

        // Through the parsers, into lists that held something before.
        for (const auto &readBack :
             {ReadThroughParser<PdPeakInformationV1>(WriteThroughParser(first))}) {
            // Three records, more than any row has, so a reader that only overwrites the front of
            // the list would leave a remainder.
            QVector<PeakData> peaks{{7, 7, 7, 7}, {8, 8, 8, 8}, {9, 9, 9, 9}};
            ASSERT_TRUE(readBack);
            EXPECT_TRUE(readBack->getPeakData(peaks));
            EXPECT_EQ(peaks, row.peaks);
        }
        // The second form goes the same way, through setter, writer, reader and getter. It keeps
        // the list itself in the property, so there is no image to compare here.
        PdPeakInformationV2 second;
        ASSERT_TRUE(second.setPeakData(row.peaks));
        const auto secondBack = ReadThroughParser<PdPeakInformationV2>(WriteThroughParser(second));
        QVector<PeakData> peaks{{7, 7, 7, 7}};
        ASSERT_TRUE(secondBack);
        EXPECT_TRUE(secondBack->getPeakData(peaks));
        EXPECT_EQ(peaks, row.peaks);
    }
}

// The record size is 17 bytes, and the length of the unpacked image has to be a multiple of it.
// Otherwise the read is refused and the caller's list is left alone.
TEST(PdPeakRecords, FirstFormReadsOnlyWholeRecords)
{
    // The contents of the list before each read. After a refusal they must still be there, which
    // is why the row with 35 bytes expects one record although none was read.
    const QVector<PeakData> before{{4, 4, 4, 4}};
    const struct
    {
        const char *name;
        // Set directly as the property, past setPeakData(), to get images that the setter would
        // not write. Bytes that cannot be unpacked count as an empty image, because qUncompress()
        // returns an empty array on failure, and so they give no records and success.
        QByteArray stored;
        bool read;
        int records;
    } rows[] = {
        {"34 bytes are two records", qCompress(QByteArray(34, '\x01')), true, 2},
        {"35 bytes are no whole records", qCompress(QByteArray(35, '\x01')), false, 1},
        {"a null array is no records", QByteArray(), true, 0},
        {"bytes that do not decompress are no records", QByteArray("\x00\x00\x00\x05xyz", 8), true,
         0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        PdPeakInformationV1 entry;
        entry.set("Peaks", row.stored);
        QVector<PeakData> peaks = before;
        EXPECT_EQ(entry.getPeakData(peaks), row.read);
        EXPECT_EQ(peaks.size(), row.records);
        // The size alone would not tell the old record from a wrongly read one, so the content is
        // compared too.
        if (!row.read) {
            EXPECT_EQ(peaks, before);
        }
    }
    // A value that is no peak list gives none in the second form.
    PdPeakInformationV2 second;
    // The variant cannot be converted to a list of peaks and so yields an empty one. In contrast
    // to an incomplete image in the first form, this counts as a successful read and clears the
    // caller's list.
    second.set("Peaks", QStringLiteral("no peaks"));
    QVector<PeakData> peaks = before;
    EXPECT_TRUE(second.getPeakData(peaks));
    EXPECT_TRUE(peaks.isEmpty());
}

// Bytes and the status they must lead to. No expected contents are needed, since in each of these
// rows the list has to end up empty.
struct PdListStreamRow
{
    const char *name;
    QByteArray bytes;
    QDataStream::Status status;
};

// Counted lists read all or nothing; a count beyond the bytes that follow is damage, found
// before anything is reserved for it.
TEST(PdPeakRecords, CountedListsReadAllOrNothing)
{
    // One whole record of the second form, 17 bytes, from which the damaged lists are put
    // together.
    const QByteArray peak = QByteArray::fromHex("0000000110000000020000000000000003");
    const QByteArray sample = QByteArray::fromHex("FFFFFFFE");
    // The count is checked against the bytes left: three records need 51 and 34 follow, two need
    // 34 and 25 follow. From 2^31 upwards the count no longer fits a signed int. Half a count is
    // the one case that fails on reading the count itself, and so it ends with ReadPastEnd.
    const QVector<PdListStreamRow> peakRows{
        {"count 3, two records", QByteArray::fromHex("00000003") + peak + peak,
         QDataStream::ReadCorruptData},
        {"count 2, a record and a half", QByteArray::fromHex("00000002") + peak + peak.left(8),
         QDataStream::ReadCorruptData},
        {"count 2^31", QByteArray::fromHex("80000000") + peak, QDataStream::ReadCorruptData},
        {"count 2^32 - 1", QByteArray::fromHex("FFFFFFFF") + peak, QDataStream::ReadCorruptData},
        {"half a count", QByteArray::fromHex("0000"), QDataStream::ReadPastEnd},
    };
    for (const PdListStreamRow &row : peakRows) {
        SCOPED_TRACE(row.name);
        QVector<PeakData> peaks{{1, 1, 1, 1}};
        EXPECT_EQ(PdEntryRead(row.bytes, peaks), row.status);
        EXPECT_TRUE(peaks.isEmpty());
        // The list came with one record and may keep that much room. Anything larger would mean
        // that memory was set aside on the strength of the count alone.
        EXPECT_LE(peaks.capacity(), 1) << "reserved for a count the bytes cannot hold";
    }
    // Samples take 4 bytes each, so three need 12 where 8 follow. The rule is the same as for
    // peaks, with a different record size.
    const QVector<PdListStreamRow> sampleRows{
        {"count 3, two samples", QByteArray::fromHex("00000003") + sample + sample,
         QDataStream::ReadCorruptData},
        {"count 2^31", QByteArray::fromHex("80000000") + sample, QDataStream::ReadCorruptData},
    };
    for (const PdListStreamRow &row : sampleRows) {
        SCOPED_TRACE(row.name);
        QVector<SampleData> samples{{1}};
        EXPECT_EQ(PdEntryRead(row.bytes, samples), row.status);
        EXPECT_TRUE(samples.isEmpty());
    }
}

// The first form is a compressed little-endian image without a count, the second a big-endian list
// with one. The samples 1 and -2 show both byte orders and the sign.
TEST(PdSampleRecords, BothFormsHaveTheirExactBytesAndReadBack)
{
    const QVector<SampleData> samples{{1}, {-2}};
    SampleInformationV1 first;
    ASSERT_TRUE(first.setSampleData(samples));
    EXPECT_EQ(qUncompress(first.get("Samples").toByteArray()).toHex(), "01000000feffffff");
    // The setter keeps the samples plain, and asking for the property as a byte array yields the
    // compressed image. The exact bytes are compared here, not only what they unpack to.
    EXPECT_EQ(first.get("Samples").toByteArray(),
              qCompress(QByteArray::fromHex("01000000FEFFFFFF"), -1));
    EXPECT_EQ(PdEntryStreamed(samples).toHex(), "0000000200000001fffffffe");
    QVector<SampleData> read;
    EXPECT_EQ(PdEntryRead(QByteArray::fromHex("0000000200000001FFFFFFFE"), read), QDataStream::Ok);
    EXPECT_EQ(read, samples);

    const auto firstBack = ReadThroughParser<SampleInformationV1>(WriteThroughParser(first));
    ASSERT_TRUE(firstBack);
    // Longer than the stored list, so that a leftover element would be noticed.
    read = {{5}, {6}, {7}};
    EXPECT_TRUE(firstBack->getSampleData(read));
    EXPECT_EQ(read, samples);

    SampleInformationV2 second;
    // Doubles are cut towards zero, not rounded: 1.9 becomes 1 and -2.7 becomes -2, the same
    // samples as above.
    ASSERT_TRUE(second.setSampleData(QVector<double>{1.9, -2.7}));
    const auto secondBack = ReadThroughParser<SampleInformationV2>(WriteThroughParser(second));
    ASSERT_TRUE(secondBack);
    EXPECT_TRUE(secondBack->getSampleData(read));
    EXPECT_EQ(read, samples);
    // The second form stores no statistics.
    for (const char *name : {"MaximumValue", "MinimumValue", "AbsoluteMaximumValue",
                             "AbsoluteMinimumValue", "MaximumIndex", "Average"})
        EXPECT_EQ(secondBack->get(name).toDouble(), 0.0) << name;
    // The count is the exception among the properties around the samples: it is stored, and
    // getSampleData() depends on it.
    EXPECT_EQ(secondBack->get("Count").toULongLong(), 2U);

    // No samples are compressed too: four zero bytes.
    SampleInformationV1 empty;
    ASSERT_TRUE(empty.setSampleData(QVector<qint32>()));
    // These four bytes are what qCompress() makes of empty input, the length 0 without data. An
    // empty list of peaks, by contrast, is stored as a null array.
    EXPECT_EQ(empty.get("Samples").toByteArray(), QByteArray(4, '\0'));
}

// What the storage writes of a shot: the channels' samples are kept plain until the record is
// written, and the bytes written are those of the record holding the compressed images, as it
// was stored when the parse compressed them (and as it is read from a file).
TEST(PdSampleRecords, ShotKeptPlainIsWrittenAsTheBytesOfItsCompressedImages)
{
    using CommonDRELM::Entries::Results::Space2D::DacRawDataV1;
    // The fixed seed makes the data repeatable. The exact numbers do not matter, as both sides of
    // each comparison are derived from the same two vectors.
    std::mt19937 generator(7);
    std::normal_distribution<double> noise(0.0, 300.0);
    QVector<qint32> pd(50000);
    QVector<qint32> tv(50000);
    for (int index = 0; index < pd.size(); ++index) {
        pd[index] = qint32(noise(generator));
        // A sine of amplitude 20000 under the noise, while the PD channel is noise alone. The two
        // channels differ in content and in how well they compress, so an exchange would change
        // the bytes.
        tv[index] = qint32(20000 * std::sin(index / 100.0) + noise(generator));
    }
    // Builds the stored image independently of the entry: each sample as 4 little-endian bytes
    // whatever the host's byte order, then compressed at the default level. The buffer may start
    // uninitialised because the loop writes every byte of it.
    const auto image = [](const QVector<qint32> &values) {
        QByteArray bytes(values.size() * 4, Qt::Uninitialized);
        for (int index = 0; index < values.size(); ++index)
            qToLittleEndian(values.at(index), bytes.data() + 4 * index);
        return qCompress(bytes, -1);
    };
    // Everything except the samples is the same in each record made here, so a difference in the
    // written bytes can come only from how the samples are held.
    const auto shot = [](const SampleInformationV1 &first, const SampleInformationV1 &second) {
        DacRawDataV1 record;
        record.set("SamplesPd", QVariant::fromValue(first));
        record.set("SamplesTv", QVariant::fromValue(second));
        record.set("SampleRate", 1e8);
        return record;
    };
    SampleInformationV1 plainPd;
    SampleInformationV1 plainTv;
    ASSERT_TRUE(plainPd.setSampleData(pd));
    ASSERT_TRUE(plainTv.setSampleData(tv));
    // Copying first takes over the count and the statistics; afterwards only the samples are
    // replaced by a finished image. The record then looks as if it had been read from a file.
    SampleInformationV1 storedPd = plainPd;
    SampleInformationV1 storedTv = plainTv;
    storedPd.set("Samples", image(pd));
    storedTv.set("Samples", image(tv));

    // The reference for all later comparisons. It is made from finished images, so nothing is left
    // for the write to compress.
    const QByteArray stored = WriteThroughParser(shot(storedPd, storedTv));
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_EQ(WriteThroughParser(shot(plainPd, plainTv)), stored);
    // Compressed ahead of the write, on other threads, it is still the same bytes.
    std::thread([&plainTv] { plainTv.compressSamples(); }).join();
    // The other channel has just been compressed on a thread that was joined before this line, so
    // the two calls do not overlap and the result is complete before the record is written.
    plainPd.compressSamples();
    EXPECT_EQ(WriteThroughParser(shot(plainPd, plainTv)), stored);
    // The image made ahead is also what the property gives as a byte array.
    EXPECT_EQ(plainPd.get("Samples").toByteArray(), image(pd));
    // A write lets the image go once it is in the record's bytes; the image kept until then is
    // the one made ahead.
    const auto plainImage = [](const SampleInformationV1 &channel) {
        return channel.get("Samples").value<PlainSampleImage>();
    };
    // Holding this array keeps its buffer alive. The pointer comparisons below depend on that: if
    // the buffer were freed, a new image could land at the same address and look like the old one.
    const QByteArray made = plainImage(plainPd).compressed();
    // The same address shows that the image made ahead was reused and not compressed a second
    // time.
    EXPECT_EQ(plainImage(plainPd).compressed().constData(), made.constData());
    EXPECT_EQ(WriteThroughParser(shot(plainPd, plainTv)), stored);
    // A different address means the write dropped the image and this call made a new one. The
    // record that was written held copies of the channels, and still the image of the original is
    // gone, so copies share it.
    EXPECT_NE(plainImage(plainPd).compressed().constData(), made.constData());
    // Released after the write, the image is made again for the next.
    plainPd.releaseCompressedSamples();
    plainTv.releaseCompressedSamples();
    EXPECT_EQ(WriteThroughParser(shot(plainPd, plainTv)), stored);

    const auto back = ReadThroughParser<DacRawDataV1>(stored);
    ASSERT_TRUE(back);
    for (const auto &channel :
         {std::make_pair("SamplesPd", &pd), std::make_pair("SamplesTv", &tv)}) {
        QVector<SampleData> read;
        ASSERT_TRUE(back->get(channel.first).value<SampleInformationV1>().getSampleData(read));
        // std::equal() below takes only the start of the second range and reads as many elements
        // as the first has. The sizes must therefore be known to agree.
        ASSERT_EQ(read.size(), channel.second->size());
        EXPECT_TRUE(
            std::equal(read.cbegin(), read.cend(), channel.second->cbegin(),
                       [](const SampleData &left, qint32 right) { return left.value == right; }))
            << channel.first;
    }
}

// One input with all that the setter derives from it.
struct PdSampleStatisticsRow
{
    const char *name;
    // A function and not a list, because the setter has overloads for integers, doubles and
    // finished records, and each row chooses the one it tests.
    std::function<bool(SampleInformationV1 &)> fill;
    // The samples as they are read back, which for doubles means after truncation.
    QVector<qint32> samples;
    // Maximum, its index, minimum, its index, the largest magnitude, its index, the smallest
    // magnitude, its index.
    QVector<qint64> extremes;
    // The mean of the input as it was given. For doubles it is taken before truncation.
    double average;
};

TEST(PdSampleRecords, SetterStoresTheStatisticsOfItsInput)
{
    // The list is captured by value, since the reference passed in ends with the statement that
    // builds the row.
    const auto ints = [](const QVector<qint32> &values) {
        return [values](SampleInformationV1 &entry) { return entry.setSampleData(values); };
    };
    const auto doubles = [](const QVector<double> &values) {
        return [values](SampleInformationV1 &entry) { return entry.setSampleData(values); };
    };
    // On equal values the first index stands: in 3, 7, 7, 1 the maximum 7 is at 1, and of -8 and 8
    // the magnitude 8 is at 0. The lowest integer has no positive counterpart, so its magnitude is
    // held at the largest one. The doubles 1.9 and -0.7 become 1 and 0, yet average (1.9 - 0.7) /
    // 2 = 0.6. Empty integer input leaves the start values standing, whereas empty double input
    // gives zeros.
    const QVector<PdSampleStatisticsRow> rows{
        {"3, 7, 7, 1: the first of equal values",
         ints({3, 7, 7, 1}),
         {3, 7, 7, 1},
         {7, 1, 1, 3, 7, 1, 1, 3},
         4.5},
        {"5, 6: no negative sample", ints({5, 6}), {5, 6}, {6, 1, 5, 0, 6, 1, 5, 0}, 5.5},
        {"-3, 2, -2", ints({-3, 2, -2}), {-3, 2, -2}, {2, 1, -3, 0, 3, 0, 2, 1}, -1.0},
        {"the doubles 1.9, -0.7: truncated, mean of the doubles",
         doubles({1.9, -0.7}),
         {1, 0},
         {1, 0, 0, 1, 1, 0, 0, 1},
         0.6},
        {"the lowest integer has the largest magnitude",
         ints({PdEntryIntMin, 4}),
         {PdEntryIntMin, 4},
         {4, 1, PdEntryIntMin, 0, PdEntryIntMax, 0, 4, 1},
         (double(PdEntryIntMin) + 4.0) / 2.0},
        {"records as they are",
         [](SampleInformationV1 &entry) {
             return entry.setSampleData(QVector<SampleData>{{-8}, {8}});
         },
         {-8, 8},
         {8, 1, -8, 0, 8, 0, 8, 0},
         0.0},
        {"no integers",
         ints({}),
         {},
         {PdEntryIntMin, 0, PdEntryIntMax, 0, PdEntryIntMin, 0, PdEntryIntMax, 0},
         0.0},
        {"no doubles", doubles({}), {}, {0, 0, 0, 0, 0, 0, 0, 0}, 0.0},
    };
    for (const PdSampleStatisticsRow &row : rows) {
        SCOPED_TRACE(row.name);
        SampleInformationV1 entry;
        ASSERT_TRUE(row.fill(entry));
        QVector<SampleData> samples{{99}};
        EXPECT_TRUE(entry.getSampleData(samples));
        QVector<qint32> values;
        for (const SampleData &sample : samples)
            values.append(sample.value);
        EXPECT_EQ(values, row.samples);
        EXPECT_EQ(entry.get("Count"), qulonglong(row.samples.size()));
        // The order must match that of the expected list: each value is followed by its index,
        // first signed, then by magnitude.
        const QVector<qint64> extremes{entry.get("MaximumValue").toInt(),
                                       entry.get("MaximumIndex").toLongLong(),
                                       entry.get("MinimumValue").toInt(),
                                       entry.get("MinimumIndex").toLongLong(),
                                       entry.get("AbsoluteMaximumValue").toInt(),
                                       entry.get("AbsoluteMaximumIndex").toLongLong(),
                                       entry.get("AbsoluteMinimumValue").toInt(),
                                       entry.get("AbsoluteMinimumIndex").toLongLong()};
        EXPECT_EQ(extremes, row.extremes);
        // The conversions above would hide a change of type, so the stored types are checked
        // separately: int for values and an unsigned 64-bit number for indices.
        EXPECT_EQ(entry.get("MaximumValue").userType(), QMetaType::Int);
        EXPECT_EQ(entry.get("MaximumIndex").userType(), QMetaType::ULongLong);
        EXPECT_DOUBLE_EQ(entry.get("Average").toDouble(), row.average);
    }
}

// A count of 0 ends the read before the samples are looked at. Any other count only opens the
// gate; how many samples come back follows from the stored data.
TEST(PdSampleRecords, CountGatesTheReadAndImagesHoldWholeSamples)
{
    // With count 5, an image of 12 bytes gives three samples of 4 bytes. An image of 10 bytes is
    // not a multiple of 4 and is refused, so the caller's one sample stays, which is the 1
    // expected in that row.
    const struct
    {
        const char *name;
        qulonglong count;
        QByteArray image;
        bool read;
        int samples;
    } rows[] = {
        {"count 0 with samples stored", 0, QByteArray(8, '\x01'), true, 0},
        {"count 5 with a 12-byte image", 5, QByteArray(12, '\x01'), true, 3},
        {"count 5 with a 10-byte image", 5, QByteArray(10, '\x01'), false, 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        SampleInformationV1 entry;
        // Count and samples are set one by one, past the setter, which would keep them in
        // agreement.
        entry.set("Count", row.count);
        entry.set("Samples", qCompress(row.image, -1));
        QVector<SampleData> samples{{42}};
        EXPECT_EQ(entry.getSampleData(samples), row.read);
        EXPECT_EQ(samples.size(), row.samples);

        SampleInformationV2 second;
        second.set("Count", row.count);
        second.set("Samples", QVariant::fromValue(QVector<SampleData>{{1}, {2}}));
        EXPECT_TRUE(second.getSampleData(samples));
        // The second form has the same gate. With count 5 it returns the two samples in the list,
        // and because it holds whole samples there is no incomplete case to refuse.
        EXPECT_EQ(samples.size(), row.count == 0 ? 0 : 2);
    }
}

TEST(PdStatisticsCalculators, StartValuesAndTheFirstOfEqualValues)
{
    // The maximum starts at the lowest value and the minimum at the highest, so whatever value
    // comes first replaces both. For doubles the lowest is -max(), not the smallest positive
    // number min().
    const MinMaxCalculator<double> doubles;
    EXPECT_EQ(doubles.maximum(), -std::numeric_limits<double>::max());
    EXPECT_EQ(doubles.minimum(), std::numeric_limits<double>::max());
    StatisticsCalculator<short> shorts;
    // The magnitude of -32768 does not fit a short and is held at 32767. That equals the last
    // value, so index 0 stands. Of 5 and -5, which have the same magnitude, the first at index 1
    // is kept.
    shorts.calculate(QVector<short>{-32768, 5, -5, 32767});
    EXPECT_EQ(shorts.extremes().absoluteMaximum(), 32767);
    EXPECT_EQ(shorts.extremes().absoluteMaximumIndex(), 0U);
    EXPECT_EQ(shorts.extremes().absoluteMinimum(), 5);
    EXPECT_EQ(shorts.extremes().absoluteMinimumIndex(), 1U);
    // Without input the mean is 0, and the extremes keep their start values. Callers can recognise
    // an empty input by a maximum below the minimum.
    StatisticsCalculator<int> none;
    none.calculate(QVector<int>());
    EXPECT_EQ(none.mean(), 0.0);
    EXPECT_EQ(none.extremes().maximum(), PdEntryIntMin);
    EXPECT_EQ(none.extremes().absoluteMinimum(), PdEntryIntMax);
}

// The amplitude factor of both versions, seen as the scaled maximum of the amplitude 1.
TEST(PdPeriods, AmplitudeFactorTakesCorrectionAndCalibrationThatAreNotZero)
{
    // The factor is the product of both numbers, where one that does not count is taken as 1: 2
    // and 3 give 6, 2 and 0 give 2. The versions differ at the limit. 1e-12 still counts in the
    // first and no longer in the second, while 1.1e-12 counts in both and -1e-12 in neither.
    const struct
    {
        double correction;
        double calibration;
        double firstFactor;
        double secondFactor;
    } rows[] = {
        {0.0, 0.0, 1.0, 1.0},
        {2.0, 0.0, 2.0, 2.0},
        {0.0, 3.0, 3.0, 3.0},
        {2.0, 3.0, 6.0, 6.0},
        {1e-12, 0.0, 1e-12, 1.0},
        {-1e-12, 0.0, 1.0, 1.0},
        {1.1e-12, 0.0, 1.1e-12, 1.1e-12},
        {0.0, 1e-12, 1e-12, 1.0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.correction << " " << row.calibration);
        PeriodV1 first;
        // Correction and calibration have to be set before the peaks, because setPeakData()
        // computes the scaled values at that moment.
        first.set("PdHardwareCorrection", row.correction);
        first.set("PdCalibration", row.calibration);
        ASSERT_TRUE(first.setPeakData(PdEntryPeaks({1})));
        EXPECT_EQ(first.get("MaximumValue").toDouble(), row.firstFactor);

        PeriodV2 second;
        second.set("PdHardwareCorrection", row.correction);
        // Given as text, so the row also shows that the second version converts the property to a
        // number instead of requiring a double.
        second.set("PdCalibration", QString::number(row.calibration));
        // The second version does not look for the extremes itself but takes them from the caller.
        // One update with the value 1 at index 0 describes the single peak.
        MinMaxCalculator<int> statistics;
        statistics.update(1, 0);
        ASSERT_TRUE(second.setPeakData(PdEntryPeaks({1}), statistics));
        EXPECT_EQ(second.get("MaximumValue").toDouble(), row.secondFactor);
    }
}

TEST(PdPeriods, FirstVersionComputesItsStatisticsAndLeavesTheCount)
{
    // Values are scaled by the factor, indices and average are not: 1 and 2 with correction 2 give
    // the maximum 4 but the average 1.5. In 5, -7, 7, -7 the largest magnitude is at index 1, the
    // first of three equal ones. Without peaks the start values are scaled like any others.
    const struct
    {
        const char *name;
        QVector<qint32> amplitudes;
        double correction;
        // Maximum, minimum, largest and smallest magnitude (scaled), their indices, average.
        QVector<double> values;
        QVector<quint64> indices;
        double average;
    } rows[] = {
        {"5, -7, 7, -7", {5, -7, 7, -7}, 0.0, {7, -7, 7, 5}, {2, 1, 1, 0}, -0.5},
        {"1, 2 with correction 2", {1, 2}, 2.0, {4, 2, 4, 2}, {1, 0, 1, 0}, 1.5},
        {"no peaks",
         {},
         0.5,
         {PdEntryIntMin * 0.5, PdEntryIntMax * 0.5, PdEntryIntMin * 0.5, PdEntryIntMax * 0.5},
         {0, 0, 0, 0},
         0.0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        PeriodV1 period;
        period.set("PdHardwareCorrection", row.correction);
        // An arbitrary number that does not match any row. It must still be there at the end,
        // because this version's setter leaves the count to its caller.
        period.set("Count", quint64(77));
        ASSERT_TRUE(period.setPeakData(PdEntryPeaks(row.amplitudes)));
        EXPECT_EQ((QVector<double>{period.get("MaximumValue").toDouble(),
                                   period.get("MinimumValue").toDouble(),
                                   period.get("AbsoluteMaximumValue").toDouble(),
                                   period.get("AbsoluteMinimumValue").toDouble()}),
                  row.values);
        EXPECT_EQ((QVector<quint64>{period.get("MaximumIndex").toULongLong(),
                                    period.get("MinimumIndex").toULongLong(),
                                    period.get("AbsoluteMaximumIndex").toULongLong(),
                                    period.get("AbsoluteMinimumIndex").toULongLong()}),
                  row.indices);
        EXPECT_DOUBLE_EQ(period.get("Average").toDouble(), row.average);
        EXPECT_EQ(period.get("Count"), quint64(77));
        // In the first version the property holds a whole peak entry, in the second a plain list
        // of peaks. The amplitudes in it are the original ones; scaling touches the statistics
        // only.
        auto peaks = period.get("Peaks").value<PdPeakInformationV1>();
        QVector<PeakData> read;
        EXPECT_TRUE(peaks.getPeakData(read));
        EXPECT_EQ(read, PdEntryPeaks(row.amplitudes));
    }
}

TEST(PdPeriods, SecondVersionStoresTheSuppliedStatisticsAndTheCount)
{
    MinMaxCalculator<int> statistics;
    // Deliberately at odds with the peaks, which all have the amplitude 1. A stored minimum of -4
    // * 2 = -8 can only come from the supplied statistics, not from a count over the peaks.
    statistics.update(-4, 0);
    const PeriodV2Ptr period = PdEntryPeriodV2(0, QVector<qint32>(10, 1));
    // Set after the period was first filled; the second setPeakData() call below works with the
    // new factor.
    period->set("PdCalibration", 2.0);
    ASSERT_TRUE(period->setPeakData(PdEntryPeaks(QVector<qint32>(10, 1)), statistics));
    EXPECT_EQ(period->get("Count"), quint64(10));
    EXPECT_EQ(period->get("MinimumValue").toDouble(), -8.0);
    EXPECT_EQ(period->get("AbsoluteMaximumValue").toDouble(), 8.0);
    EXPECT_EQ(period->get("Peaks").value<QVector<PeakData>>(),
              PdEntryPeaks(QVector<qint32>(10, 1)));

    // A store that fails writes 0 into the count.
    PeriodV2 partial;
    // Assigns only the base part: the object stays a PeriodV2 with the right GUID but has no
    // property except Count, which holds 5. Storing the peaks must then fail, while the count can
    // still be written.
    static_cast<CommonDRELM::DataEntry &>(partial) = CommonDRELM::DataEntry(
        PeriodV2::Guid(), {{QStringLiteral("Count"), quint64(5), false, QIcon(), QString()}});
    EXPECT_FALSE(partial.setPeakData(PdEntryPeaks({1}), statistics));
    // Neither the old 5 nor the 1 of the new peak: after a failed store the period claims no peaks
    // at all.
    EXPECT_EQ(partial.get("Count"), quint64(0));
}

// Bytes of a vector of periods, the status of reading them and the number of periods that come
// back, which is 0 for each kind of damage.
struct PdBlockStreamRow
{
    const char *name;
    QByteArray bytes;
    QDataStream::Status status;
    int periods;
};

TEST(PdPeriodBlocks, PeriodVectorReadsAllOrNothing)
{
    // The null pointer stands in the middle, so that leaving it out shifts the period behind it.
    // Reading gives two periods, not three.
    const QVector<PeriodV2Ptr> periods{PdEntryPeriodV2(0, {1, -2}), nullptr,
                                       PdEntryPeriodV2(2000, {3})};
    const QByteArray written = PdEntryStreamed(periods);
    // The null period is skipped and not counted.
    EXPECT_EQ(written.left(4).toHex(), "00000002");
    QByteArray foreign = written;
    const QByteArray guid = PdEntryStreamed(PeriodV2::Guid());
    // The last occurrence of the GUID belongs to the second period. The first period starts right
    // behind the 4-byte count, so an offset above 4 makes sure that a second one was found before
    // the bytes are altered.
    const int second = foreign.lastIndexOf(guid);
    ASSERT_GT(second, 4);
    // Only the second GUID is exchanged, for that of the other version. The first period can still
    // be read, and must be dropped all the same.
    foreign.replace(second, guid.size(), PdEntryStreamed(PeriodV1::Guid()));

    const QVector<PdBlockStreamRow> rows{
        {"whole", written, QDataStream::Ok, 2},
        {"empty", QByteArray::fromHex("00000000"), QDataStream::Ok, 0},
        {"cut inside the second period", written.left(second + guid.size() + 20),
         QDataStream::ReadPastEnd, 0},
        {"a foreign GUID", foreign, QDataStream::ReadCorruptData, 0},
        {"a count the bytes cannot hold", QByteArray::fromHex("7FFFFFFF") + written.mid(4),
         QDataStream::ReadCorruptData, 0},
    };
    for (const PdBlockStreamRow &row : rows) {
        SCOPED_TRACE(row.name);
        // Holds one period beforehand; on damage this one must be gone too.
        QVector<PeriodV2Ptr> read{std::make_shared<PeriodV2>()};
        EXPECT_EQ(PdEntryRead(row.bytes, read), row.status);
        ASSERT_EQ(read.size(), row.periods);
        // Index 0 belongs to the original 0 and index 1 to the original 2, which is how index * 2
        // steps over the null pointer.
        for (int index = 0; index < read.size(); ++index)
            EXPECT_TRUE(EntriesEqual(*read.at(index), *periods.at(index * 2)));
    }
}

// A vector of doubles is stored under its type name, then its count and the doubles.
TEST(PdDisplayEntries, DoubleVectorIsStoredUnderItsNameAndAnIntStartStays)
{
    DisplayedVoltageScopeV1 scope;
    scope.set("VoltageSamples", QVariant::fromValue(QVector<double>{1.5, -2.25}));
    scope.set("Start", 0);
    const QByteArray raw = WriteThroughParser(scope);
    // The name has 15 characters, and the 16th byte is the terminating zero that QDataStream
    // writes with it. Then follow the count 2 and the two doubles, big-endian: 1.5 is
    // 3FF8000000000000 and -2.25 is C002000000000000.
    const QByteArray form =
        QByteArray("QVector<double>", 16) + QByteArray::fromHex("00000002"
                                                                "3FF8000000000000"
                                                                "C002000000000000");
    EXPECT_TRUE(raw.contains(form)) << raw.toHex().toStdString();
    const auto read = ReadThroughParser<DisplayedVoltageScopeV1>(raw);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->get("VoltageSamples").value<QVector<double>>(), (QVector<double>{1.5, -2.25}));
    EXPECT_EQ(read->get("Start").userType(), QMetaType::Int);
    EXPECT_EQ(read->get("Start").toDouble(), 0.0);
}

TEST(PdPatterns, ImagesStreamAsPngAndKeepEveryPixelsColour)
{
    // A null image is the marker 0 inside its variant (type 70, not null).
    const QByteArray nullImage = QByteArray::fromHex("00000046"
                                                     "00"
                                                     "00000000");
    // A new pattern has two images, Image and Overflow, and both are null.
    EXPECT_EQ(WriteThroughParser(PatternV1()).count(nullImage), 2);

    // With 9 one-byte pixels a row is not a multiple of four, so each line of the image carries
    // padding that must not end up among the pixels.
    QImage image(9, 5, QImage::Format_Indexed8);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 128, 255), qRgb(9, 9, 9)});
    // The formula yields 0 to 3, each of which is an entry of the colour table. The pattern
    // changes from row to row, so a shifted or swapped row would be noticed.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, uint((x * y + x) % 4));
    PatternV1 pattern;
    pattern.set("Image", image);
    const QByteArray raw = WriteThroughParser(pattern);
    // The same variant header as for the null image, then the marker 1 and the eight signature
    // bytes of a PNG file.
    EXPECT_TRUE(raw.contains(QByteArray::fromHex("00000046"
                                                 "00"
                                                 "00000001"
                                                 "89504E470D0A1A0A")));
    const auto read = ReadThroughParser<PatternV1>(raw);
    ASSERT_TRUE(read);
    const QImage back = read->get("Image").value<QImage>();
    ASSERT_EQ(back.size(), image.size());
    // Colours are compared and not the raw bytes or the format, as the image may come back with
    // another pixel format or another colour table.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            EXPECT_EQ(back.pixel(x, y), image.pixel(x, y)) << x << "," << y;
    // The image that was not set comes back null, and does not turn into an empty PNG or a copy of
    // the first.
    EXPECT_TRUE(read->get("Overflow").value<QImage>().isNull());
}

// Damaged raw data of every type: bits flipped, cut short and counts up to 2^31 written over it.
// Each read gives an entry of the type and never crashes, and nothing asks for more memory than
// the bytes allow; a strict AddressSanitizer run shows any allocation beyond them:
//   ASAN_OPTIONS=allocator_may_return_null=0:max_allocation_size_mb=64 QT_QPA_PLATFORM=offscreen
//   build-asan/bin/TrastorTests --gtest_filter='PdEntryRawData.*'
// (build-asan configured with -DSUITE_SANITIZE=address).
TEST(PdEntryRawData, DamagedInputOfEveryTypeReadsAsAnEntryOfTheType)
{
    // The fixed seed repeats the same damage on each run, so the round number printed by a failing
    // check is enough to find the case again.
    QRandomGenerator random(20261217);
    Testing::LogCapture capture;
    for (const EntryTypeRow &row : PdEntryTypeRows()) {
        SCOPED_TRACE(row.metaTypeName.toStdString());
        const QByteArray raw = CommonDRELM::DataEntryRawData::Write(row.filled());
        // The arithmetic below needs at least one byte, because the random bounds are derived from
        // the size.
        ASSERT_FALSE(raw.isEmpty());
        int damaged = 0;
        for (int round = 0; round < 10000; ++round) {
            QByteArray mutated = raw;
            // One to four flips. Two of them may hit the same bit and cancel out, so not every
            // round is necessarily damaged.
            const int flips = 1 + random.bounded(4);
            for (int flip = 0; flip < flips; ++flip) {
                const int bit = random.bounded(mutated.size() * 8);
                // The bit number is split into byte and position: bit 19 is in byte 2 at position
                // 3 and is flipped with the mask 8.
                mutated[bit / 8] = char(mutated.at(bit / 8) ^ (1 << (bit % 8)));
            }
            // Every fourth round also overwrites four bytes with a big-endian number from 0 to
            // 2^31 inclusive, which where it meets a count asks for far too many elements. The
            // offset ends at size - 4, so the four bytes stay inside the array.
            if (round % 4 == 1 && mutated.size() > 4)
                qToBigEndian(random.bounded(0x80000001U),
                             mutated.data() + random.bounded(mutated.size() - 3));
            // Every third round is cut as well, to anything from no bytes to one less than all.
            // Round 5 is the first to have all three kinds of damage.
            if (round % 3 == 2)
                mutated.truncate(random.bounded(mutated.size()));
            const CommonDRELM::DataEntry read = row.read(mutated);
            // Whatever the bytes say, the result carries the GUID and the full list of properties
            // of the type that was asked for, so callers can use it without checking its shape.
            ASSERT_EQ(read.getGuid(), row.guid) << round;
            ASSERT_EQ(read.getPropertyNames(), row.properties) << round;
            damaged +=
                capture.contains("DataEntryParser::convertFromRawData() read damaged") ? 1 : 0;
            // Emptied in each round; otherwise one warning would be counted again in all the
            // rounds that follow.
            capture.clear();
        }
        // Guards the test itself: if the damage were mostly overlooked or the message reworded,
        // the loop would pass without having exercised the damaged paths.
        EXPECT_GT(damaged, 2000) << "the damaged paths were taken";
    }
}

// Stores one filled element of every type in an SQLite file under its key, and the block also
// under the recordings' key.
const char *const PdEntryStorageChild = "pd-entry-storage";

// The second keys under which recordings store blocks and scopes, with the type each reads.
const QList<QPair<QString, QString>> &PdEntrySecondKeys()
{
    // The first of each pair is the key under which recordings store the element, the second the
    // type's own key of category and version. The list is built on the first call and kept, so the
    // returned reference stays valid.
    static const QList<QPair<QString, QString>> keys{
        {QStringLiteral("pd_replay_period_blocks_v1"), QStringLiteral("drelm_pd_period_block_v1")},
        {QStringLiteral("pd_replay_voltage_scope_v1"), QStringLiteral("drelm_pd_voltage_scope_v1")},
    };
    return keys;
}

QStringList PdEntryStorageKeys()
{
    // The own key of each type first, then the two second keys: 21 for the nineteen types. Blocks
    // and voltage scopes are thus stored twice, once under each of their keys.
    QStringList keys;
    for (const EntryTypeRow &row : PdEntryTypeRows())
        keys << row.category + "_" + row.version;
    for (const auto &key : PdEntrySecondKeys())
        keys << key.first;
    return keys;
}

// The row of an element stored under the key.
EntryTypeRow PdEntryStorageRow(const QString &key)
{
    // A second key is first translated into the type's own key, for example
    // pd_replay_voltage_scope_v1 into drelm_pd_voltage_scope_v1, which the search then compares
    // with category and version. A key that is in neither list gives an empty row.
    QString ownKey = key;
    for (const auto &second : PdEntrySecondKeys())
        if (second.first == key)
            ownKey = second.second;
    for (const EntryTypeRow &row : PdEntryTypeRows())
        if (ownKey == row.category + "_" + row.version)
            return row;
    return {};
}

// Opens the file and prints, per "key=uuid" argument, "<key> ok" when the element parses to
// the filled entry of its type. Nothing of the entry types is built before the reads.
const Testing::ChildMainRegistration
    PdEntryStorageReader(PdEntryStorageChild, [](const QStringList &arguments) {
        QTextStream out(stdout);
        // The first two arguments are the storage's name and its file; the rest are the elements.
        // The count is checked first, as the later conditions already access both. One line is
        // printed even on failure, so that the parent has something to compare.
        if (arguments.size() < 2 || !SqliteStorageLoaded() ||
            !OpenSqliteStorage(arguments.at(0), arguments.at(1),
                               Bramlet::AppData::Storages::ReadWrite)) {
            out << "no storage" << Qt::endl;
            return 1;
        }
        const auto repository = Utilities::GetAppDataRepositoryInterface();
        // All elements are read before the first is compared. PdEntryStorageRow() builds entries
        // of all types, and doing that between reads could register a type that the storage should
        // have been able to parse without such help.
        QList<QPair<QString, std::shared_ptr<QVariant>>> parsed;
        for (const QString &argument : arguments.mid(2)) {
            // Splits at the first equals sign: the key comes before it and the identifier of the
            // element behind it.
            const QString key = argument.section('=', 0, 0);
            const QString uuid = argument.section('=', 1);
            std::shared_ptr<QVariant> value;
            // Entry, element and parsed data may each still be null at first, so the whole chain
            // is walked again until the data is there. If it never comes, the value stays null and
            // is reported below as a difference.
            Testing::WaitUntil([&] {
                const auto entry =
                    repository->getDataEntryInterface()->getDataEntryByName(arguments.at(0), key);
                const auto element =
                    entry ? entry->getQueryInterface()->getDataElementByUuid(uuid) : nullptr;
                value = element ? element->getQueryInterface()->getParsedData() : nullptr;
                return value != nullptr;
            });
            parsed.append({key, value});
        }
        int failed = 0;
        for (const auto &[key, value] : parsed) {
            // Without a value or with one of another type the pointer is null, which counts as a
            // failure and is not dereferenced.
            const auto entry = value ? value->value<CommonDRELM::DataEntryConstPtr>() : nullptr;
            const bool same = entry && EntriesEqual(*entry, PdEntryStorageRow(key).filled());
            // Ending the line with Qt::endl also flushes it, so the parent, which reads line by
            // line, receives each result at once.
            out << key << (same ? " ok" : " differs") << Qt::endl;
            failed += same ? 0 : 1;
        }
        // The storage is closed while the library that serves it is still loaded.
        RemoveSqliteStorage(arguments.at(0), arguments.at(1));
        Utilities::UnloadCoreLibrary();
        // The exit code is the number of elements that differed, so 0 means that all of them were
        // read.
        return failed;
    });

// The parent writes the elements and closes the file, then a child process reads them. In the
// child nothing has used the entry types beforehand, so parsing must work from what registers
// itself at start-up.
TEST(PdEntryRawData, StoredElementsOfEveryTypeReadBackInAFreshProcess)
{
    ASSERT_TRUE(SqliteStorageLoaded());
    CommonDRELM::DataEntryParserRegistry::getInstance()->registerPendingParsers();
    const auto repository = Utilities::GetAppDataRepositoryInterface();
    // The folder and the database in it are deleted when the test ends. The child process object
    // is declared later and so is destroyed earlier, which ends the use of the file first.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("pd-entries.tdac"));
    const QString storage = Testing::UniqueName(QStringLiteral("pd-entries"));
    ASSERT_TRUE(OpenSqliteStorage(storage, file, Bramlet::AppData::Storages::Create));
    // The order is the one the child expects: name, file, then one "key=uuid" for each element.
    QStringList arguments{storage, file};
    QStringList expected;
    for (const QString &key : PdEntryStorageKeys()) {
        const auto entry = repository->getDataEntryInterface()->addDataEntry(
            storage, storage, key, Bramlet::AppData::Custom, key, Bramlet::AppData::Persistent);
        ASSERT_TRUE(entry) << key.toStdString();
        const EntryTypeRow row = PdEntryStorageRow(key);
        // Returns the identifier of the new element, or an empty string if it was not stored. The
        // child needs it to ask for exactly this element.
        const QString element = entry->getManipulationInterface()->appendDataElement(
            1, Bramlet::AppData::parsed, PdEntryTypedValue(row, row.filled()),
            Bramlet::Notification::PostCreate);
        ASSERT_FALSE(element.isEmpty()) << key.toStdString();
        arguments << key + "=" + element;
        expected << key + " ok";
    }
    // Closed before the child starts, so that it finds the finished file and no connection of this
    // process is left open.
    ASSERT_TRUE(RemoveSqliteStorage(storage, file));

    QProcess child;
    Testing::StartChild(child, QString::fromLatin1(PdEntryStorageChild), arguments);
    QStringList lines;
    // Reads exactly as many lines as there are elements. Comparing whole lists afterwards shows
    // all differing keys at once and checks their order too.
    for (int line = 0; line < expected.size(); ++line)
        lines << Testing::ReadChildLine(child, 60000);
    EXPECT_EQ(lines, expected);
    // Exit status and exit code are meaningful only once the process has ended. A crash while the
    // library is unloaded, after all lines were printed correctly, is noticed here as well.
    ASSERT_TRUE(Testing::WaitForChildEnd(child, 60000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
}

} // namespace
} // namespace TrastorTests
