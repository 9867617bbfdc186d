#pragma once

#include <Catalog/Browser/Browser.h>

namespace Catalog::Test {

// The search pane of the tests page.
class TestBrowser : public Catalog::CatalogBrowser
{
    Q_OBJECT

public:
    TestBrowser(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                const Shared::Layout::Orientation &orientation);
    ~TestBrowser() override;

protected Q_SLOTS:
    void initializeUi() override;
};

} // namespace Catalog::Test
