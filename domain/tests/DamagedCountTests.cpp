// Stored values whose counts the bytes left cannot hold fail the read as damage before anything
// is reserved for them. Qt's own readers of these types reserve whatever count they find; a
// strict AddressSanitizer run of these cases and of the PD entries' fuzz shows any that is left:
//   ASAN_OPTIONS=allocator_may_return_null=0:max_allocation_size_mb=64 QT_QPA_PLATFORM=offscreen
//   build-asan/bin/TrastorTests --gtest_filter='DamagedCounts.*:PdEntryRawData.*'
// (build-asan configured with -DSUITE_SANITIZE=address).
#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/DataEntryRawData.h>
#include <CommonDRELM/Entries/Results/Space2D/PdPeakInformationV1.h>

#include "Entries/EntryComparison.h"
#include "Entries/TestEntries.h"

#include <QByteArrayList>
#include <QDataStream>
#include <QEasingCurve>
#include <QIcon>
#include <QPointF>
#include <QtEndian>

#include <gtest/gtest.h>

namespace TrastorTests {
namespace {

using CommonDRELM::DataEntry;

DataEntry DamagedCountEntry()
{
    return DataEntry(QStringLiteral("{6E0C4D52-3F1B-4B8E-9B61-2A7D5C0E8F13}"),
                     {{QStringLiteral("Value"), QVariant(), false, QIcon(), QString()}});
}

QByteArray DamagedCountRawData(const QVariant &value)
{
    DataEntry entry = DamagedCountEntry();
    entry.set(QStringLiteral("Value"), value);
    return CommonDRELM::DataEntryRawData::Write(entry);
}

QDataStream::Status DamagedCountRead(const QByteArray &raw, DataEntry &entry)
{
    QDataStream stream(raw);
    stream.setVersion(CommonDRELM::DataEntryRawData::StreamVersion);
    stream >> entry;
    return stream.status();
}

// The stream form of a variant's head: its type id, null flag and, for a user type, its name.
QByteArray DamagedCountHead(quint32 typeId, const char *userTypeName = nullptr)
{
    QByteArray head;
    QDataStream stream(&head, QIODevice::WriteOnly);
    stream.setVersion(CommonDRELM::DataEntryRawData::StreamVersion);
    stream << (userTypeName ? quint32(QVariant::UserType) : typeId) << qint8(0);
    if (userTypeName)
        stream << userTypeName;
    return head;
}

QByteArray DamagedCountBigEndian(quint32 value)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

QVariant DamagedCountNested(const QVariant &inner)
{
    return QVariant(QMetaType::QVariant, &inner);
}

TEST(DamagedCounts, CountsTheBytesCannotHoldFailTheReadAsDamage)
{
    const QStringList strings{QStringLiteral("a"), QStringLiteral("b")};
    const QByteArray stringListHead = DamagedCountHead(QMetaType::QStringList);
    const struct
    {
        const char *name;
        QVariant value;
        // The head of the counted value; the count after it is damaged.
        QByteArray head;
        quint32 count;
        quint32 damagedCount;
    } rows[] = {
        {"string list", strings, stringListHead, 2, 0x100000},
        {"variant list", QVariantList{1, QStringLiteral("x")},
         DamagedCountHead(QMetaType::QVariantList), 2, 0x100000},
        {"byte array list", QVariant::fromValue(QByteArrayList{"a"}),
         DamagedCountHead(QMetaType::QByteArrayList), 1, 0x100000},
        {"variant map", QVariantMap{{"k", 1}}, DamagedCountHead(QMetaType::QVariantMap), 1,
         0x100000},
        {"variant hash", QVariantHash{{"k", 1}}, DamagedCountHead(QMetaType::QVariantHash), 1,
         0x100000},
        {"string list in a variant list", QVariantList{strings}, stringListHead, 2, 0x100000},
        {"string list in a variant map", QVariantMap{{"k", strings}}, stringListHead, 2, 0x100000},
        {"string list in a variant", DamagedCountNested(strings), stringListHead, 2, 0x100000},
        // What Qt's list reader turns into an allocation of SIZE_MAX bytes.
        {"string list of 2^28 strings", strings, stringListHead, 2, 0x10000002},
        {"list of doubles", QVariant::fromValue(QList<double>{1.0, 2.0}),
         DamagedCountHead(0, "QList<double>"), 2, 0x100000},
        {"vector of points", QVariant::fromValue(QVector<QPointF>{{1, 2}, {3, 4}}),
         DamagedCountHead(0, "QVector<QPointF>"), 2, 0x100000},
        {"list of entries", QVariant::fromValue(QList<InnerEntryV1>{{}, {}}),
         DamagedCountHead(0, "QList<TrastorTests::InnerEntryV1>"), 2, 0x100000},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray raw = DamagedCountRawData(row.value);
        const QByteArray form = row.head + DamagedCountBigEndian(row.count);
        const int at = raw.indexOf(form);
        ASSERT_GE(at, 0) << raw.toHex().toStdString();

        DataEntry read = DamagedCountEntry();
        ASSERT_EQ(DamagedCountRead(raw, read), QDataStream::Ok);
        EXPECT_TRUE(ValuesEqual(read.get("Value"), row.value));

        QByteArray damaged = raw;
        damaged.replace(at + row.head.size(), 4, DamagedCountBigEndian(row.damagedCount));
        DataEntry failed = DamagedCountEntry();
        EXPECT_EQ(DamagedCountRead(damaged, failed), QDataStream::ReadCorruptData);
        EXPECT_FALSE(failed.get("Value").isValid());
    }
}

// The damaged input of the PD entries' fuzz that asked Qt's list reader for SIZE_MAX bytes: peak
// information whose GUID has two bits flipped and whose "Peaks" byte array became a variant list
// (type 9, null flag 0xCC) of 0x7A190020 variants.
TEST(DamagedCounts, FuzzedPeakInformationWithAHugeVariantListFailsAsDamage)
{
    const QByteArray damaged =
        QByteArray::fromHex("0000004c007b00320042004100380044004100460042002d0036104200460037"
                            "002d0031003000310034002d0042004200440031002d00360031003800460031"
                            "0034004100300034004500460036007d00000000000000010000000a00500065"
                            "0061006b007300000009cc7a19002000000022789c63656060e0624000819fff"
                            "ffffff04c4200e134800006db7081700ffffffffffffffff");
    CommonDRELM::Entries::Results::Space2D::PdPeakInformationV1 read;
    EXPECT_EQ(DamagedCountRead(damaged, read), QDataStream::ReadCorruptData);
    EXPECT_TRUE(EntriesEqual(read, CommonDRELM::Entries::Results::Space2D::PdPeakInformationV1()));
}

TEST(DamagedCounts, EasingCurvesAreRefusedAsDamage)
{
    // Entries never hold one; its reader takes a function address from the bytes.
    DataEntry read = DamagedCountEntry();
    EXPECT_EQ(DamagedCountRead(DamagedCountRawData(QEasingCurve(QEasingCurve::InQuad)), read),
              QDataStream::ReadCorruptData);
    EXPECT_FALSE(read.get("Value").isValid());
}

} // namespace
} // namespace TrastorTests
