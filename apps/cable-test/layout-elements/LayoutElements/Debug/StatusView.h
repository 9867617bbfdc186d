#pragma once

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Shared/Diagrams/Interfaces/DiagramInterface.h>
#include <Shared/Layout/LayoutElementWidget.h>

#include <Utilities/Diagrams/DiagramRepositoryMonitor.h>

#include <QVector>

#include <memory>

class QTimer;

namespace Ui {
class StatusView;
}

namespace Bramlet::AppData::Interfaces {
class DataElementInterface;
}

namespace Utilities {
class BindingAttributeWrapper;
class NotificationWrapper;
} // namespace Utilities

namespace LayoutElements::Debug {

// All status bits of the test set, its status word, the high voltage with minimum, maximum and
// average of the recent samples, the leakage current and the voltage over time in a diagram,
// refreshed every 100 ms while the device's connection is established. The samples reach the
// diagram through the volatile entry "current_voltage_data" named after the device.
class StatusView : public Shared::Layout::LayoutElementWidget,
                   public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    StatusView(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
               const Shared::Layout::Orientation &orientation);
    ~StatusView() override;

    bool eventFilter(QObject *object, QEvent *event) override;

private Q_SLOTS:
    void onStatusRefresh();
    void onConnectionStatusChanged(QString connectionStatus);
    void on_btnClear_clicked();
    void
    onDiagramRepositoryCreated(Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus status);

protected:
    void retranslateUi() override;

private:
    void addStatusBits();
    void takeCurrentVoltageElement(const bool &appendElement);
    void addBindings();
    void watchConnectionStatus();

    QTimer *m_timer = nullptr;
    std::shared_ptr<Utilities::BindingAttributeWrapper> m_bindings;
    // Pairs of time (ms since the epoch) and voltage (kV), oldest first.
    QVector<double> m_samples;
    QString m_elementId;
    std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface> m_element;
    std::shared_ptr<Utilities::Diagrams::DiagramRepositoryMonitor> m_monitor;
    Shared::Diagrams::Interfaces::DiagramInterfacePtr m_diagram;
    std::shared_ptr<Utilities::NotificationWrapper> m_connectionStatus;
    bool m_leakageCurrentOffered = true;

    std::unique_ptr<::Ui::StatusView> ui;
};

} // namespace LayoutElements::Debug
