// The entries of a test and its shots: their stored form, the core-name rule of their readers,
// the test's validity, the meta information's dates and the summary's statistics.
#include "Entries/EntryComparison.h"
#include "Entries/ParserRoundTrip.h"
#include "Entries/TestEntries.h"

#include <CommonDRELM/DataEntryParser.h>
#include <CommonDRELM/DataEntryParserRegistry.h>
#include <CommonDRELM/DataEntryRawData.h>
#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Calibration/DacPdCalibrationV1.h>
#include <CommonDRELM/Entries/Device/DacDeviceV1.h>
#include <CommonDRELM/Entries/NestedEntryDefault.h>
#include <CommonDRELM/Entries/Test/ConfigurationV1.h>
#include <CommonDRELM/Entries/Test/DacResultV1.h>
#include <CommonDRELM/Entries/Test/DacStatisticsContainerV1.h>
#include <CommonDRELM/Entries/Test/DacTestProcedureEntryV1.h>
#include <CommonDRELM/Entries/Test/DacTestSummaryV1.h>
#include <CommonDRELM/Entries/Test/LeakageCurrentOverTimeV1.h>
#include <CommonDRELM/Entries/Test/MetaInformationV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Entries/Test/TestShotReferenceV1.h>
#include <CommonDRELM/Entries/Test/TestV1.h>
#include <CommonDRELM/Entries/Test/VlfResultV1.h>
#include <CommonDRELM/Entries/Test/VlfVoltageOverTimeV1.h>

#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Logging/LogHandler.h>
#include <Utilities/Conversion/SpecificationLoader.h>
#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppData/Interfaces/DataElementRegistrationInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <Testing/ChildProcess.h>
#include <Testing/Helpers.h>
#include <Testing/LogCapture.h>
#include <Testing/TimeZone.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QLocale>
#include <QPair>
#include <QString>
#include <QVariantList>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace TrastorTests {
namespace {

using CommonDRELM::DataEntry;
using CommonDRELM::DataEntryConstPtr;
using CommonDRELM::Entries::NestedEntryDefault;
using CommonDRELM::Entries::Calibration::DacPdCalibrationV1;
using CommonDRELM::Entries::Device::DacDeviceV1;
using CommonDRELM::Entries::Test::ConfigurationV1;
using CommonDRELM::Entries::Test::ResultValueKey;
namespace ResultValues = CommonDRELM::Entries::Test::ResultValues;
using CommonDRELM::Entries::Test::DacResultV1;
using CommonDRELM::Entries::Test::DacStatisticsContainerV1;
using CommonDRELM::Entries::Test::DacTestProcedureEntryV1;
using CommonDRELM::Entries::Test::DacTestSummaryV1;
using CommonDRELM::Entries::Test::LeakageCurrentOverTimeV1;
using CommonDRELM::Entries::Test::MetaInformationV1;
using CommonDRELM::Entries::Test::ShotV1;
using CommonDRELM::Entries::Test::TestShotReferenceV1;
using CommonDRELM::Entries::Test::TestV1;
using CommonDRELM::Entries::Test::VlfResultV1;
using CommonDRELM::Entries::Test::VlfVoltageOverTimeV1;
using TestEntryStatistics = QMap<QString, DacStatisticsContainerV1>;

// Values compared by content, into nested entries, lists and maps (QVariant compares values of
// these types by address).
bool TestEntryValuesEqual(const QVariant &left, const QVariant &right);

// Equal means the same default state, the same GUID and the same property names in the same order,
// then equal values. Each value goes to TestEntryValuesEqual, which comes back here for nested
// entries, so the two functions recurse together down to plain values.
bool TestEntriesEqual(const DataEntry &left, const DataEntry &right)
{
    if (left.isDefault() != right.isDefault() || left.getGuid() != right.getGuid() ||
        left.getPropertyNames() != right.getPropertyNames())
        return false;
    for (const QString &name : left.getPropertyNames())
        if (!TestEntryValuesEqual(left.get(name), right.get(name)))
            return false;
    return true;
}

bool TestEntryValuesEqual(const QVariant &left, const QVariant &right)
{
    // The exact type counts: an int 0 and an unsigned 0 differ, and so do a bool and a number. A
    // round trip that changes a value's type is therefore seen as a change, even where QVariant's
    // own comparison would convert.
    if (left.userType() != right.userType())
        return false;
    // The types already match here, so the right side is invalid too and the two are equal.
    if (!left.isValid())
        return true;
    // Decided here only when the conversion yields an entry that is not the default one. Otherwise
    // the value falls through to the branches below and is compared by what it holds.
    if (left.canConvert<DataEntry>()) {
        const DataEntry first = DataEntry::FromVariant(left);
        if (!first.isDefault())
            return TestEntriesEqual(first, DataEntry::FromVariant(right));
    }
    if (left.userType() == qMetaTypeId<TestEntryStatistics>()) {
        const auto first = left.value<TestEntryStatistics>();
        const auto second = right.value<TestEntryStatistics>();
        // QMap returns its keys in ascending order, so equal key lists mean the same set of keys,
        // whatever the order of insertion.
        if (first.keys() != second.keys())
            return false;
        for (const QString &key : first.keys())
            if (!TestEntriesEqual(first.value(key), second.value(key)))
                return false;
        return true;
    }
    // The iterable walks registered sequence types, such as a QVector of doubles or a QList of
    // calibrations, and each element is compared with the one at the same index, so order counts.
    // A QStringList would convert as well; it is left to ValuesEqual, which needs no walk into
    // nested content.
    if (left.userType() != QMetaType::QStringList && left.canConvert<QVariantList>()) {
        const auto first = left.value<QSequentialIterable>();
        const auto second = right.value<QSequentialIterable>();
        if (first.size() != second.size())
            return false;
        for (int index = 0; index < first.size(); ++index)
            if (!TestEntryValuesEqual(first.at(index), second.at(index)))
                return false;
        return true;
    }
    return ValuesEqual(left, right);
}

// A copy of what T's parser reads, T's defaults when it reads nothing.
template<typename T> T TestEntryRead(const QByteArray &raw)
{
    // A read that yields nothing looks the same as a read of an entry at its defaults. Tests that
    // must tell the two apart therefore write values that differ from the defaults.
    const auto parsed = ReadThroughParser<T>(raw);
    return parsed ? *parsed : T();
}

// One simple nested entry type fills properties such as the raw data, the environment and the
// period data. The label and the number tell one use from another.
QVariant TestEntryInner(const char *label, double value)
{
    return QVariant::fromValue(MakeInner(QString::fromLatin1(label), value));
}

// The parameter type fixes the variant's type to QVector<double>. A braced list at the caller,
// even an empty one, thus has the type that TestEntryValuesEqual demands.
QVariant TestEntrySamples(const QVector<double> &samples)
{
    return QVariant::fromValue(samples);
}

// Given in UTC, so that the local time a test shows depends on nothing but the zone the test sets.
const QDateTime TestEntryStart(QDate(2024, 3, 1), QTime(10, 30), Qt::UTC);

// One entry type: its stored names, its properties with their defaults and an entry of it with
// every value other than its default. Defaults taken from the clock are checked apart.
struct TestEntryRow
{
    // The name under which Qt's meta type system knows the type. It is taken from the type itself,
    // so the first test compares it with a written-out list.
    QString metaTypeName;
    QString guid;
    QString category;
    QStringList properties;
    // Matches properties index by index. An invalid value marks a default taken from the clock;
    // the tests skip those by property name.
    QVariantList defaults;
    // Readers of the type give an empty core name the default core.
    bool readsCoreName = false;
    // These functions hide the concrete entry type, so that rows for different types fit into one
    // list and the tests can loop over them without knowing the type.
    std::function<void()> checkType;
    // Builds a new entry at each call, so a creation time in it is the time of that call.
    std::function<DataEntry()> fresh;
    std::function<DataEntry()> filled;
    std::function<DataEntry(const DataEntry &)> roundTrip;
    std::function<DataEntry(const QByteArray &)> read;
};

// The GUID and the category come in as literals and are later compared with what T reports. A
// change to either in the type then fails a test, instead of leaving entries already stored
// without a reader. The properties and their defaults are split into two parallel lists.
template<typename T>
TestEntryRow MakeTestEntryRow(const char *guid, const char *category,
                              const QList<QPair<QString, QVariant>> &properties,
                              const std::function<void(T &)> &fill, bool readsCoreName = false)
{
    TestEntryRow row;
    row.metaTypeName = QString::fromLatin1(QMetaType::typeName(qMetaTypeId<T>()));
    row.guid = QString::fromLatin1(guid);
    row.category = QString::fromLatin1(category);
    for (const auto &property : properties) {
        row.properties << property.first;
        row.defaults << property.second;
    }
    row.readsCoreName = readsCoreName;
    // The closure takes a copy of the row as filled so far: names and defaults, but none of the
    // functions, which are set afterwards. A reference would dangle once the local row is
    // returned.
    row.checkType = [expected = row] {
        EXPECT_EQ(T::Guid(), expected.guid);
        EXPECT_EQ(T::Category(), expected.category);
        EXPECT_EQ(T::Version(), QStringLiteral("v1"));
        // The parser key is the category with the version appended, for example
        // "drelm_dac_shot_v1" for a shot.
        EXPECT_EQ(CommonDRELM::DataEntryParserKey<T>(), expected.category + "_v1");
        const QString name = expected.metaTypeName;
        // QMetaType::type gives 0 for a name nobody registered, so these three checks fail if the
        // shared pointer, const pointer or list form of the type is not known under exactly this
        // name. For a shot the first is "CommonDRELM::Entries::Test::ShotV1Ptr".
        EXPECT_EQ(QMetaType::type((name + "Ptr").toLatin1()), qMetaTypeId<std::shared_ptr<T>>());
        EXPECT_EQ(QMetaType::type((name + "ConstPtr").toLatin1()),
                  qMetaTypeId<std::shared_ptr<const T>>());
        EXPECT_EQ(QMetaType::type(("QList<" + name + ">").toLatin1()), qMetaTypeId<QList<T>>());
        // A shared pointer to T has to convert to the general const entry pointer, which for a
        // QVariant takes a registered converter.
        EXPECT_TRUE(
            QVariant::fromValue(std::make_shared<T>()).template canConvert<DataEntryConstPtr>());
    };
    row.fresh = [] { return DataEntry(T()); };
    // The fill function is copied into the closure, as the caller's argument does not outlive the
    // building of the row.
    row.filled = [fill] {
        T entry;
        fill(entry);
        return DataEntry(entry);
    };
    row.roundTrip = [](const DataEntry &entry) {
        // WriteThroughParser is called with the concrete type, so the values are copied by name
        // into a new T first. The GUID of the written entry is therefore T's own, not one carried
        // over from the argument.
        T typed;
        for (const QString &name : entry.getPropertyNames())
            typed.set(name, entry.get(name));
        return DataEntry(TestEntryRead<T>(WriteThroughParser(typed)));
    };
    row.read = [](const QByteArray &raw) { return DataEntry(TestEntryRead<T>(raw)); };
    return row;
}

// The rows stand in the same order as the expected names in the first test, which pairs them by
// index; a new type has to be added at the same place in both. In each row the properties stand in
// the order in which the type lists them, since that order is compared too.
QList<TestEntryRow> TestEntryRows()
{
    using P = QList<QPair<QString, QVariant>>;
    const QString empty = QStringLiteral("");
    const QVariant doubles = TestEntrySamples({});
    // "Create" and "MetaData" are filled by the clock; checked apart.
    const QVariant clock;
    return {
        MakeTestEntryRow<MetaInformationV1>(
            "{05C23934-0529-4799-BD43-30E770707DA3}", "drelm_dac_test_meta",
            P{{"Create", clock},
              {"Start", QDateTime()},
              {"End", QDateTime()},
              {"Status", 0},
              {"Comment", QString()},
              {"InfoText", QString()},
              {"Flags", 0}},
            [](MetaInformationV1 &entry) {
                entry.set("Create", QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58), Qt::UTC));
                entry.set("Start", TestEntryStart);
                // 5400 seconds are 90 minutes, so the test ends at 12:00 UTC.
                entry.set("End", TestEntryStart.addSecs(5400));
                entry.set("Status", 5);
                entry.set("Comment", QStringLiteral("joint 3 warm"));
                entry.set("InfoText", QStringLiteral("Imported Measurement V1"));
                // Cast to int, the type of the default 0. An enum value put into the variant would
                // have another type.
                entry.set("Flags", int(MetaInformationV1::ImportedMeasurement));
            }),
        MakeTestEntryRow<TestV1>("{8F8467BF-6BF9-1014-B994-71C5C11865E5}",
                                 "drelm_dac_test_complete",
                                 P{{"MetaData", clock},
                                   {"Configuration", QVariant::fromValue(ConfigurationV1())},
                                   {"UsedDevices", QStringList()},
                                   {"MeasureMode", QString()}},
                                 [](TestV1 &entry) {
                                     // Setting some of the nested values is enough: nested entries
                                     // are compared property by property, so one difference makes
                                     // the whole value differ from its default.
                                     MetaInformationV1 meta;
                                     meta.set("Start", TestEntryStart);
                                     meta.set("Flags", int(MetaInformationV1::RecordedMeasurement));
                                     ConfigurationV1 configuration;
                                     configuration.set("CableRef", QStringLiteral("cable-1"));
                                     configuration.set("TesterRef", QStringLiteral("person-2"));
                                     entry.set("MetaData", QVariant::fromValue(meta));
                                     entry.set("Configuration", QVariant::fromValue(configuration));
                                     entry.set("UsedDevices", QStringList{"DAC-0815", "DAC-4711"});
                                     entry.set("MeasureMode", QStringLiteral("vlf_mode"));
                                 }),
        MakeTestEntryRow<TestShotReferenceV1>(
            "{1E2C2D26-6BFA-1014-B07F-EE227F47A826}", "drelm_dac_test_shot_reference",
            P{{"TestRef", empty}, {"ShotDataRef", empty}},
            [](TestShotReferenceV1 &entry) {
                entry.set("TestRef", QStringLiteral("{6f1c2e0a-0d4b-4a57-9d1e-3c0b8f2a7e41}"));
                entry.set("ShotDataRef", QStringLiteral("{0a9d7c31-54e2-4b8f-a1c6-2e7f9b3d8c50}"));
            }),
        MakeTestEntryRow<ShotV1>(
            "{4193A729-6BFC-1014-82D3-5B618592054E}", "drelm_dac_shot",
            P{{"CoreName", empty},
              {"TestRef", empty},
              {"RawData",
               NestedEntryDefault("CommonDRELM::Entries::Results::Space2D::DacRawDataV1")},
              {"Environment",
               NestedEntryDefault(
                   "CommonDRELM::Entries::Results::Space1D::DacEnvironmentConditionV1")},
              {"TargetVoltage", 0.0},
              {"Gain", 0U},
              {"MeasurementType", 0U},
              {"AvailableForAnalysis", 0U},
              {"PdCalibrations", QVariant::fromValue(QList<DacPdCalibrationV1>())},
              {"Device", QVariant::fromValue(DacDeviceV1())}},
            [](ShotV1 &entry) {
                // Not empty, since the readers of this type replace an empty core name and the
                // round trip would then not give back what was written.
                entry.set("CoreName", QStringLiteral("L2"));
                entry.set("TestRef", QStringLiteral("test-9"));
                entry.set("RawData", TestEntryInner("raw", 1.0));
                entry.set("Environment", TestEntryInner("environment", 21.5));
                entry.set("TargetVoltage", 12.5);
                entry.set("Gain", 3U);
                entry.set("MeasurementType", 2U);
                // The default is an unsigned 0, while this is a bool. The entry keeps the type it
                // is given, and the round trip has to return a bool as well.
                entry.set("AvailableForAnalysis", true);
                DacPdCalibrationV1 calibration;
                calibration.set("PdCalibration", 2.5);
                entry.set("PdCalibrations",
                          QVariant::fromValue(QList<DacPdCalibrationV1>{calibration}));
                DacDeviceV1 device;
                // The first property is found by position, so this row does not depend on what the
                // device type calls it.
                device.set(device.getPropertyNames().first(), QStringLiteral("DAC-0815"));
                entry.set("Device", QVariant::fromValue(device));
            },
            true),
        MakeTestEntryRow<DacTestSummaryV1>(
            "{A8489611-6BF6-1014-BB12-02057F47A826}", "drelm_dac_test_summary",
            P{{"TestRef", empty},
              {"TestResult", empty},
              {"U0", 0.0},
              {"Topology", quint64(0)},
              {"TestProcedureLive", QVariant::fromValue(QList<DacTestProcedureEntryV1>())},
              {"Statistics", QVariant::fromValue(TestEntryStatistics())}},
            [](DacTestSummaryV1 &entry) {
                entry.set("TestRef", QStringLiteral("test-9"));
                // A list of strings, although the default is an empty string; the round trip has
                // to bring back the list as a list.
                entry.set("TestResult", QStringList{"E:invalid_cable", "W:noise"});
                entry.set("U0", 12.0);
                entry.set("Topology", quint64(3));
                // The second entry has the earlier timestamp, 10 after 20. Lists are compared
                // index by index, so a reader or writer that sorted the procedure by time or by
                // core would fail the round trip.
                entry.set(
                    "TestProcedureLive",
                    QVariant::fromValue(QList<DacTestProcedureEntryV1>{
                        DacTestProcedureEntryV1::CreateDacTestProcedureEntry("L2", 6.0, 1e-9, 20),
                        DacTestProcedureEntryV1::CreateDacTestProcedureEntry("L1", 12.0, 3e-9,
                                                                             10)}));
                // The keys mix plain base names with one that carries a core, as the map treats
                // both as ordinary keys. The containers are filled from different samples, so one
                // stored under another's key would be noticed.
                entry.set("Statistics",
                          QVariant::fromValue(TestEntryStatistics{
                              {"QMax", DacStatisticsContainerV1::FromSamples({{0, 1}, {1, 3}})},
                              {"QMaxL2", DacStatisticsContainerV1::FromSamples({{0, 2}})},
                              {"Capacitance", DacStatisticsContainerV1::FromSamples({{0, 5}})}}));
            }),
        MakeTestEntryRow<DacTestProcedureEntryV1>(
            "{74A9A16A-6C01-1014-8E02-32647F47A826}", "drelm_dac_test_procedure_entry",
            P{{"CoreName", empty},
              {"TargetVoltage", 0.0},
              {"Timestamp", quint64(0)},
              {"QMax", 0.0}},
            [](DacTestProcedureEntryV1 &entry) {
                // Replaces the whole entry instead of setting its properties one by one. The
                // timestamp needs more than 32 bits, so a narrowing on the way through the parser
                // would show.
                entry = DacTestProcedureEntryV1::CreateDacTestProcedureEntry("L3", 18.0, 2e-9,
                                                                             1700000000000ULL);
            }),
        MakeTestEntryRow<VlfResultV1>(
            "{C3AEFCC5-9ED5-4688-BDF1-0DFAD2E08004}", "drelm_dac_shot_vlf_result",
            P{{"ShotDataRef", empty},
              {"PeriodData",
               NestedEntryDefault("CommonDRELM::Entries::Results::Space2D::PeriodV1")},
              {"VoltageSamples", doubles},
              {"TargetVoltage", 0.0},
              {"QMax", 0.0},
              {"Frequency", 0.0}},
            [](VlfResultV1 &entry) {
                entry.set("ShotDataRef", QStringLiteral("shot-4"));
                entry.set("PeriodData", TestEntryInner("period", 2.0));
                entry.set("VoltageSamples", TestEntrySamples({-1.5, 0.0, 1.5}));
                entry.set("TargetVoltage", 24.0);
                entry.set("QMax", 4e-9);
                entry.set("Frequency", 0.1);
            }),
        MakeTestEntryRow<VlfVoltageOverTimeV1>(
            "{95CA20FF-6C05-1014-9672-76847F47A826}", "drelm_dac_vlf_voltage_over_time",
            P{{"TestRef", empty}, {"CoreName", empty}, {"VoltageOverTimeSamples", doubles}},
            [](VlfVoltageOverTimeV1 &entry) {
                entry.set("TestRef", QStringLiteral("test-9"));
                entry.set("CoreName", QStringLiteral("L3"));
                entry.set("VoltageOverTimeSamples",
                          TestEntrySamples({1.7e12, 0.0, 1.7e12 + 4995, 18.0}));
            },
            true),
        MakeTestEntryRow<LeakageCurrentOverTimeV1>(
            "{B60278A9-6DC9-1014-90E4-B8D6219F191C}", "drelm_dac_leakage_current_over_time",
            P{{"TestRef", empty}, {"CoreName", empty}, {"LeakageCurrentOverTimeSamples", doubles}},
            [](LeakageCurrentOverTimeV1 &entry) {
                entry.set("TestRef", QStringLiteral("test-9"));
                entry.set("CoreName", QStringLiteral("L2"));
                entry.set("LeakageCurrentOverTimeSamples", TestEntrySamples({1.7e12, 2.5e-6}));
            },
            true),
    };
}

// The entry as its readers give it back: an empty core name becomes the default core.
DataEntry TestEntryAsRead(const TestEntryRow &row, DataEntry entry)
{
    // The flag is needed beside the test for an empty name: DacTestProcedureEntryV1 has a CoreName
    // as well, but its readers leave an empty one empty. The rule holds for the shot and the two
    // courses over time, whose rows pass true.
    if (row.readsCoreName && entry.get("CoreName").toString().isEmpty())
        entry.set("CoreName", QStringLiteral("L1"));
    return entry;
}

TEST(TestEntries, TypesKeepTheirStoredNamesAndPropertiesInOrder)
{
    // Written out in full because each row takes its name from the type itself. Without this list
    // a renamed type would go unnoticed here, while entries stored under the old name could no
    // longer be matched to it.
    const QStringList expectedNames = {"CommonDRELM::Entries::Test::MetaInformationV1",
                                       "CommonDRELM::Entries::Test::TestV1",
                                       "CommonDRELM::Entries::Test::TestShotReferenceV1",
                                       "CommonDRELM::Entries::Test::ShotV1",
                                       "CommonDRELM::Entries::Test::DacTestSummaryV1",
                                       "CommonDRELM::Entries::Test::DacTestProcedureEntryV1",
                                       "CommonDRELM::Entries::Test::VlfResultV1",
                                       "CommonDRELM::Entries::Test::VlfVoltageOverTimeV1",
                                       "CommonDRELM::Entries::Test::LeakageCurrentOverTimeV1"};
    const QList<TestEntryRow> rows = TestEntryRows();
    // An assertion that ends the test, since the loop indexes both lists with the same number.
    ASSERT_EQ(rows.size(), expectedNames.size());
    for (int index = 0; index < rows.size(); ++index) {
        const TestEntryRow &row = rows.at(index);
        SCOPED_TRACE(row.metaTypeName.toStdString());
        EXPECT_EQ(row.metaTypeName, expectedNames.at(index));
        row.checkType();
        const DataEntry entry = row.fresh();
        // A freshly built typed entry already counts as a real one; only an entry without a type,
        // as DataEntry() makes it, is the default.
        EXPECT_FALSE(entry.isDefault());
        EXPECT_EQ(entry.getPropertyNames(), row.properties);
        for (int property = 0; property < row.properties.size(); ++property) {
            const QString &name = row.properties.at(property);
            // A new entry's creation time is the current time, and the meta data nested in a new
            // test contains one too, so neither has a fixed default to compare with. The next test
            // checks both.
            if (name != "Create" && name != "MetaData") {
                EXPECT_TRUE(TestEntryValuesEqual(entry.get(name), row.defaults.at(property)))
                    << name.toStdString() << " holds " << entry.get(name).typeName();
            }
        }
    }
}

TEST(TestEntries, TheMetaInformationIsCreatedNowInUtcAlsoInsideANewTest)
{
    // The two clock readings enclose both constructions, so each creation time has to lie between
    // them. The bounds are inclusive because all of it can happen within one millisecond.
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const MetaInformationV1 meta;
    const TestV1 test;
    const QDateTime after = QDateTime::currentDateTimeUtc();
    const QDateTime created = meta.get("Create").toDateTime();
    // Checked apart, because QDateTime compares instants: a creation time kept in local time would
    // pass the range checks below just as well.
    EXPECT_EQ(created.timeSpec(), Qt::UTC);
    EXPECT_LE(before, created);
    EXPECT_LE(created, after);
    // The nested meta information is built by the test's own construction, not copied from the one
    // above, so it has to lie in the same range by itself.
    const QDateTime nested =
        test.get("MetaData").value<MetaInformationV1>().get("Create").toDateTime();
    EXPECT_LE(before, nested);
    EXPECT_LE(nested, after);
}

TEST(TestEntries, ValuesRoundTripThroughTheParserAndAForeignGuidGivesDefaults)
{
    // A result entry, which is none of the types in the rows. Its stored GUID therefore matches no
    // reader in the loop, and each has to answer with its own defaults rather than take over
    // properties of the same name, such as TargetVoltage.
    DacResultV1 result;
    result.set("ShotDataRef", QStringLiteral("shot-1"));
    result.set("TargetVoltage", 9.0);
    result.set("Frequency", 0.1);
    const QByteArray foreign = WriteThroughParser(result);
    for (const TestEntryRow &row : TestEntryRows()) {
        SCOPED_TRACE(row.metaTypeName.toStdString());
        const DataEntry fresh = row.fresh();
        const DataEntry filled = row.filled();
        // Guards the round trip below. A property left at its default would come back right even
        // if the parser dropped it, so each value of the filled entry has to differ from the fresh
        // one.
        for (const QString &name : row.properties)
            EXPECT_FALSE(TestEntryValuesEqual(filled.get(name), fresh.get(name)))
                << name.toStdString() << " is still at its default";
        EXPECT_TRUE(TestEntriesEqual(row.roundTrip(filled), filled));
        // Defaults survive the round trip too, except that an empty core name comes back as "L1"
        // in the types that follow that rule.
        EXPECT_TRUE(TestEntriesEqual(row.roundTrip(fresh), TestEntryAsRead(row, fresh)));
        // Read right after construction, so that the clock's defaults are those of fresh.
        const DataEntry read = row.read(foreign);
        const DataEntry expected = TestEntryAsRead(row, row.fresh());
        // Compared by property and not with TestEntriesEqual, since the two entries were built at
        // different moments and their creation times need not agree.
        for (const QString &name : row.properties) {
            if (name != "Create" && name != "MetaData") {
                EXPECT_TRUE(TestEntryValuesEqual(read.get(name), expected.get(name)))
                    << name.toStdString();
            }
        }
    }
}

TEST(TestEntries, EveryParserIsWithTheDataRepository)
{
    const auto repository = Utilities::GetAppDataRepositoryInterface();
    ASSERT_TRUE(repository) << "the framework core is not loaded";
    // Parsers wait in the registry until they are handed to the repository. Without this call the
    // keys could still be free, and the attempts below would succeed instead of being refused.
    CommonDRELM::DataEntryParserRegistry::getInstance()->registerPendingParsers();
    const auto elements = repository->getElementRegistrationInterface();
    // The creator makes a parser for an unrelated type. Which one does not matter, as the
    // registration is expected to be refused because of its key alone.
    const auto creator = [] {
        return std::make_shared<CommonDRELM::DataEntryParser<InnerEntryV1>>();
    };
    for (const TestEntryRow &row : TestEntryRows()) {
        const QString key = row.category + "_v1";
        // A refusal is the proof: the key is already taken, so the type has its parser. A
        // registration that succeeds means that nobody had registered one.
        EXPECT_FALSE(elements->registerDataElementType(Bramlet::AppData::Custom, key, creator))
            << key.toStdString() << " has no parser yet";
    }
}

TEST(TestEntries, SearchableFlagsCaptionsAndIconsFollowEachType)
{
    // type/property -> caption; listed properties are searchable unless marked otherwise.
    const QMap<QString, QString> captions = {{"MetaInformationV1/Create", "Measurement time"},
                                             {"MetaInformationV1/Start", "Start time"},
                                             {"MetaInformationV1/End", "End time"},
                                             {"MetaInformationV1/Status", "Measurement status"},
                                             {"MetaInformationV1/Comment", "Comment"},
                                             {"MetaInformationV1/InfoText", "Detailed information"},
                                             {"TestV1/UsedDevices", "DAC Device(s)"},
                                             {"TestV1/MeasureMode", "Measurement Type"},
                                             {"ShotV1/TargetVoltage", "Target Voltage"},
                                             {"DacTestSummaryV1/TestResult", "Test Result"}};
    // These two have a caption of their own and yet cannot be searched, which is why having a
    // caption alone does not decide the expected flag.
    const QStringList unsearchable = {"MetaInformationV1/InfoText", "DacTestSummaryV1/TestResult"};
    // The test's icons come with the cable-test module, not with this library.
    const QStringList withIcon = {"MetaInformationV1/Create", "MetaInformationV1/Start",
                                  "MetaInformationV1/End", "MetaInformationV1/Comment"};
    for (const TestEntryRow &row : TestEntryRows()) {
        const DataEntry entry = row.fresh();
        for (const QString &name : row.properties) {
            // The last part of the type name after "::" joined with the property, so
            // "CommonDRELM::Entries::Test::ShotV1" and "Gain" give "ShotV1/Gain".
            const QString key = row.metaTypeName.section(QStringLiteral("::"), -1) + "/" + name;
            const CommonDRELM::DataEntryProperty property = entry.getProperty(name);
            // For example "TestV1/UsedDevices" has a caption and is not in the exception list, so
            // it must be searchable; "MetaInformationV1/InfoText" is in both and must not be;
            // "ShotV1/Gain" is in neither and must not be.
            EXPECT_EQ(property.isSearchable(),
                      captions.contains(key) && !unsearchable.contains(key))
                << key.toStdString();
            // A property without an entry in the table shows its own name, so "ShotV1/Gain" is
            // expected to read "Gain".
            EXPECT_EQ(property.getDescription(), captions.value(key, name)) << key.toStdString();
            // An icon whose image is missing is not null, but draws nothing.
            EXPECT_EQ(!property.getIcon().pixmap(16).isNull(), withIcon.contains(key))
                << key.toStdString();
        }
    }
}

// Writes and reads a course over time in a process that has built no entry; prints "ok".
const Testing::ChildMainRegistration
    TestEntryOverTimeChild("trastor-vlf-over-time", [](const QStringList &) {
        // Timestamps in the order of 1.7e12 next to small voltages. A double holds such whole
        // numbers exactly, so the samples can be compared with plain equality. A float could not:
        // near 1.7e12 its steps are 131072 wide, and the 4995 and 5000 would be lost.
        const QVector<double> pairs = {1.7e12, 0.0, 1.7e12 + 4995, -18.0, 1.7e12 + 5000, 18.0};
        VlfVoltageOverTimeV1 course;
        course.set("TestRef", QStringLiteral("test-9"));
        course.set("CoreName", QStringLiteral("L2"));
        course.set("VoltageOverTimeSamples", QVariant::fromValue(pairs));
        const QByteArray raw = WriteThroughParser(course);
        const VlfVoltageOverTimeV1 read = TestEntryRead<VlfVoltageOverTimeV1>(raw);
        const QVariant samples = read.get("VoltageOverTimeSamples");
        // Any mismatch ends the child with code 1 and without a line, so the parent sees both the
        // missing "ok" and the exit code. The type is checked before the values because value() on
        // another type may convert or give an empty vector, which would hide what went wrong.
        if (raw.isEmpty() || samples.userType() != qMetaTypeId<QVector<double>>() ||
            samples.value<QVector<double>>() != pairs || read.get("CoreName").toString() != "L2" ||
            read.get("TestRef").toString() != "test-9")
            return 1;
        printf("ok\n");
        // Output into a pipe is buffered in blocks; the flush hands the line over at once to the
        // parent waiting for it.
        fflush(stdout);
        return 0;
    });

// Within the test program other tests may already have built entries and so registered the types
// this entry needs. A separate process shows that the course over time can be written and read
// with its own registrations alone.
TEST(TestEntries, VoltageOverTimeRoundTripsInAProcessThatBuiltNoOtherEntry)
{
    QProcess child;
    Testing::StartChild(child, QStringLiteral("trastor-vlf-over-time"));
    // The line is read before the wait for the end, since the child writes it while it is still
    // running.
    EXPECT_EQ(Testing::ReadChildLine(child), QStringLiteral("ok"));
    // The child may have ended while its line was awaited; waiting then reports false.
    ASSERT_TRUE(Testing::WaitForChildEnd(child));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
}

// Reads of one type with a core name: through the parser, as a value in a QVariant, in a list,
// and from an element without raw data.
struct TestEntryCoreNameReader
{
    const char *type;
    std::function<QString(const QString &)> readBack;
    // Goes through the stream operators of a list in a QVariant instead of the parser, so it
    // checks that the core-name rule holds on that way of reading too.
    std::function<QStringList(const QStringList &)> readList;
    std::function<QString()> readEmpty;
    // Gives the core name, a bar, and then the names of all other properties that are not at their
    // default. "L1|" thus means that nothing but the core name was changed.
    std::function<QString(const QByteArray &)> readForeign;
};

// Builds the four ways of reading for one type. The closures that write an entry hold a copy of
// make, so the returned reader does not depend on locals of this function.
template<typename T> TestEntryCoreNameReader MakeTestEntryCoreNameReader(const char *type)
{
    const auto make = [](const QString &core) {
        T entry;
        entry.set("CoreName", core);
        return entry;
    };
    return {type,
            [make](const QString &core) {
                return TestEntryRead<T>(WriteThroughParser(make(core))).get("CoreName").toString();
            },
            [make](const QStringList &cores) {
                QList<T> entries;
                for (const QString &core : cores)
                    entries << make(core);
                // The stream for writing ends with its block before the same bytes are opened for
                // reading.
                QByteArray raw;
                {
                    QDataStream out(&raw, QIODevice::WriteOnly);
                    out << QVariant::fromValue(entries);
                }
                QDataStream in(raw);
                QVariant value;
                in >> value;
                QStringList read;
                for (const T &entry : value.value<QList<T>>())
                    read << entry.get("CoreName").toString();
                return read;
            },
            [] { return TestEntryRead<T>(QByteArray()).get("CoreName").toString(); },
            [](const QByteArray &raw) {
                const T read = TestEntryRead<T>(raw);
                QString others;
                // Compared with a new T, so a value taken over from the foreign entry shows up by
                // name in the failure message.
                for (const QString &name : read.getPropertyNames())
                    if (name != "CoreName" && !TestEntryValuesEqual(read.get(name), T().get(name)))
                        others += name + " ";
                return read.get("CoreName").toString() + "|" + others;
            }};
}

TEST(TestEntryCoreName, AnEmptyCoreNameReadsAsL1AndAnyOtherStays)
{
    // An entry of another type with another GUID: the readers must ignore its content and still
    // apply the core-name rule to their defaults.
    const QByteArray foreign = WriteThroughParser(MakeInner(QStringLiteral("foreign"), 2.0));
    const TestEntryCoreNameReader readers[] = {
        MakeTestEntryCoreNameReader<ShotV1>("shot"),
        MakeTestEntryCoreNameReader<VlfVoltageOverTimeV1>("voltage over time"),
        MakeTestEntryCoreNameReader<LeakageCurrentOverTimeV1>("leakage current over time")};
    for (const auto &reader : readers) {
        SCOPED_TRACE(reader.type);
        EXPECT_EQ(reader.readBack(""), "L1");
        EXPECT_EQ(reader.readBack("L3"), "L3");
        // Each element is treated for itself: the empty names at both ends become "L1", while "L2"
        // between them stays.
        EXPECT_EQ(reader.readList({"", "L2", ""}), (QStringList{"L1", "L2", "L1"}));
        EXPECT_EQ(reader.readEmpty(), "L1");
        EXPECT_EQ(reader.readForeign(foreign), "L1|");
    }
    // Construction and copies leave the core name as it is.
    EXPECT_EQ(ShotV1().get("CoreName").toString(), "");
    // Converting a value to the general entry type is no read from storage, so the empty name has
    // to stay empty here.
    EXPECT_EQ(QVariant::fromValue(VlfVoltageOverTimeV1()).value<DataEntry>().get("CoreName"),
              QString(""));
}

TEST(TestShot, KnowsARawDataReferenceOnlyOfTheReferenceType)
{
    ShotV1 shot;
    EXPECT_FALSE(shot.hasRawDataReference());
    // None of these counts as a reference: no value, a text that looks like one, a nested entry of
    // another type, and the unset default of the raw data itself. The decision rests on the type
    // of the value, not on the property being set.
    for (const QVariant &value :
         {QVariant(), QVariant(QStringLiteral("{raw}")), TestEntryInner("raw", 1.0),
          NestedEntryDefault("CommonDRELM::Entries::Results::Space2D::DacRawDataV1")}) {
        shot.set("RawData", value);
        EXPECT_FALSE(shot.hasRawDataReference()) << value.typeName();
    }
    EXPECT_EQ(ShotV1::ImportedCategory(), "drelm_dac_shot_imported");
    // The entry keeps whatever type it is given, as the shot import relies on.
    EXPECT_TRUE(shot.set("AvailableForAnalysis", true));
    // The default of this property is an unsigned number. Setting a bool replaces the type as well
    // and does not convert it back.
    EXPECT_EQ(shot.get("AvailableForAnalysis").userType(), QMetaType::Bool);
}

// Lets the test see debug messages while it lives.
struct TestEntryDebugLogLevel
{
    // The end sets the level to LOG, whatever level was set before, so instances are not meant to
    // be nested.
    TestEntryDebugLogLevel() { Shared::Logging::LogHandler::SetLogLevel(Shared::Logging::DEBUG); }
    ~TestEntryDebugLogLevel() { Shared::Logging::LogHandler::SetLogLevel(Shared::Logging::LOG); }
};

// A test whose every check passes, for the cases to break one at a time.
TestV1 TestEntryValidTest()
{
    ConfigurationV1 configuration;
    configuration.set("CableRef", QStringLiteral("cable-1"));
    configuration.set("LocationRef", QStringLiteral("location-1"));
    configuration.set("TesterRef", QStringLiteral("person-1"));
    // The meta data stays as the constructor makes it, since the checks below show that validity
    // does not depend on it.
    TestV1 test;
    test.set("Configuration", QVariant::fromValue(configuration));
    test.set("UsedDevices", QStringList{"DAC-0815"});
    test.set("MeasureMode", QStringLiteral("dac_mode"));
    return test;
}

TEST(TestValidity, NeedsReferencesADeviceAndAModeAndLogsABadConfiguration)
{
    // Makes a change that sets one property of the nested configuration.
    const auto configured = [](const char *name, const QString &value) {
        return [name, value](TestV1 &test) {
            // value() gives a copy, so the changed configuration has to be stored back; without
            // that the test entry would keep the old one.
            auto configuration = test.get("Configuration").value<ConfigurationV1>();
            configuration.set(name, value);
            test.set("Configuration", QVariant::fromValue(configuration));
        };
    };
    // The rows change one thing at a time. Cable, location and tester are required, customer and
    // procedure are not. The message belongs to the configuration alone: a missing device or mode
    // makes the test invalid without it. A new test is invalid through its empty configuration,
    // while an entry reset to the default is invalid before its configuration is looked at.
    const struct
    {
        const char *change;
        std::function<void(TestV1 &)> apply;
        bool valid;
        bool logsConfiguration;
    } rows[] = {
        {"none", [](TestV1 &) {}, true, false},
        {"no cable", configured("CableRef", ""), false, true},
        {"no location", configured("LocationRef", ""), false, true},
        {"no tester", configured("TesterRef", ""), false, true},
        {"no customer", configured("CustomerRef", ""), true, false},
        {"no procedure", configured("ProcedureRef", ""), true, false},
        {"no device", [](TestV1 &test) { test.set("UsedDevices", QStringList()); }, false, false},
        {"one device as text",
         [](TestV1 &test) { test.set("UsedDevices", QStringLiteral("DAC-0815")); }, true, false},
        {"no mode", [](TestV1 &test) { test.set("MeasureMode", QString()); }, false, false},
        {"meta data of another type",
         [](TestV1 &test) { test.set("MetaData", QStringLiteral("meta")); }, true, false},
        {"new", [](TestV1 &test) { test = TestV1(); }, false, true},
        {"default", [](TestV1 &test) { static_cast<DataEntry &>(test) = DataEntry(); }, false,
         false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.change);
        TestV1 test = TestEntryValidTest();
        row.apply(test);
        // The message is a debug message, so the level has to be lowered before isValid runs. Both
        // objects live for one row only, so a message from one case cannot satisfy the next.
        TestEntryDebugLogLevel debug;
        Testing::LogCapture capture;
        EXPECT_EQ(test.isValid(), row.valid);
        EXPECT_EQ(capture.contains("ConfigurationV1::isValid() invalid configuration detected"),
                  row.logsConfiguration);
    }
    const TestV1 valid = TestEntryValidTest();
    const TestV1 read = TestEntryRead<TestV1>(WriteThroughParser(valid));
    // Validity has to survive storage: the nested configuration must come back as its own type, or
    // the references in it could not be found.
    EXPECT_TRUE(read.isValid());
    EXPECT_TRUE(TestEntriesEqual(read, valid));
}

// TZ and the application's "current_language" for one test, put back after it.
class TestEntryZoneAndLanguage
{
public:
    // The zone is a member and is set before the constructor's body runs. At the end the body of
    // the destructor clears the language first, and the zone is put back after it.
    TestEntryZoneAndLanguage(const char *zone, const QVariant &language) : m_zone(zone)
    {
        QCoreApplication::instance()->setProperty("current_language", language);
    }
    ~TestEntryZoneAndLanguage()
    {
        // Setting a dynamic property to an invalid QVariant removes it, so the application is left
        // without a language, not with the one it may have had before.
        QCoreApplication::instance()->setProperty("current_language", QVariant());
    }

private:
    const Testing::TimeZone m_zone;
};

TEST(TestMetaInformation, DatesShowAsLocalTimeInTheLanguagesLongDateAndShortTime)
{
    // Reads the default locale before it is replaced, so that the last line can put it back for
    // later tests.
    const QLocale previous;
    // The rows without a language fall back on the default locale. Fixing it to C makes their
    // patterns the same on every machine.
    QLocale::setDefault(QLocale::c());
    auto meta = std::make_shared<MetaInformationV1>();
    meta->set("Start", TestEntryStart);
    meta->set("Status", 5);
    meta->set("Comment", QStringLiteral("joint 3 warm"));
    meta->set("Flags", 3);
    // The day and month names come from the date-time's own pattern formatting.
    const auto names = [](const char *pattern) {
        // The day is the date of TestEntryStart, which stays 1 March in all three zones below, so
        // one date serves for every expected text.
        return QLocale::system().toString(QDate(2024, 3, 1), QString::fromLatin1(pattern));
    };
    const struct
    {
        // In this notation the sign counts westward: "TST-02:00" lies two hours east of UTC and
        // shows 10:30 UTC as 12:30, while "TST+05:00" lies five hours west and shows 05:30.
        const char *zone;
        QVariant language;
        const char *name;
        // An unset date gives a single space, the separator left between an empty date and an
        // empty time. A property that does not exist gives an empty text, and numbers and texts
        // appear unchanged.
        QString text;
    } rows[] = {
        {"TST-02:00", QLocale(QLocale::German, QLocale::Germany), "Start",
         names("dddd, d. MMMM yyyy") + " 12:30"},
        {"TST+05:00", QLocale(QLocale::German, QLocale::Germany), "Start",
         names("dddd, d. MMMM yyyy") + " 05:30"},
        {"UTC0", QLocale(QLocale::English, QLocale::UnitedStates), "Start",
         names("dddd, MMMM d, yyyy") + " 10:30 AM"},
        // Without a language the default locale's patterns apply.
        {"TST-02:00", QVariant(), "Start", names("dddd, d MMMM yyyy") + " 12:30:00"},
        {"TST-02:00", QVariant(), "End", " "},
        {"TST-02:00", QVariant(), "Status", "5"},
        {"TST-02:00", QVariant(), "Flags", "3"},
        {"TST-02:00", QVariant(), "Comment", "joint 3 warm"},
        {"TST-02:00", QVariant(), "Missing", ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.zone) + " " + row.name);
        TestEntryZoneAndLanguage zone(row.zone, row.language);
        EXPECT_EQ(MetaInformationV1::FormatProperty(meta, row.name), row.text);
    }
    // Without an entry the result is an empty text and not a failure.
    EXPECT_EQ(MetaInformationV1::FormatProperty(nullptr, "Start"), QString());
    QLocale::setDefault(previous);
}

TEST(TestMetaInformation, DateQueriesTakeAnInclusiveRangeWhateverTheZone)
{
    using Range = QPair<QDateTime, QDateTime>;
    auto meta = std::make_shared<MetaInformationV1>();
    const QDateTime end = TestEntryStart.addSecs(3600);
    meta->set("End", end);
    meta->set("Comment", QStringLiteral("cable foo joint"));
    const struct
    {
        const char *name;
        // Dates are queried with a pair of first and last instant, texts with a part of the text.
        QVariant query;
        bool matches;
    } rows[] = {
        {"End", QVariant::fromValue(Range(end, end)), true},
        // The same instant given in another zone.
        {"End", QVariant::fromValue(Range(end.toOffsetFromUtc(7200), end.toOffsetFromUtc(-3600))),
         true},
        {"End", QVariant::fromValue(Range(end.addMSecs(1), end.addSecs(60))), false},
        {"End", QVariant::fromValue(Range(end.addSecs(-60), end.addMSecs(-1))), false},
        {"Start", QVariant::fromValue(Range(end.addDays(-1), end)), false},
        {"Comment", QStringLiteral("foo"), true},
        {"Comment", QStringLiteral("Foo"), false},
    };
    // A zone other than UTC, so that a comparison of wall-clock times instead of instants would
    // give wrong answers in the rows above.
    TestEntryZoneAndLanguage zone("TST-02:00", QVariant());
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The range includes both ends: a pair made of the end time twice matches, while a range
        // that starts one millisecond later or stops one millisecond earlier does not. The start
        // was never set and matches no range. Texts match on a part and by case, so "foo" is found
        // in the comment and "Foo" is not.
        EXPECT_EQ(MetaInformationV1::QueryProperty(meta, row.name, row.query), row.matches);
    }
    EXPECT_FALSE(MetaInformationV1::QueryProperty(nullptr, "End", rows[0].query));
}

TEST(TestMetaInformation, FlagsAreTestedBitByBit)
{
    // The imported flag is the bit of value 1 and the recorded flag that of value 2, so 3 has
    // both. A text that is no number and an invalid value count as no flags.
    const struct
    {
        QVariant flags;
        bool imported;
        bool recorded;
    } rows[] = {{0, false, false}, {1, true, false},    {2, false, true},
                {3, true, true},   {"x", false, false}, {QVariant(), false, false}};
    for (const auto &row : rows) {
        MetaInformationV1 meta;
        meta.set("Flags", row.flags);
        SCOPED_TRACE(row.flags.toString().toStdString());
        EXPECT_EQ(meta.testFlag(MetaInformationV1::ImportedMeasurement), row.imported);
        EXPECT_EQ(meta.testFlag(MetaInformationV1::RecordedMeasurement), row.recorded);
        // Asking for no bits at all is true for every entry, even one whose stored flags cannot be
        // read as a number.
        EXPECT_TRUE(meta.testFlag(MetaInformationV1::Flags(0)));
    }
}

TEST(TestProcedureEntry, MakerStoresEachArgumentUnderItsOwnNameAndType)
{
    // The voltage and the charge are both doubles and lie side by side in the argument list. Their
    // values differ widely, so an exchange of the two would be caught.
    const DacTestProcedureEntryV1 entry =
        DacTestProcedureEntryV1::CreateDacTestProcedureEntry("L1", 12.5, 3.0e-9, 500);
    EXPECT_EQ(entry.get("CoreName"), QVariant(QStringLiteral("L1")));
    EXPECT_EQ(entry.get("TargetVoltage"), QVariant(12.5));
    EXPECT_EQ(entry.get("QMax"), QVariant(3.0e-9));
    EXPECT_EQ(entry.get("Timestamp"), QVariant(quint64(500)));
}

TEST(TestSummary, StatisticsQuantitiesHaveTheirBaseNamesFactorsAndCaptions)
{
    // Collected in the order of the table, which is compared as well, so a new quantity has to be
    // added at its alphabetical place.
    QStringList baseNames;
    for (const ResultValueKey &quantity : DacTestSummaryV1::StatisticsQuantities())
        baseNames.append(quantity.name());
    EXPECT_EQ(baseNames, (QStringList{"Capacitance", "DampingFactor", "Frequency", "QMax",
                                      "QNoiseLevel", "TanDeltaCable", "Temperature"}));
    const struct
    {
        const char *name;
        // The factor turns a stored fraction into the percentage shown: a damping factor of 0.02
        // times 100 reads as 2.0 %. Quantities with factor 1 are left to their converter as they
        // are.
        double factor;
        QString caption;
        const char *converter;
    } rows[] = {{"Capacitance", 1.0, "Capacitance:", "DrelmCapacitanceConversion"},
                {"DampingFactor", 100.0, "Damping Factor:", "PercentageValueConversion"},
                {"Frequency", 1.0, "Frequency:", "DrelmMeasurementFrequencyConversion"},
                {"QMax", 1.0, "Charge:", "DrelmQiecConversion"},
                {"QNoiseLevel", 1.0, "Noise Level:", "DrelmQiecConversion"},
                {"TanDeltaCable", 100.0, QString::fromUtf8("Tan \u03b4 Cable approx.:"),
                 "PercentageValueConversion"},
                {"Temperature", 1.0, "Temperature:", "DrelmTemperatureConversion"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const ResultValueKey *quantity = DacTestSummaryV1::FindStatisticsQuantity(row.name);
        // Ends the test if the name is not found, since the pointer is used in the lines below.
        ASSERT_TRUE(quantity);
        EXPECT_EQ(quantity->name(), row.name);
        EXPECT_EQ(quantity->displayFactor(), row.factor);
        EXPECT_EQ(quantity->caption(), row.caption);
        EXPECT_EQ(quantity->converterName(), row.converter);
    }
    // Base names are case-sensitive; the result's voltage is no statistics quantity.
    for (const char *name : {"qmax", "", "TargetVoltage", "QMaxL1"})
        EXPECT_FALSE(DacTestSummaryV1::FindStatisticsQuantity(name)) << name;
}

TEST(TestSummary, StatisticsKeyFollowsTheCableTopology)
{
    const struct
    {
        // Topologies 0 and 1 use the plain base name for any core. 2 and 3 append the core, so
        // QMax and L2 give "QMaxL2". Any other tested number gives an empty key, while a text that
        // is no number is treated like 0.
        QVariant topology;
        QString key;
    } rows[] = {{quint64(0), "QMax"},
                {quint64(1), "QMax"},
                {quint64(2), "QMaxL2"},
                {quint64(3), "QMaxL2"},
                {quint64(4), ""},
                {quint64(99), ""},
                {QStringLiteral("three"), "QMax"}};
    for (const auto &row : rows) {
        DacTestSummaryV1 summary;
        summary.set("Topology", row.topology);
        EXPECT_EQ(summary.statisticsKey(ResultValues::QMax, "L2"), row.key)
            << row.topology.toString().toStdString();
    }
}

TEST(TestSummary, StatisticShowsMinimumMaximumAndAverageScaledOrNotAvailable)
{
    ASSERT_TRUE(Utilities::GetAppConfigRepositoryInterface()) << "the framework core is not loaded";
    // The unique name keeps the conversions loaded here apart from those that other tests load
    // into contexts of their own.
    const auto context = std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(
        QStringList{QStringLiteral("trastor_tests"), Testing::UniqueName(QStringLiteral("units"))});
    Utilities::Conversion::SpecificationLoader::LoadSpecificationsFromDirectories(
        context, {QStringLiteral(TRASTOR_TEST_CONVERSIONS_DIR)});
    // The C locale fixes the decimal point, so that "1.0 %" does not become "1,0 %" on a machine
    // with another language.
    TestEntryZoneAndLanguage language("UTC0", QLocale::c());

    DacStatisticsContainerV1 damping;
    damping.set("MinimumValue", 0.01);
    damping.set("MaximumValue", 0.03);
    damping.set("Average", 0.02);
    // Two keys are plain and one carries a core, so each topology finds some quantities and misses
    // others.
    const TestEntryStatistics statistics = {{"DampingFactor", damping},
                                            {"QMax", DacStatisticsContainerV1()},
                                            {"TanDeltaCableL2", damping}};
    const struct
    {
        quint64 topology;
        QVariant statistics;
        const ResultValueKey &quantity;
        const char *core;
        // Topology 0 looks up "DampingFactor" and finds 0.01, 0.03 and 0.02, shown times 100.
        // Topology 3 looks up "TanDeltaCableL2" and finds it, but neither "DampingFactorL2" nor
        // "TanDeltaCableL3" is in the map. An undecodable topology, a quantity without statistics,
        // an empty map and a value of another type all end in "n/a" too.
        QString text;
    } rows[] = {
        {0, QVariant::fromValue(statistics), ResultValues::DampingFactor, "L2",
         QString::fromUtf8("1.0 % - 3.0 % (\u00d8 2.0 %)")},
        {3, QVariant::fromValue(statistics), ResultValues::TanDeltaCable, "L2",
         QString::fromUtf8("1.0 % - 3.0 % (\u00d8 2.0 %)")},
        {3, QVariant::fromValue(statistics), ResultValues::DampingFactor, "L2", "n/a"},
        {3, QVariant::fromValue(statistics), ResultValues::TanDeltaCable, "L3", "n/a"},
        {4, QVariant::fromValue(statistics), ResultValues::DampingFactor, "L2", "n/a"},
        {0, QVariant::fromValue(statistics), ResultValues::TargetVoltage, "L2", "n/a"},
        {0, QVariant::fromValue(TestEntryStatistics()), ResultValues::DampingFactor, "L2", "n/a"},
        {0, QStringLiteral("statistics"), ResultValues::DampingFactor, "L2", "n/a"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE((row.quantity.name() + " " + row.core).toStdString());
        DacTestSummaryV1 summary;
        summary.set("Topology", row.topology);
        summary.set("Statistics", row.statistics);
        EXPECT_EQ(summary.statisticText(context, row.quantity, row.core), row.text);
    }
}

// The result's and the summary's functions that take the names of shown values and base names,
// as the live views, the analysis widgets and the report call them.
TEST(TestSummary, NamedResultAndStatisticsFunctionsReadTheirTables)
{
    ASSERT_TRUE(Utilities::GetAppConfigRepositoryInterface()) << "the framework core is not loaded";
    const auto context = std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(
        QStringList{QStringLiteral("trastor_tests"), Testing::UniqueName(QStringLiteral("units"))});
    Utilities::Conversion::SpecificationLoader::LoadSpecificationsFromDirectories(
        context, {QStringLiteral(TRASTOR_TEST_CONVERSIONS_DIR)});
    TestEntryZoneAndLanguage language("UTC0", QLocale::c());

    DacResultV1 result;
    result.set("DampingFactor", 0.05);
    result.set("TargetVoltage", 18.0);
    // A property the result does have, but which is not among the shown values. The rows use it to
    // check that the functions go by their table and not by the entry's properties.
    result.set("Offset", 3.0);
    DacStatisticsContainerV1 damping;
    damping.set("MinimumValue", 0.01);
    damping.set("MaximumValue", 0.03);
    damping.set("Average", 0.02);
    // Only the topology and the statistics matter to the functions under test, so the other
    // properties stay at their defaults.
    const auto summary = [](const quint64 topology, const TestEntryStatistics &statistics) {
        DacTestSummaryV1 made;
        made.set("Topology", topology);
        made.set("Statistics", QVariant::fromValue(statistics));
        return made;
    };
    // Both keys are plain base names. The one-phase summary finds them, while the three-core one
    // asks for "QMaxL2" and gets "n/a" although the map is not empty.
    const TestEntryStatistics both = {{"DampingFactor", damping}, {"QMax", damping}};
    const DacTestSummaryV1 onePhase = summary(0, both);
    const DacTestSummaryV1 threeCore = summary(3, both);
    const DacTestSummaryV1 undecoded = summary(4, both);
    const DacTestSummaryV1 empty = summary(0, {});
    // Factors are compared as text, so that each row can return a QString whatever the function
    // under test returns.
    const QString factor100 = QString::number(100.0);
    const QString factor1 = QString::number(1.0);
    const QString range = QString::fromUtf8("1.0 % - 3.0 % (\u00d8 2.0 %)");
    const struct
    {
        const char *name;
        // Called in the loop at the end and not while the table is built. The rows that capture by
        // reference rely on the result, the summaries and the context, which live until the end of
        // the test.
        std::function<QString()> call;
        QString text;
    } rows[] = {
        {"result names", [] { return DacResultV1::GetResultValueNames().join(','); },
         "Capacitance,DampingFactor,Frequency,QMax,QNoiseLevel,TanDeltaCable,TargetVoltage"},
        {"base names", [] { return DacTestSummaryV1::GetStatisticsBaseNames().join(','); },
         "Capacitance,DampingFactor,Frequency,QMax,QNoiseLevel,TanDeltaCable,Temperature"},
        {"result factor DampingFactor",
         [] {
             return QString::number(
                 DacResultV1::GetResultValueDisplayFactorByName("DampingFactor"));
         },
         factor100},
        {"result factor TanDeltaCable",
         [] {
             return QString::number(
                 DacResultV1::GetResultValueDisplayFactorByName("TanDeltaCable"));
         },
         factor100},
        {"result factor of a property not shown",
         [] { return QString::number(DacResultV1::GetResultValueDisplayFactorByName("Offset")); },
         factor1},
        {"statistics factor TanDeltaCable",
         [] {
             return QString::number(
                 DacTestSummaryV1::GetStatisticsDisplayFactorByName("TanDeltaCable"));
         },
         factor100},
        {"statistics factor QMax",
         [] { return QString::number(DacTestSummaryV1::GetStatisticsDisplayFactorByName("QMax")); },
         factor1},
        {"statistics factor in another case",
         [] {
             // Names are matched by case. An unknown or empty name gives the factor 1 and so
             // leaves a value unscaled.
             return QString::number(
                 DacTestSummaryV1::GetStatisticsDisplayFactorByName("dampingfactor"));
         },
         factor1},
        {"statistics factor of no name",
         [] { return QString::number(DacTestSummaryV1::GetStatisticsDisplayFactorByName("")); },
         factor1},
        {"result caption",
         [] { return DacResultV1::GetTranslationForResultValueName("TanDeltaCable"); },
         QString::fromUtf8("Tan \u03b4 Cable approx.:")},
        {"result caption of a property not shown",
         [] { return DacResultV1::GetTranslationForResultValueName("Offset"); }, "n/a"},
        {"result caption of the temperature",
         [] { return DacResultV1::GetTranslationForResultValueName("Temperature"); }, "n/a"},
        {"statistics caption",
         [] { return DacTestSummaryV1::GetTranslationForStatisticsName("QMax"); }, "Charge:"},
        {"statistics caption of the temperature",
         [] { return DacTestSummaryV1::GetTranslationForStatisticsName("Temperature"); },
         "Temperature:"},
        {"statistics caption of the voltage",
         [] { return DacTestSummaryV1::GetTranslationForStatisticsName("TargetVoltage"); }, "n/a"},
        {"result value scaled",
         [&] { return result.getResultValueString(context, "DampingFactor"); }, "5.0 %"},
        {"result value", [&] { return result.getResultValueString(context, "TargetVoltage"); },
         "18.00 kV"},
        {"result value of a property not shown",
         [&] { return result.getResultValueString(context, "Offset"); }, "n/a"},
        {"name of a one-phase cable",
         [&] { return onePhase.getStatisticsNameByCableTopology("QMax", "L2"); }, "QMax"},
        {"name of a three-core cable",
         [&] { return threeCore.getStatisticsNameByCableTopology("QMax", "L2"); }, "QMaxL2"},
        {"name of any base name",
         [&] { return threeCore.getStatisticsNameByCableTopology("Voltage", "L3"); }, "VoltageL3"},
        {"name of a topology that does not decode",
         [&] { return undecoded.getStatisticsNameByCableTopology("QMax", "L2"); }, ""},
        {"statistic",
         [&] { return onePhase.getStatisicsValueString(context, "DampingFactor", "L2"); }, range},
        {"statistic of no base name",
         [&] { return onePhase.getStatisicsValueString(context, "Unknown", "L2"); }, "n/a"},
        {"statistic of empty statistics",
         [&] { return empty.getStatisicsValueString(context, "DampingFactor", "L2"); }, "n/a"},
        {"statistic of a core not collected",
         [&] { return threeCore.getStatisicsValueString(context, "QMax", "L2"); }, "n/a"},
        {"statistic of a topology that does not decode",
         [&] { return undecoded.getStatisicsValueString(context, "QMax", "L2"); }, "n/a"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(row.call(), row.text) << row.name;
}

TEST(TestSummary, StatisticsAreWrittenFromTheLargestKeyDown)
{
    // Qt 5 streams a QMap from its last key to its first, and this order is part of the stored
    // bytes. The test pins it down, so that a writer of its own for this map could not silently
    // turn the order round.
    DacTestSummaryV1 summary;
    summary.set("Statistics", QVariant::fromValue(TestEntryStatistics{
                                  {"Capacitance", DacStatisticsContainerV1()},
                                  {"Temperature", DacStatisticsContainerV1()}}));
    const QByteArray raw = WriteThroughParser(summary);
    // Gives the bytes QDataStream writes for a string: a length of four bytes, then two bytes per
    // character. "Temperature" becomes 4 + 22 = 26 bytes. Searching for the length as well avoids
    // a hit inside a longer name.
    const auto utf16 = [](const char *text) {
        const QString string = QString::fromLatin1(text);
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << string;
        return bytes;
    };
    const int temperature = raw.indexOf(utf16("Temperature"));
    const int capacitance = raw.indexOf(utf16("Capacitance"));
    // Both must be found before their places are compared: indexOf gives -1 for a missing text,
    // and a missing "Temperature" would then pass as coming first.
    ASSERT_GE(temperature, 0);
    ASSERT_GE(capacitance, 0);
    EXPECT_LT(temperature, capacitance);
    // For a custom type the variant's stream carries the type name as plain single-byte text, so
    // it can be searched for directly. A reader finds the type by this name, so its spelling must
    // stay as it is.
    EXPECT_TRUE(raw.contains("QMap<QString,CommonDRELM::Entries::Test::DacStatisticsContainerV1>"));
}

} // namespace
} // namespace TrastorTests
