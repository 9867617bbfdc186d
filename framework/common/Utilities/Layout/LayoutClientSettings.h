#pragma once

#include <Shared/Export.h>
#include <Shared/GuiContexts/ReaderInterface.h>
#include <Shared/Layout/LayoutApplicationEntry.h>

#include <Utilities/ApplicationWidgets/ApplicationWidget.h>

#include <QString>

#include <memory>

namespace Utilities::Layout {

class LayoutClientPageBuilder;

// The settings area of a layout client: one page per settings entry instance, built when the
// entry is added or selected, with a row of its tagged variants below it.
class QUENBY_EXPORT LayoutClientSettings : public Utilities::ApplicationWidgets::ApplicationWidget
{
    Q_OBJECT

public:
    LayoutClientSettings(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                         const QString &applicationIdentification, QWidget *parent);
    ~LayoutClientSettings() override;

private Q_SLOTS:
    void onLayoutEntryInstanceAdded(const Shared::Layout::LayoutApplicationEntryConstPtr &entry);
    void onLayoutEntryInstanceRemoved(const QString &entryId);
    void onEntrySelected(const QString &strLayoutEntryId);
    void requestEntrySelection(const QString &strLayoutEntryId);

private:
    void handleApplicationEvent(
        const ApplicationPlugins::ApplicationPluginController::ApplicationEvent &event) override;
    void retranslateUi() override;

    std::unique_ptr<LayoutClientPageBuilder> m_pages;
};

} // namespace Utilities::Layout
