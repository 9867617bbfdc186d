/*
 * Converts a recording command between its JSON text and the public fields. Parsing resets every
 * field before it reads the text, so nothing of an earlier command survives a failed parse.
 * Writing takes the fields as they stand, whether or not a parse ever succeeded, and the limit
 * queries read the details anew on each call.
 */
#include "CommonDRELM/PD/Recording/RecordingControlCommand.h"

#include <QJsonDocument>

namespace CommonDRELM::PD::Recording {

RecordingControlCommand::RecordingControlCommand() = default;

RecordingControlCommand::RecordingControlCommand(const QString &text, bool *result)
{
    const bool parsed = parse(text);
    if (result)
        *result = parsed;
}

bool RecordingControlCommand::parse(const QString &text)
{
    m_valid = false;
    start = false;
    fileName.clear();
    comment.clear();
    details = QJsonObject();
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    // Malformed text, an array and "{}" all arrive here as an empty object, so one test refuses
    // them all.
    m_valid = !object.isEmpty();
    if (!m_valid)
        return false;
    start = object.value(QStringLiteral("start")).toBool(false);
    fileName = object.value(QStringLiteral("filename")).toString();
    comment = object.value(QStringLiteral("comment")).toString();
    details = object.value(QStringLiteral("details")).toObject();
    return true;
}

QString RecordingControlCommand::toJson() const
{
    const QJsonObject object{{QStringLiteral("start"), start},
                             {QStringLiteral("filename"), fileName},
                             {QStringLiteral("comment"), comment},
                             {QStringLiteral("details"), details}};
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

bool RecordingControlCommand::isValid() const
{
    return m_valid;
}

bool RecordingControlCommand::hasDetails() const
{
    return !details.isEmpty();
}

qint64 RecordingControlCommand::getDetailsValue() const
{
    const QJsonValue value = details.value(QStringLiteral("value"));
    // The type is tested first, so a quoted "60" gives 0; a fraction is cut off, 1.9 becoming 1.
    return value.isDouble() ? qint64(value.toDouble()) : 0;
}

bool RecordingControlCommand::isDurationLimit() const
{
    return details.value(QStringLiteral("type")).toString() == QLatin1String("duration");
}

bool RecordingControlCommand::isFileSizeLimit() const
{
    return details.value(QStringLiteral("type")).toString() == QLatin1String("filesize");
}

} // namespace CommonDRELM::PD::Recording
