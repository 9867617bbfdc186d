/*
 * Places the charge and voltage over time diagram of one channel in the form and switches its
 * right axis with the synchronisation source. initializeUi() starts the helper, whose repository
 * callback creates the diagram and whose source callback updates the axis. The diagram itself
 * stays visible whatever the source is.
 */
#include "PDQtUtDiagram.h"

#include "ui_PDQtUtDiagram.h"

#include <Shared/Layout/LayoutElementSelfRegistration.h>

namespace CommonDRELM::LayoutElements {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<PDQtUtDiagram>
    QtUtDiagramRegistration({QStringLiteral("DrelmQtUtDiagram")});

} // namespace

PDQtUtDiagram::PDQtUtDiagram(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                             const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Devices::PdDeviceChannelContextVisitor(context, orientation,
                                             QStringLiteral("device_identification"),
                                             QStringLiteral("channel_index"))
    , m_form(std::make_unique<Ui::PDQtUtDiagram>())
    , m_channelDiagram(this, *this, orientation, QStringLiteral("PDQtUtDiagram"),
                       QStringLiteral("DrelmQtUtDiagram"), QStringLiteral("DrelmQtUtUhfDiagram"))
{
    m_form->setupUi(this);
}

PDQtUtDiagram::~PDQtUtDiagram() = default;

void PDQtUtDiagram::initializeUi()
{
    // Started here and not in the constructor's initialiser list, because the repository callback
    // needs the form's layout, which setupUi() creates.
    m_channelDiagram.start(this, &PDQtUtDiagram::onDiagramRepositoryCreated,
                           [this](const QString &source) { synchronisationSourceChanged(source); });
}

void PDQtUtDiagram::onDiagramRepositoryCreated(
    const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status)
{
    // The axis is set right after a successful create(), so the new diagram starts with the state
    // of the current source.
    if (m_channelDiagram.create(status, m_form->vlayout, m_channelDiagram.defaultPlaceholders()))
        synchronisationSourceChanged(m_channelDiagram.synchronisationSource());
}

void PDQtUtDiagram::synchronisationSourceChanged(const QString &source)
{
    m_channelDiagram.enableRightAxisFor(source);
}

} // namespace CommonDRELM::LayoutElements
