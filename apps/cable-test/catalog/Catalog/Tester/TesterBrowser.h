#pragma once

#include <Catalog/Browser/Browser.h>

namespace Catalog::Tester {

// The search pane of the testers (persons) page.
class TesterBrowser : public Catalog::CatalogBrowser
{
    Q_OBJECT

public:
    TesterBrowser(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                  const Shared::Layout::Orientation &orientation);
    ~TesterBrowser() override;

protected Q_SLOTS:
    void initializeUi() override;
};

} // namespace Catalog::Tester
