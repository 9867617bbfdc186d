/*
 * Serialises both documents to text and hands them to a validator made for this one call, so no
 * errors carry over between calls.
 */
#include "ValidateJsonAgainstSchema.h"

#include <Shared/JsonValidation/RapidJsonValidator/RapidJsonValidator.h>
#include <Shared/Logging/Log.h>

namespace Shared::JsonValidation {

bool ValidateJsonAgainstSchema(const QJsonDocument &document, const QJsonDocument &schema)
{
    RapidJsonValidator::RapidJsonValidator validator;
    // A null QJsonDocument serialises to an empty text, which is a parse error and so gives false.
    const bool valid = validator.validate(document.toJson(), schema.toJson());
    if (!valid) {
        MODULE_LOG().warning() << "ValidateJsonAgainstSchema() validation failed with errors: "
                               << validator.getErrors().join(QLatin1Char('\n'));
    }
    return valid;
}

} // namespace Shared::JsonValidation
