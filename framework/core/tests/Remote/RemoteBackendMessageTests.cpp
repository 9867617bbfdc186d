#include <Bramlet/AppConfig/Backends/utils/RemoteBackendMessage.h>

#include <QDataStream>
#include <QEasingCurve>
#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantList>

#include <gtest/gtest.h>

namespace {

using namespace Bramlet::AppConfig::Backends::utils;

QJsonObject RemoteBackendMessageTestObject(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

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
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << quint32(type) << qint8(0) << count;
    return QString::fromLatin1(qCompress(bytes).toHex());
}

// A variant holding a variant holding ... an integer, deep enough to exhaust the stack.
QString RemoteBackendMessageTestHexOfNesting(int depth)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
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

    const QString emptyText = CreateRemoteBackendMessage(RemoteBackendWrite, "x", QString(""));
    EXPECT_TRUE(RemoteBackendMessageTestObject(emptyText).contains("data"));
    EXPECT_FALSE(emptyText.contains('\n'));
}

TEST(RemoteBackendMessage, ValuesRoundTripWithTheirTypes)
{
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
        EXPECT_EQ(decoded.userType(), value.userType()) << text.toStdString();
        EXPECT_EQ(decoded, value);
        EXPECT_EQ(DecodeRemoteValue(text.toUpper()), value);
    }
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
    const QList<Case> cases = {
        {"not json", "{oops", false, 0},
        {"json array", "[1,2]", false, 0},
        {"empty path", R"({"command":"read","path":""})", false, 2},
        {"path not text", R"({"command":"read","path":3})", false, 2},
        {"unknown command", R"({"command":"grow","path":"a","extra":1})", true, 0},
        {"data that does not decode", R"({"command":"write","path":"a","data":"zz"})", false, 0},
    };
    for (const Case &c : cases) {
        const RemoteBackendMessage message = RemoteBackendMessage::fromText(c.text);
        EXPECT_EQ(message.isValid(), c.valid) << c.name;
        EXPECT_EQ(message.commandNumber(), c.command) << c.name;
    }
    EXPECT_TRUE(CreateRemoteBackendMessage(0, "a", 1).isEmpty());
    EXPECT_TRUE(CreateRemoteBackendMessage(8, "a", 1).isEmpty());
}

TEST(RemoteBackendMessage, HostileValuesDecodeToNothing)
{
    const quint64 limit = RemoteLimits::maxDecodedValueSize();
    const QString big = EncodeRemoteValue(QVariant(QByteArray(4096, 'x')));
    RemoteLimits::setMaxDecodedValueSize(1024);
    EXPECT_FALSE(DecodeRemoteValue(big).isValid()) << "beyond the decompression limit";
    RemoteLimits::setMaxDecodedValueSize(limit);
    EXPECT_TRUE(DecodeRemoteValue(big).isValid());

    struct Case
    {
        const char *name;
        QString text;
    };
    const QList<Case> cases = {
        {"not hex", "zz"},
        {"truncated", big.left(40)},
        {"a list of variants", RemoteBackendMessageTestHexOfStream(QVariantList{1, "a"})},
        {"a map of variants", RemoteBackendMessageTestHexOfStream(QVariantMap{{"a", 1}})},
        {"a list of texts", RemoteBackendMessageTestHexOfStream(QStringList{"a", "b"})},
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
    EXPECT_FALSE(
        DecodeRemoteValue(RemoteBackendMessageTestHexOfUnderstated(QByteArray(4096, 'x'), 512))
            .isValid());
    RemoteLimits::setMaxDecodedValueSize(limit);
}

TEST(RemoteBackendMessage, RelativePathsAndClientIds)
{
    EXPECT_EQ(GetRelativePath("devices.dev1", "devices.dev1.voltage"), "voltage");
    EXPECT_EQ(GetRelativePath("devices.dev1", "devices.dev1.a.b"), "a.b");
    EXPECT_EQ(GetRelativePath("devices", "devices"), "");

    for (const QString &id : {QString("client_1"), QString("a-b")})
        EXPECT_TRUE(IsPlainRemoteClientId(id)) << id.toStdString();
    for (const QString &id :
         {QString(), QString("a.b"), QString("../x"), QString("a b"), QString(200, 'a')})
        EXPECT_FALSE(IsPlainRemoteClientId(id)) << id.toStdString();
}

} // namespace
