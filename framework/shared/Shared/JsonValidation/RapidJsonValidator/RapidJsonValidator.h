#pragma once

#include <Shared/Export.h>

#include <QByteArray>
#include <QStringList>

namespace Shared::JsonValidation::RapidJsonValidator {

// Validates a JSON text against a JSON schema text with rapidjson's schema validator and
// keeps readable texts of what failed.
class QUENBY_EXPORT RapidJsonValidator
{
public:
    RapidJsonValidator();
    virtual ~RapidJsonValidator();

    // True when the document is JSON that satisfies the schema; both texts in UTF-8.
    bool validate(const QByteArray &document, const QByteArray &schema);
    // The error texts of the last validation.
    QStringList getErrors() const;

private:
    QStringList m_errors;
};

} // namespace Shared::JsonValidation::RapidJsonValidator
