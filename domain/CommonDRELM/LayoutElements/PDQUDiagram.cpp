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
    : PDChannelDiagramElement(context, orientation, QStringLiteral("PDQUDiagram"),
                              QStringLiteral("DrelmQUDiagram"), QStringLiteral("DrelmQUUhfDiagram"))
    , m_form(std::make_unique<Ui::PDQUDiagram>())
{
    m_form->setupUi(this);
}

PDQUDiagram::~PDQUDiagram() = default;

QLayout *PDQUDiagram::diagramLayout() const
{
    return m_form->vlayout;
}

void PDQUDiagram::diagramCreated()
{
    diagram()->getWidget()->setProperty(VoltageControlProperty, true);
}

void PDQUDiagram::synchronisationSourceChanged(const QString &source)
{
    const bool visible = DiagramSupport::RightAxisWanted(source);
    for (QWidget *widget : findChildren<QWidget *>()) {
        if (widget->property(VoltageControlProperty).toBool())
            widget->setVisible(visible);
    }
}

} // namespace CommonDRELM::LayoutElements
