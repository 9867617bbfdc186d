/*
 * Ties the general catalogue action bar to PersonV1 entries, the type that stands for testers
 * here, and registers it by name.
 */
#include "TesterActions.h"

#include <Catalog/CatalogTypes.h>

#include <CommonDRELM/Entries/Person/PersonV1.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

namespace Catalog::Tester {

namespace {
const Shared::Layout::LayoutElementSelfRegistration<TesterActions>
    TesterActionsRegistration({QStringLiteral("TesterActions")});
} // namespace

// The empty list is the difference from TestActions, which names cActionCreate; key, icon and
// property names come from the constants in scope.
TesterActions::TesterActions(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                             const Shared::Layout::Orientation &orientation)
    : Catalog::Actions(reader, orientation, cTypeKey,
                       CommonDRELM::Entries::Person::PersonV1::Category(), cCatalogEntryName,
                       cBasicPropertyNames, QIcon(cCreateIcon), QStringList())
{}

TesterActions::~TesterActions() = default;

} // namespace Catalog::Tester
