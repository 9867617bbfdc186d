#pragma once

#include <Utilities/GuiContextVisitor.h>
#include <Utilities/Layout/LayoutClientController.h>

#include <memory>

namespace Utilities {
class NotificationWrapper;
}

namespace Catalog {

// The controller of the catalogue application: follows the catalogue mode and shows either the
// one-page catalogue ("SimpleTestCatalog", simple mode) or the per-type pages ("Test*").
class CatalogPluginController : public Utilities::Layout::LayoutClientController,
                                public Utilities::GuiContextVisitor
{
    Q_OBJECT
    Q_INTERFACES(Utilities::GuiContextVisitor)

public:
    explicit CatalogPluginController(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader);

    // Shows the entries of the mode and hides those of the other.
    void applyCatalogMode(bool simple);

protected:
    ~CatalogPluginController() override;

private:
    std::shared_ptr<Utilities::NotificationWrapper> m_modeNotification;
};

} // namespace Catalog
