/*
 * Shows a static form without behaviour of its own, which the registration below makes available
 * to layouts under the class name.
 */
#include "PDOpenWelcome.h"

#include "ui_PDOpenWelcome.h"

#include <Shared/Layout/LayoutElementSelfRegistration.h>

namespace CommonDRELM::LayoutElements {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<PDOpenWelcome>
    OpenWelcomeRegistration({QStringLiteral("PDOpenWelcome")});

} // namespace

PDOpenWelcome::PDOpenWelcome(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                             const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Utilities::GuiContextVisitor(context)
    , m_form(std::make_unique<Ui::PDOpenWelcome>())
{
    m_form->setupUi(this);
}

// Defined here because deleting the form needs its complete type, which the header only declares.
PDOpenWelcome::~PDOpenWelcome() = default;

} // namespace CommonDRELM::LayoutElements
