/*
 * Checks a JSON text against a JSON schema text and collects readable reasons when the check
 * fails. The schema is parsed into a document and compiled; the JSON text is then streamed through
 * the validator as it is parsed, so no tree is built for it. A syntax error and a broken schema
 * rule therefore end the same parse and are told apart by its result code.
 */
#include "RapidJsonValidator.h"

#include <Shared/Logging/Log.h>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/schema.h>
#include <rapidjson/stringbuffer.h>

namespace Shared::JsonValidation::RapidJsonValidator {
namespace {

// A text such as {"a":} breaks off at the closing brace and gives "Error(offset 5): Invalid
// value." with a line break at the end.
QString RapidJsonValidatorParseError(const rapidjson::ParseResult &result)
{
    return QStringLiteral("Error(offset %1): %2\n")
        .arg(QString::number(result.Offset()),
             QString::fromUtf8(rapidjson::GetParseError_En(result.Code())));
}

// The root pointer gives "#", the member "a b" of the root gives "#/a%20b".
QString RapidJsonValidatorUriFragment(const rapidjson::Pointer &pointer)
{
    rapidjson::StringBuffer buffer;
    pointer.StringifyUriFragment(buffer);
    return QString::fromUtf8(buffer.GetString(), int(buffer.GetSize()));
}

} // namespace

RapidJsonValidator::RapidJsonValidator() = default;
RapidJsonValidator::~RapidJsonValidator() = default;

bool RapidJsonValidator::validate(const QByteArray &document, const QByteArray &schema)
{
    // Starts afresh, so getErrors() speaks of this call alone and is empty after a success.
    m_errors.clear();
    // Logs what m_errors holds at that moment, so the texts must be appended before it is called.
    const auto fail = [this] {
        MODULE_LOG().warning() << m_errors.join(QLatin1Char('\n'));
        return false;
    };

    rapidjson::Document schemaDocument;
    schemaDocument.Parse(schema.constData(), size_t(schema.size()));
    if (schemaDocument.HasParseError()) {
        m_errors << QStringLiteral("Schema file is not a valid JSON ")
                 << RapidJsonValidatorParseError(rapidjson::ParseResult(
                        schemaDocument.GetParseError(), schemaDocument.GetErrorOffset()));
        return fail();
    }

    const rapidjson::SchemaDocument compiledSchema(schemaDocument);
    // The validator refers to compiledSchema without copying it, so the schema has to be declared
    // first and outlive it.
    rapidjson::SchemaValidator validator(compiledSchema);
    rapidjson::Reader reader;
    rapidjson::MemoryStream stream(document.constData(), size_t(document.size()));
    const rapidjson::ParseResult result = reader.Parse(stream, validator);
    // The validator stops the reader at the first broken rule, which shows up as
    // kParseErrorTermination. That is a schema failure, reported further down with its pointers;
    // the other codes mean malformed JSON.
    if (!result && result.Code() != rapidjson::kParseErrorTermination) {
        m_errors << QStringLiteral("Not a valid JSON ") << RapidJsonValidatorParseError(result);
        return fail();
    }
    if (validator.IsValid())
        return true;

    // With the schema {"properties":{"a":{"type":"string"}}} and the document {"a":1}, the three
    // details are "#/properties/a", "type" and "#/a".
    m_errors << QStringLiteral("Not a valid JSON ")
             << QStringLiteral("Invalid Json: %1")
                    .arg(RapidJsonValidatorUriFragment(validator.GetInvalidSchemaPointer()))
             << QStringLiteral("Invalid keyword : %1 ")
                    .arg(QString::fromUtf8(validator.GetInvalidSchemaKeyword()))
             << QStringLiteral("Invalid document : %1 ")
                    .arg(RapidJsonValidatorUriFragment(validator.GetInvalidDocumentPointer()));
    return fail();
}

QStringList RapidJsonValidator::getErrors() const
{
    return m_errors;
}

} // namespace Shared::JsonValidation::RapidJsonValidator
