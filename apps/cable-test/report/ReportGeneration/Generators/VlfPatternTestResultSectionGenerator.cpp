/*
 * Builds at most one report row for the analysed core, holding its name and two pattern diagrams,
 * one per voltage edge. Unlike a section that reuses diagrams from the screen, generateDetail()
 * creates its own from the repository, using placeholders taken from the analysis visitor. It
 * styles and replots them before the row is stored, and hands the data source to the report last.
 */
#include "VlfPatternTestResultSectionGenerator.h"

#include <ReportGeneration/ReportDataSourceQwtPlotRenderer.h>
#include <ReportGeneration/ReportInformationSource.h>

#include <Analysis/DacAnalysisContextVisitor.h>

#include <Shared/Diagrams/Interfaces/DiagramInterface.h>

#include <NCReport.h>

#include <QCoreApplication>
#include <QUuid>

namespace ReportGeneration::Generators {

namespace {

const char VlfPatternContext[] =
    "ReportGeneration::Generators::VlfPatternTestResultSectionGenerator";

} // namespace

VlfPatternTestResultSectionGenerator::VlfPatternTestResultDataSource::
    VlfPatternTestResultDataSource(const QString &sectionId, QObject *parent)
    : ColumnsDataSource(
          sectionId,
          {QStringLiteral("Phase"), QStringLiteral("RisingEdge"), QStringLiteral("FallingEdge")},
          parent)
{}

QVariant VlfPatternTestResultSectionGenerator::VlfPatternTestResultDataSource::readColumn(
    const VlfPatternTestResultSourceData &row, int column, bool *ok) const
{
    // Column numbers follow the name list given to the constructor: 0 is the phase, 1 the rising
    // edge, and any other number reads the falling edge.
    if (column == 0)
        return row.phase;
    return ReportDiagrams::DiagramPlotValue(column == 1 ? row.risingEdge : row.fallingEdge, ok);
}

VlfPatternTestResultSectionGenerator::VlfPatternTestResultSectionGenerator(
    NCReport *report, ReportInformationSource *informationSource, const QString &sectionId,
    QObject *parent)
    : DiagramSectionGenerator(report, informationSource, sectionId, parent)
    , dataSource(new VlfPatternTestResultDataSource(sectionId, this))
{}

VlfPatternTestResultSectionGenerator::~VlfPatternTestResultSectionGenerator()
{
    // Runs before the base class destructor, which would otherwise meet the data source as a child
    // object.
    delete dataSource;
}

QString VlfPatternTestResultSectionGenerator::getTitle() const
{
    return QCoreApplication::translate(VlfPatternContext, "VLF Test Results: PRPDA/PD Detection");
}

void VlfPatternTestResultSectionGenerator::clearRows()
{
    dataSource->rows.clear();
}

bool VlfPatternTestResultSectionGenerator::generateDetail()
{
    // Without a visitor there are neither placeholders nor a core name, so the run fails before
    // rows or report are changed.
    const auto visitor = getInformationSource()->getAnalysisVisitor();
    if (!visitor)
        return false;
    dataSource->rows.clear();
    dataSource->setID(getSectionId() + QStringLiteral("DS"));
    // No plot is added to the renderer by position here, since a row carries two; a graph item has
    // to name the RisingEdge or FallingEdge column in its text.
    registerPlotRenderer(plotRenderer, dataSource, QStringLiteral("VlfPatternPlotRenderer"));
    // The VLF patterns give their phase bands no default positions: the DAC pattern's are not
    // theirs.
    regionsOfInterest = ReportDiagrams::AddRegionsOfInterest(getReport(), getSectionId(),
                                                             VlfPatternContext, *visitor, {});

    // A fresh id for each run, shared by both edge diagrams.
    const QString instanceId = QUuid::createUuid().toString();
    const QMap<QString, QString> placeholders = ReportDiagrams::PatternPlaceholders(*visitor);
    const ReportDiagrams::Repository found =
        ReportDiagrams::FindRepository(*getInformationSource());
    // Two cases are kept apart: if no repository is available, the section goes on with an empty
    // data source, but one reported as available and then null ends the run with false.
    if (found.available) {
        if (!found.repository)
            return false;
        ReportDiagrams::DiagramPtr edges[2];
        const char *specifications[] = {"DrelmVlfRisingPatternDiagram",
                                        "DrelmVlfFallingPatternDiagram"};
        for (int edge = 0; edge < 2; ++edge) {
            edges[edge] = ReportDiagrams::CreateDiagram(found.repository,
                                                        QString::fromLatin1(specifications[edge]),
                                                        instanceId, placeholders);
            // A diagram that could not be created stays null in its slot and is not styled.
            if (edges[edge])
                ReportDiagrams::StylePlot(edges[edge]->getPlot(), *getInformationSource());
        }
        // The row needs both edges; if only the rising diagram was created, no row is added and
        // the section still completes.
        if (edges[0] && edges[1]) {
            regionsOfInterest = ReportDiagrams::AddRegionsOfInterest(
                getReport(), getSectionId(), VlfPatternContext, *visitor, {});
            edges[0]->replot();
            edges[1]->replot();
            dataSource->rows.append(
                {ReportDiagrams::SelectedCoreName(*visitor), edges[0], edges[1]});
        }
    }
    getReport()->addCustomDataSource(dataSource);
    return !getReport()->hasError();
}

} // namespace ReportGeneration::Generators
