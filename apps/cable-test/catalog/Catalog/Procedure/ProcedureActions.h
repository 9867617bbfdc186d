#pragma once

#include <Catalog/Actions/Actions.h>

namespace Catalog::Procedure {

// The action bar of the test procedures page.
class ProcedureActions : public Catalog::Actions
{
    Q_OBJECT

public:
    ProcedureActions(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                     const Shared::Layout::Orientation &orientation);
    ~ProcedureActions() override;
};

} // namespace Catalog::Procedure
