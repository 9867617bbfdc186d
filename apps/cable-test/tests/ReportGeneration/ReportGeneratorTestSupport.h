#pragma once

// Report sections and the report generator on tests of real SQLite measurement files opened for
// analysis, with the diagram module and the module's diagram specifications loaded.
#include "../LayoutElements/Analysis/Views/AnalysisViewsTestSupport.h"
#include "PdfText.h"

#include <ReportGeneration/Generators/ReportGenerator.h>
#include <ReportGeneration/ReportGeneratorEditorFormWidget.h>
#include <ReportGeneration/ReportInformationSource.h>

#include <CommonDRELM/Entries/Test/DacStatisticsContainerV1.h>
#include <CommonDRELM/Entries/Test/DacTestSummaryV1.h>

#include <NCReport.h>
#include <NCReportPreviewWindow.h>

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>

#include <Shared/VersionInformation/VersionInformation.h>

#include <Testing/LogCapture.h>

#include <optional>

namespace ReportGeneratorTests {

using namespace AnalysisViewsTests;

// Asks for a report and serves the event loop, bounded, until the form shows how the generation
// ended: its steps run as events of their own. False when it did not end in time.
template<typename Ask>
bool Generated(ReportGeneration::Generators::ReportGenerator &generator, Ask ask,
               int timeoutMs = 120000)
{
    auto *result = generator.getEditorFormWidget()->findChild<QLabel *>(
        QStringLiteral("lblGenerationSuccess"));
    if (!result)
        return false;
    result->clear();
    ask();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!result->text().isEmpty())
            loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return !result->text().isEmpty();
}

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
    cable.set(QStringLiteral("Cores"), QVariant::fromValue(cores));
    return cable;
}

// The stored test of the report cases: the 500 m test cable, a location with both substations,
// made on 14 March 2026.
struct ReportTest : StoredTest
{
    ReportTest()
    {
        cable = TestCable(500.0);
        near = QStringLiteral("North yard");
        far = QStringLiteral("South yard");
        created = QDateTime(QDate(2026, 3, 14), QTime(10, 0));
    }
};

// The preview window on the screen; null when none is shown.
inline NCReportPreviewWindow *ShownPreviewWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *preview = qobject_cast<NCReportPreviewWindow *>(widget);
            preview && preview->isVisible())
            return preview;
    return nullptr;
}

class ReportTestBase : public AnalysisViewsTest
{
protected:
    // The VLF overview's two trend diagrams, handed to the source as the overview hands them.
    void provideVlfDiagrams(ReportGeneration::ReportInformationSource &source)
    {
        ReportGeneration::ReportInformationSource::Diagrams shown;
        for (const char *id : {"DacVlfOverviewDiagram", "DacVlfDetailsDiagram"}) {
            const auto diagram = recorder->createDiagram(
                nullptr, QStringLiteral("DrelmDacResultsDetailsDiagramFrequency"),
                QUuid::createUuid().toString(), {});
            ASSERT_TRUE(diagram);
            shown.insert(QLatin1String(id), diagram);
        }
        source.addDiagramProvider([shown] { return shown; });
    }
    // Appends the summary of the statistics (keys as the summary keeps them) to the opened
    // test's analysis; the summary.
    CommonDRELM::Entries::Test::DacTestSummaryV1 appendSummary(
        const quint64 topology,
        const QMap<QString, CommonDRELM::Entries::Test::DacStatisticsContainerV1> &statistics)
    {
        CommonDRELM::Entries::Test::DacTestSummaryV1 summary;
        summary.set(QStringLiteral("TestRef"), information.getTestUuid());
        summary.set(QStringLiteral("Topology"), topology);
        summary.set(QStringLiteral("Statistics"), QVariant::fromValue(statistics));
        const auto entry = analysis->getMonitoredEntry(QStringLiteral("test_summary"));
        EXPECT_TRUE(entry);
        EXPECT_TRUE(entry &&
                    !entry->getManipulationInterface()
                         ->appendDataElement(quint64(QDateTime::currentMSecsSinceEpoch()),
                                             Bramlet::AppData::parsed, QVariant::fromValue(summary),
                                             Bramlet::Notification::PostCreate)
                         .isEmpty());
        return summary;
    }

    // Publishes what the main program does: the name as "module_name", with version 4.2.1.
    void publishProgram(const QString &moduleName)
    {
        ASSERT_TRUE(Testing::CreateAttribute(
            AppConfig(), path(Shared::GuiContexts::Type(0), {"module_name"}), moduleName));
        const QString ini = home.filePath(moduleName + QStringLiteral(".vft"));
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Version]\nProductVersion=4.2.1\n");
        file.close();
        ASSERT_TRUE(Testing::CreateAttribute(
            AppConfig(),
            path(Shared::GuiContexts::Type(0),
                 {QStringLiteral("versions"), moduleName, QStringLiteral("RawVersionInformation")}),
            QVariant::fromValue(
                Shared::VersionInformation::VersionInformation(moduleName, ini, QString()))));
    }

    ReportGeneration::ReportInformationSource source() const
    {
        return ReportGeneration::ReportInformationSource(context, name);
    }

    // The report parameter as text; "<absent>" when it was not added.
    static QString parameter(const NCReport &report, const QString &name)
    {
        const QVariant value = report.parameter(name);
        return value.isValid() ? value.toString() : QStringLiteral("<absent>");
    }

    // True when a WARNING holds the fragment.
    static bool warned(const Testing::LogCapture &capture, const QString &fragment)
    {
        for (const auto &message : capture.messages())
            if (message.level == Shared::Logging::WARNING && message.text.contains(fragment))
                return true;
        return false;
    }
    // Every WARNING, one a line.
    static QString warnings(const Testing::LogCapture &capture)
    {
        QStringList texts;
        for (const auto &message : capture.messages())
            if (message.level == Shared::Logging::WARNING)
                texts << message.text;
        return texts.join(QLatin1Char('\n'));
    }
};

} // namespace ReportGeneratorTests
