/*
 * Ties the generic catalogue browser to customer entries: the constructor fixes the category, and
 * the search is set up later from a sample entry.
 */
#include "CustomerBrowser.h"

#include <Catalog/CatalogTypes.h>

#include <CommonDRELM/Entries/Customer/CustomerV1.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

namespace Catalog::Customer {

namespace {
// Constructed with this file's static data; no code here refers to it by name.
const Shared::Layout::LayoutElementSelfRegistration<CustomerBrowser>
    CustomerBrowserRegistration({QStringLiteral("CustomerBrowser")});
} // namespace

// The category comes from the entry class that initializeUi() also instantiates, so both must name
// the same version.
CustomerBrowser::CustomerBrowser(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                                 const Shared::Layout::Orientation &orientation)
    : Catalog::CatalogBrowser(reader, orientation, cTypeKey,
                              CommonDRELM::Entries::Customer::CustomerV1::Category(),
                              cCatalogEntryName, cBasicPropertyNames)
{}

CustomerBrowser::~CustomerBrowser() = default;

void CustomerBrowser::initializeUi()
{
    // A fresh entry: the search offers every searchable property, also of an empty catalogue.
    initializeSearch(std::make_shared<CommonDRELM::Entries::Customer::CustomerV1>());
}

} // namespace Catalog::Customer
