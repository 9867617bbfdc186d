/*
 * Places the charge over voltage diagram in the form and shows or hides it with the device's
 * synchronisation source. The helper started in initializeUi() reports both the repository and
 * source changes. After the diagram is created its widget is marked with a property, and the
 * visibility pass looks for that mark, so marking has to come first.
 */
#include "PDQUDiagram.h"

#include "PDDiagramSupport.h"
#include "ui_PDQUDiagram.h"

#include <Shared/Layout/LayoutElementSelfRegistration.h>

namespace CommonDRELM::LayoutElements {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<PDQUDiagram>
    QUDiagramRegistration({QStringLiteral("DrelmQUDiagram")});

// Marks the widgets that only make sense with an external voltage reference.
const char *const VoltageControlProperty = "voltage_control";

} // namespace

PDQUDiagram::PDQUDiagram(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                         const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Devices::PdDeviceChannelContextVisitor(context, orientation,
                                             QStringLiteral("device_identification"),
                                             QStringLiteral("channel_index"))
    , m_form(std::make_unique<Ui::PDQUDiagram>())
    , m_channelDiagram(this, *this, orientation, QStringLiteral("PDQUDiagram"),
                       QStringLiteral("DrelmQUDiagram"), QStringLiteral("DrelmQUUhfDiagram"))
{
    m_form->setupUi(this);
}

PDQUDiagram::~PDQUDiagram() = default;

void PDQUDiagram::initializeUi()
{
    m_channelDiagram.start(this, &PDQUDiagram::onDiagramRepositoryCreated,
                           [this](const QString &source) { synchronisationSourceChanged(source); });
}

void PDQUDiagram::onDiagramRepositoryCreated(
    const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status)
{
    if (!m_channelDiagram.create(status, m_form->vlayout, m_channelDiagram.defaultPlaceholders()))
        return;
    // Without this mark the search below would pass over the diagram and it would stay visible for
    // every source.
    m_channelDiagram.diagram()->getWidget()->setProperty(VoltageControlProperty, true);
    synchronisationSourceChanged(m_channelDiagram.synchronisationSource());
}

void PDQUDiagram::synchronisationSourceChanged(const QString &source)
{
    const bool visible = DiagramSupport::RightAxisWanted(source);
    // The search covers all descendants, not just the diagram, so a form widget carrying the
    // property is switched too. Where the property is not set, toBool() gives false and the
    // visibility is left alone.
    for (QWidget *widget : findChildren<QWidget *>()) {
        if (widget->property(VoltageControlProperty).toBool())
            widget->setVisible(visible);
    }
}

} // namespace CommonDRELM::LayoutElements
