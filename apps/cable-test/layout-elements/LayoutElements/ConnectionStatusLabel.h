#pragma once

#include <CommonDRELM/Connections/ActiveConnectionsCounter.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <Utilities/GuiContextVisitor.h>

#include <memory>

namespace Ui {
class ConnectionStatusLabel;
}

namespace Utilities {
class NotificationWrapper;
}

namespace LayoutElements {

// How many DAC test sets are connected; while none is, a button that opens the connection
// manager. Follows the active-connections counter of the DAC connection manager.
class ConnectionStatusLabel : public Shared::Layout::LayoutElementWidget,
                              public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    ConnectionStatusLabel(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                          const Shared::Layout::Orientation &orientation);
    ~ConnectionStatusLabel() override;

public Q_SLOTS:
    void onConnectionsChanged(const CommonDRELM::Connections::ConnectionStatusList &connections);
    void on_btnNewConnection_clicked();

protected:
    void retranslateUi() override;

private:
    void takeCounter(const CommonDRELM::Connections::ActiveConnectionsCounterPtr &counter);

    std::unique_ptr<::Ui::ConnectionStatusLabel> ui;
    std::shared_ptr<Utilities::NotificationWrapper> m_counterNotification;
    CommonDRELM::Connections::ActiveConnectionsCounterPtr m_counter;
};

} // namespace LayoutElements
