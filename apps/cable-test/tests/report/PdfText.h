#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace ReportTests {

// Runs a poppler tool on a PDF and returns what it printed; empty when it could not run.
inline QString RunPdfTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of every page, in reading order; pages are separated by form feeds.
inline QString PdfText(const QString &fileName)
{
    return RunPdfTool(QStringLiteral("pdftotext"), {fileName, QStringLiteral("-")});
}

inline int PdfPageCount(const QString &fileName)
{
    const QString info = RunPdfTool(QStringLiteral("pdfinfo"), {fileName});
    for (const QString &line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// True when every text appears in order, each after the one before.
inline bool InOrder(const QString &text, const QStringList &parts)
{
    int from = 0;
    for (const QString &part : parts) {
        from = text.indexOf(part, from);
        if (from < 0)
            return false;
        from += part.size();
    }
    return true;
}

} // namespace ReportTests
