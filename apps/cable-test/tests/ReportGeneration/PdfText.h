#pragma once

#include <QProcess>
#include <QRegularExpression>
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

// Page by page, the text between the heights given (mm from the top of an A4 page).
inline QStringList PdfBodyTexts(const QString &fileName, double topMM, double bottomMM)
{
    const double pointsPerMM = 72.0 / 25.4;
    QStringList pages;
    for (int page = 1; page <= PdfPageCount(fileName); ++page)
        pages << RunPdfTool(QStringLiteral("pdftotext"),
                            {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                             QString::number(page), QStringLiteral("-x"), QStringLiteral("0"),
                             QStringLiteral("-y"), QString::number(qRound(topMM * pointsPerMM)),
                             QStringLiteral("-W"), QString::number(qRound(210 * pointsPerMM)),
                             QStringLiteral("-H"),
                             QString::number(qRound((bottomMM - topMM) * pointsPerMM)), fileName,
                             QStringLiteral("-")});
    return pages;
}

// The numbered words prefix0001, prefix0002, ...
inline QStringList NumberedWords(const QString &prefix, int count)
{
    QStringList words;
    for (int index = 1; index <= count; ++index)
        words << QStringLiteral("%1%2").arg(prefix).arg(index, 4, 10, QLatin1Char('0'));
    return words;
}

// The words of the text that match the pattern, in reading order, one blank between.
inline QString PdfWords(const QString &text, const QString &pattern)
{
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)
        .filter(QRegularExpression(pattern))
        .join(QLatin1Char(' '));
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
