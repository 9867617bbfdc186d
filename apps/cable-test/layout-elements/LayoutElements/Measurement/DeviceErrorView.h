#pragma once

// The error the test set reports, on the measurement page: its number, detail and text from the
// error table, shown until the operator acknowledges it, also after the error was cleared at the
// test set (a stop clears it). Acknowledging sends nothing to the test set; a report of another
// error, or of the same one after the error bit was cleared, is shown anew.
#include <QString>
#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;

namespace CommonDRELM::Devices {
class DacDeviceContextVisitor;
}
namespace Devices {
class Device;
}
namespace Utilities {
class NotificationWrapper;
}

namespace LayoutElements::Measurement {

class DeviceErrorView : public QWidget
{
    Q_OBJECT

public:
    // The visitor is the element the view is part of; object name "wDeviceError", its text
    // "lblDeviceError", its button "btnAcknowledgeDeviceError".
    DeviceErrorView(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor, QWidget *parent);
    ~DeviceErrorView() override;

    // Follows the test set's error reports while the element follows the device.
    void follow();
    void stopFollowing();

Q_SIGNALS:
    // A report of an error not shown or acknowledged before.
    void newErrorReported();

private:
    void onReport(const QString &text);
    void acknowledge();
    // The error acknowledged, here or on another screen.
    void letGo();
    // The error bit cleared: an error reported later is new, also the same again.
    void forgetAcknowledged();
    std::shared_ptr<Devices::Device> device() const;

    const CommonDRELM::Devices::DacDeviceContextVisitor &m_visitor;
    QLabel *m_text = nullptr;
    QPushButton *m_acknowledge = nullptr;
    std::shared_ptr<Utilities::NotificationWrapper> m_reports;
    std::shared_ptr<Utilities::NotificationWrapper> m_errorBit;
    // The error shown and the one the operator acknowledged: number and detail.
    QString m_shown;
    QString m_acknowledged;
    QMetaObject::Connection m_deviceAcknowledgement;
};

} // namespace LayoutElements::Measurement
