#include "DeviceErrorView.h"

#include <Widgets/DeviceElementFrame.h>

#include <DacUtils/DeletedLater.h>

#include <Devices/Device.h>

#include <CommonDRELM/DAC/DacErrorInformation.h>
#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Shared/Logging/Log.h>

#include <Utilities/NotificationWrapper.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace LayoutElements::Measurement {

DeviceErrorView::DeviceErrorView(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                                 QWidget *parent)
    : QWidget(parent), m_visitor(visitor)
{
    setObjectName(QStringLiteral("wDeviceError"));
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("lblDeviceError"));
    m_text->setWordWrap(true);
    m_text->setProperty("subStyle", QStringLiteral("safety_warning"));
    m_acknowledge = new QPushButton(tr("Acknowledge"), this);
    m_acknowledge->setObjectName(QStringLiteral("btnAcknowledgeDeviceError"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_acknowledge);
    connect(m_acknowledge, &QPushButton::clicked, this, &DeviceErrorView::acknowledge);
    hide();
}

DeviceErrorView::~DeviceErrorView() = default;

void DeviceErrorView::follow()
{
    const QString path = Widgets::Frame::ProtocolPath(m_visitor, QStringLiteral("get_error"));
    if (path.isEmpty())
        return;
    m_reports = DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(path, true, false);
    const QPointer<DeviceErrorView> self(this);
    // The report notified, not the attribute read later: a stop's clearing may have replaced it.
    m_reports->connectUpdateHandler<QString>([self](const QString &text) {
        if (self)
            self->onReport(text);
    });
    m_reports->setActive(true);
    // The error bit cleared: the text stays until acknowledged; when the error comes again it is
    // shown again.
    const QString bit = Widgets::Frame::getResponseContextPath(
        m_visitor, Shared::GuiContexts::Modules, "device_status", "status_bits", "error");
    m_errorBit = DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(bit, true, false);
    m_errorBit->connectUpdateHandler<bool>([self](const bool &set) {
        if (self && !set)
            self->forgetAcknowledged();
    });
    m_errorBit->setActive(true);
    // An error reported before the view followed is shown, also when a stop cleared it since and
    // the stored answer says no error; the device keeps every such answer until the operator
    // acknowledges it, on whichever screen. Without a device the stored answer is all there is.
    const auto device = this->device();
    // Acknowledged on another screen: let go of at once.
    QObject::disconnect(m_deviceAcknowledgement);
    if (device)
        m_deviceAcknowledgement = connect(device.get(), &Devices::Device::errorReportAcknowledged,
                                          this, &DeviceErrorView::letGo);
    onReport(device ? device->getUnacknowledgedErrorReport() : Widgets::Frame::ReadText(path));
}

std::shared_ptr<Devices::Device> DeviceErrorView::device() const
{
    return Devices::utils::GetDevice(
        Widgets::Frame::getDeviceContextPath(m_visitor, Shared::GuiContexts::Modules));
}

void DeviceErrorView::stopFollowing()
{
    m_reports.reset();
    m_errorBit.reset();
    QObject::disconnect(m_deviceAcknowledgement);
}

void DeviceErrorView::forgetAcknowledged()
{
    m_acknowledged.clear();
    // What is shown is shown until acknowledged; the same error reported again is not new.
    if (isHidden())
        m_shown.clear();
}

void DeviceErrorView::onReport(const QString &text)
{
    qint64 timestamp = 0;
    uint detail = 0;
    uint number = 0;
    const CommonDRELM::DAC::DacErrorIdentification identification =
        CommonDRELM::DAC::utils::ParseDacErrorInformation(text, &timestamp, &detail, &number);
    // Error 0 is no error; an unreadable report names none either.
    if (number == 0)
        return;
    // Each reply carries the time it was made: the error is its number and detail.
    const QString report = QStringLiteral("%1/%2").arg(number).arg(detail);
    if (report == m_acknowledged || report == m_shown)
        return;
    // Acknowledged on another screen while the test set still holds it.
    if (const auto device = this->device(); device && device->isAcknowledgedErrorReport(text))
        return;
    m_shown = report;
    QString title;
    QString description;
    CommonDRELM::DAC::utils::GetErrorStringForDacErrorIdentification(identification, timestamp,
                                                                     detail, &title, &description);
    const QString meaning =
        description.isEmpty() ? title : title + QStringLiteral(": ") + description;
    MODULE_LOG().warning() << "DeviceErrorView::onReport() the test set reports error=" << number
                           << ", detail=" << detail << ": " << meaning;
    // The detail is a word of category, sub-code and value: shown in hexadecimal.
    m_text->setText(tr("The test set reports error %1, detail 0x%2: %3")
                        .arg(number)
                        .arg(detail, 8, 16, QLatin1Char('0'))
                        .arg(meaning));
    show();
    Q_EMIT newErrorReported();
}

void DeviceErrorView::acknowledge()
{
    // The device tells every screen, this one too while it follows.
    if (const auto device = this->device())
        device->acknowledgeErrorReport();
    letGo();
}

void DeviceErrorView::letGo()
{
    hide();
    if (m_shown.isEmpty())
        return;
    // Acknowledged while the test set still reports it, it stays hidden while it does; gone at
    // the test set, the same error reported later is a new one.
    const bool stillSet = Widgets::Frame::ReadValue(Widgets::Frame::getResponseContextPath(
                                                        m_visitor, Shared::GuiContexts::Modules,
                                                        "device_status", "status_bits", "error"))
                              .toBool();
    m_acknowledged = stillSet ? m_shown : QString();
    m_shown.clear();
}

} // namespace LayoutElements::Measurement
