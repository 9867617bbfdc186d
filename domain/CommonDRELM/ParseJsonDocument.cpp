#include "ParseJsonDocument.h"

#include <QJsonObject>

namespace CommonDRELM {

QJsonDocument ParseJsonDocument(const QVariant &value, QJsonParseError *error)
{
    QJsonParseError parseError{};
    QJsonDocument document;
    if (value.userType() == qMetaTypeId<QJsonDocument>())
        document = value.toJsonDocument();
    else if (value.userType() == qMetaTypeId<QJsonObject>())
        document = QJsonDocument(value.toJsonObject());
    else if (value.userType() == QMetaType::QByteArray)
        document = QJsonDocument::fromJson(value.toByteArray(), &parseError);
    else if (value.canConvert<QString>())
        document = QJsonDocument::fromJson(value.toString().toUtf8(), &parseError);
    else
        parseError.error = QJsonParseError::IllegalValue;
    if (error)
        *error = document.isNull() && parseError.error == QJsonParseError::NoError
                     ? QJsonParseError{0, QJsonParseError::IllegalValue}
                     : parseError;
    return document;
}

} // namespace CommonDRELM
