#pragma once

#include <CommonDRELM/Devices/Interfaces/Request.h>

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

namespace CommonDRELM::Devices::Interfaces {

// The request/response table of one device: pending parameter requests, the attributes of
// requests and responses, the protocol message attributes of the device's connection and the
// unit converters of the parameters.
class Q_DECL_EXPORT DeviceRequestResponseInterface
{
public:
    virtual bool hasRequestPendingForParameter(const QString &parameter) const = 0;
    // Takes a pending request; otherwise a finished, empty one.
    virtual Request getRequestForParameter(const QString &parameter) const = 0;
    virtual void setRequestForParameter(const QString &parameter, const QVariant &value) = 0;
    virtual QString getRequestPathForParameter(const QString &parameter) const = 0;
    virtual QString getResponsePathForParameter(const QString &parameter) const = 0;
    virtual QVariant getResponseForParameter(const QString &parameter) const = 0;
    virtual bool setConnectionPath(const QString &path) = 0;
    virtual QString getConnectionPath() const = 0;
    virtual QString getProtocolPath() const = 0;
    virtual bool hasProtocolMethodPath(const QString &message) const = 0;
    virtual QString getProtocolMethodPath(const QString &message) const = 0;
    virtual bool hasConverterIdForParameter(const QString &parameter) const = 0;
    virtual QString getConverterIdForParameter(const QString &parameter) const = 0;
    virtual bool setConverterIdForParameter(const QString &parameter,
                                            const QString &converterId) = 0;
    virtual QString getDeviceIdentification() const = 0;
    virtual ~DeviceRequestResponseInterface() = default;
};

using DeviceRequestResponseInterfacePtr = std::shared_ptr<DeviceRequestResponseInterface>;

} // namespace CommonDRELM::Devices::Interfaces

Q_DECLARE_INTERFACE(CommonDRELM::Devices::Interfaces::DeviceRequestResponseInterface,
                    "CommonDRELM::Devices::Interfaces::DeviceRequestResponseInterface")
Q_DECLARE_METATYPE(CommonDRELM::Devices::Interfaces::DeviceRequestResponseInterfacePtr)
