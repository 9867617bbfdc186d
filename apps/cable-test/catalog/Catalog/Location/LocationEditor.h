/*
 * Declares the test location variant of the abstract editor; its three overrides supply what the
 * base cannot know, the type's names and a blank entry to fill.
 */
#pragma once

#include <Catalog/Editor/Editor.h>

namespace Catalog::Location {

// The editor of the test locations page.
class LocationEditor : public Catalog::Editor
{
    Q_OBJECT

public:
    LocationEditor(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                   const Shared::Layout::Orientation &orientation);
    ~LocationEditor() override;

    QString getTypeName() const override;
    QString getTypeNamePlural() const override;
    std::shared_ptr<CommonDRELM::DataEntry> createNewEntry() override;
};

} // namespace Catalog::Location
