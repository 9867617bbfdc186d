#include "Remote/RemoteTestSupport.h"

#include <Bramlet/AppConfig/Backends/utils/RemoteBackendMessage.h>
#include <Bramlet/AppData/Storages/utils/RemoteStorageMessage.h>

#include "Testing/LogCapture.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using namespace Bramlet::AppData::Storages::utils;
using Bramlet::AppConfig::Backends::utils::DecodeRemoteValue;
using Bramlet::AppData::Data::Elements::ElementUpdateData;
using Bramlet::AppData::Data::Entries::EntryCategory;

QJsonObject RemoteStorageMessageTestObject(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

TEST(RemoteStorageMessage, CommandTableNamesEveryCommandAndNothingElse)
{
    const QList<QPair<QString, int>> rows = {
        {"init", 1},         {"create-element", 2}, {"update-element", 3}, {"create-entry", 4},
        {"delete-entry", 5}, {"id-map", 6},         {"refused", 7},        {"applied", 8}};
    for (const auto &row : rows) {
        EXPECT_EQ(RemoteStorageCommandNumber(row.first), row.second) << qPrintable(row.first);
        EXPECT_EQ(RemoteStorageCommandName(row.second), row.first);
    }
    EXPECT_EQ(RemoteStorageCommandNumber("grow"), 0);
    EXPECT_TRUE(CreateRemoteStorageTextMessage(9, "p", QVariant()).isEmpty());
    EXPECT_TRUE(CreateRemoteStorageBinaryMessage(0, "p", QVariant()).isEmpty());
}

TEST(RemoteStorageMessage, EnvelopeCarriesDataAndOptionsOnlyWhenSet)
{
    const QJsonObject bare =
        RemoteStorageMessageTestObject(CreateRemoteStorageTextMessage(5, "e", QVariant()));
    EXPECT_EQ(bare.keys(), QStringList({"command", "path"}));
    const QJsonObject emptyText =
        RemoteStorageMessageTestObject(CreateRemoteStorageTextMessage(5, "e", QString("")));
    EXPECT_TRUE(emptyText.contains("data"));

    // Options without the flag count as text form; a binary frame keeps its flag and data.
    const RemoteStorageMessage noFlag =
        RemoteStorageMessage::fromText(R"({"command":"init","path":"s","options":{}})");
    EXPECT_EQ(noFlag.options.value(RemoteStorageBinaryOption()), QVariant(false));
    const RemoteStorageMessage binary =
        RemoteStorageMessage::fromBinary(CreateRemoteStorageBinaryMessage(
            RemoteStorageInit, "shots", QString("c1"), {{RemoteStorageBinaryOption(), true}}));
    EXPECT_TRUE(binary.isValid());
    EXPECT_EQ(binary.command, "init");
    EXPECT_EQ(binary.data, QVariant(QString("c1")));
    EXPECT_EQ(binary.options.value(RemoteStorageBinaryOption()), QVariant(true));

    const QList<QPair<const char *, RemoteStorageMessage>> invalid = {
        {"not json", RemoteStorageMessage::fromText("{oops")},
        {"no path", RemoteStorageMessage::fromText(R"({"command":"init"})")},
        {"empty command", RemoteStorageMessage::fromText(R"({"command":"","path":"p"})")},
        {"not binary json", RemoteStorageMessage::fromBinary("qbjs garbage")},
    };
    for (const auto &row : invalid)
        EXPECT_FALSE(row.second.isValid()) << row.first;
}

TEST(RemoteStorageMessage, ValuesRoundTripInBothFormsAndOnlyPlainTypesDecode)
{
    const QList<QVariant> values = {QVariant(5), QVariant(QString("5")), QVariant(QString("")),
                                    QVariant(QByteArray("\x00\x01", 2)), QVariant(2.5)};
    for (const QVariant &value : values) {
        const QVariant text = DecodeRemoteValue(EncodeRemoteStorageValue(value));
        const QVariant binary =
            DecodeRemoteStorageBinaryValue(EncodeRemoteStorageBinaryValue(value));
        EXPECT_EQ(text.userType(), value.userType());
        EXPECT_EQ(text, value);
        EXPECT_EQ(binary.userType(), value.userType());
        EXPECT_EQ(binary, value);
    }
    const QVariant list(QVariantList{QVariant(1), QString("a")});
    EXPECT_EQ(DecodeRemoteStorageBinaryValue(EncodeRemoteStorageBinaryValue(list)), list);
    EXPECT_EQ(DecodeRemoteValue(EncodeRemoteStorageValue(list)), list);
    const QVariant nested(QVariantList{QVariant(QVariantList{1})});
    EXPECT_FALSE(DecodeRemoteStorageBinaryValue(EncodeRemoteStorageBinaryValue(nested)).isValid());
    EXPECT_FALSE(DecodeRemoteValue(EncodeRemoteStorageValue(nested)).isValid());
    EXPECT_FALSE(DecodeRemoteStorageBinaryValue(
                     QString::fromLatin1(RemoteTests::CorruptFontStream().toHex()))
                     .isValid());
    EXPECT_FALSE(DecodeRemoteStorageBinaryValue("zz").isValid());
}

TEST(RemoteStorageMessage, PersistenceAndCategoryTexts)
{
    Testing::LogCapture capture;
    bool ok = true;
    EXPECT_EQ(ParseStringToPersistenceType("VOLATILE", &ok), Bramlet::AppData::Volatile);
    EXPECT_TRUE(ok);
    EXPECT_EQ(ParseStringToPersistenceType("unknown", &ok), Bramlet::AppData::UnknownPersistence);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(capture.contains("ParseStringToPersistenceType() callled with unkown persistence "
                                 "type string=unknown"));
    EXPECT_EQ(ConvertPersistenceTypeToString(Bramlet::AppData::Persistent), "persistent");
    EXPECT_TRUE(ConvertPersistenceTypeToString(Bramlet::AppData::PersistenceType(9)).isEmpty());
    EXPECT_TRUE(capture.contains("ConvertPersistenceTypeToString() callled with unkown "
                                 "persistence type=9"));

    // A record travels with its category as text: a detail in mixed case comes back lower-case.
    const RemoteEntryData sent("values", "shots", EntryCategory(Bramlet::AppData::Custom, "Wave"),
                               "store", Bramlet::AppData::Persistent, 12);
    for (const bool binary : {false, true}) {
        RemoteEntryData received;
        ASSERT_TRUE(binary ? DecodeEntryDataBinary(EncodeEntryDataBinary(sent), received)
                           : DecodeEntryDataText(EncodeEntryDataText(sent), received));
        EXPECT_EQ(received.name, "values");
        EXPECT_EQ(received.classification, "shots");
        EXPECT_EQ(received.category.getCategoryType(), Bramlet::AppData::Custom);
        EXPECT_EQ(received.category.getCategoryDetail(), "wave");
        EXPECT_EQ(received.storageName, "store");
        EXPECT_EQ(received.persistence, Bramlet::AppData::Persistent);
        EXPECT_EQ(received.capacity, 12u);
    }
    RemoteEntryData none;
    EXPECT_FALSE(DecodeEntryDataText("00ff", none));
    EXPECT_FALSE(DecodeEntryDataBinary(QByteArray("\x01", 1), none));
}

TEST(RemoteStorageMessage, ElementDocumentsHoldOnlyTheFieldsSet)
{
    ElementUpdateData activeOnly;
    activeOnly.setActive(false);
    EXPECT_EQ(RemoteStorageMessageTestObject(EncodeElementText(activeOnly)).keys(),
              QStringList({"active"}));

    ElementUpdateData full;
    full.setTimestamp(0);
    full.setActive(true);
    full.setRawData(QByteArray("raw\x00", 4));
    EXPECT_EQ(RemoteStorageMessageTestObject(EncodeElementText(full)).value("timestamp"), "0");
    for (const ElementUpdateData &decoded : {DecodeElementText(EncodeElementText(full)),
                                             DecodeElementBinary(EncodeElementBinary(full))}) {
        quint64 timestamp = 1;
        bool active = false;
        QByteArray raw;
        ASSERT_TRUE(decoded.getTimestamp(timestamp));
        ASSERT_TRUE(decoded.getActive(active));
        ASSERT_TRUE(decoded.getRawData(raw));
        EXPECT_EQ(timestamp, 0u);
        EXPECT_TRUE(active);
        EXPECT_EQ(raw, QByteArray("raw\x00", 4));
    }
    // A document with a field that does not decode is refused as a whole.
    const QList<QPair<QString, bool>> documents = {{"[1]", false},
                                                   {R"({"timestamp":"x","active":true})", false},
                                                   {R"({"active":true,"data":"zz"})", false},
                                                   {R"({"active":"yes"})", false},
                                                   {R"({"active":true})", true}};
    for (const auto &document : documents) {
        bool ok = !document.second;
        const ElementUpdateData decoded = DecodeElementText(document.first, &ok);
        EXPECT_EQ(ok, document.second) << qPrintable(document.first);
        EXPECT_EQ(decoded.keys().size(), document.second ? 1 : 0) << qPrintable(document.first);
    }
    // A payload that does not decode is refused alone; the message stays to be answered.
    const RemoteStorageMessage refused =
        RemoteStorageMessage::fromText(R"({"command":"id-map","path":"p","data":"zz"})");
    EXPECT_TRUE(refused.isValid());
    EXPECT_TRUE(refused.dataRefused);
    EXPECT_FALSE(refused.data.isValid());
    EXPECT_EQ(RemoteStorageCommandName(RemoteStorageRefused), "refused");

    const RemoteIdMap map{{"{new}", "{peer}"}, {"a", "b"}};
    EXPECT_EQ(DecodeIdMapText(EncodeIdMapText(map).toString()), map);
    EXPECT_EQ(DecodeIdMapBinary(EncodeIdMapBinary(map).toByteArray()), map);
    RemoteEntryData entry;
    RemoteElementRecords elements;
    EXPECT_FALSE(DecodeEntryDocumentText("{}", entry, elements));
}

} // namespace
