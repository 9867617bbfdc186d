#include "StopConfirmation.h"

#include "CloseDuringTest.h"

#include <Widgets/DeviceElementFrame.h>

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Shared/Logging/Log.h>

#include <QCoreApplication>
#include <QLabel>

namespace LayoutElements::Measurement {

namespace {

QString StopConfirmationText(const char *text)
{
    return QCoreApplication::translate("LayoutElements::Measurement::StopConfirmation", text);
}

} // namespace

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
    if (!connected) {
        MODULE_LOG().warning() << "StopConfirmation::start() no connection to the test set: the "
                                  "stop and the high voltage off cannot be sent";
        m_checkTimer.stop();
        setState(Unconfirmed);
        return;
    }
    send();
    setState(Waiting);
    m_checkTimer.start();
    check();
}

void StopConfirmation::reset()
{
    m_checkTimer.stop();
    setState(Idle);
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
    m_lastSend.start();
    RequestStop(m_visitor);
    RequestHighVoltageOff(m_visitor);
}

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
        setState(Unconfirmed);
        return;
    }
    if (m_state == Waiting && m_lastSend.elapsed() >= resendMs)
        send();
}

bool StopConfirmation::statusConfirms() const
{
    const auto bit = [this](const char *name) {
        return Widgets::Frame::ReadValue(
                   Widgets::Frame::getResponseContextPath(m_visitor, Shared::GuiContexts::Modules,
                                                          "device_status", "status_bits", name))
            .toBool();
    };
    return bit("idle") && !bit("charging") && !bit("hv_on");
}

void StopConfirmation::setState(State state)
{
    m_state = state;
    Q_EMIT stateChanged(state);
}

} // namespace LayoutElements::Measurement
