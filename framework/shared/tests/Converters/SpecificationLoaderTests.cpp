/*
 * Exercises the way from JSON files to unit converters: a scan of directories records which file
 * holds each named specification, the loader published for a context reads it from there, and a
 * NamedConverter prints and parses values with it. The tests write their own folders and take a
 * new context each, so loaders and names do not mix. Published attributes live in the repository
 * of the framework core, which has to be loaded first. The case without a usable core runs in a
 * child process.
 */
#include "Conversion/PinnedLocale.h"
#include "Converters/UnitConversionFolder.h"
#include "Framework/FrameworkCore.h"

#include <Shared/GuiContexts/GuiContexts.h>
#include <Utilities/Conversion/NamedConverter.h>
#include <Utilities/Conversion/SpecificationLoader.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include "Testing/ChildProcess.h"
#include "Testing/Helpers.h"
#include "Testing/LogCapture.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

namespace UC = Shared::Conversion::UnitConversion;
using Utilities::Conversion::NamedConverter;
using Utilities::Conversion::SpecificationLoader;

namespace {

// Both limits count in amperes, from 1 µA to 1 MA. The "100.0" entry gives two decimals to printed
// numbers such as 2.5 and 12.5.
const char *const SpecificationLoaderTestsCurrent = R"("CurrentConversion": {
    "unit": {"baseUnit": "A", "allowedSiPrefixes": ["M", "k", "m", "µ", ""],
             "minimum": "1.0e-6", "maximum": "1.0e6"},
    "format": {"default": "0;f;1", "100.0": "0;f;2", "1000.0": "0;f;1"},
    "visualization": {"availableRepresentations": ["bestFit", "fixedPrefix"]}})";

// With the input prefix k, plain numbers and both limits count in kilovolts: 5 means 5 kV, and the
// range ends at 100 kV.
const char *const SpecificationLoaderTestsVoltage = R"("KiloVoltConversion": {
    "unit": {"baseUnit": "V", "inputPrefix": "k", "allowedSiPrefixes": ["M", "k", ""],
             "minimum": "0", "maximum": "100"},
    "format": {"default": "0;f;1"}})";

using SpecificationLoaderTestsFolder = ConverterTesting::UnitConversionFolder;

// The path of the context's attribute below "conversions".
QString SpecificationLoaderTestsPath(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                     const QString &elements)
{
    return context->getGuiContextByType(static_cast<Shared::GuiContexts::Type>(0)).join('.') +
           ".conversions." + elements;
}

// The text value of the attribute, once it is there: a create waits only for its first point.
QString SpecificationLoaderTestsValue(const QString &path)
{
    const auto query = Utilities::GetAppConfigRepositoryInterface()->getAttributesQueryInterface();
    // The result of the wait is ignored. If nothing appears within five seconds, the query below
    // yields null and the caller gets "<missing>", which fails its comparison instead of crashing
    // the test.
    Testing::WaitUntil([&query, &path] { return query->getAttribute(path) != nullptr; }, 5000);
    const auto attribute = query->getAttribute(path);
    return attribute ? attribute->getValue<QString>(QStringLiteral("<missing>"))
                     : QStringLiteral("<missing>");
}

} // namespace

// Directories count in the order given and files by name within each. SharedName stands in two
// files and must go to a.json, although "B" sorts before "a" in plain byte order.
TEST(SpecificationLoader, RegistersTheFirstFileOfEachNameAcrossDirectories)
{
    ASSERT_TRUE(FrameworkTests::FrameworkCoreLoaded());
    SpecificationLoaderTestsFolder first;
    SpecificationLoaderTestsFolder second;
    const QString a =
        first.writeObject("a.json", {SpecificationLoaderTestsCurrent, R"("SharedName": {})"});
    first.writeObject("B.json", {R"("SharedName": {})", SpecificationLoaderTestsVoltage});
    const QString b = first.dir.filePath("B.json");
    // Neither another file type, nor a top-level array, nor a file in a subdirectory may add a
    // name or stop the scan.
    first.write("notes.txt", "not json");
    first.write("list.json", "[1, 2]");
    QDir(first.path()).mkdir("nested");
    first.writeObject("nested/hidden.json", {R"("NestedName": {})"});
    // This file loses KiloVoltConversion to B.json but still registers LaterName: a clash costs
    // the one name, not the whole file.
    const QString c =
        second.writeObject("c.json", {R"("KiloVoltConversion": {})", R"("LaterName": {})"});

    const auto context = ConverterTesting::NewContext("registry");
    // The missing directory in the middle must be passed over, so that the one after it is still
    // scanned.
    SpecificationLoader::LoadSpecificationsFromDirectories(
        context, {first.path(), first.dir.filePath("missing"), second.path()});
    const auto loader = SpecificationLoader::GetPublishedSpecificationLoader(context);

    // An empty path marks a name that must not be registered, and it is also what
    // getSpecificationPath() returns for such a name.
    const struct
    {
        const char *name;
        QString path;
    } rows[] = {
        {"CurrentConversion", a}, {"SharedName", a},  {"KiloVoltConversion", b},
        {"LaterName", c},         {"NestedName", ""}, {"Unknown", ""},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(loader->getSpecificationPath(row.name), row.path) << row.name;
        EXPECT_EQ(loader->hasSpecification(row.name), !row.path.isEmpty()) << row.name;
    }

    // The kilo prefix proves that B.json was read, because the object of the same name in c.json
    // is empty.
    const UC::Specification voltage = loader->loadSpecification("KiloVoltConversion");
    EXPECT_FALSE(voltage.isDefault());
    EXPECT_EQ(voltage.getUnitSpecification().getInputPrefix(), UC::Kilo);
    // An unknown name is no error: it gives a default specification that still carries the
    // requested name.
    const UC::Specification unknown = loader->loadSpecification("Unknown");
    EXPECT_TRUE(unknown.isDefault());
    EXPECT_EQ(unknown.getIdentification(), "Unknown");
}

TEST(SpecificationLoader, PublishesTheLoaderAndEachNameOnceAfterTwoScans)
{
    ASSERT_TRUE(FrameworkTests::FrameworkCoreLoaded());
    SpecificationLoaderTestsFolder folder;
    const QString file = folder.writeObject(
        "units.json", {SpecificationLoaderTestsCurrent, SpecificationLoaderTestsVoltage});
    const auto context = ConverterTesting::NewContext("publishing");

    // The second call, straight after the first, must find the published loader.
    const auto loader = SpecificationLoader::GetPublishedSpecificationLoader(context);
    EXPECT_EQ(SpecificationLoader::GetPublishedSpecificationLoader(context), loader);
    // Loaders are shared within a context, not between contexts.
    EXPECT_NE(
        SpecificationLoader::GetPublishedSpecificationLoader(ConverterTesting::NewContext("other")),
        loader);
    // The loader is itself the value of an attribute, and reading it there must give the same
    // pointer as the static call. The ok flag tells a stored value from the default passed in.
    const auto published =
        Utilities::GetAppConfigRepositoryInterface()->getAttributesQueryInterface()->getAttribute(
            SpecificationLoaderTestsPath(context, "loader"));
    ASSERT_TRUE(published);
    bool ok = false;
    EXPECT_EQ(published->getValue<Utilities::Conversion::SpecificationLoaderPtr>({}, &ok), loader);
    EXPECT_TRUE(ok);

    // This attribute lists the names joined by semicolons; below it, an attribute for each name
    // holds the path of its file.
    const QString names = SpecificationLoaderTestsPath(context, "specifications");
    SpecificationLoader::LoadSpecificationsFromDirectories(context, {folder.path()});
    EXPECT_EQ(SpecificationLoaderTestsValue(names), "CurrentConversion;KiloVoltConversion");
    // Scanning the same folder again must leave the list as it is instead of appending both names
    // a second time.
    SpecificationLoader::LoadSpecificationsFromDirectories(context, {folder.path()});
    EXPECT_EQ(SpecificationLoaderTestsValue(names), "CurrentConversion;KiloVoltConversion");
    EXPECT_EQ(SpecificationLoaderTestsValue(names + ".KiloVoltConversion"), file);
    // The loader was fetched before the scans and still knows the name, because a scan fills the
    // published loader of its context.
    EXPECT_TRUE(loader->hasSpecification("CurrentConversion"));
}

// A scan ties a name to a file, while loadSpecification() parses that file at each call. Rewriting
// the file therefore changes the next result without another scan.
TEST(SpecificationLoader, ReadsTheFileAgainOnEveryLoad)
{
    ASSERT_TRUE(FrameworkTests::FrameworkCoreLoaded());
    ConversionTesting::PinnedLocale pinned;
    SpecificationLoaderTestsFolder folder;
    folder.writeObject("units.json", {SpecificationLoaderTestsVoltage});
    const auto context = ConverterTesting::NewContext("reading");
    SpecificationLoader::LoadSpecificationsFromDirectories(context, {folder.path()});
    const auto loader = SpecificationLoader::GetPublishedSpecificationLoader(context);

    const auto print = [&loader] {
        return loader->loadSpecification("KiloVoltConversion")
            .formatValueWithRepresentationAndOptions(QLocale::c(), 5, "bestFit", {}, {});
    };
    EXPECT_EQ(print(), "5.0 kV");
    // The method stays with the loader and reaches specifications loaded later. It fills the
    // pattern with a word instead of a number, so the unit in the output shows that the pattern
    // already holds " kV".
    loader->setFormatDoubleMethod(
        [](const UC::FormatSpecification &, const double &, const QLocale &,
           const QString &pattern) { return pattern.arg(QStringLiteral("five")); });
    EXPECT_EQ(print(), "five kV");

    // The new object has no input prefix, so the unit becomes a plain W, while the format method
    // set above still applies.
    folder.writeObject("units.json", {R"("KiloVoltConversion": {"unit": {"baseUnit": "W"}})"});
    EXPECT_EQ(print(), "five W");
    // The registration outlives the object in the file: loading falls back to a default
    // specification, but hasSpecification() answers from the scan and stays true.
    folder.writeObject("units.json", {R"("Renamed": {})"});
    EXPECT_TRUE(loader->loadSpecification("KiloVoltConversion").isDefault());
    EXPECT_TRUE(loader->hasSpecification("KiloVoltConversion"));
}

TEST(NamedConverter, TakesItsSpecificationFromTheLoaderOfItsContext)
{
    ASSERT_TRUE(FrameworkTests::FrameworkCoreLoaded());
    ConversionTesting::PinnedLocale pinned;
    SpecificationLoaderTestsFolder folder;
    folder.writeObject("units.json",
                       {SpecificationLoaderTestsCurrent, SpecificationLoaderTestsVoltage});
    const auto context = ConverterTesting::NewContext("converters");
    const auto make = [&context](const char *name) {
        return NamedConverter(context, name, [] { return QLocale::c(); }, {"bestFit", QVariant()},
                              {});
    };

    // Made before the scan, this converter starts with a default specification. Once the folder is
    // scanned, reloadSpecification() fetches the real one and reports success.
    NamedConverter early = make("CurrentConversion");
    EXPECT_TRUE(early.isDefault());
    SpecificationLoader::LoadSpecificationsFromDirectories(context, {folder.path()});
    EXPECT_TRUE(early.reloadSpecification("CurrentConversion"));
    EXPECT_EQ(early.getContext(), context);

    // Best fit turns 0.0025 A into 2.50 mA. With clipping, 5e6 A exceeds the maximum 1e6 and
    // prints as "> 1.00 MA"; -2.5 A lies below the minimum 1e-6 and prints as "< 1.00 µA", unless
    // allowNegativeValue lets it through. 0.5 kV is not turned into 500 V, although the empty
    // prefix is allowed.
    const struct
    {
        const char *name;
        double value;
        QStringList options;
        const char *expected;
    } printed[] = {
        {"CurrentConversion", 0.0025, {}, "2.50 mA"},
        {"CurrentConversion", 12500, {}, "12.50 kA"},
        {"CurrentConversion", 5e6, {"clipping"}, "> 1.00 MA"},
        {"CurrentConversion", -2.5, {"clipping"}, "< 1.00 µA"},
        {"CurrentConversion", -2.5, {"clipping", "allowNegativeValue"}, "-2.50 A"},
        {"KiloVoltConversion", 0.5, {}, "0.5 kV"},
        {"KiloVoltConversion", 250, {"clipping"}, "> 100.0 kV"},
    };
    for (const auto &row : printed) {
        NamedConverter converter = make(row.name);
        // An option is switched on by its presence; the invalid QVariant stored with it carries no
        // meaning.
        for (const QString &option : row.options)
            converter.setOption(option, QVariant());
        EXPECT_EQ(converter.convertValue(row.value), QString::fromUtf8(row.expected))
            << row.name << " " << row.value;
    }

    // Results count in the input prefix, so "5000 V" gives 5. Exceeding the maximum of 100 does
    // not reject a text: "150 kV" is accepted and flagged as out of range. A missing unit or a
    // foreign one such as A does reject it.
    const struct
    {
        const char *text;
        bool accepted;
        double value;
        bool outOfRange;
    } parsed[] = {
        {"5 kV", true, 5, false}, {"5000 V", true, 5, false}, {"150 kV", true, 150, true},
        {"5", false, 0, false},   {"5 A", false, 0, false},
    };
    const NamedConverter voltage = make("KiloVoltConversion");
    for (const auto &row : parsed) {
        double value = 0;
        bool outOfRange = false;
        EXPECT_EQ(voltage.parseStringAndConvertValueToInputPrefix(row.text, value, nullptr, nullptr,
                                                                  &outOfRange),
                  row.accepted)
            << row.text;
        // For a rejected text the outputs are not checked, so these rows promise nothing about
        // them.
        if (row.accepted) {
            EXPECT_DOUBLE_EQ(value, row.value) << row.text;
            EXPECT_EQ(outOfRange, row.outOfRange) << row.text;
        }
    }
}

// Without a usable framework core every call gets a loader of its own.
static const Testing::ChildMainRegistration
    SpecificationLoaderTestsNoCore("SpecificationLoaderWithoutCore", [](const QStringList &) {
        // The capture has to exist before the first loader call, since the message expected below
        // is logged there.
        Testing::LogCapture capture;
        SpecificationLoaderTestsFolder folder;
        folder.writeObject("units.json", {SpecificationLoaderTestsVoltage});
        const auto context = ConverterTesting::NewContext("alone");
        const auto loader = SpecificationLoader::GetPublishedSpecificationLoader(context);
        SpecificationLoader::LoadSpecificationsFromDirectories(context, {folder.path()});
        // Two calls with the same context must give different loaders here, the opposite of the
        // published case. The exit code carries the verdict to the parent test.
        const bool ok = loader &&
                        loader != SpecificationLoader::GetPublishedSpecificationLoader(context) &&
                        capture.contains("SpecificationLoader::GetPublishedSpecificationLoader()"
                                         " could not get application repository");
        return ok ? 0 : 1;
    });

// The dynamic linker reads its library path at program start, so another core library can be put
// in place for a new process but not for the running one.
TEST(SpecificationLoader, HandsOutUnpublishedLoadersWithoutFrameworkCore)
{
    QProcess process;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_LIBRARY_PATH", Testing::BuildPath("lib/test/fake-core-foreign-hash"));
    process.setProcessEnvironment(environment);
    // Merging the channels puts the child's error output into the failure message below as well.
    process.setProcessChannelMode(QProcess::MergedChannels);
    Testing::StartChild(process, "SpecificationLoaderWithoutCore");
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAll().toStdString();
}
