#pragma once

#include <CommonDRELM/Export.h>

#include <Shared/Synchronization/SharedLockable.h>

#include <Bramlet/AppConfig/Interfaces/CustomAttributeDataInterface.h>

namespace CommonDRELM::Devices {

// The handler of the device-announcement attribute: a written JSON object with
// "device_identification", "serial_number", "connection_id" (non-empty texts) and
// "number_of_channels" becomes deviceRequested. The attribute reads as nothing.
class TRASTOR_EXPORT DeviceRequestDecoder
    : public Shared::Synchronization::SharedLockable<DeviceRequestDecoder>,
      public Bramlet::AppConfig::Interfaces::CustomAttributeDataInterface
{
    Q_OBJECT
    Q_INTERFACES(Bramlet::AppConfig::Interfaces::CustomAttributeDataInterface)

public:
    DeviceRequestDecoder();
    ~DeviceRequestDecoder() override;

    bool read(const QVariant &stored, QVariant &value) const override;
    // Only JSON text or a JSON document is read: other modules and remote peers write this
    // attribute, so a text is never taken as a file name.
    bool write(QVariant &stored, const QVariant &value) const override;
    QString getId() const override;

Q_SIGNALS:
    void deviceRequested(const QString &deviceIdentification, const QString &serialNumber,
                         const QString &connectionId, const unsigned int &numChannels) const;
};

using DeviceRequestDecoderPtr = std::shared_ptr<DeviceRequestDecoder>;

} // namespace CommonDRELM::Devices
