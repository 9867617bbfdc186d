/*
 * Sets up the general catalogue browser for testers, which are stored as PersonV1 entries. The
 * constructor fixes category and property names, and initializeUi gives the search an entry of the
 * same type.
 */
#include "TesterBrowser.h"

#include <Catalog/CatalogTypes.h>

#include <CommonDRELM/Entries/Person/PersonV1.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

namespace Catalog::Tester {

namespace {
const Shared::Layout::LayoutElementSelfRegistration<TesterBrowser>
    TesterBrowserRegistration({QStringLiteral("TesterBrowser")});
} // namespace

// The category here and the entry type in initializeUi must both stay PersonV1, or the search
// would offer properties of another type.
TesterBrowser::TesterBrowser(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                             const Shared::Layout::Orientation &orientation)
    : Catalog::CatalogBrowser(reader, orientation, cTypeKey,
                              CommonDRELM::Entries::Person::PersonV1::Category(), cCatalogEntryName,
                              cBasicPropertyNames)
{}

TesterBrowser::~TesterBrowser() = default;

void TesterBrowser::initializeUi()
{
    // A fresh entry: the search offers every searchable property, also of an empty catalogue.
    initializeSearch(std::make_shared<CommonDRELM::Entries::Person::PersonV1>());
}

} // namespace Catalog::Tester
