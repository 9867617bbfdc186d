// The raw data of entries: its exact bytes, nested entries, damaged input and icons.
#include "Entries/EntryComparison.h"
#include "Entries/TestEntries.h"

#include <CommonDRELM/DataEntryParser.h>
#include <CommonDRELM/DataEntryRawData.h>

#include <Testing/ChildProcess.h>
#include <Testing/LogCapture.h>

#include <QDateTime>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <thread>

#if defined(__SANITIZE_ADDRESS__)
// A damaged count makes a Qt container ask for an impossible size. malloc returns null, Qt throws
// std::bad_alloc and the reader catches it; AddressSanitizer would end the process instead.
extern "C" __attribute__((visibility("default"), used)) const char *__asan_default_options()
{
    return "allocator_may_return_null=1";
}
#endif

namespace TrastorTests {
namespace {

using CommonDRELM::DataEntry;
namespace RawData = CommonDRELM::DataEntryRawData;

const char *const DamagedRawDataWarning = "DataEntryParser::convertFromRawData() read damaged";

// A null result covers two cases: the parser returned nothing, or the variant it returned holds
// another type, for which QVariant::value() yields a default-constructed pointer.
OuterEntryV1Ptr ParseOuter(const QByteArray &raw)
{
    CommonDRELM::DataEntryParser<OuterEntryV1> parser;
    const auto parsed = parser.convertFromRawData(raw);
    return parsed ? parsed->value<OuterEntryV1Ptr>() : nullptr;
}

// The raw data as written before icons were left out: every record carries the given icon
// slot, written by Qt's own stream operators.
QByteArray RawDataWithIconSlot(const DataEntry &entry,
                               const std::function<void(QDataStream &)> &writeIcon)
{
    QByteArray raw;
    QDataStream stream(&raw, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_15);
    // The head is the guid as a QString and the number of properties in eight bytes; the cast
    // fixes that width, which would otherwise follow the type that size() returns.
    stream << entry.getGuid() << qint64(entry.getProperties().size());
    for (auto it = entry.getProperties().cbegin(); it != entry.getProperties().cend(); ++it) {
        // A record has no length of its own: name, value, searchable flag, icon slot, description.
        // A reader that takes too few or too many bytes for the icon misreads the description and
        // the records behind it.
        stream << it.key() << it->getValue() << it->isSearchable();
        writeIcon(stream);
        stream << it->getDescription();
    }
    return raw;
}

QIcon PixmapIcon()
{
    QIcon icon;
    for (const int size : {8, 16}) {
        QPixmap pixmap(size, size);
        pixmap.fill(size == 8 ? Qt::red : Qt::blue);
        icon.addPixmap(pixmap);
    }
    return icon;
}

// Pixmaps and images take serial numbers from process-wide counters: the pixmaps and images
// made while the function ran, on any thread, besides the probes.
qint64 PixmapsAndImagesMadeBy(const std::function<void()> &function)
{
    // cacheKey() carries the serial number in its upper 32 bits and a detach count in the lower
    // ones; the shift leaves the serial. Each call makes two probes and so moves the counters
    // itself.
    const auto serials = [] {
        const QPixmap pixmap(1, 1);
        const QImage image(1, 1, QImage::Format_ARGB32);
        return (pixmap.cacheKey() >> 32) + (image.cacheKey() >> 32);
    };
    const qint64 first = serials();
    // The step between two calls with nothing in between is what the probes cost. If it is 3, a
    // function that makes nothing also moves the sum by 3, and 3 - 3 gives 0.
    const qint64 probesAlone = serials() - first;
    const qint64 before = serials();
    function();
    return serials() - before - probesAlone;
}

// The values of the value types that entries hold, as QVariants.
QList<QVariant> ValueTypeSamples()
{
    return {QVariant::fromValue(QVector<double>{1.5, -2.0}),
            QVariant::fromValue(QVector<int>{4, 5}),
            QVariant::fromValue(QVector<QPointF>{{1.0, 2.0}}),
            QVariant::fromValue(QList<double>{0.125}), QVariant::fromValue(QList<uchar>{1, 254})};
}

// Writes and reads each value type in a process that has built no entry; prints "ok".
const Testing::ChildMainRegistration
    ValueTypesChild("trastor-value-types", [](const QStringList &) {
        for (const QVariant &value : ValueTypeSamples()) {
            QByteArray raw;
            QDataStream out(&raw, QIODevice::WriteOnly);
            out << value;
            QDataStream in(raw);
            QVariant read;
            in >> read;
            if (out.status() != QDataStream::Ok || in.status() != QDataStream::Ok ||
                !ValuesEqual(value, read))
                return 1;
        }
        printf("ok\n");
        fflush(stdout);
        return 0;
    });

} // namespace

TEST(DataEntryRawData, EntryWithoutPropertiesIsItsGuidAndACountOfZero)
{
    const DataEntry entry(QStringLiteral("abc"), {});
    const QByteArray raw = RawData::Write(entry);
    // A QString is streamed as its length in bytes, here 3 * 2 = 6, followed by UTF-16 with the
    // high byte first, so "a" is 00 61. The last eight bytes are the count.
    EXPECT_EQ(raw.toHex(' '), QByteArray("00 00 00 06 00 61 00 62 00 63 00 00 00 00 00 00 00 00"));

    DataEntry target(QStringLiteral("abc"), {});
    EXPECT_TRUE(RawData::Read(raw, [&](QDataStream &stream) { stream >> target; }));
    EXPECT_EQ(target.getGuid(), QStringLiteral("abc"));
}

TEST(DataEntryRawData, StreamVersionIsQt515OnBothSides)
{
    // A date-time's encoding differs between stream versions.
    DataEntry entry(
        QStringLiteral("{dated}"),
        {{QStringLiteral("at"), QDateTime(QDate(2024, 3, 1), QTime(12, 0), Qt::OffsetFromUTC, 3600),
          false, QIcon(), QString()}});
    const auto written = [&](QDataStream::Version version) {
        QByteArray raw;
        QDataStream stream(&raw, QIODevice::WriteOnly);
        stream.setVersion(version);
        stream << entry;
        return raw;
    };
    // Write() has to give the same bytes as the plain stream operator at this stream version. The
    // next check shows that the chosen entry does encode differently elsewhere, without which the
    // equality would prove little.
    EXPECT_EQ(RawData::Write(entry), written(QDataStream::Qt_5_15));
    EXPECT_NE(written(QDataStream::Qt_5_15), written(QDataStream::Qt_5_0));

    int version = 0;
    RawData::Read(QByteArray(1, '\0'), [&](QDataStream &stream) { version = stream.version(); });
    EXPECT_EQ(version, QDataStream::Qt_5_15);
}

TEST(DataEntryRawData, NestedEntriesRoundTripWithEveryValueEqual)
{
    OuterEntryV1 twice = MakeOuter();
    twice.set(QStringLiteral("title"), QVariant::fromValue(MakeOuter()));
    OuterEntryV1 emptyList = MakeOuter();
    emptyList.set(QStringLiteral("inners"), QVariant::fromValue(QList<InnerEntryV1>()));
    OuterEntryV1 onlyInner;
    onlyInner.set(QStringLiteral("inner"), QVariant::fromValue(MakeInner("single", -1.0)));

    const struct
    {
        const char *name;
        OuterEntryV1 entry;
    } rows[] = {
        {"defaults", OuterEntryV1()},
        {"entry in entry", onlyInner},
        {"entry and list of entries in entry", MakeOuter()},
        {"empty list of entries", emptyList},
        {"entry in entry in entry", twice},
    };
    CommonDRELM::DataEntryParser<OuterEntryV1> parser;
    for (const auto &row : rows) {
        const QByteArray raw =
            parser.convertToRawData(std::make_shared<QVariant>(QVariant::fromValue(row.entry)));
        ASSERT_FALSE(raw.isEmpty()) << row.name;
        const OuterEntryV1Ptr read = ParseOuter(raw);
        ASSERT_TRUE(read) << row.name;
        EXPECT_TRUE(EntriesEqual(*read, row.entry)) << row.name;
    }
    const OuterEntryV1Ptr read = ParseOuter(RawData::Write(MakeOuter()));
    const auto inners = read->get(QStringLiteral("inners")).value<QList<InnerEntryV1>>();
    ASSERT_EQ(inners.size(), 2);
    EXPECT_EQ(inners.at(1).get(QStringLiteral("label")), QVariant(QStringLiteral("joint b")));
    EXPECT_EQ(read->get(QStringLiteral("closing")), QVariant(QStringLiteral("end of entry")));
}

TEST(DataEntryRawData, NestedEntryOfAForeignGuidLeavesTheOuterEntrysLaterValuesRight)
{
    const OuterEntryV1 outer = MakeOuter();
    QByteArray raw = RawData::Write(outer);
    // Builds the bytes QDataStream writes for the characters of a string, high byte first and
    // without the length in front, so that a guid can be found inside the raw data.
    const auto utf16 = [](const QString &text) {
        QByteArray bytes;
        for (const QChar c : text)
            bytes.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
        return bytes;
    };
    const QByteArray innerGuid = utf16(InnerEntryV1::Guid());
    const QByteArray foreignGuid = utf16(QStringLiteral("{00000000-0000-0000-0000-000000000000}"));
    // Equal sizes are a precondition of the replacement: the length stored in front of the guid
    // stays true and no later byte moves.
    ASSERT_EQ(innerGuid.size(), foreignGuid.size());
    ASSERT_EQ(raw.count(innerGuid), 3) << "the inner entry and the two in the list";
    // Only the first, the entry nested by value, becomes foreign.
    raw.replace(raw.indexOf(innerGuid), innerGuid.size(), foreignGuid);

    Testing::LogCapture capture;
    const OuterEntryV1Ptr read = ParseOuter(raw);
    ASSERT_TRUE(read);
    EXPECT_TRUE(
        EntriesEqual(DataEntry::FromVariant(read->get(QStringLiteral("inner"))), InnerEntryV1()))
        << "the foreign entry's values are dropped";
    OuterEntryV1 expected = outer;
    expected.set(QStringLiteral("inner"), QVariant::fromValue(InnerEntryV1()));
    EXPECT_TRUE(EntriesEqual(*read, expected)) << "every later record read from its place";
    // A foreign guid is not damage: the nested records can still be stepped over, so no warning
    // may appear.
    EXPECT_FALSE(capture.contains(DamagedRawDataWarning));
}

TEST(DataEntryRawData, TruncatedRawDataKeepsWholeRecordsAndDefaultsTheRestWithAWarning)
{
    const OuterEntryV1 outer = MakeOuter();
    const OuterEntryV1 defaults;
    const QByteArray raw = RawData::Write(outer);
    Testing::LogCapture capture;
    int warnings = 0;
    // Begins at one byte and stops one short of the whole, which gives raw.size() - 1 cuts, the
    // number of warnings expected at the end.
    for (int length = 1; length < raw.size(); ++length) {
        const OuterEntryV1Ptr read = ParseOuter(raw.left(length));
        ASSERT_TRUE(read) << length;
        // Records are written in declaration order: the values read are a leading run.
        bool defaultsFrom = false;
        for (const QString &name : outer.getPropertyNames()) {
            // A value may match its original or its default and nothing else. The check needs
            // MakeOuter() to differ from the defaults in each property: one with equal values
            // would count as original after the first default and fail the run.
            const bool original = ValuesEqual(read->get(name), outer.get(name));
            const bool fallback = ValuesEqual(read->get(name), defaults.get(name));
            ASSERT_TRUE(original || fallback)
                << "garbage in " << name.toStdString() << " at " << length;
            ASSERT_FALSE(defaultsFrom && original) << name.toStdString() << " at " << length;
            // Once one value is not the original the flag stays set, so an original value behind a
            // default fails: original, original, default passes, while original, default, original
            // does not.
            defaultsFrom = defaultsFrom || !original;
        }
        ASSERT_TRUE(defaultsFrom) << "a cut record is never applied, at " << length;
        for (const auto &message : capture.messages())
            warnings += message.text.contains(DamagedRawDataWarning) ? 1 : 0;
        capture.clear();
    }
    EXPECT_EQ(warnings, raw.size() - 1) << "one warning for each cut";
}

TEST(DataEntryRawData, RandomMutationsGiveAnEntryOfTheTypeAndNeverCrash)
{
    const QByteArray raw = RawData::Write(MakeOuter());
    // The fixed seed gives the same damage in each run, so the round named in a failure can be
    // repeated.
    QRandomGenerator random(20240317);
    Testing::LogCapture capture;
    int damaged = 0;
    for (int round = 0; round < 4000; ++round) {
        QByteArray mutated = raw;
        // One to four bytes are overwritten. Positions may repeat and a new byte may equal the old
        // one, so a round can leave the data unchanged.
        const int changes = 1 + random.bounded(4);
        for (int change = 0; change < changes; ++change)
            mutated[random.bounded(mutated.size())] = char(random.bounded(256));
        // Every eighth round, 500 of the 4000, also cuts the data to between 0 and size - 1 bytes,
        // which allows empty input as well.
        if (round % 8 == 0)
            mutated.truncate(random.bounded(mutated.size()));
        const OuterEntryV1Ptr read = ParseOuter(mutated);
        ASSERT_TRUE(read) << round;
        EXPECT_EQ(read->getGuid(), OuterEntryV1::Guid());
        EXPECT_EQ(read->getPropertyNames(), OuterEntryV1().getPropertyNames());
        damaged += capture.contains(DamagedRawDataWarning) ? 1 : 0;
        capture.clear();
    }
    // A lower bound, not the number of rounds: a byte changed inside a text or a number gives
    // another value but leaves the structure readable, without a warning.
    EXPECT_GT(damaged, 1000) << "the damaged paths were taken";
}

TEST(DataEntryRawData, IconSlotHoldsANullIconAndStoredIconsAreSkipped)
{
    // A property's own icon is written as the null icon's form.
    const DataEntry withIcon(QStringLiteral("{icon}"),
                             {{QStringLiteral("p"), 1, true, PixmapIcon(), QStringLiteral("P")}});
    EXPECT_EQ(RawData::Write(withIcon),
              RawDataWithIconSlot(withIcon, [](QDataStream &stream) { stream << QIcon(); }));

    const OuterEntryV1 outer = MakeOuter();
    const QIcon pixmapIcon = PixmapIcon();
    // Were this icon null, the pixmap row would only repeat the null row.
    ASSERT_FALSE(pixmapIcon.isNull());
    const struct
    {
        const char *name;
        std::function<void(QDataStream &)> writeIcon;
    } rows[] = {
        {"null icon", [](QDataStream &stream) { stream << QIcon(); }},
        {"icon of two pixmaps", [&](QDataStream &stream) { stream << pixmapIcon; }},
        {"theme icon",
         [](QDataStream &stream) {
             // Qt streams an icon as the key of its engine followed by that engine's own data, for
             // a theme icon its name. Writing the two strings directly needs no icon theme.
             stream << QStringLiteral("QIconLoaderEngine") << QStringLiteral("document-open");
         }},
    };
    for (const auto &row : rows) {
        Testing::LogCapture capture;
        const OuterEntryV1Ptr read = ParseOuter(RawDataWithIconSlot(outer, row.writeIcon));
        ASSERT_TRUE(read) << row.name;
        EXPECT_TRUE(EntriesEqual(*read, outer)) << row.name;
        EXPECT_FALSE(capture.contains(DamagedRawDataWarning)) << row.name;
    }

    // An icon engine whose form is unknown ends the read.
    Testing::LogCapture capture;
    // The data of an engine has no length in front, so a reader that does not know the engine
    // cannot find the next record. The entry still comes back, with the warning.
    const OuterEntryV1Ptr read = ParseOuter(RawDataWithIconSlot(outer, [](QDataStream &stream) {
        stream << QStringLiteral("svg") << QByteArray(16, 'x');
    }));
    ASSERT_TRUE(read);
    EXPECT_TRUE(capture.contains(DamagedRawDataWarning));
}

TEST(DataEntryRawData, ParsersOnWorkerThreadsReadRecordsWithStoredIcons)
{
    const OuterEntryV1 outer = MakeOuter();
    // Written on this, the GUI thread: the icon's pixmaps go into the raw data.
    const QIcon icon = PixmapIcon();
    const QByteArray raw = RawDataWithIconSlot(outer, [&](QDataStream &stream) { stream << icon; });

    Testing::LogCapture capture;
    std::atomic<int> equal{0};
    // The threads are started and joined inside the measured function, so all their work falls
    // between the probes. Images made by another thread in that time would count too.
    const qint64 made = PixmapsAndImagesMadeBy([&] {
        std::vector<std::thread> threads;
        for (int thread = 0; thread < 4; ++thread) {
            threads.emplace_back([&] {
                CommonDRELM::DataEntryParser<OuterEntryV1> parser;
                for (int round = 0; round < 50; ++round) {
                    const OuterEntryV1Ptr read =
                        parser.convertFromRawData(raw)->value<OuterEntryV1Ptr>();
                    if (read && EntriesEqual(*read, outer))
                        ++equal;
                }
            });
        }
        for (std::thread &thread : threads)
            thread.join();
    });
    EXPECT_EQ(made, 0) << "the stored icons were built";
    EXPECT_EQ(equal.load(), 200);
    // QPixmap belongs to the GUI thread and Qt logs a warning when one is made elsewhere, so an
    // empty log also speaks for skipped icons.
    EXPECT_TRUE(capture.messages().isEmpty()) << capture.lines().join('\n').toStdString();
}

TEST(DataEntryRawData, ValueTypeStreamOperatorsAreThereInAProcessThatBuiltNoEntry)
{
    QProcess child;
    // The name selects ValueTypesChild. A separate process is needed because other tests here
    // build entries, and anything registered by that would hide missing stream operators.
    Testing::StartChild(child, QStringLiteral("trastor-value-types"));
    EXPECT_EQ(Testing::ReadChildLine(child), QStringLiteral("ok"));
    // The child may have ended while its line was awaited; waiting then reports false.
    ASSERT_TRUE(Testing::WaitForChildEnd(child));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
}

} // namespace TrastorTests
