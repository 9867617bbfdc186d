/*
 * Feeds schemas and documents to the validator and compares the exact error texts, then checks
 * what is logged. Errors come as a list that opens with a line telling whether the schema or the
 * document failed. The log holds the same list joined by line breaks, so a changed text shows up
 * in both places.
 */
#include <Shared/JsonValidation/RapidJsonValidator/RapidJsonValidator.h>
#include <Shared/JsonValidation/ValidateJsonAgainstSchema.h>
#include <Testing/LogCapture.h>

#include <gtest/gtest.h>

using Shared::JsonValidation::ValidateJsonAgainstSchema;
using Shared::JsonValidation::RapidJsonValidator::RapidJsonValidator;

// Parse errors give the zero-based offset of the offending character: in {"a": 1,} the closing
// brace is at 8. Schema violations give pointers instead, in which a space becomes %20 and a slash
// within a key ~1, so the key "c/d" reads c~1d.
TEST(JsonValidation, ErrorTextsNameWhatFailed)
{
    const struct
    {
        const char *name;
        QByteArray schema;
        QByteArray document;
        QStringList errors;
    } cases[] = {
        {"empty schema accepts anything", "{}", "[1, \"two\", {\"three\": null}]", {}},
        {"satisfied schema", R"({"type": "object", "required": ["name"]})", R"({"name": 1})", {}},
        {"object required, array given",
         R"({"type": "object"})",
         "[]",
         {"Not a valid JSON ", "Invalid Json: #", "Invalid keyword : type ",
          "Invalid document : # "}},
        {"required key missing",
         R"({"type": "object", "required": ["name"]})",
         R"({"other": 1})",
         {"Not a valid JSON ", "Invalid Json: #", "Invalid keyword : required ",
          "Invalid document : # "}},
        {"nested property, escaped in the pointer",
         R"({"properties": {"a b": {"properties": {"c/d": {"minimum": 3}}}}})",
         R"({"a b": {"c/d": 2}})",
         {"Not a valid JSON ", "Invalid Json: #/properties/a%20b/properties/c~1d",
          "Invalid keyword : minimum ", "Invalid document : #/a%20b/c~1d "}},
        {"schema is no JSON",
         R"({"type": })",
         "{}",
         {"Schema file is not a valid JSON ", "Error(offset 9): Invalid value.\n"}},
        {"document is no JSON",
         "{}",
         "{\"a\": 1,}",
         {"Not a valid JSON ", "Error(offset 8): Missing a name for object member.\n"}},
        {"empty document",
         "{}",
         "",
         {"Not a valid JSON ", "Error(offset 0): The document is empty.\n"}},
        {"text after the root value",
         "{}",
         "{} {}",
         {"Not a valid JSON ",
          "Error(offset 3): The document root must not be followed by other values.\n"}},
    };
    Testing::LogCapture capture;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Messages of an earlier row could otherwise satisfy the log check of this one.
        capture.clear();
        RapidJsonValidator validator;
        // An empty list of expected errors marks a row that must pass.
        EXPECT_EQ(validator.validate(c.document, c.schema), c.errors.isEmpty());
        EXPECT_EQ(validator.getErrors(), c.errors);
        if (!c.errors.isEmpty()) {
            EXPECT_TRUE(capture.contains(c.errors.join('\n')));
        }
    }
}

TEST(JsonValidation, FailedValidationIsLoggedWithItsLeadText)
{
    const QJsonDocument schema = QJsonDocument::fromJson(R"({"type": "object"})");
    Testing::LogCapture capture;
    EXPECT_TRUE(ValidateJsonAgainstSchema(QJsonDocument::fromJson(R"({"a": 1})"), schema));
    // Success must log nothing, which also means that the count at the end covers the failed call
    // alone.
    EXPECT_TRUE(capture.messages().isEmpty());

    EXPECT_FALSE(ValidateJsonAgainstSchema(QJsonDocument::fromJson("[1]"), schema));
    EXPECT_TRUE(capture.contains("ValidateJsonAgainstSchema() validation failed with errors: "
                                 "Not a valid JSON \nInvalid Json: #\nInvalid keyword : type \n"
                                 "Invalid document : # "));
    EXPECT_EQ(capture.messages().size(), 2);
}
