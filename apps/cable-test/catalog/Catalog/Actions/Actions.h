#pragma once

#include <Catalog/DataEntryConsumer.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <QIcon>
#include <QString>
#include <QStringList>

#include <memory>

namespace Ui {
class Actions;
}

namespace Utilities {
class NotificationWrapper;
}

namespace Catalog {

// The vertical bar of a catalogue page with the actions "info", "search" and "create": a click
// writes the action into the type's "current_action", and every change of that attribute
// checks the matching button.
class Actions : public Shared::Layout::LayoutElementWidget, public DataEntryConsumer
{
    Q_OBJECT
    Q_INTERFACES(Catalog::DataEntryConsumer)

public:
    Actions(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
            const Shared::Layout::Orientation &orientation, const QString &typeKey,
            const QString &classification, const QString &entryName,
            const QStringList &basicPropertyNames, const QIcon &createIcon,
            const QStringList &hiddenActions);
    ~Actions() override;

protected:
    void retranslateUi() override;

private Q_SLOTS:
    void onActionChanged(const QString &action);

private:
    std::unique_ptr<Ui::Actions> m_ui;
    std::shared_ptr<Utilities::NotificationWrapper> m_actionNotification;
};

} // namespace Catalog
