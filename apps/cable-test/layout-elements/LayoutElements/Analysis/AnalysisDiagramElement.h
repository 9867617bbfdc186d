#pragma once

#include <Analysis/DacAnalysisContextVisitor.h>

#include <CommonDRELM/Entries/Cable/CableV1.h>

#include <Shared/Diagrams/Interfaces/DiagramInterface.h>
#include <Shared/Layout/LayoutElementWidget.h>

#include <Utilities/Diagrams/DiagramRepositoryMonitor.h>

#include <qwt_plot.h>

#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace LayoutElements::Analysis {

// What the analysis diagram elements share: the form holding the diagram, the diagram instance
// with its settings, its creation through the published repository and the analysed cable.
class AnalysisDiagramElement : public Shared::Layout::LayoutElementWidget,
                               public ::Analysis::DacAnalysisContextVisitor
{
public:
    // The diagram shown; empty until created.
    Shared::Diagrams::Interfaces::DiagramInterfacePtr getDiagram() const { return diagram; }

protected:
    // The texts logged when the repository lacks the specification or cannot create it.
    struct CreationTexts
    {
        QString notRegistered;
        QString missing;
    };

    // The form "LayoutElements__Analysis__<className>" and a monitor named as the class.
    AnalysisDiagramElement(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                           const Shared::Layout::Orientation &orientation, const QString &className,
                           const QString &specificationId);
    ~AnalysisDiagramElement() override;

    // Watches for the repository and creates the diagram once it is there; nothing without an
    // analysis context.
    void startDiagramMonitor();
    virtual void onDiagramRepositoryCreated(
        const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status) = 0;
    // "Diagram definition <id> is not registered" and "Diagram definition missing <id>".
    CreationTexts defaultCreationTexts() const;
    // The diagram placed into the form and shown, once the status reports the repository; null
    // (with a warning for a missing or failed specification) otherwise.
    Shared::Diagrams::Interfaces::DiagramInterfacePtr
    createDiagram(const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status,
                  const QMap<QString, QString> &placeholders, const CreationTexts &texts);
    QString testUuid() const;

    // Connects the context's cable updates to the slot and calls it once.
    template<typename Element> void followCable(void (Element::*slot)(QString))
    {
        const auto analysis = getAnalysisContext();
        if (!analysis)
            return;
        auto *element = static_cast<Element *>(this);
        connect(analysis.get(), &::Analysis::DacAnalysisContext::cableUpdated, element, slot);
        (element->*slot)(QString());
    }
    // The analysed cable after the bottom axis maximum was set 10 % beyond its length; none
    // without context or cable.
    std::optional<CommonDRELM::Entries::Cable::CableV1> scaleBottomAxisToCable() const;
    // <modules>/diagrams/instances/<specification>/<instance> followed by the elements.
    QString instancePath(const QStringList &elements) const;
    QString axisMaximumPath(const QwtPlot::Axis &axis) const;
    // Writes with update point 15; the result is not examined.
    static void writeAttribute(const QString &path, const QVariant &value);

    const QString specificationId;
    QVBoxLayout *reflectionLayout = nullptr;
    QString instanceId;
    std::shared_ptr<Utilities::Diagrams::DiagramRepositoryMonitor> diagramMonitor;
    Shared::Diagrams::Interfaces::DiagramInterfacePtr diagram;
};

} // namespace LayoutElements::Analysis
