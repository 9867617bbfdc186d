#pragma once

#include <Catalog/Actions/Actions.h>

namespace Catalog::Cable {

// The action bar of the cables page.
class CableActions : public Catalog::Actions
{
    Q_OBJECT

public:
    CableActions(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                 const Shared::Layout::Orientation &orientation);
    ~CableActions() override;
};

} // namespace Catalog::Cable
