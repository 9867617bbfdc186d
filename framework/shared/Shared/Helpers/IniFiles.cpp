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

// What a written line could not carry: a line break starts a new key or section, and a
// separator inside a key moves the rest of the key into the value.
QString IniFilesUnwritable(const IniSections &sections, const QRegExp &separator)
{
    for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
        if (IniFilesHasLineBreak(section.key()))
            return QStringLiteral("section '%1'").arg(section.key());
        for (auto key = section.value().cbegin(); key != section.value().cend(); ++key) {
            if (IniFilesHasLineBreak(key.key()) || separator.indexIn(key.key()) >= 0)
                return QStringLiteral("key '%1'").arg(key.key());
            if (IniFilesHasLineBreak(key.value().toString()))
                return QStringLiteral("value of key '%1'").arg(key.key());
        }
    }
    return QString();
}

} // namespace

bool ParseIniFile(QTextStream &stream, IniSections &sections, const QRegExp &separator)
{
    QString section;
    QHash<QString, QVariant> keys;
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2);
            // A section that occurs twice continues with its earlier keys.
            keys = sections[section];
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
        if (keys.contains(key)) {
            MODULE_LOG().warning() << "Shared::ParseIniFile: The key '" << key
                                   << "' already exists, ignoring the value '" << value << "'";
        } else {
            keys.insert(key, value);
        }
        if (!section.isEmpty())
            sections.insert(section, keys);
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
                               << ": the " << unwritable << " holds a line break or the separator";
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
    for (auto section = merged.cbegin(); section != merged.cend(); ++section) {
        stream << '[' << section.key() << "]\n";
        for (auto key = section.value().cbegin(); key != section.value().cend(); ++key)
            stream << key.key() << separator.pattern() << '"' << key.value().toString() << "\"\n";
    }
    stream.flush();
    // A full disk must not pass for a written file.
    const bool written = stream.status() == QTextStream::Ok && file.error() == QFileDevice::NoError;
    file.close();
    return written;
}

} // namespace Shared
