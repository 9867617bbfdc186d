/*
 * Declares the catalogue editor for TestV1 entries, which differs from its base in its constructor
 * settings and three overrides.
 */
#pragma once

#include <Catalog/Editor/Editor.h>

namespace Catalog::Test {

// The editor of the tests page.
class TestEditor : public Catalog::Editor
{
    Q_OBJECT

public:
    TestEditor(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
               const Shared::Layout::Orientation &orientation);
    ~TestEditor() override;

    QString getTypeName() const override;
    QString getTypeNamePlural() const override;
    // Makes a new object on each call, so callers never share one.
    std::shared_ptr<CommonDRELM::DataEntry> createNewEntry() override;
};

} // namespace Catalog::Test
