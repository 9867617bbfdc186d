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
    : PDChannelDiagramElement(context, orientation, QStringLiteral("PDQtUtDiagram"),
                              QStringLiteral("DrelmQtUtDiagram"),
                              QStringLiteral("DrelmQtUtUhfDiagram"))
    , m_form(std::make_unique<Ui::PDQtUtDiagram>())
{
    m_form->setupUi(this);
}

PDQtUtDiagram::~PDQtUtDiagram() = default;

QLayout *PDQtUtDiagram::diagramLayout() const
{
    return m_form->vlayout;
}

} // namespace CommonDRELM::LayoutElements
