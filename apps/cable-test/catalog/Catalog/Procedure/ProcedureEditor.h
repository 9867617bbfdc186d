/*
 * Declares the procedure variant of the catalogue editor, which overrides the type's display names
 * and the making of a new entry and leaves the rest to Catalog::Editor.
 */
#pragma once

#include <Catalog/Editor/Editor.h>

namespace Catalog::Procedure {

// The editor of the test procedures page.
class ProcedureEditor : public Catalog::Editor
{
    Q_OBJECT

public:
    ProcedureEditor(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                    const Shared::Layout::Orientation &orientation);
    ~ProcedureEditor() override;

    QString getTypeName() const override;
    QString getTypeNamePlural() const override;
    std::shared_ptr<CommonDRELM::DataEntry> createNewEntry() override;
};

} // namespace Catalog::Procedure
