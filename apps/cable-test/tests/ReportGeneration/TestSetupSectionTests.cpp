// The test setup section on opened tests: its parameters with and without master data, the
// measurement count or VLF duration by measure mode, and one row per cable core drawn by a
// widget of its own.
#include "ReportGeneratorTestSupport.h"

#include <ReportGeneration/Generators/TestSetupSectionGenerator.h>

#include <LayoutElements/Analysis/Widgets/CableCoreWidget.h>

#include <CommonDRELM/Entries/Test/DacStatisticsContainerV1.h>
#include <CommonDRELM/Entries/Test/DacTestSummaryV1.h>
#include <CommonDRELM/Entries/Test/ResultValueNames.h>

#include <Utilities/Conversion/NamedConverter.h>

#include <QPointer>
#include <QTableView>

#include <cmath>

namespace ReportGeneratorTests {
namespace {

using ReportGeneration::Generators::TestSetupSectionGenerator;

// A cable of the topology with a named core per name.
CableV1 CableWithCores(const int topology, const QStringList &names)
{
    // The cores keep the order of the names, and the section's rows are later expected in that
    // same order. Topology and names are passed separately, so the caller has to make them fit, as
    // in 3 with L1, L2 and L3.
    QList<CommonDRELM::Entries::Cable::CableCoreV1> cores;
    for (const QString &coreName : names) {
        CommonDRELM::Entries::Cable::CableCoreV1 core;
        core.set(QStringLiteral("Name"), coreName);
        cores << core;
    }
    CableV1 cable = TestCable(500.0, topology);
    cable.set(QStringLiteral("Cores"), QVariant::fromValue(cores));
    return cable;
}

// Only the description, without the colon, because some expected texts continue with more than a
// plain value, such as the RMS and peak of U0.
QString Description(const CommonDRELM::DataEntry &entry, const char *property)
{
    return entry.getProperty(QLatin1String(property)).getDescription();
}

// Generates the test setup section for a stored test and compares the parameters and rows it
// leaves behind. A test is opened first, then the information source is taken from it, and only
// then is the section generated. generate() makes the section on its first call and keeps it,
// which lets a test run the same section twice. generateFor() drops it and takes all three steps,
// for tests that go through a table of cases with a new report for each row.
class TestSetupSectionTest : public ReportTestBase
{
protected:
    // Opens the test and generates a new section of it into the report; its result.
    bool generateFor(const ReportTest &stored, NCReport &report)
    {
        // Not wrapped in ASSERT_NO_FATAL_FAILURE, which cannot be used in a function returning
        // bool. The failure is picked up by HasFatalFailure() below, which then also keeps the
        // section from being generated.
        openStored(stored);
        information_ = source();
        // The old section was made for the report of an earlier call. Without the reset,
        // generate() would keep it and the new report would stay empty.
        section.reset();
        return !HasFatalFailure() && generate(report);
    }
    // Generates the section of the opened test into the report; its result.
    bool generate(NCReport &report)
    {
        // The report counts only when the section is made. A later call runs the existing section,
        // which still writes into the report of the first call.
        if (!section)
            section = std::make_unique<TestSetupSectionGenerator>(&report, &information_,
                                                                  "testSetup", nullptr);
        return section->generate();
    }
    QStringList rowNames() const
    {
        QStringList names;
        for (const auto &row : section->getDataSource()->rows)
            names << row.coreName;
        return names;
    }

    // Declared before the section, which is given its address, so that it is destroyed after it.
    ReportGeneration::ReportInformationSource information_ = source();
    std::unique_ptr<TestSetupSectionGenerator> section;
};

TEST_F(TestSetupSectionTest, ParametersTellWhenWhereByWhomAndWhatWasTested)
{
    CableV1 cable = TestCable(500.0);
    // U0 is the peak value: the report is expected to show 20000 as peak and 20000 / sqrt(2),
    // about 14142, as RMS.
    cable.set(QStringLiteral("U0"), 20000.0);
    ReportTest stored;
    stored.cable = cable;
    stored.location = QStringLiteral("Berlin Mitte");
    stored.contactPerson = QStringLiteral("Jo Baker");
    stored.tester = QStringLiteral("Ada");
    stored.comment = QStringLiteral("dry weather");
    // Three shots with two different gains still count as three measurements.
    stored.shots = {ShotWithGain(11), ShotWithGain(11), ShotWithGain(12)};
    ASSERT_NO_FATAL_FAILURE(openStored(stored));
    information_ = source();
    NCReport report;
    ASSERT_TRUE(generate(report)) << report.lastErrorMsg().toStdString();

    // Default entries are enough here, since only the descriptions of their properties are read.
    const CommonDRELM::Entries::Location::LocationV1 location;
    const CommonDRELM::Entries::Test::MetaInformationV1 meta;
    const auto voltage = Utilities::Conversion::NamedConverter(
        context, QStringLiteral("DrelmHighVoltageConversion"), [] { return QLocale(); },
        qMakePair(QStringLiteral("bestFit"), QVariant()), std::function<void()>());
    // The near end, the far end and the date are not among the fields set above; they come with
    // the stored test. Capacitance, frequency and temperature are "n/a" because no summary with
    // statistics has been appended.
    const QList<QPair<const char *, QString>> expected{
        {"testSetupLocation", Description(location, "Location") + ": Berlin Mitte"},
        {"testSetupNearEnd", Description(location, "SubStationNear") + ": North yard"},
        {"testSetupFarEnd", Description(location, "SubStationFar") + ": South yard"},
        {"testSetupCableOwner",
         Description(CommonDRELM::Entries::Customer::CustomerV1(), "ContactPerson") + ": Jo Baker"},
        {"testSetupTestEngineer",
         Description(CommonDRELM::Entries::Person::PersonV1(), "Name") + ": Ada"},
        {"testSetupComments", Description(meta, "Comment") + ": dry weather"},
        {"testSetupDate",
         Description(meta, "Create") + ": " +
             QDate(2026, 3, 14).toString(QLocale().dateFormat(QLocale::LongFormat))},
        {"testSetupShotCount", QStringLiteral("Measurements: 3")},
        {"testSetupCapacitance", QStringLiteral("Capacitance: n/a")},
        {"testSetupFrequency", QStringLiteral("Frequency: n/a")},
        {"testSetupTemperature", QStringLiteral("Temperature: n/a")},
        {"testSetupOverallCableU0", Description(cable, "U0") +
                                        ": RMS: " + voltage.convertValue(20000.0 / std::sqrt(2.0)) +
                                        " Peak: " + voltage.convertValue(20000.0)},
    };
    for (const auto &[name, text] : expected)
        EXPECT_EQ(parameter(report, QLatin1String(name)), text) << name;
    // Guards the U0 check above: if both voltages were rounded to the same text, a swap of RMS and
    // peak would go unnoticed.
    EXPECT_NE(voltage.convertValue(20000.0 / std::sqrt(2.0)), voltage.convertValue(20000.0));
    // Only the start is compared, which leaves decimals and unit open.
    EXPECT_TRUE(parameter(report, "testSetupOverallCableLength")
                    .startsWith(Description(cable, "Length") + ": 500"));
    EXPECT_TRUE(parameter(report, "testSetupOverallCableTopology")
                    .startsWith(Description(cable, "Topology") + ": "));
    // The footer adds the operator's comment, empty here.
    EXPECT_TRUE(report.parameter(QStringLiteral("testSetupComment")).isValid());
}

TEST_F(TestSetupSectionTest, MissingMasterDataGivesEmptyOrNotAvailableTexts)
{
    // A missing location is a null optional and keeps its label with "n/a". A missing contact
    // person or tester is an empty string and leaves the whole text empty, label included.
    const struct
    {
        const char *what;
        std::optional<QString> location;
        QString contactPerson;
        QString tester;
        QString owner;
        QString engineer;
        QString place;
    } cases[] = {
        {"nothing", std::nullopt, QString(), QString(), QString(), QString(), "n/a"},
        {"empty contact person", QStringLiteral("Depot"), QString(), QStringLiteral("Ada"),
         QString(), "Ada", "Depot"},
    };
    const CommonDRELM::Entries::Location::LocationV1 location;
    for (const auto &row : cases) {
        ReportTest stored;
        stored.location = row.location;
        stored.contactPerson = row.contactPerson;
        stored.tester = row.tester;
        // A new report for each row, so that a parameter left by the row before cannot satisfy a
        // check.
        NCReport report;
        ASSERT_TRUE(generateFor(stored, report)) << row.what;
        EXPECT_EQ(parameter(report, "testSetupCableOwner"), QString()) << row.what;
        // With a tester the label comes first, as in the description of the name followed by ":
        // Ada"; without one not even the label is expected.
        EXPECT_EQ(parameter(report, "testSetupTestEngineer"),
                  row.engineer.isEmpty()
                      ? QString()
                      : Description(CommonDRELM::Entries::Person::PersonV1(), "Name") + ": " +
                            row.engineer)
            << row.what;
        EXPECT_EQ(parameter(report, "testSetupLocation"),
                  Description(location, "Location") + ": " + row.place)
            << row.what;
    }
}

TEST_F(TestSetupSectionTest, MeasurementCountOrVlfDurationByMeasureMode)
{
    // A time in milliseconds. The VLF samples alternate between time and value, so {t0, 1.0, t0 +
    // 1000, 2.0} holds two samples one second apart.
    const double t0 = 1.7e12;
    // The two VLF entries run from t0 to t0 + 3725000 ms, which is 3725 s or 01h 02m 05s. Hours do
    // not wrap at a day, so 25 h 3 min stays 25h. A lone time without its value is no sample and
    // gives "n/a", just as no entry does. The leakage current mode sets no such parameter.
    const struct
    {
        const char *mode;
        QList<QVector<double>> vlfSamples;
        QString shotCount;
    } cases[] = {
        {"dac_mode", {}, "Measurements: 2"},
        {"two_side_mode", {}, "Measurements: 2"},
        // The span runs over two entries: first time of one, last time of the other.
        {"vlf_mode",
         {{t0, 1.0, t0 + 1000, 2.0}, {t0 + 600000, 1.0, t0 + 3725000, 2.0}},
         "Measurement duration: 01h 02m 05s"},
        {"vlf_mode",
         {{t0, 1.0, t0 + (25 * 3600 + 3 * 60) * 1000.0, 2.0}},
         "Measurement duration: 25h 03m 00s"},
        {"vlf_mode", {}, "Measurement duration: n/a"},
        {"vlf_mode", {{t0}}, "Measurement duration: n/a"},
        {"leakage_current_mode", {}, "<absent>"},
    };
    for (const auto &row : cases) {
        ReportTest stored;
        stored.mode = QLatin1String(row.mode);
        // The shots are stored in every mode, VLF included, so a section that counted them there
        // would show "Measurements: 2" instead of the duration.
        stored.shots = {ShotWithGain(11), ShotWithGain(11)};
        stored.vlfSamples = row.vlfSamples;
        NCReport report;
        ASSERT_TRUE(generateFor(stored, report)) << row.mode;
        EXPECT_EQ(parameter(report, "testSetupShotCount"), row.shotCount) << row.mode;
    }
}

// A test set of a protocol without inductance query whose serial no calibration names: the
// capacitance rests on the default of its series (30 to 40 kV: 1 H), said in the line below it.
TEST_F(TestSetupSectionTest, CapacitanceOfATestSetWithoutItsOwnInductanceIsMarked)
{
    // An inductance of 0.0 stands for a test set that reports none. The note needs both that and a
    // mode that is not VLF: a reported 4.4 leaves it empty, and so does VLF with the same unknown
    // set.
    const struct
    {
        const char *mode;
        QString serial;
        double inductance;
        QString note;
    } cases[] = {
        {"dac_mode", "TS-UNKNOWN", 0.0,
         "The inductance of test set TS-UNKNOWN is not known: the capacitance is computed with "
         "the default of 1 H."},
        {"two_side_mode", "TS-REPORTED", 4.4, QString()},
        {"vlf_mode", "TS-UNKNOWN", 0.0, QString()},
    };
    for (const auto &row : cases) {
        ReportTest stored;
        stored.mode = QLatin1String(row.mode);
        // Both shots come from the same test set, which the note names only once.
        stored.shots = {ShotOfTestSet(row.serial, row.inductance),
                        ShotOfTestSet(row.serial, row.inductance)};
        NCReport report;
        ASSERT_TRUE(generateFor(stored, report)) << row.mode;
        // Without a note the text is expected to be empty; the parameter itself is still set.
        EXPECT_EQ(parameter(report, "testSetupCapacitanceNote"), row.note) << row.mode;
    }
}

TEST_F(TestSetupSectionTest, StatisticsOfTheSummaryAreThoseOfTheViewedCore)
{
    using CommonDRELM::Entries::Test::DacStatisticsContainerV1;
    using CommonDRELM::Entries::Test::DacTestSummaryV1;
    ReportTest stored;
    stored.cable = CableWithCores(3, {"L1", "L2", "L3"});
    ASSERT_NO_FATAL_FAILURE(openStored(stored));
    // The viewed core is neither the first nor the last, so a section that took one of those would
    // fail.
    ASSERT_NO_FATAL_FAILURE(setInstanceValue({"cable_core_name"}, QStringLiteral("L2")));
    // The keys join quantity and core name. The samples of L1 and L2 differ, 1e-7 and 2e-7 against
    // 5e-7 and 7e-7, so their texts can be told apart. Temperature is given for L2 alone and
    // frequency for no core.
    const DacTestSummaryV1 summary = appendSummary(
        3, {{"CapacitanceL1", DacStatisticsContainerV1::FromSamples({{1, 1e-7}, {2, 2e-7}})},
            {"CapacitanceL2", DacStatisticsContainerV1::FromSamples({{1, 5e-7}, {2, 7e-7}})},
            {"TemperatureL2", DacStatisticsContainerV1::FromSamples({{1, 21.0}})}});
    information_ = source();
    NCReport report;
    ASSERT_TRUE(generate(report));

    namespace Quantities = CommonDRELM::Entries::Test::ResultValues;
    const QString l2 =
        summary.statisticText(context, Quantities::Capacitance, QStringLiteral("L2"));
    // Were the two texts equal, the next check could not tell which core had been used.
    EXPECT_NE(l2, summary.statisticText(context, Quantities::Capacitance, QStringLiteral("L1")));
    EXPECT_EQ(parameter(report, "testSetupCapacitance"), "Capacitance: " + l2);
    EXPECT_EQ(parameter(report, "testSetupTemperature"),
              "Temperature: " +
                  summary.statisticText(context, Quantities::Temperature, QStringLiteral("L2")));
    // The expected temperature text is computed by the summary and could itself be "n/a". This
    // makes sure that a real value was compared.
    EXPECT_NE(parameter(report, "testSetupTemperature"), QStringLiteral("Temperature: n/a"));
    EXPECT_EQ(parameter(report, "testSetupFrequency"), QStringLiteral("Frequency: n/a"));
}

TEST_F(TestSetupSectionTest, OneRowPerCoreWithItsOwnWidgetRebuiltAtEveryRun)
{
    ReportTest stored;
    stored.cable = CableWithCores(0, {"L1"});
    ASSERT_NO_FATAL_FAILURE(openStored(stored));
    information_ = source();
    NCReport report;
    ASSERT_TRUE(generate(report));
    EXPECT_EQ(rowNames(), QStringList{"L1"});
    // From here on the local name hides the fixture's source(), so the information source has to
    // be taken before. The pointer is used again after the second run, which must therefore refill
    // this same data source and not replace it.
    auto *source = section->getDataSource();
    EXPECT_EQ(source->id(), QStringLiteral("testSetupDS"));
    ASSERT_TRUE(source->open());
    bool ok = false;
    EXPECT_EQ(source->value(QStringLiteral("testSetupCablePhase"), &ok).toString(), "L1");
    EXPECT_TRUE(ok);
    // Guarded pointers to the widget, and to the model further down, show later whether the second
    // run has released them.
    const QPointer<QWidget> first =
        source->value(QStringLiteral("testSetupWidget"), &ok).value<QWidget *>();
    EXPECT_TRUE(ok);
    EXPECT_TRUE(qobject_cast<LayoutElements::Analysis::Widgets::CableCoreWidget *>(first));
    // A wrong case, a column of another section and a column this section does not have: each must
    // be refused both by index and by value.
    for (const char *other : {"testsetupCablePhase", "pdTestResultCablePhase", "testSetupPlot"}) {
        EXPECT_EQ(source->columnIndexByName(QLatin1String(other)), -1) << other;
        source->value(QLatin1String(other), &ok);
        EXPECT_FALSE(ok) << other;
    }
    // The row has two columns, 0 for the phase and 1 for the widget, so 2 is the first index out
    // of range.
    source->value(2, &ok);
    EXPECT_FALSE(ok);
    source->close();
    const QPointer<QAbstractItemModel> firstModel = section->getTableView()->model();
    ASSERT_TRUE(firstModel);
    EXPECT_EQ(firstModel->rowCount(), 1);

    // A three-core cable: the second run draws its cores, row i with widget i; the first run's
    // widget and model go.
    updateCable(CableWithCores(3, {"L1", "L2", "L3"}));
    // The changed cable reaches the analysis with a delay. Generating before it has arrived would
    // draw the single core again.
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return analysis->getTestContent().getCable().isMultiCoreCable(); },
                           cWaitMilliseconds));
    ASSERT_TRUE(generate(report));
    EXPECT_EQ(rowNames(), (QStringList{"L1", "L2", "L3"}));
    // The model is gone as soon as generate() returns, while the widget is checked only after the
    // deferred deletions have run.
    EXPECT_FALSE(firstModel);
    EXPECT_EQ(section->getTableView()->model()->rowCount(), 3);
    ASSERT_TRUE(source->open());
    QList<QWidget *> widgets;
    for (int record = 0; record < 3; ++record) {
        ASSERT_TRUE(source->seek(record));
        widgets << source->value(1, &ok).value<QWidget *>();
        EXPECT_EQ(widgets.last(), section->getDataSource()->rows.at(record).widget);
    }
    // A set drops duplicates, so a size of three proves that no two rows share a widget.
    EXPECT_EQ(QSet<QWidget *>(widgets.begin(), widgets.end()).size(), 3);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
}

TEST_F(TestSetupSectionTest, WithoutAnalysisTheSectionFailsWithAWarning)
{
    // No test is opened, so generate() builds the section on the information source from
    // construction, which has no analysis.
    NCReport report;
    Testing::LogCapture capture;
    EXPECT_FALSE(generate(report));
    EXPECT_TRUE(
        warned(capture, QStringLiteral("TestSetupSectionGenerator::generateDetail() failed to get "
                                       "analysis visitor")));
    // The run stops before any date is written, so the parameter is absent, not empty.
    EXPECT_FALSE(report.parameter(QStringLiteral("testSetupDate")).isValid());
}

} // namespace
} // namespace ReportGeneratorTests
