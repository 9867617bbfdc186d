/*
 * Adapts the general catalogue editor to testers, whose entries are PersonV1 objects: the
 * constructor passes the fixed settings, and the overrides supply display names and new entries.
 */
#include "TesterEditor.h"

#include <Catalog/CatalogTypes.h>

#include <CommonDRELM/Entries/Person/PersonV1.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

namespace Catalog::Tester {

namespace {
const Shared::Layout::LayoutElementSelfRegistration<TesterEditor>
    TesterEditorRegistration({QStringLiteral("TesterEditor")});
} // namespace

// The names are given as texts since the overrides cannot be reached during base construction. The
// final flag is true here and false in TestEditor.
TesterEditor::TesterEditor(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                           const Shared::Layout::Orientation &orientation)
    : Catalog::Editor(reader, orientation, cTypeKey,
                      CommonDRELM::Entries::Person::PersonV1::Category(), cCatalogEntryName,
                      cBasicPropertyNames, QIcon(cCreateIcon), tr("tester"), tr("tester"), true)
{}

TesterEditor::~TesterEditor() = default;

QString TesterEditor::getTypeName() const
{
    return tr("tester");
}

QString TesterEditor::getTypeNamePlural() const
{
    // The same text as the singular: there is no plural of its own.
    return tr("tester");
}

std::shared_ptr<CommonDRELM::DataEntry> TesterEditor::createNewEntry()
{
    // Has to match the category given to the constructor, which is also PersonV1's.
    return std::make_shared<CommonDRELM::Entries::Person::PersonV1>();
}

} // namespace Catalog::Tester
