#pragma once

#include <ReportGeneration/ReportInformationSource.h>

#include <Shared/GuiContexts/ReaderInterface.h>

#include <Utilities/GuiContextVisitor.h>

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class NCReport;
class QWidget;

namespace ReportGeneration {
class ReportGeneratorEditorFormWidget;
}

namespace ReportGeneration::Generators {

class AbstractSectionGenerator;

// Turns the analysed test into a numbered test report: a PDF in the reports folder or a
// preview, with the sections of the test's measure mode, driven by the editor form.
class ReportGenerator : public QObject, public Utilities::GuiContextVisitor
{
    Q_OBJECT
    Q_INTERFACES(Utilities::GuiContextVisitor)

public:
    ReportGenerator(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                    const QString &analysisReference, const QString &headerParameterPrefix,
                    const QString &footerParameterPrefix, QWidget *parent);
    ~ReportGenerator() override;

    ReportGeneratorEditorFormWidget *getEditorFormWidget() const;
    ReportInformationSource *getInformationSource();
    void setInformationSource(const ReportInformationSource &source);

    // The number of the last report issued; the counter attribute is made (with 1) and
    // registered as a user setting when missing.
    static qlonglong GetReportCounter(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader);
    static qlonglong
    IncrementReportCounter(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader);

public Q_SLOTS:
    // Each click awaits the test's entries that the report reads and are not loaded yet, then
    // generates (at once when they are); a click while it awaits them or while the report is
    // generated is taken as the same one. Each step of a generation (the header, a section, the
    // footer, the start of the run) is an event of its own on the GUI thread, so that thread
    // serves its events between the steps, never from inside one; the run paints on a thread of
    // its own, whose calls the event loop serves, and the generation ends at the report's end.
    // A test handed over meanwhile is taken when the generation ends.
    void generatePreview();
    void generatePdf();
    void onSectionEditorContainerStackIndexChanged(int newIndex);
    void onReportGenerationFinished();
    void onReportGenerationSectionFinished();

private:
    void awaitEntriesThen(const std::function<void()> &generate);
    void writePdf();
    void showPreview();
    void checkReportFile();
    // Prepares the report and queues its steps, the last of them the report run; true once
    // they are queued.
    bool generateReport();
    void queueNextStep();
    void runNextStep();
    void endGeneration();
    // At the report's end, the last of onReportGenerationFinished.
    void endReportRun();
    bool generateHeader();
    // The next section still to come, queued again while more follow, so that events are
    // served between the sections.
    bool generateSections();
    bool generateSection(const QString &id);
    bool generateFooter();
    QString getReportId() const;
    void finishGeneration(bool failed);

    ReportInformationSource informationSource;
    std::shared_ptr<NCReport> report;
    QHash<QString, std::shared_ptr<AbstractSectionGenerator>> sectionGenerators;
    std::shared_ptr<ReportGeneratorEditorFormWidget> editorFormWidget;
    QString headerParameterPrefix;
    QString footerParameterPrefix;
    QString lastPdfFileName;
    int currentOutput = -1;
    struct GenerationStep
    {
        std::function<bool()> run;
        const char *failure; // logged with the report's last error when run fails
    };
    QList<GenerationStep> pendingSteps;
    QStringList pendingSectionIds;
    GenerationStep reportRun; // starts the run; false when the report refused it
    std::function<void()> reportRunEnded;
    std::optional<ReportInformationSource> deferredSource;
    bool awaitingEntries = false;
    bool generating = false;
};

} // namespace ReportGeneration::Generators
