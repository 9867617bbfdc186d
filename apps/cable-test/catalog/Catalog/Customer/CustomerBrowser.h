#pragma once

#include <Catalog/Browser/Browser.h>

namespace Catalog::Customer {

// The search pane of the customers page.
class CustomerBrowser : public Catalog::CatalogBrowser
{
    Q_OBJECT

public:
    CustomerBrowser(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                    const Shared::Layout::Orientation &orientation);
    ~CustomerBrowser() override;

protected Q_SLOTS:
    void initializeUi() override;
};

} // namespace Catalog::Customer
