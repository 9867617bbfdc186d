/*
 * Declares the customer variant of the catalogue editor, whose overrides supply type names and new
 * entries.
 */
#pragma once

#include <Catalog/Editor/Editor.h>

namespace Catalog::Customer {

// The editor of the customers page.
class CustomerEditor : public Catalog::Editor
{
    Q_OBJECT

public:
    CustomerEditor(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                   const Shared::Layout::Orientation &orientation);
    ~CustomerEditor() override;

    QString getTypeName() const override;
    QString getTypeNamePlural() const override;
    // Each call makes a separate object, so two new entries share no state.
    std::shared_ptr<CommonDRELM::DataEntry> createNewEntry() override;
};

} // namespace Catalog::Customer
