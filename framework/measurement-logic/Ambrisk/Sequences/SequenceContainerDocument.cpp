/*
 * Turns container data, given as JSON text, a file or a template of either, into a checked JSON
 * document. PrepareSequenceContainerDocument() runs the stages in a fixed order: read, replace
 * placeholders, pull in the sequences kept in files, replace again, then check against the schema,
 * the step references and the value rules. The first stage that fails ends the work with a logged
 * reason and a null document. The functions share no state; documents pass between them as
 * arguments and results.
 */
#include "SequenceContainerDocument.h"

#include <Ambrisk/Sequences/Interfaces/SequenceRepositoryManipulationInterface.h>

#include <Shared/Helpers/Helpers.h>
#include <Shared/Hierarchy/HierarchyNode.h>
#include <Shared/JsonValidation/ValidateJsonAgainstSchema.h>
#include <Shared/Logging/Log.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

#include <cmath>

// Qt's reader of its binary JSON format is declared only while APIs deprecated in Qt 5.15 are
// enabled, which this build disables; the function itself is part of QtCore's ABI.
QJsonDocument SequenceContainerDocumentFromBinaryData(
    const QByteArray &data,
    QJsonDocument::DataValidation validation) __asm__("_ZN13QJsonDocument14fromBinaryDataERK10QByte"
                                                      "ArrayNS_14DataValidationE");

namespace Ambrisk::Sequences {

namespace {

// Placeholders are applied one after another in key order, so a later one also acts on text an
// earlier one put in. With A -> B and B -> C the text "A" ends as "C"; with A -> C and B -> A the
// text "B" ends as "A".
QString SequenceContainerDocumentReplace(QString text, const QVariantMap &environment)
{
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        text.replace(it.key(), it.value().toString());
    return text;
}

// False, with the name logged, when the placeholders turn two member names of one object
// into the same: one of the members would be lost.
bool SequenceContainerDocumentSubstitute(const QJsonValue &value, const QVariantMap &environment,
                                         QJsonValue &result)
{
    if (value.isString()) {
        result = SequenceContainerDocumentReplace(value.toString(), environment);
    } else if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue &element : value.toArray()) {
            QJsonValue substituted;
            if (!SequenceContainerDocumentSubstitute(element, environment, substituted))
                return false;
            array.append(substituted);
        }
        result = array;
    } else if (value.isObject()) {
        const QJsonObject input = value.toObject();
        QJsonObject object;
        for (auto it = input.constBegin(); it != input.constEnd(); ++it) {
            // Member names are replaced like values, and the replaced name is the one compared:
            // with X -> a, the members "X" and "a" of one object collide.
            const QString key = SequenceContainerDocumentReplace(it.key(), environment);
            QJsonValue substituted;
            if (!SequenceContainerDocumentSubstitute(it.value(), environment, substituted))
                return false;
            if (object.contains(key)) {
                MODULE_LOG().warning() << "ApplyEnvironmentToJsonDocument() substitution failed: "
                                          "two members of one object would both be named "
                                       << key;
                return false;
            }
            object.insert(key, substituted);
        }
        result = object;
    } else {
        // Numbers, booleans and null hold no text and pass unchanged. A replaced string stays a
        // string: "T" with T -> 5 becomes "5", which the time-out check does not take for a
        // number.
        result = value;
    }
    return true;
}

// Logs the reason and returns the null document that stands for failure, so a caller can do both
// in one return statement.
QJsonDocument SequenceContainerDocumentFail(const QString &reason)
{
    MODULE_LOG().warning() << "SequenceRepositoryManipulationProvider::loadSequenceContainer() "
                           << reason;
    return QJsonDocument();
}

} // namespace

// Tries the file as JSON text first and as Qt's binary JSON second. A file that is missing, cannot
// be opened, is too large or cannot be decoded gives a null document, so callers test isNull().
QJsonDocument ReadJsonDocumentFromFile(const QString &filePath)
{
    QFileInfo info(filePath);
    // A path that does not exist falls back to its bare file name in the application's directory:
    // /data/a.json is then tried as a.json beside the executable, without its folder.
    if (!info.exists())
        info = QFileInfo(QDir(QCoreApplication::applicationDirPath()), info.fileName());
    QFile file(info.absoluteFilePath());
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return QJsonDocument();
    // Compared before readAll() to keep a large file out of memory; a file of exactly the maximum
    // size passes.
    if (file.size() > SequenceContainerMaximumSize) {
        MODULE_LOG().warning() << "ReadJsonDocumentFromFile() file=" << file.fileName() << " of "
                               << file.size() << " bytes is larger than the "
                               << SequenceContainerMaximumSize << " bytes a container may have";
        return QJsonDocument();
    }
    const QByteArray bytes = file.readAll();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // Any parse error leads to the binary reader, so the bytes may just as well be broken text;
    // Validate makes that reader check them instead of relying on their layout.
    if (error.error == QJsonParseError::NoError)
        return document;
    return SequenceContainerDocumentFromBinaryData(bytes, QJsonDocument::Validate);
}

bool ApplyEnvironmentToJsonDocument(QJsonDocument &document, const QVariantMap &environment)
{
    // Without placeholders there is nothing to do, so even a null document succeeds here; with
    // placeholders a null document fails.
    if (environment.isEmpty())
        return true;
    if (document.isNull())
        return false;
    QJsonValue substituted;
    const QJsonValue root =
        document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    if (!SequenceContainerDocumentSubstitute(root, environment, substituted)) {
        // Failure also clears the caller's document, so its content from before the call is gone.
        document = QJsonDocument();
        return false;
    }
    if (substituted.isArray())
        document.setArray(substituted.toArray());
    else
        document.setObject(substituted.toObject());
    return true;
}

// Copies the sequence from each listed file into "sequences" under the same member name, so the
// later stages see one self-contained container. The output is written on success only.
bool ResolveSequenceFileReferences(const QJsonDocument &input, QJsonDocument &output)
{
    QJsonObject root = input.object();
    // Another type would be taken as an empty object, and pass for a container without sequences.
    for (const QString &key : {QStringLiteral("sequences"), QStringLiteral("sequence-files")}) {
        if (root.contains(key) && !root.value(key).isObject()) {
            MODULE_LOG().warning() << "ResolveSequenceFileReferences() validation failed: '" << key
                                   << "' is no JSON object";
            return false;
        }
    }
    QJsonObject sequences = root.value(QStringLiteral("sequences")).toObject();
    // take() also removes the member, so the resolved document no longer carries "sequence-files".
    const QJsonObject files = root.take(QStringLiteral("sequence-files")).toObject();
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        // Inserting would silently replace the inline sequence with the one from the file, so a
        // name given in both places is refused.
        if (sequences.contains(it.key())) {
            MODULE_LOG().warning()
                << "ResolveSequenceFileReferences() validation failed: sequence=" << it.key()
                << " present in 'sequence-files' and 'sequences'";
            return false;
        }
        // A relative path is taken from the working directory, then as a bare name from the
        // application's directory; the folder of the container file plays no part.
        const QJsonDocument sequence = ReadJsonDocumentFromFile(it.value().toVariant().toString());
        if (sequence.isNull() || sequence.isEmpty()) {
            MODULE_LOG().warning()
                << "ResolveSequenceFileReferences() validation failed: invalid or empty sequence="
                << it.key() << " given in 'sequence-files'";
            return false;
        }
        // A file whose root is an array arrives here as an empty object. Having no steps, it
        // cannot pass ValidateJsonReferentialIntegrity().
        sequences.insert(it.key(), sequence.object());
    }
    // The object edited above is a copy, so it has to be put back; this also creates the member
    // when the container listed files only.
    root.insert(QStringLiteral("sequences"), sequences);
    output = QJsonDocument(root);
    return true;
}

// Checks that each sequence starts at, and moves on to, steps of its own. With steps a and b,
// nextSteps of {"ok": "b"} passes and {"ok": "c"} is refused, even if another sequence has a step
// c.
bool ValidateJsonReferentialIntegrity(const QJsonDocument &document)
{
    const QJsonObject sequences = document.object().value(QStringLiteral("sequences")).toObject();
    for (auto sequence = sequences.constBegin(); sequence != sequences.constEnd(); ++sequence) {
        const QJsonObject sequenceObject = sequence.value().toObject();
        const QJsonObject steps = sequenceObject.value(QStringLiteral("steps")).toObject();
        const QStringList stepNames = steps.keys();
        const QSet<QString> names(stepNames.cbegin(), stepNames.cend());
        const QString startingStep =
            sequenceObject.value(QStringLiteral("startingStep")).toString();
        // A missing starting step reads as empty text and is refused, unless a step has an empty
        // name; ValidateSequenceContainerValues() refuses that one afterwards.
        if (!names.contains(startingStep)) {
            MODULE_LOG().warning()
                << "ValidateJsonReferentialIntegrity() validation failed: startingStep="
                << startingStep << " in sequence=" << sequence.key()
                << " not present in sequence steps.";
            return false;
        }
        for (auto step = steps.constBegin(); step != steps.constEnd(); ++step) {
            const QJsonObject stepObject = step.value().toObject();
            if (!stepObject.contains(QStringLiteral("nextSteps")))
                continue;
            const QJsonObject nextSteps = stepObject.value(QStringLiteral("nextSteps")).toObject();
            for (const QJsonValue &value : nextSteps) {
                const QString next = value.toString();
                // The text "=" is accepted without a step of that name.
                if (next == QLatin1String("=") || names.contains(next))
                    continue;
                MODULE_LOG().warning()
                    << "ValidateJsonReferentialIntegrity() validation failed: nextSteps=" << next
                    << " in step=" << sequence.key() << "." << step.key()
                    << " not present in sequence steps.";
                return false;
            }
        }
    }
    return true;
}

// Checks names, time-outs and the overall extent. A name has to work as a single element of a
// hierarchy path: were the separator ".", a step "a.b" would read as b below a.
bool ValidateSequenceContainerValues(const QJsonDocument &document)
{
    const QString separator = Shared::Hierarchy::HierarchyNode::GetHierarchyNodePathSeparator();
    const auto isPathElement = [&separator](const QString &name) {
        return !name.isEmpty() && !name.contains(separator);
    };
    // Qt keeps every JSON number as a double: the 64-bit range is [-2^63, 2^63).
    const double limit = std::ldexp(1.0, 63);
    const QJsonObject sequences = document.object().value(QStringLiteral("sequences")).toObject();
    for (auto sequence = sequences.constBegin(); sequence != sequences.constEnd(); ++sequence) {
        if (!isPathElement(sequence.key())) {
            MODULE_LOG().warning() << "ValidateSequenceContainerValues() validation failed: "
                                      "sequence name='"
                                   << sequence.key() << "' is empty or holds '" << separator << "'";
            return false;
        }
        const QJsonObject steps =
            sequence.value().toObject().value(QStringLiteral("steps")).toObject();
        for (auto step = steps.constBegin(); step != steps.constEnd(); ++step) {
            if (!isPathElement(step.key())) {
                MODULE_LOG().warning() << "ValidateSequenceContainerValues() validation failed: "
                                          "step name='"
                                       << step.key() << "' in sequence=" << sequence.key()
                                       << " is empty or holds '" << separator << "'";
                return false;
            }
            const QJsonValue timeout = step.value().toObject().value(QStringLiteral("timeout"));
            const double value = timeout.toDouble();
            if (!timeout.isUndefined() &&
                (!timeout.isDouble() || !std::isfinite(value) || std::trunc(value) != value ||
                 value < -limit || value >= limit)) {
                MODULE_LOG().warning()
                    << "ValidateSequenceContainerValues() validation failed: timeout="
                    << (timeout.isDouble() ? QString::number(value, 'g', 17)
                                           : QStringLiteral("(no number)"))
                    << " in step=" << sequence.key() << "." << step.key()
                    << " is no integer of 64 bits";
                return false;
            }
        }
    }
    // The limits apply to the resolved document, so sequences from files count together here,
    // although each file was measured alone when read.
    QString refusal;
    if (!Shared::IsJsonWithinLimits(document.object(), Shared::ConfigurationFileMaximumDepth,
                                    Shared::ConfigurationFileMaximumValues, &refusal)) {
        MODULE_LOG().warning() << "ValidateSequenceContainerValues() validation failed: the "
                                  "container "
                               << refusal;
        return false;
    }
    return true;
}

QJsonDocument PrepareSequenceContainerDocument(const QVariant &data)
{
    const int templateType = qMetaTypeId<Interfaces::SequenceContainerTemplate>();
    const bool isTemplate = data.userType() == templateType;
    // QVariant also converts numbers to text, so the number 5 gets past this test as "5" and is
    // refused later, because Qt 5 parses only an object or array as a document.
    if (!isTemplate && !data.canConvert<QString>() && !data.canConvert<QFileInfo>())
        return SequenceContainerDocumentFail(
            QStringLiteral("Received invalid container data type=") +
            QString::fromLatin1(data.typeName()));

    QVariant container = data;
    QVariantMap environment;
    if (isTemplate) {
        const auto pair = data.value<Interfaces::SequenceContainerTemplate>();
        container = pair.first;
        environment = pair.second;
    }

    // The data inside a template has not been tested for its type; if it is neither text nor a
    // file, the document stays null and is refused below.
    QJsonDocument document;
    // Text is parsed as JSON and not opened as a path, so a file has to come as a QFileInfo.
    if (container.canConvert<QString>()) {
        // A character takes at least one byte of UTF-8, so a longer text is refused unconverted.
        const QString text = container.toString();
        QByteArray bytes;
        if (text.size() <= SequenceContainerMaximumSize)
            bytes = text.toUtf8();
        // Bytes left empty by the skipped conversion are fewer than the characters, which the
        // first comparison catches. The second catches text that grew: with a maximum of 10, six
        // letters of two bytes each pass as text but make 12 bytes.
        if (bytes.size() < text.size() || bytes.size() > SequenceContainerMaximumSize)
            return SequenceContainerDocumentFail(
                QStringLiteral("container text is larger than the %1 bytes a container may have")
                    .arg(SequenceContainerMaximumSize));
        document = QJsonDocument::fromJson(bytes);
    } else if (container.canConvert<QFileInfo>()) {
        document = ReadJsonDocumentFromFile(container.value<QFileInfo>().absoluteFilePath());
    }
    if (document.isNull())
        return SequenceContainerDocumentFail(QStringLiteral("failed to load JSON document."));
    // This pass has to come before the files are read, as their paths may hold placeholders.
    if (!ApplyEnvironmentToJsonDocument(document, environment))
        return SequenceContainerDocumentFail(QStringLiteral(
            "failed to apply environment to the json document (pre sequence-file resolving)"));
    QJsonDocument resolved;
    if (!ResolveSequenceFileReferences(document, resolved))
        return SequenceContainerDocumentFail(
            QStringLiteral("failed to resolve 'sequence-files' references"));
    // The second pass reaches the content of the files just read. It also runs over text already
    // replaced, so a value that itself contains a placeholder is expanded again.
    if (!ApplyEnvironmentToJsonDocument(resolved, environment))
        return SequenceContainerDocumentFail(
            QStringLiteral("failed to apply environment to the json document"));
    // Read afresh on each call, with the same fallback to the application's directory as container
    // files.
    const QJsonDocument schema =
        ReadJsonDocumentFromFile(QString::fromLatin1(SequenceContainerSchemaPath));
    if (schema.isNull())
        return SequenceContainerDocumentFail(
            QStringLiteral("failed to load JSON Schema document."));
    // The two checks after this one read a "sequences" or "steps" member of the wrong type as an
    // empty object, so the schema has to judge the structure first.
    if (!Shared::JsonValidation::ValidateJsonAgainstSchema(resolved, schema))
        return SequenceContainerDocumentFail(
            QStringLiteral("JSON data failed validation against schema."));
    if (!ValidateJsonReferentialIntegrity(resolved))
        return SequenceContainerDocumentFail(
            QStringLiteral("JSON data failed referential integrity validation."));
    if (!ValidateSequenceContainerValues(resolved))
        return SequenceContainerDocumentFail(
            QStringLiteral("JSON data failed validation of names, time-outs and limits."));
    // Unlike the document first read, this one includes the sequences from files and the second
    // replacement, and it is the one that was checked.
    return resolved;
}

} // namespace Ambrisk::Sequences
