#pragma once

// The PD road cases' fixture and the recordings they open.
#include "RoadProcess.h"

#include "Testing/Helpers.h"

#include <QByteArray>
#include <QDataStream>
#include <QList>
#include <QPointF>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

#include <cmath>
#include <cstdio>
#include <functional>

#include <gtest/gtest.h>

namespace SuiteRoadTests {

// One record of a RUD block: periods of 100 samples at 5 kHz, pulses at their sample positions
// from the record's start, with their raw charges (each a step of half the charge scale, pC).
struct PdRoadRecord
{
    qint16 periods = 0;
    quint16 inputRange = 2;
    qint16 peakVoltage = 1000;
    QVector<qint16> positions;
    QVector<qint16> charges;
    double chargeScale = 0.01;
};

// A version-3 RUD file of blocks of five records each.
inline QByteArray PdRoadRudFileOf(const QList<QList<PdRoadRecord>> &blocks,
                                  const double &voltageFactor = 1.0)
{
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
    out << voltageFactor << 50.0 << 5000.0;
    for (const QList<PdRoadRecord> &records : blocks) {
        for (const PdRoadRecord &record : records)
            out << quint16(record.positions.size()) << record.periods << qint16(0)
                << record.chargeScale << record.inputRange << record.peakVoltage << qint16(100)
                << qint32(0);
        for (const PdRoadRecord &record : records) {
            for (const qint16 position : record.positions)
                out << position;
        }
        for (const PdRoadRecord &record : records) {
            for (const qint16 charge : record.charges)
                out << charge;
        }
        for (const PdRoadRecord &record : records) {
            for (int index = 0; index < record.positions.size(); ++index)
                out << qint16(100);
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

// A version-3 RUD file of one block of five records; the second has an input range outside the
// table, which makes it damaged. Every period holds a pulse of +0.2 pC and one of -0.1 pC; the
// readable records' raw peak voltages are those given, times the voltage factor's volts per step.
inline QByteArray PdRoadRudFile(const int &periodsPerRecord, const double &voltageFactor = 1.0,
                                const QVector<qint16> &peakVoltages = {1000, 1000, 1000})
{
    QVector<qint16> positions;
    QVector<qint16> charges;
    for (int period = 0; period < periodsPerRecord; ++period) {
        positions << qint16(period * 100 + 10) << qint16(period * 100 + 60);
        charges << qint16(40) << qint16(-20);
    }
    QList<PdRoadRecord> good;
    for (const qint16 peak : peakVoltages)
        good.append(PdRoadRecord{qint16(periodsPerRecord), 2, peak, positions, charges});
    PdRoadRecord damaged = good.value(0);
    damaged.inputRange = 9;
    return PdRoadRudFileOf({{good.value(0), damaged, good.value(1), good.value(2), PdRoadRecord()}},
                           voltageFactor);
}

// The known records of the road's legacy files: their raw peak voltages, with the voltage factor
// that makes them 6.69, 13.38 and 19.40 kV (RMS).
inline const QVector<qint16> cPdRoadKnownPeaks{1000, 2000, 2900};
constexpr double cPdRoadKnownVoltageFactor = 1e5;

// The reader's record voltage in kV: raw peak times the input ratio and factor, as RMS.
inline double PdRoadRecordKv(const qint16 &peak, const double &voltageFactor)
{
    return peak * 9.46073793755913e-05 * voltageFactor / M_SQRT2 / 1e3;
}

using ::SuiteRoad::RoadProgram;

// The first item of the plot that holds points (of that title, when one is given).
inline ::SuiteRoad::RoadPlotItem PdRoadCurve(const ::SuiteRoad::RoadPlot &plot,
                                             const QString &title = QString())
{
    for (const ::SuiteRoad::RoadPlotItem &item : plot.items) {
        if (item.points > 0 && (title.isEmpty() || item.title == title))
            return item;
    }
    return {};
}

// The points (x, y) of the plot's curve of that title as it draws them; none when the driver
// found no such curve.
inline QList<QPointF> PdRoadPoints(RoadProgram &program, const QString &plot, const QString &title)
{
    const QStringList lines = program.command({QStringLiteral("points"), plot, title});
    QStringList answer = lines.value(lines.size() - 1).split(QLatin1Char('\t'));
    if (!answer.takeFirst().startsWith(QLatin1String("ok points ")))
        return {};
    QList<QPointF> points;
    for (const QString &point : qAsConst(answer))
        points << QPointF(point.section(QLatin1Char(' '), 0, 0).toDouble(),
                          point.section(QLatin1Char(' '), 1, 1).toDouble());
    return points;
}

constexpr int cPdStartMs = 60000;
constexpr int cPdScreenMs = 30000;
constexpr int cPdReplayMs = 60000;

inline QString PdNamed(const QString &name)
{
    return QStringLiteral("name=") + name;
}

// The group of a PD device's pages in the PD navigation, and one of its pages.
inline QString PdDeviceGroup(const QString &device)
{
    return PdNamed(QStringLiteral("LayoutClientControl")) +
           QStringLiteral(">class=QToolBoxButton&text=") + device;
}
inline QString PdDevicePage(const QString &device, const QString &page)
{
    return PdNamed(QStringLiteral("LayoutClientControl")) + QStringLiteral(">") + PdNamed(device) +
           QStringLiteral(">class=QAbstractButton&text=") + page;
}

// Polls the replay's position bar until its "Xs of Ys" matches; false when it did not in time.
inline bool PdRoadWaitForPosition(RoadProgram &program,
                                  const std::function<bool(int position, int length)> &match,
                                  QString *bar)
{
    return program.waitForText(
        PdNamed(QStringLiteral("pbReplayPosition")),
        [&match](const QString &text) {
            const QRegularExpressionMatch found =
                QRegularExpression(QStringLiteral("^(-?[0-9]+)s of ([0-9]+)s$")).match(text);
            return found.hasMatch() && match(found.captured(1).toInt(), found.captured(2).toInt());
        },
        cPdScreenMs, bar);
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

    // A page of a PD device's group in the navigation shown; the failure, or empty.
    QString openDevicePage(RoadProgram &program, const QString &device, const QString &page)
    {
        return operateAll(program, {{QStringLiteral("click"), PdDeviceGroup(device)},
                                    {QStringLiteral("click"), PdDevicePage(device, page)}});
    }
    // The file opened on the replay page and the channel page of its replay shown; the failure,
    // or empty.
    QString openReplay(RoadProgram &program, const QString &file, const QString &replay)
    {
        QString failure = openReplayPage(program);
        if (failure.isEmpty())
            failure = chooseReplayFile(program, file);
        if (failure.isEmpty())
            failure = openDevicePage(program, replay, QStringLiteral("Channels"));
        return failure;
    }
    // The channel page (its content) scrolled to its diagrams and the charge axis of each of the
    // diagrams made symmetric in its axis editor; the first failure, or empty.
    QString makeChargeAxesSymmetric(RoadProgram &program, const QString &content,
                                    const QStringList &diagrams)
    {
        QString failure = operate(program, {QStringLiteral("key"),
                                            PdNamed(QStringLiteral("saMainWidgetContainer")) +
                                                QStringLiteral(">class=QScrollBar#1"),
                                            QStringLiteral("End")});
        for (const QString &diagram : diagrams) {
            if (!failure.isEmpty())
                break;
            failure = operateAll(
                program, {{QStringLiteral("click"),
                           content + QStringLiteral("#0") + diagram + QStringLiteral(">") +
                               PdNamed(QStringLiteral("QwtPlotAxisYLeft"))},
                          {QStringLiteral("click"), PdNamed(QStringLiteral("btnSymmetric"))},
                          {QStringLiteral("key"), PdNamed(QStringLiteral("btnSymmetric")),
                           QStringLiteral("Escape")}});
            if (!failure.isEmpty())
                failure = diagram + QStringLiteral(": ") + failure;
        }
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

    // What the replay's diagrams show, read from their plots: the pulses and the phase-resolved
    // pattern of the channel's page and the charge curve of the overview: for a file that stores
    // one, whose axis follows it; else the one its replay made. Their charges lie within those of
    // the file (pC); one line of what was read.
    void expectDiagramsOfTheFile(RoadProgram &program, const QString &replay,
                                 const double &lowestPc, const double &highestPc,
                                 const bool &storesOverview)
    {
        const auto within = [lowestPc, highestPc](const double &from, const double &to) {
            const double slack = 1e-6 + 0.01 * highestPc;
            return from >= lowestPc - slack && to <= highestPc + slack && from <= to;
        };
        QString failure = openDevicePage(program, replay, QStringLiteral("Channels"));
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        const QString content = QStringLiteral("name=contentPdChannel_") + replay;
        const ::SuiteRoad::RoadPlotItem pulses = PdRoadCurve(
            program.plot(content + QStringLiteral("#0pulses")), QStringLiteral("Pulses"));
        EXPECT_GT(pulses.points, 0) << program.describe().toStdString();
        EXPECT_TRUE(within(pulses.yFrom, pulses.yTo)) << pulses.yFrom << " - " << pulses.yTo;
        const ::SuiteRoad::RoadPlotItem pattern = PdRoadCurve(
            program.plot(content + QStringLiteral("#0pattern")), QStringLiteral("Pattern"));
        EXPECT_GT(pattern.points, 0) << program.describe().toStdString();
        EXPECT_GE(pattern.xFrom, 0.0);
        EXPECT_LE(pattern.xTo, 360.0);
        // The pattern's cells, as coarse as its charge scale, reach the file's largest charge.
        // Whether it counts signed charges is the channel's setting; the cases that set it read
        // its rows against the charges.
        EXPECT_LT(pattern.yFrom, pattern.yTo);
        EXPECT_GE(pattern.yTo, highestPc) << pattern.yFrom << " - " << pattern.yTo;

        failure = openDevicePage(program, replay, QStringLiteral("Replay overview"));
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        const QString overviewPlot =
            QStringLiteral("class=CommonDRELM::LayoutElements::PDReplayOverviewDiagram");
        ::SuiteRoad::RoadPlot overview;
        ::SuiteRoad::RoadPlotItem charge;
        QString shown = QStringLiteral("none");
        // The overview's charge curve, in its own time: the file's, or the one its replay made.
        Testing::WaitUntil(
            [&] {
                overview = program.plot(overviewPlot);
                charge = PdRoadCurve(overview, QStringLiteral("Charge"));
                return charge.points > 0;
            },
            cPdScreenMs);
        if (storesOverview) {
            EXPECT_GT(charge.points, 0) << program.describe().toStdString();
            EXPECT_TRUE(within(charge.yFrom, charge.yTo)) << charge.yFrom << " - " << charge.yTo;
            EXPECT_NEAR(charge.yTo, highestPc, 0.01 * highestPc + 1e-6);
            // The charge axis spans the curve, not more than twice its height.
            const QPair<double, double> axis = overview.axes.value(QStringLiteral("left"));
            EXPECT_GE(axis.second, charge.yTo);
            EXPECT_LE(axis.second, 2.0 * charge.yTo) << axis.first << " - " << axis.second;
            shown = QStringLiteral("%1-%2 pC").arg(charge.yFrom).arg(charge.yTo);
        } else {
            // A file that stores none has the charge-over-time points its replay made.
            EXPECT_TRUE(overview.shown) << program.describe().toStdString();
            EXPECT_GT(charge.points, 0) << program.describe().toStdString();
            shown = QStringLiteral("%1 points replayed").arg(charge.points);
        }

        std::printf("road pd: %s: pulses %d points up to %g pC, pattern %d points, overview %s\n",
                    qPrintable(replay), pulses.points, pulses.yTo, pattern.points,
                    qPrintable(shown));
    }
    QTemporaryDir m_home;
    QString m_output;
};

} // namespace SuiteRoadTests
