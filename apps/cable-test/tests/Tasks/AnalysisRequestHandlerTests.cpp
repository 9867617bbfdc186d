// The analysis request handler on tests opened from real measurement files: a request opens an
// analysis with its context, settings, screen and calculators, whose results cover every shot;
// a repeated reference shows its screen again; overwrites of the settings are converted to the
// type of their defaults.
#include "TaskTestSupport.h"

#include <Tasks/DacAnalysisRequestHandlerTask.h>

#include <CommonDRELM/Evaluation/EvaluationDefaults.h>

#include <Utilities/NotificationWrapper.h>

#include <Testing/LogCapture.h>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThreadPool>

namespace TaskTests {
namespace {

using Tasks::DacAnalysisRequestHandlerTask;

const QString cHandlerApplication = QStringLiteral("DACAnalysis");

class AnalysisRequestHandlerTest : public AnalysedTestFixture
{
protected:
    void SetUp() override
    {
        AnalysedTestFixture::SetUp();
        for (const char *name : {"add", "remove"})
            ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), entriesPath(name), QString()));
        ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), currentEntryPath(), QString()));
        adds = std::make_unique<AttributeRecorder>(entriesPath("add"));
        currents = std::make_unique<AttributeRecorder>(currentEntryPath());
    }
    void TearDown() override
    {
        handler.reset();
        QThreadPool::globalInstance()->waitForDone(cWaitMilliseconds);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        adds.reset();
        currents.reset();
        AnalysedTestFixture::TearDown();
    }

    QString entriesPath(const char *name) const
    {
        return modulesPath({"layouts", cHandlerApplication, "layout", "entries", name});
    }
    QString currentEntryPath() const
    {
        return modulesPath({"layouts", cHandlerApplication, "current_entry"});
    }
    QString instancePath(const QString &reference, const QStringList &rest) const
    {
        return modulesPath(QStringList{"dac", "analysis", "instances", reference} + rest);
    }
    QString defaultPath(const QString &group, const QString &key) const
    {
        return modulesPath({"dac", "analysis", "default", group, key});
    }
    void startHandler()
    {
        handler =
            std::make_unique<DacAnalysisRequestHandlerTask>(context, cHandlerApplication, nullptr);
    }
    DacAnalysisRequestHandlerTask::Request requestFor(const QString &reference) const
    {
        DacAnalysisRequestHandlerTask::Request request;
        request.reference = reference;
        request.testInformation = information;
        request.testDataInformation = data;
        return request;
    }
    // Written as the analysis application writes it; true once the screen is made current.
    bool send(const DacAnalysisRequestHandlerTask::Request &request)
    {
        const int before = currents->size();
        return Testing::WriteAttribute(AppConfig(), modulesPath({"dac", "analysis", "request"}),
                                       QVariant::fromValue(request)) &&
               Testing::WaitUntil([&] { return currents->size() > before; }, cWaitMilliseconds);
    }
    std::shared_ptr<const Analysis::DacAnalysisContext> contextOf(const QString &reference) const
    {
        return PellwickTests::Read(instancePath(reference, {"ctx"}))
            .value<Analysis::DacAnalysisContextConstWeakPtr>()
            .lock();
    }
    QJsonObject addedScreen(const int index) const
    {
        return QJsonDocument::fromJson(adds->texts().value(index).toUtf8()).object();
    }
    QString current() const { return currents->texts().value(currents->size() - 1); }

    std::unique_ptr<AttributeRecorder> adds;
    std::unique_ptr<AttributeRecorder> currents;
    std::unique_ptr<DacAnalysisRequestHandlerTask> handler;
};

TEST_F(AnalysisRequestHandlerTest, RequestOpensTheAnalysisAndEveryShotGetsItsResult)
{
    // Both serials are the same device once normalised.
    openTest("dac_mode", 3, {"dac-0001", "DAC-0001", "DAC-0001"});
    ASSERT_TRUE(Testing::CreateAttribute(
        AppConfig(), defaultPath("parameter", "reflection_histogram_buckets"), "30"));
    ASSERT_TRUE(Testing::CreateAttribute(
        AppConfig(), defaultPath("DAC-0001", "reflection_histogram_buckets"), 40));
    ASSERT_TRUE(
        Testing::CreateAttribute(AppConfig(), defaultPath("parameter", "cable_core_name"), "L3"));
    ASSERT_TRUE(Testing::CreateAttribute(
        AppConfig(), defaultPath("parameter", "energy_criterion_search_ratio"), 0.9));
    startHandler();
    const QString reference = Testing::UniqueName("analysis");
    ASSERT_TRUE(send(requestFor(reference)));
    EXPECT_EQ(current(), reference);

    const auto analysis = contextOf(reference);
    ASSERT_TRUE(analysis);
    EXPECT_EQ(analysis->getTestInformation().getTestUuid(), testUuid);
    EXPECT_TRUE(Testing::WaitUntil([&] { return HasResultsForAll(*analysis, shotUuids); },
                                   cWaitMilliseconds))
        << "the shot analysis hands every shot of the test to its calculator";

    for (auto it = CommonDRELM::Evaluation::cDacAnalysisDefaults.cbegin();
         it != CommonDRELM::Evaluation::cDacAnalysisDefaults.cend(); ++it)
        EXPECT_TRUE(PellwickTests::Exists(instancePath(reference, {it.key()})))
            << qPrintable(it.key());
    for (auto it = CommonDRELM::Evaluation::cPatternDefaults.cbegin();
         it != CommonDRELM::Evaluation::cPatternDefaults.cend(); ++it)
        EXPECT_EQ(PellwickTests::Read(instancePath(reference, {"evaluation", it.key()})),
                  it.value())
            << qPrintable(it.key());
    EXPECT_EQ(PellwickTests::Read(instancePath(reference, {"reflection_histogram_buckets"})),
              QVariant(40))
        << "the device's overwrite wins";
    EXPECT_EQ(PellwickTests::Read(instancePath(reference, {"cable_core_name"})), QVariant("L3"));
    EXPECT_EQ(PellwickTests::Read(instancePath(reference, {"energy_criterion_search_ratio"})),
              QVariant(0.4));
    EXPECT_NEAR(
        PellwickTests::Read(instancePath(reference, {"energy_criterion_search_time"})).toDouble(),
        3.0 / 44.0, 1e-9)
        << "from the length of a cable without length";

    // The screen is stored before the analysis is made current; the recorder may hear it later.
    EXPECT_TRUE(Testing::WaitUntil([&] { return adds->size() >= 1; }, cWaitMilliseconds));
    ASSERT_EQ(adds->size(), 1);
    const QJsonObject screen = addedScreen(0).value(reference).toObject();
    EXPECT_EQ(screen.value("order").toInt(), 1);
    EXPECT_TRUE(screen.value("allow_manual_close").toBool());
    EXPECT_EQ(screen.value("name").toObject().value("default").toString(), "Analysis #1 (DAC)");
    EXPECT_EQ(screen.value("name").toObject().value("de_DE").toString(), "Analyse #1 (DAC)");
    EXPECT_EQ(screen.value("instance").toObject().value("analysisView").toObject().value("element"),
              "DacSingleSideAnalysisOverview");
}

TEST_F(AnalysisRequestHandlerTest, OpenReferenceShowsItsScreenAgainWithTheNextNumber)
{
    openTest("vlf_mode", 1);
    startHandler();
    ASSERT_TRUE(send(requestFor("first")));
    ASSERT_TRUE(send(requestFor("second")));
    const auto first = contextOf("first");
    ASSERT_TRUE(first);
    ASSERT_TRUE(send(requestFor("first")));
    EXPECT_EQ(current(), "first");
    EXPECT_EQ(contextOf("first"), first) << "nothing new is opened";
    // The recorder hears the screens on a hand-off of its own.
    EXPECT_TRUE(Testing::WaitUntil([&] { return adds->size() >= 3; }, cWaitMilliseconds));
    ASSERT_EQ(adds->size(), 3) << adds->texts().join("\n").toStdString();
    const struct
    {
        const char *reference;
        int order;
        const char *name;
    } rows[] = {{"first", 1, "Analysis #1 (VLF)"},
                {"second", 2, "Analysis #2 (VLF)"},
                {"first", 3, "Analysis #3 (VLF)"}};
    for (int index = 0; index < 3; ++index) {
        const QJsonObject screen = addedScreen(index).value(rows[index].reference).toObject();
        EXPECT_EQ(screen.value("order").toInt(), rows[index].order) << index;
        EXPECT_EQ(screen.value("name").toObject().value("default").toString(),
                  QLatin1String(rows[index].name));
        EXPECT_EQ(
            screen.value("instance").toObject().value("analysisView").toObject().value("element"),
            "DacVlfAnalysisOverview");
    }

    // Clearing closes both: their screens go and their contexts are no longer published.
    ASSERT_TRUE(Testing::CreateAttribute(
        AppConfig(),
        modulesPath({"layouts", cHandlerApplication, "layout", "entries", "instances", "second"}),
        true));
    handler->clearAnalysisContexts();
    EXPECT_FALSE(PellwickTests::Exists(instancePath("first", {"ctx"})));
    EXPECT_FALSE(PellwickTests::Exists(instancePath("second", {"ctx"})));
    EXPECT_EQ(PellwickTests::Read(entriesPath("remove")), QVariant("second"))
        << "only the screen that the layout host holds is removed";
}

TEST_F(AnalysisRequestHandlerTest, OneWriteNoticedTwiceIsHandledOnce)
{
    openTest("vlf_mode", 1);
    startHandler();
    const QString requestPath = modulesPath({"dac", "analysis", "request"});
    const QVariant written = QVariant::fromValue(requestFor("once"));
    const int before = currents->size();
    ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), requestPath, written));
    ASSERT_TRUE(Testing::WaitUntil([&] { return currents->size() > before; }, cWaitMilliseconds));
    // A late report of the attribute's creation reads the stored value: the write's own data.
    const QVariant stored = PellwickTests::Read(requestPath);
    ASSERT_EQ(stored.constData(), written.constData());
    handler->onAnalysisRequestNotice(stored);
    // A new write of an equal request is a request of its own.
    ASSERT_TRUE(send(requestFor("once")));
    // Its screen is stored before it is made current; the recorder may hear it later.
    const QJsonObject last =
        QJsonDocument::fromJson(PellwickTests::Read(entriesPath("add")).toString().toUtf8())
            .object();
    EXPECT_EQ(last.value("once").toObject().value("order").toInt(), 2);
    EXPECT_TRUE(Testing::WaitUntil([&] { return adds->size() >= 2; }, cWaitMilliseconds));
    ASSERT_EQ(adds->size(), 2) << adds->texts().join("\n").toStdString();
    EXPECT_EQ(addedScreen(0).value("once").toObject().value("order").toInt(), 1);
}

TEST_F(AnalysisRequestHandlerTest, RequestsThatOpenNoScreenOrNothing)
{
    openTest("leakage_current_mode", 1);
    startHandler();
    // A leakage-current test has no screen, but its analysis opens and is made current.
    ASSERT_TRUE(send(requestFor("leakage")));
    EXPECT_TRUE(contextOf("leakage"));
    EXPECT_TRUE(PellwickTests::Exists(instancePath("leakage", {"upsampling_factor"})));
    EXPECT_TRUE((adds->size() == 0));

    // Incomplete information and a test that cannot be loaded change nothing.
    DacAnalysisRequestHandlerTask::Request incomplete;
    incomplete.reference = "incomplete";
    DacAnalysisRequestHandlerTask::Request missing = requestFor("missing");
    missing.testInformation =
        Analysis::DacTestInformation("no-such-storage", information.getTestEntryUuid(),
                                     information.getTestUuid(), information.getTestEntry());
    for (const auto &request : {incomplete, missing}) {
        handler->onAnalysisRequestReceived(request);
        QCoreApplication::processEvents();
        EXPECT_FALSE(PellwickTests::Exists(instancePath(request.reference, {"ctx"})));
        EXPECT_FALSE(PellwickTests::Exists(instancePath(request.reference, {"upsampling_factor"})));
        EXPECT_EQ(current(), "leakage");
    }
    EXPECT_TRUE((adds->size() == 0));
}

TEST_F(AnalysisRequestHandlerTest, TestFromTwoDevicesGetsNoDeviceOverwrites)
{
    openTest("dac_mode", 2, {"A-1", "B-2"});
    ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), defaultPath("A-1", "upsampling_offset"), 5));
    startHandler();
    ASSERT_TRUE(send(requestFor("two-devices")));
    EXPECT_EQ(PellwickTests::Read(instancePath("two-devices", {"upsampling_offset"})),
              QVariant(-1));
}

TEST_F(AnalysisRequestHandlerTest, OverwritesAreConvertedToTheTypeOfTheirDefault)
{
    const struct
    {
        const char *name;
        QVariant stored;
        QVariant defaultValue;
        QVariant expected;
    } rows[] = {
        {"decimal comma", "2,5", 0.0, 2.5},
        {"decimal point", "2.5", 0.0, 2.5},
        {"no number for a double", "two", 0.0, 0.0},
        {"text for an int", "7", -1, 7},
        {"no number for an int", "seven", -1, 0},
        {"text for a bool", "true", false, true},
        {"int for a text", 12, QString(), "12"},
        {"double for a text", 0.5, QString(), "0.5"},
        {"bool for a text", true, QString(), "true"},
        {"int for a double has no converter", 3, 0.0, 3},
        {"same type", 0.7, 0.2, 0.7},
        {"missing", QVariant(), 25, 25},
    };
    const DebugLogLevel debug;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString key = Testing::UniqueName("parameter");
        if (row.stored.isValid()) {
            ASSERT_TRUE(
                Testing::CreateAttribute(AppConfig(), defaultPath("parameter", key), row.stored));
        }
        Testing::LogCapture log;
        const QVariant value = DacAnalysisRequestHandlerTask::GetAnalysisOverwriteValue(
            context, "parameter", key, row.defaultValue);
        EXPECT_EQ(value.userType(), row.expected.userType());
        EXPECT_EQ(value, row.expected);
        EXPECT_EQ(log.contains("GetAnalysisOverwriteValue() found overwrite for context=parameter "
                               "analysisParameterName=" +
                               key),
                  row.stored.isValid());
        EXPECT_EQ(DacAnalysisRequestHandlerTask::GetAnalysisOverwriteValue(context, QString(), key,
                                                                           row.defaultValue),
                  row.defaultValue)
            << "no group, no overwrite";
    }
}

} // namespace
} // namespace TaskTests
