#pragma once

#include <Catalog/Actions/Actions.h>

namespace Catalog::Tester {

// The action bar of the testers (persons) page.
class TesterActions : public Catalog::Actions
{
    Q_OBJECT

public:
    TesterActions(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                  const Shared::Layout::Orientation &orientation);
    ~TesterActions() override;
};

} // namespace Catalog::Tester
