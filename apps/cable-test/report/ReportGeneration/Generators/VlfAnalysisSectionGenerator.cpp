/*
 * Fills a report data source with up to two diagrams that the information source already holds,
 * one row per diagram with a translated caption. generateDetail() names the data source, registers
 * the plot renderer for it, then appends rows and plots in step before the source goes to the
 * report. When the report is printed, the renderer finds a plot by column name or by row position,
 * so both lists have to stay parallel.
 */
#include "VlfAnalysisSectionGenerator.h"

#include <ReportGeneration/ReportDataSourceQwtPlotRenderer.h>
#include <ReportGeneration/ReportInformationSource.h>

#include <Shared/Diagrams/Interfaces/DiagramInterface.h>

#include <NCReport.h>

#include <QCoreApplication>

namespace ReportGeneration::Generators {

namespace {

// Has to match the literal inside QT_TRANSLATE_NOOP below, because translate() looks up a text by
// context and source string together.
const char VlfAnalysisContext[] = "ReportGeneration::Generators::VlfAnalysisSectionGenerator";

// Diagram name and caption of each row, in report order.
const struct
{
    const char *diagram;
    // Untranslated source text; generateDetail() translates it on each run, so the caption follows
    // the language installed then.
    const char *caption;
} VlfAnalysisRows[] = {
    {"DacVlfOverviewDiagram",
     QT_TRANSLATE_NOOP("ReportGeneration::Generators::VlfAnalysisSectionGenerator",
                       "Complete measurement overview")},
    {"DacVlfDetailsDiagram",
     QT_TRANSLATE_NOOP("ReportGeneration::Generators::VlfAnalysisSectionGenerator",
                       "Detailed measurement values")},
};

} // namespace

VlfAnalysisSectionGenerator::VlfAnalysisDataSource::VlfAnalysisDataSource(const QString &sectionId,
                                                                          QObject *parent)
    : ColumnsDataSource(sectionId, {QStringLiteral("Description"), QStringLiteral("Plot")}, parent)
{}

QVariant
VlfAnalysisSectionGenerator::VlfAnalysisDataSource::readColumn(const VlfAnalysisSourceData &row,
                                                               int column, bool *ok) const
{
    return column == 0 ? QVariant(row.description) : ReportDiagrams::DiagramPlotValue(row.plot, ok);
}

VlfAnalysisSectionGenerator::VlfAnalysisSectionGenerator(NCReport *report,
                                                         ReportInformationSource *informationSource,
                                                         const QString &sectionId, QObject *parent)
    : DiagramSectionGenerator(report, informationSource, sectionId, parent)
    , dataSource(new VlfAnalysisDataSource(sectionId, this))
{}

VlfAnalysisSectionGenerator::~VlfAnalysisSectionGenerator()
{
    // Deleted here although this object is its parent, so it is gone before the base class parts
    // are destroyed.
    delete dataSource;
}

QString VlfAnalysisSectionGenerator::getTitle() const
{
    return QCoreApplication::translate(VlfAnalysisContext,
                                       "VLF Test Results: Voltage over Time Diagram");
}

void VlfAnalysisSectionGenerator::clearRows()
{
    dataSource->rows.clear();
}

bool VlfAnalysisSectionGenerator::generateDetail()
{
    dataSource->setID(getSectionId() + QStringLiteral("DS"));
    registerPlotRenderer(plotRenderer, dataSource, QStringLiteral("PlotRenderer"));
    for (const auto &row : VlfAnalysisRows) {
        const auto diagram = getInformationSource()->getDiagram(QString::fromLatin1(row.diagram));
        // A diagram that is absent or has no plot costs only its own row: without the overview,
        // the details diagram becomes row 0.
        if (!diagram || !diagram->getPlot())
            continue;
        diagram->replot();
        dataSource->rows.append(
            {QCoreApplication::translate(VlfAnalysisContext, row.caption), diagram});
        // Added only together with a row, as an item without text is painted with plot n for row
        // n.
        plotRenderer->addPlot(diagram->getPlot());
    }
    getReport()->addCustomDataSource(dataSource);
    // Finding no diagram is not a failure; the section then has an empty data source.
    return !getReport()->hasError();
}

} // namespace ReportGeneration::Generators
