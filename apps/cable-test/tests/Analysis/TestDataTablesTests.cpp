// The constant tables of the test data: time-data categories and their test-reference readers,
// catalogue types, layout templates and overwrite-value converters.
#include "TestDataSupport.h"

#include <Analysis/TestDataTables.h>

#include <CommonDRELM/Entries/Test/LeakageCurrentOverTimeV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Entries/Test/VlfVoltageOverTimeV1.h>

#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

#include <cmath>

namespace PellwickTests {
namespace {

using CommonDRELM::Entries::Test::LeakageCurrentOverTimeV1;
using CommonDRELM::Entries::Test::ShotV1;
using CommonDRELM::Entries::Test::VlfVoltageOverTimeV1;

TEST(TestDataTables, NameTimeDataCategoriesCatalogueTypesAndLayoutTemplates)
{
    const QStringList categories{"drelm_dac_vlf_voltage_over_time_detailed",
                                 "drelm_dac_vlf_voltage_over_time_overview",
                                 "drelm_dac_leakage_current_over_time_detailed",
                                 "drelm_dac_leakage_current_over_time_overview"};
    // The order counts too: other tests pick a category by its position, such as at(0) for the
    // detailed voltage and at(3) for the leakage overview.
    EXPECT_EQ(Analysis::TimeDataCategories, categories);
    QStringList keys = Analysis::TimeDataTestReferenceReaders.keys();
    keys.sort();
    // Both sides are sorted, so this checks only that each category has a reader and that no
    // reader stands without a category.
    EXPECT_EQ(keys, Sorted(categories));
    EXPECT_EQ(Analysis::RequiredCatalogTypes,
              (QStringList{"procedure", "location", "tester", "cable"}));
    EXPECT_EQ(Analysis::OptionalCatalogTypes, QStringList{"customer"});

    const QString single = ":/Pellwick/Layouts/Templates/SingleSideAnalysis.layout.template";
    // Modes 0, 2 and 4 expect an empty text, which value() also returns for a key that is not in
    // the table. Modes 1 and 5 share one template.
    const struct
    {
        int mode;
        QString layoutTemplate;
    } rows[] = {{0, ""}, {1, single},
                {2, ""}, {3, ":/Pellwick/Layouts/Templates/VlfAnalysis.layout.template"},
                {4, ""}, {5, single}};
    for (const auto &row : rows)
        EXPECT_EQ(Analysis::AnalysisLayoutTemplates.value(row.mode), row.layoutTemplate)
            << row.mode;
}

TEST(TestDataTables, OverwriteValueConvertersTurnStoredValuesIntoTheWantedType)
{
    // Failed conversions differ by target: "abc" becomes a valid 0 as int but an invalid variant
    // as double. Both "2.5" and "2,5" must give 2.5, whatever the decimal sign.
    const struct
    {
        const char *name;
        int from;
        int to;
        QVariant input;
        QVariant expected;
    } rows[] = {
        {"text to int", QVariant::String, QVariant::Int, "42", 42},
        {"no number to int", QVariant::String, QVariant::Int, "abc", 0},
        {"text to bool", QVariant::String, QVariant::Bool, "true", true},
        {"zero text to bool", QVariant::String, QVariant::Bool, "0", false},
        {"point text to double", QVariant::String, QVariant::Double, "2.5", 2.5},
        {"comma text to double", QVariant::String, QVariant::Double, "2,5", 2.5},
        {"no number to double", QVariant::String, QVariant::Double, "abc", QVariant()},
        {"int to text", QVariant::Int, QVariant::String, 7, "7"},
        {"double to text", QVariant::Double, QVariant::String, 0.25, "0.25"},
        {"bool to text", QVariant::Bool, QVariant::String, true, "true"},
    };
    for (const auto &row : rows) {
        const auto converter = Analysis::AnalysisOverwriteValueConverters.find({row.from, row.to});
        // Fatal, because the end iterator must not be dereferenced below. The rows after a missing
        // converter are then not tested.
        ASSERT_NE(converter, Analysis::AnalysisOverwriteValueConverters.cend()) << row.name;
        const QVariant result = (*converter)(row.input);
        // Validity is compared on its own, so that an invalid result cannot pass for a converted
        // zero or the other way round.
        EXPECT_EQ(result.isValid(), row.expected.isValid()) << row.name;
        EXPECT_EQ(result, row.expected) << row.name;
    }
    // The ten rows use six distinct type pairs: text to int, bool and double, and each of these
    // back to text. A new converter therefore needs a new size here and rows of its own.
    EXPECT_EQ(Analysis::AnalysisOverwriteValueConverters.size(), 6);
    EXPECT_FALSE(
        Analysis::AnalysisOverwriteValueConverters.contains({QVariant::Int, QVariant::Double}));
}

// The entries of this suite live in memory, so no storage is opened; what it needs from the base
// fixture is the application data and the registered parsers.
class TimeDataReaderTest : public TestDataTest
{};

TEST_F(TimeDataReaderTest, ReadersGiveTheTestReferenceOfTheirEntryType)
{
    // One category for each of the two entry types, so both kinds of reader are exercised.
    const QString vlf = Analysis::TimeDataCategories.at(0);
    const QString leakage = Analysis::TimeDataCategories.at(3);
    // TearDown closes storages only, and these entries belong to none. Unique names keep them
    // apart from entries of other tests.
    const EntryPtr vlfEntry = AddTestDataEntry<VlfVoltageOverTimeV1>(
        QString(), vlf, Testing::UniqueName(QStringLiteral("vlf")));
    const EntryPtr leakageEntry = AddTestDataEntry<LeakageCurrentOverTimeV1>(
        QString(), leakage, Testing::UniqueName(QStringLiteral("leakage")));
    const EntryPtr shotEntry = AddTestDataEntry<ShotV1>(
        QString(), ShotV1::Category(), Testing::UniqueName(QStringLiteral("shot")));
    ASSERT_TRUE(vlfEntry && leakageEntry && shotEntry);
    // Fetches the element again by the uuid that the append returned, as a pointer to const, which
    // is how the readers are called below.
    const auto element = [](const EntryPtr &entry, const QString &uuid) {
        return std::shared_ptr<const Bramlet::AppData::Interfaces::DataElementInterface>(
            entry->getQueryInterface()->getDataElementByUuid(uuid));
    };
    const auto vlfElement =
        element(vlfEntry, AppendTestData(vlfEntry, MakeTestDataEntry<VlfVoltageOverTimeV1>(
                                                       {{"TestRef", QStringLiteral("vlf-test")}})));
    const auto leakageElement = element(
        leakageEntry, AppendTestData(leakageEntry, MakeTestDataEntry<LeakageCurrentOverTimeV1>(
                                                       {{"TestRef", QStringLiteral("lc-test")}})));
    const auto shotElement =
        element(shotEntry, AppendTestData(shotEntry, MakeTestDataEntry<ShotV1>(
                                                         {{"TestRef", QStringLiteral("shot")}})));
    // The elements must exist before the readers are tried: a null element also reads as an empty
    // reference, so the checks for a wrong type would pass without testing anything.
    ASSERT_TRUE(vlfElement && leakageElement && shotElement);

    const auto &readers = Analysis::TimeDataTestReferenceReaders;
    EXPECT_EQ(readers.value(vlf)(vlfElement), "vlf-test");
    EXPECT_EQ(readers.value(leakage)(leakageElement), "lc-test");
    // A value of another type reads as a default entry of the reader's type: no reference.
    EXPECT_EQ(readers.value(vlf)(shotElement), "");
    // The voltage element does carry a TestRef, "vlf-test". The empty answer shows that the type
    // of the value decides, not the mere presence of the property.
    EXPECT_EQ(readers.value(leakage)(vlfElement), "");
    EXPECT_EQ(readers.value(vlf)(nullptr), "");
}

} // namespace
} // namespace PellwickTests
