// The road's stages around the link: the reconnect after a loss, the link cut during a shot, the
// wait for a shot and the test gone on with after a reconnect.
#include "RoadStages.h"

#include "Testing/Helpers.h"

#include <cstdio>

namespace SuiteRoadTests {

QString SuiteRoad::reconnect(RoadProgram &program, int *from)
{
    Road road(program);
    const QString stage = QStringLiteral("reconnect");
    // The connection's entry in the list offers to reconnect once the program saw the loss.
    const QString entry =
        QStringLiteral("class=CommonDRELM::Widgets::Connection::DeviceConnection");
    const QString button =
        entry + QStringLiteral(">name=lblConnectionParameter&contains=Reconnect");
    QString failure =
        road.open(stage, QStringLiteral("Connection manager"), QStringLiteral("Connections"));
    if (failure.isEmpty() && !program.waitForWidget(button, cConnectMs))
        failure = road.stop(stage, QStringLiteral("no Reconnect after the link went"));
    program.screenshot(QStringLiteral("disconnected"));
    m_relay.restore();
    *from = m_relay.mark();
    if (failure.isEmpty())
        failure = road.click(stage, button);
    int at = *from;
    // A test set of protocol 2 has no serial number to ask for: its version reply tells.
    QString versionReply;
    int replyAt = *from;
    const bool versionKnown = m_relay.waitForLine(
        replyAt,
        [&versionReply](const QString &line) {
            if (!line.startsWith(QLatin1String("reply 0x01")))
                return false;
            versionReply = line;
            return true;
        },
        cConnectMs);
    const QByteArray version =
        QByteArray::fromHex(versionReply.section(QStringLiteral(" payload "), 1).toLatin1());
    const bool serialAsked = !versionKnown || version.size() < 2 || quint8(version.at(1)) >= 3;
    for (const auto &asked :
         {std::make_pair("01", "get_version"), std::make_pair("2e", "get_serial_number"),
          std::make_pair("0a", "get_hardware_parameter")}) {
        if (!serialAsked && QLatin1String(asked.first) == QLatin1String("2e"))
            continue;
        if (failure.isEmpty() && !m_relay.waitForLine(
                                     at,
                                     [&asked](const QString &line) {
                                         return line.startsWith(QStringLiteral("request 0x") +
                                                                QLatin1String(asked.first));
                                     },
                                     cConnectMs))
            failure = road.stop(
                stage,
                QStringLiteral("no %1 after the reconnect").arg(QLatin1String(asked.second)));
    }
    if (failure.isEmpty())
        failure = road.answerUntil(
            QStringLiteral("identified again"),
            {{QStringLiteral("Confirm safety rules"), QStringLiteral("OK")}},
            [&] {
                return !program
                            .text(Named(QStringLiteral("LayoutClientControl")) +
                                  QStringLiteral(">class=QAbstractButton&text=") + m_serial)
                            .isNull() ||
                       program.text(entry + QStringLiteral(">name=lblDeviceInformation"))
                           .contains(QStringLiteral("#") + m_serial);
            },
            cConnectMs, nullptr);
    program.screenshot(QStringLiteral("reconnected"));
    return failure;
}

QString SuiteRoad::cutDuringAShot(RoadProgram &program, int *cut)
{
    m_shotsFrom = m_relay.mark();
    QString failure = waitForShot(program, false);
    if (!failure.isEmpty())
        return failure;
    shotsTaken(program);
    *cut = m_lastShot;
    m_relay.cut();
    Road road(program);
    const QString stage = QStringLiteral("link lost");
    failure = road.open(stage, QStringLiteral("Measurement"), m_serial);
    QString shown;
    if (failure.isEmpty() &&
        !program.waitForText(
            Named(QStringLiteral("lblTimeToNextShot")),
            [](const QString &text) {
                return text.startsWith(QLatin1String("The connection to the test set is lost."));
            },
            cConnectMs, &shown))
        failure = road.stop(stage, QStringLiteral("the page says \"%1\"").arg(shown));
    // The live diagram says that the test is held, not that a shot is in progress.
    const QString wait = Named(QStringLiteral("lblWaitForData"));
    if (failure.isEmpty() && !program.text(wait).isNull() &&
        !program.waitForText(
            wait,
            [](const QString &text) {
                return !text.startsWith(QLatin1String("Please wait, measurement is in progress"));
            },
            cQuickLookMs, &shown))
        failure = road.stop(stage, QStringLiteral("the live diagram says \"%1\"").arg(shown));
    program.screenshot(QStringLiteral("link-lost"));
    return failure;
}

QString SuiteRoad::waitForShot(RoadProgram &program, bool charging)
{
    Road road(program);
    int at = m_shotsFrom;
    bool started = false;
    bool heard = false;
    return road.answerUntil(
        QStringLiteral("shot started"), cTestDialogs,
        [&] {
            started = started || m_relay.waitForLine(at, MeasurementStart, 0);
            heard = started && (!charging || heard || m_relay.waitForLine(at, ChargingStatus, 0));
            return heard;
        },
        cShotMs, nullptr);
}

QString SuiteRoad::goOn(RoadProgram &program)
{
    Road road(program);
    const QString stage = QStringLiteral("go on");
    int at = m_relay.mark();
    QString failure = road.open(stage, QStringLiteral("Measurement"), m_serial);
    if (!failure.isEmpty())
        return failure;
    const QString testButton = Named(QStringLiteral("btnAutomaticTestStartStop"));
    const QString storage = Named(QStringLiteral("btnStorage"));
    const QString pause = Named(QStringLiteral("btnPauseTest"));
    QString shown;
    // The simple mode's page comes back with the test held, or with the test ended; the
    // measurement file's page stays where no test is left to show. The pause is read once its
    // page shows, with the test's button: read before, it is not seen on a page that shows
    // right after.
    if (!Testing::WaitUntil(
            [&] {
                shown = program.text(testButton);
                if (shown == QLatin1String("Finish Test") &&
                    program.text(pause) == QLatin1String("Go on with test"))
                    shown = QStringLiteral("Go on with test");
                if (shown.isNull())
                    shown = program.text(storage);
                return shown == QLatin1String("Go on with test") ||
                       shown == QLatin1String("Begin Test") ||
                       shown == QLatin1String("Finish Test") ||
                       shown == QLatin1String("Start DAC measurement");
            },
            cScreenMs))
        shown = program.text(storage);
    std::printf("road: after the reconnect the device's page offers \"%s\"\n", qPrintable(shown));
    std::fflush(stdout);
    if (shown == QLatin1String("Start DAC measurement"))
        return runTest(program, 1);
    // The test held for the lost link goes on at its step.
    if (shown == QLatin1String("Go on with test")) {
        failure = road.click(stage, pause);
        return failure.isEmpty() ? waitForShotRead(program, at) : failure;
    }
    if (shown == QLatin1String("Stop DAC measurement"))
        failure = road.click(stage, QStringLiteral("class=QPushButton&text=Single Side"));
    // The test the loss ended takes no more shots: the operator finishes it and begins another.
    const bool finishing = failure.isEmpty() && shown == QLatin1String("Finish Test");
    if (finishing)
        failure = road.click(stage, testButton);
    const QMap<QString, QString> &answers = cFinishDialogs;
    const QString missingVoltage = Named(QStringLiteral("lblMissingHighVoltage"));
    // Finishing leaves the operator's switch on: the next test is begun with it.
    if (failure.isEmpty())
        failure = road.answerUntil(
            stage, answers,
            [&] {
                return program.text(missingVoltage).isNull() &&
                       program.text(testButton) == QLatin1String("Begin Test");
            },
            cConnectMs, nullptr);
    if (failure.isEmpty()) {
        program.screenshot(QStringLiteral("begin-again"));
        failure = road.click(stage, testButton);
    }
    if (!failure.isEmpty())
        return failure;
    return waitForShotRead(program, at);
}

QString SuiteRoad::waitForShotRead(RoadProgram &program, int from)
{
    Road road(program);
    bool shot = false;
    return road.answerUntil(
        QStringLiteral("go on"), cTestDialogs,
        [&] {
            shot = shot || m_relay.waitForLine(
                               from,
                               [](const QString &line) {
                                   return line.startsWith(QLatin1String("request 0x20"));
                               },
                               0);
            return shot;
        },
        cShotMs, nullptr);
}

} // namespace SuiteRoadTests
