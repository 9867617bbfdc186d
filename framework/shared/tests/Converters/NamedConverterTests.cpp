/*
 * Exercises a converter that takes its unit, prefixes, limits and number format from a named JSON
 * specification. A loader writes the specifications to a folder and scans them into a context of
 * its own, and converters then look up their specification there by name. From that point the
 * tests follow values both ways, into texts with prefix, clipping and precision, and from texts
 * back into numbers expressed in the specification's input prefix. They also cover the options
 * that steer this and what a reload changes. The framework core must be loaded before the loader
 * is built, so tests that use one assert this first.
 */
#include "Conversion/PinnedLocale.h"
#include "Converters/UnitConversionFolder.h"
#include "Framework/FrameworkCore.h"

#include <Utilities/Conversion/NamedConverter.h>
#include <Utilities/Conversion/SpecificationLoader.h>

#include <QMap>

#include <gtest/gtest.h>

namespace UC = Shared::Conversion::UnitConversion;
using Utilities::Conversion::NamedConverter;
using Utilities::Conversion::SpecificationLoader;

namespace {

// Values are passed in kilovolts because of the input prefix, and the limits use the same scale: 0
// to 100 means 0 to 100 kV. It is the only specification here that lists options.
const char *const NamedConverterTestsVoltage = R"({
    "unit": {"baseUnit": "V", "inputPrefix": "k", "allowedSiPrefixes": ["M", "k", ""],
             "minimum": "0", "maximum": "100"},
    "format": {"default": "0;f;1"},
    "visualization": {"availableRepresentations": ["bestFit", "fixedPrefix"],
                      "availableOptions": ["clipping", "allowNegativeValue"]}
})";

// The minimum is above zero, 1 mA, so clipping can also happen at the lower end. The limits are in
// plain amperes.
const char *const NamedConverterTestsCurrent = R"({
    "unit": {"baseUnit": "A", "inputPrefix": "", "allowedSiPrefixes": ["k", "", "m", "µ"],
             "minimum": "1.0e-3", "maximum": "1.0e3"},
    "format": {"default": "0;f;1"},
    "visualization": {"availableRepresentations": ["bestFit", "fixedPrefix", "unformatted"]}
})";

// The unit and the prefix for milli share the letter m, which makes "5 m" and "5 mm" worth telling
// apart. There are no limits and no format.
const char *const NamedConverterTestsMetre = R"({
    "unit": {"baseUnit": "m", "inputPrefix": "", "allowedSiPrefixes": ["k", "", "m"]}
})";

// The scaling of 2 lies between the input value and the printed one, so "10 Hz" is read as 5. The
// limits apply to the input value.
const char *const NamedConverterTestsFrequency = R"({
    "unit": {"baseUnit": "Hz", "inputPrefix": "", "allowedSiPrefixes": [""],
             "minimum": "1", "maximum": "10", "scaling": "2"},
    "format": {"default": "0;g;1"}
})";

// A unit-conversion folder scanned into a GUI context of its own.
struct NamedConverterTestsLoader
{
    // The folder and the context are initialised before the constructor body runs, and the body
    // needs both.
    ConverterTesting::UnitConversionFolder folder;
    const Shared::GuiContexts::ReaderInterface::ConstPtr context =
        ConverterTesting::NewContext(QStringLiteral("named"));

    NamedConverterTestsLoader()
    {
        // The file has to be written before the scan below, which picks up only what is in the
        // folder at that moment.
        folder.writeSpecifications("units.json",
                                   {{"DrelmHighVoltageConversion", NamedConverterTestsVoltage},
                                    {"CurrentConversion", NamedConverterTestsCurrent},
                                    {"DrelmTdrDistanceConversion", NamedConverterTestsMetre},
                                    {"FrequencyConversion", NamedConverterTestsFrequency}});
        SpecificationLoader::LoadSpecificationsFromDirectories(context, {folder.path()});
    }
};

// The provider always returns the C locale, so expected texts use a decimal point whatever the
// machine's settings. The converter works with the loader's context, and callers keep the loader
// alive alongside it.
NamedConverter NamedConverterTestsMake(
    const NamedConverterTestsLoader &loader, const QString &name,
    const QPair<QString, QVariant> &representation = {QStringLiteral("bestFit"), QVariant()},
    const std::function<void()> &notification = {})
{
    return NamedConverter(
        loader.context, name, [] { return QLocale::c(); }, representation, notification);
}

} // namespace

TEST(NamedConverter, PrintsBestFitFixedPrefixAndClippedTexts)
{
    ASSERT_TRUE(FrameworkTests::FrameworkCoreLoaded());
    ConversionTesting::PinnedLocale pinned;
    NamedConverterTestsLoader loader;
    const struct
    {
        const char *name;
        double value;
        QStringList options;
        // An invalid QVariant selects "bestFit", any valid one "fixedPrefix". The prefix may be
        // given as an enum value or as a string, and an empty string is still valid: it means no
        // prefix, so 2.5 kV prints as "2500.0 V".
        QVariant fixedPrefix;
        // Clipped texts show the limit with a sign for the side that was left: 150 gives "> 100.0
        // kV" and 0.0001 A gives "< 1.0 mA". With negative values allowed the limits are mirrored
        // and compared by magnitude, so -150 gives "> -100.0 kV". Without "clipping" the value is
        // printed as it is.
        QString expected;
    } rows[] = {
        {"DrelmHighVoltageConversion", 5, {}, {}, "5.0 kV"},
        {"DrelmHighVoltageConversion", 0.5, {}, {}, "0.5 kV"},
        {"DrelmHighVoltageConversion", 2500, {}, {}, "2.5 MV"},
        {"DrelmHighVoltageConversion", 150, {"clipping"}, {}, "> 100.0 kV"},
        {"DrelmHighVoltageConversion", -5, {}, {}, "-5.0 kV"},
        {"DrelmHighVoltageConversion", -150, {"clipping", "allowNegativeValue"}, {}, "> -100.0 kV"},
        {"DrelmHighVoltageConversion", -50, {"clipping", "allowNegativeValue"}, {}, "-50.0 kV"},
        {"DrelmHighVoltageConversion", 0.5, {}, QVariant::fromValue(UC::Kilo), "0.5 kV"},
        {"DrelmHighVoltageConversion", 2.5, {}, QString(""), "2500.0 V"},
        {"CurrentConversion", 0.0001, {"clipping"}, {}, "< 1.0 mA"},
        {"CurrentConversion", 5000, {"clipping"}, {}, "> 1.0 kA"},
        {"CurrentConversion", 0.0001, {}, {}, "100.0 µA"},
        {"CurrentConversion", -0.0001, {"clipping", "allowNegativeValue"}, {}, "< -1.0 mA"},
    };
    for (const auto &row : rows) {
        NamedConverter converter = NamedConverterTestsMake(
            loader, row.name,
            {row.fixedPrefix.isValid() ? "fixedPrefix" : "bestFit", row.fixedPrefix});
        for (const QString &option : row.options)
            converter.setOption(option, QVariant());
        EXPECT_EQ(converter.convertValue(row.value), row.expected) << row.name << row.value;
    }

    // With just a locale provider there is no specification, and the number is printed with six
    // significant digits and no unit.
    EXPECT_EQ(NamedConverter([] { return QLocale::c(); }).convertValue(1234.5678), "1234.57");
}

TEST(NamedConverter, AsksTheLocaleProviderForEveryText)
{
    ASSERT_TRUE(FrameworkTests::FrameworkCoreLoaded());
    NamedConverterTestsLoader loader;
    QLocale locale = QLocale::c();
    // The lambda captures the variable by reference, so assigning a new locale changes the next
    // text of the same const converter. A copy keeps asking the same provider.
    const NamedConverter converter(loader.context, "DrelmHighVoltageConversion",
                                   [&locale] { return locale; }, {"bestFit", QVariant()}, {});
    EXPECT_EQ(converter.convertValue(5.5), "5.5 kV");
    locale = QLocale(QLocale::German, QLocale::Germany);
    EXPECT_EQ(converter.convertValue(5.5), "5,5 kV");
    EXPECT_EQ(NamedConverter(converter).getLocale(), locale);
}

TEST(NamedConverter, ParsesTextsIntoTheInputPrefix)
{
    ASSERT_TRUE(FrameworkTests::FrameworkCoreLoaded());
    ConversionTesting::PinnedLocale pinned;
    NamedConverterTestsLoader loader;
    // This marker separates a unit left unwritten from one set to an empty string. A bare "5"
    // leaves it in place, while "5 k" sets an empty unit.
    const QString none = QStringLiteral("<none>");
    const struct
    {
        const char *name;
        const char *text;
        QStringList parsingOptions;
        // Being out of range does not make a text invalid: "150 kV" is accepted and only flagged.
        // A missing unit, a foreign unit or "nan" is refused.
        bool accepted;
        // The number is converted to the input prefix of the specification, so "5 MV" becomes 5000
        // and "5000 V" becomes 5 for the kilovolt converter.
        double value = 0;
        // This is the prefix written in the text, not the one the value is expressed in. A bare
        // number has none and reports the input prefix, here kilo.
        UC::SiPrefix prefix = UC::NoPrefix;
        QString unit = {};
        bool outOfRange = false;
    } rows[] = {
        {"DrelmHighVoltageConversion", "5 kV", {}, true, 5, UC::Kilo, "V", false},
        {"DrelmHighVoltageConversion", "5kV", {}, true, 5, UC::Kilo, "V", false},
        {"DrelmHighVoltageConversion", " 5 k V ", {}, true, 5, UC::Kilo, "V", false},
        {"DrelmHighVoltageConversion", "5000 V", {}, true, 5, UC::NoPrefix, "V", false},
        {"DrelmHighVoltageConversion", "5 MV", {}, true, 5000, UC::Mega, "V", true},
        {"DrelmHighVoltageConversion", "150 kV", {}, true, 150, UC::Kilo, "V", true},
        {"DrelmHighVoltageConversion", "-50 kV", {}, true, -50, UC::Kilo, "V", true},
        {"DrelmHighVoltageConversion", "5", {}, false},
        {"DrelmHighVoltageConversion", "5", {"allowValueAndPrefixOnly"}, false},
        {"DrelmHighVoltageConversion", "5", {"allowValueOnly"}, true, 5, UC::Kilo, none, false},
        {"DrelmHighVoltageConversion", "5 k", {}, false},
        {"DrelmHighVoltageConversion",
         "5 k",
         {"allowValueAndPrefixOnly"},
         true,
         5,
         UC::Kilo,
         "",
         false},
        {"DrelmHighVoltageConversion", "5 M", {"allowValueOnly"}, true, 5000, UC::Mega, "", true},
        {"DrelmHighVoltageConversion", "5 Hz", {"allowValueOnly"}, false},
        {"DrelmHighVoltageConversion", "kV", {"allowValueOnly"}, false},
        {"DrelmHighVoltageConversion", "", {"allowValueOnly"}, false},
        {"DrelmHighVoltageConversion", "nan kV", {}, false},
        {"DrelmHighVoltageConversion", "nan", {"allowValueOnly"}, false},
        {"DrelmTdrDistanceConversion", "5 m", {}, true, 5, UC::NoPrefix, "m", false},
        {"DrelmTdrDistanceConversion", "5 km", {}, true, 5000, UC::Kilo, "m", false},
        {"DrelmTdrDistanceConversion", "5 mm", {}, true, 0.005, UC::Milli, "m", false},
        {"DrelmTdrDistanceConversion", "5 k", {"allowValueOnly", "allowValueAndPrefixOnly"}, false},
        {"FrequencyConversion", "10 Hz", {}, true, 5, UC::NoPrefix, "Hz", false},
        {"FrequencyConversion", "0 Hz", {}, true, 0, UC::NoPrefix, "Hz", true},
    };
    for (const auto &row : rows) {
        NamedConverter converter = NamedConverterTestsMake(loader, row.name);
        for (const QString &option : row.parsingOptions)
            converter.setParsingOption(option);
        double value = -1;
        // No row expects Yocto, so finding it afterwards means the prefix was not written. The
        // other outputs likewise start with values that differ from the expected ones.
        UC::SiPrefix prefix = UC::Yocto;
        QString unit = none;
        bool outOfRange = !row.outOfRange;
        const bool accepted = converter.parseStringAndConvertValueToInputPrefix(
            row.text, value, &prefix, &unit, &outOfRange);
        EXPECT_EQ(accepted, row.accepted) << row.name << " " << row.text;
        // The plain validity check has to agree with the full parse under the same parsing
        // options.
        EXPECT_EQ(converter.isValidString(row.text), row.accepted) << row.text;
        // A refused text must leave prefix and unit alone, so callers may keep their previous
        // ones.
        if (!accepted) {
            EXPECT_EQ(prefix, UC::Yocto) << row.text;
            EXPECT_EQ(unit, none) << row.text;
            continue;
        }
        EXPECT_DOUBLE_EQ(value, row.value) << row.text;
        EXPECT_EQ(prefix, row.prefix) << row.text;
        EXPECT_EQ(unit, row.unit) << row.text;
        EXPECT_EQ(outOfRange, row.outOfRange) << row.text;
    }
}

TEST(NamedConverter, ParseStringClipsIntoTheRangeAndFallsBackToTheDefault)
{
    ASSERT_TRUE(FrameworkTests::FrameworkCoreLoaded());
    ConversionTesting::PinnedLocale pinned;
    NamedConverterTestsLoader loader;
    NamedConverter voltage = NamedConverterTestsMake(loader, "DrelmHighVoltageConversion");
    QString unit;
    // The 7 is the fallback for unreadable text. It lies inside the range, so it cannot be
    // mistaken for a clipped result such as 100 or 0.
    EXPECT_DOUBLE_EQ(voltage.parseString("150 kV", 7, &unit), 100);
    EXPECT_EQ(unit, "V");
    EXPECT_DOUBLE_EQ(voltage.parseString("-50 kV", 7, nullptr), 0);
    EXPECT_DOUBLE_EQ(voltage.parseString("5 Hz", 7, nullptr), 7);
    EXPECT_DOUBLE_EQ(voltage.parseString("5", 7, nullptr), 7);
    EXPECT_DOUBLE_EQ(voltage.parseString("nan kV", 7, nullptr), 7);

    // The option extends the range to its mirror image, -100 to 100, so -50 now passes unclipped
    // where it was raised to 0 before.
    voltage.setOption("allowNegativeValue", QVariant());
    EXPECT_DOUBLE_EQ(voltage.parseString("-150 kV", 7, nullptr), -100);
    EXPECT_DOUBLE_EQ(voltage.parseString("-50 kV", 7, nullptr), -50);
    // The flag starts as true so that the check for false proves it was written.
    bool outOfRange = true;
    double value = 0;
    EXPECT_TRUE(voltage.parseStringAndConvertValueToInputPrefix("-50 kV", value, nullptr, nullptr,
                                                                &outOfRange));
    EXPECT_FALSE(outOfRange);
    // The result stays in the prefix that was passed in: -150000 V is limited to -100000 V, and
    // 0.2 MV, which is 200 kV, to 0.1 MV.
    EXPECT_DOUBLE_EQ(voltage.clipValueToRange(-150000, UC::NoPrefix), -100000);
    EXPECT_DOUBLE_EQ(voltage.clipValueToRange(0.2, UC::Mega), 0.1);

    NamedConverter frequency = NamedConverterTestsMake(loader, "FrequencyConversion");
    EXPECT_DOUBLE_EQ(frequency.clipInputPrefixValueToRange(0), 1);
    EXPECT_DOUBLE_EQ(frequency.clipInputPrefixValueToRange(-5), 1);
    EXPECT_DOUBLE_EQ(frequency.clipInputPrefixValueToRange(50), 10);
    // Zero becomes acceptable although the minimum is 1, both when clipping and when parsing.
    frequency.setOption("allowZero", QVariant());
    EXPECT_DOUBLE_EQ(frequency.clipInputPrefixValueToRange(0), 0);
    EXPECT_DOUBLE_EQ(frequency.parseString("0 Hz", 7, nullptr), 0);
    EXPECT_TRUE(frequency.parseStringAndConvertValueToInputPrefix("0 Hz", value, nullptr, nullptr,
                                                                  &outOfRange));
    EXPECT_FALSE(outOfRange);
}

TEST(NamedConverter, RangeTextsRaiseThePrecisionUntilTheValueStandsApart)
{
    ASSERT_TRUE(FrameworkTests::FrameworkCoreLoaded());
    ConversionTesting::PinnedLocale pinned;
    NamedConverterTestsLoader loader;
    // The counter is declared before the converter because the callback holds a reference to it.
    int notifications = 0;
    NamedConverter converter = NamedConverterTestsMake(
        loader, "DrelmHighVoltageConversion", {"fixedPrefix", QVariant::fromValue(UC::Kilo)},
        [&notifications] { ++notifications; });

    QMap<QString, QVariant> options;
    // With one decimal, 1.0001 would print as "1.0", the same as the lower limit. Decimals are
    // added until the texts differ, which takes four, so the increment is 3. The raise is stored
    // in the caller's map and announced once through the callback.
    EXPECT_EQ(converter.convertValueInRange(1.0001, {1, 2}, options), "1.0001 kV");
    EXPECT_EQ(options.value("precision_increment"), QVariant(3));
    EXPECT_EQ(notifications, 1);

    // One decimal would do for 1.5, but the increment stored in the map is kept, so successive
    // texts have the same number of decimals. Nothing is raised, so there is no second
    // notification.
    EXPECT_EQ(converter.convertValueInRange(1.5, {1, 2}, options), "1.5000 kV");
    EXPECT_EQ(options.value("precision_increment"), QVariant(3));
    EXPECT_EQ(notifications, 1);

    // A new map starts without an increment. None is added for a value equal to a limit, one
    // outside the range, or one that differs from a limit only by about 1e-13.
    QMap<QString, QVariant> fresh;
    EXPECT_EQ(converter.convertValueInRange(1, {1, 2}, fresh), "1.0 kV");
    EXPECT_EQ(converter.convertValueInRange(0, {0.01, 0.02}, fresh), "0.0 kV");
    EXPECT_EQ(converter.convertValueInRange(2 + 1e-13, {1, 2}, fresh), "2.0 kV");
    EXPECT_FALSE(fresh.contains("precision_increment"));
    EXPECT_EQ(notifications, 1);

    // Six significant digits plus eleven never tell these apart: the increment stops at 11.
    NamedConverter frequency = NamedConverterTestsMake(loader, "FrequencyConversion", {}, {});
    QMap<QString, QVariant> capped;
    // The returned text is not looked at; what matters is that the search ends at its cap instead
    // of running on.
    frequency.convertValueInRange(1e6 + 2e-6, {1e6, 2e6}, capped);
    EXPECT_EQ(capped.value("precision_increment"), QVariant(11));
}

TEST(NamedConverter, CallerOptionsWinOverTheConverterOptions)
{
    ASSERT_TRUE(FrameworkTests::FrameworkCoreLoaded());
    ConversionTesting::PinnedLocale pinned;
    NamedConverterTestsLoader loader;
    NamedConverter converter = NamedConverterTestsMake(loader, "DrelmHighVoltageConversion");
    converter.setOption("clipping", QVariant());
    converter.setOption("precision_increment", 2);

    // The caller's increment of 1 replaces the converter's 2, so one decimal becomes two:
    // "100.00".
    QMap<QString, QVariant> options{{"precision_increment", 1}};
    EXPECT_EQ(converter.convertValueInRange(150, {0, 100}, options), "> 100.00 kV");
    EXPECT_EQ(options.value("precision_increment"), QVariant(1));
    // The converter's remaining options are merged into the caller's map, so it holds more entries
    // after the call than before.
    EXPECT_TRUE(options.contains("clipping"));
    // Without a caller's map the converter's own increment of 2 applies, giving three decimals.
    EXPECT_EQ(converter.convertValue(150), "> 100.000 kV");
}

TEST(NamedConverter, MaximumLengthStringUsesThePrefixOfTheMinimum)
{
    ASSERT_TRUE(FrameworkTests::FrameworkCoreLoaded());
    ConversionTesting::PinnedLocale pinned;
    NamedConverterTestsLoader loader;
    NamedConverter current = NamedConverterTestsMake(loader, "CurrentConversion");
    current.setOption("allowNegativeValue", QVariant());
    // The minimum of 0.001 A is best shown in mA, and the maximum of 1000 A written with that
    // prefix is 1000000 mA. The leading comparison sign takes part in the length too.
    EXPECT_EQ(current.getMaximumLengthString(), "> 1000000.0 mA");
    EXPECT_EQ(
        NamedConverterTestsMake(loader, "DrelmHighVoltageConversion").getMaximumLengthString(),
        "> 100.0 kV");
}

TEST(NamedConverter, SpecificationNameRepresentationAndReload)
{
    ASSERT_TRUE(FrameworkTests::FrameworkCoreLoaded());
    ConversionTesting::PinnedLocale pinned;
    NamedConverterTestsLoader loader;
    NamedConverter converter = NamedConverterTestsMake(loader, "NumericValueConversion");
    // An unknown name is no error: the converter falls back to default behaviour but still reports
    // the name it was asked for.
    EXPECT_TRUE(converter.isDefault());
    EXPECT_EQ(converter.getIdentification(), "NumericValueConversion");
    EXPECT_EQ(converter.parseString("12.5", 3, nullptr), 12.5);

    // A name appears only with a later scan, and the converter only with a reload.
    ConverterTesting::UnitConversionFolder later;
    later.writeSpecifications("later.json",
                              {{"NumericValueConversion", NamedConverterTestsVoltage}});
    SpecificationLoader::LoadSpecificationsFromDirectories(loader.context, {later.path()});
    // The scan changes the context only; a converter keeps the specification it looked up until it
    // is told to reload.
    EXPECT_TRUE(converter.isDefault());
    EXPECT_TRUE(converter.reloadSpecification("NumericValueConversion"));
    EXPECT_FALSE(converter.isDefault());
    EXPECT_EQ(converter.convertValue(5), "5.0 kV");
    // A failed reload still replaces the identification, so the previous name is gone and has to
    // be loaded again.
    EXPECT_FALSE(converter.reloadSpecification("Unknown"));
    EXPECT_EQ(converter.getIdentification(), "Unknown");
    EXPECT_TRUE(converter.reloadSpecification("DrelmHighVoltageConversion"));

    // This asks whether the specification offers an option, not whether it is switched on;
    // "clipping" was not set on this converter.
    EXPECT_TRUE(converter.hasOption("clipping"));
    EXPECT_FALSE(converter.hasOption("allowZero"));
    EXPECT_TRUE(converter.hasRepresentationName("fixedPrefix"));
    // The voltage specification does not list "unformatted", so the call is refused and the
    // current representation stays in place.
    EXPECT_FALSE(converter.setRepresentation({"unformatted", QVariant()}));
    EXPECT_EQ(converter.getRepresentationName(), "bestFit");
    EXPECT_TRUE(converter.setRepresentation({"fixedPrefix", QString("")}));
    EXPECT_EQ(converter.getRepresentationName(), "fixedPrefix");
    EXPECT_EQ(converter.convertValue(5), "5000.0 V");

    // A default-constructed converter has no specification, an empty name and no formatting, and
    // it uses the system locale.
    const NamedConverter plain;
    EXPECT_TRUE(plain.isDefault());
    EXPECT_EQ(plain.getIdentification(), "");
    EXPECT_EQ(plain.getRepresentationName(), "unformatted");
    EXPECT_EQ(plain.getLocale(), QLocale::system());
}
