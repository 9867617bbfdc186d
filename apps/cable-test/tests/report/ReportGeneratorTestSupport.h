/*
 * Builds the surroundings a report reads: a stored test with its references, shots and VLF
 * samples, an analysis opened on it, and the program's published name and version. A test fills a
 * ReportTest and passes it to openReportTest(), which writes the entries and then opens the test.
 * appendSummary() and source() work on that opened analysis and so come after it, while
 * publishProgram() writes to the application configuration and does not depend on it. The
 * remaining helpers read report parameters and captured warnings.
 */
#pragma once

// Report sections and the report generator on tests of real SQLite measurement files opened for
// analysis, with the diagram module and the module's diagram specifications loaded.
#include "../analysisviews/AnalysisViewsTestSupport.h"
#include "PdfText.h"

#include <ReportGeneration/ReportInformationSource.h>

#include <CommonDRELM/Entries/Customer/CustomerV1.h>
#include <CommonDRELM/Entries/Location/LocationV1.h>
#include <CommonDRELM/Entries/Person/PersonV1.h>
#include <CommonDRELM/Entries/Test/DacStatisticsContainerV1.h>
#include <CommonDRELM/Entries/Test/DacTestSummaryV1.h>
#include <CommonDRELM/Entries/Test/MetaInformationV1.h>
#include <CommonDRELM/Entries/Test/VlfVoltageOverTimeV1.h>

#include <NCReport.h>

#include <Shared/VersionInformation/VersionInformation.h>

#include <Testing/LogCapture.h>

#include <optional>

namespace ReportGeneratorTests {

using namespace AnalysisViewsTests;

// The test cable with a core of each name.
inline CableV1 CableWithCores(const double length, const int topology, const QStringList &names)
{
    CableV1 cable = TestCable(length, topology);
    QList<CommonDRELM::Entries::Cable::CableCoreV1> cores;
    for (const QString &coreName : names) {
        CommonDRELM::Entries::Cable::CableCoreV1 core;
        core.set(QStringLiteral("Name"), coreName);
        cores << core;
    }
    // Replaces the core list of the test cable as a whole. Only the name of each core is set here,
    // and an empty list of names stores a cable with an empty core list.
    cable.set(QStringLiteral("Cores"), QVariant::fromValue(cores));
    return cable;
}

// What a stored test refers to besides its mode; empty texts leave the entry out.
struct ReportTest
{
    QString mode = QStringLiteral("dac_mode");
    // Present by default; reset it to store a test without a CableRef.
    std::optional<CableV1> cable = TestCable(500.0);
    // Optional instead of plain text, so an empty location can be told from none: an empty string
    // still stores a location entry with both substations, while nullopt leaves out LocationRef.
    std::optional<QString> location;
    QString contactPerson;
    QString tester;
    // Unlike the contact person and the tester, an empty comment is still written, since it is a
    // field of the test's metadata and not an entry of its own.
    QString comment;
    QList<ShotV1> shots;
    // Per detailed VLF entry its (time in ms, voltage) samples.
    QList<QVector<double>> vlfSamples;
};

// Fixture for tests that need a stored and opened measurement. Its void helpers use ASSERT macros,
// which leave only the helper when they fail; the calling test runs on unless it checks for a
// fatal failure.
class ReportTestBase : public AnalysisViewsTest
{
protected:
    // Stores the test and opens it for a new analysis instance.
    void openReportTest(const ReportTest &stored)
    {
        // The new name identifies this analysis instance, and source() uses it later, so a second
        // call redirects source() to the second test.
        name = Testing::UniqueName(QStringLiteral("analysis"));
        CommonDRELM::Entries::Test::ConfigurationV1 configuration;
        // Stores the entry first and then puts the uuid it received into the configuration under
        // the given key. The parameter hides the fixture's name inside the lambda.
        const auto refer = [&](const char *name, const auto &entry) {
            configuration.set(QLatin1String(name),
                              Analysis::utils::appendEntryElement(storage, entry));
        };
        if (stored.cable) {
            // Does not go through refer() because the uuid is also kept in cableUuid for the
            // tests.
            cableUuid = Analysis::utils::appendEntryElement(storage, *stored.cable);
            configuration.set(QStringLiteral("CableRef"), cableUuid);
        }
        if (stored.location) {
            CommonDRELM::Entries::Location::LocationV1 location;
            location.set(QStringLiteral("Location"), *stored.location);
            location.set(QStringLiteral("SubStationNear"), QStringLiteral("North yard"));
            location.set(QStringLiteral("SubStationFar"), QStringLiteral("South yard"));
            refer("LocationRef", location);
        }
        if (!stored.contactPerson.isEmpty()) {
            CommonDRELM::Entries::Customer::CustomerV1 customer;
            customer.set(QStringLiteral("ContactPerson"), stored.contactPerson);
            refer("CustomerRef", customer);
        }
        if (!stored.tester.isEmpty()) {
            CommonDRELM::Entries::Person::PersonV1 tester;
            tester.set(QStringLiteral("Name"), stored.tester);
            refer("TesterRef", tester);
        }
        CommonDRELM::Entries::Test::MetaInformationV1 meta;
        // A fixed creation time keeps this value the same on every run.
        meta.set(QStringLiteral("Create"), QDateTime(QDate(2026, 3, 14), QTime(10, 0)));
        meta.set(QStringLiteral("Comment"), stored.comment);
        CommonDRELM::Entries::Test::TestV1 test;
        test.set(QStringLiteral("MeasureMode"), stored.mode);
        test.set(QStringLiteral("MetaData"), QVariant::fromValue(meta));
        // The configuration is copied into the test here, so all references must have been set
        // before this line.
        test.set(QStringLiteral("Configuration"), QVariant::fromValue(configuration));

        // The shots are elements of the measurement file, as the analysis reads them.
        Analysis::DacTestDataInformation data;
        for (int index = 0; index < stored.shots.size(); ++index) {
            const QString shotUuid =
                Analysis::utils::appendEntryElement(storage, stored.shots.at(index));
            // Only the uuid of the shot entry is needed, so its data is not loaded. The shot is
            // registered with both uuids: that of its element and that of the entry holding it.
            const auto shotEntry =
                Analysis::utils::getOrCreateStorageEntry<CommonDRELM::Entries::Test::ShotV1>(
                    AnalysisTests::AppData(), storage, 0, Bramlet::AppData::LoadNoData);
            ASSERT_TRUE(!shotUuid.isEmpty() && shotEntry);
            // Numbers follow the list order: the first shot gets 1000, the second 1001.
            data.addShot({1000 + index, shotUuid, shotEntry->getUuid(), stored.shots.at(index)});
        }
        for (const QVector<double> &samples : stored.vlfSamples) {
            CommonDRELM::Entries::Test::VlfVoltageOverTimeV1 vlf;
            vlf.set(QStringLiteral("VoltageOverTimeSamples"), QVariant::fromValue(samples));
            AnalysisTests::EntryPtr entry;
            // Each sample list becomes an entry of its own under a unique name, and is not
            // appended to the measurement file like the shots.
            AnalysisTests::AppendVolatile(Testing::UniqueName(QStringLiteral("vlf")), vlf, &entry);
            ASSERT_TRUE(entry);
            // All sample lists are filed under the same category name with the suffix "_detailed",
            // which sets them apart from the plain category.
            data.addCategoryEntry(CommonDRELM::Entries::Test::VlfVoltageOverTimeV1::Category() +
                                      QStringLiteral("_detailed"),
                                  entry->getUuid());
        }
        // Comes last because it hands over the finished test and the collected shot and VLF
        // references.
        openTest(test, data);
    }

    // Appends the summary of the statistics (keys as the summary keeps them) to the opened
    // test's analysis; the summary.
    CommonDRELM::Entries::Test::DacTestSummaryV1 appendSummary(
        const quint64 topology,
        const QMap<QString, CommonDRELM::Entries::Test::DacStatisticsContainerV1> &statistics)
    {
        CommonDRELM::Entries::Test::DacTestSummaryV1 summary;
        // Ties the summary to the opened test, so openReportTest() has to run first.
        summary.set(QStringLiteral("TestRef"), information.getTestUuid());
        summary.set(QStringLiteral("Topology"), topology);
        summary.set(QStringLiteral("Statistics"), QVariant::fromValue(statistics));
        const auto entry = analysis->getMonitoredEntry(QStringLiteral("test_summary"));
        // EXPECT is used because ASSERT cannot return from a function with a result. The second
        // check therefore tests the entry again before using it, and an empty result from
        // appending counts as failure.
        EXPECT_TRUE(entry);
        EXPECT_TRUE(entry &&
                    !entry->getManipulationInterface()
                         ->appendDataElement(quint64(QDateTime::currentMSecsSinceEpoch()),
                                             Bramlet::AppData::parsed, QVariant::fromValue(summary),
                                             Bramlet::Notification::PostCreate)
                         .isEmpty());
        // Returned even when appending failed; the failure is then already recorded in the test.
        return summary;
    }

    // Publishes what the main program does: the name as "module_name", with version 4.2.1.
    void publishProgram(const QString &moduleName)
    {
        ASSERT_TRUE(Testing::CreateAttribute(
            AppConfig(), path(Shared::GuiContexts::Type(0), {"module_name"}), moduleName));
        // The version file is named after the module and lies in the fixture's home folder.
        const QString ini = home.filePath(moduleName + QStringLiteral(".vft"));
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Version]\nProductVersion=4.2.1\n");
        // Closing flushes the text to disk before VersionInformation is given the path.
        file.close();
        // The version is stored under the same name that was published as "module_name", so a
        // reader can get from one to the other.
        ASSERT_TRUE(Testing::CreateAttribute(
            AppConfig(),
            path(Shared::GuiContexts::Type(0),
                 {QStringLiteral("versions"), moduleName, QStringLiteral("RawVersionInformation")}),
            QVariant::fromValue(
                Shared::VersionInformation::VersionInformation(moduleName, ini, QString()))));
    }

    ReportGeneration::ReportInformationSource source() const
    {
        // Builds a new source per call for the analysis opened last.
        return ReportGeneration::ReportInformationSource(context, name);
    }

    // The report parameter as text; "<absent>" when it was not added.
    static QString parameter(const NCReport &report, const QString &name)
    {
        const QVariant value = report.parameter(name);
        // Keeps a missing parameter apart from an empty one: a parameter added with empty text
        // gives "", not "<absent>".
        return value.isValid() ? value.toString() : QStringLiteral("<absent>");
    }

    // True when a WARNING holds the fragment.
    static bool warned(const Testing::LogCapture &capture, const QString &fragment)
    {
        // Level and text must match in the same message, so a fragment logged at another level
        // does not count. The comparison is case-sensitive.
        for (const auto &message : capture.messages())
            if (message.level == Shared::Logging::WARNING && message.text.contains(fragment))
                return true;
        return false;
    }
    // Every WARNING, one a line.
    static QString warnings(const Testing::LogCapture &capture)
    {
        // Keeps the order of the capture and gives an empty text when nothing was warned, which
        // suits both a comparison and a failure message.
        QStringList texts;
        for (const auto &message : capture.messages())
            if (message.level == Shared::Logging::WARNING)
                texts << message.text;
        return texts.join(QLatin1Char('\n'));
    }
};

} // namespace ReportGeneratorTests
