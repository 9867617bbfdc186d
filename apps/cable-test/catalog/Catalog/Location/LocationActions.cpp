/*
 * Supplies the shared action bar with the test locations' key, category, names and icon, and adds
 * no behaviour of its own.
 */
#include "LocationActions.h"

#include <Catalog/CatalogTypes.h>

#include <CommonDRELM/Entries/Location/LocationV1.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

namespace Catalog::Location {

namespace {
// Built during static initialization, so the class registers itself under this name without a call
// from elsewhere.
const Shared::Layout::LayoutElementSelfRegistration<LocationActions>
    LocationActionsRegistration({QStringLiteral("LocationActions")});
} // namespace

LocationActions::LocationActions(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                                 const Shared::Layout::Orientation &orientation)
    : Catalog::Actions(reader, orientation, cTypeKey,
                       CommonDRELM::Entries::Location::LocationV1::Category(), cCatalogEntryName,
                       cBasicPropertyNames, QIcon(cCreateIcon), QStringList())
{}

LocationActions::~LocationActions() = default;

} // namespace Catalog::Location
