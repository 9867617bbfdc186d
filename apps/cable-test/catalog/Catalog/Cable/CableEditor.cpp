/*
 * Fits the general catalogue editor to cables: the constructor passes on the kind's constants, and
 * the overrides supply the type's names and the blank entry to edit.
 */
#include "CableEditor.h"

#include <Catalog/CatalogTypes.h>

#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <QDateTime>

namespace Catalog::Cable {

namespace {
const Shared::Layout::LayoutElementSelfRegistration<CableEditor>
    CableEditorRegistration({QStringLiteral("CableEditor")});
} // namespace

std::shared_ptr<CommonDRELM::Entries::Cable::CableV1> NewCableToEnter()
{
    auto cable = std::make_shared<CommonDRELM::Entries::Cable::CableV1>();
    // An explicit null QDateTime replaces whatever date a freshly constructed CableV1 may carry.
    cable->setValue(CommonDRELM::Entries::Cable::CablePropertyNames::DateOfManufacture,
                    QDateTime());
    return cable;
}

CableEditor::CableEditor(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                         const Shared::Layout::Orientation &orientation)
    : Catalog::Editor(reader, orientation, cTypeKey,
                      CommonDRELM::Entries::Cable::CableV1::Category(), cCatalogEntryName,
                      cBasicPropertyNames, QIcon(cCreateIcon), tr("cable"), tr("cables"), true)
{}

CableEditor::~CableEditor() = default;

// Translated at each call, so the name follows a change of language; the texts given to the base
// constructor are translated once, at construction.
QString CableEditor::getTypeName() const
{
    return tr("cable");
}

QString CableEditor::getTypeNamePlural() const
{
    return tr("cables");
}

std::shared_ptr<CommonDRELM::DataEntry> CableEditor::createNewEntry()
{
    return NewCableToEnter();
}

} // namespace Catalog::Cable
