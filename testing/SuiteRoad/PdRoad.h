#pragma once

// The PD road cases' fixture and the recordings they open.
#include "RoadProcess.h"

#include <QByteArray>
#include <QDataStream>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

#include <gtest/gtest.h>

namespace SuiteRoadTests {

// One record of a RUD block: periods of 100 samples at 5 kHz, pulses of rising position.
struct PdRoadRecord
{
    qint16 periods = 0;
    quint16 inputRange = 2;
    QVector<qint16> positions;
};

// A version-3 RUD file of one block of five records; the second has an input range outside the
// table, which makes it damaged.
inline QByteArray PdRoadRudFile(const int &periodsPerRecord)
{
    QVector<qint16> positions;
    for (int period = 0; period < periodsPerRecord; ++period)
        positions << qint16(period * 100 + 10) << qint16(period * 100 + 60);
    const PdRoadRecord good{qint16(periodsPerRecord), 2, positions};
    PdRoadRecord damaged = good;
    damaged.inputRange = 9;
    const QList<PdRoadRecord> records{good, damaged, good, good, PdRoadRecord()};
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    out << qint32(3) << qint32(14) << qint32(2024) << qint32(9) << qint32(26) << qint32(53);
    QByteArray comment("road replay");
    comment.append(QByteArray(255 - comment.size(), '\0'));
    out.writeRawData(comment.constData(), 255);
    out << qint32(1);
    out.writeRawData(QByteArray(24, '\0').constData(), 24);
    out << 1.0 << 50.0 << 5000.0;
    for (const PdRoadRecord &record : records)
        out << quint16(record.positions.size()) << record.periods << qint16(0) << 0.01
            << record.inputRange << qint16(1000) << qint16(100) << qint32(0);
    for (int member = 0; member < 3; ++member) {
        for (const PdRoadRecord &record : records) {
            for (int index = 0; index < record.positions.size(); ++index)
                out << (member == 0   ? record.positions.at(index)
                        : member == 1 ? qint16(index % 2 ? -20 : 40)
                                      : qint16(100));
        }
    }
    QByteArray epilog;
    QDataStream tail(&epilog, QIODevice::WriteOnly);
    tail.setByteOrder(QDataStream::LittleEndian);
    tail.setFloatingPointPrecision(QDataStream::DoublePrecision);
    tail.writeRawData("rud", 3);
    tail << qint8(0) << qint8(0) << 123.5 << 12.25 << 7.5 << quint32(1000) << qint32(0) << qint32(0)
         << qint32(0) << qint32(0);
    for (int m = 0; m < 4096; ++m)
        tail << m * 0.5;
    epilog.append(QByteArray(32842 - epilog.size(), '\0'));
    epilog[32837] = 'N';
    epilog[32838] = 'B';
    out.writeRawData(epilog.constData(), epilog.size());
    return data;
}

using ::SuiteRoad::RoadProgram;

constexpr int cPdStartMs = 60000;
constexpr int cPdScreenMs = 30000;
constexpr int cPdReplayMs = 60000;

inline QString PdNamed(const QString &name)
{
    return QStringLiteral("name=") + name;
}

class PdRoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_output = ::SuiteRoad::OutputFolder(
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    // A driver command on a widget once it shows; the failure, or empty.
    QString operate(RoadProgram &program, const QStringList &command)
    {
        if (!program.waitForWidget(command.value(1), cPdScreenMs))
            return QStringLiteral("no widget ") + command.value(1) + program.describe();
        QString failure;
        if (!program.act(command, &failure))
            return command.join(QLatin1Char(' ')) + QStringLiteral(": ") + failure +
                   program.describe();
        return QString();
    }

    // Driver commands one after the other, up to the first that fails; its failure, or empty.
    QString operateAll(RoadProgram &program, const QList<QStringList> &commands)
    {
        for (const QStringList &command : commands) {
            const QString failure = operate(program, command);
            if (!failure.isEmpty())
                return failure;
        }
        return QString();
    }
    // The replay page of the PD application.
    QString openReplayPage(RoadProgram &program)
    {
        return operateAll(
            program,
            {{QStringLiteral("click"),
              QStringLiteral("class=QToolBoxButton&text=Partial discharges")},
             {QStringLiteral("click"), PdNamed(QStringLiteral("LayoutClientControl")) +
                                           QStringLiteral(">class=QAbstractButton&text=Replay")}});
    }
    // The file chosen in the open-file dialog of the replay page.
    QString chooseReplayFile(RoadProgram &program, const QString &file)
    {
        return operateAll(program,
                          {{QStringLiteral("click"), PdNamed(QStringLiteral("btnOpenFile"))},
                           {QStringLiteral("type"), PdNamed(QStringLiteral("fileNameEdit")), file},
                           {QStringLiteral("key"), PdNamed(QStringLiteral("fileNameEdit")),
                            QStringLiteral("Return")}});
    }

    // The file opened on the replay page and the page of its replay shown; the failure, or empty.
    QString openReplay(RoadProgram &program, const QString &file, const QString &page)
    {
        QString failure = openReplayPage(program);
        if (failure.isEmpty())
            failure = chooseReplayFile(program, file);
        if (failure.isEmpty())
            failure = operate(program, {QStringLiteral("click"),
                                        PdNamed(QStringLiteral("LayoutClientControl")) +
                                            QStringLiteral(">class=QAbstractButton&text=") + page});
        return failure;
    }
    // The replay started at the speed of that entry; the failure, or empty.
    QString startReplay(RoadProgram &program, const QString &speed)
    {
        return operateAll(
            program, {{QStringLiteral("pick"), PdNamed(QStringLiteral("cbReplaySpeed")), speed},
                      {QStringLiteral("click"), PdNamed(QStringLiteral("btnStartStopReplay"))}});
    }
    // Whether the start button offers a start again: the replay ran to its end.
    bool waitForReplayEnd(RoadProgram &program)
    {
        return program.waitForText(
            PdNamed(QStringLiteral("btnStartStopReplay")),
            [](const QString &text) { return text == QLatin1String("Start replay"); }, cPdReplayMs);
    }

    QTemporaryDir m_home;
    QString m_output;
};

} // namespace SuiteRoadTests
