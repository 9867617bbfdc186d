/*
 * Connects the main widget of a layout client to a page builder that does the actual work. Added
 * and removed entries come from the instance list, selections come as application events, and both
 * are passed on to the builder. A selection requested here takes the way through the controller
 * and reaches the builder only when the event comes back.
 */
#include "LayoutClientMain.h"

#include <Utilities/Layout/LayoutClientPageBuilder.h>
#include <Utilities/Layout/LayoutInstanceList.h>

namespace Utilities::Layout {

LayoutClientMain::LayoutClientMain(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                   const QString &applicationIdentification, QWidget *parent)
    : Utilities::ApplicationWidgets::ApplicationWidget(
          context, applicationIdentification,
          Utilities::ApplicationWidgets::ApplicationWidget::MainWidgetType, parent)
    , m_pages(std::make_unique<LayoutClientPageBuilder>(
          this, QStringLiteral("LayoutClientMain"), false,
          [this] { return getApplicationPluginController(); }))
{
    // The builder supplies the list through this callback. With this widget as the receiver, Qt
    // drops the connections when it is destroyed.
    m_pages->bindInstanceList([this](const LayoutInstanceListPtr &list) {
        connect(list.get(), &LayoutInstanceList::newEntryAdded, this,
                &LayoutClientMain::onLayoutEntryInstanceAdded);
        connect(list.get(), &LayoutInstanceList::existingEntryRemoved, this,
                &LayoutClientMain::onLayoutEntryInstanceRemoved);
    });
}

LayoutClientMain::~LayoutClientMain() = default;

void LayoutClientMain::onLayoutEntryInstanceAdded(
    const Shared::Layout::LayoutApplicationEntryConstPtr &entry)
{
    m_pages->onLayoutEntryInstanceAdded(entry);
}

void LayoutClientMain::onLayoutEntryInstanceRemoved(const QString &entryId)
{
    m_pages->onLayoutEntryInstanceRemoved(entryId);
}

void LayoutClientMain::onEntrySelected(const QString &strLayoutEntryId)
{
    m_pages->onEntrySelected(strLayoutEntryId);
}

// Does not switch the page itself, so other receivers of the event see the same selection. Without
// a controller nothing happens.
void LayoutClientMain::requestEntrySelection(const QString &strLayoutEntryId)
{
    if (const auto controller = getApplicationPluginController())
        controller->postApplicationEvent(
            {Utilities::ApplicationPlugins::ApplicationPluginController::EntrySelected,
             strLayoutEntryId});
}

void LayoutClientMain::handleApplicationEvent(
    const ApplicationPlugins::ApplicationPluginController::ApplicationEvent &event)
{
    if (event.type == Utilities::ApplicationPlugins::ApplicationPluginController::EntrySelected)
        onEntrySelected(event.data.toString());
}

void LayoutClientMain::retranslateUi()
{
    // Language changes can arrive while the base is constructed, before the form exists.
    if (m_pages)
        m_pages->retranslateUi();
}

} // namespace Utilities::Layout
