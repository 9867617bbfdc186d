/*
 * Checks the SI prefix functions: symbols and names, conversion between prefixes, splitting of
 * texts such as "1.5 kA" into number, prefix and unit, and the choice of a readable prefix for a
 * value. The parsers differ in what they may leave over, so one text can give different results:
 * "m" is milli for one and the unit m for another. Prefixes are numbered from yotta, 0, down to
 * yocto, 20, so a higher number means a smaller factor.
 */
#include "Conversion/PinnedLocale.h"

#include <Shared/Conversion/UnitConversion/SiPrefix.h>
#include <Shared/Logging/LogLevel.h>
#include <Testing/LogCapture.h>

#include <QVariant>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace UC = Shared::Conversion::UnitConversion;

namespace {

// Built from the code point, so that it does not depend on how the bytes of the source file are
// read; the symbol table below holds nullptr in its place.
const QString SiPrefixTestsMicro = QString(QChar(0x00B5));

} // namespace

TEST(SiPrefix, SymbolsLongNamesAndOutOfTableValues)
{
    ConversionTesting::PinnedLocale pinned;
    const char *const symbols[] = {"Y", "Z", "E", "P",     "T", "G", "M", "k", "h", "da", "",
                                   "d", "c", "m", nullptr, "n", "p", "f", "a", "z", "y"};
    const char *const names[] = {"yotta", "zetta", "exa",  "peta",  "tera", "giga",  "mega",
                                 "kilo",  "hecto", "deca", "",      "deci", "centi", "milli",
                                 "micro", "nano",  "pico", "femto", "atto", "zepto", "yocto"};
    for (int i = 0; i < 21; ++i) {
        const QString symbol = symbols[i] ? QString::fromLatin1(symbols[i]) : SiPrefixTestsMicro;
        EXPECT_EQ(UC::ConvertSiPrefixToString(UC::SiPrefix(i)), symbol) << i;
        EXPECT_EQ(UC::ConvertSiPrefixToLongString(UC::SiPrefix(i)), QString::fromLatin1(names[i]))
            << i;
        bool found = false;
        // Kilo is the default handed in, so for kilo itself, 7, the value alone would prove
        // nothing; the flag shows that the symbol was found.
        EXPECT_EQ(UC::ParseStringToSiPrefix(symbol, UC::Kilo, &found), UC::SiPrefix(i)) << i;
        EXPECT_TRUE(found) << i;
    }
    // 21 and -1 lie just outside the table of 0 to 20. Both give empty text, which is also what
    // NoPrefix gives, so the text alone cannot tell them apart.
    EXPECT_EQ(UC::ConvertSiPrefixToString(UC::SiPrefix(21)), QString());
    EXPECT_EQ(UC::ConvertSiPrefixToLongString(UC::SiPrefix(-1)), QString());
    EXPECT_EQ(UC::cvFullPrefixes.size(), 21);
    EXPECT_EQ(UC::cvDefaultPrefixes,
              (QVector<UC::SiPrefix>{UC::Tera, UC::Giga, UC::Mega, UC::Kilo, UC::NoPrefix,
                                     UC::Milli, UC::Micro, UC::Nano, UC::Pico}));
}

TEST(SiPrefix, TravelsInVariantsUnderItsRegisteredName)
{
    ConversionTesting::PinnedLocale pinned;
    // The name is looked up before qMetaTypeId is called, because that call registers a declared
    // type on first use and could make the lookup succeed by itself.
    const int id = QMetaType::type("Shared::Conversion::UnitConversion::SiPrefix");
    EXPECT_NE(id, int(QMetaType::UnknownType));
    EXPECT_EQ(id, qMetaTypeId<UC::SiPrefix>());
    EXPECT_EQ(QVariant::fromValue(UC::Micro).value<UC::SiPrefix>(), UC::Micro);
}

TEST(SiPrefix, ConvertValueToTargetPrefix)
{
    ConversionTesting::PinnedLocale pinned;
    const struct
    {
        double value;
        UC::SiPrefix from;
        UC::SiPrefix to;
        double expected;
    } rows[] = {
        {1, UC::Milli, UC::Micro, 1000.0000000000001}, // factor quotient first, then the value
        {1.5, UC::Kilo, UC::NoPrefix, 1500},
        {2500, UC::NoPrefix, UC::Kilo, 2.5},
        {7, UC::SiPrefix(30), UC::NoPrefix, 7}, // outside the table counts as factor 1
    };
    // Compared exactly: the last digit of the first row changes as soon as the factor is worked
    // out in another way, for example as a fixed 1000.
    for (const auto &row : rows)
        EXPECT_EQ(UC::ConvertValueToTargetPrefix(row.value, row.from, row.to), row.expected)
            << row.value << " " << row.from << "->" << row.to;
}

TEST(SiPrefix, ParseStringToSiPrefixFallsBackToTheDefault)
{
    ConversionTesting::PinnedLocale pinned;
    // The whole text has to be a symbol in its exact case: "kA" and "K" give the default, and "m"
    // and "M" stay apart by a factor of 10^9. Empty text is a match, NoPrefix, and not a failure.
    const struct
    {
        QString text;
        UC::SiPrefix expected;
        bool found;
    } rows[] = {
        {"u", UC::Kilo, false},
        {QString(QChar(0x03BC)), UC::Kilo, false}, // Greek mu is not micro
        {"", UC::NoPrefix, true},
        {"m", UC::Milli, true},
        {"M", UC::Mega, true},
        {"K", UC::Kilo, false},
        {"da", UC::Deca, true},
        {"kA", UC::Kilo, false},
    };
    for (const auto &row : rows) {
        bool found = !row.found;
        EXPECT_EQ(UC::ParseStringToSiPrefix(row.text, UC::Kilo, &found), row.expected)
            << qPrintable(row.text);
        EXPECT_EQ(found, row.found) << qPrintable(row.text);
    }
    EXPECT_EQ(UC::ParseStringToSiPrefix("x", UC::Nano, nullptr), UC::Nano);
}

TEST(SiPrefix, ParseStringToSiPrefixAndRemainder)
{
    ConversionTesting::PinnedLocale pinned;
    // The longest prefix wins and may use up the text: "dam" is deca and "m", not deci and "am",
    // and "m" alone is milli with nothing left.
    const struct
    {
        QString text;
        UC::SiPrefix prefix;
        QString remainder;
    } rows[] = {
        {"dam", UC::Deca, "m"}, {"mA", UC::Milli, "A"},
        {"MW", UC::Mega, "W"},  {"A", UC::NoPrefix, "A"},
        {"", UC::NoPrefix, ""}, {"da", UC::Deca, ""},
        {"m", UC::Milli, ""},   {SiPrefixTestsMicro + "s", UC::Micro, "s"},
    };
    for (const auto &row : rows) {
        UC::SiPrefix prefix = UC::Yotta;
        QString remainder = "stale";
        UC::ParseStringToSiPrefixAndRemainder(row.text, prefix, remainder);
        EXPECT_EQ(prefix, row.prefix) << qPrintable(row.text);
        EXPECT_EQ(remainder, row.remainder) << qPrintable(row.text);
    }
}

TEST(SiPrefix, ParseStringToSiPrefixAndUnitLeavesAtLeastOneUnitCharacter)
{
    ConversionTesting::PinnedLocale pinned;
    // Here the unit must keep a character, which changes two results of the previous test: "m" is
    // the unit m without prefix, and "da" cannot be deca, which would leave nothing, so it becomes
    // deci with the unit a.
    const struct
    {
        QString text;
        UC::SiPrefix prefix;
        QString unit;
    } rows[] = {
        {"kA", UC::Kilo, "A"},    {"mm", UC::Milli, "m"},
        {"m", UC::NoPrefix, "m"}, {"Hz", UC::NoPrefix, "Hz"},
        {"da", UC::Deci, "a"},    {"dam", UC::Deca, "m"},
        {"", UC::NoPrefix, ""},   {SiPrefixTestsMicro + "A", UC::Micro, "A"},
    };
    for (const auto &row : rows) {
        UC::SiPrefix prefix = UC::Yotta;
        QString unit = "stale";
        EXPECT_TRUE(UC::ParseStringToSiPrefixAndUnit(row.text, prefix, unit));
        EXPECT_EQ(prefix, row.prefix) << qPrintable(row.text);
        EXPECT_EQ(unit, row.unit) << qPrintable(row.text);
    }
}

TEST(SiPrefix, ParseStringToSiPrefixUnitAndValueReadsNumberPrefixAndUnit)
{
    ConversionTesting::PinnedLocale pinned;
    // What follows the number obeys the unit rule above, so "1.5k" has the unit k and no prefix.
    // Blanks are ignored around and between the parts, even after the sign: "- 1.5 kA" is -1.5,
    // and " 30 k V " is 30 with kilo and V.
    const struct
    {
        QString text;
        double value;
        UC::SiPrefix prefix;
        QString unit;
    } rows[] = {
        {"1.5 kA", 1.5, UC::Kilo, "A"},
        {"12mm", 12, UC::Milli, "m"},
        {"3.3", 3.3, UC::NoPrefix, ""},
        {"1.5k", 1.5, UC::NoPrefix, "k"}, // a prefix needs a unit after it
        {"2e3 W", 2000, UC::NoPrefix, "W"},
        {"- 1.5 kA", -1.5, UC::Kilo, "A"},
        {"1.5 da", 1.5, UC::Deci, "a"},
        {"500 " + SiPrefixTestsMicro + "A", 500, UC::Micro, "A"},
        {"0pF", 0, UC::Pico, "F"},
        {" 30 k V ", 30, UC::Kilo, "V"},
    };
    for (const auto &row : rows) {
        double value = -1;
        UC::SiPrefix prefix = UC::Yotta;
        QString unit = "stale";
        ASSERT_TRUE(UC::ParseStringToSiPrefixUnitAndValue(row.text, value, &prefix, &unit))
            << qPrintable(row.text);
        EXPECT_DOUBLE_EQ(value, row.value) << qPrintable(row.text);
        EXPECT_EQ(prefix, row.prefix) << qPrintable(row.text);
        EXPECT_EQ(unit, row.unit) << qPrintable(row.text);
    }
    double value = 0;
    // Prefix and unit may be null when only the number is wanted. The prefix is not applied to it:
    // "7 mV" gives 7, not 0.007.
    EXPECT_TRUE(UC::ParseStringToSiPrefixUnitAndValue("7 mV", value, nullptr, nullptr));
    EXPECT_EQ(value, 7);
}

TEST(SiPrefix, ParseStringToSiPrefixUnitAndValueReadsTheCurrentLanguageFirst)
{
    ConversionTesting::PinnedLocale pinned(QLocale(QLocale::German, QLocale::Germany));
    double value = 0;
    UC::SiPrefix prefix = UC::NoPrefix;
    QString unit;
    ASSERT_TRUE(UC::ParseStringToSiPrefixUnitAndValue("1,5 kA", value, &prefix, &unit));
    EXPECT_EQ(value, 1.5);
    EXPECT_EQ(prefix, UC::Kilo);
    EXPECT_EQ(unit, "A");
}

TEST(SiPrefix, ParseStringToSiPrefixUnitAndValueRefusesTextsWithoutNumber)
{
    ConversionTesting::PinnedLocale pinned;
    for (const QString &text : {QString(""), QString("   "), QString("kA"), QString("V12")}) {
        Testing::LogCapture capture;
        // On failure the three outputs keep what the caller had, so a caller can preset defaults.
        // "V12" fails because the number has to come first.
        double value = 42;
        UC::SiPrefix prefix = UC::Giga;
        QString unit = "kept";
        EXPECT_FALSE(UC::ParseStringToSiPrefixUnitAndValue(text, value, &prefix, &unit))
            << qPrintable(text);
        EXPECT_EQ(value, 42);
        EXPECT_EQ(prefix, UC::Giga);
        EXPECT_EQ(unit, "kept");
        const auto messages = capture.messages();
        ASSERT_EQ(messages.size(), 1) << qPrintable(text);
        EXPECT_EQ(messages[0].level, Shared::Logging::WARNING);
        EXPECT_EQ(messages[0].text,
                  "UnitConversion::ConvertStringToSiPrefixUnitAndValue() the provided input: " +
                      text + " does not contain a valid double value");
    }
}

TEST(SiPrefix, ParseStringToValueAndRemainderTakesTheLongestLeadingNumber)
{
    ConversionTesting::PinnedLocale pinned;
    // An exponent belongs to the number: "1e3W" is 1000 and "W", not 1 and "e3W". A text without a
    // number returns false, but unlike the parser above this one does write its outputs then: 0
    // and the whole text.
    const struct
    {
        QString text;
        bool ok;
        double value;
        QString remainder;
    } rows[] = {
        {"12.5 kA", true, 12.5, "kA"},
        {"12.5kA", true, 12.5, "kA"},
        {"1e3W", true, 1000, "W"},
        {"42", true, 42, ""},
        {"-3 s", true, -3, "s"},
        {"kA", false, 0, "kA"},
        {"", false, 0, ""},
    };
    for (const auto &row : rows) {
        double value = -1;
        QString remainder = "stale";
        EXPECT_EQ(UC::ParseStringToValueAndRemainder(row.text, value, remainder), row.ok)
            << qPrintable(row.text);
        EXPECT_DOUBLE_EQ(value, row.value) << qPrintable(row.text);
        EXPECT_EQ(remainder, row.remainder) << qPrintable(row.text);
    }
}

TEST(SiPrefix, AdjustSignificantDigitsWalksToTheBestAllowedPrefix)
{
    ConversionTesting::PinnedLocale pinned;
    // The rows hold references to these two lists, so the lists have to be declared before the
    // table and outlive it.
    const QVector<UC::SiPrefix> all = UC::cvFullPrefixes;
    const QVector<UC::SiPrefix> engineering = UC::cvDefaultPrefixes;
    // The walk goes through the full table one prefix at a time, including those not allowed.
    // 12345 passes deca (1234.5) and hecto (123.45) and ends at kilo, 12.345. 0.05 stops at centi,
    // 5, with no allowed prefix met on the way, so the input comes back with false. 1e27 keeps the
    // last allowed prefix it reached, tera.
    const struct
    {
        double value;
        UC::SiPrefix start;
        const QVector<UC::SiPrefix> &allowed;
        // False leaves value and prefix as they came, as for 999. Zero, and 1e-12 which counts as
        // zero, also stay put but give true.
        bool accepted;
        double outValue;
        UC::SiPrefix outPrefix;
    } rows[] = {
        {1000, UC::NoPrefix, engineering, true, 1, UC::Kilo},
        {999, UC::NoPrefix, engineering, false, 999, UC::NoPrefix},
        {12345, UC::NoPrefix, engineering, true, 12.345, UC::Kilo},
        {1.5e7, UC::NoPrefix, engineering, true, 15, UC::Mega},
        {-1500, UC::NoPrefix, engineering, true, -1.5, UC::Kilo},
        {0.005, UC::NoPrefix, engineering, true, 5, UC::Milli},
        {0.0005, UC::NoPrefix, engineering, true, 500, UC::Micro},    // milli, then micro
        {0.05, UC::NoPrefix, engineering, false, 0.05, UC::NoPrefix}, // stops at centi
        {0.05, UC::NoPrefix, all, true, 5, UC::Centi},
        {5e-12, UC::NoPrefix, engineering, true, 5, UC::Pico},
        {999.9, UC::Milli, engineering, false, 999.9, UC::Milli}, // stops at deci
        {999.9, UC::Milli, all, true, 9.999, UC::Deci},
        {1000, UC::Milli, engineering, true, 1, UC::NoPrefix},
        {1, UC::Kilo, engineering, false, 1, UC::Kilo},
        {0.5, UC::Kilo, engineering, false, 0.5, UC::Kilo},            // stops at hecto
        {1e27, UC::NoPrefix, engineering, true, 1e15, UC::Tera},       // largest allowed
        {2e-12, UC::Atto, all, true, 2e-6, UC::Yocto},                 // end of the table
        {1e-11, UC::Pico, all, true, 0.01, UC::Zepto},                 // yocto would leave order 1
        {1e-12, UC::NoPrefix, engineering, true, 1e-12, UC::NoPrefix}, // counts as zero
        {0, UC::Kilo, engineering, true, 0, UC::Kilo},
        {-0.0, UC::NoPrefix, engineering, true, 0, UC::NoPrefix},
    };
    for (const auto &row : rows) {
        double outValue = -7;
        UC::SiPrefix outPrefix = UC::Yotta;
        EXPECT_EQ(
            UC::AdjustSignificantDigits(row.value, row.start, row.allowed, outValue, outPrefix),
            row.accepted)
            << row.value << " " << row.start;
        EXPECT_DOUBLE_EQ(outValue, row.outValue) << row.value << " " << row.start;
        EXPECT_EQ(outPrefix, row.outPrefix) << row.value << " " << row.start;
    }
}

TEST(SiPrefix, AdjustSignificantDigitsHandsBackValuesItCannotPlace)
{
    ConversionTesting::PinnedLocale pinned;
    const double inf = std::numeric_limits<double>::infinity();
    // Neither a value without a finite magnitude nor a start outside 0 to 20 can be walked from.
    // Both come back unchanged with false; 21 and -1 are not pulled into the table.
    const struct
    {
        double value;
        UC::SiPrefix start;
    } rows[] = {
        {std::nan(""), UC::NoPrefix}, {inf, UC::Kilo},          {-inf, UC::NoPrefix},
        {1500, UC::SiPrefix(21)},     {1500, UC::SiPrefix(-1)},
    };
    for (const auto &row : rows) {
        double outValue = 0;
        UC::SiPrefix outPrefix = UC::Yotta;
        EXPECT_FALSE(UC::AdjustSignificantDigits(row.value, row.start, UC::cvDefaultPrefixes,
                                                 outValue, outPrefix))
            << row.value;
        // NaN differs from itself, so an equality check would fail even when it is handed back as
        // it came.
        if (std::isnan(row.value)) {
            EXPECT_TRUE(std::isnan(outValue));
        } else {
            EXPECT_EQ(outValue, row.value);
        }
        EXPECT_EQ(outPrefix, row.start);
    }
}
