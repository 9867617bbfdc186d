#pragma once

#include <CommonDRELM/Export.h>

#include <QJsonDocument>
#include <QJsonParseError>
#include <QVariant>

namespace CommonDRELM {

// The JSON document a written value holds: a document or object as it is, bytes or text parsed
// as JSON. Values that peers and other modules write are never taken as file names. A null
// document when there is none; error (when given) then says why.
TRASTOR_EXPORT QJsonDocument ParseJsonDocument(const QVariant &value,
                                               QJsonParseError *error = nullptr);

} // namespace CommonDRELM
