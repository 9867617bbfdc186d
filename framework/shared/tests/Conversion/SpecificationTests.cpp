/*
 * Checks how a JSON specification is parsed into unit, format and visualization parts, and how
 * these turn a number into text with prefix and unit. For the best fit, a value is clipped to its
 * range first, if asked, and the format is chosen last, by the number to be printed, so the
 * decimals depend on prefix and scaling. Helper functions build a specification from JSON text and
 * print with the C locale, which keeps the expected texts independent of the pinned language.
 */
#include "Conversion/PinnedLocale.h"

#include <Shared/Conversion/UnitConversion/Specification.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>

#include <gtest/gtest.h>

namespace UC = Shared::Conversion::UnitConversion;

namespace {

// A text that does not parse gives an empty object, so a typing error in a test's JSON shows up as
// fallback values rather than as a parse error.
QJsonObject SpecificationTestsJson(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// The current specification of the shipped files.
const char *const SpecificationTestsCurrent = R"({
    "unit": {"baseUnit": "A", "inputPrefix": "", "allowedSiPrefixes": ["M", "k", "m", "µ", ""],
             "minimum": "1.0e-6", "maximum": "1.0e6"},
    "format": {"default": "0;f;1", "100.0": "0;f;2", "1000.0": "0;f;1"},
    "visualization": {"availableRepresentations": ["bestFit", "fixedPrefix", "unformatted"],
                      "availableOptions": ["clipping", "allowZero", "allowNegativeValue"],
                      "availableParsingOptions": ["allowValueOnly", 7]}
})";

UC::Specification SpecificationTestsParse(const char *json,
                                          const UC::Specification::FormatFunction &function = {})
{
    return UC::Specification::ParseSpecificationFromJson("Test", SpecificationTestsJson(json),
                                                         function);
}

QString SpecificationTestsFormat(const UC::Specification &specification, double value,
                                 const QStringList &options = {},
                                 const QString &representation = "bestFit",
                                 const QVariant &representationValue = {})
{
    // These options count by being present as a key; their value stays an invalid QVariant. An
    // option that needs a value, such as precision_increment, cannot go through this helper.
    QMap<QString, QVariant> map;
    for (const QString &option : options)
        map.insert(option, QVariant());
    return specification.formatValueWithRepresentationAndOptions(
        QLocale::c(), value, representation, representationValue, map);
}

} // namespace

TEST(UnitSpecification, ParsedMembersAndTheirFallbacks)
{
    ConversionTesting::PinnedLocale pinned;
    const auto parse = [](const char *json) {
        return UC::UnitSpecification::ParseUnitSpecificationFromJson(SpecificationTestsJson(json));
    };

    const UC::UnitSpecification onlyUnit = parse(R"({"baseUnit": "V"})");
    EXPECT_EQ(onlyUnit.getUnitString(), "V");
    EXPECT_EQ(onlyUnit.getInputPrefix(), UC::NoPrefix);
    EXPECT_EQ(onlyUnit.getEnabledPrefixes(), UC::cvFullPrefixes);
    // Without a minimum the parsed range starts at the smallest positive normal double, not at the
    // most negative one, so zero and negative values lie below it. A default-constructed
    // specification starts at -1.797e308 instead, as the end of this test shows.
    EXPECT_EQ(onlyUnit.getMinimumRange(), 2.2250738585072014e-308);
    EXPECT_EQ(onlyUnit.getMaximumRange(), 1.7976931348623157e308);
    EXPECT_EQ(onlyUnit.getScalingFactor(), 1);
    EXPECT_TRUE(onlyUnit.isValid());

    // The input prefix is added at the end when the list lacks it: "M" and "" with input k become
    // mega, none, kilo. Duplicates are kept. A list without one known symbol, such as u and x,
    // means all prefixes, and an unknown input prefix counts as none.
    const struct
    {
        const char *json;
        QVector<UC::SiPrefix> allowed;
        UC::SiPrefix input;
    } rows[] = {
        {R"({"inputPrefix": "k", "allowedSiPrefixes": ["M", ""]})",
         {UC::Mega, UC::NoPrefix, UC::Kilo},
         UC::Kilo},
        {R"({"allowedSiPrefixes": ["u", "x"]})", UC::cvFullPrefixes, UC::NoPrefix},
        {R"({"allowedSiPrefixes": ["µ", 5]})", {UC::Micro, UC::NoPrefix}, UC::NoPrefix},
        {R"({"allowedSiPrefixes": ["k", "k"], "inputPrefix": "x"})",
         {UC::Kilo, UC::Kilo, UC::NoPrefix},
         UC::NoPrefix},
    };
    for (const auto &row : rows) {
        const UC::UnitSpecification unit = parse(row.json);
        EXPECT_EQ(unit.getEnabledPrefixes(), row.allowed) << row.json;
        EXPECT_EQ(unit.getInputPrefix(), row.input) << row.json;
    }

    const UC::UnitSpecification numbers =
        parse(R"({"minimum": "-1.0e-3", "maximum": "-100.0", "scaling": "-2.5"})");
    // Range limits lose their sign, so "-1.0e-3" is 0.001 and "-100.0" is 100; the scaling keeps
    // its sign.
    EXPECT_DOUBLE_EQ(numbers.getMinimumRange(), 0.001);
    EXPECT_EQ(numbers.getMaximumRange(), 100);
    EXPECT_EQ(numbers.getScalingFactor(), -2.5);

    const UC::UnitSpecification unread = parse(R"({"minimum": 0.001, "scaling": "abc"})");
    EXPECT_EQ(unread.getMinimumRange(), 2.2250738585072014e-308);
    EXPECT_EQ(unread.getScalingFactor(), 1);

    // Parsing accepts a minimum above the maximum; isValid is what reports it.
    EXPECT_FALSE(parse(R"({"minimum": "10", "maximum": "5"})").isValid());

    const UC::UnitSpecification defaults;
    EXPECT_EQ(defaults.getEnabledPrefixes(), QVector<UC::SiPrefix>{UC::NoPrefix});
    EXPECT_EQ(defaults.getMinimumRange(), -1.7976931348623157e308);
    EXPECT_TRUE(defaults.isValid());
}

TEST(UnitSpecification, NumbersAreReadWithTheCurrentLanguageFirst)
{
    ConversionTesting::PinnedLocale pinned(QLocale(QLocale::German, QLocale::Germany));
    const UC::UnitSpecification unit = UC::UnitSpecification::ParseUnitSpecificationFromJson(
        SpecificationTestsJson(R"({"maximum": "2,5"})"));
    EXPECT_EQ(unit.getMaximumRange(), 2.5);
}

TEST(VisualizationSpecification, ListsAndCaseSensitiveMembership)
{
    ConversionTesting::PinnedLocale pinned;
    const UC::VisualizationSpecification visualization =
        SpecificationTestsParse(SpecificationTestsCurrent).getVisualizationSpecification();
    EXPECT_TRUE(visualization.hasRepresentation("fixedPrefix"));
    EXPECT_FALSE(visualization.hasRepresentation("fixedprefix"));
    EXPECT_TRUE(visualization.hasOption("allowZero"));
    EXPECT_FALSE(visualization.hasOption("bestFit"));
    EXPECT_TRUE(visualization.hasParsingOption("allowValueOnly"));
    EXPECT_TRUE(visualization.hasParsingOption("")); // the number element reads as empty text

    const UC::VisualizationSpecification empty;
    // Formatting does not need these lists filled: the percent specification further down has no
    // visualization member and still clips.
    EXPECT_FALSE(empty.hasRepresentation("bestFit"));
}

TEST(Specification, DefaultSpecificationPrintsWithTheDefaultFormatAndNoUnit)
{
    ConversionTesting::PinnedLocale pinned;
    const UC::Specification specification("Unknown");
    EXPECT_TRUE(specification.isDefault());
    EXPECT_EQ(specification.getIdentification(), "Unknown");
    EXPECT_EQ(specification.getUnitSpecification().getMinimumRange(), -1.7976931348623157e308);
    EXPECT_EQ(SpecificationTestsFormat(specification, 2.5), "2.5");
    EXPECT_EQ(SpecificationTestsFormat(specification, 12345, {"clipping"}), "12345");

    const UC::Specification parsed = SpecificationTestsParse(SpecificationTestsCurrent);
    EXPECT_FALSE(parsed.isDefault());
    EXPECT_EQ(parsed.getIdentification(), "Test");
    UC::Specification assigned("Other");
    assigned = parsed;
    EXPECT_FALSE(assigned.isDefault());
    EXPECT_EQ(SpecificationTestsFormat(UC::Specification(assigned), 0.0025), "2.50 mA");
}

TEST(Specification, BestFitClippingAndPrecision)
{
    ConversionTesting::PinnedLocale pinned;
    const UC::Specification current = SpecificationTestsParse(SpecificationTestsCurrent);
    const QString micro = QString(QChar(0x00B5));
    // The format is the one with the lowest threshold above the printed number's magnitude. 12500
    // A becomes 12.5 kA, below 100.0, so two decimals give 12.50; 250 is below 1000.0 and gets
    // one. Clipping replaces a value by the limit it passed and marks it: 5e6 becomes 1e6, "> 1.00
    // MA". Unless allowZero or allowNegativeValue is given, zero and negative values count as
    // below the minimum. With allowNegativeValue the limit applies to the magnitude, hence ">
    // -1.00 MA" for -5e6.
    const struct
    {
        double value;
        QStringList options;
        QString expected;
    } rows[] = {
        {0.0025, {}, "2.50 mA"},
        {0.5, {}, "0.50 A"}, // the walk stops at deci
        {250, {}, "250.0 A"},
        {12500, {}, "12.50 kA"},
        {5e6, {"clipping"}, "> 1.00 MA"},
        {0, {"clipping"}, "< 1.00 " + micro + "A"},
        {0, {"clipping", "allowZero"}, "0.00 A"},
        {-2.5, {"clipping"}, "< 1.00 " + micro + "A"},
        {-2.5, {"clipping", "allowNegativeValue"}, "-2.50 A"},
        {-5e6, {"clipping", "allowNegativeValue"}, "> -1.00 MA"},
        {5e6, {}, "5.00 MA"}, // without clipping the range is ignored
        {100, {}, "100.0 A"}, // a threshold excludes itself
        {99.99, {}, "99.99 A"},
        {-0.0025, {}, "-2.50 mA"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(SpecificationTestsFormat(current, row.value, row.options), row.expected)
            << row.value << " " << qPrintable(row.options.join(','));
}

TEST(Specification, PrecisionIncrementReadsIntegersOnly)
{
    ConversionTesting::PinnedLocale pinned;
    const UC::Specification current = SpecificationTestsParse(SpecificationTestsCurrent);
    // The increment is added to the decimals of the chosen format, 2 for 12.5 kA: 1 gives three,
    // -1 gives one, and a text is used if it holds an integer. "abc" and an invalid variant count
    // as 0. The last row ends at 1100 decimals, the 5 and 1099 zeros.
    const struct
    {
        QVariant increment;
        QString expected;
    } rows[] = {
        {1, "12.500 kA"},
        {QString("2"), "12.5000 kA"},
        {QString("abc"), "12.50 kA"},
        {QVariant(), "12.50 kA"},
        {-1, "12.5 kA"},
        // Saturates instead of overflowing; the printer caps the digits.
        {std::numeric_limits<int>::max(), "12.5" + QString(1099, '0') + " kA"},
    };
    for (const auto &row : rows) {
        const QMap<QString, QVariant> options{{"precision_increment", row.increment}};
        EXPECT_EQ(current.formatValueWithRepresentationAndOptions(QLocale::c(), 12500, "bestFit",
                                                                  {}, options),
                  row.expected)
            << qPrintable(row.increment.toString());
    }
}

TEST(Specification, FixedPrefixAndUnformattedRepresentations)
{
    ConversionTesting::PinnedLocale pinned;
    const UC::Specification current = SpecificationTestsParse(SpecificationTestsCurrent);
    // The target is a symbol or a SiPrefix in a variant. The format follows the converted number:
    // 2.5 A in milli is 2500, past both thresholds, so the default with one decimal gives 2500.0.
    const struct
    {
        double value;
        QString name;
        QVariant target;
        QString expected;
    } rows[] = {
        {2.5, "fixedPrefix", QString("m"), "2500.0 mA"},
        {2500, "fixedPrefix", QVariant::fromValue(UC::Kilo), "2.50 kA"},
        {2.5, "fixedPrefix", QString("x"), "2.50 A"}, // no symbol: the input prefix
        {2.5, "fixedPrefix", QVariant(), "2.50 A"},
        {2.5, "fixedPrefix", QString("n"), "2500000000.0 nA"}, // need not be allowed
        {2.5, "unformatted", QVariant(), "2.5"},
        {5e6, "somethingElse", QVariant(), "5e+06"},
    };
    // Clipping is passed for each row, yet 5e6, above the maximum of 1e6, prints as 5e+06: an
    // unknown representation is treated as unformatted.
    for (const auto &row : rows)
        EXPECT_EQ(SpecificationTestsFormat(current, row.value, {"clipping"}, row.name, row.target),
                  row.expected)
            << row.value << " " << qPrintable(row.name);
    // The bare number ignores clipping, scaling and unit.
    EXPECT_EQ(SpecificationTestsFormat(current, -7, {"clipping"}, "unformatted"), "-7");
}

TEST(Specification, ScalingAppliesAfterClippingAndBeforeTheFormatChoice)
{
    ConversionTesting::PinnedLocale pinned;
    // 1.5 is cut to 1.0 first and then scaled to 100; scaling first would compare 150 with the
    // maximum of 1. The format sees the scaled number: 0.05 becomes 5, below the threshold 10.0,
    // and gets three decimals, while 0.5 becomes 50 and gets one.
    const UC::Specification percent = SpecificationTestsParse(R"({
        "unit": {"baseUnit": "%", "allowedSiPrefixes": [""], "scaling": "100.0",
                 "minimum": "0.0", "maximum": "1.0"},
        "format": {"default": "0;f;1", "10.0": "0;f;3"}
    })");
    EXPECT_EQ(SpecificationTestsFormat(percent, 0.5), "50.0 %");
    EXPECT_EQ(SpecificationTestsFormat(percent, 0.05), "5.000 %");
    EXPECT_EQ(SpecificationTestsFormat(percent, 1.5, {"clipping"}), "> 100.0 %");
}

TEST(Specification, FormatTablesPerPrefix)
{
    ConversionTesting::PinnedLocale pinned;
    const UC::Specification specification = SpecificationTestsParse(R"({
        "unit": {"baseUnit": "V", "inputPrefix": "k", "allowedSiPrefixes": ["M", "k", "m"]},
        "format": {"default": "0;f;1", "abc": "0;f;4", "10": 5},
        "format-kilo": {"default": "0;f;3"},
        "format-mega": "not an object"
    })");
    // Values are in kilovolts, the input prefix. 0.5 with the empty prefix is 500 V, above the
    // threshold "10", so the default gives one decimal. The key "abc" is no number, and its four
    // decimals appear in none of the results.
    const struct
    {
        double value;
        QVariant target;
        QString expected;
    } rows[] = {
        {2.5, {}, "2.500 kV"},              // kilo has its own member
        {2500, {}, "2.5 MV"},               // a member that is no object: the default format only
        {0.5, {}, "0.500 kV"},              // the walk stops at hecto
        {0.5, QString(""), "500.0 V"},      // the empty prefix uses "format"
        {0.005, QString(""), "5 V"},        // below "10", whose JSON number gives "0;g;-1; "
        {0.0005, QString("m"), "500.0 mV"}, // milli has no member: "format"
    };
    // An invalid target selects the best fit. An empty string makes a valid QVariant, so it asks
    // for the fixed prefix NoPrefix.
    for (const auto &row : rows)
        EXPECT_EQ(SpecificationTestsFormat(specification, row.value, {},
                                           row.target.isValid() ? "fixedPrefix" : "bestFit",
                                           row.target),
                  row.expected)
            << row.value;

    const UC::Specification noFormat =
        SpecificationTestsParse(R"({"unit": {"baseUnit": "Hz", "allowedSiPrefixes": ["k", ""]}})");
    EXPECT_EQ(SpecificationTestsFormat(noFormat, 12500), "12.5 kHz");
    EXPECT_EQ(SpecificationTestsFormat(noFormat, 0.5), "0.5 Hz");
}

TEST(Specification, FormatFunctionReplacesTheNumberPrinter)
{
    ConversionTesting::PinnedLocale pinned;
    // Declared before the specification, since the lambda stored there and in its copy writes here
    // by reference.
    QString seenFormat;
    const UC::Specification specification = SpecificationTestsParse(
        SpecificationTestsCurrent,
        [&seenFormat](const UC::FormatSpecification &format, const double &value,
                      const QLocale &locale, const QString &pattern) {
            // The function gets the number already converted, 12.5 for 12500, with the chosen
            // format, f with 2 decimals. The pattern has a place marker for the number and already
            // holds prefix, unit and clipping mark, so filling it with "<1>" gives "> <1> MA".
            seenFormat = format.formatSpecification() + QString::number(format.precision());
            return pattern.arg(QStringLiteral("<%1>").arg(locale.toString(value)));
        });
    EXPECT_EQ(SpecificationTestsFormat(specification, 12500), "<12.5> kA");
    EXPECT_EQ(seenFormat, "f2");
    EXPECT_EQ(SpecificationTestsFormat(UC::Specification(specification), 5e6, {"clipping"}),
              "> <1> MA");
}
