#pragma once

#include <CommonDRELM/Export.h>

#include <Shared/Communication/Protocols/ProtocolMessageInterface.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QMetaType>
#include <QString>

#include <memory>

namespace CommonDRELM::Data {

// A device response that carries raw bytes besides its JSON. Set the uuid first (it resets the
// rest), then the document, bytes and status. In a QVariant, both pointer types read as the
// compact JSON text of the document, and the mutable pointer converts to the const one.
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

    // Also drops the document and bytes and reports success.
    void setUuid(const QString &uuid);
    void setJsonDocument(const QJsonDocument &document);
    void setDataBytes(const QByteArray &bytes);
    void setResponseStatus(const ResponseStatus &status);

private:
    void resetInternalData();

    QString m_uuid;
    QJsonDocument m_document;
    QByteArray m_bytes;
    ResponseStatus m_status;
};

using ExtendedResponseDataPtr = std::shared_ptr<ExtendedResponseData>;
using ExtendedResponseDataConstPtr = std::shared_ptr<const ExtendedResponseData>;

} // namespace CommonDRELM::Data

Q_DECLARE_METATYPE(CommonDRELM::Data::ExtendedResponseDataPtr)
Q_DECLARE_METATYPE(CommonDRELM::Data::ExtendedResponseDataConstPtr)
