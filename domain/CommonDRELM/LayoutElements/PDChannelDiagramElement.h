#pragma once

#include <Shared/Diagrams/Interfaces/DiagramInterface.h>
#include <Shared/Layout/Orientation.h>

#include <Utilities/Diagrams/DiagramRepositoryMonitor.h>

#include <QMap>
#include <QObject>

#include <functional>
#include <memory>

class QLayout;
class QWidget;

namespace Utilities {
class NotificationWrapper;
}

namespace CommonDRELM::Devices {
class PdDeviceChannelContextVisitor;
}

namespace CommonDRELM::LayoutElements {

// What the pulses, Qt/Ut and Q/U elements share: one diagram of one PD channel, made by the
// diagram module from the specification of the channel's coupling once the diagram repository
// is published, and the device's synchronisation source. The elements own one each and keep
// their own slot for the repository, so that their meta objects stay their own. Inside the
// library only.
class PDChannelDiagramElement
{
public:
    using Status = Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus;
    using SourceHandler = std::function<void(const QString &source)>;

    // The element is both the widget and the channel visitor.
    PDChannelDiagramElement(QWidget *element, const Devices::PdDeviceChannelContextVisitor &visitor,
                            const Shared::Layout::Orientation &orientation,
                            const QString &monitorName, const QString &specification,
                            const QString &uhfSpecification);
    ~PDChannelDiagramElement();

    // Follows the synchronisation source with the handler and hands the repository's creation
    // states to the element's slot.
    template<typename Element>
    void start(Element *element, void (Element::*slot)(const Status &), SourceHandler handler)
    {
        followSource(std::move(handler));
        QObject::connect(m_monitor.get(),
                         &Utilities::Diagrams::DiagramRepositoryMonitor::createStatusChanged,
                         element, slot);
        initializeMonitor();
    }

    // Creates the diagram into the layout once the status reports the repository; true when
    // the diagram was made.
    bool create(const Status &status, QLayout *layout, const QMap<QString, QString> &placeholders);

    // The channel's option text and the device identification.
    QMap<QString, QString> defaultPlaceholders() const;
    // Enables the diagram's right axis unless the source is "intern"; only with a diagram.
    void enableRightAxisFor(const QString &source) const;
    QString synchronisationSource() const;
    // The specification of the channel's coupling.
    QString specification() const;
    QString optionText(const char *name) const;
    const Shared::Diagrams::Interfaces::DiagramInterfacePtr &diagram() const;

private:
    void followSource(SourceHandler handler);
    void initializeMonitor();

    QWidget *m_element;
    const Devices::PdDeviceChannelContextVisitor &m_visitor;
    Shared::Layout::Orientation m_orientation;
    QString m_specification;
    QString m_uhfSpecification;
    Shared::Diagrams::Interfaces::DiagramInterfacePtr m_diagram;
    std::shared_ptr<Utilities::Diagrams::DiagramRepositoryMonitor> m_monitor;
    std::shared_ptr<Utilities::NotificationWrapper> m_sourceWatcher;
};

} // namespace CommonDRELM::LayoutElements
