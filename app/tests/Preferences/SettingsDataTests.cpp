/*
 * Checks the table of persisted settings and the parser that turns it into bytes and back. Tables
 * go in wrapped in a shared QVariant, as the parser expects, and come back as a pointer to a
 * constant table. The byte layout is pinned against a stream written by hand, because files saved
 * earlier have to stay readable.
 */
#include "Data/SettingsData.h"
#include "Data/SettingsDataParser.h"

#include <Testing/LogCapture.h>

#include <QDataStream>
#include <QIODevice>

#include <gtest/gtest.h>

namespace PreferencesTests {
namespace {

std::shared_ptr<QVariant> Holding(const QVariant &value)
{
    return std::make_shared<QVariant>(value);
}

// Passes true for each key, since the table starts empty and would otherwise refuse them all.
Data::SettingsData Table(const QHash<QString, QVariant> &values)
{
    Data::SettingsData data;
    for (auto value = values.cbegin(); value != values.cend(); ++value)
        data.setValue(value.key(), value.value(), true);
    return data;
}

// Parses the bytes and checks that the result holds exactly the constant pointer type; a table by
// value or a mutable pointer would fail here.
Data::SettingsDataConstPtr Parsed(const QByteArray &raw)
{
    const auto value = Data::SettingsDataParser().convertFromRawData(raw);
    EXPECT_TRUE(value);
    EXPECT_EQ(value->userType(), qMetaTypeId<Data::SettingsDataConstPtr>());
    return value->value<Data::SettingsDataConstPtr>();
}

TEST(SettingsData, SetValueAddsAMissingKeyOnlyWhenAllowedAndCopiesDetach)
{
    Data::SettingsData data;
    EXPECT_FALSE(data.setValue("gui.navigation.style", "collapsed", false));
    EXPECT_TRUE(data.getValues().isEmpty());
    EXPECT_TRUE(data.setValue("gui.navigation.style", "collapsed", true));
    // The key exists by now, so false no longer stands in the way: the flag limits adding, not
    // overwriting.
    EXPECT_TRUE(data.setValue("gui.navigation.style", "normal", false));

    // The copy is taken before the second key is added, so it has to keep one entry while the
    // original grows to two.
    const Data::SettingsData copy = data;
    data.setValue("gui.current_language", "de-DE", true);
    EXPECT_EQ(copy.getValues(), (QHash<QString, QVariant>{{"gui.navigation.style", "normal"}}));
    EXPECT_EQ(data.getValues().size(), 2);
}

TEST(SettingsDataParser, WritesTheTableAsDataStreamAndReadsItBack)
{
    Data::SettingsDataParser parser;
    const QByteArray empty =
        parser.convertToRawData(Holding(QVariant::fromValue(Data::SettingsData())));
    // An empty table is not empty bytes: the stream still writes its 32-bit count, four zero bytes
    // for 0 entries.
    EXPECT_EQ(empty, QByteArray(4, '\0'));
    EXPECT_TRUE(Parsed(empty)->getValues().isEmpty());

    // One text and one bool, so the comparison after reading also shows that the value types
    // survive.
    const QHash<QString, QVariant> values{{"gui.navigation.style", "collapsed"},
                                          {"gui.applications.instances.Cable.active", true}};
    const Data::SettingsData data = Table(values);
    const QByteArray raw = parser.convertToRawData(Holding(QVariant::fromValue(data)));
    EXPECT_EQ(Parsed(raw)->getValues(), values);

    // The same bytes through either pointer, and the pairs in reverse table order.
    const auto pointer = std::make_shared<Data::SettingsData>(data);
    EXPECT_EQ(parser.convertToRawData(Holding(QVariant::fromValue(Data::SettingsDataPtr(pointer)))),
              raw);
    EXPECT_EQ(
        parser.convertToRawData(Holding(QVariant::fromValue(Data::SettingsDataConstPtr(pointer)))),
        raw);
    // The layout is a 32-bit count, here 2, followed by each key and its value as a QVariant,
    // going from the hash's last key to its first.
    QByteArray expected;
    QDataStream stream(&expected, QIODevice::WriteOnly);
    stream << quint32(values.size());
    const QList<QString> keys = data.getValues().keys();
    for (int index = keys.size() - 1; index >= 0; --index)
        stream << keys.at(index) << data.getValues().value(keys.at(index));
    EXPECT_EQ(raw, expected);
}

TEST(SettingsDataParser, RefusesOtherValuesAndReadsDamagedBytesAsEmpty)
{
    Data::SettingsDataParser parser;
    {
        Testing::LogCapture capture;
        EXPECT_TRUE(parser.convertToRawData(Holding(QVariant(42))).isEmpty());
        EXPECT_TRUE(capture.contains("SettingsDataParser::convertToRawData() failed to convert "
                                     "parsed data, received invalid data type=int"));
    }
    // A null holder gives no bytes, as a value of the wrong type does, unlike the four bytes of an
    // empty table.
    EXPECT_TRUE(parser.convertToRawData(nullptr).isEmpty());

    const QByteArray raw = parser.convertToRawData(Holding(QVariant::fromValue(
        Table({{"gui.navigation.style", "collapsed"}, {"gui.current_language", "de-DE"}}))));
    // 3 ends inside the 4-byte count. 10 covers the count, the first key's 4-byte length and one
    // UTF-16 character of it. The last cut falls inside the final value, where the first pair is
    // complete, and still nothing is returned: a damaged table is dropped whole.
    for (const int cut : {3, 10, raw.size() - 3})
        EXPECT_TRUE(Parsed(raw.left(cut))->getValues().isEmpty()) << cut;
}

} // namespace
} // namespace PreferencesTests
