/*
 * Sends the stop and the high-voltage-off request and then checks every 100 ms whether the test
 * set has really followed. Two sources have to agree: the replies, recorded by onReply(), and the
 * device status, read by statusConfirms(). check() combines them and moves the state to Confirmed
 * or Unconfirmed, and stateChanged carries each result to the label. start() may be called again
 * at any time and begins a fresh wait; reset() ends the watching.
 */
#include "StopConfirmation.h"

#include "CloseDuringTest.h"

#include <Widgets/DeviceElementFrame.h>

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <DacUtils/DeletedLater.h>

#include <Shared/Logging/Log.h>

#include <Utilities/NotificationWrapper.h>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>

namespace LayoutElements::Measurement {

namespace {

// Looks the text up at each call, so a message follows the language in use when it is shown.
QString StopConfirmationText(const char *text)
{
    return QCoreApplication::translate("LayoutElements::Measurement::StopConfirmation", text);
}

// Below this the test set holds no voltage worth a word (kV).
constexpr double cStopResidualKv = 0.1;

} // namespace

// The visitor is kept by reference and has to outlive this object.
StopConfirmation::StopConfirmation(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                                   QObject *parent)
    : QObject(parent), m_visitor(visitor)
{
    m_checkTimer.setInterval(100);
    connect(&m_checkTimer, &QTimer::timeout, this, &StopConfirmation::check);
}

StopConfirmation::~StopConfirmation() = default;

void StopConfirmation::start(bool connected)
{
    m_connected = connected;
    m_since.start();
    // With no request sent there is nothing to poll for, so the timer is stopped and the state
    // stays Unconfirmed until the next start() or reset().
    if (!connected) {
        MODULE_LOG().warning() << "StopConfirmation::start() no connection to the test set: the "
                                  "stop and the high voltage off cannot be sent";
        m_checkTimer.stop();
        setState(Unconfirmed);
        return;
    }
    // Answers and voltage from an earlier stop must not count towards this one.
    m_stopReply = Reply::None;
    m_switchOffReply = Reply::None;
    m_lastVoltage = -1.0;
    // The replies are subscribed to before the requests go out, so that a quick answer is not
    // missed.
    followReplies();
    send();
    setState(Waiting);
    m_checkTimer.start();
    check();
}

void StopConfirmation::reset()
{
    m_checkTimer.stop();
    m_stopReplies.reset();
    m_switchOffReplies.reset();
    setState(Idle);
}

// Creates new wrappers for both messages, replacing those of an earlier start(). Each handler is
// connected before its wrapper is activated, and the QPointer makes it a no-op once this object is
// gone.
void StopConfirmation::followReplies()
{
    const QPointer<StopConfirmation> self(this);
    const auto follow = [&](const QString &message) {
        auto wrapper = DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(
            Widgets::Frame::ProtocolPath(m_visitor, message), true, false);
        wrapper->connectUpdateHandler<QString>([self, message](const QString &text) {
            if (self)
                self->onReply(message, text);
        });
        wrapper->setActive(true);
        return wrapper;
    };
    m_stopReplies = follow(QStringLiteral("start_stop_measurement"));
    m_switchOffReplies = follow(QStringLiteral("custom_dac_command"));
}

void StopConfirmation::onReply(const QString &message, const QString &text)
{
    // Unconfirmed still accepts answers, so a late success can lead to Confirmed.
    if (m_state != Waiting && m_state != Unconfirmed)
        return;
    // Text that is not a JSON object parses to an empty one, so it has no status and is ignored
    // here instead of counting as a refusal.
    const QJsonObject answer = QJsonDocument::fromJson(text.toUtf8()).object();
    const QString status = answer.value(QStringLiteral("status")).toString();
    if (status.isEmpty())
        return;
    const bool switchOff = message == QLatin1String("custom_dac_command");
    // Another custom command's answer says nothing of the switch-off.
    if (switchOff && answer.contains(QStringLiteral("type")) &&
        answer.value(QStringLiteral("type")).toString() != QLatin1String("switch_hv_off"))
        return;
    Reply &reply = switchOff ? m_switchOffReply : m_stopReply;
    // One success is enough: a resend's answer may be refused by a test set already stopped.
    if (reply == Reply::Success)
        return;
    // A refusal is not final: a later success replaces it, and the resends go on until the bound
    // is reached.
    reply = status == QLatin1String("success") ? Reply::Success : Reply::Refused;
    if (reply == Reply::Refused)
        MODULE_LOG().warning() << "StopConfirmation::onReply() the test set answered " << message
                               << " with " << status;
}

QString StopConfirmation::text() const
{
    switch (m_state) {
    case Waiting:
        return StopConfirmationText("Waiting for the test set to confirm the stop and the high "
                                    "voltage off ...");
    case Confirmed:
        return StopConfirmationText("The test set has stopped and switched the high voltage off.");
    case Unconfirmed:
        // Both cases are Unconfirmed; m_connected tells whether the requests went out without an
        // answer or could not be sent at all.
        return m_connected
                   ? StopConfirmationText("The test set has not confirmed the stop and the high "
                                          "voltage off! Switch the high voltage off with the HV "
                                          "button on the safety box.")
                   : StopConfirmationText("The connection to the test set is lost: the stop and "
                                          "the high voltage off could not be sent! Switch the "
                                          "high voltage off with the HV button on the safety "
                                          "box.");
    case Idle:
        break;
    }
    return QString();
}

QLabel *StopConfirmation::makeLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QStringLiteral("lblStopConfirmation"));
    label->setWordWrap(true);
    label->hide();
    // The label is the context object, so the connection ends with it. A label made while a stop
    // is already pending stays hidden until the next stateChanged.
    connect(this, &StopConfirmation::stateChanged, label, [this, label](int state) {
        label->setText(text());
        label->setProperty("subStyle", state == Unconfirmed ? QStringLiteral("safety_warning")
                                                            : QStringLiteral("noStyle"));
        label->setVisible(state != Idle);
    });
    return label;
}

void StopConfirmation::send()
{
    // Restarted on each send, so the resend interval counts from the latest one.
    m_lastSend.start();
    RequestStop(m_visitor);
    RequestHighVoltageOff(m_visitor);
}

// The confirmation is tested first, so a stop confirmed just as the bound runs out still counts.
// With the defaults, requests go out at about 0, 1, 2, 3 and 4 s; at 5 s the bound is tested
// before the resend, so none follows.
void StopConfirmation::check()
{
    if (statusConfirms()) {
        m_checkTimer.stop();
        setState(Confirmed);
        return;
    }
    // Past the bound the operator is told; the status is still watched, no more is sent.
    if (m_state == Waiting && m_since.elapsed() >= boundMs) {
        MODULE_LOG().warning() << "StopConfirmation::check() the test set did not confirm the "
                                  "stop and the high voltage off within "
                               << boundMs << " ms";
        // The timer keeps running here, unlike in the Confirmed case, so the state can still
        // change to Confirmed.
        setState(Unconfirmed);
        return;
    }
    if (m_state == Waiting && m_lastSend.elapsed() >= resendMs)
        send();
}

bool StopConfirmation::statusConfirms()
{
    const auto bit = [this](const char *name) {
        return Widgets::Frame::ReadValue(
                   Widgets::Frame::getResponseContextPath(m_visitor, Shared::GuiContexts::Modules,
                                                          "device_status", "status_bits", name))
            .toBool();
    };
    bool known = false;
    const double voltage = Widgets::Frame::ReadValue(Widgets::Frame::getResponseContextPath(
                                                         m_visitor, Shared::GuiContexts::Modules,
                                                         "device_status", "voltage"))
                               .toDouble(&known);
    // Compares with the previous check: 12.0 and then 11.4 kV is falling, 12.0 twice is not. The
    // first check after start() has -1.0 as its predecessor and never counts as falling. The value
    // is stored before the returns below, so that the comparison spans just one check.
    const bool falling = known && m_lastVoltage >= 0.0 && voltage < m_lastVoltage;
    if (known)
        m_lastVoltage = voltage;
    if (m_stopReply != Reply::Success || m_switchOffReply != Reply::Success)
        return false;
    // A falling voltage is not enough while the test set still reports charging or triggering.
    if (bit("charging") || bit("triggering"))
        return false;
    return !known || voltage <= cStopResidualKv || falling;
}

void StopConfirmation::setState(State state)
{
    m_state = state;
    // Emitted even if the state is unchanged, since the text can differ: Unconfirmed reads
    // differently once the connection is lost.
    Q_EMIT stateChanged(state);
}

} // namespace LayoutElements::Measurement
