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
#include <QRegularExpression>
#include <QTemporaryDir>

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
    failure = operate(program, {QStringLiteral("click"),
                                PdNamed(QStringLiteral("LayoutClientControl")) +
                                    QStringLiteral(">class=QAbstractButton&text=REPLAY-legacy")});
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
    EXPECT_TRUE(Testing::ReadTestFile(m_home.filePath(QStringLiteral("config/Trastor/known_hosts")))
                    .contains(QStringLiteral("[127.0.0.1]:%1").arg(device.port()).toLatin1()));
    ASSERT_TRUE(program.act({QStringLiteral("close")}));
    EXPECT_EQ(program.child().finish(cPdStartMs), 0) << program.describe().toStdString();
}

} // namespace
} // namespace SuiteRoadTests
