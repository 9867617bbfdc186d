/*
 * Holds the analysed test behind a shared visitor and collects diagrams and widgets from
 * registered providers. Adding a provider only stores it; its results arrive when
 * updateDiagramsAndWidgets() runs, so getDiagram() returns null before the first update.
 */
#include "ReportInformationSource.h"

#include <Analysis/DacAnalysisContextVisitor.h>

#include <Shared/Diagrams/Interfaces/DiagramInterface.h>

namespace ReportGeneration {

ReportInformationSource::ReportInformationSource(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &reader, const QString &analysisReference)
    : Utilities::GuiContextVisitor(reader)
    , analysisVisitor(
          std::make_shared<Analysis::DacAnalysisContextVisitor>(reader, analysisReference))
{}

// The widgets are plain pointers: clearing the map forgets them and deletes none. Diagrams and
// visitor are shared pointers, so they live on while a copy of this source or another holder keeps
// them.
ReportInformationSource::~ReportInformationSource()
{
    // The tables first, the providers next and the analysed test last.
    widgets.clear();
    diagrams.clear();
    widgetProviders.clear();
    diagramProviders.clear();
    analysisVisitor.reset();
}

void ReportInformationSource::addDiagramProvider(const DiagramProvider &provider)
{
    diagramProviders.append(provider);
}

void ReportInformationSource::addWidgetProvider(const WidgetProvider &provider)
{
    widgetProviders.append(provider);
}

std::shared_ptr<Analysis::DacAnalysisContextVisitor>
ReportInformationSource::getAnalysisVisitor() const
{
    return analysisVisitor;
}

ReportInformationSource::DiagramPtr
ReportInformationSource::getDiagram(const QString &identifier) const
{
    return diagrams.value(identifier);
}

void ReportInformationSource::updateDiagramsAndWidgets()
{
    for (const DiagramProvider &provider : qAsConst(diagramProviders)) {
        // The result is kept in a local so that both iterators of the loop belong to the same map;
        // each call of the provider returns a new one.
        const Diagrams provided = provider();
        for (auto it = provided.cbegin(); it != provided.cend(); ++it)
            diagrams.insert(it.key(), it.value());
    }
    for (const WidgetProvider &provider : qAsConst(widgetProviders)) {
        const Widgets provided = provider();
        for (auto it = provided.cbegin(); it != provided.cend(); ++it)
            widgets.insert(it.key(), it.value());
    }
}

} // namespace ReportGeneration
