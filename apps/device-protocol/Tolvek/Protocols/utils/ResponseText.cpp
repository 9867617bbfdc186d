#include "Protocols/utils/ResponseText.h"

#include <CommonDRELM/Protocols/ProtocolMessageResponse.h>

#include <QJsonDocument>

namespace Protocols::utils {

QString ResponseText(const QVariant &value)
{
    const QVariant inner =
        value.userType() == CommonDRELM::Protocols::ProtocolMessageResponse::MetaTypeId()
            ? value.value<CommonDRELM::Protocols::ProtocolMessageResponse>().response
            : value;
    if (inner.userType() == QMetaType::QJsonDocument)
        return QString::fromUtf8(inner.toJsonDocument().toJson(QJsonDocument::Compact));
    return inner.toString();
}

} // namespace Protocols::utils
