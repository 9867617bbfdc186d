#pragma once

#include <Catalog/Editor/Editor.h>

#include <CommonDRELM/Entries/Cable/CableV1.h>

namespace Catalog::Cable {

// A new cable for the operator to enter. Its date of manufacture is left open: only the operator
// knows it, and a date filled in for him would be stored unnoticed.
std::shared_ptr<CommonDRELM::Entries::Cable::CableV1> NewCableToEnter();

// The editor of the cables page.
class CableEditor : public Catalog::Editor
{
    Q_OBJECT

public:
    CableEditor(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                const Shared::Layout::Orientation &orientation);
    ~CableEditor() override;

    QString getTypeName() const override;
    QString getTypeNamePlural() const override;
    std::shared_ptr<CommonDRELM::DataEntry> createNewEntry() override;
};

} // namespace Catalog::Cable
