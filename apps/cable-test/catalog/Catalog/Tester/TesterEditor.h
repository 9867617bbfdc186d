/*
 * Declares the catalogue editor for testers; its overrides give the display names and create the
 * PersonV1 entries behind them.
 */
#pragma once

#include <Catalog/Editor/Editor.h>

namespace Catalog::Tester {

// The editor of the testers (persons) page.
class TesterEditor : public Catalog::Editor
{
    Q_OBJECT

public:
    TesterEditor(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                 const Shared::Layout::Orientation &orientation);
    ~TesterEditor() override;

    // Both name overrides return the same translated text.
    QString getTypeName() const override;
    QString getTypeNamePlural() const override;
    std::shared_ptr<CommonDRELM::DataEntry> createNewEntry() override;
};

} // namespace Catalog::Tester
