#pragma once

// The stop of a running test (Finish Test, abort, the close), confirmed or escalated: the test set
// is told to stop and to switch high voltage off at once and told again every second until it has
// answered both with success and its status reports neither charging nor triggering, the voltage
// at or falling towards 0. The "hv_on" bit is the operator's switch and is not asked for. When
// that has not come within the bound, or the test set refused, the page says that it has not
// confirmed.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <memory>

class QLabel;

namespace CommonDRELM::Devices {
class DacDeviceContextVisitor;
}
namespace Utilities {
class NotificationWrapper;
}

namespace LayoutElements::Measurement {

class StopConfirmation : public QObject
{
    Q_OBJECT

public:
    enum State { Idle, Waiting, Confirmed, Unconfirmed };
    Q_ENUM(State)

    // The visitor is the element that owns this object.
    StopConfirmation(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor, QObject *parent);
    ~StopConfirmation() override;

    // Sends the stop and the switch-off; without a connection nothing can be sent, which is
    // unconfirmed at once.
    void start(bool connected);
    // Nothing to confirm any more (a new test begins).
    void reset();
    State state() const { return m_state; }
    // What the page says in the state; empty while idle.
    QString text() const;
    // A label (object name "lblStopConfirmation") that shows text() while the state is not idle.
    QLabel *makeLabel(QWidget *parent);

    // The bound of the wait and the interval of the resends; tests shorten them.
    int boundMs = 5000;
    int resendMs = 1000;

Q_SIGNALS:
    void stateChanged(int state);

private:
    void send();
    void check();
    bool statusConfirms();
    void setState(State state);
    // Follows the replies of the stop and of the switch-off while a stop is awaited.
    void followReplies();
    void onReply(const QString &message, const QString &text);

    // What the test set answered to the stop and to the switch-off since the first send.
    enum class Reply { None, Success, Refused };

    const CommonDRELM::Devices::DacDeviceContextVisitor &m_visitor;
    QTimer m_checkTimer;
    QElapsedTimer m_since;
    QElapsedTimer m_lastSend;
    State m_state = Idle;
    bool m_connected = true;
    Reply m_stopReply = Reply::None;
    Reply m_switchOffReply = Reply::None;
    // The voltage (kV) of the last check, to see it fall; negative before the first.
    double m_lastVoltage = -1.0;
    std::shared_ptr<Utilities::NotificationWrapper> m_stopReplies;
    std::shared_ptr<Utilities::NotificationWrapper> m_switchOffReplies;
};

} // namespace LayoutElements::Measurement
