// The unit conversions that the main program carries in ":/Conversions", read through the
// unit-conversion loader as the start-up reads them.

#include "Context/ContextTestSupport.h"

#include <Shared/Conversion/UnitConversion/SiPrefix.h>
#include <Shared/Conversion/UnitConversion/Specification.h>
#include <Utilities/Conversion/NamedConverter.h>
#include <Utilities/Conversion/SpecificationLoader.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace {

namespace UC = Shared::Conversion::UnitConversion;
using Utilities::Conversion::NamedConverter;
using Utilities::Conversion::SpecificationLoader;

// Checks the built-in conversion files against a hand-written table of expectations. The fixture
// loads the framework core and takes a context from it, and the tests hand that context to the
// loader, which publishes the specifications for lookup by name. The main test views each table
// row twice: through the loader, as typed unit values, and through the raw JSON, where spelling
// and extra members show. Small helpers turn the table's compact texts into JSON objects and
// string lists so that both sides compare directly. The remaining tests count the files, convert
// one value both ways and load an additional directory.
const QString BuiltInConversionsFolder = QStringLiteral(":/Conversions");

// What converters of a specification may offer.
struct BuiltInConversionsVisualization
{
    // These three lists are compared with the arrays of the "visualization" member by list
    // equality, so the order of the entries counts as well as their presence.
    QStringList representations;
    QStringList parsingOptions;
    QStringList options;
};

// The names below are shared by many rows. Changing an entry or its position here changes the
// expectation for each row that uses the list.
const QStringList BuiltInConversionsAll = {"bestFit", "fixedPrefix", "unformatted"};
const QStringList BuiltInConversionsBoth = {"allowValueAndPrefixOnly", "allowValueOnly"};
const QStringList BuiltInConversionsThree = {"clipping", "allowZero", "allowNegativeValue"};
const BuiltInConversionsVisualization BuiltInConversionsPhysical = {
    BuiltInConversionsAll, BuiltInConversionsBoth, BuiltInConversionsThree};
// Lengths name fixedPrefix before bestFit, the reverse of the common list, and lack the
// unformatted representation. The order is deliberate data, because a sorted or shared list would
// no longer equal the file's array.
const BuiltInConversionsVisualization BuiltInConversionsLength = {
    {"fixedPrefix", "bestFit"}, BuiltInConversionsBoth, {"clipping", "allowZero"}};
const BuiltInConversionsVisualization BuiltInConversionsTdr = {
    {"fixedPrefix"}, BuiltInConversionsBoth, {"clipping", "allowZero"}};
// The empty option list is matched by an empty array and equally by a missing "availableOptions"
// member, since a missing value also reads as an empty list.
const BuiltInConversionsVisualization BuiltInConversionsFrequency = {
    BuiltInConversionsAll, BuiltInConversionsBoth, {}};
const BuiltInConversionsVisualization BuiltInConversionsNumeric = {
    BuiltInConversionsAll, {"allowValueOnly"}, BuiltInConversionsThree};
const BuiltInConversionsVisualization BuiltInConversionsClipped = {
    BuiltInConversionsAll, {"allowValueOnly"}, {"clipping"}};

// One expected specification. The texts are kept exactly as the JSON spells them, because they are
// compared as text and, for the range, also as numbers.
struct BuiltInConversionsRow
{
    // Serves both as the key inside the JSON file and as the name under which the loader finds the
    // specification.
    const char *name;
    const char *file;
    const char *baseUnit;
    const char *inputPrefix;
    // Order matters: it is compared with the enabled prefixes of the loaded unit and with the JSON
    // array, element by element. The empty string stands for the unit without a prefix.
    QStringList allowedPrefixes;
    const char *minimum; // nullptr: not given
    // Give both limits or neither. The checks for the JSON keys and the limit texts look at the
    // minimum alone, so a row with just one limit would be tested wrongly or pass a null text on.
    const char *maximum;
    // "threshold=format|...|default=format"; further tables as "format-<prefix>:..." joined by
    // " ".
    const char *format;
    // An empty text means that the specification has no further tables. Each table named here is
    // also added to the members that the JSON object must have.
    const char *furtherFormats;
    BuiltInConversionsVisualization visualization;
};

const char *const BuiltInConversionsQiecTable = "10.0=0;f;2|100.0=0;f;1|1000.0=0;f;0|default=0;f;0";

// The rows can stand in any order, as each is looked up by name. A specification added to the
// files needs a row here to have its content checked, and the total in the counting test must grow
// with it.
const BuiltInConversionsRow BuiltInConversionsRows[] = {
    {"DrelmCapacitanceConversion",
     "CapacitanceConversions.json",
     "F",
     "",
     {"", "m", "µ", "n", "p"},
     "0.0",
     "10000000.0",
     "100.0=0;f;2|default=0;f;1",
     "",
     BuiltInConversionsPhysical},
    {"DrelmQiecConversion",
     "ChargeConversions.json",
     "C",
     "p",
     {"µ", "n", "p"},
     "0.01",
     "10000000.0",
     "50.0=0;f;1|100.0=0;f;0|1000.0=0;f;0|default=0;f;0",
     "format-nano:10.0=0;f;2|100.0=0;f;1|1000.0=0;f;0|default=0;f;0 "
     "format-micro:10.0=0;f;2|100.0=0;f;1|1000.0=0;f;0|default=0;f;0",
     BuiltInConversionsPhysical},
    {"DrelmCurrentConversion",
     "CurrentConversions.json",
     "A",
     "",
     {"M", "k", "m", "µ", ""},
     "1.0e-6",
     "1.0e+6",
     "100.0=0;f;2|1000.0=0;f;1|default=0;f;1",
     "",
     BuiltInConversionsPhysical},
    {"DrelmCableLengthConversion",
     "DistanceConversions.json",
     "m",
     "",
     {"", "k"},
     "0.0",
     "10000000.0",
     "default=0;f;0",
     "format-kilo:default=0;f;3",
     BuiltInConversionsLength},
    {"DrelmFileSizeConversion",
     "FileSizeConversions.json",
     "B",
     "",
     {"G", "M", "k", ""},
     "1.0",
     "10000000000.0",
     "10.0=0;f;1|100.0=0;f;0|1000.0=0;f;0|default=0;f;0",
     "",
     BuiltInConversionsPhysical},
    {"DrelmMeasurementFrequencyConversion",
     "FrequencyConversions.json",
     "Hz",
     "",
     {""},
     "0.001",
     "10000.0",
     "default=0;f;1",
     "",
     BuiltInConversionsFrequency},
    {"DrelmSampleRateConversion",
     "FrequencyConversions.json",
     "Hz",
     "",
     {"G", "M", "k", ""},
     "0.001",
     "100000000000.0",
     "default=0;f;1",
     "",
     BuiltInConversionsFrequency},
    {"NumericValueConversion",
     "NumericValueConversion.json",
     "",
     "",
     {""},
     "0.0",
     "100000000.0",
     "default=0;f;0",
     "",
     BuiltInConversionsNumeric},
    {"NumericFloatingPointValueConversion",
     "NumericValueConversion.json",
     "",
     "",
     {""},
     "0.0",
     "100000000.0",
     "default=0;f;1",
     "",
     BuiltInConversionsNumeric},
    {"ExtentedNumericFloatingPointValueConversion",
     "NumericValueConversion.json",
     "",
     "",
     {""},
     "0.0",
     "100000000.0",
     "default=0;f;3",
     "",
     BuiltInConversionsNumeric},
    {"PercentageValueConversion",
     "NumericValueConversion.json",
     "%",
     "",
     {""},
     "0.0",
     "1000000.0",
     "default=0;f;1",
     "",
     BuiltInConversionsNumeric},
    {"PercentageValueConversionScaledFrom1",
     "NumericValueConversion.json",
     "%",
     "",
     {""},
     "0.0",
     "1000000.0",
     "default=0;f;1",
     "",
     BuiltInConversionsNumeric},
    {"DrelmPerUnitConversion",
     "PerUnitConversions.json",
     "p.u.",
     "",
     {""},
     "0.0001",
     "1000000.0",
     "1.0=0;f;4|10.0=0;f;3|100.0=0;f;2|1000.0=0;f;1|default=0;f;1",
     "",
     BuiltInConversionsClipped},
    {"DrelmPhaseConversion",
     "PhaseConversions.json",
     "°",
     "",
     {""},
     "0.0",
     "360.0",
     "default=0;f;0",
     "",
     BuiltInConversionsClipped},
    {"DrelmVlfPhaseConversion",
     "PhaseConversions.json",
     "°",
     "",
     {""},
     "0.0",
     "720.0",
     "default=0;f;0",
     "",
     BuiltInConversionsClipped},
    {"DrelmIsolationResistanceConversion",
     "ResistanceConversions.json",
     "Ω",
     "",
     {"M", "k", "m", ""},
     "1.0e-3",
     "1.0e+12",
     "100.0=0;f;2|1000.0=0;f;1|default=0;f;1",
     "",
     BuiltInConversionsPhysical},
    {"DrelmSecondTimeConversion",
     "SimpleTimeConversions.json",
     "s",
     "",
     {"", "m", "µ", "n", "p"},
     "0.0",
     "10000000.0",
     "default=0;f;1",
     "",
     BuiltInConversionsPhysical},
    {"DrelmTdrDistanceConversion",
     "TdrConversions.json",
     "m",
     "",
     {""},
     "0.0",
     "10000000.0",
     "default=0;f;1",
     "",
     BuiltInConversionsTdr},
    {"DrelmTdrVelocityConversion",
     "TdrConversions.json",
     "m/µs",
     "",
     {""},
     "0.0",
     "10000000.0",
     "default=0;f;1",
     "",
     BuiltInConversionsTdr},
    {"DrelmTdrTimeConversion",
     "TdrConversions.json",
     "s",
     "µ",
     {"", "m", "µ", "n", "p"},
     "0.0",
     "10000000.0",
     "default=0;f;1",
     "",
     BuiltInConversionsPhysical},
    {"DrelmTemperatureConversion",
     "TemperatureConversions.json",
     "°C",
     "",
     {""},
     nullptr,
     nullptr,
     "default=0;f;0",
     "",
     BuiltInConversionsClipped},
    // The format of the high voltage is not fixed by the table it comes from.
    {"DrelmHighVoltageConversion",
     "VoltageConversions.json",
     "V",
     "k",
     {"M", "k", ""},
     "1.0e-3",
     "1.0e+6",
     nullptr,
     "",
     BuiltInConversionsPhysical},
    {"DrelmSignalVoltageConversion",
     "VoltageConversions.json",
     "V",
     "m",
     {"", "m", "µ"},
     "1.0e-6",
     "1.0e+6",
     "1.0=0;f;3|100.0=0;f;2|1000.0=0;f;1|default=0;f;1",
     "",
     BuiltInConversionsPhysical},
};

// Turns the compact notation into the object that the JSON holds. For example,
// "100.0=0;f;2|default=0;f;1" gives the member "100.0" with the text "0;f;2" and the member
// "default" with "0;f;1". The order of the entries is lost, which does not matter for comparing
// objects.
QJsonObject BuiltInConversionsFormatTable(const QString &text)
{
    QJsonObject table;
    const QStringList entries = text.split(QLatin1Char('|'));
    for (const QString &entry : entries) {
        // The first equals sign ends the key and everything after it is the value. An entry must
        // contain one, since the key and the value are both cut at its position.
        const int equals = entry.indexOf(QLatin1Char('='));
        table.insert(entry.left(equals), entry.mid(equals + 1));
    }
    return table;
}

// Returns an empty object when the file cannot be opened, is not valid JSON or holds something
// other than an object. Callers notice a failure by the missing members.
QJsonObject BuiltInConversionsReadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Anything but an array gives an empty list, and an element that is not a string gives an empty
// string. A number written without quotes therefore fails the comparison instead of being
// converted.
QStringList BuiltInConversionsTexts(const QJsonValue &array)
{
    QStringList texts;
    const QJsonArray elements = array.toArray();
    for (const QJsonValue &element : elements)
        texts.append(element.toString());
    return texts;
}

// Gives each test a freshly loaded framework core and takes it down again afterwards, so
// specifications published by one test are not meant to serve the next.
class BuiltInConversions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The context is taken after the core has loaded. If this assertion fails, Google Test
        // skips the test body but still runs TearDown.
        ASSERT_TRUE(ContextTests::FrameworkCoreLoaded());
        m_context = FrameworkGuiContextUser().getContext();
    }
    void TearDown() override { ContextTests::DeleteGuiAndWait(); }

    Shared::GuiContexts::ReaderInterface::ConstPtr m_context;
};

TEST_F(BuiltInConversions, FourteenFilesHoldTwentyFiveSpecifications)
{
    // Sorting by name makes the list comparable with the fixed one below. Because the whole list
    // is compared, an additional file fails the test just as a missing one does.
    const QStringList files = QDir(BuiltInConversionsFolder).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files, QStringList({"CapacitanceConversions.json", "ChargeConversions.json",
                                  "CurrentConversions.json", "DistanceConversions.json",
                                  "FileSizeConversions.json", "FrequencyConversions.json",
                                  "NumericValueConversion.json", "PerUnitConversions.json",
                                  "PhaseConversions.json", "ResistanceConversions.json",
                                  "SimpleTimeConversions.json", "TdrConversions.json",
                                  "TemperatureConversions.json", "VoltageConversions.json"}));
    int specifications = 0;
    for (const QString &file : files) {
        const QJsonObject content =
            BuiltInConversionsReadFile(BuiltInConversionsFolder + QLatin1Char('/') + file);
        // Without this check an unreadable file would merely lower the total, and the message
        // would not tell which file it was.
        EXPECT_FALSE(content.isEmpty()) << file.toStdString() << " is not a JSON object";
        // Each top-level member of a file is one specification, so the size of the object is the
        // number it contributes.
        specifications += content.size();
    }
    // The table's 23 and one further variant each of current and high voltage.
    EXPECT_EQ(specifications, 25);
}

TEST_F(BuiltInConversions, EachSpecificationLoadsAsSpecified)
{
    // Must come before the lookup in the next step, which fetches the loader that this call
    // publishes in the context.
    SpecificationLoader::LoadSpecificationsFromDirectories(m_context, {BuiltInConversionsFolder});
    const auto loader = SpecificationLoader::GetPublishedSpecificationLoader(m_context);
    for (const BuiltInConversionsRow &row : BuiltInConversionsRows) {
        const QString name = QString::fromUtf8(row.name);
        SCOPED_TRACE(row.name);
        // A missing specification ends the whole test here, because the following steps need its
        // path and content. The rows after it are then not examined.
        ASSERT_TRUE(loader->hasSpecification(name));
        const QString path = loader->getSpecificationPath(name);
        EXPECT_EQ(path, BuiltInConversionsFolder + QLatin1Char('/') + QLatin1String(row.file));

        // The unit as the converters see it.
        const UC::Specification specification = loader->loadSpecification(name);
        ASSERT_FALSE(specification.isDefault());
        const UC::UnitSpecification unit = specification.getUnitSpecification();
        EXPECT_EQ(unit.getUnitString(), QString::fromUtf8(row.baseUnit));
        // An empty text in the row is expected to mean no prefix, so the charge row with "p"
        // differs from the capacitance row with "".
        const UC::SiPrefix input =
            UC::ParseStringToSiPrefix(QString::fromUtf8(row.inputPrefix), UC::NoPrefix);
        EXPECT_EQ(unit.getInputPrefix(), input);
        // The symbols are parsed with yocto as the second argument, a prefix that no row lists. A
        // symbol that ended up as yocto would thus stand out, while the empty prefix, which many
        // rows allow, would hide it.
        QVector<UC::SiPrefix> allowed;
        for (const QString &symbol : row.allowedPrefixes)
            allowed.append(UC::ParseStringToSiPrefix(symbol, UC::Yocto));
        EXPECT_EQ(unit.getEnabledPrefixes(), allowed);
        // For double, min() is the smallest positive normal number, about 2.2e-308, and not the
        // most negative one. That is the value expected of a unit without limits, as in the
        // temperature row.
        EXPECT_DOUBLE_EQ(unit.getMinimumRange(), row.minimum ? QString(row.minimum).toDouble()
                                                             : std::numeric_limits<double>::min());
        EXPECT_DOUBLE_EQ(unit.getMaximumRange(), row.maximum ? QString(row.maximum).toDouble()
                                                             : std::numeric_limits<double>::max());
        // The scaling is not a column of the table, since a single specification departs from 1.
        // Another scaled one would need its own case here.
        EXPECT_DOUBLE_EQ(unit.getScalingFactor(),
                         name == QLatin1String("PercentageValueConversionScaledFrom1") ? 100.0
                                                                                       : 1.0);

        // The texts as written: numbers are texts, and nothing beyond the specified members.
        const QJsonObject object = BuiltInConversionsReadFile(path).value(name).toObject();
        const QJsonObject unitObject = object.value("unit").toObject();
        // Starts with the keys that each unit must have; the optional ones follow by case. The
        // comparison is exact, so an unexpected key in the file fails too.
        QStringList unitKeys = {"allowedSiPrefixes", "baseUnit", "inputPrefix"};
        if (row.minimum)
            unitKeys << "maximum"
                     << "minimum";
        // Decided by the loaded value, which was compared above. A file that spells out a scaling
        // of 1 would fail, because the key is then not expected.
        if (unit.getScalingFactor() != 1.0)
            unitKeys << "scaling";
        // QJsonObject returns its keys sorted, so the expected list must be sorted before the two
        // can be equal.
        unitKeys.sort();
        EXPECT_EQ(unitObject.keys(), unitKeys);
        EXPECT_EQ(BuiltInConversionsTexts(unitObject.value("allowedSiPrefixes")),
                  row.allowedPrefixes);
        if (row.minimum) {
            // A limit written as a JSON number reads as an empty text and fails here. Equal values
            // in another spelling fail as well: "1.0e+6" is not "1000000.0".
            EXPECT_EQ(unitObject.value("minimum").toString(), QLatin1String(row.minimum));
            EXPECT_EQ(unitObject.value("maximum").toString(), QLatin1String(row.maximum));
        }
        // Skips the content of the table for the row without a format. The "format" member itself
        // is still required by the key comparison below.
        if (row.format) {
            EXPECT_EQ(object.value("format").toObject(),
                      BuiltInConversionsFormatTable(QString::fromUtf8(row.format)));
        }
        QStringList members = {"format", "unit", "visualization"};
        // Skipping empty parts matters for rows without further tables: otherwise the empty text
        // would give one part and add a nameless member to the expectation. The charge row gives
        // two parts, format-nano and format-micro.
        const QStringList further =
            QString::fromUtf8(row.furtherFormats).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &table : further) {
            // The text before the first colon is the member name. "format-kilo:default=0;f;3" thus
            // expects a member "format-kilo" whose object maps "default" to "0;f;3".
            const int colon = table.indexOf(QLatin1Char(':'));
            members << table.left(colon);
            EXPECT_EQ(object.value(table.left(colon)).toObject(),
                      BuiltInConversionsFormatTable(table.mid(colon + 1)));
        }
        members.sort();
        EXPECT_EQ(object.keys(), members);

        const QJsonObject visualization = object.value("visualization").toObject();
        EXPECT_EQ(BuiltInConversionsTexts(visualization.value("availableRepresentations")),
                  row.visualization.representations);
        EXPECT_EQ(BuiltInConversionsTexts(visualization.value("availableParsingOptions")),
                  row.visualization.parsingOptions);
        EXPECT_EQ(BuiltInConversionsTexts(visualization.value("availableOptions")),
                  row.visualization.options);
    }
}

TEST_F(BuiltInConversions, FileSizeConverterReadsTheResourceLimit)
{
    SpecificationLoader::LoadSpecificationsFromDirectories(m_context, {BuiltInConversionsFolder});
    // The converter asks the function for its locale, and the C locale keeps the expected texts
    // independent of the machine that runs the test.
    const NamedConverter converter(m_context, QStringLiteral("DrelmFileSizeConversion"),
                                   [] { return QLocale::c(); },
                                   {QStringLiteral("bestFit"), QVariant()}, {});
    ASSERT_FALSE(converter.isDefault());
    // The prefix is decimal: 100 MB are 100 times 1,000,000 bytes, not 100 times 1,048,576. The
    // text is also accepted without a space, although the output below has one.
    EXPECT_DOUBLE_EQ(converter.parseString(QStringLiteral("100MB"), -1.0, nullptr), 100000000.0);
    // The file's table uses "0;f;0" for both the 100.0 and the 1000.0 threshold and for the
    // default, so 100 shows no decimals whichever of these entries applies.
    EXPECT_EQ(converter.convertValue(100000000.0), QStringLiteral("100 MB"));
}

TEST_F(BuiltInConversions, DirectoryGivenLaterAddsItsSpecifications)
{
    // The folder and its file are deleted when this object goes out of scope, so it must outlive
    // the loading below.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath("Extra.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"ExtraLengthConversion": {"unit": {"baseUnit": "mm"}}})");
    // Closing writes the buffered text to disk. The loader opens the file by itself and could
    // otherwise find it empty.
    file.close();

    // Both folders go into one call. The checks then show that the added folder contributes its
    // specification without displacing the built-in ones.
    SpecificationLoader::LoadSpecificationsFromDirectories(
        m_context, {BuiltInConversionsFolder, folder.path()});
    const auto loader = SpecificationLoader::GetPublishedSpecificationLoader(m_context);
    EXPECT_TRUE(loader->hasSpecification(QStringLiteral("ExtraLengthConversion")));
    EXPECT_TRUE(loader->hasSpecification(QStringLiteral("DrelmCableLengthConversion")));
    // An unknown name must yield a default converter, which callers can detect with isDefault().
    const NamedConverter unknown(m_context, QStringLiteral("NoSuchConversion"),
                                 [] { return QLocale::c(); },
                                 {QStringLiteral("bestFit"), QVariant()}, {});
    EXPECT_TRUE(unknown.isDefault());
}

} // namespace
