#pragma once

#include <Catalog/Actions/Actions.h>

namespace Catalog::Test {

// The action bar of the tests page.
class TestActions : public Catalog::Actions
{
    Q_OBJECT

public:
    TestActions(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                const Shared::Layout::Orientation &orientation);
    ~TestActions() override;
};

} // namespace Catalog::Test
