#include "PDTimeResolved.h"

#include "LayoutElementSupport.h"
#include "PDDeviceScalarValues.h"
#include "PDQUDiagram.h"
#include "PDQtUtDiagram.h"
#include "ui_PDTimeResolved.h"

#include <Shared/Layout/LayoutElementSelfRegistration.h>

namespace CommonDRELM::LayoutElements {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<PDTimeResolved>
    TimeResolvedRegistration({QStringLiteral("PDTimeResolved")});

} // namespace

PDTimeResolved::PDTimeResolved(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                               const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Utilities::GuiContextVisitor(context)
    , m_form(std::make_unique<Ui::PDTimeResolved>())
{
    m_form->setupUi(this);
}

PDTimeResolved::~PDTimeResolved() = default;

void PDTimeResolved::initializeUi()
{
    const auto own = getContext();
    const Shared::Layout::Orientation orientation = getOrientation();
    m_form->layoutScalarValues->addWidget(new PDDeviceScalarValues(
        own, Support::EmbeddedOrientation(orientation, QStringLiteral("PDDeviceScalarValues"))));
    m_form->layoutDiagram->addWidget(new PDQtUtDiagram(
        own, Support::EmbeddedOrientation(orientation, QStringLiteral("DrelmQtUtDiagram"))));
    // The Q/U child carries this identifier, unlike the factory's "DrelmQUDiagram".
    m_form->layoutDiagram->addWidget(new PDQUDiagram(
        own, Support::EmbeddedOrientation(orientation, QStringLiteral("DrelmQuDiagram"))));
}

} // namespace CommonDRELM::LayoutElements
