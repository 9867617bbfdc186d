#include "SequenceContainerDocument.h"

#include <Ambrisk/Sequences/Interfaces/SequenceRepositoryManipulationInterface.h>

#include <Shared/JsonValidation/ValidateJsonAgainstSchema.h>
#include <Shared/Logging/Log.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

// Qt's reader of its binary JSON format is declared only while APIs deprecated in Qt 5.15 are
// enabled, which this build disables; the function itself is part of QtCore's ABI.
QJsonDocument SequenceContainerDocumentFromBinaryData(
    const QByteArray &data,
    QJsonDocument::DataValidation validation) __asm__("_ZN13QJsonDocument14fromBinaryDataERK10QByte"
                                                      "ArrayNS_14DataValidationE");

namespace Ambrisk::Sequences {

namespace {

QString SequenceContainerDocumentReplace(QString text, const QVariantMap &environment)
{
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        text.replace(it.key(), it.value().toString());
    return text;
}

QJsonValue SequenceContainerDocumentSubstitute(const QJsonValue &value,
                                               const QVariantMap &environment)
{
    if (value.isString())
        return SequenceContainerDocumentReplace(value.toString(), environment);
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue &element : value.toArray())
            array.append(SequenceContainerDocumentSubstitute(element, environment));
        return array;
    }
    if (value.isObject()) {
        const QJsonObject input = value.toObject();
        QJsonObject object;
        for (auto it = input.constBegin(); it != input.constEnd(); ++it) {
            object.insert(SequenceContainerDocumentReplace(it.key(), environment),
                          SequenceContainerDocumentSubstitute(it.value(), environment));
        }
        return object;
    }
    return value;
}

QJsonDocument SequenceContainerDocumentFail(const QString &reason)
{
    MODULE_LOG().warning() << "SequenceRepositoryManipulationProvider::loadSequenceContainer() "
                           << reason;
    return QJsonDocument();
}

} // namespace

QJsonDocument ReadJsonDocumentFromFile(const QString &filePath)
{
    QFileInfo info(filePath);
    if (!info.exists())
        info = QFileInfo(QDir(QCoreApplication::applicationDirPath()), info.fileName());
    QFile file(info.absoluteFilePath());
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return QJsonDocument();
    const QByteArray bytes = file.readAll();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error == QJsonParseError::NoError)
        return document;
    return SequenceContainerDocumentFromBinaryData(bytes, QJsonDocument::Validate);
}

bool ApplyEnvironmentToJsonDocument(QJsonDocument &document, const QVariantMap &environment)
{
    if (environment.isEmpty())
        return true;
    if (document.isNull())
        return false;
    if (document.isArray()) {
        document.setArray(
            SequenceContainerDocumentSubstitute(document.array(), environment).toArray());
    } else {
        document.setObject(
            SequenceContainerDocumentSubstitute(document.object(), environment).toObject());
    }
    return true;
}

bool ResolveSequenceFileReferences(const QJsonDocument &input, QJsonDocument &output)
{
    QJsonObject root = input.object();
    QJsonObject sequences = root.value(QStringLiteral("sequences")).toObject();
    const QJsonObject files = root.take(QStringLiteral("sequence-files")).toObject();
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        if (sequences.contains(it.key())) {
            MODULE_LOG().warning()
                << "ResolveSequenceFileReferences() validation failed: sequence=" << it.key()
                << " present in 'sequence-files' and 'sequences'";
            return false;
        }
        const QJsonDocument sequence = ReadJsonDocumentFromFile(it.value().toVariant().toString());
        if (sequence.isNull() || sequence.isEmpty()) {
            MODULE_LOG().warning()
                << "ResolveSequenceFileReferences() validation failed: invalid or empty sequence="
                << it.key() << " given in 'sequence-files'";
            return false;
        }
        sequences.insert(it.key(), sequence.object());
    }
    root.insert(QStringLiteral("sequences"), sequences);
    output = QJsonDocument(root);
    return true;
}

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

QJsonDocument PrepareSequenceContainerDocument(const QVariant &data)
{
    const int templateType =
        qRegisterMetaType<Interfaces::SequenceContainerTemplate>("QPair<QVariant,QVariantMap>");
    const bool isTemplate = data.userType() == templateType;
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

    QJsonDocument document;
    if (container.canConvert<QString>())
        document = QJsonDocument::fromJson(container.toString().toUtf8());
    else if (container.canConvert<QFileInfo>())
        document = ReadJsonDocumentFromFile(container.value<QFileInfo>().absoluteFilePath());
    if (document.isNull())
        return SequenceContainerDocumentFail(QStringLiteral("failed to load JSON document."));
    if (!ApplyEnvironmentToJsonDocument(document, environment))
        return SequenceContainerDocumentFail(QStringLiteral(
            "failed to apply environment to the json document (pre sequence-file resolving)"));
    QJsonDocument resolved;
    if (!ResolveSequenceFileReferences(document, resolved))
        return SequenceContainerDocumentFail(
            QStringLiteral("failed to resolve 'sequence-files' references"));
    if (!ApplyEnvironmentToJsonDocument(resolved, environment))
        return SequenceContainerDocumentFail(
            QStringLiteral("failed to apply environment to the json document"));
    const QJsonDocument schema =
        ReadJsonDocumentFromFile(QString::fromLatin1(SequenceContainerSchemaPath));
    if (schema.isNull())
        return SequenceContainerDocumentFail(
            QStringLiteral("failed to load JSON Schema document."));
    if (!Shared::JsonValidation::ValidateJsonAgainstSchema(resolved, schema))
        return SequenceContainerDocumentFail(
            QStringLiteral("JSON data failed validation against schema."));
    if (!ValidateJsonReferentialIntegrity(resolved))
        return SequenceContainerDocumentFail(
            QStringLiteral("JSON data failed referential integrity validation."));
    return resolved;
}

} // namespace Ambrisk::Sequences
