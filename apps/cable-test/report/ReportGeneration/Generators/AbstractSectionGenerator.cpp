/*
 * Runs one report section through header, detail and footer, and supplies the default for each
 * phase. Derived sections override the phases they need and use the register functions to attach
 * renderers to the shared report object. Success is judged by that report's error state, so the
 * phases communicate failure through it as well as through their return value.
 */
#include "AbstractSectionGenerator.h"

#include <ReportGeneration/AbstractSectionGeneratorEditorFormWidget.h>
#include <ReportGeneration/ReportDataSourceQwtPlotRenderer.h>
#include <ReportGeneration/ReportDataSourceWidgetRenderer.h>
#include <ReportGeneration/ReportInformationSource.h>

#include <Analysis/DacAnalysisContext.h>
#include <Analysis/DacAnalysisContextVisitor.h>

#include <NCReport.h>
#include <NCReportGraphRenderer.h>
#include <Shared/Logging/Log.h>

namespace ReportGeneration::Generators {

AbstractSectionGenerator::AbstractSectionGenerator(NCReport *report,
                                                   ReportInformationSource *informationSource,
                                                   const QString &sectionId, QObject *parent)
    : QObject(parent), sectionId(sectionId), report(report), informationSource(informationSource)
{}

AbstractSectionGenerator::~AbstractSectionGenerator()
{
    // The page is created without a parent, so it is released here; deleteLater leaves the
    // deletion to the event loop. A section whose page was never requested has nothing to release.
    if (editorWidget)
        editorWidget->deleteLater();
}

bool AbstractSectionGenerator::generate()
{
    // Drops what an earlier run left behind, so generating twice does not pile up data.
    clearData();
    const char *failedPhase = nullptr;
    // The chain stops at the first failure: if the header fails, neither detail nor footer runs.
    if (!generateHeader())
        failedPhase = " header generation failed: ";
    else if (!generateDetail())
        failedPhase = " detail generation failed: ";
    else if (!generateFooter())
        failedPhase = " footer generation failed: ";
    if (!failedPhase)
        return true;
    MODULE_LOG().warning() << "AbstractSectionGenerator::generate() - section " << sectionId
                           << failedPhase << report->lastErrorMsg();
    return false;
}

QWidget *AbstractSectionGenerator::getEditorWidget()
{
    if (!editorWidget)
        createEditorWidget();
    return editorWidget;
}

QWidget *AbstractSectionGenerator::createEditorWidget()
{
    // Stores the page in the private member that getEditorWidget returns, so an override has to
    // call this version for its page to be kept.
    editorWidget = new AbstractSectionGeneratorEditorFormWidget(nullptr);
    return editorWidget;
}

bool AbstractSectionGenerator::generateHeader()
{
    // The error state belongs to the whole report, so an error already present when the section
    // starts makes this default fail too.
    return !report->hasError();
}

bool AbstractSectionGenerator::generateDetail()
{
    return !report->hasError();
}

bool AbstractSectionGenerator::generateFooter()
{
    // A section with the id "Pulses" sets the parameter "PulsesComment".
    report->addParameter(sectionId + QStringLiteral("Comment"), QVariant(getComment()));
    return !report->hasError();
}

QString AbstractSectionGenerator::getComment()
{
    return QString();
}

void AbstractSectionGenerator::clearData()
{}

void AbstractSectionGenerator::registerRenderer(NCReportGraphRenderer *renderer,
                                                const QString &suffix)
{
    // The id is assigned before the report receives the renderer, so it is never handed over
    // unnamed.
    renderer->setID(sectionId + suffix);
    report->addGraphItemRenderer(renderer);
}

void AbstractSectionGenerator::registerPlotRenderer(ReportDataSourceQwtPlotRenderer *renderer,
                                                    NCReportDataSource *dataSource,
                                                    const QString &suffix)
{
    // The data source is set while the concrete renderer type is still known; registerRenderer
    // sees only the base type.
    renderer->setDataSource(dataSource);
    registerRenderer(renderer, suffix);
}

void AbstractSectionGenerator::registerWidgetRenderer(ReportDataSourceWidgetRenderer *renderer,
                                                      NCReportDataSource *dataSource,
                                                      const QString &suffix)
{
    renderer->setDataSource(dataSource);
    registerRenderer(renderer, suffix);
}

QStringList AbstractSectionGenerator::getPhaseNames() const
{
    QStringList phases{QStringLiteral("L1")};
    // Without an information source, a visitor or an analysis context the cable is unknown and the
    // list stays at "L1". The checks run in this order because each one guards the next access.
    const auto visitor = informationSource ? informationSource->getAnalysisVisitor() : nullptr;
    if (visitor && visitor->hasAnalysisContext() &&
        visitor->getAnalysisContext()->getTestContent().getCable().isMultiCoreCable())
        phases << QStringLiteral("L2") << QStringLiteral("L3");
    return phases;
}

} // namespace ReportGeneration::Generators
