#pragma once

#include <CommonDRELM/Connections/ActiveConnectionsCounter.h>
#include <CommonDRELM/Export.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <Utilities/GuiContextVisitor.h>
#include <Utilities/NotificationWrapper.h>

#include <QHash>

#include <memory>

namespace Ui {
class ConnectionList;
}

namespace CommonDRELM::LayoutElements::Connection {

// Every connection the connection managers of all classes and series report, one row per
// connection id with its last status. A connection no manager reports any more keeps its row; a
// connection the operator removed loses it.
class TRASTOR_EXPORT ConnectionList : public Shared::Layout::LayoutElementWidget,
                                      public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    ConnectionList(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                   const Shared::Layout::Orientation &orientation);
    ~ConnectionList() override;

protected:
    void retranslateUi() override;

private Q_SLOTS:
    void onConnectionsChanged(
        const CommonDRELM::Connections::ActiveConnectionsCounterPtr &connectionsCounter,
        const CommonDRELM::ConnectionStatusList &);
    void onRefreshConnectionCounters(const QString &path, const QVariant &value);

private:
    void onConnectionRemoved(const QString &connectionId);
    bool checkCurrentConnectionDetails(
        const CommonDRELM::Connections::ActiveConnectionsCounterPtr &connectionsCounter);

    std::unique_ptr<Ui::ConnectionList> m_form;
    Utilities::NotificationWrapper::Ptr m_countersNotification;
    QHash<QString, CommonDRELM::Connections::ActiveConnectionsCounterPtr> m_counters;
};

} // namespace CommonDRELM::LayoutElements::Connection
