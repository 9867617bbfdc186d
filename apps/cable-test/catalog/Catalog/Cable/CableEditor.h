#pragma once

#include <Catalog/Editor/Editor.h>

namespace Catalog::Cable {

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
