#include "ExtendedResponseData.h"

namespace CommonDRELM::Data {

ExtendedResponseData::ExtendedResponseData() : m_status(static_cast<ResponseStatus>(0)) {}

ExtendedResponseData::ExtendedResponseData(const ExtendedResponseData &other) = default;
ExtendedResponseData &ExtendedResponseData::operator=(const ExtendedResponseData &other) = default;
ExtendedResponseData::~ExtendedResponseData() = default;

QString ExtendedResponseData::getUuid() const
{
    return m_uuid;
}

QJsonDocument ExtendedResponseData::getJsonDocument() const
{
    return m_document;
}

QByteArray ExtendedResponseData::getDataBytes() const
{
    return m_bytes;
}

ExtendedResponseData::ResponseStatus ExtendedResponseData::getResponseStatus() const
{
    return m_status;
}

void ExtendedResponseData::setUuid(const QString &uuid)
{
    m_uuid = uuid;
    resetInternalData();
}

void ExtendedResponseData::setJsonDocument(const QJsonDocument &document)
{
    m_document = document;
}

void ExtendedResponseData::setDataBytes(const QByteArray &bytes)
{
    m_bytes = bytes;
}

void ExtendedResponseData::setResponseStatus(const ResponseStatus &status)
{
    m_status = status;
}

void ExtendedResponseData::resetInternalData()
{
    m_document = QJsonDocument();
    m_bytes.clear();
    m_status = Shared::Communication::Protocols::ProtocolMessageInterface::Success;
}

} // namespace CommonDRELM::Data
