/*
 * Ties the general catalogue action bar to TestV1 entries and registers the class by name; what
 * the bar does is left to the base class.
 */
#include "TestActions.h"

#include <Catalog/CatalogAttributes.h>
#include <Catalog/CatalogTypes.h>

#include <CommonDRELM/Entries/Test/TestV1.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

namespace Catalog::Test {

namespace {
// Runs during static initialisation. The string is a key of its own, so renaming the class does
// not change it.
const Shared::Layout::LayoutElementSelfRegistration<TestActions>
    TestActionsRegistration({QStringLiteral("TestActions")});
} // namespace

// The last argument names cActionCreate, where TesterActions passes an empty list.
TestActions::TestActions(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                         const Shared::Layout::Orientation &orientation)
    : Catalog::Actions(reader, orientation, cTypeKey,
                       CommonDRELM::Entries::Test::TestV1::Category(), cCatalogEntryName,
                       cBasicPropertyNames, QIcon(cCreateIcon),
                       QStringList{Attributes::cActionCreate})
{}

TestActions::~TestActions() = default;

} // namespace Catalog::Test
