// The PD screens of a replay through the built program: the operator opens a legacy RUD
// recording and a recording of the program's own, plays them, looks at each page of the channel,
// its calibration and the PD settings, and closes the replay.
#include "PdRoad.h"

#include "Testing/Helpers.h"
#include "Testing/SshServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <algorithm>
#include <cmath>

namespace SuiteRoadTests {
namespace {

// The domain library's warnings in the program's log from the offset on, but those of the
// texts to pass.
QStringList PdScreensWarnings(RoadProgram &program, const qint64 &offset,
                              const QStringList &passed = {})
{
    QStringList warnings;
    QFile log(program.logPath());
    if (!log.open(QIODevice::ReadOnly) || !log.seek(offset))
        return {QStringLiteral("no log at ") + program.logPath()};
    for (const QString &line : QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'))) {
        if (!line.contains(QLatin1String("[TRASTOR WARNING]")))
            continue;
        if (std::none_of(passed.cbegin(), passed.cend(),
                         [&line](const QString &text) { return line.contains(text); }))
            warnings << line;
    }
    return warnings;
}

// Why the points (time, kV) of a charge-over-time curve do not carry the voltages of the file's
// records of equal length, in their order, or empty: each point's voltage is a record's, and some
// start of the curve in the file (its time counts from its first point, and it ends within the
// file) puts every point in its voltage's record, with a period's allowance at each record's ends.
QString PdScreensVoltagesOffTheirRecords(const QList<QPointF> &points,
                                         const QList<double> &recordKv, const double &recordMs,
                                         const double &periodMs)
{
    QStringList shown;
    double lastMs = 0.0;
    for (const QPointF &point : points) {
        shown << QStringLiteral("%1 ms %2 kV").arg(point.x()).arg(point.y());
        lastMs = std::max(lastMs, point.x());
    }
    const QString listed = QStringLiteral(": ") + shown.join(QStringLiteral(", "));
    if (points.isEmpty())
        return QStringLiteral("no points");
    // Where in the file the curve may start.
    double earliestMs = 0.0;
    double latestMs = recordMs * recordKv.size() - lastMs;
    for (const QPointF &point : points) {
        const auto record =
            std::find_if(recordKv.cbegin(), recordKv.cend(), [&point](const double &kv) {
                return std::abs(point.y() - kv) <= 0.01 * kv;
            });
        if (record == recordKv.cend())
            return QStringLiteral("%1 kV at %2 ms is no record's voltage")
                       .arg(point.y())
                       .arg(point.x()) +
                   listed;
        const double index = double(record - recordKv.cbegin());
        earliestMs = std::max(earliestMs, index * recordMs - periodMs - point.x());
        latestMs = std::min(latestMs, (index + 1.0) * recordMs + periodMs - point.x());
    }
    if (earliestMs > latestMs)
        return QStringLiteral("wherever the curve starts, a point's voltage is not its record's") +
               listed;
    return QString();
}

TEST_F(PdRoad, AReplayShowsItsPulsesPatternsAndOverviewOnItsPages)
{
    const QString file = m_home.filePath(QStringLiteral("legacy.rud"));
    ASSERT_TRUE(Testing::WriteTestFile(file, PdRoadRudFile(50)));
    RoadProgram program(m_home.path(), m_output, QStringLiteral("pd-screens"));
    ASSERT_TRUE(program.waitForReady(cPdStartMs)) << program.describe().toStdString();
    const qint64 opened = QFileInfo(program.logPath()).size();
    QString failure = openReplay(program, file, QStringLiteral("REPLAY-legacy"));
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    failure = startReplay(program, QStringLiteral("1.0x speed (default speed)"));
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    QElapsedTimer played;
    played.start();
    EXPECT_TRUE(program.waitForText(
        PdNamed(QStringLiteral("btnStartStopReplay")),
        [](const QString &text) { return text == QLatin1String("Stop replay"); }, cPdScreenMs))
        << program.describe().toStdString();
    // The bar follows the replay through the file's 3 s.
    QString bar;
    EXPECT_TRUE(PdRoadWaitForPosition(
        program, [](int position, int length) { return length == 3 && position < 3; }, &bar))
        << bar.toStdString() << program.describe().toStdString();
    program.screenshot(QStringLiteral("pd-screens-channel-playing"));
    EXPECT_TRUE(waitForReplayEnd(program)) << program.describe().toStdString();
    // 3 s of recording; the bound leaves room for a loaded machine.
    const qint64 playedMs = played.elapsed();
    RecordProperty("played_ms", static_cast<int>(playedMs));
    EXPECT_GT(playedMs, 2000) << "a replay at speed 1 ran ahead of its stored time";
    EXPECT_LT(playedMs, cPdReplayMs);
    program.screenshot(QStringLiteral("pd-screens-channel"));
    // One channel control on the page: the channel overview's own.
    const QString channelControl =
        QStringLiteral("class=CommonDRELM::LayoutElements::PDChannelControl");
    EXPECT_FALSE(program
                     .text(PdNamed(QStringLiteral("contentPdChannel_REPLAY-legacy#0channel")) +
                           QStringLiteral(">") + channelControl)
                     .isNull())
        << program.describe().toStdString();
    EXPECT_TRUE(program.text(channelControl + QStringLiteral("#1")).isNull())
        << program.describe().toStdString();
    // The page's lower half, with the pulses and the pattern.
    failure = operate(program, {QStringLiteral("key"),
                                PdNamed(QStringLiteral("saMainWidgetContainer")) +
                                    QStringLiteral(">class=QScrollBar#1"),
                                QStringLiteral("End")});
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    program.screenshot(QStringLiteral("pd-screens-channel-diagrams"));
    // The charge of the file's larger pulse, and a plot under each diagram of the page.
    EXPECT_EQ(program.text(PdNamed(QStringLiteral("contentPdChannel_REPLAY-legacy#0channel")) +
                           QStringLiteral(">name=wSignalValue>name=numericLabel")),
              QStringLiteral("0.2 pC"))
        << program.describe().toStdString();
    for (const QString &diagram : {QStringLiteral("pulses"), QStringLiteral("pattern")}) {
        EXPECT_FALSE(
            program
                .text(PdNamed(QStringLiteral("contentPdChannel_REPLAY-legacy#0") + diagram) +
                      QStringLiteral(">class=QwtPlot"))
                .isNull())
            << diagram.toStdString() << program.describe().toStdString();
    }
    // A legacy file stores no overview; its pulses are of -0.1 and +0.2 pC.
    expectDiagramsOfTheFile(program, QStringLiteral("REPLAY-legacy"), -0.1, 0.2, false);

    // Each page, with the diagram elements that must show a plot on it.
    const QList<QPair<QString, QStringList>> pages{
        {QStringLiteral("Phase resolved"), {}},
        {QStringLiteral("Time resolved"),
         {QStringLiteral("CommonDRELM::LayoutElements::PDQtUtDiagram"),
          QStringLiteral("CommonDRELM::LayoutElements::PDQUDiagram")}},
        {QStringLiteral("Replay overview"),
         {QStringLiteral("CommonDRELM::LayoutElements::PDReplayOverviewDiagram")}},
        {QStringLiteral("Calibration"), {}}};
    for (const auto &page : pages) {
        failure = openDevicePage(program, QStringLiteral("REPLAY-legacy"), page.first);
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        program.screenshot(QStringLiteral("pd-screens-REPLAY-legacy-") +
                           QString(page.first).toLower().replace(' ', '-'));
        for (const QString &element : page.second) {
            EXPECT_FALSE(
                program.text(QStringLiteral("class=") + element + QStringLiteral(">class=QwtPlot"))
                    .isNull())
                << element.toStdString() << program.describe().toStdString();
        }
    }

    // The channel's calibration buttons open its calibration page.
    for (const QString &button :
         {QStringLiteral("btnGoToCalibration"), QStringLiteral("btnTvGoToCalibration")}) {
        SCOPED_TRACE(button.toStdString());
        failure =
            openDevicePage(program, QStringLiteral("REPLAY-legacy"), QStringLiteral("Channels"));
        if (failure.isEmpty())
            failure = operate(program, {QStringLiteral("click"), PdNamed(button)});
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        EXPECT_TRUE(program.waitForWidget(
            QStringLiteral("class=CommonDRELM::LayoutElements::PDChannelCalibration"), cPdScreenMs))
            << program.describe().toStdString();
    }

    // The application settings have a page of the PD configuration, with the recorder's folder.
    failure = operateAll(
        program,
        {{QStringLiteral("click"), QStringLiteral("class=QToolBoxButton&text=Ulvo Suite")},
         {QStringLiteral("click"), QStringLiteral("class=QAbstractButton&text=Open Settings")},
         {QStringLiteral("click"), PdNamed(QStringLiteral("btnApplicationSettings"))},
         {QStringLiteral("click"),
          PdNamed(QStringLiteral("widgetApplicationSettingsButtons")) +
              QStringLiteral(">class=QPushButton&text=Partial discharges")}});
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    QString folder;
    EXPECT_TRUE(program.waitForText(
        PdNamed(QStringLiteral("PDRecordConfiguration")) +
            QStringLiteral(">name=lblDataStoragePath"),
        [](const QString &text) { return !text.isEmpty(); }, cPdScreenMs, &folder))
        << program.describe().toStdString();
    program.screenshot(QStringLiteral("pd-screens-settings"));

    // Closing the replay's page releases it: its pages go, and the file opened again is the
    // same replay, not a second one.
    failure = operateAll(
        program,
        {{QStringLiteral("click"), QStringLiteral("class=QToolBoxButton&text=Partial discharges")},
         {QStringLiteral("click"),
          PdDevicePage(QStringLiteral("REPLAY-legacy"), QStringLiteral("Channels")) +
              QStringLiteral(">class=QToolButton")}});
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            return program
                .text(PdDevicePage(QStringLiteral("REPLAY-legacy"),
                                   QStringLiteral("Replay overview")))
                .isNull();
        },
        cPdScreenMs))
        << program.describe().toStdString();
    program.screenshot(QStringLiteral("pd-screens-closed"));
    failure = openReplay(program, file, QStringLiteral("REPLAY-legacy"));
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_TRUE(program.text(PdDeviceGroup(QStringLiteral("REPLAY-legacy-2"))).isNull());
    // A second replay has a group of its own, named whole, whose pages and close button are
    // reached beside the first replay's.
    const QString second = m_home.filePath(QStringLiteral("second.rud"));
    ASSERT_TRUE(Testing::WriteTestFile(second, PdRoadRudFile(50)));
    failure = openReplay(program, second, QStringLiteral("REPLAY-second"));
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    for (const QString &replay :
         {QStringLiteral("REPLAY-legacy"), QStringLiteral("REPLAY-second")}) {
        SCOPED_TRACE(replay.toStdString());
        failure = openDevicePage(program, replay, QStringLiteral("Calibration"));
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        EXPECT_FALSE(program
                         .text(PdDevicePage(replay, QStringLiteral("Channels")) +
                               QStringLiteral(">class=QToolButton"))
                         .isNull())
            << program.describe().toStdString();
    }
    program.screenshot(QStringLiteral("pd-screens-two-replays"));

    // The replay warns of the file's damaged record and of nothing else.
    const QStringList warnings =
        PdScreensWarnings(program, opened, {QStringLiteral("damaged records")});
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    ASSERT_TRUE(program.act({QStringLiteral("close")}));
    EXPECT_EQ(program.child().finish(cPdStartMs), 0) << program.describe().toStdString();
}

// A recording of an evaluated device, made in a process of its own, whose blocks were stored
// further apart than their periods last: the replay follows the stored time, shows where it
// stands on its bar and logs no warning for anything it lacks.
TEST_F(PdRoad, ARecordingReplaysAtThePaceOfItsStoredTimeAndShowsWhereItStands)
{
    const QString file = m_home.filePath(QStringLiteral("road.pdr"));
    qint64 storedMs = 0;
    {
        ::SuiteRoad::RoadChild recorder;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        recorder.start(Testing::BuildPath(QStringLiteral("bin/TrastorRecorderProcess")),
                       {QStringLiteral("--run-child"), QStringLiteral("evaluated-recording"), file},
                       environment, m_output + QStringLiteral("/recorder.err"),
                       m_output + QStringLiteral("/recorder.transcript"));
        int from = 0;
        QString line;
        ASSERT_TRUE(recorder.waitForLine(
            from, [](const QString &text) { return text.startsWith(QLatin1String("recorded ")); },
            cPdStartMs * 2, &line));
        storedMs = line.section(QLatin1Char(' '), 1).toLongLong();
        ASSERT_EQ(recorder.finish(cPdStartMs), 0);
    }
    ASSERT_GT(storedMs, 5000);

    RoadProgram program(m_home.path(), m_output, QStringLiteral("pd-recording"));
    ASSERT_TRUE(program.waitForReady(cPdStartMs)) << program.describe().toStdString();
    // The program's log from here on: what it logs about the replay.
    const qint64 opened = QFileInfo(program.logPath()).size();
    QString failure = openReplay(program, file, QStringLiteral("REPLAY-road"));
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    failure = startReplay(program, QStringLiteral("1.0x speed (default speed)"));
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    QElapsedTimer played;
    played.start();
    // While it plays the bar shows a position short of the recording's length.
    QString bar;
    EXPECT_TRUE(PdRoadWaitForPosition(
        program, [](int position, int length) { return length > 0 && position < length; }, &bar))
        << bar.toStdString() << program.describe().toStdString();
    program.screenshot(QStringLiteral("pd-recording-playing"));
    // While it plays, the phase-resolved page shows the charge of the recorded pulses, and the
    // overview page the details of the recording's header.
    failure =
        openDevicePage(program, QStringLiteral("REPLAY-road"), QStringLiteral("Phase resolved"));
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    QString charge;
    EXPECT_TRUE(program.waitForText(
        PdNamed(QStringLiteral("contentPdPhaseResolved_REPLAY-road#0view")) +
            QStringLiteral(">name=wSignalValue>name=numericLabel"),
        [](const QString &text) { return text == QLatin1String("5.0 pC"); }, cPdScreenMs, &charge))
        << charge.toStdString() << program.describe().toStdString();
    program.screenshot(QStringLiteral("pd-recording-phase-resolved-playing"));
    failure =
        openDevicePage(program, QStringLiteral("REPLAY-road"), QStringLiteral("Replay overview"));
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    QString recorded;
    EXPECT_TRUE(program.waitForText(
        PdNamed(QStringLiteral("labelDateTime")),
        [](const QString &text) {
            return text.startsWith(QLatin1String("Date and time: ")) &&
                   text.size() > int(qstrlen("Date and time: "));
        },
        cPdScreenMs, &recorded))
        << recorded.toStdString() << program.describe().toStdString();
    program.screenshot(QStringLiteral("pd-recording-overview-playing"));
    EXPECT_TRUE(waitForReplayEnd(program)) << program.describe().toStdString();
    const qint64 playedMs = played.elapsed();
    RecordProperty("played_ms", static_cast<int>(playedMs));
    RecordProperty("stored_ms", static_cast<int>(storedMs));
    EXPECT_NEAR(double(playedMs), double(storedMs), 0.05 * double(storedMs))
        << "a replay at speed 1 keeps the pace of its stored time";
    // Its bar ends at the recording's length, the stored time it played.
    const int storedSeconds = int(storedMs / 1000);
    EXPECT_TRUE(PdRoadWaitForPosition(
        program,
        [&](int position, int length) { return position == length && length == storedSeconds; },
        &bar))
        << bar.toStdString() << " for " << storedMs << " ms stored"
        << program.describe().toStdString();
    program.screenshot(QStringLiteral("pd-recording-channel"));

    failure = startReplay(program, QStringLiteral("As fast as possible"));
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_TRUE(waitForReplayEnd(program)) << program.describe().toStdString();
    // The channel's page shows the charge of the recorded pulses and the gain the recording
    // holds: the first of its levels.
    failure = openDevicePage(program, QStringLiteral("REPLAY-road"), QStringLiteral("Channels"));
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    const QString page = PdNamed(QStringLiteral("contentPdChannel_REPLAY-road#0channel"));
    EXPECT_TRUE(program.waitForText(
        page + QStringLiteral(">name=wSignalValue>name=numericLabel"),
        [](const QString &text) { return text == QLatin1String("5.0 pC"); }, cPdScreenMs, &charge))
        << charge.toStdString() << program.describe().toStdString();
    EXPECT_EQ(program.text(page + QStringLiteral(">class=QLineEdit&text=-6 dB")),
              QStringLiteral("-6 dB"))
        << program.describe().toStdString();
    // Its pulses are of -3 and +5 pC.
    expectDiagramsOfTheFile(program, QStringLiteral("REPLAY-road"), -3.0, 5.0, true);
    // The pattern counts them on its scale of 100 pC, in the rows of their charges (the channel
    // counts magnitudes unless it is set bipolar): the -3 pC pulses in the row of 3 pC or of -3
    // pC, the +5 pC ones in the row of 5 pC, each row 1/720 of the axis.
    {
        failure =
            openDevicePage(program, QStringLiteral("REPLAY-road"), QStringLiteral("Channels"));
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        const ::SuiteRoad::RoadPlot plot =
            program.plot(QStringLiteral("name=contentPdChannel_REPLAY-road#0pattern"));
        const QPair<double, double> axisPc = plot.axes.value(QStringLiteral("left"));
        const ::SuiteRoad::RoadPlotItem cells = PdRoadCurve(plot, QStringLiteral("Pattern"));
        EXPECT_DOUBLE_EQ(axisPc.second, 100.0) << program.describe().toStdString();
        const double rowPc = (axisPc.second - axisPc.first) / 720.0;
        EXPECT_NEAR(cells.yTo, 5.0, 1.01 * rowPc) << cells.yFrom << " - " << cells.yTo;
        EXPECT_NEAR(std::abs(cells.yFrom), 3.0, 1.01 * rowPc) << cells.yFrom << " - " << cells.yTo;
    }
    for (const QString &page : {QStringLiteral("Phase resolved"), QStringLiteral("Time resolved"),
                                QStringLiteral("Replay overview"), QStringLiteral("Calibration")}) {
        failure = openDevicePage(program, QStringLiteral("REPLAY-road"), page);
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        program.screenshot(QStringLiteral("pd-recording-REPLAY-road-") +
                           QString(page).toLower().replace(' ', '-'));
    }
    // Nothing the domain library logs about the replay is a warning.
    const QStringList warnings = PdScreensWarnings(program, opened);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    ASSERT_TRUE(program.act({QStringLiteral("close")}));
    EXPECT_EQ(program.child().finish(cPdStartMs), 0) << program.describe().toStdString();
}

// A legacy file of three records of 2 s, each of its own voltage, every period with a pulse of
// +0.2 pC and one of -0.1 pC, replayed as fast as possible and at its own speed onto pages first
// shown once it ended: the pulses diagram shows a period's two pulses, the bar the file's length,
// the time-resolved diagrams run over the file's time beside the voltages its records hold, and the
// overview has the charge over time the file does not store.
TEST_F(PdRoad, AReplayOfKnownRecordsEndsOnItsPulsesAndRunsOnItsTime)
{
    constexpr int periodsPerRecord = 100;
    const QVector<qint16> &peaks = cPdRoadKnownPeaks;
    QList<double> recordKv;
    for (const qint16 peak : peaks)
        recordKv.append(PdRoadRecordKv(peak, cPdRoadKnownVoltageFactor));
    const double fileMs = 1000.0 * periodsPerRecord * peaks.size() / 50;
    const QString file = m_home.filePath(QStringLiteral("known.rud"));
    ASSERT_TRUE(Testing::WriteTestFile(
        file, PdRoadRudFile(periodsPerRecord, cPdRoadKnownVoltageFactor, peaks)));
    const QString replay = QStringLiteral("REPLAY-known");
    const struct
    {
        const char *name;
        QString speed;
        // How far before the file's end the charge over time may stop: its time counts from its
        // first point, which comes a step of its grid into the file at the file's pace, and later
        // when the replay outruns the start of the evaluation.
        double nearEndMs;
    } rows[] = {{"fast", QStringLiteral("As fast as possible"), 2000.0},
                {"paced", QStringLiteral("1.0x speed (default speed)"), 600.0}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const double nearEndMs = row.nearEndMs;
        RoadProgram program(m_home.path(), m_output, QStringLiteral("pd-known-") + row.name);
        ASSERT_TRUE(program.waitForReady(cPdStartMs)) << program.describe().toStdString();
        QString failure = openReplay(program, file, replay);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        failure = startReplay(program, row.speed);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        EXPECT_TRUE(waitForReplayEnd(program)) << program.describe().toStdString();
        const int fileSeconds = int(fileMs / 1000);
        QString bar;
        EXPECT_TRUE(PdRoadWaitForPosition(
            program,
            [&](int position, int length) { return position == length && length == fileSeconds; },
            &bar))
            << bar.toStdString();
        failure = operate(program, {QStringLiteral("key"),
                                    PdNamed(QStringLiteral("saMainWidgetContainer")) +
                                        QStringLiteral(">class=QScrollBar#1"),
                                    QStringLiteral("End")});
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        program.screenshot(QStringLiteral("pd-known-%1-channel").arg(row.name));
        const ::SuiteRoad::RoadPlotItem pulses =
            PdRoadCurve(program.plot(QStringLiteral("name=contentPdChannel_") + replay +
                                     QStringLiteral("#0pulses")),
                        QStringLiteral("Pulses"));
        EXPECT_EQ(pulses.points, 2) << program.describe().toStdString();
        EXPECT_NEAR(pulses.yTo, 0.2, 0.005);

        failure = openDevicePage(program, replay, QStringLiteral("Time resolved"));
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        const QString overTime =
            QStringLiteral("class=CommonDRELM::LayoutElements::PDQtUtDiagram>class=QwtPlot");
        const QString overVoltage =
            QStringLiteral("class=CommonDRELM::LayoutElements::PDQUDiagram>class=QwtPlot");
        ::SuiteRoad::RoadPlotItem charge;
        ::SuiteRoad::RoadPlotItem voltage;
        ::SuiteRoad::RoadPlotItem chargeOverVoltage;
        Testing::WaitUntil(
            [&] {
                const ::SuiteRoad::RoadPlot plot = program.plot(overTime);
                charge = PdRoadCurve(plot, QStringLiteral("Charge"));
                voltage = PdRoadCurve(plot, QStringLiteral("Voltage"));
                chargeOverVoltage =
                    PdRoadCurve(program.plot(overVoltage), QStringLiteral("Charge over voltage"));
                // The axes follow the curves after their time-out; the curves then load anew.
                return charge.xTo >= fileMs - nearEndMs && voltage.yTo >= 0.99 * recordKv.last() &&
                       chargeOverVoltage.xTo >= 0.99 * recordKv.last();
            },
            cPdScreenMs);
        program.screenshot(QStringLiteral("pd-known-%1-time-resolved").arg(row.name));
        // Over the file's time from its start, not the time the replay took, beside the voltages
        // of the records only.
        EXPECT_GT(charge.points, 0) << program.describe().toStdString();
        EXPECT_EQ(charge.xFrom, 0.0);
        EXPECT_LE(charge.xTo, fileMs);
        EXPECT_GE(charge.xTo, fileMs - nearEndMs) << "the curve reaches the file's end";
        EXPECT_GE(voltage.yFrom, 0.99 * recordKv.first()) << voltage.yFrom << " kV";
        EXPECT_LE(voltage.yTo, 1.01 * recordKv.last()) << voltage.yTo << " kV";
        EXPECT_GE(voltage.yTo, 0.99 * recordKv.last()) << "the last record's voltage";
        EXPECT_GE(chargeOverVoltage.xFrom, 0.99 * recordKv.first()) << chargeOverVoltage.xFrom;
        EXPECT_LE(chargeOverVoltage.xTo, 1.01 * recordKv.last()) << chargeOverVoltage.xTo;
        EXPECT_GE(chargeOverVoltage.xTo, 0.99 * recordKv.last()) << chargeOverVoltage.xTo;
        // Each point of the voltage over time carries the voltage of the record its time falls
        // in, and each point of the charge over voltage one of the records' voltages.
        QList<QPointF> voltagePoints;
        QList<QPointF> chargeOverVoltagePoints;
        Testing::WaitUntil(
            [&] {
                voltagePoints = PdRoadPoints(program, overTime, QStringLiteral("Voltage"));
                chargeOverVoltagePoints =
                    PdRoadPoints(program, overVoltage, QStringLiteral("Charge over voltage"));
                return !voltagePoints.isEmpty() && !chargeOverVoltagePoints.isEmpty();
            },
            cPdScreenMs);
        const QString offRecords =
            PdScreensVoltagesOffTheirRecords(voltagePoints, recordKv, fileMs / peaks.size(), 20.0);
        EXPECT_TRUE(offRecords.isEmpty()) << offRecords.toStdString();
        EXPECT_FALSE(chargeOverVoltagePoints.isEmpty()) << program.describe().toStdString();
        for (const QPointF &point : qAsConst(chargeOverVoltagePoints)) {
            EXPECT_TRUE(std::any_of(
                recordKv.cbegin(), recordKv.cend(),
                [&point](const double &kv) { return std::abs(point.x() - kv) <= 0.01 * kv; }))
                << point.x() << " kV of the charge over voltage is no record's voltage";
        }

        failure = openDevicePage(program, replay, QStringLiteral("Replay overview"));
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        ::SuiteRoad::RoadPlotItem overview;
        Testing::WaitUntil(
            [&] {
                overview =
                    PdRoadCurve(program.plot(QStringLiteral(
                                    "class=CommonDRELM::LayoutElements::PDReplayOverviewDiagram")),
                                QStringLiteral("Charge"));
                return overview.xTo >= fileMs - nearEndMs;
            },
            cPdScreenMs);
        program.screenshot(QStringLiteral("pd-known-%1-overview").arg(row.name));
        EXPECT_GT(overview.points, 0) << program.describe().toStdString();
        EXPECT_LE(overview.xTo, fileMs);
        EXPECT_GE(overview.xTo, fileMs - nearEndMs);
        std::printf("road pd known %s: pulses %d, charge over time %d points over %g-%g ms of "
                    "%g ms, voltage %.2f-%.2f kV, overview %d points\n",
                    row.name, pulses.points, charge.points, charge.xFrom, charge.xTo, fileMs,
                    voltage.yFrom, voltage.yTo, overview.points);
        ASSERT_TRUE(program.act({QStringLiteral("close")}));
        EXPECT_EQ(program.child().finish(cPdStartMs), 0) << program.describe().toStdString();
    }
}

} // namespace
} // namespace SuiteRoadTests
