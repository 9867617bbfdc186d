/*
 * Sets the catalogue editor up for procedures: it supplies the type's key, category and display
 * names, and makes the blank entries a new element starts from.
 */
#include "ProcedureEditor.h"

#include <Catalog/CatalogTypes.h>

#include <CommonDRELM/Entries/Procedure/ProcedureV1.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

namespace Catalog::Procedure {

namespace {
const Shared::Layout::LayoutElementSelfRegistration<ProcedureEditor>
    ProcedureEditorRegistration({QStringLiteral("ProcedureEditor")});
} // namespace

// These two texts are translated once, at construction; getTypeName() and getTypeNamePlural()
// translate on each call and so follow a later change of language.
ProcedureEditor::ProcedureEditor(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                                 const Shared::Layout::Orientation &orientation)
    : Catalog::Editor(reader, orientation, cTypeKey,
                      CommonDRELM::Entries::Procedure::ProcedureV1::Category(), cCatalogEntryName,
                      cBasicPropertyNames, QIcon(cCreateIcon), tr("test procedure"),
                      tr("test procedures"), true)
{}

ProcedureEditor::~ProcedureEditor() = default;

QString ProcedureEditor::getTypeName() const
{
    return tr("test procedure");
}

QString ProcedureEditor::getTypeNamePlural() const
{
    return tr("test procedures");
}

// Each call makes a separate entry, so two new elements never share one.
std::shared_ptr<CommonDRELM::DataEntry> ProcedureEditor::createNewEntry()
{
    return std::make_shared<CommonDRELM::Entries::Procedure::ProcedureV1>();
}

} // namespace Catalog::Procedure
