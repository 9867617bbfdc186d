/*
 * Adapts the general catalogue editor to TestV1: the constructor passes the fixed settings, and
 * the overrides supply the type's display names and new, empty entries.
 */
#include "TestEditor.h"

#include <Catalog/CatalogTypes.h>

#include <CommonDRELM/Entries/Test/TestV1.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

namespace Catalog::Test {

namespace {
const Shared::Layout::LayoutElementSelfRegistration<TestEditor>
    TestEditorRegistration({QStringLiteral("TestEditor")});
} // namespace

// Both names are passed as texts because virtual calls made while the base is being constructed
// cannot reach the overrides below.
TestEditor::TestEditor(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                       const Shared::Layout::Orientation &orientation)
    : Catalog::Editor(reader, orientation, cTypeKey, CommonDRELM::Entries::Test::TestV1::Category(),
                      cCatalogEntryName, cBasicPropertyNames, QIcon(cCreateIcon), tr("test"),
                      tr("tests"), false)
{}

TestEditor::~TestEditor() = default;

QString TestEditor::getTypeName() const
{
    // Translated on each call, so it follows a language change, unlike the constructor's copy.
    return tr("test");
}

QString TestEditor::getTypeNamePlural() const
{
    return tr("tests");
}

std::shared_ptr<CommonDRELM::DataEntry> TestEditor::createNewEntry()
{
    return std::make_shared<CommonDRELM::Entries::Test::TestV1>();
}

} // namespace Catalog::Test
