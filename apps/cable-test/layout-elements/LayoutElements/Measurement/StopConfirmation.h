#pragma once

// The operator's stop of a running test (Finish Test, abort, the close), confirmed or escalated:
// the test set is told to stop and to switch high voltage off at once and told again every
// second until its status reports it idle, not charging and with high voltage off; when that has
// not come within the bound, the page says that the test set has not confirmed.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QLabel;

namespace CommonDRELM::Devices {
class DacDeviceContextVisitor;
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
    bool statusConfirms() const;
    void setState(State state);

    const CommonDRELM::Devices::DacDeviceContextVisitor &m_visitor;
    QTimer m_checkTimer;
    QElapsedTimer m_since;
    QElapsedTimer m_lastSend;
    State m_state = Idle;
    bool m_connected = true;
};

} // namespace LayoutElements::Measurement
