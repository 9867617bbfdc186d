#pragma once

#include <CommonDRELM/Export.h>

#include <Shared/Communication/Protocols/ProtocolMessageInterface.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QMetaType>
#include <QMutex>
#include <QString>

#include <memory>

namespace CommonDRELM::Data {

// Data bytes that the responses of one transfer share until the one consumer that uses them up
// takes them; safe from any thread.
class TRASTOR_EXPORT HandedDataBytes
{
public:
    explicit HandedDataBytes(const QByteArray &bytes = QByteArray());

    QByteArray bytes() const;
    // The bytes; none are left for anyone after.
    QByteArray take();

private:
    mutable QMutex m_lock;
    QByteArray m_bytes;
};

using HandedDataBytesPtr = std::shared_ptr<HandedDataBytes>;

// A device response that carries raw bytes besides its JSON. Set the uuid first (it resets the
// rest), then the document, bytes and status; copies share the bytes. In a QVariant, both pointer
// types read as the compact JSON text of the document, and the mutable pointer converts to the
// const one.
class TRASTOR_EXPORT ExtendedResponseData
{
public:
    using ResponseStatus =
        Shared::Communication::Protocols::ProtocolMessageInterface::ResponseStatus;

    ExtendedResponseData();
    ExtendedResponseData(const ExtendedResponseData &other);
    ExtendedResponseData &operator=(const ExtendedResponseData &other);
    virtual ~ExtendedResponseData();

    QString getUuid() const;
    QJsonDocument getJsonDocument() const;
    QByteArray getDataBytes() const;
    ResponseStatus getResponseStatus() const;

    // The data bytes for the consumer that uses them up: this response and every one that
    // shares them hold none afterwards.
    QByteArray takeDataBytes() const;

    // Also drops the document and bytes and reports success.
    void setUuid(const QString &uuid);
    void setJsonDocument(const QJsonDocument &document);
    void setDataBytes(const QByteArray &bytes);
    // Shares the bytes with the other responses that hold them.
    void setHandedDataBytes(const HandedDataBytesPtr &bytes);
    void setResponseStatus(const ResponseStatus &status);

private:
    void resetInternalData();

    QString m_uuid;
    QJsonDocument m_document;
    HandedDataBytesPtr m_bytes;
    ResponseStatus m_status;
};

using ExtendedResponseDataPtr = std::shared_ptr<ExtendedResponseData>;
using ExtendedResponseDataConstPtr = std::shared_ptr<const ExtendedResponseData>;

} // namespace CommonDRELM::Data

Q_DECLARE_METATYPE(CommonDRELM::Data::ExtendedResponseDataPtr)
Q_DECLARE_METATYPE(CommonDRELM::Data::ExtendedResponseDataConstPtr)
