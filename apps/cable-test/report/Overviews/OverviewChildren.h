#pragma once

// The children both analysis overviews share, and the report provider of the cable topology.
#include <LayoutElements/Analysis/Pages/DacTestOverview.h>
#include <LayoutElements/Analysis/Widgets/CableTopologyWidget.h>
#include <ReportGeneration/ReportInformationSource.h>

#include <QPointer>

namespace LayoutElements::Analysis {

inline void AddCableTopologyProvider(ReportGeneration::ReportInformationSource &source,
                                     DacTestOverview *overview)
{
    const QPointer<DacTestOverview> element(overview);
    source.addWidgetProvider([element] {
        ReportGeneration::ReportInformationSource::Widgets widgets;
        widgets.insert(QStringLiteral("DacCableTopologyWidget"),
                       element ? element->getCableTopologyWidget() : nullptr);
        return widgets;
    });
}

// A diagram provider of one key that reads the element when it is called.
template<typename Element, typename Read>
void AddDiagramProvider(ReportGeneration::ReportInformationSource &source, Element *element,
                        const QStringList &keys, Read read)
{
    const QPointer<Element> guarded(element);
    source.addDiagramProvider([guarded, keys, read] {
        ReportGeneration::ReportInformationSource::Diagrams diagrams;
        for (int index = 0; index < keys.size(); ++index)
            diagrams.insert(keys.at(index), guarded ? read(*guarded, index) : nullptr);
        return diagrams;
    });
}

} // namespace LayoutElements::Analysis
