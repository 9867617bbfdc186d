#pragma once

#include <Catalog/Actions/Actions.h>

namespace Catalog::Location {

// The action bar of the test locations page.
class LocationActions : public Catalog::Actions
{
    Q_OBJECT

public:
    LocationActions(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                    const Shared::Layout::Orientation &orientation);
    ~LocationActions() override;
};

} // namespace Catalog::Location
