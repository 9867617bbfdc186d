// Entry categories in their text forms, and the element parsers behind them.
#include "AppDataTestSupport.h"

#include <Bramlet/AppData/Data/Elements/Parsers/DefaultElementParser.h>
#include <Bramlet/AppData/Data/Elements/Parsers/ElementParserFactory.h>
#include <Bramlet/AppData/Data/Elements/Parsers/FloatingPointNumberElementParser.h>

#include <Testing/LogCapture.h>

namespace AppDataTests {

TEST(EntryCategory, DetailsThatDifferOnlyInCaseAreOneKey)
{
    // The detail is folded to lower case inside the category, so getCategoryDetail() gives back
    // "shot_v1" even for the object built from "Shot_V1".
    const EntryCategory lower(Custom, QStringLiteral("shot_v1"));
    const EntryCategory upper(Custom, QStringLiteral("Shot_V1"));
    EXPECT_EQ(lower, upper);
    // Equal categories must hash alike, or a lookup in a Qt hash keyed by category could miss an
    // entry that compares equal.
    EXPECT_EQ(qHash(lower), qHash(upper));
    EXPECT_EQ(upper.getCategoryDetail(), QStringLiteral("shot_v1"));
    EXPECT_NE(EntryCategory(Text, QStringLiteral("x")), EntryCategory(Unit, QStringLiteral("x")));
}

TEST(EntryCategory, TextFormsRoundTripAndUnknownNamesAreRefused)
{
    struct Row
    {
        const char *text;
        CategoryType type;
        const char *detail;
        bool ok;
    };
    // The text splits at its first colon: "custom:Shot:V2" gives the type Custom and the detail
    // "shot:v2", second colon included. ":orphan" has no type name, so it is refused, yet its
    // detail is still filled in.
    const Row rows[] = {
        {"float", Float, "", true},
        {"FlOaT", Float, "", true},
        {"custom:Shot:V2", Custom, "shot:v2", true},
        {":orphan", Unknown, "orphan", false},
        {"double", Unknown, "", false},
    };
    for (const Row &row : rows) {
        // A new capture for each row keeps a message logged for one text from counting for the
        // next.
        Testing::LogCapture capture;
        // Starts as the opposite of the expected result, so a parse that leaves the flag unwritten
        // fails the check.
        bool ok = !row.ok;
        const EntryCategory category = ParseDataEntryCategoryFromString(row.text, &ok);
        EXPECT_EQ(category.getCategoryType(), row.type) << row.text;
        EXPECT_EQ(category.getCategoryDetail(), QString(row.detail)) << row.text;
        EXPECT_EQ(ok, row.ok) << row.text;
        EXPECT_EQ(
            capture.contains("ParseDataEntryCategoryFromString() callled with unkown category "
                             "string="),
            !row.ok)
            << row.text;
        if (row.ok) {
            // The way back gives the lower-case form, not the original spelling: "FlOaT" returns
            // as "float".
            EXPECT_EQ(ConvertDataEntryCategoryToString(category), QString(row.text).toLower());
        }
    }

    Testing::LogCapture capture;
    // With an empty detail the text is the bare type name, without a trailing colon.
    EXPECT_EQ(ConvertDataEntryCategoryToString(EntryCategory(Binary, QString())), "binary");
    EXPECT_TRUE(ConvertDataEntryCategoryToString(EntryCategory(Unknown, "x")).isEmpty());
    EXPECT_TRUE(
        capture.contains("ConvertDataEntryCategoryToString() callled with unkown category=0"));
}

TEST(ElementParsers, FloatsAreEightBigEndianBytesAndUnusableInputIsZero)
{
    Data::Elements::Parsers::FloatingPointNumberElementParser parser;
    const QByteArray raw = parser.convertToRawData(std::make_shared<QVariant>(1.5));
    // 1.5 has sign 0, biased exponent 0x3FF and a fraction whose top bit is set, which gives 3F F8
    // and six zero bytes, sign byte first.
    EXPECT_EQ(raw, QByteArray::fromHex("3FF8000000000000"));
    const auto value = parser.convertFromRawData(raw);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->userType(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(value->toDouble(), 1.5);

    const QByteArray zero(8, '\0');
    EXPECT_EQ(parser.convertToRawData(std::make_shared<QVariant>(QStringLiteral("abc"))), zero);
    EXPECT_EQ(parser.convertToRawData(nullptr), zero);
    // Fewer than eight bytes read as 0.0 in a valid QVariant, not as a null pointer. Of a longer
    // array the first eight bytes count and the rest is ignored.
    const struct
    {
        const char *name;
        QByteArray raw;
        double value;
    } reads[] = {
        {"empty", QByteArray(), 0.0},
        {"short", QByteArray::fromHex("3FF80000"), 0.0},
        {"longer", QByteArray::fromHex("3FF8000000000000FFFF"), 1.5},
    };
    for (const auto &read : reads) {
        SCOPED_TRACE(read.name);
        const auto parsed = parser.convertFromRawData(read.raw);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->userType(), QMetaType::Double);
        EXPECT_EQ(parsed->toDouble(), read.value);
    }
}

TEST(ElementParsers, DefaultParserKeepsBytes)
{
    Data::Elements::Parsers::DefaultElementParser parser;
    const QByteArray raw =
        parser.convertToRawData(std::make_shared<QVariant>(QStringLiteral("abc")));
    EXPECT_EQ(raw, QByteArray("abc"));
    const auto value = parser.convertFromRawData(raw);
    ASSERT_TRUE(value);
    // The bytes do not record that the value was a QString, so it comes back as a QByteArray.
    EXPECT_EQ(value->userType(), QMetaType::QByteArray);
}

TEST(ElementParserFactory, OneInstancePerCategoryAndLateRegistrationsAreFound)
{
    auto *factory = Data::Elements::Parsers::ElementParserFactory::getInstance();
    const auto floatParser = factory->getParser(EntryCategory(Float, QString()));
    ASSERT_TRUE(floatParser);
    EXPECT_EQ(factory->getParser(EntryCategory(Float, QString())), floatParser);
    EXPECT_FALSE(factory->getParser(EntryCategory(Custom, QString())));

    // The factory outlives the test, so a fixed detail would already be registered if the test ran
    // twice in one process; a fresh UUID keeps the first lookup a miss.
    const EntryCategory late(Custom, QUuid::createUuid().toString());
    // This miss has to come before the registration: it shows that a failed lookup is not
    // remembered.
    EXPECT_FALSE(factory->getParser(late));
    EXPECT_TRUE(factory->registerProduct(
        late, [] { return std::make_shared<Data::Elements::Parsers::DefaultElementParser>(); }));
    EXPECT_TRUE(factory->getParser(late));

    // A category that already has a parser refuses a second one, and the instance handed out
    // earlier stays in use.
    EXPECT_FALSE(factory->registerProduct(EntryCategory(Float, QString()), [] {
        return std::make_shared<Data::Elements::Parsers::DefaultElementParser>();
    }));
    EXPECT_EQ(factory->getParser(EntryCategory(Float, QString())), floatParser);
}

} // namespace AppDataTests
