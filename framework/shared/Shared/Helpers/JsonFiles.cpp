#include <Shared/Helpers/Helpers.h>

#include <Shared/Hierarchy/HierarchyNode.h>
#include <Shared/Logging/Log.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QSet>

#include <algorithm>
#include <vector>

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

// Finds the first member name that repeats within one object of a JSON text, in one pass. It
// does not validate: on a text that is not JSON it may stop anywhere, and fromJson refuses it.
class JsonFilesRepeatedNames
{
public:
    explicit JsonFilesRepeatedNames(const QByteArray &text) : m_text(text) {}

    // The offset of the first repeated name, or -1.
    int find()
    {
        // Qt's reader refuses deeper texts anyway; the bound keeps the stack of names small.
        const int maximumDepth = 1024;
        std::vector<QSet<QString>> objects;
        // One entry per open container: whether it is an object (its names are objects.back()).
        std::vector<bool> containers;
        const int size = m_text.size();
        for (m_position = 0; m_position < size;) {
            const char c = m_text.at(m_position);
            if (c == '{' || c == '[') {
                if (int(containers.size()) >= maximumDepth)
                    return -1;
                containers.push_back(c == '{');
                if (c == '{')
                    objects.emplace_back();
                ++m_position;
            } else if (c == '}' || c == ']') {
                if (containers.empty())
                    return -1;
                if (containers.back())
                    objects.pop_back();
                containers.pop_back();
                ++m_position;
            } else if (c == '"') {
                const int start = m_position;
                skipString();
                // Only names are decoded, so a long text value costs no copy.
                if (!containers.empty() && containers.back() && nextIsNameSeparator()) {
                    QSet<QString> &names = objects.back();
                    const QString name = decode(start + 1, m_position - 1);
                    if (names.contains(name))
                        return start;
                    names.insert(name);
                }
            } else {
                ++m_position;
            }
        }
        return -1;
    }

private:
    // Moves past the string whose opening quote is at m_position.
    void skipString()
    {
        const int size = m_text.size();
        for (++m_position; m_position < size; ++m_position) {
            const char c = m_text.at(m_position);
            if (c == '\\')
                ++m_position;
            else if (c == '"')
                break;
        }
        ++m_position;
    }

    // The string between begin and end (its quotes excluded) as Qt's reader decodes it.
    QString decode(int begin, int end) const
    {
        end = std::min(end, int(m_text.size()));
        QString decoded;
        int plain = begin;
        int position = begin;
        while (position < end) {
            if (m_text.at(position) != '\\') {
                ++position;
                continue;
            }
            decoded += QString::fromUtf8(m_text.constData() + plain, position - plain);
            if (++position >= end) {
                plain = end;
                break;
            }
            const char escaped = m_text.at(position++);
            switch (escaped) {
            case 'b':
                decoded += QLatin1Char('\b');
                break;
            case 'f':
                decoded += QLatin1Char('\f');
                break;
            case 'n':
                decoded += QLatin1Char('\n');
                break;
            case 'r':
                decoded += QLatin1Char('\r');
                break;
            case 't':
                decoded += QLatin1Char('\t');
                break;
            case 'u': {
                bool ok = false;
                const ushort unit = m_text.mid(position, 4).toUShort(&ok, 16);
                // Surrogate halves stay UTF-16 units, so a pair joins as it does in Qt's reader.
                decoded += ok ? QChar(unit) : QChar();
                position += 4;
            } break;
            default:
                decoded += QLatin1Char(escaped);
                break;
            }
            plain = position;
        }
        if (plain < end)
            decoded += QString::fromUtf8(m_text.constData() + plain, end - plain);
        return decoded;
    }

    bool nextIsNameSeparator()
    {
        const int size = m_text.size();
        while (m_position < size) {
            const char c = m_text.at(m_position);
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                return c == ':';
            ++m_position;
        }
        return false;
    }

    const QByteArray &m_text;
    int m_position = 0;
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

namespace {

// The document of a file's bytes: JSON text, or Qt's binary JSON.
QJsonDocument JsonFilesParse(const QByteArray &bytes, const QString &path, QJsonParseError *error)
{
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

// The bytes of the file; false, with the warning and the error of LoadJsonFromFile, when it
// cannot be read.
bool JsonFilesRead(const QString &path, QByteArray &bytes, QJsonParseError *error)
{
    QFile input(path);
    if (!input.exists() || !input.open(QIODevice::ReadOnly)) {
        MODULE_LOG().warning() << "Shared::LoadJsonFromFile could not open file=" << path;
        if (error) {
            error->error = QJsonParseError::NoError;
            error->offset = 0;
        }
        return false;
    }
    bytes = input.readAll();
    return true;
}

} // namespace

QJsonDocument LoadJsonFromFile(const QFileInfo &file, QJsonParseError *error)
{
    const QString path = file.absoluteFilePath();
    QByteArray bytes;
    if (!JsonFilesRead(path, bytes, error))
        return QJsonDocument();
    return JsonFilesParse(bytes, path, error);
}

struct JsonFileCache::Private
{
    QMutex mutex;
    QHash<QString, QPair<QByteArray, QJsonDocument>> documents;
};

JsonFileCache::JsonFileCache() : d(std::make_unique<Private>())
{}

JsonFileCache::~JsonFileCache() = default;

QJsonDocument JsonFileCache::load(const QFileInfo &file)
{
    const QString path = file.absoluteFilePath();
    QByteArray bytes;
    if (!JsonFilesRead(path, bytes, nullptr)) {
        const QMutexLocker locker(&d->mutex);
        d->documents.remove(path);
        return QJsonDocument();
    }
    {
        const QMutexLocker locker(&d->mutex);
        const auto found = d->documents.constFind(path);
        if (found != d->documents.cend() && found->first == bytes)
            return found->second;
    }
    // A file that does not parse is not kept: each load reports it again.
    const QJsonDocument document = JsonFilesParse(bytes, path, nullptr);
    const QMutexLocker locker(&d->mutex);
    if (document.isNull())
        d->documents.remove(path);
    else
        d->documents.insert(path, qMakePair(bytes, document));
    return document;
}

QJsonDocument JsonFileCache::convert(const QVariant &value)
{
    if (!value.canConvert<QJsonDocument>() && value.canConvert<QFileInfo>())
        return load(value.value<QFileInfo>());
    return ConvertVariantToJsonDocument(value);
}

QJsonDocument ParseJsonRefusingRepeatedNames(const QByteArray &text, QJsonParseError *error)
{
    const int repeated = JsonFilesRepeatedNames(text).find();
    if (repeated < 0)
        return QJsonDocument::fromJson(text, error);
    if (error) {
        error->error = QJsonParseError::IllegalValue;
        error->offset = repeated;
    }
    return QJsonDocument();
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
