/*
 * Builds one channel's diagram and watches the device's synchronisation source on behalf of an
 * owning layout element. The header's start() fixes the order: the source handler, then the
 * element's slot, then the monitor's initialisation, so that the slot is connected before the
 * monitor starts. The slot passes its status to create(), which fills m_diagram; the right axis
 * can be switched only from then on. The element and the visitor are borrowed and must outlive
 * this object.
 */
#include "PDChannelDiagramElement.h"

#include "LayoutElementSupport.h"
#include "PDDiagramSupport.h"

#include <CommonDRELM/Devices/PdDeviceChannelContextVisitor.h>

#include <Utilities/NotificationWrapper.h>

#include <QLayout>
#include <QWidget>

namespace CommonDRELM::LayoutElements {

PDChannelDiagramElement::PDChannelDiagramElement(
    QWidget *element, const Devices::PdDeviceChannelContextVisitor &visitor,
    const Shared::Layout::Orientation &orientation, const QString &monitorName,
    const QString &specification, const QString &uhfSpecification)
    : m_element(element)
    , m_visitor(visitor)
    , m_orientation(orientation)
    , m_specification(specification)
    , m_uhfSpecification(uhfSpecification)
    , m_monitor(std::make_shared<Utilities::Diagrams::DiagramRepositoryMonitor>(monitorName))
{
    // The source lies below the device, not the channel, so the elements of one device's channels
    // watch the same value.
    m_sourceWatcher.reset(
        new Utilities::NotificationWrapper(
            visitor.getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("tv_channel"),
                                         QStringLiteral("synchronisation_source")),
            true, false),
        Support::DeleteLater);
}

PDChannelDiagramElement::~PDChannelDiagramElement() = default;

void PDChannelDiagramElement::followSource(SourceHandler handler)
{
    m_sourceWatcher->connectUpdateHandler<QString>(Support::WhileAlive(
        m_element, [handler = std::move(handler)](const QString &source) { handler(source); }));
    // Activated after the handler is connected, so that a notification sent on activation finds
    // it.
    m_sourceWatcher->setActive(true);
}

void PDChannelDiagramElement::initializeMonitor()
{
    m_monitor->initializeDiagramRepositoryMonitor(m_visitor.getContext());
}

bool PDChannelDiagramElement::create(const Status &status, QLayout *layout,
                                     const QMap<QString, QString> &placeholders)
{
    const DiagramSupport::RepositoryPtr repository =
        DiagramSupport::CreatedRepository(*m_monitor, status);
    // A status without a repository leaves m_diagram as it was, so the slot can pass on whatever
    // status it receives.
    if (!repository)
        return false;
    m_diagram =
        DiagramSupport::CreateInto(repository, m_element, layout, specification(),
                                   DiagramSupport::InstanceName(m_orientation), placeholders);
    return bool(m_diagram);
}

QMap<QString, QString> PDChannelDiagramElement::defaultPlaceholders() const
{
    return {{QStringLiteral("%CHANNELREFERENCE%"), optionText("channel_index")},
            {QStringLiteral("%DEVICEREFERENCE%"), optionText("device_identification")}};
}

void PDChannelDiagramElement::enableRightAxisFor(const QString &source) const
{
    // A source that arrives before create() has succeeded is not remembered here;
    // synchronisationSource() reads it afresh once the diagram exists.
    if (m_diagram)
        DiagramSupport::WriteRightAxisEnabled(m_visitor, m_orientation, specification(),
                                              DiagramSupport::RightAxisWanted(source));
}

QString PDChannelDiagramElement::synchronisationSource() const
{
    return DiagramSupport::SynchronisationSourceText(m_visitor);
}

QString PDChannelDiagramElement::specification() const
{
    // Chosen again on each call, so create() and enableRightAxisFor() address the same diagram
    // settings while the coupling stays the same.
    return DiagramSupport::SpecificationOf(m_visitor, m_specification, m_uhfSpecification);
}

QString PDChannelDiagramElement::optionText(const char *name) const
{
    return DiagramSupport::OptionText(m_orientation, QString::fromLatin1(name));
}

const Shared::Diagrams::Interfaces::DiagramInterfacePtr &PDChannelDiagramElement::diagram() const
{
    return m_diagram;
}

} // namespace CommonDRELM::LayoutElements
