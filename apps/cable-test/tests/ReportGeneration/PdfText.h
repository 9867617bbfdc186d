#pragma once

#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextDocumentFragment>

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

// A word of a page and where it is printed, in mm from the page's top left corner.
struct PdfWord
{
    QString text;
    QRectF box;
};

// Page by page, the words of the PDF with their boxes (pdftotext -bbox).
inline QList<QList<PdfWord>> PdfWordPages(const QString &fileName)
{
    const double mmPerPoint = 25.4 / 72.0;
    const QString html = RunPdfTool(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-bbox"), fileName, QStringLiteral("-")});
    QList<QList<PdfWord>> pages;
    const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (auto match = tag.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        if (found.captured(0) == QLatin1String("<page ")) {
            pages.append(QList<PdfWord>());
            continue;
        }
        if (pages.isEmpty())
            continue;
        const QPointF from(found.captured(1).toDouble(), found.captured(2).toDouble());
        const QPointF to(found.captured(3).toDouble(), found.captured(4).toDouble());
        pages.last().append(
            PdfWord{QTextDocumentFragment::fromHtml(found.captured(5)).toPlainText(),
                    QRectF(from * mmPerPoint, to * mmPerPoint)});
    }
    return pages;
}

// The words of the page that read as the text; empty when none does.
inline QList<QRectF> PdfWordBoxes(const QList<PdfWord> &page, const QString &text)
{
    QList<QRectF> boxes;
    for (const PdfWord &word : page)
        if (word.text == text)
            boxes << word.box;
    return boxes;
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
