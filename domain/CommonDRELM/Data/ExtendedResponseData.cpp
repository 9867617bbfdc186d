/*
 * Holds one device response and the raw bytes it may share with other responses. The bytes sit in
 * a separate locked holder, so copying a response copies the pointer, and taking the bytes through
 * one copy empties them for the others. Setting the uuid starts a new response and detaches it
 * from the shared holder.
 */
#include "ExtendedResponseData.h"

#include <utility>

namespace CommonDRELM::Data {

HandedDataBytes::HandedDataBytes(const QByteArray &bytes) : m_bytes(bytes)
{}

QByteArray HandedDataBytes::bytes() const
{
    const QMutexLocker locker(&m_lock);
    return m_bytes;
}

QByteArray HandedDataBytes::take()
{
    const QMutexLocker locker(&m_lock);
    // Read and emptied under one lock, so of two concurrent callers one gets the bytes.
    return std::exchange(m_bytes, QByteArray());
}

ExtendedResponseData::ExtendedResponseData()
    : m_bytes(std::make_shared<HandedDataBytes>()), m_status(static_cast<ResponseStatus>(0))
{}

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
    return m_bytes->bytes();
}

QByteArray ExtendedResponseData::takeDataBytes() const
{
    return m_bytes->take();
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
    // A new holder, not new contents: responses sharing the old one keep their bytes.
    m_bytes = std::make_shared<HandedDataBytes>(bytes);
}

void ExtendedResponseData::setHandedDataBytes(const HandedDataBytesPtr &bytes)
{
    // Null becomes an empty holder, because the getters dereference the pointer unchecked.
    m_bytes = bytes ? bytes : std::make_shared<HandedDataBytes>();
}

void ExtendedResponseData::setResponseStatus(const ResponseStatus &status)
{
    m_status = status;
}

void ExtendedResponseData::resetInternalData()
{
    m_document = QJsonDocument();
    m_bytes = std::make_shared<HandedDataBytes>();
    m_status = Shared::Communication::Protocols::ProtocolMessageInterface::Success;
}

} // namespace CommonDRELM::Data
