#pragma once

#include <Shared/Communication/Connections/Connection.h>
#include <Shared/Communication/Protocols/ProtocolHeaderInterface.h>
#include <Shared/Communication/Protocols/ProtocolMessageTrackingInterface.h>
#include <Shared/Export.h>
#include <Shared/Synchronization/SharedLockable.h>

#include <QByteArray>
#include <QVariant>

namespace Shared::Communication::Protocols {

// One message kind of a device protocol, bound to a connection: encodes requests and decodes
// responses. Owned by a std::shared_ptr.
class QUENBY_EXPORT ProtocolMessageInterface
    : public Synchronization::SharedLockable<ProtocolMessageInterface>
{
    Q_OBJECT

public:
    // Outcome of decoding a response; the device protocol gives the values beyond success.
    enum ResponseStatus : qint32 { Success = 1 };
    Q_ENUM(ResponseStatus)

    ProtocolMessageInterface(const QString &name, const ProtocolHeaderInterfacePtr &requestHeader,
                             const ProtocolHeaderInterfacePtr &responseHeader,
                             const Connections::ConnectionPtr &connection);
    ~ProtocolMessageInterface() override;

    QString getId() const override;
    // Builds the complete bytes to send (header and payload); true when it produced them.
    virtual bool parseRequest(const QVariant &request, QByteArray &bytes) = 0;
    // Decodes a received payload.
    virtual ResponseStatus parseResponse(const QByteArray &payload, QVariant &response) = 0;

    Connections::ConnectionPtr getConnection() const;
    ProtocolHeaderInterfacePtr getRequestHeader() const;
    ProtocolHeaderInterfacePtr getResponseHeader() const;
    ProtocolMessageTrackingInterfacePtr getTracking() const;

    // Refuse an empty header and keep the old one.
    bool setRequestHeader(const ProtocolHeaderInterfacePtr &header);
    bool setResponseHeader(const ProtocolHeaderInterfacePtr &header);
    void setTracking(const ProtocolMessageTrackingInterfacePtr &tracking);

    // True without a tracker.
    bool canProcessRequest() const;
    // True when a tracker took the call (its own answer is not passed on), false without one.
    bool trackRequest() const;
    bool trackResponse() const;

Q_SIGNALS:
    // The complete bytes of an encoded request, to be written to the connection.
    void messageRequestReceived(const QByteArray &data);

private:
    const QString m_id;
    ProtocolHeaderInterfacePtr m_requestHeader;
    ProtocolHeaderInterfacePtr m_responseHeader;
    Connections::ConnectionPtr m_connection;
    ProtocolMessageTrackingInterfacePtr m_tracking;
};

using ProtocolMessageInterfacePtr = std::shared_ptr<ProtocolMessageInterface>;
using ProtocolMessageInterfaceConstPtr = std::shared_ptr<const ProtocolMessageInterface>;
using ProtocolMessageInterfaceWeakPtr = std::weak_ptr<ProtocolMessageInterface>;

} // namespace Shared::Communication::Protocols
