// Processors created by identifier from the factory, publishing into their result entries of
// the real data repository.
#include "Evaluation/EvaluationTestSupport.h"

#include <CommonDRELM/Data/VoltageScope.h>
#include <CommonDRELM/Devices/PdDeviceChannelContextVisitor.h>
#include <CommonDRELM/Entries/Results/Space1D/FrequencyV1.h>
#include <CommonDRELM/Entries/Results/Space1D/QmaxInformationV1.h>
#include <CommonDRELM/Entries/Results/Space1D/SignalValueV1.h>
#include <CommonDRELM/Entries/Results/Space1D/VoltageV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DisplayedPeriodV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV2.h>
#include <CommonDRELM/Entries/Results/Space2D/VoltageScopeV1.h>
#include <CommonDRELM/Evaluation/Processors/BaseProcessor.h>
#include <CommonDRELM/Evaluation/Processors/ProcessorFailureReport.h>
#include <CommonDRELM/Evaluation/Processors/ProcessorsFactory.h>
#include <CommonDRELM/Evaluation/Processors/Qiec/QiecProcessor.h>
#include <CommonDRELM/Evaluation/utils/EvaluationQueueWrapper.h>

#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <Testing/LogCapture.h>

#include <QElapsedTimer>
#include <QTest>

#include <cmath>
#include <functional>
#include <new>
#include <stdexcept>

namespace TrastorTests {
namespace {

using CommonDRELM::Evaluation::Processors::AbstractDeviceProcessor;
using CommonDRELM::Evaluation::Processors::ProcessorsFactory;
namespace Space1D = CommonDRELM::Entries::Results::Space1D;

// Each test gets its own modules context and a device name that no other run shares, because the
// result entries live in one real repository and are found by name: "<device>" for a device
// processor, "<device>_#<channel>" for a channel processor. A test creates a processor through the
// helpers, attaches a ResultCollector to the matching entry name, calls evaluate() or
// handleEvent() and then waits for the collector, since results arrive after the call has
// returned.
class ProcessorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp() keeps the test body from running, so no test goes on with a
        // null context.
        ASSERT_TRUE(ConfigurationRepositoryLoaded());
        context = NewModulesContext(QStringLiteral("pd_processors"));
        device = Testing::UniqueName(QStringLiteral("dev"));
    }

    // The helpers read the member device when they are called. A test that wants another name has
    // to assign it before it creates attributes, processors or collectors, or these end up under
    // different names.
    CommonDRELM::Devices::PdDeviceChannelEvaluationContextVisitor visitor(unsigned int channel)
    {
        return {context, device, channel};
    }
    // Returns a null pointer for an identifier that is not registered; callers that expect a
    // processor use it unchecked.
    std::shared_ptr<CommonDRELM::Evaluation::Processors::AbstractSingleChannelProcessor>
    channelProcessor(const QString &identifier, unsigned int channel = 0)
    {
        const auto v = visitor(channel);
        return ProcessorsFactory::getInstance()->createSingleChannelProcessor(
            identifier, v.getDeviceContext(), v.getChannelContext(), device, channel);
    }
    // Channel 0 merely completes the visitor; nothing but the device context is taken from it.
    std::shared_ptr<AbstractDeviceProcessor> deviceProcessor(const QString &identifier)
    {
        return ProcessorsFactory::getInstance()->createDeviceProcessor(
            identifier, visitor(0).getDeviceContext(), device);
    }
    // The periods, each with a larger charge, are handed over back to back: faster than the
    // repository creates the first result element.
    template<typename Result> void expectEveryResultOfABurst(const QString &identifier)
    {
        // Three processors run through this helper, so the identifier is what tells their failures
        // apart.
        SCOPED_TRACE(identifier.toStdString());
        constexpr int periods = 50;
        // The periods are built ahead of the evaluation loop so that building them does not slow
        // the burst down. Their charges run from 1.0 to 50.0: with each one above the last, the
        // qmax processor finds a new maximum in every period and owes 50 results just as the
        // others do.
        QVector<std::shared_ptr<CommonDRELM::Data::Period>> burst;
        for (int index = 1; index <= periods; ++index)
            burst.append(PreparedPeriod({double(index)}));
        const auto processor = channelProcessor(identifier);
        // The collector is in place before the first evaluate(), so it covers the burst from its
        // first result on.
        ResultCollector<Result> results(device + "_#0");
        for (int index = 0; index < periods; ++index)
            EXPECT_TRUE(processor->evaluate(quint64(index + 1), burst.at(index)));
        // evaluate() returning true does not yet mean that the result has arrived, hence the wait.
        // The count printed on failure shows how many got through.
        EXPECT_TRUE(results.waitForCount(periods, 5000)) << results.count();
    }
    // Path of an attribute of the current device below pd/evaluation/devices in this test's
    // context. It follows later changes of the member device.
    QString deviceAttribute(const QString &key)
    {
        return ModulesPath(context, {"pd", "evaluation", "devices", device, key});
    }

    std::shared_ptr<Shared::GuiContexts::GuiContexts> context;
    QString device;
};

TEST_F(ProcessorTest, SecondRegistrationFailsAndKeepsTheFirstCreator)
{
    const auto factory = ProcessorsFactory::getInstance();
    // The lists are searched for known identifiers and not compared as a whole, so registering a
    // further processor does not break the test.
    const QStringList channelIds = factory->getRegisteredSingleChannelProcessors();
    for (const char *id : {"displayed_period", "frequency", "qiec", "qmax"})
        EXPECT_TRUE(channelIds.contains(id)) << id;
    const QStringList deviceIds = factory->getRegisteredDeviceProcessors();
    for (const char *id : {"voltage", "voltage_scope"})
        EXPECT_TRUE(deviceIds.contains(id)) << id;
    // The rejected creator returns null on purpose: had it replaced the first one, the cast to
    // QiecProcessor below would yield null and fail.
    EXPECT_FALSE(factory->registerSingleChannelProcessor(
        QStringLiteral("qiec"), [](const auto &, const auto &, const auto &, const auto &,
                                   const auto &) { return nullptr; }));
    EXPECT_TRUE(std::dynamic_pointer_cast<CommonDRELM::Evaluation::Processors::Qiec::QiecProcessor>(
        channelProcessor(QStringLiteral("qiec"))));
    // An unknown identifier is answered with a null pointer, not with an exception.
    EXPECT_FALSE(channelProcessor(QStringLiteral("no_such_processor")));
}

TEST_F(ProcessorTest, ResultEntriesAreNamedAfterDeviceAndChannel)
{
    // A fixed name replaces the unique one here so that the entry names can be written out:
    // "4711_#3" for channel 3 and "4711" for the device.
    device = QStringLiteral("4711");
    const auto frequency = channelProcessor(QStringLiteral("frequency"), 3);
    const auto voltage = deviceProcessor(QStringLiteral("voltage"));
    // The entries are looked up with no evaluate() call before, so creating the processors must be
    // enough to create them.
    const auto entries = Utilities::GetAppDataRepositoryInterface()->getDataEntryInterface();
    EXPECT_TRUE(entries->getDataEntryByName(Space1D::FrequencyV1::Category(), "4711_#3"));
    EXPECT_TRUE(entries->getDataEntryByName(Space1D::VoltageV1::Category(), "4711"));

    const auto specification = CommonDRELM::Evaluation::Processors::ResultEntrySpecification(
        "drelm_result_frequency", "4711_#3", "drelm_result_frequency_v1",
        Bramlet::AppData::Volatile, true);
    // Together with the six values checked below, the size pins down the whole key set; an added
    // key fails here.
    EXPECT_EQ(specification.size(), 6);
    EXPECT_EQ(specification.value("classification").toString(), "drelm_result_frequency");
    EXPECT_EQ(specification.value("name").toString(), "4711_#3");
    EXPECT_EQ(specification.value("category_type").value<Bramlet::AppData::CategoryType>(),
              Bramlet::AppData::Custom);
    EXPECT_EQ(specification.value("category_detail").toString(), "drelm_result_frequency_v1");
    EXPECT_EQ(specification.value("persistence").value<Bramlet::AppData::PersistenceType>(),
              Bramlet::AppData::Volatile);
    // toBool() also converts numbers and texts, so the stored type is checked separately from the
    // value.
    EXPECT_EQ(specification.value("single_element").userType(), int(QMetaType::Bool));
    EXPECT_TRUE(specification.value("single_element").toBool());
}

TEST_F(ProcessorTest, FrequencyIsPublishedFromCleanPeriodsOfNonZeroLength)
{
    const auto processor = channelProcessor(QStringLiteral("frequency"));
    ResultCollector<Space1D::FrequencyV1> results(device + "_#0");
    // The length is in microseconds: 20000 is 0.02 s, and 1 / 0.02 s gives 50 Hz. A length of 0
    // has no frequency and is refused. Flag 1 makes a period dirty and gets it refused as well,
    // while flag 2 is accepted and shows up as the source "artificial".
    const struct
    {
        const char *name;
        qint64 length;
        quint32 flags;
        bool accepted;
        QString source;
    } rows[] = {
        {"0.02 s gives 50 Hz", 20000, 0, true, QString()},
        {"artificial period", 20000, 2, true, QStringLiteral("artificial")},
        {"dirty period", 20000, 1, false, QString()},
        {"zero length", 0, 0, false, QString()},
    };
    // Counts accepted rows, not all rows, because a refused period adds no result. For the second
    // accepted row the test waits for two results and reads index 1.
    int published = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(processor->evaluate(100, PreparedPeriod({1.0}, row.length, row.flags)),
                  row.accepted);
        if (!row.accepted)
            continue;
        ASSERT_TRUE(results.waitForCount(++published));
        const auto result = results.at(published - 1);
        EXPECT_DOUBLE_EQ(result.get("Value").toDouble(), 50.0);
        EXPECT_EQ(result.get("Unit").toString(), "Hz");
        EXPECT_EQ(result.get("Source").toString(), row.source);
    }
    // A null period is refused like a dirty one.
    EXPECT_EQ(processor->evaluate(100, nullptr), false);
}

TEST_F(ProcessorTest, QmaxPublishesWhenAMaximumGrowsAndResetsOnRequest)
{
    const auto processor = channelProcessor(QStringLiteral("qmax"));
    ResultCollector<Space1D::QmaxInformationV1> results(device + "_#0");
    // There is no state to reset before the first evaluation, so the call reports false; the same
    // call further down, after evaluations, reports true.
    EXPECT_FALSE(processor->resetProcessorState(0));
    // The minimum is kept as a magnitude: {-3, 5} gives maximum 5, minimum 3 and peak 5, the
    // larger of the two.
    EXPECT_TRUE(processor->evaluate(1, PreparedPeriod({-3, 5})));
    ASSERT_TRUE(results.waitForCount(1));
    // {-2, 4} exceeds neither 5 nor 3: it is evaluated successfully but publishes nothing. {-1, 6}
    // then raises the maximum to 6, while the minimum stays at 3 from the first period.
    EXPECT_TRUE(processor->evaluate(2, PreparedPeriod({-2, 4})));
    EXPECT_TRUE(processor->evaluate(3, PreparedPeriod({-1, 6})));
    ASSERT_TRUE(results.waitForCount(2));
    // The second row carries time stamp 3, not 2, which shows that the result came from the third
    // period and that the second one was passed over.
    const struct
    {
        double maximum, minimum, peak;
        quint64 timeStamp;
    } expected[] = {{5, 3, 5, 1}, {6, 3, 6, 3}};
    for (int index = 0; index < 2; ++index) {
        const auto result = results.at(index);
        EXPECT_DOUBLE_EQ(result.get("AbsoluteMaximumValue").toDouble(), expected[index].maximum);
        EXPECT_DOUBLE_EQ(result.get("AbsoluteMinimumValue").toDouble(), expected[index].minimum);
        EXPECT_DOUBLE_EQ(result.get("AbsolutePeakValue").toDouble(), expected[index].peak);
        EXPECT_EQ(result.get("Unit").toString(), "pC");
        EXPECT_EQ(results.timeStampAt(index), expected[index].timeStamp);
    }
    // After the reset even 0.5 is a new maximum. Without it the period would stay below the held 6
    // and the wait for a third result would fail.
    EXPECT_TRUE(processor->resetProcessorState(0));
    EXPECT_TRUE(processor->evaluate(4, PreparedPeriod({0.5})));
    ASSERT_TRUE(results.waitForCount(3));
    EXPECT_DOUBLE_EQ(results.at(2).get("AbsolutePeakValue").toDouble(), 0.5);
    // Four periods, three results: the one with time stamp 2 left none.
    EXPECT_EQ(results.count(), 3);
}

TEST_F(ProcessorTest, EveryResultOfABurstOfPeriodsReachesItsEntry)
{
    // All three runs use the same entry name, so it is the result type that selects the entry each
    // collector watches.
    expectEveryResultOfABurst<Space1D::SignalValueV1>(QStringLiteral("qiec"));
    expectEveryResultOfABurst<Space1D::QmaxInformationV1>(QStringLiteral("qmax"));
    expectEveryResultOfABurst<Space1D::FrequencyV1>(QStringLiteral("frequency"));
}

// A burst of periods faster than the display interval: none is shown while they come, and the
// last is once its queue has run idle, or once it is stopped before that.
TEST_F(ProcessorTest, TheLastPeriodOfABurstIsDisplayedOnceTheQueueRunsIdle)
{
    const auto v = visitor(0);
    // The interval has to be far longer than the time it takes to append twenty periods; otherwise
    // one of them could become due for display in the middle of the burst.
    ASSERT_TRUE(WriteAttribute(
        v.getChannelContextPath(Shared::GuiContexts::Modules, "period_display_interval"), 1000));
    // In the idle run the queue is left alone after the burst and the last period has to appear by
    // itself. In the stopped run the queue is released first and the period has to appear because
    // of that.
    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "stopped" : "idle");
        const auto processor = channelProcessor(QStringLiteral("displayed_period"));
        ResultCollector<CommonDRELM::Entries::Results::Space2D::DisplayedPeriodV1> results(device +
                                                                                           "_#0");
        // The counter is shared with the queue and lets the test see when the appended periods
        // have been worked off.
        const auto backlog = std::make_shared<QAtomicInt>(0);
        auto queue =
            CommonDRELM::Evaluation::utils::EvaluationQueueWrapper::Create(processor, backlog);
        queue->start();
        for (int index = 1; index <= 20; ++index)
            queue->appendNewPeriod(quint64(index), PreparedPeriod({double(index)}));
        if (stopped) {
            // Releasing the queue waits until the backlog is down to 0, so the twentieth period
            // has reached the processor by then and what is tested is the display of a pending
            // period, not the handling of queued ones.
            ASSERT_TRUE(Testing::WaitUntil([&] { return backlog->loadAcquire() == 0; }, 5000));
            queue.reset();
        }
        ASSERT_TRUE(results.waitForCount(1, 5000));
        // Charge and time stamp both name the twentieth period. Any earlier one, shown while the
        // burst was coming in, would occupy index 0 and fail here.
        EXPECT_EQ(results.at(0).signal(), QVector<double>{20.0});
        EXPECT_EQ(results.timeStampAt(0), 20u);
        // A surplus result could still be on its way, so the test allows it some time before it
        // counts again.
        QTest::qWait(300);
        EXPECT_EQ(results.count(), 1);
    }
}

TEST_F(ProcessorTest, VoltageIsTheRmsOfTheScopeAndItsTextsAreWrittenOnChange)
{
    ASSERT_TRUE(CreateAttribute(deviceAttribute("voltage"), QString()));
    ASSERT_TRUE(CreateAttribute(deviceAttribute("voltage_rms"), QString()));
    const auto processor = deviceProcessor(QStringLiteral("voltage"));
    ResultCollector<Space1D::VoltageV1> results(device);
    const double amplitude = 12.5;
    // The flag selects the unit: true gives kV, false gives p.u., as the two unit checks show.
    ASSERT_TRUE(processor->evaluate(SineVoltageScope(amplitude, true)));
    ASSERT_TRUE(results.waitForCount(1));
    // Within one quantisation step of the samples.
    EXPECT_NEAR(results.at(0).get("Rms").toDouble(), amplitude / std::sqrt(2.0), amplitude / 10000);
    EXPECT_EQ(results.at(0).get("Unit").toString(), "kV");
    // The attribute holds a text of four significant digits, here about "8.839". It is built from
    // the published value rather than from the ideal one, since the tolerance above could change
    // the last digit.
    const QString rmsText = QString::number(results.at(0).get("Rms").toDouble(), 'g', 4);
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return ReadAttribute(deviceAttribute("voltage_rms")).toString() == rmsText; }));

    // The same texts again are not written: a value put there meanwhile stays.
    ASSERT_TRUE(WriteAttribute(deviceAttribute("voltage_rms"), QStringLiteral("kept")));
    // Same amplitude, other unit: the result is published again, but the RMS text is the one from
    // before. Waiting for the second result makes sure that this scope has been handled before
    // "kept" is read back.
    ASSERT_TRUE(processor->evaluate(SineVoltageScope(amplitude, false)));
    ASSERT_TRUE(results.waitForCount(2));
    EXPECT_EQ(results.at(1).get("Unit").toString(), "p.u.");
    EXPECT_EQ(ReadAttribute(deviceAttribute("voltage_rms")).toString(), "kept");
}

TEST_F(ProcessorTest, VoltageScopeTimeoutClearsLiveDevicesOnly)
{
    for (const bool replay : {false, true}) {
        SCOPED_TRACE(replay ? "replay device" : "live device");
        // The new name comes first because the attributes, the processor and the collector below
        // are all addressed through it. It also keeps the second run away from the entry of the
        // first.
        device = Testing::UniqueName(QStringLiteral("dev"));
        ASSERT_TRUE(CreateAttribute(deviceAttribute("voltage"), QStringLiteral("7.5")));
        // The replay mark is set before the processor is created and before the timeout is raised.
        ASSERT_TRUE(CreateAttribute(deviceAttribute("is_replay_device"), replay));
        const auto processor = deviceProcessor(QStringLiteral("voltage"));
        ResultCollector<Space1D::VoltageV1> results(device);
        processor->handleEvent(CommonDRELM::Evaluation::VoltageScopeTimeout);
        if (replay) {
            // There is no event to wait for when nothing should happen, so a short fixed pause
            // gives an unwanted result the chance to show up.
            QTest::qWait(50);
            EXPECT_EQ(results.count(), 0);
            EXPECT_EQ(ReadAttribute(deviceAttribute("voltage")).toString(), "7.5");
            continue;
        }
        ASSERT_TRUE(results.waitForCount(1));
        // Either no value at all or a value of 0 counts as cleared; a valid RMS other than 0
        // fails.
        EXPECT_FALSE(results.at(0).get("Rms").isValid() &&
                     results.at(0).get("Rms").toDouble() != 0);
        // Written with every update point: the write may complete after the call.
        EXPECT_TRUE(Testing::WaitUntil([&] {
            // The type matters: the attribute started as the text "7.5" and is cleared with a
            // number. A text that is not a number would also convert to 0.0, so the value alone
            // would not prove the clearing.
            const QVariant voltage = ReadAttribute(deviceAttribute("voltage"));
            return voltage.userType() == int(QMetaType::Double) && voltage.toDouble() == 0.0;
        }));
    }
}

TEST_F(ProcessorTest, VoltageReturnsWhenScopesResumeWithTheSamePeak)
{
    ASSERT_TRUE(CreateAttribute(deviceAttribute("voltage"), QString()));
    ASSERT_TRUE(CreateAttribute(deviceAttribute("voltage_rms"), QString()));
    ASSERT_TRUE(CreateAttribute(deviceAttribute("is_replay_device"), false));
    const auto processor = deviceProcessor(QStringLiteral("voltage"));
    ResultCollector<Space1D::VoltageV1> results(device);
    ASSERT_TRUE(processor->evaluate(SineVoltageScope(12.5, true)));
    ASSERT_TRUE(results.waitForCount(1));
    // Formatted like the attribute, with four significant digits, so that the two texts can be
    // compared directly.
    const QString peakText = QString::number(results.at(0).get("Peak").toDouble(), 'g', 4);
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return ReadAttribute(deviceAttribute("voltage")).toString() == peakText; }));
    processor->handleEvent(CommonDRELM::Evaluation::VoltageScopeTimeout);
    // This wait must come before the next scope. Otherwise the last check could be met by the text
    // left over from the first scope, without anything having been written again.
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return ReadAttribute(deviceAttribute("voltage")).userType() == int(QMetaType::Double);
    }));
    // The peak text is the same as before the timeout. As unchanged texts are not written, this
    // passes only if the timeout also made the processor forget the text it wrote last.
    ASSERT_TRUE(processor->evaluate(SineVoltageScope(12.5, true)));
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return ReadAttribute(deviceAttribute("voltage")).toString() == peakText; }));
}

// A failing evaluation stops the diagram: the first failure is logged with what failed, later
// ones at most once per interval, counting those left out.
TEST(ProcessorFailureReportTest, FailuresAreLoggedWithWhatFailedAtMostOncePerInterval)
{
    Testing::LogCapture log;
    CommonDRELM::Evaluation::Processors::ProcessorFailureReport report(300);
    // report() is given just the two names, yet the log shows the exception's message: it takes
    // the failure from the exception being handled, so it has to be called inside the catch block.
    // Its return value tells whether a line was logged.
    const auto fail = [&report](const std::function<void()> &failure) {
        try {
            failure();
        } catch (...) {
            return report.report(QStringLiteral("QiecProcessor::evaluate()"),
                                 QStringLiteral("D1_#0"));
        }
        return false;
    };
    // Counts the lines for this entry and ignores whatever else is logged meanwhile.
    const auto failures = [&log] {
        int count = 0;
        for (const auto &message : log.messages())
            count += message.text.contains(QLatin1String("failed for entry=D1_#0")) ? 1 : 0;
        return count;
    };
    // Started ahead of the first report, so it runs slightly early. Waiting for more than 400
    // leaves a margin over the interval of 300.
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(fail([] { throw std::runtime_error("no samples"); }));
    // These two fall into the interval opened by the first failure: they are not logged, but they
    // are counted and appear as "2 more failures" in the next line.
    EXPECT_FALSE(fail([] { throw std::bad_alloc(); }));
    EXPECT_FALSE(fail([] { throw 5; }));
    EXPECT_TRUE(log.contains(
        QStringLiteral("QiecProcessor::evaluate() failed for entry=D1_#0: no samples")));
    EXPECT_EQ(failures(), 1);

    ASSERT_TRUE(Testing::WaitUntil([&] { return clock.elapsed() > 400; }, 5000));
    // A thrown int has no message, hence the text about an unknown type. The failure being logged
    // is not part of the count of 2.
    EXPECT_TRUE(fail([] { throw 5; }));
    EXPECT_TRUE(log.contains(QStringLiteral(
        "failed for entry=D1_#0: an exception of unknown type (2 more failures since the last "
        "report)")));
    // Four failures have led to two lines.
    EXPECT_EQ(failures(), 2);
}

} // namespace
} // namespace TrastorTests
