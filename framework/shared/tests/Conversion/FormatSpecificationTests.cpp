/*
 * Checks how FormatSpecification reads texts of the form width;format;precision;padding, how it is
 * copied, assigned and read from JSON, and how it formats numbers. Each test first creates a
 * PinnedLocale, which keeps the machine's locale out of the results until the test ends. The
 * formatting tests also pass a locale explicitly, and that one decides the decimal separator.
 */
#include "Conversion/PinnedLocale.h"

#include <Shared/Conversion/UnitConversion/FormatSpecification.h>

#include <QJsonValue>

#include <gtest/gtest.h>

using Shared::Conversion::UnitConversion::FormatSpecification;

// A text is taken whole or not at all. "0;f;2.5" keeps neither the f nor the 2, but falls back to
// width 0, format g, precision -1 and a blank as padding.
TEST(FormatSpecification, GrammarDecidesValidityAndFields)
{
    ConversionTesting::PinnedLocale pinned;
    // Precision and padding may be left out from the end, as in "0;G", but "0;f;;#" fails because
    // an empty precision is not allowed in between. Padding is one character of whatever kind,
    // even the separator in "3;E;-2;;" or a newline. A newline directly after the precision is an
    // error instead.
    const struct
    {
        QString text;
        bool valid;
        int width;
        char format;
        int precision;
        QChar padding;
    } rows[] = {
        {"0;g;-1; ", true, 0, 'g', -1, ' '},
        {"0;f;2", true, 0, 'f', 2, ' '},
        {"10;e;+3;#", true, 10, 'e', 3, '#'},
        {"5;f;3;", true, 5, 'f', 3, ' '}, // empty padding keeps the blank
        {"0;G", true, 0, 'G', -1, ' '},
        {"3;E;-2;;", true, 3, 'E', -2, ';'},
        {"6;f;1;0", true, 6, 'f', 1, '0'},
        {"0;f;2;\n", true, 0, 'f', 2, '\n'},
        {"0;x;2", false, 0, 'g', -1, ' '},
        {"f;2", false, 0, 'g', -1, ' '},
        {"0;g;-1;ab", false, 0, 'g', -1, ' '},
        {" 0;g", false, 0, 'g', -1, ' '},
        {"0;g ", false, 0, 'g', -1, ' '},
        {"0;f;2\n", false, 0, 'g', -1, ' '},
        {"0;f;2.5", false, 0, 'g', -1, ' '},
        {"-1;f;2", false, 0, 'g', -1, ' '},
        {"0;f;;#", false, 0, 'g', -1, ' '},
        {"", false, 0, 'g', -1, ' '},
    };
    for (const auto &row : rows) {
        const FormatSpecification format(row.text);
        EXPECT_EQ(format.isValid(), row.valid) << qPrintable(row.text);
        EXPECT_EQ(format.fieldWidth(), row.width) << qPrintable(row.text);
        EXPECT_EQ(format.formatSpecification(), QString(QLatin1Char(row.format)))
            << qPrintable(row.text);
        EXPECT_EQ(format.precision(), row.precision) << qPrintable(row.text);
        EXPECT_EQ(format.padding(), row.padding) << qPrintable(row.text);
    }
    const FormatSpecification defaults;
    EXPECT_TRUE(defaults.isValid());
    EXPECT_EQ(defaults.formatSpecification(), "g");
    EXPECT_EQ(defaults.precision(), -1);
}

TEST(FormatSpecification, CopyRebuildsFromTheFieldsAndAssignmentKeepsValidity)
{
    ConversionTesting::PinnedLocale pinned;
    const FormatSpecification invalid("0;x;2");
    ASSERT_FALSE(invalid.isValid());
    // The copy takes only the fields. An invalid source already holds the fallback fields, which
    // form a valid specification, so the copy is valid.
    const FormatSpecification copy(invalid);
    EXPECT_TRUE(copy.isValid());
    EXPECT_EQ(copy.formatSpecification(), "g");

    const FormatSpecification source("10;e;+3;#");
    const FormatSpecification copied(source);
    EXPECT_TRUE(copied.isValid());
    EXPECT_EQ(copied.fieldWidth(), 10);
    EXPECT_EQ(copied.formatSpecification(), "e");
    EXPECT_EQ(copied.precision(), 3);
    EXPECT_EQ(copied.padding(), '#');

    // Starts out valid, so the false below must have come over with the assignment.
    FormatSpecification assigned("0;f;1");
    assigned = invalid;
    EXPECT_FALSE(assigned.isValid());

    FormatSpecification written("0;f;1");
    // The accessors return references that can be written to, and formatting uses the new values:
    // 1.5 with 4 digits is "1.5000", 6 characters, and width 8 adds two '*' in front.
    written.precision() = 4;
    written.fieldWidth() = 8;
    written.padding() = QLatin1Char('*');
    EXPECT_EQ(written.formatDouble(1.5, QLocale::c(), "%1"), "**1.5000");
}

TEST(FormatSpecification, ReadFromJsonStringsOnly)
{
    ConversionTesting::PinnedLocale pinned;
    const FormatSpecification fromText =
        FormatSpecification::ParseFormatSpecificationFromJson(QJsonValue("0;f;2"));
    EXPECT_TRUE(fromText.isValid());
    EXPECT_EQ(fromText.precision(), 2);
    // A value that is not a string counts as not given and yields the valid default. Only a string
    // that breaks the grammar, such as "0;q", yields an invalid specification.
    for (const QJsonValue &value :
         {QJsonValue(5), QJsonValue(), QJsonValue(QJsonValue::Undefined)}) {
        const FormatSpecification format =
            FormatSpecification::ParseFormatSpecificationFromJson(value);
        EXPECT_TRUE(format.isValid());
        EXPECT_EQ(format.formatSpecification(), "g");
        EXPECT_EQ(format.precision(), -1);
    }
    EXPECT_FALSE(
        FormatSpecification::ParseFormatSpecificationFromJson(QJsonValue("0;q")).isValid());
}

// Below one, the precision is raised until the first significant digit shows: 0.005 has order -3,
// so one digit becomes three. For 0.999 the order is -1, which gives one digit, and rounding then
// turns it into 1.0.
TEST(FormatSpecification, FormatDoubleRaisesPrecisionBelowOne)
{
    ConversionTesting::PinnedLocale pinned;
    // Only %1 is filled in, and %2%3 must survive for a later step. Width counts the number alone:
    // "0002.5" has 6 characters without the rest of the pattern.
    const QString pattern = "%1 %2%3";
    const struct
    {
        double value;
        QString format;
        QString expected;
    } rows[] = {
        {0.005, "0;f;1", "0.005 %2%3"},                                 // raised to 3
        {-0.005, "0;f;1", "-0.005 %2%3"},   {0.5, "0;f;0", "0.5 %2%3"}, // raised to 1
        {0.05, "0;f;3", "0.050 %2%3"},                                  // never lowered
        {0.999, "0;f;0", "1.0 %2%3"},                                   // order -1 gives one digit
        {0, "0;f;2", "0.00 %2%3"},          {1e-13, "0;f;2", "0.00 %2%3"}, // counts as zero
        {3.14159, "0;f;2", "3.14 %2%3"},    {2.5, "6;f;1;0", "0002.5 %2%3"},
        {12, "6;f;1;#", "##12.0 %2%3"},     {1234.5, "0;e;2", "1.23e+03 %2%3"},
        {1234.5, "0;E;2", "1.23E+03 %2%3"}, {0.00012, "0;g;2", "0.00012 %2%3"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(FormatSpecification(row.format).formatDouble(row.value, QLocale::c(), pattern),
                  row.expected)
            << row.value << " " << qPrintable(row.format);

    // The pinned default is the C locale, so the comma can only come from the locale passed in.
    EXPECT_EQ(FormatSpecification("0;f;1").formatDouble(2.5, QLocale(QLocale::German), pattern),
              "2,5 %2%3");
    EXPECT_EQ(FormatSpecification("0;f;1").formatDouble(2.5, QLocale::c(), "< %1 %2%3"),
              "< 2.5 %2%3");
}

// Width and precision both stop at 1100. For 2.5 that means 1097 blanks plus 3 characters, or the
// digit 5 followed by 1099 zeros. The rows that ask for exactly 1100 expect the same texts as
// those asking for 2000000000.
TEST(FormatSpecification, HugeWidthOrPrecisionFromAFileIsCappedInsteadOfExhaustingMemory)
{
    ConversionTesting::PinnedLocale pinned;
    const struct
    {
        QString format;
        QString expected;
    } rows[] = {
        {"2000000000;f;1", QString(1097, ' ') + "2.5"},
        {"0;f;2000000000", "2.5" + QString(1099, '0')},
        {"0;f;1100", "2.5" + QString(1099, '0')},
        {"1100;f;1", QString(1097, ' ') + "2.5"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(FormatSpecification(row.format).formatDouble(2.5, QLocale::c(), "%1"),
                  row.expected)
            << qPrintable(row.format);
}
