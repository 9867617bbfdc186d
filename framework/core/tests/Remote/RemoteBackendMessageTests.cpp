/*
 * Checks the text form of remote messages: a JSON object with command, path and optional data,
 * where data is the hex of a compressed QDataStream variant. The helpers build such hex
 * themselves, from a streamed variant or from raw header fields, so that the decoder can be given
 * streams with chosen types, counts and sizes. The tests follow values to text and back, then feed
 * in text that must give an invalid message or an invalid QVariant. RemoteLimits is reached
 * through static functions, so a test that changes a limit reads the old one first and sets it
 * again, or later tests would run with the changed one.
 */
#include "Remote/RemoteTestSupport.h"

#include <Bramlet/AppConfig/Backends/utils/RemoteBackendMessage.h>

#include <QDataStream>
#include <QEasingCurve>
#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <QVariantList>

#include <gtest/gtest.h>

namespace {

using namespace Bramlet::AppConfig::Backends::utils;

// Text that is no JSON object gives an empty object, so a bad message shows up as a failed
// expectation on a key and not as a crash.
QJsonObject RemoteBackendMessageTestObject(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// The value is streamed with its type number, qCompress() puts the uncompressed size in four bytes
// before the deflated data, and the whole becomes hex. No rule about allowed types is applied, so
// a test can hand the decoder types that it has to turn down.
QString RemoteBackendMessageTestHexOfStream(const QVariant &value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << value;
    return QString::fromLatin1(qCompress(bytes).toHex());
}

// A hand-made stream: a variant of the type whose data is one stated count.
QString RemoteBackendMessageTestHexOfCount(QMetaType::Type type, quint32 count)
{
    // QDataStream writes a variant as a 32-bit type number, a one-byte null flag and the payload.
    // A container's payload begins with its item count, so this stream is nine bytes long and
    // stops where the first item should start.
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << quint32(type) << qint8(0) << count;
    return QString::fromLatin1(qCompress(bytes).toHex());
}

// A list of variants holding the one streamed variant.
QString RemoteBackendMessageTestHexOfList(const QByteArray &item)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << quint32(QMetaType::QVariantList) << qint8(0) << quint32(1);
    // The header is already in bytes, because a QDataStream on a QByteArray writes through at
    // once. The item is appended raw, since streaming a QByteArray would put its length in front
    // and shift the item's type number.
    bytes.append(item);
    return QString::fromLatin1(qCompress(bytes).toHex());
}

// A variant holding a variant holding ... an integer, deep enough to exhaust the stack.
QString RemoteBackendMessageTestHexOfNesting(int depth)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // Each level adds five bytes (type number and null flag) and the integer at the end takes
    // nine, so a depth of 300000 gives 1500009 bytes before compression. A decoder that calls
    // itself once per level would go 300000 calls deep.
    for (int level = 0; level < depth; ++level)
        stream << quint32(QMetaType::QVariant) << qint8(0);
    stream << quint32(QMetaType::Int) << qint8(0) << qint32(5);
    return QString::fromLatin1(qCompress(bytes).toHex());
}

// A compressed value whose size field states fewer bytes than it inflates to.
QString RemoteBackendMessageTestHexOfUnderstated(const QVariant &value, quint32 stated)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << value;
    QByteArray compressed = qCompress(bytes);
    // qCompress() keeps the uncompressed size big-endian in its first four bytes. Only these are
    // replaced and the deflated data stays whole. For a stated size of 512 (0x200) the shifts by
    // 24, 16, 8 and 0 give the bytes 00 00 02 00.
    for (int index = 0; index < 4; ++index)
        compressed[index] = char((stated >> (8 * (3 - index))) & 0xff);
    return QString::fromLatin1(compressed.toHex());
}

TEST(RemoteBackendMessage, DataKeyOnlyForValidData)
{
    const QJsonObject withoutData =
        RemoteBackendMessageTestObject(CreateRemoteBackendMessage(RemoteBackendDelete, "a.b", {}));
    EXPECT_EQ(withoutData.value("command").toString(), "delete");
    EXPECT_EQ(withoutData.value("path").toString(), "a.b");
    EXPECT_FALSE(withoutData.contains("data"));
    EXPECT_EQ(withoutData.size(), 2);

    // An empty text is a valid variant, unlike the default QVariant above, so the key must be
    // there: a receiver can tell a write of an empty text from a message without a value.
    const QString emptyText = CreateRemoteBackendMessage(RemoteBackendWrite, "x", QString(""));
    EXPECT_TRUE(RemoteBackendMessageTestObject(emptyText).contains("data"));
    EXPECT_FALSE(emptyText.contains('\n'));

    // The text is the compact document of the object, also for paths that need escaping.
    for (const QString &path :
         {QString("a.b"), QString("q\"uote\\back\tslash"), QString("\u00e4")}) {
        for (const QVariant &data : {QVariant(), QVariant(7), QVariant(QByteArray(3000, 'z'))}) {
            QJsonObject object{{"command", "update"}, {"path", path}};
            if (data.isValid())
                object.insert("data", EncodeRemoteValue(data));
            // QJsonObject keeps its keys sorted, so comparing whole texts also fixes their order:
            // command, data, path.
            EXPECT_EQ(CreateRemoteBackendMessage(RemoteBackendUpdate, path, data),
                      QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)))
                << path.toStdString();
        }
    }
}

TEST(RemoteBackendMessage, ValuesRoundTripWithTheirTypes)
{
    // The byte array is given its length, because its first byte is zero and would end a C string.
    const QList<QVariant> values = {QVariant(5),
                                    QVariant(QString("5")),
                                    QVariant(QString("")),
                                    QVariant(2.5),
                                    QVariant(QByteArray("\x00\x01", 2)),
                                    QVariant(true)};
    QStringList encoded;
    for (const QVariant &value : values) {
        const QString text = EncodeRemoteValue(value);
        encoded << text;
        EXPECT_EQ(text, text.toLower());
        const QVariant decoded = DecodeRemoteValue(text);
        // The type is compared separately, since QVariant equality may convert between types, for
        // instance between an int and a double.
        EXPECT_EQ(decoded.userType(), value.userType()) << text.toStdString();
        EXPECT_EQ(decoded, value);
        // Hex is written in lower case but read in either case.
        EXPECT_EQ(DecodeRemoteValue(text.toUpper()), value);
    }
    // The number 5, the text "5" and the empty text need three different encodings, or their types
    // would be lost on the way.
    EXPECT_NE(encoded.at(0), encoded.at(1));
    EXPECT_NE(encoded.at(1), encoded.at(2));
    EXPECT_NE(encoded.at(0), encoded.at(2));
}

TEST(RemoteBackendMessage, ParsesAndRefusesInput)
{
    const RemoteBackendMessage parsed = RemoteBackendMessage::fromText(
        CreateRemoteBackendMessage(RemoteBackendUpdate, "voltage", 230));
    EXPECT_TRUE(parsed.isValid());
    EXPECT_EQ(parsed.commandNumber(), RemoteBackendUpdate);
    EXPECT_EQ(parsed.data, QVariant(230));

    struct Case
    {
        const char *name;
        QString text;
        bool valid;
        int command;
    };
    // The expected command number does not depend on validity: a read with an empty path is
    // invalid and still reports 2, while an unknown command is a valid message that reports 0.
    // Code that acts on a message therefore has to look at both.
    const QList<Case> cases = {
        {"not json", "{oops", false, 0},
        {"json array", "[1,2]", false, 0},
        {"empty path", R"({"command":"read","path":""})", false, 2},
        {"path not text", R"({"command":"read","path":3})", false, 2},
        {"unknown command", R"({"command":"grow","path":"a","extra":1})", true, 0},
    };
    for (const Case &c : cases) {
        const RemoteBackendMessage message = RemoteBackendMessage::fromText(c.text);
        EXPECT_EQ(message.isValid(), c.valid) << c.name;
        EXPECT_EQ(message.commandNumber(), c.command) << c.name;
        // None of these cases carries data. The flag speaks of a value that was present and did
        // not decode, not of an invalid message.
        EXPECT_FALSE(message.dataRefused) << c.name;
    }
    // A value that does not decode is refused alone: the message stays, so it can be answered.
    const RemoteBackendMessage refused =
        RemoteBackendMessage::fromText(R"({"command":"write","path":"a","data":"zz"})");
    EXPECT_TRUE(refused.isValid());
    EXPECT_EQ(refused.commandNumber(), RemoteBackendWrite);
    EXPECT_FALSE(refused.data.isValid());
    // A message without data has an invalid QVariant too, so this flag is what tells a refused
    // value from an absent one.
    EXPECT_TRUE(refused.dataRefused);
    // Numbers that stand for no command give an empty text instead of an object with an empty
    // command.
    EXPECT_TRUE(CreateRemoteBackendMessage(0, "a", 1).isEmpty());
    EXPECT_TRUE(CreateRemoteBackendMessage(8, "a", 1).isEmpty());
}

TEST(RemoteBackendMessage, HostileValuesDecodeToNothing)
{
    const quint64 limit = RemoteLimits::maxDecodedValueSize();
    // Streamed, this value takes 4105 bytes: 4096 of data and nine of type number, null flag and
    // length. Equal bytes compress well, so the text itself is far shorter than 1024 characters
    // and the inflated size is what crosses the limit.
    const QString big = EncodeRemoteValue(QVariant(QByteArray(4096, 'x')));
    RemoteLimits::setMaxDecodedValueSize(1024);
    EXPECT_FALSE(DecodeRemoteValue(big).isValid()) << "beyond the decompression limit";
    RemoteLimits::setMaxDecodedValueSize(limit);
    // The same text decodes under the old limit, which shows that the limit caused the refusal.
    EXPECT_TRUE(DecodeRemoteValue(big).isValid());

    struct Case
    {
        const char *name;
        QString text;
    };
    // The cases stop the decoder at different points: the hex, the compressed data, the type, the
    // counts, the nesting and the size field. The truncated text keeps 20 bytes. The count
    // 0x7ffffff0 is 2147483632 with no item behind it, so a reader that reserved room for it
    // before reading would ask for gigabytes.
    const QList<Case> cases = {
        {"not hex", "zz"},
        {"truncated", big.left(40)},
        {"a list holding a list",
         RemoteBackendMessageTestHexOfStream(QVariantList{QVariant(QVariantList{1})})},
        {"a map holding a map",
         RemoteBackendMessageTestHexOfStream(QVariantMap{{"a", QVariantMap{{"b", 1}}}})},
        {"a hash of variants", RemoteBackendMessageTestHexOfStream(QVariantHash{{"a", 1}})},
        {"a font whose family list claims 2^31 items",
         RemoteTests::RemoteDataOf(RemoteTests::CorruptFontStream())},
        {"a date-time in a zone that does not exist",
         RemoteTests::RemoteDataOf(RemoteTests::UnknownZoneDateTimeStream())},
        {"a date-time whose zone leaves the zone database",
         RemoteTests::RemoteDataOf(RemoteTests::UnknownZoneDateTimeStream("../../../etc/passwd"))},
        {"a list of date-times in a zone that does not exist",
         RemoteBackendMessageTestHexOfList(RemoteTests::UnknownZoneDateTimeStream())},
        {"variants claiming 2^31 items",
         RemoteBackendMessageTestHexOfCount(QMetaType::QVariantList, 0x7ffffff0u)},
        {"a map claiming 2^31 items",
         RemoteBackendMessageTestHexOfCount(QMetaType::QVariantMap, 0x7ffffff0u)},
        {"texts claiming 2^31 items",
         RemoteBackendMessageTestHexOfCount(QMetaType::QStringList, 0x7ffffff0u)},
        {"byte arrays claiming 2^31 items",
         RemoteBackendMessageTestHexOfCount(QMetaType::QByteArrayList, 0x7ffffff0u)},
        {"a polygon claiming 2^31 points",
         RemoteBackendMessageTestHexOfCount(QMetaType::QPolygon, 0x7ffffff0u)},
        {"variants nested 300000 deep", RemoteBackendMessageTestHexOfNesting(300000)},
        {"an easing curve (holds a function address)",
         RemoteBackendMessageTestHexOfStream(QEasingCurve(QEasingCurve::InQuad))},
        {"a size field that states too little",
         RemoteBackendMessageTestHexOfUnderstated(QByteArray(4096, 'x'), 16)},
        {"a size field of zero", RemoteBackendMessageTestHexOfUnderstated(QVariant(5), 0)},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(DecodeRemoteValue(c.text).isValid()) << c.name;

    // An inflated value may not outgrow the limit whatever its size field says.
    RemoteLimits::setMaxDecodedValueSize(1024);
    // The stream inflates to 4105 bytes while its field says 512, which is within the limit of
    // 1024. Judging by the field alone would let it through, so the bytes that really come out
    // must count.
    EXPECT_FALSE(
        DecodeRemoteValue(RemoteBackendMessageTestHexOfUnderstated(QByteArray(4096, 'x'), 512))
            .isValid());
    RemoteLimits::setMaxDecodedValueSize(limit);
}

TEST(RemoteBackendMessage, ListsOfPlainValuesRoundTripWithinTheItemLimit)
{
    const QDateTime utc(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC);
    const QList<QVariant> values = {
        QVariant(QStringList{"a", "", "c"}),
        QVariant(QStringList()),
        QVariant(QVariantList{1, QString("two"), 3.5, QByteArray("4"), true, utc}),
        QVariant(QVariantMap{{"voltage", 230}, {"mode", QString("dac")}, {"at", utc}}),
        QVariant(QDateTime(QDate(2024, 5, 6), QTime(7, 8), QTimeZone("Europe/Berlin"))),
    };
    for (const QVariant &value : values) {
        EXPECT_TRUE(IsPlainRemoteValue(value)) << value.typeName();
        const QVariant decoded = DecodeRemoteValue(EncodeRemoteValue(value));
        EXPECT_EQ(decoded.userType(), value.userType()) << value.typeName();
        EXPECT_EQ(decoded, value) << value.typeName();
    }

    const quint64 limit = RemoteLimits::maxListItems();
    RemoteLimits::setMaxListItems(2);
    const QVariant three(QStringList{"a", "b", "c"});
    EXPECT_FALSE(IsPlainRemoteValue(three));
    EXPECT_FALSE(DecodeRemoteValue(EncodeRemoteValue(three)).isValid());
    // Two items under a limit of two pass and three do not: the limit itself is still allowed.
    EXPECT_TRUE(DecodeRemoteValue(EncodeRemoteValue(QVariantList{1, 2})).isValid());
    RemoteLimits::setMaxListItems(limit);

    // The inner list is wrapped in a QVariant of its own, because QVariantList{QVariantList{1}}
    // can be taken as a copy of the inner list, and the value would not be nested.
    for (const QVariant &value :
         {QVariant(QVariantList{QVariant(QVariantList{1})}), QVariant(QVariantHash{{"a", 1}}),
          QVariant(QEasingCurve(QEasingCurve::InQuad)),
          QVariant(QDateTime(QDate(2024, 5, 6), QTime(7, 8), QTimeZone("Nowhere/Unknown")))})
        EXPECT_FALSE(IsPlainRemoteValue(value)) << value.typeName();
}

TEST(RemoteBackendMessage, RelativePathsAndClientIds)
{
    // The root and the dot behind it are gone from the result, 13 characters in the first case.
    // The root relative to itself is the empty path.
    EXPECT_EQ(GetRelativePath("devices.dev1", "devices.dev1.voltage"), "voltage");
    EXPECT_EQ(GetRelativePath("devices.dev1", "devices.dev1.a.b"), "a.b");
    EXPECT_EQ(GetRelativePath("devices", "devices"), "");

    for (const QString &id : {QString("client_1"), QString("a-b")})
        EXPECT_TRUE(IsPlainRemoteClientId(id)) << id.toStdString();
    // An id becomes one segment of a status attribute's path, so a dot in it would add a level
    // there. The empty id is not plain either.
    for (const QString &id :
         {QString(), QString("a.b"), QString("../x"), QString("a b"), QString(200, 'a')})
        EXPECT_FALSE(IsPlainRemoteClientId(id)) << id.toStdString();
}

} // namespace
