// The operator's whole road through the shipped program: connect, identify, fill the catalogue,
// measure, finish, close, start again, analyse the stored test and make its report.
#include "RoadStages.h"

#include "Testing/Helpers.h"

#include <gtest/gtest.h>

namespace SuiteRoadTests {
namespace {

// The whole road: connect, identify, fill the catalogue, measure, finish, close, start again
// with the catalogue kept, analyse the stored test and make its report.
TEST_F(SuiteRoad, OperatorMeasuresAnalysesAndReportsThroughTheShippedProgram)
{
    {
        auto program = startProgram(QStringLiteral("first-run"));
        ASSERT_TRUE(program->screenshot(QStringLiteral("home")));
        ROAD_STEP(connect(*program));
        ROAD_STEP(fillCatalogue(*program));
        ROAD_STEP(enterCustomer(*program));
        ROAD_STEP(runTest(*program, 0, true));
        // The procedure's end on the phase connected: the operator finishes the test, switches
        // high voltage off at the test set and confirms.
        Road road(*program);
        QStringList titles;
        ROAD_STEP(road.answerUntil(
            QStringLiteral("shots"),
            {{QStringLiteral("Warning"), QStringLiteral("OK")},
             {QStringLiteral("Select the cable phase"), QStringLiteral("L1")},
             {QStringLiteral("Measurement finished"), QStringLiteral("Finished")}},
            [&] {
                shotsTaken(*program);
                if (!titles.contains(QStringLiteral("Measurement finished")))
                    return false;
                recordLiveShot(*program, m_lastShot);
                return true;
            },
            cShotMs * cShots, &titles));
        EXPECT_EQ(m_lastShot, cShots) << "the simple mode counted " << m_lastShot << " shots";
        m_device->send(QStringLiteral("hv off"));
        // The test has ended: the simple mode asks for high voltage to begin another.
        ROAD_STEP(road.answerUntil(
            QStringLiteral("finish"), {{QStringLiteral("Information"), QStringLiteral("OK")}},
            [&] {
                return program->text(Named(QStringLiteral("lblMissingHighVoltage"))) ==
                           QLatin1String("Please switch on the High Voltage to begin a test!") ||
                       program->text(Named(QStringLiteral("btnAutomaticTestStartStop"))) ==
                           QLatin1String("Begin Test");
            },
            cScreenMs, &titles));
        program->screenshot(QStringLiteral("finished"));
        closeProgram(*program);
    }

    auto program = startProgram(QStringLiteral("second-run"));
    Road road(*program);
    ROAD_STEP(road.open(QStringLiteral("catalogue kept"), QStringLiteral("Catalog"),
                        QStringLiteral("Test information")));
    QString cable;
    ASSERT_TRUE(program->waitForText(
        Named(QStringLiteral("cbCable")), [](const QString &text) { return text == cCable; },
        cScreenMs, &cable))
        << road.stop(QStringLiteral("catalogue kept"), "the cable is \"" + cable + "\"")
               .toStdString();
    program->screenshot(QStringLiteral("catalogue-kept"));

    ROAD_STEP(analyse(*program));
    ROAD_STEP(locateDischarges(*program));
    ROAD_STEP(report(*program));

    closeProgram(*program);
}

} // namespace
} // namespace SuiteRoadTests
