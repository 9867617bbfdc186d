#pragma once

#include <Catalog/Browser/Browser.h>

namespace Catalog::Procedure {

// The search pane of the test procedures page.
class ProcedureBrowser : public Catalog::CatalogBrowser
{
    Q_OBJECT

public:
    ProcedureBrowser(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                     const Shared::Layout::Orientation &orientation);
    ~ProcedureBrowser() override;

protected Q_SLOTS:
    void initializeUi() override;
};

} // namespace Catalog::Procedure
