/*
 * Fits the shared editor to test locations: it passes the type's constants to the base, names the
 * type in the current language and makes blank LocationV1 entries.
 */
#include "LocationEditor.h"

#include <Catalog/CatalogTypes.h>

#include <CommonDRELM/Entries/Location/LocationV1.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

namespace Catalog::Location {

namespace {
const Shared::Layout::LayoutElementSelfRegistration<LocationEditor>
    LocationEditorRegistration({QStringLiteral("LocationEditor")});
} // namespace

LocationEditor::LocationEditor(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                               const Shared::Layout::Orientation &orientation)
    : Catalog::Editor(reader, orientation, cTypeKey,
                      CommonDRELM::Entries::Location::LocationV1::Category(), cCatalogEntryName,
                      cBasicPropertyNames, QIcon(cCreateIcon), tr("test location"),
                      tr("test locations"), true)
{}

LocationEditor::~LocationEditor() = default;

// Asked again on retranslation, so tr gives the text in the language then installed; keep it equal
// to the constructor's argument.
QString LocationEditor::getTypeName() const
{
    return tr("test location");
}

QString LocationEditor::getTypeNamePlural() const
{
    return tr("test locations");
}

// A new object per call, because the editor writes the user's values into it and passes it on when
// saving.
std::shared_ptr<CommonDRELM::DataEntry> LocationEditor::createNewEntry()
{
    return std::make_shared<CommonDRELM::Entries::Location::LocationV1>();
}

} // namespace Catalog::Location
