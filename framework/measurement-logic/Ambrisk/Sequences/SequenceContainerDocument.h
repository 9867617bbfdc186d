#pragma once

#include <QJsonDocument>
#include <QVariantMap>

namespace Ambrisk::Sequences {

// The schema every stored sequence container satisfies.
inline constexpr char SequenceContainerSchemaPath[] =
    ":/Ambrisk/Resources/JsonSchema/combined_schema.json";

// The largest container text (and container or sequence file) that is read: a larger one is
// refused before it is parsed.
inline constexpr qint64 SequenceContainerMaximumSize = 16 * 1024 * 1024;

// JSON text, or else Qt's binary JSON, from the file; a missing file is looked for under its
// file name in the application's directory. A null document when neither reads.
QJsonDocument ReadJsonDocumentFromFile(const QString &filePath);

// Replaces each placeholder (a key of the environment, in ascending order) in every member
// name and string value by the value's text. The replacement stays inside its string, so a
// value with quotes or braces cannot change the document's structure. An empty environment
// leaves the document as it is; false for a null document.
bool ApplyEnvironmentToJsonDocument(QJsonDocument &document, const QVariantMap &environment);

// Moves the sequences that "sequence-files" names (name -> file path) into "sequences".
// The output is written only on success.
bool ResolveSequenceFileReferences(const QJsonDocument &input, QJsonDocument &output);

// Every starting step and every transition target names a step of its own sequence ("=" is
// accepted as a transition target).
bool ValidateJsonReferentialIntegrity(const QJsonDocument &document);

// What the stored container must hold to read back as it is: every sequence and step name is
// one element of a configuration path (not empty, no "."), every step time-out an integer of
// 64 bits, and the container stays within the depth and number of values that the
// configuration's JSON backend loads.
bool ValidateSequenceContainerValues(const QJsonDocument &document);

// The checked container document for the data that loading a container accepts (JSON text,
// a QFileInfo, or either with an environment): parsed, the environment applied, sequence files
// resolved, the environment applied again, checked against the schema, for integrity and for
// its names, time-outs and limits. A null document, with the reason logged, when any step fails.
QJsonDocument PrepareSequenceContainerDocument(const QVariant &data);

} // namespace Ambrisk::Sequences
