// The "pattern" and "inceptionextinction" processors made by the factory, on their own and in
// the evaluation of a fake PD device; the X-of-Y criterion.
#include "Evaluation/EvaluationTestSupport.h"

#include <CommonDRELM/Devices/PdDeviceChannelContextVisitor.h>
#include <CommonDRELM/Entries/Results/Space3D/PatternV1.h>
#include <CommonDRELM/Evaluation/EvaluationDefaults.h>
#include <CommonDRELM/Evaluation/Evaluators/PdDeviceEvaluator.h>
#include <CommonDRELM/Evaluation/Processors/InceptionExtinction/InceptionExtinctionCriterion.h>
#include <CommonDRELM/Evaluation/Processors/InceptionExtinction/InceptionExtinctionProcessor.h>
#include <CommonDRELM/Evaluation/Processors/ProcessorsFactory.h>

#include <Testing/PdTestHost.h>

#include <QImage>

namespace TrastorTests {
namespace {

using CommonDRELM::Entries::Results::Space3D::PatternV1;
using CommonDRELM::Evaluation::Processors::ProcessorsFactory;
using CommonDRELM::Evaluation::Processors::InceptionExtinction::InceptionExtinctionProcessor;
using CommonDRELM::Evaluation::Processors::InceptionExtinction::XYCriterion;

// Each test works on its own context and device name, set in SetUp. The key helpers build
// repository paths from both, so they give usable paths only once SetUp has run.
class PatternProcessorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs against a
        // repository that did not load.
        ASSERT_TRUE(ConfigurationRepositoryLoaded());
        context = NewModulesContext(QStringLiteral("pattern_processors"));
        device = Testing::UniqueName(QStringLiteral("dev"));
    }
    // Path of an attribute of channel 0, the channel that processor() asks the factory for. The
    // two have to stay in step, or a test would prepare attributes its processor does not use.
    QString channelKey(const QString &key) const
    {
        return ModulesPath(context, {"pd", "evaluation", "devices", device, "channels", "0", key});
    }
    QString inceptionKey(const QString &key) const
    {
        return ModulesPath(context, {"pd", "evaluation", "devices", device, "channels", "0",
                                     "inception_extinction", key});
    }
    QString deviceKey(const QString &key) const
    {
        return ModulesPath(context, {"pd", "evaluation", "devices", device, key});
    }
    std::shared_ptr<CommonDRELM::Evaluation::Processors::AbstractSingleChannelProcessor>
    processor(const QString &identifier)
    {
        // The visitor derives the device and channel contexts from the same context, device name
        // and channel index that the key helpers use.
        const CommonDRELM::Devices::PdDeviceChannelEvaluationContextVisitor visitor(context, device,
                                                                                    0);
        return ProcessorsFactory::getInstance()->createSingleChannelProcessor(
            identifier, visitor.getDeviceContext(), visitor.getChannelContext(), device, 0);
    }
    // Creates the channel's pattern attributes. Tests call it before they create the processor, so
    // that the configuration is there when the processor starts.
    void configurePattern(const QHash<QString, QVariant> &extra = {})
    {
        QHash<QString, QVariant> values{{"bipolar", false},
                                        {"pattern_scale_y", 100.0},
                                        {"pattern_scale_x", 360.0},
                                        {"pattern_dimension_x", 720u},
                                        {"pattern_dimension_y", 360u},
                                        {"pattern_axis_scaling_y", "linear"}};
        // Inserting a hash into a hash replaces the values of keys present in both, so extra
        // overrides the defaults: {"bipolar", true} wins over the false above.
        values.insert(extra);
        QHash<QString, QVariant> attributes;
        for (auto value = values.cbegin(); value != values.cend(); ++value)
            attributes.insert(channelKey(value.key()), value.value());
        ASSERT_TRUE(CreateReportedAttributes(attributes));
    }

    std::shared_ptr<Shared::GuiContexts::GuiContexts> context;
    QString device;
};

TEST_F(PatternProcessorTest, PublishesEveryIntervalOfCleanSignalTime)
{
    configurePattern();
    const auto pattern = processor(QStringLiteral("pattern"));
    ASSERT_TRUE(pattern);
    // Results are collected under the device name with the suffix _#0 for channel 0. The collector
    // exists before the first period is evaluated.
    ResultCollector<PatternV1> results(device + "_#0");
    // Dirty periods count nothing and add no signal time.
    for (quint64 index = 0; index < 5; ++index)
        EXPECT_FALSE(pattern->evaluate(index, PreparedPeriod({50.0}, 20000, 1)));
    // A null period is refused with false, just like a dirty one.
    EXPECT_FALSE(pattern->evaluate(0, nullptr));
    // 0.02 s each: the tenth completes the default 0.2 s, the twentieth the next.
    for (quint64 index = 1; index <= 10; ++index)
        EXPECT_TRUE(pattern->evaluate(100 + index, PreparedPeriod({5.0})));
    ASSERT_TRUE(results.waitForCount(1));
    // A result carries the index given with the period that completed the interval, here 100 + 10.
    // Had the five dirty periods added their 0.1 s, the first result would have come at 105
    // already.
    EXPECT_EQ(results.timeStampAt(0), 110u);
    for (quint64 index = 11; index <= 20; ++index)
        EXPECT_TRUE(pattern->evaluate(100 + index, PreparedPeriod({5.0})));
    ASSERT_TRUE(results.waitForCount(2));
    // The interval starts again after a publication: ten further periods of 0.02 s lead to the
    // second result at 120.
    EXPECT_EQ(results.timeStampAt(1), 120u);

    const PatternV1 published = results.at(1);
    const QImage image = published.get("Image").value<QImage>();
    // Fatal on a wrong size, because the pixel reads below need column 1 and row 342 to exist.
    ASSERT_EQ(image.size(), QSize(720, 360));
    EXPECT_EQ(published.get("Overflow").value<QImage>().size(), QSize(720, 1));
    EXPECT_DOUBLE_EQ(published.get("MaxScaleY").toDouble(), 100.0);
    EXPECT_FALSE(published.get("Bipolar").toBool());
    // The pulses of PreparedPeriod sit at phase 0: charge 5 of 100 over 360 rows.
    EXPECT_NE(image.pixel(0, 342), image.pixel(0, 0));
    // The row follows from 360 - 5 * 360 / 100 = 342. Column 1 starts at 0.5 degrees and stays
    // empty. Pixel (0, 0) serves as the empty reference, since only a charge near full scale would
    // reach row 0.
    EXPECT_EQ(image.pixel(1, 342), image.pixel(0, 0));
}

TEST_F(PatternProcessorTest, ConfiguredPublishIntervalIsTakenOverAtTheFirstPeriod)
{
    configurePattern({{"pattern_publish_time", 0.1}, {"bipolar", true}});
    const auto pattern = processor(QStringLiteral("pattern"));
    ResultCollector<PatternV1> results(device + "_#0");
    // Five periods of 0.02 s make up the configured 0.1 s. With the default of 0.2 s they would
    // publish nothing and the wait below would fail.
    for (quint64 index = 1; index <= 5; ++index)
        EXPECT_TRUE(pattern->evaluate(index, PreparedPeriod({-5.0})));
    ASSERT_TRUE(results.waitForCount(1));
    EXPECT_EQ(results.timeStampAt(0), 5u);
    EXPECT_TRUE(results.at(0).get("Bipolar").toBool());
}

TEST(InceptionExtinctionCriterion, DecidesOnXOfTheLastYCharges)
{
    // Charges 3, 0, 3, ... with voltages 1 to 10: the tenth value decides inception with the
    // voltage of the fifth charge above 2, the ninth period's.
    XYCriterion criterion(5, 10, 2.0, 1.0);
    // Period 9 already brings the fifth charge above 2, yet nothing is decided: the window has to
    // hold all ten values first.
    for (int period = 1; period <= 9; ++period)
        EXPECT_FALSE(criterion.addValue(period % 2 ? 3.0 : 0.0, period)) << period;
    EXPECT_TRUE(criterion.addValue(0.0, 10));
    EXPECT_TRUE(criterion.isInInception());
    EXPECT_DOUBLE_EQ(criterion.getInceptionValue(), 9.0);
    // No extinction has been decided so far, so its value is still the initial 0.
    EXPECT_DOUBLE_EQ(criterion.getExtinctionValue(), 0.0);
    // The same window holds five charges below 1: the next value decides extinction with the
    // voltage of the fifth, the tenth period's.
    EXPECT_TRUE(criterion.addValue(3.0, 11));
    EXPECT_FALSE(criterion.isInInception());
    EXPECT_DOUBLE_EQ(criterion.getExtinctionValue(), 10.0);
    // Deciding extinction leaves the inception voltage of the same cycle in place.
    EXPECT_DOUBLE_EQ(criterion.getInceptionValue(), 9.0);

    // Edge cases of X, Y and the thresholds. With X 0 and Y 2 the first value only half fills the
    // window; from the second on, zero matches are enough, so each further value flips the state
    // and returns true. With X 3 and Y 2 the window can never hold enough matches.
    const struct
    {
        const char *name;
        unsigned x, y;
        double charge;
        QList<bool> decisions;
    } rows[] = {
        {"charge at the threshold counts for neither", 1, 1, 2.0, {false, false, false}},
        {"X above Y never decides", 3, 2, 5.0, {false, false, false}},
        {"X 0 toggles once the window is full", 0, 2, 0.0, {false, true, true, true}},
        {"window 0 holds nothing", 1, 0, 5.0, {false, false}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Both thresholds are 2.0, so a charge of exactly 2.0 is the one value that is neither
        // above the first nor below the second.
        XYCriterion table(row.x, row.y, 2.0, 2.0);
        QList<bool> decisions;
        // The expected list also sets how many values are fed; the loop index stands in for the
        // voltage.
        for (int value = 0; value < row.decisions.size(); ++value)
            decisions.append(table.addValue(row.charge, value));
        EXPECT_EQ(decisions, row.decisions);
    }
}

TEST_F(PatternProcessorTest, InceptionAndExtinctionVoltagesAreWrittenAtDecisions)
{
    ASSERT_TRUE(CreateAttribute(deviceKey("voltage"), QStringLiteral("0")));
    // The value -1.0 marks a voltage as not yet written, since the decisions in this test write 0
    // or 9.
    for (const char *key : {"inception_voltage", "extinction_voltage"})
        ASSERT_TRUE(CreateAttribute(inceptionKey(key), -1.0));
    // The helper has to be called before the next line, where a local variable named processor
    // hides it for the rest of the test.
    const auto created = processor(QStringLiteral("inceptionextinction"));
    const auto processor = std::dynamic_pointer_cast<InceptionExtinctionProcessor>(created);
    ASSERT_TRUE(processor);
    const struct
    {
        const char *key;
        QVariant value;
    } defaults[] = {{"x", 5},
                    {"y", 10},
                    {"inception_charge", 2.0},
                    {"extinction_charge", 1.0},
                    {"one_shot_control", true},
                    {"one_shot_state", false}};
    // Created without waiting for the repository.
    for (const auto &attribute : defaults)
        EXPECT_TRUE(Testing::WaitUntil([&] {
            return ReadAttribute(inceptionKey(attribute.key)) == attribute.value;
        })) << attribute.key;

    // The device's voltage arrives through its watcher: a criterion of one of one decides at
    // once, so the written inception voltage shows when the new voltage is in force.
    ASSERT_TRUE(WriteAttribute(deviceKey("voltage"), QStringLiteral("9")));
    // Each round configures the criterion anew. A round that still saw the old voltage would leave
    // the criterion in inception, where a charge of 3.0 decides nothing more and the 9.0 would
    // never be written.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        processor->configureCriterion(1, 1, 2.0, 1.0);
        processor->evaluate(0, PreparedPeriod({3.0}));
        return ReadAttribute(inceptionKey("inception_voltage")).toDouble() == 9.0;
    }));
    // A window of 0 is refused: the one-of-one criterion stays and decides extinction.
    processor->configureCriterion(1, 0, 2.0, 1.0);
    // The marker goes back in before the decision, so a 9.0 read afterwards can come only from the
    // extinction below.
    ASSERT_TRUE(WriteAttribute(inceptionKey("extinction_voltage"), -1.0));
    // The charge 0.5 lies below the extinction threshold of 1.0, and with one of one a single
    // period is enough.
    EXPECT_TRUE(processor->evaluate(0, PreparedPeriod({0.5})));
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return ReadAttribute(inceptionKey("extinction_voltage")).toDouble() == 9.0; }));
    // One shot: the extinction completed it; further periods have no effect until re-armed.
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return ReadAttribute(inceptionKey("one_shot_state")) == true; }));
    ASSERT_TRUE(WriteAttribute(inceptionKey("inception_voltage"), -1.0));
    // The return value tells that the period was accepted, not that it led to a decision: it is
    // true although the completed one shot ignores the period.
    EXPECT_TRUE(processor->evaluate(0, PreparedPeriod({3.0})));
    EXPECT_EQ(ReadAttribute(inceptionKey("inception_voltage")).toDouble(), -1.0);

    ASSERT_TRUE(WriteAttribute(inceptionKey("one_shot_state"), false));
    // Configured once, outside the polling: five of ten needs a full window, so the rounds below
    // have to add up to at least ten accepted periods in the same criterion.
    processor->configureCriterion(5, 10, 2.0, 1.0);
    EXPECT_TRUE(Testing::WaitUntil([&] {
        processor->evaluate(0, PreparedPeriod({3.0}));
        return ReadAttribute(inceptionKey("inception_voltage")).toDouble() == 9.0;
    }));
    // A new inception also writes the extinction voltage back to 0.0, replacing the 9.0 of the
    // previous cycle.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return ReadAttribute(inceptionKey("extinction_voltage")).toDouble() == 0.0; }));
    EXPECT_FALSE(processor->evaluate(0, nullptr));
}

TEST_F(PatternProcessorTest, FakeDeviceChannelPublishesItsPatternAndInception)
{
    Testing::PdTestHost host(context);
    for (const char *key : {"inception_voltage", "extinction_voltage"})
        ASSERT_TRUE(CreateAttribute(inceptionKey(key), -1.0));
    // Works on a copy, so the shared defaults stay as they are for other tests.
    QHash<QString, QVariant> channelTable = CommonDRELM::Evaluation::cChannelEvaluationDefaults;
    channelTable.insert("used_evaluators", QStringList{"pattern", "inceptionextinction"});
    const auto fake = host.addFakeDevice(device, 1, {}, {}, channelTable);
    ResultCollector<PatternV1> patterns(device + "_#0");
    // Periods are fed only after the evaluator reports that it runs with both processors and the
    // collector is watching.
    ASSERT_TRUE(Testing::WaitUntil([&] {
        const QString state =
            host.evaluator(device)->handleConsoleCommand("evaluation", {"channel", "0"});
        return state.contains("Running (evaluator|qtut) = true") && state.contains("pattern") &&
               state.contains("inceptionextinction");
    }));
    ASSERT_TRUE(patterns.waitUntilWatching());
    fake->feed(20, 1700000000000, {{10.0, 90.0}, {-4.0, 270.0}}, false);
    // The default channel table: unipolar, 100 over 720 rows, 720 columns over 360 degrees.
    // A parameter change reported late empties the pattern once: later images show the pulses.
    QImage image;
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            // Without a result yet, the index count() - 1 below would be -1.
            if (patterns.count() == 0)
                return false;
            image = patterns.at(patterns.count() - 1).get("Image").value<QImage>();
            // Charge 10 at 90 degrees gives column 180 and row 720 - 10 * 7.2 = 648. Charge -4 at
            // 270 degrees counts by magnitude on the unipolar scale: column 540, row 720 - 28.8 =
            // 691.2, cut to 691.
            return image.size() == QSize(720, 720) && image.pixel(180, 648) != image.pixel(0, 0) &&
                   image.pixel(540, 691) != image.pixel(0, 0);
        },
        20000))
        << "last image " << image.width() << " x " << image.height();
    // Every period's largest charge lies above the inception threshold.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return ReadAttribute(inceptionKey("extinction_voltage")).toDouble() == 0.0; },
        20000));
    // The exact voltage is left open; any value from 0 up shows that the -1.0 marker was replaced.
    EXPECT_GE(ReadAttribute(inceptionKey("inception_voltage")).toDouble(), 0.0);
}

} // namespace
} // namespace TrastorTests
