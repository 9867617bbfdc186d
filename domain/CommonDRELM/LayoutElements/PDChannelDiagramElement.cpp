#include "PDChannelDiagramElement.h"

#include "LayoutElementSupport.h"
#include "PDDiagramSupport.h"

#include <Utilities/NotificationWrapper.h>

#include <QLayout>

namespace CommonDRELM::LayoutElements {

PDChannelDiagramElement::PDChannelDiagramElement(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation, const QString &monitorName,
    const QString &specification, const QString &uhfSpecification)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Devices::PdDeviceChannelContextVisitor(context, orientation,
                                             QStringLiteral("device_identification"),
                                             QStringLiteral("channel_index"))
    , m_specification(specification)
    , m_uhfSpecification(uhfSpecification)
    , m_monitor(std::make_shared<Utilities::Diagrams::DiagramRepositoryMonitor>(monitorName))
{
    m_sourceWatcher.reset(
        new Utilities::NotificationWrapper(
            getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("tv_channel"),
                                 QStringLiteral("synchronisation_source")),
            true, false),
        Support::DeleteLater);
}

PDChannelDiagramElement::~PDChannelDiagramElement() = default;

void PDChannelDiagramElement::initializeUi()
{
    m_sourceWatcher->connectUpdateHandler<QString>(Support::WhileAlive(
        this, [this](const QString &source) { synchronisationSourceChanged(source); }));
    m_sourceWatcher->setActive(true);
    connect(m_monitor.get(), &Utilities::Diagrams::DiagramRepositoryMonitor::createStatusChanged,
            this, &PDChannelDiagramElement::onDiagramRepositoryCreated);
    m_monitor->initializeDiagramRepositoryMonitor(getContext());
}

QMap<QString, QString> PDChannelDiagramElement::placeholders() const
{
    return {{QStringLiteral("%CHANNELREFERENCE%"), optionText("channel_index")},
            {QStringLiteral("%DEVICEREFERENCE%"), optionText("device_identification")}};
}

void PDChannelDiagramElement::diagramCreated()
{}

void PDChannelDiagramElement::synchronisationSourceChanged(const QString &source)
{
    if (m_diagram)
        DiagramSupport::WriteRightAxisEnabled(*this, specification(),
                                              DiagramSupport::RightAxisWanted(source));
}

QString PDChannelDiagramElement::specification() const
{
    return DiagramSupport::SpecificationOf(*this, m_specification, m_uhfSpecification);
}

QString PDChannelDiagramElement::optionText(const char *name) const
{
    return DiagramSupport::OptionText(getOrientation(), QString::fromLatin1(name));
}

const Shared::Diagrams::Interfaces::DiagramInterfacePtr &PDChannelDiagramElement::diagram() const
{
    return m_diagram;
}

void PDChannelDiagramElement::onDiagramRepositoryCreated(
    const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status)
{
    const DiagramSupport::RepositoryPtr repository =
        DiagramSupport::CreatedRepository(*m_monitor, status);
    if (!repository)
        return;
    m_diagram = DiagramSupport::CreateInto(repository, this, diagramLayout(), specification(),
                                           DiagramSupport::ChannelEntryName(getOrientation()),
                                           placeholders());
    if (!m_diagram)
        return;
    diagramCreated();
    synchronisationSourceChanged(DiagramSupport::SynchronisationSourceText(*this));
}

} // namespace CommonDRELM::LayoutElements
