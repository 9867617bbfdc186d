// The road's analysis of the stored test: each shot against the live view, the summary against
// the shots, the resonance, the customer and the located discharges.
#include "RoadStages.h"

#include "Testing/Helpers.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace SuiteRoadTests {

// Drives the running program to a stored measurement and compares what its screens show with the
// live readings, the recorded link traffic and the fake device's constants. analyse() depends on
// its order: checkShots() fills m_analysed and m_inductanceWarning, the overview page then fills
// m_summary, and the later checks compute from these members without driving the program. m_live
// and m_lastShot must hold the shots taken before. A returned text means that a step could not be
// made, while wrong values are collected as fault texts and reported through test expectations.
// locateDischarges() stands apart and uses none of these readings.
QString SuiteRoad::openStoredTest(RoadProgram &program)
{
    Road road(program);
    const QString stage = QStringLiteral("analysis");
    QString file;
    QString failure = road.findMeasurementFile(stage, &file);
    // Taken before the failure is looked at, so that a search without a result still leaves a
    // picture of the browser.
    program.screenshot(QStringLiteral("analysis-test-browser"));
    if (!failure.isEmpty())
        return failure;
    failure = road.pickFirstTest(stage, file, cScreenMs);
    if (failure.isEmpty())
        failure = road.click(stage, Named(QStringLiteral("btnStartAnalysis")));
    return failure;
}

// Returns a text only when the test cannot be opened or the overview button cannot be clicked.
// Wrong values fail the test through the expectation at the end and still return an empty text, so
// a caller cannot tell them from the result.
QString SuiteRoad::analyse(RoadProgram &program)
{
    Road road(program);
    const QString stage = QStringLiteral("analysis");
    QString failure = openStoredTest(program);
    if (!failure.isEmpty())
        return failure;

    // Every shot analysed first; then the summary, over all of them.
    QStringList faults = checkShots(program);
    failure = road.click(stage, Named(QStringLiteral("btnOverview")));
    if (!failure.isEmpty())
        return failure;
    // The summary counts once every stored shot was analysed and read.
    const int analysedBeforeSummary = m_analysed.size();
    // The overview: each caption followed by its value, the summary's "<least> - <most>
    // (Ø <mean>)" over the shots.
    const auto shown = [&](const QString &caption) {
        // Listed anew on each call, so that a repeated read sees the page as it is then. The value
        // is taken from the widget listed directly after the caption: a widget put between the two
        // would be read in its place.
        const QList<RoadWidget> widgets = program.widgets();
        for (int index = 0; index + 1 < widgets.size(); ++index) {
            if (widgets.at(index).className == QLatin1String("QLabel") &&
                widgets.at(index).text == caption)
                return widgets.at(index + 1).text;
        }
        return QString();
    };
    // The wait's own result is not used. After a timeout m_summary keeps the last reading, and
    // checkSummary() reports the values that lack their three numbers.
    Testing::WaitUntil(
        [&] {
            m_summary.clear();
            // These are the labels' exact texts and also the keys of m_summary. The checks look
            // values up by the same spelling, colon included, so a renamed caption has to change
            // in both places.
            for (const char *caption : {"Frequency:", "Charge:", "Capacitance:", "Damping Factor:",
                                        "Temperature:", "Measurements", "Customer"})
                m_summary.insert(QLatin1String(caption), shown(QLatin1String(caption)));
            // Least, most and mean make three numbers. The frequency alone decides that the page
            // is filled; the other captions are taken from the same pass.
            return ShownValues(m_summary.value(QStringLiteral("Frequency:")), QStringLiteral("Hz"))
                       .size() == 3;
        },
        cScreenMs);
    program.screenshot(QStringLiteral("analysis"));
    std::printf("road summary: frequency %s, charge %s, damping %s, capacitance %s, "
                "temperature %s\n",
                qPrintable(m_summary.value(QStringLiteral("Frequency:"))),
                qPrintable(m_summary.value(QStringLiteral("Charge:"))),
                qPrintable(m_summary.value(QStringLiteral("Damping Factor:"))),
                qPrintable(m_summary.value(QStringLiteral("Capacitance:"))),
                qPrintable(m_summary.value(QStringLiteral("Temperature:"))));
    // A missing or unreadable count becomes 0 and so shows up as a mismatch with the shots taken.
    const int stored = m_summary.value(QStringLiteral("Measurements")).toInt();
    std::printf("road check shots: taken %d = stored %d = analysed %d before the summary\n",
                m_lastShot, stored, analysedBeforeSummary);
    std::fflush(stdout);
    // Both counts must equal the shots taken: with 3 taken, 3 stored and 2 analysed, the summary
    // was read too early or a shot was passed over.
    if (stored != m_lastShot || analysedBeforeSummary != m_lastShot)
        faults << QStringLiteral("%1 shots taken, %2 stored, %3 analysed before the summary "
                                 "was read")
                      .arg(m_lastShot)
                      .arg(stored)
                      .arg(analysedBeforeSummary);
    faults << checkSummary();
    faults << checkResonance();
    faults << checkDamping();
    faults << checkCustomer();
    if (m_device->isFake()) {
        // Least, most and mean are each held to 1 % of the fake's frequency. A fake at 500 Hz
        // would allow 495 to 505 Hz.
        for (const Shown &hertz :
             ShownValues(m_summary.value(QStringLiteral("Frequency:")), QStringLiteral("Hz"))) {
            if (std::abs(hertz.value - cFakeFrequencyHz) > 0.01 * cFakeFrequencyHz)
                faults << QStringLiteral("frequency %1 Hz, the fake's %2 Hz")
                              .arg(hertz.value)
                              .arg(cFakeFrequencyHz);
        }
    }
    // Wrong values are faults of the analysis, not the end of the road: the report follows.
    EXPECT_TRUE(faults.isEmpty()) << "analysis: "
                                  << faults.join(QStringLiteral("; ")).toStdString();
    return QString();
}

// Looks for the customer in two places: the raw bytes of the stored files, and the overview's text
// in m_summary, which must have been read before. Either one missing is a fault of its own.
QStringList SuiteRoad::checkCustomer()
{
    QByteArray stored;
    // The file with its write-ahead log while it is open.
    QDirIterator files(m_home.path(), {QStringLiteral("*.tdac"), QStringLiteral("*.tdac-wal")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        // A file that cannot be opened adds nothing to the search; it is not reported by itself.
        if (file.open(QIODevice::ReadOnly))
            stored += file.readAll();
    }
    // As text or as a serialized string (UTF-16 big-endian).
    QByteArray utf16;
    // High byte first, then the low one: "A" (U+0041) becomes 00 41. Shifting the bytes out by
    // hand keeps this order on any machine.
    for (const QChar character : cCustomerCompany)
        utf16 += char(character.unicode() >> 8) + QByteArray(1, char(character.unicode()));
    const bool inFile = stored.contains(cCustomerCompany.toUtf8()) || stored.contains(utf16);
    const QString shown = m_summary.value(QStringLiteral("Customer"));
    std::printf("road check customer: %s = stored %s = analysis \"%s\"\n",
                qPrintable(cCustomerCompany), inFile ? "yes" : "no", qPrintable(shown));
    std::fflush(stdout);
    QStringList faults;
    if (!inFile)
        faults << QStringLiteral("the measurement file holds no customer %1").arg(cCustomerCompany);
    // The field may show more than the company, so the name only has to be part of it.
    if (!shown.contains(cCustomerCompany))
        faults << QStringLiteral("the analysis shows the customer \"%1\"").arg(shown);
    return faults;
}

// Works out least, most and mean again from the shots in m_analysed and compares them with the
// overview's text.
QStringList SuiteRoad::checkSummary()
{
    QStringList faults;
    // The first name is the caption in m_summary, the second the key in both m_analysed and
    // cUnits.
    const QList<std::pair<QString, QString>> values{
        {QStringLiteral("Frequency:"), QStringLiteral("frequency")},
        {QStringLiteral("Charge:"), QStringLiteral("charge")},
        {QStringLiteral("Capacitance:"), QStringLiteral("capacitance")},
        {QStringLiteral("Damping Factor:"), QStringLiteral("damping")}};
    for (const auto &value : values) {
        const QString unit = cUnits.value(value.second);
        const QList<Shown> summary = ShownValues(m_summary.value(value.first), unit);
        QList<Shown> shots;
        for (const auto &shot : qAsConst(m_analysed))
            shots << shot.value(value.second);
        // Needed before the lines below: the least and most of an empty list would be read from
        // its end, and the comparison takes three summary values by index. The remaining
        // quantities are still checked.
        if (summary.size() != 3 || shots.isEmpty()) {
            faults << QStringLiteral("the summary shows %1 \"%2\" over %3 shots")
                          .arg(value.first, m_summary.value(value.first))
                          .arg(shots.size());
            continue;
        }
        const auto byValue = [](const Shown &one, const Shown &other) {
            return one.value < other.value;
        };
        const Shown least = *std::min_element(shots.begin(), shots.end(), byValue);
        const Shown most = *std::max_element(shots.begin(), shots.end(), byValue);
        // Shots of 10, 20 and 30 add 3.33, 6.67 and 10 to a mean of 20. Averaging rounded values
        // cannot be further off than the coarsest of them, so the mean takes the largest rounding:
        // 0.5 for roundings of 0.05 and 0.5.
        Shown mean{0.0, 0.0};
        for (const Shown &shot : qAsConst(shots)) {
            mean.value += shot.value / shots.size();
            mean.rounding = qMax(mean.rounding, shot.rounding);
        }
        // The positions follow the order in which the summary shows them: least, most, mean.
        const bool same = SameShown(summary.at(0), least) && SameShown(summary.at(1), most) &&
                          SameShown(summary.at(2), mean);
        std::printf("road check summary %s: %s = shots %g - %g (Ø %g) %s\n",
                    qPrintable(value.second), qPrintable(m_summary.value(value.first)), least.value,
                    most.value, mean.value, qPrintable(unit));
        if (!same)
            faults << QStringLiteral("the summary's %1 \"%2\", the shots' %3 - %4 (Ø %5) %6")
                          .arg(value.second, m_summary.value(value.first))
                          .arg(least.value)
                          .arg(most.value)
                          .arg(mean.value)
                          .arg(unit);
    }
    std::fflush(stdout);
    return faults;
}

// Checks that frequency and capacitance of a shot belong together through f = 1/(2π√(LC)). The
// inductance L comes from the recorded link or, failing that, from the program's warning.
QStringList SuiteRoad::checkResonance()
{
    // Stays NaN when no answer is found. The test after the loop is written as "not above zero",
    // so it catches NaN as well as the 0 of an unreadable answer.
    double henry = std::nan("");
    bool asked = false;
    for (const QString &line : m_relay.lines()) {
        const QByteArray payload =
            QByteArray::fromHex(line.section(QStringLiteral(" payload "), 1).toLatin1());
        // Replies before the inductance request answer something else and are passed over; the
        // first 0xf0 reply after it is taken as the answer.
        if (line.startsWith(QLatin1String("request 0xf0")) && payload.contains("inductance"))
            asked = true;
        else if (asked && line.startsWith(QLatin1String("reply 0xf0"))) {
            // Read as the program reads it: bytes behind the answer's object are no part of it.
            const QByteArray text = payload.mid(2);
            // In {"result":"0.8"} followed by two stray bytes, the last brace is at 15, so 16
            // bytes are kept. The parser would reject the text with the stray bytes. The result
            // must be a JSON string: a bare number reads as empty and gives 0.
            henry = QJsonDocument::fromJson(text.left(text.lastIndexOf('}') + 1))
                        .object()
                        .value(QStringLiteral("result"))
                        .toString()
                        .trimmed()
                        .toDouble();
            break;
        }
    }
    // A test set of protocol 2 to 4 reports no inductance on the link: the program computes with
    // its default and says so beside the capacitance; the road checks that warning and its value.
    if (!(henry > 0.0)) {
        // Read by checkShots() at the first shot, so that check has to run before this one.
        const QString warning = m_inductanceWarning;
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("the default of ([0-9.eE+-]+) H")).match(warning);
        std::printf("road check inductance: none on the link, the program's warning \"%s\"\n",
                    qPrintable(warning));
        // Without any inductance there is no resonance to compare with, so the check ends here
        // with this one fault.
        if (!match.hasMatch())
            return {QStringLiteral("no inductance on the link and no default-inductance warning "
                                   "beside the capacitance")};
        henry = match.captured(1).toDouble();
    }
    QStringList faults;
    for (int index = 0; index < m_analysed.size(); ++index) {
        const double hertz = m_analysed.at(index).value(QStringLiteral("frequency")).value;
        const double farad = m_analysed.at(index).value(QStringLiteral("capacitance")).value;
        // In henry, farad and hertz: 1 H and 100 nF give 503.3 Hz, and the 1 % below then allows
        // about 5 Hz to either side.
        const double resonance = 1.0 / (2.0 * M_PI * std::sqrt(henry * farad));
        std::printf("road check shot %d resonance: %.2f Hz = 1/(2π√(%g H × %g nF)) = %.2f Hz\n",
                    index + 1, hertz, henry, farad * 1e9, resonance);
        // Negated on purpose: a comparison with NaN is false, so a NaN counts as a fault here,
        // where a plain "greater than" would let it pass.
        if (!(std::abs(hertz - resonance) <= 0.01 * resonance))
            faults << QStringLiteral("shot %1: %2 Hz, the resonance of %3 H and %4 nF %5 Hz")
                          .arg(index + 1)
                          .arg(hertz)
                          .arg(henry)
                          .arg(farad * 1e9)
                          .arg(resonance);
    }
    std::fflush(stdout);
    return faults;
}

// Compares the shots' damping with the decay the fake is set to; a real test set has no such known
// value, so nothing is checked there.
QStringList SuiteRoad::checkDamping()
{
    if (!m_device->isFake())
        return {};
    // The loss in percent over half a period, 1/(2f), of an exponential decay. A decay of 100 per
    // second at 500 Hz gives 1 - e^(-0.1), or 9.52 %.
    const double cable =
        100.0 * (1.0 - std::exp(-cFakeDecayPerSecond / (2.0 * m_device->frequencyHz())));
    QStringList faults;
    QStringList shown;
    for (int index = 0; index < m_analysed.size(); ++index) {
        const Shown damping = m_analysed.at(index).value(QStringLiteral("damping"));
        shown << QString::number(damping.value);
        // The tolerance is in percentage points, not relative to the value, and widens by the
        // rounding of the shown number: 1 point and a rounding of 0.05 would allow 1.05.
        if (!(std::abs(damping.value - cable) <= cDampingPoints + damping.rounding))
            faults << QStringLiteral("shot %1: damping %2 %, the cable's %3 %")
                          .arg(index + 1)
                          .arg(damping.value)
                          .arg(cable, 0, 'f', 2);
    }
    std::printf("road check damping: shots %s %% = cable 1 - e^(-%g/(2 x %g Hz)) = %.2f %% "
                "within %g points\n",
                qPrintable(shown.join(QStringLiteral(", "))), cFakeDecayPerSecond,
                m_device->frequencyHz(), cable, cDampingPoints);
    std::fflush(stdout);
    return faults;
}

// Leaves the shots' rows in *rows, which must not be null. After a timeout it holds what was
// listed last, and the failure text quotes it.
QString SuiteRoad::openShotList(RoadProgram &program, const QString &stage, QStringList *rows)
{
    Road road(program);
    const QString failure = road.click(stage, Named(QStringLiteral("btnShots")));
    // The wait runs only after a successful click. The pattern keeps rows such as "#3 ..." and
    // drops those that do not start with a shot number.
    if (failure.isEmpty() && !Testing::WaitUntil(
                                 [&] {
                                     *rows =
                                         program.rows(Named(QStringLiteral("listShots")))
                                             .filter(QRegularExpression(QStringLiteral("^#\\d+ ")));
                                     return rows->size() >= m_lastShot;
                                 },
                                 cScreenMs))
        return road.stop(stage, QStringLiteral("the shot list holds %1 shots: %2")
                                    .arg(rows->size())
                                    .arg(rows->join(QStringLiteral(", "))));
    return failure;
}

// Reads the analysis' values shot by shot, compares them with the live view's and leaves them in
// m_analysed for the later checks.
QStringList SuiteRoad::checkShots(RoadProgram &program)
{
    Road road(program);
    const QString stage = QStringLiteral("analysed shots");
    QStringList rows;
    QString failure = openShotList(program, stage, &rows);
    if (!failure.isEmpty())
        return {failure};
    program.screenshot(QStringLiteral("analysis-measurements"));
    const auto value = [&](const QString &name) {
        return program.text(Named(name) + QStringLiteral(">class=Utilities::Widgets::NumericLabel>"
                                                         "class=QLabel"));
    };
    // The analysis' value of each, the live view's row it is shown in too.
    const QList<std::pair<QString, QString>> analysed{
        {QStringLiteral("voltage"), QStringLiteral("wVoltage")},
        {QStringLiteral("frequency"), QStringLiteral("wFrequency")},
        {QStringLiteral("charge"), QStringLiteral("wChargeMaximum")},
        {QStringLiteral("capacitance"), QStringLiteral("wCapacitance")}};
    const QMap<QString, QString> liveRows{
        {QStringLiteral("voltage"), QStringLiteral("TargetVoltage")},
        {QStringLiteral("frequency"), QStringLiteral("Frequency")},
        {QStringLiteral("charge"), QStringLiteral("QMax")},
        {QStringLiteral("damping"), QStringLiteral("DampingFactor")}};
    QStringList faults;
    // Emptied so that a second run does not add to the first. The readings are appended in the
    // order shown, and the later checks name a shot by its position plus one.
    m_analysed.clear();
    // The values must be read inside this callback, while the program shows the shot it is called
    // for.
    failure = road.showShots(stage, rows, [&](int index) {
        // Rows count from 0 and the live readings from 1: index 2 is shot 3 in m_live.
        const int shot = index + 1;
        // The warning beside the capacitance when the test set reported no inductance.
        if (index == 0)
            m_inductanceWarning = program.text(Named(QStringLiteral("lblInductanceWarning")));
        QMap<QString, Shown> values;
        QStringList analysisTexts;
        QStringList liveTexts;
        // A shot without live readings gives an empty map, and the fault text then quotes an empty
        // live value.
        const QMap<QString, QString> live = m_live.value(shot);
        for (const auto &item : analysed) {
            const QString text = value(item.second);
            // A text without a number gives a default value here instead of an access past the
            // list's end.
            values.insert(item.first, ShownValues(text, cUnits.value(item.first)).value(0));
            // The capacitance has no live row to compare with. It is stored all the same, for
            // checkSummary() and checkResonance().
            if (!liveRows.contains(item.first))
                continue;
            const QString liveText = live.value(liveRows.value(item.first));
            analysisTexts << text;
            liveTexts << liveText;
            if (!SameShown(values.value(item.first),
                           ShownValues(liveText, cUnits.value(item.first)).value(0)))
                faults << QStringLiteral("shot %1: the analysis' %2 \"%3\", the live view's "
                                         "\"%4\"")
                              .arg(shot)
                              .arg(item.first, text, liveText);
        }
        // Damping is taken from the live view, not from the analysis, so checkSummary() compares
        // the overview's damping with live readings.
        values.insert(QStringLiteral("damping"),
                      ShownValues(live.value(QStringLiteral("DampingFactor")),
                                  cUnits.value(QStringLiteral("damping")))
                          .value(0));
        m_analysed << values;
        std::printf("road shot %d: voltage %.3f kV, frequency %.2f Hz, charge %.3f pC, "
                    "damping %.2f %%\n",
                    shot, values.value(QStringLiteral("voltage")).value / 1e3,
                    values.value(QStringLiteral("frequency")).value,
                    values.value(QStringLiteral("charge")).value * 1e12,
                    values.value(QStringLiteral("damping")).value);
        std::printf("road check shot %d live = analysis: %s = %s\n", shot,
                    qPrintable(liveTexts.join(QStringLiteral(", "))),
                    qPrintable(analysisTexts.join(QStringLiteral(", "))));
        std::fflush(stdout);
        if (m_device->isFake() && !(std::abs(values.value(QStringLiteral("frequency")).value -
                                             cFakeFrequencyHz) <= 0.01 * cFakeFrequencyHz))
            faults << QStringLiteral("shot %1: analysed frequency %2 Hz, the fake's %3 Hz")
                          .arg(shot)
                          .arg(values.value(QStringLiteral("frequency")).value)
                          .arg(cFakeFrequencyHz);
    });
    // A stop halfway is added to the faults found so far. The shots already read stay in
    // m_analysed, and analyse() compares their number with the shots taken.
    if (!failure.isEmpty())
        faults << failure;
    return faults;
}

// Starts the search for reflections and reads the distances from its list. With a real test set
// the middle distance is only printed; with the fake, the distances are checked against the known
// position.
QString SuiteRoad::locateDischarges(RoadProgram &program)
{
    Road road(program);
    const QString stage = QStringLiteral("PD location");
    const QString list = Named(QStringLiteral("listReflectionWindows"));
    const QString failure = road.searchReflections(stage);
    if (!failure.isEmpty())
        return failure;
    QList<double> locations;
    QStringList rows;
    // The fake has to give a location for cShots discharges and gets the longer time for it; for a
    // real test set one row is enough. A timeout is not reported here, the count below decides.
    Testing::WaitUntil(
        [&] {
            rows = program.rows(list).filter(QStringLiteral("Location:"));
            return m_device->isFake() ? rows.size() >= cShots : !rows.isEmpty();
        },
        m_device->isFake() ? cShotMs : cScreenMs);
    program.screenshot(QStringLiteral("analysis-reflections"));
    // Only a comma with three digits behind it is removed: "12,345.0" becomes 12345.0, while
    // "2,97" stays as it is.
    for (const QString &row : qAsConst(rows))
        // "2,975.0 m": the digit groups' separators go before the value is read.
        locations << ShownValue(row.section(QStringLiteral("Location:"), 1)
                                    .remove(QRegularExpression(QStringLiteral(",(?=\\d{3})"))),
                                QStringLiteral("m"));
    std::sort(locations.begin(), locations.end());
    if (!locations.isEmpty()) {
        // The middle of the sorted distances, so a single stray one hardly moves it. With an even
        // count it is the upper of the two: of four, the third.
        std::printf("road location: %.1f m\n", locations.at(locations.size() / 2));
        std::fflush(stdout);
    }
    // The true position is unknown for a real test set, so even an empty list is no failure.
    if (!m_device->isFake())
        return QString();
    // The text lists the rows unfiltered, so that it also shows entries without a location.
    if (rows.size() < cShots)
        return road.stop(stage, QStringLiteral("%1 located discharges: %2")
                                    .arg(rows.size())
                                    .arg(program.rows(list).join(QStringLiteral(", "))));
    // The distance of one sample, halved because the pulse runs there and back. The factor 1e6
    // turns metres per microsecond into metres per second: 160 m/µs at 100 MHz gives 0.8 m.
    const double resolution = cCableVelocity.toDouble() * 1e6 / (2.0 * cFakeSampleRateHz);
    // There is one distance per row, but sorting has changed their order, so an index does not
    // name the same discharge in both lists. The message therefore quotes all rows.
    for (int index = 0; index < rows.size(); ++index)
        EXPECT_LE(std::abs(locations.at(index) - cFakePdLocation), resolution)
            << "PD location: \"" << rows.join(QStringLiteral("\", \"")).toStdString()
            << "\", the fake's discharges are at " << cFakePdLocation << " m";
    return QString();
}

} // namespace SuiteRoadTests
