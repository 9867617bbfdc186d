#include "ExtendedResponseData.h"

namespace CommonDRELM::Data {

namespace {

// A null pointer reads as an empty text.
QString ExtendedResponseJsonText(const ExtendedResponseData *data)
{
    return data ? QString::fromUtf8(data->getJsonDocument().toJson(QJsonDocument::Compact))
                : QString();
}

template<typename From, typename To, typename Function>
void RegisterExtendedResponseConverter(Function function)
{
    if (!QMetaType::hasRegisteredConverterFunction(qMetaTypeId<From>(), qMetaTypeId<To>()))
        QMetaType::registerConverter<From, To>(function);
}

// Once per process; a converter that another module registered first is kept.
void RegisterExtendedResponseConverters()
{
    static const bool registered = [] {
        qRegisterMetaType<ExtendedResponseDataPtr>("CommonDRELM::Data::ExtendedResponseDataPtr");
        qRegisterMetaType<ExtendedResponseDataConstPtr>(
            "CommonDRELM::Data::ExtendedResponseDataConstPtr");
        RegisterExtendedResponseConverter<ExtendedResponseDataPtr, QString>(
            [](const ExtendedResponseDataPtr &data) {
                return ExtendedResponseJsonText(data.get());
            });
        RegisterExtendedResponseConverter<ExtendedResponseDataConstPtr, QString>(
            [](const ExtendedResponseDataConstPtr &data) {
                return ExtendedResponseJsonText(data.get());
            });
        RegisterExtendedResponseConverter<ExtendedResponseDataPtr, ExtendedResponseDataConstPtr>(
            [](const ExtendedResponseDataPtr &data) { return ExtendedResponseDataConstPtr(data); });
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace

ExtendedResponseData::ExtendedResponseData() : m_status(static_cast<ResponseStatus>(0))
{
    RegisterExtendedResponseConverters();
}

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
