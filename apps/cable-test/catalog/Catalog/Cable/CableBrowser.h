#pragma once

#include <Catalog/Browser/Browser.h>

namespace Catalog::Cable {

// The search pane of the cables page.
class CableBrowser : public Catalog::CatalogBrowser
{
    Q_OBJECT

public:
    CableBrowser(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                 const Shared::Layout::Orientation &orientation);
    ~CableBrowser() override;

protected Q_SLOTS:
    void initializeUi() override;
};

} // namespace Catalog::Cable
