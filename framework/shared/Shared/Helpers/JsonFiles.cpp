#include <Shared/Helpers/Helpers.h>

#include <Shared/Hierarchy/HierarchyNode.h>
#include <Shared/Logging/Log.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

// Qt's reader of its binary JSON format is declared only while APIs deprecated in Qt 5.15 are
// enabled, which this build disables; the function itself is part of QtCore's ABI.
QJsonDocument
JsonFilesFromBinaryData(const QByteArray &data, QJsonDocument::DataValidation validation) __asm__(
    "_ZN13QJsonDocument14fromBinaryDataERK10QByteArrayNS_14DataValidationE");

namespace Shared {
namespace {

// Walks the value, counting its values; stops at the first level too deep (the path leads to it)
// or at the first value too many.
class JsonFilesLimits
{
public:
    JsonFilesLimits(int maximumDepth, int maximumValues)
        : m_separator(Hierarchy::HierarchyNode::GetHierarchyNodePathSeparator())
        , m_maximumDepth(maximumDepth)
        , m_maximumValues(maximumValues)
    {}

    bool walk(const QJsonValue &value, int depth)
    {
        if (depth > m_maximumDepth) {
            m_tooDeep = true;
            return false;
        }
        if (value.isObject()) {
            const QJsonObject object = value.toObject();
            for (auto member = object.constBegin(); member != object.constEnd(); ++member) {
                m_path.append(member.key());
                if (!walk(member.value(), depth + member.key().count(m_separator) + 1))
                    return false;
                m_path.removeLast();
            }
        } else if (value.isArray()) {
            const QJsonArray array = value.toArray();
            for (int index = 0; index < array.size(); ++index) {
                m_path.append(QString::number(index));
                if (!walk(array.at(index), depth + 1))
                    return false;
                m_path.removeLast();
            }
        } else if (!value.isNull() && !value.isUndefined() && ++m_values > m_maximumValues) {
            return false;
        }
        return true;
    }

    QString refusal() const
    {
        if (!m_tooDeep)
            return QStringLiteral("holds more than %1 values").arg(m_maximumValues);
        const int shown = 8;
        QString path = m_path.mid(0, shown).join(m_separator);
        if (m_path.size() > shown)
            path += QStringLiteral("...");
        return QStringLiteral("nests deeper than %1 levels at '%2'").arg(m_maximumDepth).arg(path);
    }

private:
    const QString m_separator;
    const int m_maximumDepth;
    const int m_maximumValues;
    QStringList m_path;
    int m_values = 0;
    bool m_tooDeep = false;
};

} // namespace

bool IsJsonWithinLimits(const QJsonValue &value, int maximumDepth, int maximumValues,
                        QString *refusal)
{
    JsonFilesLimits limits(maximumDepth, maximumValues);
    const bool within = limits.walk(value, 0);
    if (!within && refusal)
        *refusal = limits.refusal();
    return within;
}

QJsonDocument LoadJsonFromFile(const QFileInfo &file, QJsonParseError *error)
{
    const QString path = file.absoluteFilePath();
    QFile input(path);
    if (!input.exists() || !input.open(QIODevice::ReadOnly)) {
        MODULE_LOG().warning() << "Shared::LoadJsonFromFile could not open file=" << path;
        if (error) {
            error->error = QJsonParseError::NoError;
            error->offset = 0;
        }
        return QJsonDocument();
    }
    const QByteArray bytes = input.readAll();
    QJsonParseError parseError;
    QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (error)
        *error = parseError;
    if (parseError.error == QJsonParseError::NoError)
        return document;

    MODULE_LOG().warning() << "Shared::LoadJsonFromFile failed in JSON conversion of file=" << path
                           << " with Error=" << parseError.errorString()
                           << " Offset=" << parseError.offset;
    document = JsonFilesFromBinaryData(bytes, QJsonDocument::Validate);
    if (document.isNull()) {
        MODULE_LOG().warning()
            << "Shared::LoadJsonFromFile failed in binary JSON conversion of file=" << path;
        return QJsonDocument();
    }
    return document;
}

QJsonDocument ConvertVariantToJsonDocument(const QVariant &value, QJsonParseError *error)
{
    if (value.canConvert<QJsonDocument>())
        return value.value<QJsonDocument>();
    if (value.canConvert<QFileInfo>())
        return LoadJsonFromFile(value.value<QFileInfo>(), error);
    if (value.canConvert<QString>()) {
        const QString text = value.toString();
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
        if (parseError.error != QJsonParseError::NoError)
            return LoadJsonFromFile(QFileInfo(text), error);
        if (error)
            *error = parseError;
        return document;
    }
    return QJsonDocument();
}

} // namespace Shared
