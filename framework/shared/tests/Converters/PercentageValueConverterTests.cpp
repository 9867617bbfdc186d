/*
 * Checks that fractions are printed as percentages and parsed back, so that 0.125 and 12.5 % stand
 * for each other. Both directions take their number format from a locale callback given at
 * construction, and the tests steer the result through it. Parsing also takes a fallback value and
 * an optional place for the unit.
 */
#include <Utilities/Conversion/PercentageValueConverter.h>

#include <gtest/gtest.h>

using Utilities::Conversion::PercentageValueConverter;

TEST(PercentageValueConverter, PrintsPercentagesWithTheProviderLocale)
{
    QLocale locale(QLocale::English, QLocale::UnitedStates);
    const PercentageValueConverter converter([&locale] { return locale; });
    // The number is the value times 100 in six significant digits: 0.1234567 gives 12.34567 and
    // prints as 12.3457.
    const struct
    {
        double value;
        const char *expected;
    } rows[] = {
        {0.125, "12.5 %"}, {1, "100 %"}, {0, "0 %"}, {-0.5, "-50 %"},
        {1e-7, "1e-05 %"}, {0.1234567, "12.3457 %"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(converter.convertValue(row.value), row.expected) << row.value;
    QMap<QString, QVariant> options;
    EXPECT_EQ(converter.convertValueInRange(0.125, {0, 0.1}, options), "12.5 %");
    EXPECT_TRUE(options.isEmpty());

    // The callback refers to this variable, so the existing converter and its copy must both
    // switch to the decimal comma.
    locale = QLocale(QLocale::German, QLocale::Germany);
    EXPECT_EQ(converter.convertValue(0.125), "12,5 %");
    EXPECT_EQ(PercentageValueConverter(converter).convertValue(0.125), "12,5 %");
}

TEST(PercentageValueConverter, ParsesTheFirstPartAndDividesItBy100)
{
    const PercentageValueConverter english(
        [] { return QLocale(QLocale::English, QLocale::UnitedStates); });
    const QString untouched = QStringLiteral("untouched");
    // The first non-empty part around the percent signs counts: "12 % 5" gives 12 / 100 = 0.12. An
    // unreadable part returns the fallback 7 undivided but still sets the unit; without any part
    // the unit stays untouched.
    const struct
    {
        const char *text;
        double expected;
        QString unit;
    } rows[] = {
        {"12.5 %", 0.125, "%"}, {"12.5", 0.125, "%"},   {" 12.5% ", 0.125, "%"},
        {"%12.5", 0.125, "%"},  {"12 % 5", 0.12, "%"},  {"-50 %", -0.5, "%"},
        {"abc", 7, "%"},        {"%", 7, untouched},    {"", 7, untouched},
        {"%%", 7, untouched},   {"nan %", 7, "%"},
    };
    for (const auto &row : rows) {
        QString unit = untouched;
        EXPECT_DOUBLE_EQ(english.parseString(row.text, 7, &unit), row.expected) << row.text;
        EXPECT_EQ(unit, row.unit) << row.text;
    }
    EXPECT_DOUBLE_EQ(english.parseString("12.5 %", 7, nullptr), 0.125);

    const PercentageValueConverter german(
        [] { return QLocale(QLocale::German, QLocale::Germany); });
    EXPECT_DOUBLE_EQ(german.parseString("12,5 %", 7, nullptr), 0.125);
}
