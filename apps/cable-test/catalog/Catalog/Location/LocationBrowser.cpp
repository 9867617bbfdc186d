/*
 * Fits the shared catalogue browser to test locations. The constructor passes the type's key,
 * category and names to the base; initializeUi then gives the search a LocationV1 object to take
 * its properties from.
 */
#include "LocationBrowser.h"

#include <Catalog/CatalogTypes.h>

#include <CommonDRELM/Entries/Location/LocationV1.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

namespace Catalog::Location {

namespace {
// Registers the class as a side effect of static initialization; the variable itself is not read
// here.
const Shared::Layout::LayoutElementSelfRegistration<LocationBrowser>
    LocationBrowserRegistration({QStringLiteral("LocationBrowser")});
} // namespace

LocationBrowser::LocationBrowser(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                                 const Shared::Layout::Orientation &orientation)
    : Catalog::CatalogBrowser(reader, orientation, cTypeKey,
                              CommonDRELM::Entries::Location::LocationV1::Category(),
                              cCatalogEntryName, cBasicPropertyNames)
{}

LocationBrowser::~LocationBrowser() = default;

void LocationBrowser::initializeUi()
{
    // A fresh entry: the search offers every searchable property, also of an empty catalogue.
    initializeSearch(std::make_shared<CommonDRELM::Entries::Location::LocationV1>());
}

} // namespace Catalog::Location
