/*
 * Binds the general catalogue action bar to the cable kind by passing that kind's constants to the
 * base constructor, and registers the widget under "CableActions".
 */
#include "CableActions.h"

#include <Catalog/CatalogTypes.h>

#include <CommonDRELM/Entries/Cable/CableV1.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

namespace Catalog::Cable {

namespace {
// Not referred to by name: constructing it during static initialization is what performs the
// registration.
const Shared::Layout::LayoutElementSelfRegistration<CableActions>
    CableActionsRegistration({QStringLiteral("CableActions")});
} // namespace

CableActions::CableActions(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                           const Shared::Layout::Orientation &orientation)
    : Catalog::Actions(reader, orientation, cTypeKey,
                       CommonDRELM::Entries::Cable::CableV1::Category(), cCatalogEntryName,
                       cBasicPropertyNames, QIcon(cCreateIcon), QStringList())
{}

CableActions::~CableActions() = default;

} // namespace Catalog::Cable
