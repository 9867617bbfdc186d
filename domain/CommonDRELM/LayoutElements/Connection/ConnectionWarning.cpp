/*
 * Shows a banner when the device monitor reports a closed connection and hides it when the monitor
 * reports the connection established. The message is found in two steps: the device's connection
 * attribute holds a path, and the close_reason below that path selects the text and decides
 * whether a reconnect is offered. A click on the button only writes an attribute for the class and
 * series; the banner then stays up until the monitor reports success.
 */
#include "ConnectionWarning.h"

#include "ui_ConnectionWarning.h"

#include <CommonDRELM/ClassSeriesInstance.h>
#include <CommonDRELM/ConfigurationAttributes.h>
#include <CommonDRELM/Devices/DeviceConnectionMonitor.h>
#include <CommonDRELM/LayoutElements/LayoutElementSupport.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/Log.h>

namespace CommonDRELM::LayoutElements::Connection {

namespace {

// Built during static initialisation, so the element is registered under this identifier without
// an explicit call.
const Shared::Layout::LayoutElementSelfRegistration<ConnectionWarning>
    ConnectionWarningRegistration({QStringLiteral("ConnectionWarning")});

// The message for a close reason; null for reasons without one.
const char *WarningCloseReasonMessage(const int &reason)
{
    // QT_TRANSLATE_NOOP only marks the text for extraction and returns it untranslated, so the
    // caller has to translate it with the same context, "ConnectionWarning". Reason 2 has no case
    // and ends in default, as do negative numbers and those above 6.
    switch (reason) {
    case 0:
        return QT_TRANSLATE_NOOP("ConnectionWarning", "Invalid protocol version received!");
    case 1:
        return QT_TRANSLATE_NOOP("ConnectionWarning", "Failed to retrieve device serial number!");
    case 3:
        return QT_TRANSLATE_NOOP("ConnectionWarning",
                                 "Device upgrade active. This will take several minutes. Please "
                                 "do not switch off the device!");
    case 4:
        return QT_TRANSLATE_NOOP("ConnectionWarning", "The remote host closed the connection!");
    case 5:
        return QT_TRANSLATE_NOOP("ConnectionWarning",
                                 "The test set's answers no longer matched the requests: the "
                                 "connection was closed.");
    case 6:
        return QT_TRANSLATE_NOOP("ConnectionWarning",
                                 "The device stopped answering: the connection was closed.");
    default:
        return nullptr;
    }
}

// Has to stay equal to the case of the upgrade message above: onConnectionClosed() takes the
// button away for this number.
constexpr int WarningUpgradeReason = 3;

} // namespace

ConnectionWarning::ConnectionWarning(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                     const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , CommonDRELM::Devices::CommonDrelmDeviceContextVisitor(
          context, ClassSeriesInstance::GetClassIdentificationFromOrientation(orientation),
          orientation, QStringLiteral("device_identification"))
    , m_form(std::make_unique<Ui::ConnectionWarning>())
{
    m_form->setupUi(this);
    m_monitor = new CommonDRELM::Devices::DeviceConnectionMonitor(
        this, context, std::make_shared<const ClassSeriesInstance>(orientation));
    connect(m_monitor, &CommonDRELM::Devices::DeviceConnectionMonitor::connectionClosed, this,
            [this]() { onConnectionClosed(); });
    connect(m_monitor, &CommonDRELM::Devices::DeviceConnectionMonitor::connectionEstablished, this,
            [this]() {
                hide();
                m_form->btnReconnect->setEnabled(false);
            });
    // Handed over after both signals are connected, so that no report it sets off is missed.
    m_monitor->setSerialNumber(getDeviceIdentification());
}

// Defined here because the header only forward-declares the form, and unique_ptr needs the
// complete type to delete it.
ConnectionWarning::~ConnectionWarning() = default;

void ConnectionWarning::retranslateUi()
{
    m_form->retranslateUi(this);
}

void ConnectionWarning::onConnectionClosed()
{
    const auto instance = m_monitor->getClassSeriesInstance();
    // Without a valid instance no attribute path can be built, so the banner is left as it is.
    if (!instance || !instance->isValid()) {
        MODULE_LOG().warning() << "ConnectionWarning::onConnectionClosed() invalid class series "
                                  "instance provided";
        return;
    }
    const auto appConfig = ConfigurationAttributes::AppConfigOf(*this);
    const QString connectionPath = ConfigurationAttributes::ReadText(
        appConfig, getAttributePath(Shared::GuiContexts::Modules,
                                    {instance->getClassIdentification(), QStringLiteral("devices"),
                                     getDeviceIdentification(), QStringLiteral("connection")}));
    // toInt() returns 0 for a missing or non-numeric value, and 0 is itself a reason with a
    // message. The flag tells the two apart; without it an absent reason would be shown as a wrong
    // protocol version.
    bool read = false;
    const int reason =
        ConfigurationAttributes::ReadValue(
            appConfig, ConfigurationAttributes::JoinPath(
                           appConfig, {connectionPath, QStringLiteral("close_reason")}))
            .toInt(&read);
    const char *message = read ? WarningCloseReasonMessage(reason) : nullptr;
    // The banner appears for every close that gets this far, even when no message belongs to the
    // reason.
    show();
    m_form->btnReconnect->setEnabled(true);
    if (!message)
        return;
    m_form->lblWarningMessage->setText(QCoreApplication::translate("ConnectionWarning", message));
    // For reason 3 the button is both disabled and hidden, so the operator cannot reconnect in the
    // middle of an upgrade. Another reason with a message, such as 4, brings it back.
    const bool upgrading = reason == WarningUpgradeReason;
    m_form->btnReconnect->setEnabled(!upgrading);
    m_form->btnReconnect->setVisible(!upgrading);
}

void ConnectionWarning::on_btnReconnect_clicked()
{
    const auto instance = m_monitor->getClassSeriesInstance();
    if (!instance || !instance->isValid()) {
        MODULE_LOG().warning() << "ConnectionWarning::on_btnReconnect_clicked() invalid class "
                                  "series instance provided";
        return;
    }
    const auto appConfig = ConfigurationAttributes::AppConfigOf(*this);
    const QString reconnectPath =
        getAttributePath(Shared::GuiContexts::Modules,
                         {QStringLiteral("classes"), instance->getClassIdentification(),
                          instance->getSeriesIdentification(), QStringLiteral("reconnect")});
    const QStringList connection = ConfigurationAttributes::SplitPath(
        appConfig, ConfigurationAttributes::ReadText(
                       appConfig, getDeviceContextPath(Shared::GuiContexts::Modules,
                                                       QStringLiteral("connection"))));
    // The reconnect attribute takes only the last part of the connection path: parts a, b, c write
    // c. The check for an empty list comes first because last() needs at least one element.
    if (!connection.isEmpty() && !reconnectPath.isEmpty())
        Support::WriteValue(appConfig, reconnectPath, connection.last());
}

} // namespace CommonDRELM::LayoutElements::Connection
