#pragma once

#include <Shared/Export.h>

#include <QJsonDocument>

namespace Shared::JsonValidation {

// True when the document satisfies the schema; the reasons of a failure are logged.
QUENBY_EXPORT bool ValidateJsonAgainstSchema(const QJsonDocument &document,
                                             const QJsonDocument &schema);

} // namespace Shared::JsonValidation
