#include "ProtocolMessageInterface.h"

#include <QMetaType>

namespace Shared::Communication::Protocols {

ProtocolMessageInterface::ProtocolMessageInterface(const QString &name,
                                                   const ProtocolHeaderInterfacePtr &requestHeader,
                                                   const ProtocolHeaderInterfacePtr &responseHeader,
                                                   const Connections::ConnectionPtr &connection)
    : m_id(name)
    , m_requestHeader(requestHeader)
    , m_responseHeader(responseHeader)
    , m_connection(connection)
{}

ProtocolMessageInterface::~ProtocolMessageInterface() = default;

QString ProtocolMessageInterface::getId() const
{
    return m_id;
}

Connections::ConnectionPtr ProtocolMessageInterface::getConnection() const
{
    return m_connection;
}

ProtocolHeaderInterfacePtr ProtocolMessageInterface::getRequestHeader() const
{
    return m_requestHeader;
}

ProtocolHeaderInterfacePtr ProtocolMessageInterface::getResponseHeader() const
{
    return m_responseHeader;
}

ProtocolMessageTrackingInterfacePtr ProtocolMessageInterface::getTracking() const
{
    return m_tracking;
}

bool ProtocolMessageInterface::setRequestHeader(const ProtocolHeaderInterfacePtr &header)
{
    if (!header)
        return false;
    m_requestHeader = header;
    return true;
}

bool ProtocolMessageInterface::setResponseHeader(const ProtocolHeaderInterfacePtr &header)
{
    if (!header)
        return false;
    m_responseHeader = header;
    return true;
}

void ProtocolMessageInterface::setTracking(const ProtocolMessageTrackingInterfacePtr &tracking)
{
    m_tracking = tracking;
}

bool ProtocolMessageInterface::canProcessRequest() const
{
    return m_tracking ? m_tracking->canProcessRequest() : true;
}

bool ProtocolMessageInterface::trackRequest() const
{
    if (!m_tracking)
        return false;
    m_tracking->trackRequest();
    return true;
}

bool ProtocolMessageInterface::trackResponse() const
{
    if (!m_tracking)
        return false;
    m_tracking->trackResponse();
    return true;
}

} // namespace Shared::Communication::Protocols
