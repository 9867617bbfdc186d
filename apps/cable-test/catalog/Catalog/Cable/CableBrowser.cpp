/*
 * Binds the catalogue search pane to the cable kind and registers it under "CableBrowser"; the
 * constructor passes the constants on, and initializeUi() later supplies the entry from which the
 * base builds its search.
 */
#include "CableBrowser.h"

#include <Catalog/CatalogTypes.h>

#include <CommonDRELM/Entries/Cable/CableV1.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

namespace Catalog::Cable {

namespace {
const Shared::Layout::LayoutElementSelfRegistration<CableBrowser>
    CableBrowserRegistration({QStringLiteral("CableBrowser")});
} // namespace

CableBrowser::CableBrowser(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                           const Shared::Layout::Orientation &orientation)
    : Catalog::CatalogBrowser(reader, orientation, cTypeKey,
                              CommonDRELM::Entries::Cable::CableV1::Category(), cCatalogEntryName,
                              cBasicPropertyNames)
{}

CableBrowser::~CableBrowser() = default;

// The constructor builds no search itself, so the query widgets depend on this slot being run.
void CableBrowser::initializeUi()
{
    // A fresh entry: the search offers every searchable property, also of an empty catalogue.
    initializeSearch(std::make_shared<CommonDRELM::Entries::Cable::CableV1>());
}

} // namespace Catalog::Cable
