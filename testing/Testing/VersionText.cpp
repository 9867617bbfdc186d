/*
 * Reads the whole file once, then checks line ends, section line, keys and the end in turn,
 * gathering a fault for each mismatch; only an unreadable file ends the check early.
 */
#include "VersionText.h"

#include <QFile>
#include <QRegularExpression>

namespace Testing {

QStringList VersionTextFaults(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("cannot read ") + path};
    const QByteArray bytes = file.readAll();
    QStringList faults;
    // A bare LF makes the two counts differ; an empty file fails the first test.
    if (!bytes.endsWith("\r\n") || bytes.count('\n') != bytes.count("\r\n"))
        faults << QStringLiteral("a line does not end with CRLF");

    const struct
    {
        const char *key;
        const char *pattern;
    } lines[] = {
        {"Comments", "\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}:\\d{2}"},
        {"CompanyName", ".+"},
        {"FileDescription", ".+"},
        {"FileVersion", "\\d+\\.\\d+\\.\\d+\\.\\d+"},
        {"LegalCopyright", ".*\\b\\d{4}\\b.*"},
        {"OriginalFilename", ""},
        {"ProductName", ".+"},
        {"ProductVersion", "\\d+\\.\\d+\\.\\d+"},
        {"InternalName", ""},
        {"LegalTrademarks", ""},
        {"VersionHash", "[0-9a-f]{7}"},
    };
    const QStringList text = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    if (text.value(0) != QLatin1String("[Version]"))
        faults << QStringLiteral("the first line is not [Version]: ") + text.value(0);
    int index = 1;
    for (const auto &line : lines) {
        const QString found = text.value(index++);
        const QString key = QLatin1String(line.key) + QLatin1Char('=');
        // Anchored at both ends, so an empty pattern accepts only an empty value.
        const QRegularExpression value(QStringLiteral("\\A(?:%1)\\z").arg(line.pattern));
        if (!found.startsWith(key) || !value.match(found.mid(key.size())).hasMatch())
            faults
                << QStringLiteral("line %1 is not %2 of its form: %3").arg(index).arg(key, found);
    }
    // After eleven keys index is 12; the final CRLF leaves an empty thirteenth element.
    if (text.size() != index + 1 || !text.last().isEmpty())
        faults << QStringLiteral("lines after VersionHash");
    return faults;
}

} // namespace Testing
