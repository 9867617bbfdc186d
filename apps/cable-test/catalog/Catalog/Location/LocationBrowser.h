#pragma once

#include <Catalog/Browser/Browser.h>

namespace Catalog::Location {

// The search pane of the test locations page.
class LocationBrowser : public Catalog::CatalogBrowser
{
    Q_OBJECT

public:
    LocationBrowser(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                    const Shared::Layout::Orientation &orientation);
    ~LocationBrowser() override;

protected Q_SLOTS:
    void initializeUi() override;
};

} // namespace Catalog::Location
