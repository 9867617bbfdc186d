/*
 * Sets up the general catalogue browser for TestV1 entries. The constructor hands the type's key,
 * category and property names to the base class, and initializeUi later gives the search a sample
 * entry.
 */
#include "TestBrowser.h"

#include <Catalog/CatalogTypes.h>

#include <CommonDRELM/Entries/Test/TestV1.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

namespace Catalog::Test {

namespace {
// The registered name is a plain string, independent of the class name.
const Shared::Layout::LayoutElementSelfRegistration<TestBrowser>
    TestBrowserRegistration({QStringLiteral("TestBrowser")});
} // namespace

TestBrowser::TestBrowser(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                         const Shared::Layout::Orientation &orientation)
    : Catalog::CatalogBrowser(reader, orientation, cTypeKey,
                              CommonDRELM::Entries::Test::TestV1::Category(), cCatalogEntryName,
                              cBasicPropertyNames)
{}

TestBrowser::~TestBrowser() = default;

// The entry is created here for the search alone and is not taken from the catalogue.
void TestBrowser::initializeUi()
{
    // A fresh entry: the search offers every searchable property, also of an empty catalogue.
    initializeSearch(std::make_shared<CommonDRELM::Entries::Test::TestV1>());
}

} // namespace Catalog::Test
