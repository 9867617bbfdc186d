#pragma once

#include <Catalog/Actions/Actions.h>

namespace Catalog::Customer {

// The action bar of the customers page.
class CustomerActions : public Catalog::Actions
{
    Q_OBJECT

public:
    CustomerActions(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                    const Shared::Layout::Orientation &orientation);
    ~CustomerActions() override;
};

} // namespace Catalog::Customer
