#pragma once

#include <Shared/Export.h>
#include <Shared/Layout/LayoutApplicationEntry.h>

#include <Utilities/ApplicationWidgets/ApplicationWidget.h>
#include <Utilities/Layout/LayoutInstanceList.h>

#include <QBoxLayout>
#include <QPair>

#include <memory>

namespace Utilities {
class NotificationWrapper;
}

namespace Utilities::Layout {

namespace Ui {
class LayoutClientControl;
}

// The control widget of a layout client: one checkable button per entry identifier, ungrouped
// entries in a list, grouped ones on a tool box page per group. Learns of entries from the
// application's instance list; follows the selection, enable and visibility events.
class QUENBY_EXPORT LayoutClientControl
    : public Utilities::ApplicationWidgets::ApplicationControlWidget
{
    Q_OBJECT

public:
    LayoutClientControl(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                        const QString &applicationIdentification, QWidget *parent);
    ~LayoutClientControl() override;

    // Keeps the close buttons at the right edge of their entry buttons; never consumes.
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void onLayoutEntryInstanceAdded(const Shared::Layout::LayoutApplicationEntryConstPtr &entry);
    void onLayoutEntryInstanceRemoved(const QString &entryId);
    void onEntrySelected(const QString &entryId);
    void onEntryEnableStateChanged(
        const Utilities::ApplicationPlugins::ApplicationPluginController::ApplicationEvent &event);
    void onEntryHideShowStateChanged(
        const Utilities::ApplicationPlugins::ApplicationPluginController::ApplicationEvent &event);
    void onToolBoxCurrentItemChanged(int index);
    void requestEntrySelection(const QString &entryId);

private:
    void handleApplicationEvent(
        const Utilities::ApplicationPlugins::ApplicationPluginController::ApplicationEvent &event)
        override;
    void retranslateUi() override;

    void bindInstanceList(const LayoutInstanceListPtr &list);
    void addLayoutEntry(const Shared::Layout::LayoutApplicationEntryConstPtr &entry,
                        const QString &language);
    QPair<QWidget *, QBoxLayout *> createEntryButtonDisplayInformation(
        const Shared::Layout::LayoutApplicationEntryConstPtr &entry);
    int findWidgetIndexToInsert(QWidget *container, const int &order,
                                const QString &identifier) const;

    std::unique_ptr<Ui::LayoutClientControl> m_ui;
    std::shared_ptr<Utilities::NotificationWrapper> m_instancesWrapper;
    LayoutInstanceListPtr m_instanceList;
};

} // namespace Utilities::Layout
