// The road's report of the analysed test: its text against the analysis, its plots drawn.
#include "RoadStages.h"

#include "Testing/Helpers.h"

#include <QProcess>
#include <QRegularExpression>

#include <cstdio>
#include <tuple>

namespace SuiteRoadTests {
namespace {

// The report's plots that printed no points, from the lines the program logs as it prints each
// plot ("... prints the plot "<title>" of data source id=<id>, current row=<n> with <m> points").
// The analysis prints four plots for each core and the location map one for each core and one of
// them all, in the order of the cores: only the core the road measures (L1) has analysed data,
// and a core's location map shows points only where a discharge was located (L1's and all the
// cores' when the discharges were located).
QStringList EmptyReportPlots(const QString &logPath, bool located)
{
    const QString text = LogText(logPath);
    if (text.isNull())
        return {QStringLiteral("the program's log %1 cannot be read").arg(logPath)};
    QStringList faults;
    QStringList printed;
    auto lines = QRegularExpression(QStringLiteral("prints the plot \"[^\"]*\" of data source "
                                                   "id=(\\w+), current row=(\\d+) with (\\d+) "
                                                   "points"))
                     .globalMatch(text);
    while (lines.hasNext()) {
        const QRegularExpressionMatch line = lines.next();
        const QString source = line.captured(1);
        const int row = line.captured(2).toInt();
        printed << source;
        const bool otherCore = source == QLatin1String("dfAnalysisDS") && row / 4 != 0;
        const bool coreLocation = source == QLatin1String("pdLocationMappingDS") &&
                                  (located ? row == 1 || row == 2 : row < 4);
        if (line.captured(3).toInt() == 0 && !otherCore && !coreLocation)
            faults << QStringLiteral("the plot of %1 row %2 printed %3 points")
                          .arg(source)
                          .arg(row)
                          .arg(line.captured(3));
    }
    for (const char *source : {"tdrCalibrationDS", "pdTestResultDS", "dfAnalysisDS"}) {
        if (!printed.contains(QLatin1String(source)))
            faults << QStringLiteral("no plot of %1 printed").arg(QLatin1String(source));
    }
    return faults;
}

} // namespace

QString SuiteRoad::report(RoadProgram &program)
{
    Road road(program);
    const QString stage = QStringLiteral("report");
    QString pdf;
    const QString failure = road.generateReport(stage, m_home.path(), cShotMs, &pdf);
    if (!failure.isEmpty())
        return failure;
    program.screenshot(QStringLiteral("report"));
    QFile::remove(m_output + QStringLiteral("/report.pdf"));
    QFile::copy(pdf, m_output + QStringLiteral("/report.pdf"));
    // Its pages as pictures beside it, for anyone to look at.
    QProcess pages;
    pages.start(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"), pdf,
                 m_output + QStringLiteral("/report-page")});
    pages.waitForFinished(cScreenMs);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!text.waitForFinished(cScreenMs) || text.exitCode() != 0)
        return road.stop(stage, QStringLiteral("pdftotext cannot read ") + pdf);
    QString content = QString::fromUtf8(text.readAllStandardOutput());
    for (const char *measured : {"Frequency: ", "Capacitance: "}) {
        if (!QRegularExpression(QLatin1String(measured) + QStringLiteral("\\d"))
                 .match(content)
                 .hasMatch())
            return road.stop(stage, QStringLiteral("the report %1 holds no value for \"%2\"")
                                        .arg(pdf, QLatin1String(measured)));
    }
    // The report's figures are the analysis': its shots, its summary.
    QStringList faults;
    const int reported = QRegularExpression(QStringLiteral("Measurements: (\\d+)"))
                             .match(content)
                             .captured(1)
                             .toInt();
    std::printf("road check report shots: %d = %d taken\n", reported, m_lastShot);
    if (reported != m_lastShot)
        faults << QStringLiteral("%1 measurements, %2 shots taken").arg(reported).arg(m_lastShot);
    // Each of the report's test parameters is the analysis' summary of it.
    const QList<std::tuple<QString, QString, QString>> parameters{
        {QStringLiteral("Frequency:"), QStringLiteral("Frequency:"), QStringLiteral("Hz")},
        {QStringLiteral("Capacitance:"), QStringLiteral("Capacitance:"), QStringLiteral("F")}};
    for (const auto &parameter : parameters) {
        const QString &caption = std::get<0>(parameter);
        const QString summary = m_summary.value(std::get<1>(parameter));
        const QString &unit = std::get<2>(parameter);
        const QString line =
            QRegularExpression(QRegularExpression::escape(caption) + QStringLiteral(" ([^\n]*)"))
                .match(content)
                .captured(1)
                .trimmed();
        const QList<Shown> inReport = ShownValues(line, unit);
        const QList<Shown> inAnalysis = ShownValues(summary, unit);
        bool same = inReport.size() == 3 && inAnalysis.size() == 3;
        for (int index = 0; same && index < 3; ++index)
            same = SameShown(inReport.at(index), inAnalysis.at(index));
        std::printf("road check report %s %s = analysis %s\n", qPrintable(caption),
                    qPrintable(line), qPrintable(summary));
        if (!same)
            faults << QStringLiteral("%1 \"%2\", the analysis' \"%3\"").arg(caption, line, summary);
    }
    // The customer: its contact person, the cable owner.
    const bool contact = content.contains(QStringLiteral("Contact Person: ") + cCustomerContact);
    std::printf("road check report customer: contact person %s %s\n", qPrintable(cCustomerContact),
                contact ? "present" : "missing");
    if (!contact)
        faults << QStringLiteral("no contact person %1").arg(cCustomerContact);
    std::fflush(stdout);
    EXPECT_TRUE(faults.isEmpty()) << "report " << pdf.toStdString() << ": "
                                  << faults.join("; ").toStdString();
    // The test set's environment is read one value a minute, the temperature second: a test of
    // a few minutes may end before the program has read one, and its line says so.
    QStringList unknown;
    for (const QString &line : content.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("n/a")) && !line.contains(QLatin1String("Temperature")))
            unknown << line.trimmed();
    }
    if (!unknown.isEmpty())
        return road.stop(stage, QStringLiteral("the report %1 holds \"n/a\" %2 times: %3")
                                    .arg(pdf)
                                    .arg(unknown.size())
                                    .arg(unknown.join(QStringLiteral(" | "))));
    const QStringList empty = EmptyReportPlots(program.logPath(), m_device->isFake());
    if (!empty.isEmpty())
        return road.stop(stage, QStringLiteral("the report %1: %2").arg(pdf, empty.join("; ")));
    return QString();
}

} // namespace SuiteRoadTests
