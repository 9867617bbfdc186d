#include "CableEditor.h"

#include <Catalog/CatalogTypes.h>

#include <CommonDRELM/Entries/Cable/CableV1.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

namespace Catalog::Cable {

namespace {
const Shared::Layout::LayoutElementSelfRegistration<CableEditor>
    CableEditorRegistration({QStringLiteral("CableEditor")});
} // namespace

CableEditor::CableEditor(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                         const Shared::Layout::Orientation &orientation)
    : Catalog::Editor(reader, orientation, cTypeKey,
                      CommonDRELM::Entries::Cable::CableV1::Category(), cCatalogEntryName,
                      cBasicPropertyNames, QIcon(cCreateIcon), tr("cable"), tr("cables"), true)
{}

CableEditor::~CableEditor() = default;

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
    return std::make_shared<CommonDRELM::Entries::Cable::CableV1>();
}

} // namespace Catalog::Cable
