/*
 * Builds the diagram rows of a detailed analysis, one for each phase and diagram kind that the
 * diagram repository can supply. generateDetail takes the monitored test summary from the analysis
 * context, creates the diagrams with its name filled in, styles and fits their plots, and enters
 * each plot in both the data source and the renderer. Both hold bare plot pointers, so the
 * diagrams are kept until the inherited clearData has dropped those pointers. Missing analysis
 * data, or a repository that is reported available but is null, fails the section; an unavailable
 * one leaves it without rows.
 */
#include "DFAnalysisSectionGenerator.h"

#include <ReportGeneration/ReportDataSourceQwtPlotRenderer.h>
#include <ReportGeneration/ReportInformationSource.h>
#include <ReportGeneration/ReportPlotAxes.h>

#include <Analysis/DacAnalysisContext.h>
#include <Analysis/DacAnalysisContextVisitor.h>

#include <Shared/Diagrams/Interfaces/DiagramInterface.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>

#include <NCReport.h>

#include <QCoreApplication>
#include <QUuid>

#include <qwt_plot.h>

namespace ReportGeneration::Generators {

namespace {

const char DfAnalysisContext[] = "ReportGeneration::Generators::DFAnalysisSectionGenerator";

// Specification and caption templates of the four diagram kinds, in report order.
const struct
{
    // The phase name replaces %1: a phase "L1" turns the first entry into
    // "DrelmDacResultsDetailsDiagramFrequencyL1".
    const char *specification;
    const char *caption;
} DfAnalysisKinds[] = {
    {"DrelmDacResultsDetailsDiagramFrequency%1",
     QT_TRANSLATE_NOOP("ReportGeneration::Generators::DFAnalysisSectionGenerator",
                       "Frequency for Phase %1")},
    {"DrelmDacResultsDetailsDiagramCapacitance%1",
     QT_TRANSLATE_NOOP("ReportGeneration::Generators::DFAnalysisSectionGenerator",
                       "Capacitance for Phase %1")},
    {"DrelmDacResultsDetailsDiagramDamping%1",
     QT_TRANSLATE_NOOP("ReportGeneration::Generators::DFAnalysisSectionGenerator",
                       "Damping Factor for Phase %1")},
    {"DrelmDacResultsDetailsDiagramTanDelta%1",
     QT_TRANSLATE_NOOP("ReportGeneration::Generators::DFAnalysisSectionGenerator",
                       "Approx. Tan delta (Cable) for Phase %1")},
};

} // namespace

DFAnalysisSectionGenerator::DFAnalysisDataSource::DFAnalysisDataSource(const QString &sectionId,
                                                                       QObject *parent)
    : ColumnsDataSource(sectionId, {QStringLiteral("Plot"), QStringLiteral("SectionDescription")},
                        parent)
{}

QVariant
DFAnalysisSectionGenerator::DFAnalysisDataSource::readColumn(const DFAnalysisSourceData &row,
                                                             int column, bool *) const
{
    // Here the plot is column 0, matching the order of the names in the constructor. CreateDiagram
    // lets no diagram without a plot through, so ok is left alone.
    return column == 0 ? PlotValue(row.plot) : QVariant(row.description);
}

DFAnalysisSectionGenerator::DFAnalysisSectionGenerator(NCReport *report,
                                                       ReportInformationSource *informationSource,
                                                       const QString &sectionId, QObject *parent)
    : DiagramSectionGenerator(report, informationSource, sectionId, parent)
    , dataSource(new DFAnalysisDataSource(sectionId, this))
{}

DFAnalysisSectionGenerator::~DFAnalysisSectionGenerator()
{
    delete dataSource;
}

QString DFAnalysisSectionGenerator::getTitle() const
{
    return QCoreApplication::translate(DfAnalysisContext,
                                       "Detailed Analysis (Capacitance, Frequency, DF, tan δ)");
}

void DFAnalysisSectionGenerator::clearRows()
{
    dataSource->rows.clear();
}

bool DFAnalysisSectionGenerator::generateDetail()
{
    dataSource->setID(getSectionId() + QStringLiteral("DS"));
    registerPlotRenderer(plotRenderer, dataSource, QStringLiteral("PlotRenderer"));
    const QStringList phases = getPhaseNames();
    const auto visitor = getInformationSource()->getAnalysisVisitor();
    const auto analysis = visitor ? visitor->getAnalysisContext() : nullptr;
    const auto summary =
        analysis ? analysis->getMonitoredEntry(QStringLiteral("test_summary")) : nullptr;
    // Without a visitor, a context or the summary entry there is no name for %NAME_ID%, so the
    // section fails before a diagram is created.
    if (!summary)
        return false;
    QMap<QString, QString> placeholders = ReportDiagrams::DirectRefreshOff();
    placeholders.insert(QStringLiteral("%DETAILS_DIAGRAM_SYMBOL_WIDTH%"), QStringLiteral("6.0"));
    placeholders.insert(QStringLiteral("%NAME_ID%"), summary->getName());

    const ReportDiagrams::Repository found =
        ReportDiagrams::FindRepository(*getInformationSource());
    if (found.available && !found.repository)
        return false;
    // An unavailable repository gives an empty list, so the loop is skipped and the source is
    // added without rows. Rows are grouped by phase: three phases yield up to 12 rows.
    for (const QString &phase : found.available ? phases : QStringList()) {
        for (const auto &kind : DfAnalysisKinds) {
            // A fresh UUID gives every diagram its own instance ID, even when the same
            // specification is used again in a later run.
            const auto diagram = ReportDiagrams::CreateDiagram(
                found.repository, QString::fromLatin1(kind.specification).arg(phase),
                QUuid::createUuid().toString(), placeholders);
            // A kind that the repository cannot supply costs only its own row.
            if (!diagram)
                continue;
            ReportDiagrams::StylePlot(diagram->getPlot(), *getInformationSource());
            FitReportAxesWhenPrinted(diagram->getPlot(), {QwtPlot::yLeft, QwtPlot::yRight,
                                                          QwtPlot::xBottom, QwtPlot::xTop});
            diagram->replot();
            dataSource->rows.append(
                {QCoreApplication::translate(DfAnalysisContext, kind.caption).arg(phase),
                 diagram->getPlot()});
            plotRenderer->addPlot(diagram->getPlot());
            // The local pointer ends with this pass of the loop; keeping the diagram here is what
            // leaves its plot usable for the row and the renderer.
            keepDiagram(diagram);
        }
    }
    getReport()->addCustomDataSource(dataSource);
    return !getReport()->hasError();
}

} // namespace ReportGeneration::Generators
