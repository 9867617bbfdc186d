#include <Shared/Helpers/Helpers.h>

#include <Shared/Logging/Log.h>

#include <QFile>
#include <QTextStream>

namespace Shared {
namespace {

bool IniFilesHasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// The first entry a written line could not carry, for the log; empty when there is none.
QString IniFilesUnwritable(const IniSections &sections, const QRegExp &separator)
{
    for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
        if (!IsWritableIniSection(section.key()))
            return QStringLiteral("section '%1'").arg(section.key());
        for (auto key = section.value().cbegin(); key != section.value().cend(); ++key) {
            if (!IsWritableIniKey(key.key(), separator))
                return QStringLiteral("key '%1'").arg(key.key());
            if (!IsWritableIniValue(key.value().toString()))
                return QStringLiteral("value of key '%1'").arg(key.key());
        }
    }
    return QString();
}

} // namespace

bool IsWritableIniSection(const QString &section)
{
    return !IniFilesHasLineBreak(section);
}

// A line break starts a new line, the separator moves the rest of the key into the value, and
// the reader simplifies every key.
bool IsWritableIniKey(const QString &key, const QRegExp &separator)
{
    return !IniFilesHasLineBreak(key) && separator.indexIn(key) < 0 && key == key.simplified();
}

bool IsWritableIniValue(const QString &value)
{
    return !IniFilesHasLineBreak(value);
}

void WriteIniSections(QTextStream &stream, const IniSections &sections, const QRegExp &separator)
{
    const QString separatorText = separator.pattern();
    for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
        stream << '[' << section.key() << "]\n";
        for (auto key = section.value().cbegin(); key != section.value().cend(); ++key)
            stream << key.key() << separatorText << '"' << key.value().toString() << "\"\n";
    }
}

bool ParseIniFile(QTextStream &stream, IniSections &sections, const QRegExp &separator)
{
    // Keys before the first header and below a header with an empty name are checked for
    // duplicates but never stored. The keys of a section are filled in place: copying them
    // back after every line would make parsing quadratic.
    QHash<QString, QVariant> unstored;
    QHash<QString, QVariant> *keys = &unstored;
    QString line;
    while (stream.readLineInto(&line)) {
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString section = line.mid(1, line.size() - 2);
            // A section that occurs twice continues with its earlier keys.
            QHash<QString, QVariant> &stored = sections[section];
            if (section.isEmpty()) {
                unstored = stored;
                keys = &unstored;
            } else {
                keys = &stored;
            }
            continue;
        }
        const int match = separator.indexIn(line);
        if (match < 0)
            continue;
        const QString key = line.left(match).simplified();
        QString value = line.mid(match + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) &&
            value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        if (keys->contains(key)) {
            MODULE_LOG().warning() << "Shared::ParseIniFile: The key '" << key
                                   << "' already exists, ignoring the value '" << value << "'";
        } else {
            keys->insert(key, value);
        }
    }
    return true;
}

bool ParseIniFile(QFile &file, IniSections &sections, const QRegExp &separator)
{
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    const bool result = ParseIniFile(stream, sections, separator);
    file.close();
    return result;
}

bool ParseIniFile(const QByteArray &data, IniSections &sections, const QRegExp &separator)
{
    QTextStream stream(data, QIODevice::ReadOnly);
    return ParseIniFile(stream, sections, separator);
}

bool WriteIniFile(QFile &file, const IniSections &sections, bool overwrite,
                  const QRegExp &separator)
{
    const QString unwritable = IniFilesUnwritable(sections, separator);
    if (!unwritable.isEmpty()) {
        MODULE_LOG().warning() << "Shared::WriteIniFile() refused to write file=" << file.fileName()
                               << ": the " << unwritable
                               << " holds a line break, the separator or folded white space";
        return false;
    }

    IniSections merged;
    if (!overwrite && file.exists() && file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream stream(&file);
        ParseIniFile(stream, merged, separator);
        file.close();
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate))
        return false;

    if (overwrite) {
        merged = sections;
    } else {
        for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
            QHash<QString, QVariant> &keys = merged[section.key()];
            for (auto key = section.value().cbegin(); key != section.value().cend(); ++key)
                keys.insert(key.key(), key.value());
        }
    }

    QTextStream stream(&file);
    WriteIniSections(stream, merged, separator);
    stream.flush();
    // A full disk must not pass for a written file.
    const bool written = stream.status() == QTextStream::Ok && file.error() == QFileDevice::NoError;
    file.close();
    return written;
}

} // namespace Shared
