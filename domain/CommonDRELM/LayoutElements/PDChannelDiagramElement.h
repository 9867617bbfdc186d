#pragma once

#include <CommonDRELM/Devices/PdDeviceChannelContextVisitor.h>
#include <CommonDRELM/Export.h>

#include <Shared/Diagrams/Interfaces/DiagramInterface.h>
#include <Shared/Layout/LayoutElementWidget.h>

#include <Utilities/Diagrams/DiagramRepositoryMonitor.h>

#include <QMap>

#include <memory>

class QLayout;

namespace Utilities {
class NotificationWrapper;
}

namespace CommonDRELM::LayoutElements {

// One diagram of one PD channel, made by the diagram module from the specification of the
// channel's coupling once the diagram repository is published, and following the device's
// synchronisation source. The pulses, Qt/Ut and Q/U elements differ in their specifications,
// placeholders and in what the source switches.
class TRASTOR_EXPORT PDChannelDiagramElement : public Shared::Layout::LayoutElementWidget,
                                               public Devices::PdDeviceChannelContextVisitor
{
    Q_OBJECT

public:
    ~PDChannelDiagramElement() override;

protected:
    PDChannelDiagramElement(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                            const Shared::Layout::Orientation &orientation,
                            const QString &monitorName, const QString &specification,
                            const QString &uhfSpecification);

    void initializeUi() override;

    // The layout that receives the diagram.
    virtual QLayout *diagramLayout() const = 0;
    // The placeholders handed to the diagram module with the specification: by default the
    // channel's option text and the device identification.
    virtual QMap<QString, QString> placeholders() const;
    // Runs once the diagram exists, before the synchronisation source is applied.
    virtual void diagramCreated();
    // Enables the diagram's right axis unless the source is "intern"; only with a diagram.
    virtual void synchronisationSourceChanged(const QString &source);

    // The specification of the channel's coupling.
    QString specification() const;
    QString optionText(const char *name) const;
    const Shared::Diagrams::Interfaces::DiagramInterfacePtr &diagram() const;

private Q_SLOTS:
    void onDiagramRepositoryCreated(
        const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status);

private:
    QString m_specification;
    QString m_uhfSpecification;
    Shared::Diagrams::Interfaces::DiagramInterfacePtr m_diagram;
    std::shared_ptr<Utilities::Diagrams::DiagramRepositoryMonitor> m_monitor;
    std::shared_ptr<Utilities::NotificationWrapper> m_sourceWatcher;
};

} // namespace CommonDRELM::LayoutElements
