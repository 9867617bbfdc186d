#pragma once

#include <CommonDRELM/Protocols/ProtocolMessageResponse.h>

#include <Shared/Helpers/Helpers.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

namespace Measurement::StepTypes::utils {

// The answer inside a message attribute's value, unwrapped when it is marked as response.
inline QVariant ProtocolAnswerValue(const QVariant &value)
{
    return value.userType() == CommonDRELM::Protocols::ProtocolMessageResponse::MetaTypeId()
               ? value.value<CommonDRELM::Protocols::ProtocolMessageResponse>().response
               : value;
}

// The object of an answer that the device protocol wrote into a message attribute (JSON text or
// document, marked as response or not); empty for anything else.
inline QJsonObject ProtocolAnswerObject(const QVariant &value)
{
    const QVariant inner = ProtocolAnswerValue(value);
    if (inner.userType() == QMetaType::QJsonObject)
        return inner.toJsonObject();
    return Shared::ConvertVariantToJsonDocument(inner).object();
}

} // namespace Measurement::StepTypes::utils
