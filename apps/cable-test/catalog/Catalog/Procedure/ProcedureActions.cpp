/*
 * Sets the catalogue's action bar up for procedures: the constructor only hands type key,
 * category, names and icon to Catalog::Actions, and the class registers itself as a layout
 * element.
 */
#include "ProcedureActions.h"

#include <Catalog/CatalogTypes.h>

#include <CommonDRELM/Entries/Procedure/ProcedureV1.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

namespace Catalog::Procedure {

namespace {
// No call refers to this object; constructing it at static initialization is what registers the
// name.
const Shared::Layout::LayoutElementSelfRegistration<ProcedureActions>
    ProcedureActionsRegistration({QStringLiteral("ProcedureActions")});
} // namespace

ProcedureActions::ProcedureActions(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                                   const Shared::Layout::Orientation &orientation)
    : Catalog::Actions(reader, orientation, cTypeKey,
                       CommonDRELM::Entries::Procedure::ProcedureV1::Category(), cCatalogEntryName,
                       cBasicPropertyNames, QIcon(cCreateIcon), QStringList())
{}

ProcedureActions::~ProcedureActions() = default;

} // namespace Catalog::Procedure
