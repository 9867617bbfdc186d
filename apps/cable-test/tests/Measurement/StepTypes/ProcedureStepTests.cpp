// The test-configuration loop of a device: the procedure handler follows the operator's
// navigation through the selected procedure and places the shot voltages, the configuration
// handler publishes whether the catalogue selection is complete.
#include "StepTypeTestSupport.h"

#include <Catalog/CatalogAttributes.h>

#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Location/LocationV1.h>
#include <CommonDRELM/Entries/Person/PersonV1.h>
#include <CommonDRELM/Entries/Procedure/ProcedureV1.h>

#include <Utilities/Conversion/NamedConverter.h>

#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <Testing/RecordEntries.h>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace PellwickStepTypeTests {
namespace {

using Testing::VolatileRecordEntry;

QString AddCatalogElement(const QString &classification, const QVariant &value)
{
    return VolatileRecordEntry(classification)
        ->getManipulationInterface()
        ->appendDataElement(quint64(QDateTime::currentMSecsSinceEpoch()), Bramlet::AppData::parsed,
                            value, Bramlet::Notification::PostCreate);
}

QString AddProcedure(const QVector<double> &steps)
{
    auto procedure = std::make_shared<CommonDRELM::Entries::Procedure::ProcedureV1>();
    procedure->set(QStringLiteral("Type"), QStringLiteral("absolute"));
    procedure->set(QStringLiteral("Steps"), QVariant::fromValue(steps));
    return AddCatalogElement(CommonDRELM::Entries::Procedure::ProcedureV1::Category(),
                             QVariant::fromValue(CommonDRELM::DataEntryPtr(procedure)));
}

class ProcedureRun : public StepTypeCase
{
protected:
    void SetUp() override
    {
        StepTypeCase::SetUp();
        if (HasFatalFailure())
            return;
        UseApplicationConversions();
        provider().setConverterIdForParameter("target_voltage", "DrelmHighVoltageConversion");
        provider().initializeDeviceParameter(
            {{"procedure_navigation", QVariant()}, {"target_voltage", "0.0 kV"}}, QString());
        provider().getRequestForParameter("procedure_navigation");
        provider().getRequestForParameter("target_voltage");
        // A device of 12 kV, a selected cable, no test running.
        ASSERT_TRUE(Write(
            DevicePath({"response", "hardware_status", "maximum_high_voltage", "value"}), 12.0));
        ASSERT_TRUE(
            Write(DevicePath({"response", "hardware_status", "maximum_high_voltage", "si_prefix"}),
                  QStringLiteral("k")));
        ASSERT_TRUE(Write(DevicePath({"start_stop_test"}), false));
        select("cable", AddCatalogElement(CommonDRELM::Entries::Cable::CableV1::Category(),
                                          QStringLiteral("cable")));
    }
    void TearDown() override
    {
        select("procedure", QString());
        qApp->setProperty("current_language", QVariant());
    }
    static CommonDRELM::Devices::DeviceRequestResponseProvider &provider()
    {
        return *Device()->provider;
    }
    static void select(const QString &category, const QString &uuid)
    {
        // The catalogue's selection, which every device follows.
        ASSERT_TRUE(Write(
            Catalog::CatalogTypePath(Device()->context, category, Catalog::Attributes::cCurrent),
            uuid));
    }
    static QJsonObject status()
    {
        return QJsonDocument::fromJson(
                   Read(provider().getResponsePathForParameter("procedure_navigation"))
                       .toString()
                       .toUtf8())
            .object();
    }
    static void clearStatus()
    {
        ASSERT_TRUE(
            Write(provider().getResponsePathForParameter("procedure_navigation"), QString()));
    }
    // Asks for the navigation and waits for the answer that carries it.
    static QJsonObject navigate(const QJsonObject &request)
    {
        clearStatus();
        EXPECT_TRUE(Write(provider().getRequestPathForParameter("procedure_navigation"),
                          QString::fromUtf8(QJsonDocument(request).toJson())));
        EXPECT_TRUE(Testing::WaitUntil([] { return !status().isEmpty(); }, 5000));
        return status();
    }
    static QJsonObject navigate(const char *direction)
    {
        return navigate(QJsonObject{{"navigate", direction}});
    }
    static QString targetVoltage()
    {
        return Read(provider().getRequestPathForParameter("target_voltage")).toString();
    }
    static Utilities::Conversion::NamedConverter voltageConverter()
    {
        return Utilities::Conversion::NamedConverter(
            Device()->context, QStringLiteral("DrelmHighVoltageConversion"),
            [] { return QLocale::c(); }, qMakePair(QStringLiteral("bestFit"), QVariant()), nullptr);
    }
    static double kilovolts(const QString &text)
    {
        return voltageConverter().parseString(text, -1.0, nullptr);
    }
    static QString voltageText(double kilovolts)
    {
        return voltageConverter().convertValue(kilovolts);
    }
    // The handler, polled as in the device's test-configuration loop.
    static QString loop()
    {
        return StepContainer(QStringLiteral(R"({
            "first": { "typeName": "dac.general.procedure_handler",
                       "nextSteps": { "*": "pause" } },
            "pause": { "typeName": "Pellwick.DacLogicEventLoopDummy",
                       "nextSteps": { "*": "first" } } })"));
    }
};

TEST_F(ProcedureRun, NavigationMovesThroughTheShotsAndFailsPastBothEnds)
{
    clearStatus();
    select("procedure", AddProcedure({2.0, 4.0, 6.0}));
    RunningSequence run(loop());
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(Testing::WaitUntil([] { return !status().isEmpty(); }, 5000));
    QJsonObject loaded = status();
    EXPECT_EQ(loaded.value("status").toString(), QStringLiteral("success"));
    EXPECT_EQ(loaded.value("current_shot").toInt(), 1);
    EXPECT_EQ(loaded.value("number_of_shots").toInt(), 3);
    EXPECT_TRUE(loaded.value("previous_voltage").toString().isEmpty());
    EXPECT_DOUBLE_EQ(kilovolts(loaded.value("current_voltage").toString()), 2.0);
    EXPECT_DOUBLE_EQ(kilovolts(loaded.value("next_voltage").toString()), 4.0);
    EXPECT_FALSE(loaded.contains("hint"));
    EXPECT_EQ(targetVoltage(), loaded.value("current_voltage").toString());

    const struct
    {
        const char *navigation;
        const char *status;
        int currentShot;        // 0: not looked at
        double targetKilovolts; // negative: not looked at
    } rows[] = {
        {"previous", "failed", 0, -1},   {"next", "success", 2, 4.0},
        {"next", "success", 3, 6.0},     {"next", "success", 4, 0.0},
        {"next", "failed", 0, -1},       {"previous", "success", 3, 6.0},
        {"to_start", "success", 1, 2.0}, {"to_end", "success", 4, 0.0},
        {"sideways", "failed", 0, -1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.navigation);
        const QString before = targetVoltage();
        const QJsonObject answer = navigate(row.navigation);
        EXPECT_EQ(answer.value("status").toString().toStdString(), row.status);
        if (QLatin1String(row.status) == QLatin1String("failed")) {
            EXPECT_EQ(answer.value("navigate").toString().toStdString(), row.navigation)
                << "a refused request is answered with its own keys";
            EXPECT_EQ(targetVoltage(), before);
            continue;
        }
        EXPECT_EQ(answer.value("current_shot").toInt(), row.currentShot);
        EXPECT_EQ(targetVoltage(), voltageText(row.targetKilovolts));
        if (row.currentShot == 4) {
            EXPECT_TRUE(answer.value("current_voltage").toString().isEmpty());
            EXPECT_EQ(answer.value("hint").toObject().value("message").toString(),
                      QStringLiteral("maximum_voltage_overload"));
            EXPECT_DOUBLE_EQ(
                kilovolts(answer.value("hint").toObject().value("maximum_voltage").toString()),
                12.0);
        }
    }
    run.requestAbort();
    EXPECT_NE(run.waitForResult(), QStringLiteral("<not finished>"));
}

TEST_F(ProcedureRun, RepeatAnswersTheLastStatusAndInsertNeedsAValue)
{
    clearStatus();
    select("procedure", AddProcedure({2.0, 4.0}));
    RunningSequence run(loop());
    ASSERT_TRUE(Testing::WaitUntil([] { return !status().isEmpty(); }, 5000));
    const QJsonObject second = navigate("next");
    ASSERT_EQ(second.value("current_shot").toInt(), 2);

    QJsonObject repeated = navigate("repeat");
    EXPECT_TRUE(repeated.value("repeat").toBool());
    repeated.insert("repeat", false);
    EXPECT_EQ(repeated, second) << "the last status with the repeat flag";
    const QJsonObject first = navigate("previous");
    EXPECT_FALSE(first.value("repeat").toBool()) << "the next navigation clears the flag";
    EXPECT_EQ(first.value("current_shot").toInt(), 1);

    EXPECT_EQ(navigate(QJsonObject{{"navigate", "insert"}}).value("status").toString(),
              QStringLiteral("failed"));
    const QJsonObject inserted =
        navigate(QJsonObject{{"navigate", "insert"}, {"value", "3 kV"}, {"type", "absolute"}});
    EXPECT_EQ(inserted.value("status").toString(), QStringLiteral("success"));
    EXPECT_EQ(inserted.value("number_of_shots").toInt(), 3);
    EXPECT_DOUBLE_EQ(kilovolts(inserted.value("current_voltage").toString()), 3.0);
    run.requestAbort();
    run.waitForResult();
}

TEST_F(ProcedureRun, SelectionsThatHoldNoProcedureAreInvalidUntilAProcedureIsSelected)
{
    const QString single = StepContainer(SingleStep("dac.general.procedure_handler"));
    const struct
    {
        const char *name;
        QString procedure;
    } rows[] = {
        {"nothing selected", QString()},
        {"no such element", QStringLiteral("{00000000-0000-0000-0000-000000000001}")},
        {"an element that holds no entry record",
         AddCatalogElement(CommonDRELM::Entries::Procedure::ProcedureV1::Category(),
                           QStringLiteral("not a procedure"))},
        {"a procedure without shots", AddProcedure({})},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        select("procedure", row.procedure);
        clearStatus();
        EXPECT_EQ(RunToEnd(single), QStringLiteral("invalid"));
        EXPECT_EQ(status(), QJsonObject({{"status", "failed"}}));
    }
    select("procedure", AddProcedure({1.0}));
    EXPECT_EQ(RunToEnd(single), QStringLiteral("finish"));
    EXPECT_EQ(status().value("status").toString(), QStringLiteral("success"));

    // A cleared cable selection makes the procedure invalid as well.
    select("cable", QString());
    EXPECT_EQ(RunToEnd(single), QStringLiteral("invalid"));
}

// One handler, polled in its loop, reads the selections stored at each of its passes.
TEST_F(ProcedureRun, ARunningHandlerFollowsTheSelectionsBetweenItsPasses)
{
    const QString cable = AddCatalogElement(CommonDRELM::Entries::Cable::CableV1::Category(),
                                            QStringLiteral("cable"));
    select("cable", cable);
    select("procedure", AddProcedure({1.0}));
    RunningSequence run(loop());
    ASSERT_TRUE(Testing::WaitUntil([] { return !status().isEmpty(); }, 5000));
    const struct
    {
        const char *name;
        const char *category;
        QString uuid;
        const char *status;
        int shots;
    } rows[] = {
        {"cable cleared", "cable", QString(), "failed", 0},
        {"cable selected again", "cable", cable, "success", 1},
        {"procedure cleared", "procedure", QString(), "failed", 0},
        {"another procedure", "procedure", AddProcedure({2.0, 3.0}), "success", 2},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared first: a pass before the selection may still answer for the one before.
        clearStatus();
        select(row.category, row.uuid);
        EXPECT_TRUE(Testing::WaitUntil(
            [&] {
                const QJsonObject answer = status();
                return answer.value("status").toString() == QLatin1String(row.status) &&
                       answer.value("number_of_shots").toInt() == row.shots;
            },
            5000))
            << QJsonDocument(status()).toJson().toStdString();
    }
    run.requestAbort();
    run.waitForResult();
}

TEST_F(ProcedureRun, AStartingTestRequestsTheCurrentShotLimitedToTheDeviceMaximum)
{
    clearStatus();
    select("procedure", AddProcedure({20.0, 5.0}));
    RunningSequence run(loop());
    ASSERT_TRUE(Testing::WaitUntil([] { return !status().isEmpty(); }, 5000));
    EXPECT_TRUE(status().contains("hint")) << "20 kV is above the 12 kV of the device";
    ASSERT_TRUE(Write(provider().getRequestPathForParameter("target_voltage"), QString()));
    provider().getRequestForParameter("target_voltage");

    ASSERT_TRUE(Write(DevicePath({"start_stop_test"}), true));
    ASSERT_TRUE(Testing::WaitUntil([] { return !targetVoltage().isEmpty(); }, 5000));
    EXPECT_DOUBLE_EQ(kilovolts(targetVoltage()), 12.0);

    run.requestAbort();
    run.waitForResult();
    ASSERT_TRUE(Write(DevicePath({"start_stop_test"}), false));
}

TEST_F(ProcedureRun, TestInformationCompleteFollowsTheFourSelections)
{
    using namespace CommonDRELM::Entries;
    const QList<QPair<QString, QString>> categories{
        {"location", Location::LocationV1::Category()},
        {"tester", Person::PersonV1::Category()},
        {"cable", Cable::CableV1::Category()},
        {"procedure", Procedure::ProcedureV1::Category()}};
    QMap<QString, QString> uuids;
    for (const auto &[category, classification] : categories) {
        uuids.insert(category, AddCatalogElement(classification, QStringLiteral("element")));
        select(category, uuids.value(category));
    }
    const QString complete = DevicePath({"test_information_complete"});
    ASSERT_TRUE(Write(complete, QVariant()));
    const QString check = StepContainer(QStringLiteral(R"({
        "first": { "typeName": "dac.general.test_configuration_handler",
                   "nextSteps": { "*": "pause" } },
        "pause": { "typeName": "Pellwick.DacLogicEventLoopDummy",
                   "nextSteps": { "*": "first" } } })"));
    RunningSequence run(check);
    EXPECT_TRUE(Testing::WaitUntil([&] { return Read(complete) == QVariant(true); }, 5000));
    select("tester", QString());
    EXPECT_TRUE(Testing::WaitUntil([&] { return Read(complete) == QVariant(false); }, 5000));
    select("tester", uuids.value("tester"));
    EXPECT_TRUE(Testing::WaitUntil([&] { return Read(complete) == QVariant(true); }, 5000));
    run.requestAbort();
    run.waitForResult();

    // Run alone, the step writes on its first check only.
    ASSERT_TRUE(Write(complete, QStringLiteral("untouched")));
    EXPECT_EQ(RunToEnd(StepContainer(SingleStep("dac.general.test_configuration_handler"))),
              QStringLiteral("success"));
    EXPECT_EQ(Read(complete), QVariant(true));
}

} // namespace
} // namespace PellwickStepTypeTests
