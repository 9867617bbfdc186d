/*
 * Sets the catalogue browser up for procedures: the constructor passes on what identifies the
 * type, and initializeUi() then gives the search an entry to take its properties from.
 */
#include "ProcedureBrowser.h"

#include <Catalog/CatalogTypes.h>

#include <CommonDRELM/Entries/Procedure/ProcedureV1.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

namespace Catalog::Procedure {

namespace {
// Registers the class by being constructed; the string is the name the element is registered
// under.
const Shared::Layout::LayoutElementSelfRegistration<ProcedureBrowser>
    ProcedureBrowserRegistration({QStringLiteral("ProcedureBrowser")});
} // namespace

ProcedureBrowser::ProcedureBrowser(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                                   const Shared::Layout::Orientation &orientation)
    : Catalog::CatalogBrowser(reader, orientation, cTypeKey,
                              CommonDRELM::Entries::Procedure::ProcedureV1::Category(),
                              cCatalogEntryName, cBasicPropertyNames)
{}

ProcedureBrowser::~ProcedureBrowser() = default;

// The entry is default-constructed and belongs to no catalogue element.
void ProcedureBrowser::initializeUi()
{
    // A fresh entry: the search offers every searchable property, also of an empty catalogue.
    initializeSearch(std::make_shared<CommonDRELM::Entries::Procedure::ProcedureV1>());
}

} // namespace Catalog::Procedure
