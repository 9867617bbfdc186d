/*
 * Builds a section with at most one diagram, the pattern plot of the selected core, and a report
 * parameter that describes the analysis areas. generateDetail takes the placeholders, the area
 * text and the core name from the analysis visitor and fails without one. The plot goes into the
 * data source and the renderer as a bare pointer while the diagram itself is kept by the base
 * class until clearData.
 */
#include "PDTestResultSectionGenerator.h"

#include <ReportGeneration/ReportDataSourceQwtPlotRenderer.h>
#include <ReportGeneration/ReportInformationSource.h>
#include <ReportGeneration/ReportPlotAxes.h>

#include <Analysis/DacAnalysisContextVisitor.h>

#include <Shared/Diagrams/Interfaces/DiagramInterface.h>

#include <NCReport.h>

#include <QCoreApplication>
#include <QUuid>

#include <qwt_plot.h>

namespace ReportGeneration::Generators {

namespace {

const char PdTestResultContext[] = "ReportGeneration::Generators::PDTestResultSectionGenerator";

} // namespace

PDTestResultSectionGenerator::PDTestResultDataSource::PDTestResultDataSource(
    const QString &sectionId, QObject *parent)
    : ColumnsDataSource(sectionId, {QStringLiteral("Phase"), QStringLiteral("PatternPlot")}, parent)
{}

QVariant
PDTestResultSectionGenerator::PDTestResultDataSource::readColumn(const PDTestResultSourceData &row,
                                                                 int column, bool *) const
{
    // No failure has to be reported through ok: a row is added only for a diagram whose plot
    // CreateDiagram has checked.
    return column == 0 ? QVariant(row.phase) : PlotValue(row.plot);
}

PDTestResultSectionGenerator::PDTestResultSectionGenerator(
    NCReport *report, ReportInformationSource *informationSource, const QString &sectionId,
    QObject *parent)
    : DiagramSectionGenerator(report, informationSource, sectionId, parent)
    , dataSource(new PDTestResultDataSource(sectionId, this))
{}

PDTestResultSectionGenerator::~PDTestResultSectionGenerator()
{
    delete dataSource;
}

QString PDTestResultSectionGenerator::getTitle() const
{
    return QCoreApplication::translate(PdTestResultContext, "PD Test Results: PRPDA/PD Detection");
}

void PDTestResultSectionGenerator::clearRows()
{
    dataSource->rows.clear();
}

bool PDTestResultSectionGenerator::generateDetail()
{
    const auto visitor = getInformationSource()->getAnalysisVisitor();
    if (!visitor)
        return false;
    // A repeated call starts from an empty list, so the section keeps at most one row.
    dataSource->rows.clear();
    dataSource->setID(getSectionId() + QStringLiteral("DS"));
    registerPlotRenderer(plotRenderer, dataSource, QStringLiteral("PatternPlotRenderer"));
    const ReportDiagrams::Repository found =
        ReportDiagrams::FindRepository(*getInformationSource());
    // Done ahead of the repository checks, so the report has the area text even when no diagram
    // can be made.
    regionsOfInterest = ReportDiagrams::AddRegionsOfInterest(
        getReport(), getSectionId(), PdTestResultContext, *visitor, found.repository);
    if (found.available) {
        if (!found.repository)
            return false;
        const auto diagram = ReportDiagrams::CreateDiagram(
            found.repository, QStringLiteral("DrelmDacPatternDiagram"),
            QUuid::createUuid().toString(), ReportDiagrams::PatternPlaceholders(*visitor));
        // A null diagram, for example for a specification the repository does not offer, leaves
        // the section without a row but does not fail it.
        if (diagram) {
            regionsOfInterest = ReportDiagrams::AddRegionsOfInterest(
                getReport(), getSectionId(), PdTestResultContext, *visitor, found.repository);
            ReportDiagrams::StylePlot(diagram->getPlot(), *getInformationSource());
            // The charge axis spans the printed pulses.
            FitReportAxesWhenPrinted(diagram->getPlot(), {QwtPlot::yLeft});
            diagram->replot();
            dataSource->rows.append(
                {ReportDiagrams::SelectedCoreName(*visitor), diagram->getPlot()});
            plotRenderer->addPlot(diagram->getPlot());
            keepDiagram(diagram);
        }
    }
    getReport()->addCustomDataSource(dataSource);
    return !getReport()->hasError();
}

} // namespace ReportGeneration::Generators
