/*
 * Shows one row per device connection, gathered from the active-connections counters. The
 * constructor takes up the counters present already and then those the notification wrapper
 * delivers; each is connected once and read at once. After that a counter's connectionsChanged
 * refreshes or adds rows, and its connectionRemoved takes them away. Rows are matched by the
 * connection identification they hold, so the child widgets themselves serve as the list of rows.
 */
#include "ConnectionList.h"

#include "ui_ConnectionList.h"

#include <CommonDRELM/ConfigurationAttributes.h>
#include <CommonDRELM/LayoutElements/LayoutElementSupport.h>
#include <CommonDRELM/Widgets/Connection/DeviceConnection.h>
#include <CommonDRELM/Widgets/Connection/TabOrder.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <algorithm>

namespace CommonDRELM::LayoutElements::Connection {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<ConnectionList>
    ConnectionListRegistration({QStringLiteral("ConnectionList")});

} // namespace

ConnectionList::ConnectionList(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                               const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Utilities::GuiContextVisitor(context)
    , m_form(std::make_unique<Ui::ConnectionList>())
{
    m_form->setupUi(this);
    const auto appConfig = getAppConfig();
    m_countersNotification = Support::WatchActiveConnectionsCounters(*this);
    for (const QString &path : Support::ActiveConnectionsCounterPaths(*this)) {
        const QVariant value = ConfigurationAttributes::ReadValue(appConfig, path);
        // A path without a value is passed over here and can still be taken up when the wrapper
        // delivers one.
        if (value.isValid())
            onRefreshConnectionCounters(path, value);
    }
    connect(m_countersNotification.get(), &Utilities::NotificationWrapper::updateSuccessful, this,
            [this](const QString &path, const QVariant &value) {
                onRefreshConnectionCounters(path, value);
            });
    m_countersNotification->setActive(true);
}

ConnectionList::~ConnectionList() = default;

void ConnectionList::retranslateUi()
{
    m_form->retranslateUi(this);
}

void ConnectionList::onConnectionsChanged(
    const CommonDRELM::Connections::ActiveConnectionsCounterPtr &connectionsCounter,
    const CommonDRELM::ConnectionStatusList &)
{
    // The delivered list is ignored; the counter is read again in full, just as when it was taken
    // up.
    checkCurrentConnectionDetails(connectionsCounter);
}

void ConnectionList::onRefreshConnectionCounters(const QString &path, const QVariant &value)
{
    // The first counter under a path stays. Taking the path up again would connect its signals
    // twice and handle each change twice.
    if (m_counters.contains(path))
        return;
    const auto counter = value.value<CommonDRELM::Connections::ActiveConnectionsCounterPtr>();
    // Nothing is recorded for a value of another type or a null counter, so a later value under
    // the same path is still tried.
    if (!counter)
        return;
    connect(counter.get(), &CommonDRELM::Connections::ActiveConnectionsCounter::connectionsChanged,
            this, [this, counter](const CommonDRELM::Connections::ConnectionStatusList &list) {
                onConnectionsChanged(counter, list);
            });
    connect(counter.get(), &CommonDRELM::Connections::ActiveConnectionsCounter::connectionRemoved,
            this, [this](const QString &connectionId) { onConnectionRemoved(connectionId); });
    m_counters.insert(path, counter);
    // Connections that the counter held before its signals were connected are picked up here,
    // without waiting for its next change.
    checkCurrentConnectionDetails(counter);
}

// If a counter that held A and B now holds B and C, B is refreshed, C gets a row and the row of A
// stays until connectionRemoved. True means only that there was a counter, not that a row changed.
bool ConnectionList::checkCurrentConnectionDetails(
    const CommonDRELM::Connections::ActiveConnectionsCounterPtr &connectionsCounter)
{
    using CommonDRELM::Widgets::Connection::DeviceConnection;
    if (!connectionsCounter)
        return false;
    // Only direct children are searched, so layoutDevices has to belong to this element itself;
    // rows inside an inner container would not be found and would be added again on each change.
    const auto rows = findChildren<DeviceConnection *>(QString(), Qt::FindDirectChildrenOnly);
    bool added = false;
    for (const auto &connection : connectionsCounter->getConnections()) {
        const auto found = std::find_if(rows.cbegin(), rows.cend(), [&](DeviceConnection *row) {
            return row->getConnectionIdentification() == connection.first;
        });
        if (found != rows.cend()) {
            (*found)->refreshConnectionStatus(connection.second);
            continue;
        }
        // Created without a parent; the layout gives it one when the row is added.
        auto *row = new DeviceConnection(getContext(), connection.first, nullptr);
        row->refreshConnectionStatus(connection.second);
        m_form->layoutDevices->addWidget(row);
        added = true;
    }
    // The tab chain is built from the whole layout in its order, and needs renewing only when a
    // row was added.
    if (added) {
        QList<QWidget *> shown;
        for (int index = 0; index < m_form->layoutDevices->count(); ++index)
            shown << m_form->layoutDevices->itemAt(index)->widget();
        Widgets::Connection::ChainTabStopsInReadingOrder(this, shown);
    }
    m_form->lblNoConnections->setVisible(m_form->layoutDevices->count() == 0);
    return true;
}

void ConnectionList::onConnectionRemoved(const QString &connectionId)
{
    using CommonDRELM::Widgets::Connection::DeviceConnection;
    for (auto *row : findChildren<DeviceConnection *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (row->getConnectionIdentification() != connectionId)
            continue;
        // Taken out of the layout first, so that the count below no longer includes it. The row
        // itself lives until the event loop deletes it, and is hidden for that time.
        m_form->layoutDevices->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    m_form->lblNoConnections->setVisible(m_form->layoutDevices->count() == 0);
}

} // namespace CommonDRELM::LayoutElements::Connection
