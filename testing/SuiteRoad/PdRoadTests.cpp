// The operator's PD road through the built program: bin/Ostrel started as scripts/run starts it,
// in a home folder of its own, driven through its widgets by the preloaded driver. The operator
// opens a legacy RUD recording with one damaged record on the replay page of the PD
// application: the program says what it skipped, shows the replay device's channel page and
// replays it at the recording's speed and as fast as possible. And the operator connects to a PD
// device on the network, an OpenSSH server on 127.0.0.1, from the connection manager, whose row
// says that the program does not serve its data.
#include "PdRoad.h"

#include "Testing/Helpers.h"
#include "Testing/SshServer.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace SuiteRoadTests {
namespace {

// 3 readable records of 50 periods (20 ms each): 3 s of recording.
TEST_F(PdRoad, ALegacyReplayWithADamagedRecordIsOpenedReplayedAndSaysSo)
{
    const QString file = m_home.filePath(QStringLiteral("legacy.rud"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(PdRoadRudFile(50));
    }
    RoadProgram program(m_home.path(), m_output, QStringLiteral("pd-replay"));
    ASSERT_TRUE(program.waitForReady(cPdStartMs)) << program.describe().toStdString();

    // The replay page of the PD application.
    QString failure = openReplayPage(program);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    program.screenshot(QStringLiteral("pd-replay-page"));
    failure = chooseReplayFile(program, file);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();

    // The program says what it skipped.
    QString caption;
    EXPECT_TRUE(program.waitForText(
        PdNamed(QStringLiteral("lblOpenFileName")),
        [](const QString &text) { return text.contains(QLatin1String("1 damaged records")); },
        cPdScreenMs, &caption))
        << caption.toStdString() << program.describe().toStdString();
    program.screenshot(QStringLiteral("pd-replay-opened"));

    // The replay device's channel page, replayed at speed 1, then as fast as possible.
    failure = openDevicePage(program, QStringLiteral("REPLAY-legacy"), QStringLiteral("Channels"));
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    program.screenshot(QStringLiteral("pd-replay-channel"));
    for (const QString &speed :
         {QStringLiteral("1.0x speed (default speed)"), QStringLiteral("As fast as possible")}) {
        SCOPED_TRACE(speed.toStdString());
        failure = operate(
            program, {QStringLiteral("pick"), PdNamed(QStringLiteral("cbReplaySpeed")), speed});
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        failure = operate(program,
                          {QStringLiteral("click"), PdNamed(QStringLiteral("btnStartStopReplay"))});
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        // The replay runs to its end, where the button offers a start again. As fast as
        // possible it may end before the operator sees it run.
        if (!speed.startsWith(QLatin1String("As fast"))) {
            EXPECT_TRUE(program.waitForText(
                PdNamed(QStringLiteral("btnStartStopReplay")),
                [](const QString &text) { return text == QLatin1String("Stop replay"); },
                cPdScreenMs))
                << program.describe().toStdString();
        }
        EXPECT_TRUE(program.waitForText(
            PdNamed(QStringLiteral("btnStartStopReplay")),
            [](const QString &text) { return text == QLatin1String("Start replay"); }, cPdReplayMs))
            << program.describe().toStdString();
        // The channel page shows the charge of the replayed pulses.
        ::SuiteRoad::RoadWidget charge;
        EXPECT_TRUE(program.waitForAnyWidget(
            [](const ::SuiteRoad::RoadWidget &widget) {
                const QRegularExpressionMatch match =
                    QRegularExpression(QStringLiteral("^([0-9]+(?:\\.[0-9]+)?) [pn]C$"))
                        .match(widget.text);
                return match.hasMatch() && match.captured(1).toDouble() > 0.0;
            },
            cPdScreenMs, &charge))
            << program.describe().toStdString();
        program.screenshot(QStringLiteral("pd-replayed"));
    }
    ASSERT_TRUE(program.act({QStringLiteral("close")}));
    EXPECT_EQ(program.child().finish(cPdStartMs), 0) << program.describe().toStdString();
}

// A legacy recording of three readable records of 6.69, 13.38 and 19.40 kV (RMS) whose periods
// each hold a pulse of +0.2 pC and one of -0.1 pC, replayed at 5x speed: the channel page shows
// the last record's voltage; with the pulses' charge axis made symmetric the pulses keep their
// sign and the pattern holds them in the rows above and below zero of its 100 pC scale; replayed
// again as fast as possible, the evaluation takes every period. The position bar and the overview's
// duration give the file's length; its overview shows the file header's start and comment.
TEST_F(PdRoad, ALegacyReplayShowsTheRecordedVoltageAndSignedChargesAndKeepsEveryPeriod)
{
    constexpr int periodsPerRecord = 300;
    const QVector<qint16> &peaks = cPdRoadKnownPeaks;
    const QString file = m_home.filePath(QStringLiteral("legacy.rud"));
    ASSERT_TRUE(Testing::WriteTestFile(
        file, PdRoadRudFile(periodsPerRecord, cPdRoadKnownVoltageFactor, peaks)));
    const double lastRecordKv = PdRoadRecordKv(peaks.last(), cPdRoadKnownVoltageFactor);
    const int periods = periodsPerRecord * peaks.size();
    RoadProgram program(m_home.path(), m_output, QStringLiteral("pd-signed"));
    ASSERT_TRUE(program.waitForReady(cPdStartMs)) << program.describe().toStdString();
    const qint64 opened = QFileInfo(program.logPath()).size();
    QString failure = openReplay(program, file, QStringLiteral("REPLAY-legacy"));
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    // A channel's evaluation starts unipolar: on the channel page the operator makes the charge
    // axes of the pulses and pattern diagrams symmetric in their axis editors, which makes the
    // evaluation bipolar.
    const QString content = QStringLiteral("name=contentPdChannel_REPLAY-legacy");
    failure = makeChargeAxesSymmetric(program, content,
                                      {QStringLiteral("pulses"), QStringLiteral("pattern")});
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();

    // At 5x speed the evaluation publishes as time goes by: the pages show the replay's end.
    failure = startReplay(program, QStringLiteral("5.0x speed"));
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_TRUE(program.waitForText(
        PdNamed(QStringLiteral("btnStartStopReplay")),
        [](const QString &text) { return text == QLatin1String("Stop replay"); }, cPdScreenMs))
        << program.describe().toStdString();
    EXPECT_TRUE(waitForReplayEnd(program)) << program.describe().toStdString();
    // The position bar ends at the file's length: its periods of 1/50 s fill whole seconds.
    const int fileSeconds = periods / 50;
    QString barText;
    EXPECT_TRUE(PdRoadWaitForPosition(
        program,
        [&](int position, int length) { return position == length && length == fileSeconds; },
        &barText))
        << barText.toStdString() << program.describe().toStdString();

    // The voltage of the last record, as the channel page shows it.
    double shownKv = 0.0;
    QString shownText;
    EXPECT_TRUE(program.waitForText(
        PdNamed(QStringLiteral("wVoltageValue")) + QStringLiteral(">name=numericLabel"),
        [&](const QString &text) {
            const QRegularExpressionMatch match =
                QRegularExpression(QStringLiteral("^(-?[0-9]+(?:[.,][0-9]+)?) (k|M)?V$"))
                    .match(text);
            if (!match.hasMatch())
                return false;
            const double value = QString(match.captured(1)).replace(',', '.').toDouble();
            shownKv = match.captured(2) == QLatin1String("M")   ? value * 1e3
                      : match.captured(2) == QLatin1String("k") ? value
                                                                : value / 1e3;
            return std::abs(shownKv - lastRecordKv) < 0.005 * lastRecordKv;
        },
        cPdScreenMs, &shownText))
        << shownText.toStdString() << program.describe().toStdString();
    program.screenshot(QStringLiteral("pd-signed-channel"));

    // A negative and a positive pulse in the pulses diagram; the pattern's charge axis covers
    // the largest charge.
    ::SuiteRoad::RoadPlotItem pulses;
    Testing::WaitUntil(
        [&] {
            pulses = PdRoadCurve(program.plot(content + QStringLiteral("#0pulses")),
                                 QStringLiteral("Pulses"));
            return pulses.points > 0;
        },
        cPdScreenMs);
    program.screenshot(QStringLiteral("pd-signed-diagrams"));
    EXPECT_NEAR(pulses.yFrom, -0.1, 0.005) << program.describe().toStdString();
    EXPECT_NEAR(pulses.yTo, 0.2, 0.005);
    // The pattern's charge axis is the scale it bins on, 100 pC either side; its cells of 200/720
    // pC show the negative pulse in the row below zero and the positive one in the row above.
    const double largestPc = std::max(std::abs(pulses.yFrom), std::abs(pulses.yTo));
    constexpr double rowPc = 200.0 / 720.0;
    QPair<double, double> axisPc;
    ::SuiteRoad::RoadPlotItem cells;
    Testing::WaitUntil(
        [&] {
            const ::SuiteRoad::RoadPlot plot = program.plot(content + QStringLiteral("#0pattern"));
            axisPc = plot.axes.value(QStringLiteral("left"));
            cells = PdRoadCurve(plot, QStringLiteral("Pattern"));
            return cells.yFrom < 0.0 && cells.yTo > 0.0;
        },
        cPdScreenMs);
    program.screenshot(QStringLiteral("pd-signed-pattern"));
    EXPECT_EQ(axisPc, qMakePair(-100.0, 100.0)) << program.describe().toStdString();
    EXPECT_NEAR(cells.yFrom, -rowPc, 1e-6) << cells.yFrom << " - " << cells.yTo;
    EXPECT_NEAR(cells.yTo, rowPc, 1e-6);
    EXPECT_EQ(cells.points, 2);
    // The pattern's and the pulses diagram's voltage sines have the test voltage's peak, on a
    // symmetric voltage axis that holds it.
    const double peakKv = lastRecordKv * M_SQRT2;
    QMap<QString, ::SuiteRoad::RoadPlotItem> sines;
    QMap<QString, QPair<double, double>> voltageAxes;
    for (const QString &diagram : {QStringLiteral("pattern"), QStringLiteral("pulses")}) {
        SCOPED_TRACE(diagram.toStdString());
        ::SuiteRoad::RoadPlotItem &sine = sines[diagram];
        QPair<double, double> &voltageAxis = voltageAxes[diagram];
        Testing::WaitUntil(
            [&] {
                const ::SuiteRoad::RoadPlot plot =
                    program.plot(content + QStringLiteral("#0") + diagram);
                sine = PdRoadCurve(plot, QStringLiteral("Voltage"));
                voltageAxis = plot.axes.value(QStringLiteral("right"));
                return sine.points > 0 && std::abs(sine.yTo - peakKv) < 0.05 * peakKv &&
                       voltageAxis.second >= 0.99 * peakKv;
            },
            cPdScreenMs);
        EXPECT_NEAR(sine.yTo, peakKv, 0.05 * peakKv) << program.describe().toStdString();
        EXPECT_NEAR(sine.yFrom, -peakKv, 0.05 * peakKv);
        EXPECT_GE(voltageAxis.second, 0.99 * peakKv);
        EXPECT_LE(voltageAxis.second, 2.0 * peakKv);
        EXPECT_LE(voltageAxis.first, -0.99 * peakKv);
    }

    // As fast as possible every period reaches the evaluation: nothing logs that it dropped the
    // oldest of its queue.
    failure = startReplay(program, QStringLiteral("As fast as possible"));
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_TRUE(waitForReplayEnd(program)) << program.describe().toStdString();
    QFile log(program.logPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly) && log.seek(opened))
        << program.logPath().toStdString();
    const QString logged = QString::fromUtf8(log.readAll());
    const bool dropped = logged.contains(QLatin1String("dropping the oldest"));
    EXPECT_FALSE(dropped);
    // The replay overview's details are the file header's start and comment.
    failure =
        openDevicePage(program, QStringLiteral("REPLAY-legacy"), QStringLiteral("Replay overview"));
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    QString details;
    EXPECT_TRUE(program.waitForText(
        PdNamed(QStringLiteral("labelDescription")),
        [](const QString &text) { return text == QLatin1String("Description: road replay"); },
        cPdScreenMs, &details))
        << details.toStdString() << program.describe().toStdString();
    EXPECT_TRUE(program.waitForText(
        PdNamed(QStringLiteral("labelDateTime")),
        [](const QString &text) {
            return text.startsWith(QLatin1String("Date and time: ")) &&
                   text.size() > int(qstrlen("Date and time: "));
        },
        cPdScreenMs, &details))
        << details.toStdString() << program.describe().toStdString();
    const QString durationText = QStringLiteral("Duration: %1s").arg(fileSeconds);
    EXPECT_TRUE(program.waitForText(
        PdNamed(QStringLiteral("labelDuration")),
        [&](const QString &text) { return text == durationText; }, cPdScreenMs, &details))
        << details.toStdString() << program.describe().toStdString();
    program.screenshot(QStringLiteral("pd-signed-overview"));
    // A replay cannot be calibrated: its calibration page says so, and the calibration factor
    // cannot be set.
    failure =
        openDevicePage(program, QStringLiteral("REPLAY-legacy"), QStringLiteral("Calibration"));
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_TRUE(program.waitForWidget(
        QStringLiteral("contains=Calibration is not available for replay files"), cPdScreenMs))
        << program.describe().toStdString();
    failure =
        operate(program, {QStringLiteral("click"), PdNamed(QStringLiteral("chkManualCalibration")) +
                                                       QStringLiteral("&checked=false")});
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    // Both the PD and the TV channel's.
    EXPECT_TRUE(program.waitForWidget(PdNamed(QStringLiteral("btnSetManualCalibration")) +
                                          QStringLiteral("&enabled=false#1"),
                                      cPdScreenMs))
        << program.describe().toStdString();
    // The recording holds no calibration: the page says so in place of a factor of 0.
    for (const QString &words : {QStringLiteral("PD Channel is NOT calibrated"),
                                 QStringLiteral("TV Channel is NOT calibrated")}) {
        EXPECT_EQ(program.text(PdNamed(QStringLiteral("lblNotCalibrated")) +
                               QStringLiteral("&text=") + words),
                  words)
            << program.describe().toStdString();
    }
    program.screenshot(QStringLiteral("pd-signed-calibration"));
    std::printf(
        "road pd replay: voltage %.2f kV shown, %.2f kV in the recording; pattern charge axis "
        "%g to %g pC for a largest charge of %g pC; %d of %d periods after the fast replay\n",
        shownKv, lastRecordKv, axisPc.first, axisPc.second, largestPc,
        dropped ? periods - 1 : periods, periods);
    std::printf("road pd replay: pattern voltage sine of %.2f kV peak on a %.2f kV axis, pulses "
                "voltage sine of %.2f kV peak on a %.2f kV axis, %.2f kV peak in the recording\n",
                sines.value(QStringLiteral("pattern")).yTo,
                voltageAxes.value(QStringLiteral("pattern")).second,
                sines.value(QStringLiteral("pulses")).yTo,
                voltageAxes.value(QStringLiteral("pulses")).second, peakKv);
    ASSERT_TRUE(program.act({QStringLiteral("close")}));
    EXPECT_EQ(program.child().finish(cPdStartMs), 0) << program.describe().toStdString();
}

// A legacy recording of 1,000 periods (20 s), each with 20 positive and 20 negative charge levels
// of 8 pC steps (8 to 160 pC), each level at its own phase, replayed as fast as possible: the
// pattern on the channel page and on the phase-resolved page's PRPDA tab shows every level on its
// bipolar 100 pC scale, the 24 levels within it in their rows of 200/720 pC and the 16 beyond it
// in the overflow strip above, each in one cell of its own; replayed again, the same.
TEST_F(PdRoad, ALegacyReplaysPatternShowsEveryLevelOnItsScaleAndTheRestInTheOverflowStrip)
{
    constexpr int levels = 20;
    constexpr int periodsPerRecord = 50;
    QVector<qint16> positions;
    QVector<qint16> charges;
    for (int period = 0; period < periodsPerRecord; ++period) {
        for (int pulse = 0; pulse < 2 * levels; ++pulse) {
            positions << qint16(period * 100 + 10 + 2 * pulse);
            // Steps of 0.05 pC: half the charge scale of 0.1.
            charges << qint16((pulse % 2 ? -160 : 160) * (pulse / 2 + 1));
        }
    }
    const PdRoadRecord record{qint16(periodsPerRecord), 2, 1000, positions, charges, 0.1};
    const QList<PdRoadRecord> block{record, record, record, record, record};
    const QString file = m_home.filePath(QStringLiteral("levels.rud"));
    ASSERT_TRUE(Testing::WriteTestFile(file, PdRoadRudFileOf({block, block, block, block})));
    RoadProgram program(m_home.path(), m_output, QStringLiteral("pd-levels"));
    ASSERT_TRUE(program.waitForReady(cPdStartMs)) << program.describe().toStdString();
    const QString replay = QStringLiteral("REPLAY-levels");
    QString failure = openReplay(program, file, replay);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    // The operator makes the pattern's charge axis symmetric: the evaluation counts signed charges.
    const QString content = PdNamed(QStringLiteral("contentPdChannel_") + replay);
    const QString channelPattern = content + QStringLiteral("#0pattern");
    failure = makeChargeAxesSymmetric(program, content, {QStringLiteral("pattern")});
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();

    // Cells of one pattern row and column; the pattern's lit cells span the positive level of
    // 96 pC to the negative one, the first 24 pulses' phases (36 to 202 degrees); the overflow's
    // the last 16 pulses' phases (208.5 to 317 degrees).
    constexpr double rowPc = 200.0 / 720.0;
    // The top of the row that holds the charge.
    const auto rowTop = [rowPc](const double &charge) {
        return 100.0 - std::floor((100.0 - charge) / rowPc) * rowPc;
    };
    struct Shown
    {
        QPair<double, double> axis;
        ::SuiteRoad::RoadPlotItem pattern;
        ::SuiteRoad::RoadPlotItem overflow;
    };
    // The element's pattern and overflow strip, once both show what was counted.
    const auto shownBy = [&](const QString &element) {
        Shown shown;
        Testing::WaitUntil(
            [&] {
                for (int index = 0; index < 2; ++index) {
                    const ::SuiteRoad::RoadPlot plot = program.plot(
                        element + QStringLiteral(">class=QwtPlot#") + QString::number(index));
                    const ::SuiteRoad::RoadPlotItem pattern =
                        PdRoadCurve(plot, QStringLiteral("Pattern"));
                    if (pattern.points > 0) {
                        shown.pattern = pattern;
                        shown.axis = plot.axes.value(QStringLiteral("left"));
                    }
                    const ::SuiteRoad::RoadPlotItem overflow =
                        PdRoadCurve(plot, QStringLiteral("Overflow"));
                    if (overflow.points > 0)
                        shown.overflow = overflow;
                }
                return shown.pattern.points == 24 && shown.overflow.points == 16;
            },
            cPdScreenMs);
        return shown;
    };
    const auto expectShown = [&](const Shown &shown, const QString &where) {
        SCOPED_TRACE(where.toStdString());
        EXPECT_EQ(shown.axis, qMakePair(-100.0, 100.0)) << program.describe().toStdString();
        EXPECT_EQ(shown.pattern.points, 24);
        // The driver prints ten digits.
        EXPECT_NEAR(shown.pattern.yTo, rowTop(96.0), 1e-6);
        EXPECT_NEAR(shown.pattern.yFrom, rowTop(-96.0) - rowPc, 1e-6);
        // Phases to the half-degree column.
        EXPECT_NEAR(shown.pattern.xFrom, 36.0, 0.5);
        EXPECT_NEAR(shown.pattern.xTo, 202.0, 0.5);
        EXPECT_EQ(shown.overflow.points, 16);
        EXPECT_NEAR(shown.overflow.xFrom, 208.5, 0.5);
        EXPECT_NEAR(shown.overflow.xTo, 317.0, 0.5);
    };

    QList<Shown> showings;
    for (int run = 0; run < 2; ++run) {
        failure = startReplay(program, QStringLiteral("As fast as possible"));
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        EXPECT_TRUE(waitForReplayEnd(program)) << program.describe().toStdString();
        failure = openDevicePage(program, replay, QStringLiteral("Channels"));
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        showings << shownBy(channelPattern);
        expectShown(showings.last(), QStringLiteral("channel page, run %1").arg(run + 1));
        program.screenshot(QStringLiteral("pd-levels-channel-%1").arg(run + 1));
        failure = openDevicePage(program, replay, QStringLiteral("Phase resolved"));
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        failure =
            operate(program, {QStringLiteral("click"), PdNamed(QStringLiteral("btnPattern"))});
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        showings << shownBy(PdNamed(QStringLiteral("pagePattern")));
        expectShown(showings.last(), QStringLiteral("PRPDA tab, run %1").arg(run + 1));
        program.screenshot(QStringLiteral("pd-levels-prpda-%1").arg(run + 1));
    }
    std::printf("road pd levels: pattern %d cells over %g to %g pC on a %g to %g pC axis, overflow "
                "%d cells, in each of %d showings\n",
                showings.first().pattern.points, showings.first().pattern.yFrom,
                showings.first().pattern.yTo, showings.first().axis.first,
                showings.first().axis.second, showings.first().overflow.points,
                int(showings.size()));
    ASSERT_TRUE(program.act({QStringLiteral("close")}));
    EXPECT_EQ(program.child().finish(cPdStartMs), 0) << program.describe().toStdString();
}

// The operator switches the language while a replay's channel page is open: its diagrams' axis
// titles speak the new language when the page is shown again, without a restart.
TEST_F(PdRoad, TheReplayDiagramsAxisTitlesFollowALanguageSwitchAtOnce)
{
    const QString file = m_home.filePath(QStringLiteral("legacy.rud"));
    ASSERT_TRUE(Testing::WriteTestFile(file, PdRoadRudFile(50)));
    RoadProgram program(m_home.path(), m_output, QStringLiteral("pd-language"));
    ASSERT_TRUE(program.waitForReady(cPdStartMs)) << program.describe().toStdString();
    QString failure = openReplay(program, file, QStringLiteral("REPLAY-legacy"));
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    const QString pulses = QStringLiteral("name=contentPdChannel_REPLAY-legacy#0pulses");
    const auto titles = [&] {
        const ::SuiteRoad::RoadPlot plot = program.plot(pulses);
        return QStringList{plot.axisTitles.value(QStringLiteral("bottom")),
                           plot.axisTitles.value(QStringLiteral("left")),
                           plot.axisTitles.value(QStringLiteral("right"))};
    };
    const QStringList english = titles();
    EXPECT_EQ(english, (QStringList{"Phase", "Charge", "Voltage"}))
        << program.describe().toStdString();
    // The pattern's charge labels with a decimal separator (of 0 to 100 pC below 50 pC: "20.0 pC"),
    // and whether they all have the language's separator.
    const QString pattern = QStringLiteral("name=contentPdChannel_REPLAY-legacy#0pattern");
    QStringList labels;
    const auto labelsSeparatedBy = [&](const QChar &separator) {
        labels = program.plot(pattern).axisLabels.value(QStringLiteral("left"));
        static const QRegularExpression decimal(QStringLiteral("[0-9][.,][0-9]"));
        const QStringList decimals = labels.filter(decimal);
        return !decimals.isEmpty() &&
               std::all_of(decimals.cbegin(), decimals.cend(), [&](const QString &label) {
                   return label.contains(separator) &&
                          !label.contains(separator == QLatin1Char('.') ? ',' : '.');
               });
    };
    EXPECT_TRUE(labelsSeparatedBy(QLatin1Char('.'))) << labels.join(QLatin1Char(' ')).toStdString();
    const QStringList englishLabels = labels;
    const auto switchTo = [&](const QString &language, const QString &pdGroup) {
        return operateAll(
            program,
            {{QStringLiteral("click"), QStringLiteral("class=QToolBoxButton&text=Ulvo Suite")},
             {QStringLiteral("click"), PdNamed(QStringLiteral("btnSettings"))},
             {QStringLiteral("pick"), PdNamed(QStringLiteral("comboBoxLanguages")), language},
             {QStringLiteral("click"), QStringLiteral("class=QToolBoxButton&text=") + pdGroup}});
    };
    failure = switchTo(QStringLiteral("Deutsch (de)"), QStringLiteral("Teilentladungen"));
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    failure = openDevicePage(program, QStringLiteral("REPLAY-legacy"), QStringLiteral("Channels"));
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    QStringList german;
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            german = titles();
            return german == QStringList{"Phase", "Ladung", "Spannung"};
        },
        cPdScreenMs))
        << german.join(QStringLiteral(", ")).toStdString() << program.describe().toStdString();
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return labelsSeparatedBy(QLatin1Char(',')); }, cPdScreenMs))
        << labels.join(QLatin1Char(' ')).toStdString();
    const QStringList germanLabels = labels;
    program.screenshot(QStringLiteral("pd-language-channel"));
    // Back in English, the labels have the decimal point again.
    const QLocale englishLocale(QStringLiteral("en"));
    failure = switchTo(QStringLiteral("%1 (%2)").arg(englishLocale.nativeLanguageName(),
                                                     englishLocale.uiLanguages().value(0)),
                       QStringLiteral("Partial discharges"));
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    failure = openDevicePage(program, QStringLiteral("REPLAY-legacy"), QStringLiteral("Channels"));
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return labelsSeparatedBy(QLatin1Char('.')); }, cPdScreenMs))
        << labels.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(labels, englishLabels);
    program.screenshot(QStringLiteral("pd-language-channel-english"));
    std::printf("road pd language: pulses axes %s, after the switch to German %s; pattern charge "
                "labels %s, in German %s, in English again %s\n",
                qPrintable(english.join(QStringLiteral("/"))),
                qPrintable(german.join(QStringLiteral("/"))),
                qPrintable(englishLabels.join(QStringLiteral(" "))),
                qPrintable(germanLabels.join(QStringLiteral(" "))),
                qPrintable(labels.join(QStringLiteral(" "))));
    ASSERT_TRUE(program.act({QStringLiteral("close")}));
    EXPECT_EQ(program.child().finish(cPdStartMs), 0) << program.describe().toStdString();
}

// Every setting of the PD settings page, switched on, typed or chosen, is read back as set after
// a restart.
TEST_F(PdRoad, TheRecordingSettingsAreKeptAcrossARestart)
{
    const QStringList boxes{
        QStringLiteral("cbSwitchViewToEnabledChannel"), QStringLiteral("cbCustomFileNameTemplate"),
        QStringLiteral("cbStartRecordingMeasurement"),
        QStringLiteral("cbManualRecordingSizeDuration"), QStringLiteral("cbEnterComment")};
    const QString templateText = QStringLiteral("%SERIAL% road");
    const QString folder = m_home.filePath(QStringLiteral("rec"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The folder as the page shows it once chosen, other than the default one.
    QString chosenFolder;
    const auto checked = [](const QString &box, const bool &on) {
        return PdNamed(box) + QStringLiteral("&checked=") + QLatin1String(on ? "true" : "false");
    };
    const QString shownFolder = PdNamed(QStringLiteral("PDRecordConfiguration")) +
                                QStringLiteral(">name=lblDataStoragePath");
    // The PD page of the application settings.
    const auto openSettings = [this](RoadProgram &program) {
        return operateAll(
            program,
            {{QStringLiteral("click"), QStringLiteral("class=QToolBoxButton&text=Ulvo Suite")},
             {QStringLiteral("click"), QStringLiteral("class=QAbstractButton&text=Open Settings")},
             {QStringLiteral("click"), PdNamed(QStringLiteral("btnApplicationSettings"))},
             {QStringLiteral("click"),
              PdNamed(QStringLiteral("widgetApplicationSettingsButtons")) +
                  QStringLiteral(">class=QPushButton&text=Partial discharges")}});
    };
    {
        RoadProgram program(m_home.path(), m_output, QStringLiteral("pd-settings-set"));
        ASSERT_TRUE(program.waitForReady(cPdStartMs)) << program.describe().toStdString();
        QString failure = openSettings(program);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        QString defaultFolder;
        ASSERT_TRUE(program.waitForText(
            shownFolder, [](const QString &text) { return !text.isEmpty(); }, cPdScreenMs,
            &defaultFolder));
        for (const QString &box : boxes) {
            SCOPED_TRACE(box.toStdString());
            failure = operate(program, {QStringLiteral("click"), checked(box, false)});
            EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
            EXPECT_TRUE(program.waitForWidget(checked(box, true), cPdScreenMs))
                << program.describe().toStdString();
        }
        failure = operateAll(
            program,
            {{QStringLiteral("type"), PdNamed(QStringLiteral("edtFileNameTemplate")), templateText},
             {QStringLiteral("click"), PdNamed(QStringLiteral("btnSelectDataFolder"))},
             {QStringLiteral("type"), PdNamed(QStringLiteral("fileNameEdit")), folder},
             {QStringLiteral("key"), PdNamed(QStringLiteral("fileNameEdit")),
              QStringLiteral("Return")}});
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        EXPECT_TRUE(program.waitForText(
            shownFolder, [&](const QString &text) { return text != defaultFolder; }, cPdScreenMs,
            &chosenFolder))
            << program.describe().toStdString();
        program.screenshot(QStringLiteral("pd-settings-set"));
        ASSERT_TRUE(program.act({QStringLiteral("close")}));
        EXPECT_EQ(program.child().finish(cPdStartMs), 0) << program.describe().toStdString();
    }

    RoadProgram program(m_home.path(), m_output, QStringLiteral("pd-settings-read"));
    ASSERT_TRUE(program.waitForReady(cPdStartMs)) << program.describe().toStdString();
    const QString failure = openSettings(program);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    for (const QString &box : boxes) {
        SCOPED_TRACE(box.toStdString());
        EXPECT_TRUE(program.waitForWidget(checked(box, true), cPdScreenMs))
            << program.describe().toStdString();
    }
    QString shown;
    EXPECT_TRUE(program.waitForText(
        PdNamed(QStringLiteral("edtFileNameTemplate")),
        [&](const QString &text) { return text == templateText; }, cPdScreenMs, &shown))
        << shown.toStdString();
    EXPECT_TRUE(program.waitForText(
        shownFolder, [&](const QString &text) { return text == chosenFolder; }, cPdScreenMs,
        &shown))
        << shown.toStdString() << " instead of " << chosenFolder.toStdString();
    program.screenshot(QStringLiteral("pd-settings-read"));
    ASSERT_TRUE(program.act({QStringLiteral("close")}));
    EXPECT_EQ(program.child().finish(cPdStartMs), 0) << program.describe().toStdString();
}

// The program logs in with the key pair of its configuration folder, as "root" (its installation
// names no login).
TEST_F(PdRoad, APdDeviceOnTheNetworkIsReachedOverSshFromTheConnectionManager)
{
    const QString skip = Testing::SshServer::SkipReason();
    if (!skip.isEmpty())
        GTEST_SKIP() << skip.toStdString();
    if (Testing::SshServer::userName() != QLatin1String("root"))
        GTEST_SKIP() << "the program logs in to PD devices as root";
    Testing::SshServer device;
    ASSERT_TRUE(device.start()) << device.error().toStdString();
    const QString keys = m_home.filePath(QStringLiteral("config/Trastor/ssh"));
    ASSERT_TRUE(Testing::WriteTestFile(keys + QStringLiteral("/public_key"),
                                       device.clientKeys().publicKey.toLatin1()));
    ASSERT_TRUE(Testing::WriteTestFile(keys + QStringLiteral("/private_key"),
                                       device.clientKeys().privateKey.toLatin1()));
    ASSERT_TRUE(QFile::setPermissions(keys + QStringLiteral("/private_key"),
                                      QFile::ReadOwner | QFile::WriteOwner));

    RoadProgram program(m_home.path(), m_output, QStringLiteral("pd-ssh"));
    ASSERT_TRUE(program.waitForReady(cPdStartMs)) << program.describe().toStdString();
    QString failure =
        operate(program, {QStringLiteral("click"),
                          QStringLiteral("class=QToolBoxButton&text=Connection manager")});
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    failure = operate(
        program, {QStringLiteral("click"), QStringLiteral("class=QToolButton&text=PD device")});
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    const QString editor =
        PdNamed(QStringLiteral("ConnectionEditorPdApplication")) + QLatin1Char('>');
    for (const QStringList &field :
         {QStringList{QStringLiteral("edtIpAddress"), QStringLiteral("127.0.0.1")},
          QStringList{QStringLiteral("edtPort"), QString::number(device.port())},
          QStringList{QStringLiteral("edtConnectionTimeout"), QStringLiteral("10")}}) {
        failure =
            operate(program, {QStringLiteral("type"), editor + PdNamed(field.at(0)), field.at(1)});
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    }
    program.screenshot(QStringLiteral("pd-ssh-editor"));
    failure =
        operate(program, {QStringLiteral("click"), editor + PdNamed(QStringLiteral("btnConnect"))});
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();

    // The program cannot serve a live detector's data: the connection's row says so, the view
    // stays on the connection manager, and the device's host key is recorded.
    QString row;
    EXPECT_TRUE(program.waitForText(
        PdNamed(QStringLiteral("lblDeviceInformation")),
        [&device](const QString &text) {
            return text.contains(QStringLiteral("Port: %1 Status: connected; live detector data "
                                                "are not supported")
                                     .arg(device.port()));
        },
        cPdScreenMs, &row))
        << row.toStdString() << program.describe().toStdString();
    EXPECT_TRUE(program.text(PdNamed(QStringLiteral("contentPdReplayopen"))).isNull())
        << program.describe().toStdString();
    program.screenshot(QStringLiteral("pd-ssh-connected"));
    // The editor the operator connected from closed: the keys go to a widget that is shown.
    const QString focus = program.command({QStringLiteral("focus")}).value(0);
    EXPECT_TRUE(focus.endsWith(QLatin1String(" shown"))) << focus.toStdString();
    EXPECT_TRUE(Testing::ReadTestFile(m_home.filePath(QStringLiteral("config/Trastor/known_hosts")))
                    .contains(QStringLiteral("[127.0.0.1]:%1").arg(device.port()).toLatin1()));
    ASSERT_TRUE(program.act({QStringLiteral("close")}));
    EXPECT_EQ(program.child().finish(cPdStartMs), 0) << program.describe().toStdString();
}

} // namespace
} // namespace SuiteRoadTests
