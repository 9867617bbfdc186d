// The PD screens of a replay through the built program: the operator opens a legacy RUD
// recording, plays it and looks at each page of its channel.
#include "PdRoad.h"

#include "Testing/Helpers.h"
#include "Testing/SshServer.h"

#include <QElapsedTimer>

namespace SuiteRoadTests {
namespace {

// The steps towards a page of the replay in the navigation.
QString PdScreensPage(const QString &caption)
{
    return PdNamed(QStringLiteral("LayoutClientControl")) +
           QStringLiteral(">class=QAbstractButton&text=") + caption;
}

TEST_F(PdRoad, AReplayShowsItsPulsesPatternsAndOverviewOnItsPages)
{
    const QString file = m_home.filePath(QStringLiteral("legacy.rud"));
    ASSERT_TRUE(Testing::WriteTestFile(file, PdRoadRudFile(50)));
    RoadProgram program(m_home.path(), m_output, QStringLiteral("pd-screens"));
    ASSERT_TRUE(program.waitForReady(cPdStartMs)) << program.describe().toStdString();
    QString failure = openReplayPage(program);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    failure = chooseReplayFile(program, file);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    failure =
        operate(program, {QStringLiteral("click"), PdScreensPage(QStringLiteral("REPLAY-legacy"))});
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();

    failure = operate(program, {QStringLiteral("pick"), PdNamed(QStringLiteral("cbReplaySpeed")),
                                QStringLiteral("1.0x speed (default speed)")});
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    failure =
        operate(program, {QStringLiteral("click"), PdNamed(QStringLiteral("btnStartStopReplay"))});
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    QElapsedTimer played;
    played.start();
    EXPECT_TRUE(program.waitForText(
        PdNamed(QStringLiteral("btnStartStopReplay")),
        [](const QString &text) { return text == QLatin1String("Stop replay"); }, cPdScreenMs))
        << program.describe().toStdString();
    program.screenshot(QStringLiteral("pd-screens-channel-playing"));
    EXPECT_TRUE(program.waitForText(
        PdNamed(QStringLiteral("btnStartStopReplay")),
        [](const QString &text) { return text == QLatin1String("Start replay"); }, cPdReplayMs))
        << program.describe().toStdString();
    // 3 s of recording; the bound leaves room for a loaded machine.
    const qint64 playedMs = played.elapsed();
    RecordProperty("played_ms", static_cast<int>(playedMs));
    EXPECT_GT(playedMs, 2000) << "a replay at speed 1 ran ahead of its stored time";
    EXPECT_LT(playedMs, cPdReplayMs);
    program.screenshot(QStringLiteral("pd-screens-channel"));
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

    // Each page, with the diagram elements that must show a plot on it.
    const QList<QPair<QString, QStringList>> pages{
        {QStringLiteral("REPLAY-legacy phase resolved"), {}},
        {QStringLiteral("REPLAY-legacy time resolved"),
         {QStringLiteral("CommonDRELM::LayoutElements::PDQtUtDiagram"),
          QStringLiteral("CommonDRELM::LayoutElements::PDQUDiagram")}},
        {QStringLiteral("REPLAY-legacy replay overview"),
         {QStringLiteral("CommonDRELM::LayoutElements::PDReplayOverviewDiagram")}},
        {QStringLiteral("REPLAY-legacy calibration"), {}}};
    for (const auto &page : pages) {
        failure = operate(program, {QStringLiteral("click"), PdScreensPage(page.first)});
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        program.screenshot(QStringLiteral("pd-screens-") + QString(page.first).replace(' ', '-'));
        for (const QString &element : page.second) {
            EXPECT_FALSE(
                program.text(QStringLiteral("class=") + element + QStringLiteral(">class=QwtPlot"))
                    .isNull())
                << element.toStdString() << program.describe().toStdString();
        }
    }
    ASSERT_TRUE(program.act({QStringLiteral("close")}));
    EXPECT_EQ(program.child().finish(cPdStartMs), 0) << program.describe().toStdString();
}

} // namespace
} // namespace SuiteRoadTests
