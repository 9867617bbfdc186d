// The fake test set as a client on 127.0.0.1 sees it: the operator's high-voltage switch and a
// held error in the status word, switch_hv_off, an error in the middle of a shot, and the program
// that tells the port it took.
#include <FakeTestSet/FakeTestSet.h>
#include <Testing/Helpers.h>

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QtEndian>

namespace FakeTestSetTests {
namespace {

using Testing::FakeTestSet;

constexpr int cReplyMs = 5000;

// A client of the fake: sends a frame and reads the payload of the reply.
class FakeClient
{
public:
    explicit FakeClient(quint16 port) { m_socket.connectToHost(QStringLiteral("127.0.0.1"), port); }

    QByteArray ask(quint8 code, const QByteArray &payload = QByteArray())
    {
        m_socket.write(FakeTestSet::MakeFrame(code, payload));
        return next();
    }
    // The payload of the next frame that comes.
    QByteArray next()
    {
        QByteArray reply;
        Testing::WaitUntil(
            [&] {
                m_buffer += m_socket.readAll();
                if (m_buffer.size() < 8)
                    return false;
                const quint32 length = qFromBigEndian<quint32>(m_buffer.constData() + 1);
                if (quint32(m_buffer.size()) < 8 + length)
                    return false;
                reply = m_buffer.mid(8, int(length));
                m_buffer.remove(0, 8 + int(length));
                return true;
            },
            cReplyMs);
        return reply;
    }
    quint16 statusWord()
    {
        const QByteArray reply = ask(FakeTestSet::GetStatus);
        return reply.size() >= 3 ? qFromBigEndian<quint16>(reply.constData() + 1) : 0xFFFF;
    }

private:
    QTcpSocket m_socket;
    QByteArray m_buffer;
};

TEST(FakeTestSet, HighVoltageSwitchIsTheOperatorsAndSwitchHvOffEndsOnlyTheCharging)
{
    FakeTestSet testSet;
    testSet.setChargingMilliseconds(60000);
    ASSERT_TRUE(testSet.start());
    FakeClient client(testSet.port());
    EXPECT_EQ(client.statusWord(), FakeTestSet::Idle);

    testSet.setHighVoltageOn(true);
    EXPECT_EQ(client.statusWord(), FakeTestSet::Idle | FakeTestSet::HighVoltageOn);

    testSet.raiseError(32, 0x02000000u);
    EXPECT_EQ(client.statusWord(),
              FakeTestSet::Idle | FakeTestSet::HighVoltageOn | FakeTestSet::ErrorBit);
    EXPECT_EQ(client.ask(FakeTestSet::GetError).toHex(), QByteArray("000000002002000000"));
    // A held error refuses a start; a stop clears it.
    EXPECT_EQ(client.ask(FakeTestSet::StartStopMeasurement, QByteArray(1, '\x02')).toHex(),
              QByteArray("ff"));
    EXPECT_EQ(client.ask(FakeTestSet::StartStopMeasurement, QByteArray(1, '\0')).toHex(),
              QByteArray("00"));
    EXPECT_EQ(client.ask(FakeTestSet::GetError).toHex(), QByteArray("000000000000000000"));
    EXPECT_EQ(client.statusWord(), FakeTestSet::Idle | FakeTestSet::HighVoltageOn);

    // The suite's switch_hv_off (command byte 0x06, value "1") ends the charging; the operator's
    // switch stays on.
    EXPECT_EQ(client.ask(FakeTestSet::StartStopMeasurement, QByteArray(1, '\x02')).toHex(),
              QByteArray("00"));
    EXPECT_EQ(client.statusWord(), FakeTestSet::Charging | FakeTestSet::HighVoltageOn);
    int switchedOff = 0;
    QObject::connect(&testSet, &FakeTestSet::highVoltageSwitched, &testSet,
                     [&](bool on) { switchedOff += on ? 0 : 1; });
    EXPECT_EQ(client.ask(FakeTestSet::CustomCommand, QByteArray::fromHex("0631")).toHex(),
              QByteArray("0006"));
    EXPECT_EQ(switchedOff, 0);
    EXPECT_TRUE(testSet.highVoltageOn());
    EXPECT_EQ(client.statusWord(), FakeTestSet::Idle | FakeTestSet::HighVoltageOn);
    testSet.setHighVoltageOn(false);
    EXPECT_EQ(switchedOff, 1);
    EXPECT_EQ(client.statusWord(), FakeTestSet::Idle);
}

// An error raised in the middle of a shot ends it as a safety shutdown does: idle with the error
// bit, voltage 0, the operator's switch untouched.
TEST(FakeTestSet, ErrorDuringAShotEndsItInItsPhase)
{
    struct Row
    {
        const char *name;
        FakeTestSet::ShotPhase phase;
        quint16 before;
    };
    for (const Row row :
         {Row{"charging", FakeTestSet::ShotPhase::Charging, FakeTestSet::Charging},
          Row{"triggering", FakeTestSet::ShotPhase::Triggering, FakeTestSet::Triggering},
          Row{"transfer", FakeTestSet::ShotPhase::Transfer, FakeTestSet::Done}}) {
        SCOPED_TRACE(row.name);
        FakeTestSet testSet;
        testSet.setHighVoltageOn(true);
        testSet.setChargingMilliseconds(row.phase == FakeTestSet::ShotPhase::Charging ? 400 : 0);
        testSet.setTriggeringMilliseconds(row.phase == FakeTestSet::ShotPhase::Triggering ? 400
                                                                                          : 0);
        testSet.setPacketDataBytes(1 << 20);
        ASSERT_TRUE(testSet.start());
        FakeClient client(testSet.port());
        // Target voltage 10.00 kV.
        client.ask(FakeTestSet::SetMeasurementParameter, QByteArray::fromHex("0000000000000"
                                                                             "3e8"));
        testSet.raiseErrorDuringShot(32, 0x02000000u, row.phase);
        QSignalSpy raised(&testSet, &FakeTestSet::errorRaisedDuringShot);
        EXPECT_EQ(client.ask(FakeTestSet::StartStopMeasurement, QByteArray(1, '\x02')).toHex(),
                  QByteArray("00"));
        if (row.phase != FakeTestSet::ShotPhase::Triggering)
            EXPECT_EQ(client.statusWord() & ~FakeTestSet::HighVoltageOn, row.before);
        // The data go to a client of their own.
        FakeClient transfer(testSet.port());
        if (row.phase == FakeTestSet::ShotPhase::Transfer)
            EXPECT_FALSE(transfer.ask(FakeTestSet::GetData, QByteArray(1, '\x01')).isEmpty());
        EXPECT_TRUE(Testing::WaitUntil([&] { return !raised.isEmpty(); }, 2000));
        const QByteArray status = client.ask(FakeTestSet::GetStatus);
        ASSERT_GE(status.size(), 5);
        EXPECT_EQ(qFromBigEndian<quint16>(status.constData() + 1),
                  FakeTestSet::Idle | FakeTestSet::HighVoltageOn | FakeTestSet::ErrorBit);
        EXPECT_EQ(qFromBigEndian<quint16>(status.constData() + 3), 0) << "no voltage left";
        EXPECT_EQ(client.ask(FakeTestSet::GetError).toHex(), QByteArray("000000002002000000"));
    }
}

TEST(FakeTestSet, ReportsTheAdcFrequencyItWasGiven)
{
    FakeTestSet testSet;
    testSet.setAdcFrequency(1e6);
    ASSERT_TRUE(testSet.start());
    FakeClient client(testSet.port());
    // Hardware parameter 2: the ADC frequency in hundredths of a MHz.
    EXPECT_EQ(client.ask(FakeTestSet::GetHardwareParameter, QByteArray(1, '\x02')).toHex(),
              QByteArray("00020064"));
}

// Each reply is told as it was made: the bytes the client receives, among them the status words
// of a shot charging and then done.
TEST(FakeTestSet, TellsEachReplyAsTheClientReceivesIt)
{
    FakeTestSet testSet;
    testSet.setChargingMilliseconds(150);
    ASSERT_TRUE(testSet.start());
    FakeClient client(testSet.port());
    QList<QPair<quint8, QByteArray>> made;
    QObject::connect(&testSet, &FakeTestSet::replyMade, &testSet,
                     [&](quint8 code, const QByteArray &frames) {
                         made.append({code, frames});
                     });
    QList<QPair<quint8, QByteArray>> received;
    const auto ask = [&](quint8 code, const QByteArray &payload) {
        const QByteArray reply = client.ask(code, payload);
        received.append({code, FakeTestSet::MakeFrame(code, reply)});
        return reply.size() >= 3 ? qFromBigEndian<quint16>(reply.constData() + 1) : 0;
    };
    ask(FakeTestSet::StartStopMeasurement, QByteArray(1, '\x02'));
    EXPECT_EQ(ask(FakeTestSet::GetStatus, QByteArray()), FakeTestSet::Charging);
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return ask(FakeTestSet::GetStatus, QByteArray()) == FakeTestSet::Done; }, cReplyMs));
    EXPECT_EQ(made, received);
}

// The faults of a misbehaving test set: a reply of another length than its message's, and a
// transfer whose packets always announce one more.
TEST(FakeTestSet, RepliesOfAnotherLengthAndAnEndlessTransfer)
{
    FakeTestSet testSet;
    ASSERT_TRUE(testSet.start());
    FakeClient client(testSet.port());
    testSet.resizeNextReply(FakeTestSet::GetStatus, 12);
    const QByteArray longer = client.ask(FakeTestSet::GetStatus);
    ASSERT_EQ(longer.size(), 12);
    EXPECT_EQ(longer.mid(8), QByteArray(4, char(0xAA)));
    const QByteArray usual = client.ask(FakeTestSet::GetStatus);
    EXPECT_EQ(usual.size(), 8);
    EXPECT_EQ(usual.left(3), longer.left(3)) << "the same reply, cut or padded";
    testSet.resizeNextReply(FakeTestSet::GetStatus, 1);
    EXPECT_EQ(client.ask(FakeTestSet::GetStatus), QByteArray(1, '\0'));

    testSet.streamEndlessDataTransfer(16);
    QByteArray packet = client.ask(FakeTestSet::GetData);
    for (int index = 0; index < 1000; ++index, packet = client.next()) {
        ASSERT_EQ(packet.toHex().left(8), QByteArray("00020001")) << "packet " << index;
        ASSERT_EQ(packet.size(), 4 + 16);
    }
    EXPECT_GE(testSet.endlessPacketsSent(), 1000);
}

// The program on port 0 says where it listens; the operator's switch and a drop on its input
// reach a client.
// The TDR trace of a cable: the pulse at sample 100, its reflection back from the cable's end
// after the way there and back, both as long in time at every ADC frequency (at least a sample).
TEST(FakeTestSet, TheTdrPulseComesBackFromTheCablesEnd)
{
    struct Case
    {
        double adcFrequency;
        double length;
        double velocity;
        int reflection;
        int pulseSamples;
    };
    for (const Case &cable : {Case{1e8, 750.0, 150.0, 1100, 10}, Case{1e6, 8500.0, 170.0, 200, 1},
                              Case{1e6, 1020.0, 170.0, 112, 1}}) {
        FakeTestSet testSet;
        testSet.setAdcFrequency(cable.adcFrequency);
        testSet.setCable(cable.length, cable.velocity);
        const QVector<qint16> trace = testSet.tdrTrace();
        QList<int> onsets;
        for (int i = 1; i < trace.size(); ++i) {
            if (trace.at(i) != 0 && trace.at(i - 1) == 0)
                onsets << i;
        }
        EXPECT_EQ(onsets, (QList<int>{100, cable.reflection})) << cable.length;
        EXPECT_EQ(trace.at(100 + cable.pulseSamples - 1), 12000) << cable.length;
        EXPECT_EQ(trace.at(100 + cable.pulseSamples), 0) << cable.length;
        EXPECT_EQ(trace.at(cable.reflection), 5000) << cable.length;
    }
}

TEST(FakeTestSet, ProgramOnPortZeroTellsItsPortAndTakesTheOperatorsActions)
{
    QProcess program;
    program.start(Testing::BuildPath(QStringLiteral("bin/FakeTestSet")),
                  {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--high-voltage"),
                   QStringLiteral("on"), QStringLiteral("--reply-delay"), QStringLiteral("20")});
    ASSERT_TRUE(program.waitForStarted(cReplyMs));
    const QRegularExpression listening(QStringLiteral("listening on dac://127\\.0\\.0\\.1:(\\d+)"));
    QString first;
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            if (program.canReadLine())
                first = QString::fromUtf8(program.readLine());
            return !first.isEmpty();
        },
        cReplyMs));
    const QRegularExpressionMatch match = listening.match(first);
    ASSERT_TRUE(match.hasMatch()) << first.toStdString();
    EXPECT_TRUE(first.contains(QLatin1String(" replies after 20 ms"))) << first.toStdString();
    FakeClient client(quint16(match.captured(1).toUInt()));
    const quint16 ready = FakeTestSet::Idle | FakeTestSet::HighVoltageReady;
    EXPECT_EQ(client.statusWord(), ready | FakeTestSet::HighVoltageOn);

    program.write("hv off\nerror 48 7\n");
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return client.statusWord() == (ready | FakeTestSet::ErrorBit); }, cReplyMs));
    EXPECT_EQ(client.ask(FakeTestSet::GetError).toHex(), QByteArray("000000003000000007"));
    program.kill();
    program.waitForFinished(cReplyMs);
}

} // namespace
} // namespace FakeTestSetTests
