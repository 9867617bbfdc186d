/*
 * Switches the catalogue application between its one-page and its per-type form. The constructor
 * subscribes to the simple mode attribute and applies the value found at the start; later changes
 * arrive through the notification. Both ways end in applyCatalogMode(), which posts one show and
 * one hide event.
 */
#include "CatalogPluginController.h"

#include "CatalogAttributes.h"

#include <Shared/GuiContexts/Type.h>

#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/Interfaces/AttributeInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

namespace Catalog {

namespace {

using PluginController = Utilities::ApplicationPlugins::ApplicationPluginController;

// The type says whether to show or hide, while the data carries the pattern and how it is to be
// matched with entry names.
PluginController::ApplicationEvent CatalogHideShowEvent(bool show, const QString &pattern,
                                                        int matchFlags)
{
    PluginController::ApplicationEvent event;
    event.type = show ? PluginController::EntryShown : PluginController::EntryHidden;
    event.data =
        QVariant::fromValue(PluginController::ApplicationHideShowEvent{pattern, matchFlags});
    return event;
}

} // namespace

CatalogPluginController::CatalogPluginController(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &reader)
    : Utilities::Layout::LayoutClientController(), Utilities::GuiContextVisitor(reader)
{
    const QString path = getAttributePath(
        Shared::GuiContexts::Modules,
        QStringList{Attributes::cCatalog, Attributes::cDac, Attributes::cSimpleMode});
    m_modeNotification = std::make_shared<Utilities::NotificationWrapper>(path, true, false);
    m_modeNotification->connectUpdateHandler<bool>(
        [this](const bool &simple) { applyCatalogMode(simple); });
    // Activated before the value is read below, so that a change between the two steps is not
    // missed.
    m_modeNotification->setActive(true);

    // Without a repository the mode counts as not simple, and the "Test*" pages are shown.
    const auto appConfig = getAppConfig();
    applyCatalogMode(appConfig && appConfig->getAttributesQueryInterface()->getAttributeValue<bool>(
                                      path, false));
}

CatalogPluginController::~CatalogPluginController()
{
    // The notification first: its handler reaches this object.
    m_modeNotification.reset();
}

// Both events are posted on each call, so the result does not depend on the previous mode: true
// shows "SimpleTestCatalog" and hides "Test*", false does the reverse.
void CatalogPluginController::applyCatalogMode(bool simple)
{
    postApplicationEvent(
        CatalogHideShowEvent(simple, QStringLiteral("SimpleTestCatalog"), Qt::MatchExactly));
    postApplicationEvent(CatalogHideShowEvent(!simple, QStringLiteral("Test*"), Qt::MatchWildcard));
}

} // namespace Catalog
