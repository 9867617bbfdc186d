/*
 * Binds the general catalogue action bar to the customer kind: the constructor hands over that
 * kind's constants, and the class is registered under "CustomerActions".
 */
#include "CustomerActions.h"

#include <Catalog/CatalogTypes.h>

#include <CommonDRELM/Entries/Customer/CustomerV1.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

namespace Catalog::Customer {

namespace {
const Shared::Layout::LayoutElementSelfRegistration<CustomerActions>
    CustomerActionsRegistration({QStringLiteral("CustomerActions")});
} // namespace

// cTypeKey, cBasicPropertyNames and cCreateIcon resolve to the Customer namespace,
// cCatalogEntryName to the enclosing Catalog.
CustomerActions::CustomerActions(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                                 const Shared::Layout::Orientation &orientation)
    : Catalog::Actions(reader, orientation, cTypeKey,
                       CommonDRELM::Entries::Customer::CustomerV1::Category(), cCatalogEntryName,
                       cBasicPropertyNames, QIcon(cCreateIcon), QStringList())
{}

CustomerActions::~CustomerActions() = default;

} // namespace Catalog::Customer
