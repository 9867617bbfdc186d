// The integer and the floating-point peak detector on the same sample streams.
#include <CommonDRELM/Evaluation/utils/IntegerPeakDetector.h>
#include <CommonDRELM/Evaluation/utils/PeakDetector.h>

#include <gtest/gtest.h>

#include <vector>

namespace TrastorTests {
namespace {

struct ConfirmedPeak
{
    int sample; // index of the sample that confirmed it
    double position;
    double level;
    // Exact comparison of doubles works because the table holds whole numbers, which both
    // detectors reproduce without rounding.
    bool operator==(const ConfirmedPeak &other) const
    {
        return sample == other.sample && position == other.position && level == other.level;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ConfirmedPeak; without it a failure would not show readable peaks.
void PrintTo(const ConfirmedPeak &peak, std::ostream *out)
{
    *out << "{sample " << peak.sample << ", position " << peak.position << ", level " << peak.level
         << "}";
}

struct DetectorRow
{
    const char *name;
    double trigger;
    unsigned searchTime;
    // Applied after construction, before the first sample; 0 keeps the trigger.
    double newTrigger;
    std::vector<double> values;
    std::vector<ConfirmedPeak> expected;
};

// In the first row 12 exceeds the trigger of 10 and opens a search, 15 at index 3 restarts it, and
// two samples later index 5 confirms position 3. In the second row 11 confirms at once but 10 does
// not: a sample must exceed the trigger, not just reach it.
const DetectorRow DetectorRows[] = {
    {"confirmed search-time samples after the maximum",
     10,
     2,
     0,
     {5, 12, 8, 15, 3, 2, 1},
     {{5, 3, 15}}},
    {"search time 0 confirms on the same sample",
     10,
     0,
     0,
     {5, 11, 10, -12},
     {{1, 1, 11}, {3, 3, -12}}},
    {"negative samples keep their sign", 10, 1, 0, {-20, 0, 0}, {{1, 0, -20}}},
    {"equal magnitude neither restarts nor moves", 10, 2, 0, {15, -15, 0, 0}, {{2, 0, 15}}},
    {"negative trigger counts as its magnitude", -10, 2, 0, {5, 12, 8, 15, 3, 2, 1}, {{5, 3, 15}}},
    {"a new trigger applies from the next confirmation on",
     10,
     0,
     50,
     {20, 30, 60},
     {{0, 0, 20}, {2, 2, 60}}},
};

// Runs the same table through either detector. Values and positions are cast to the detector's own
// types and back to double, so table values must be whole numbers to survive the integer version.
template<typename Detector, typename Value, typename Position, typename Time> void RunDetectorRows()
{
    for (const DetectorRow &row : DetectorRows) {
        SCOPED_TRACE(row.name);
        Detector detector(Value(row.trigger), Time(row.searchTime));
        EXPECT_EQ(detector.getTriggerLevel(), Value(std::abs(row.trigger)));
        if (row.newTrigger != 0) {
            detector.setTriggerLevel(Value(row.newTrigger));
            // The getter shows the new trigger at once, although the last row expects 20 to be
            // confirmed under the old one.
            EXPECT_EQ(detector.getTriggerLevel(), Value(row.newTrigger));
        }
        std::vector<ConfirmedPeak> found;
        for (size_t i = 0; i < row.values.size(); ++i) {
            // Position and level are read straight after a confirmation, before the next sample
            // can change them.
            if (detector.detectPeak(Value(row.values[i]), Position(i)))
                found.push_back(
                    {int(i), double(detector.getPeakPosition()), double(detector.getPeakLevel())});
        }
        EXPECT_EQ(found, row.expected);
        // A copy carries the whole state.
        Detector copy = detector;
        EXPECT_EQ(copy.getPeakLevel(), detector.getPeakLevel());
        EXPECT_EQ(copy.getSearchTime(), Time(row.searchTime));
    }
}

TEST(PeakDetectors, IntegerDetectorConfirmsPeaksOfTheTable)
{
    RunDetectorRows<CommonDRELM::Evaluation::utils::IntegerPeakDetector, qint64, quint64,
                    quint64>();
}

TEST(PeakDetectors, FloatingPointDetectorConfirmsPeaksOfTheTable)
{
    RunDetectorRows<CommonDRELM::Evaluation::utils::PeakDetector, double, double, quint32>();
}

TEST(PeakDetectors, NewSearchTimeAppliesToAnOpenSearch)
{
    CommonDRELM::Evaluation::utils::PeakDetector detector(10.0, 5);
    EXPECT_FALSE(detector.detectPeak(20.0, 0.5));
    // One sample has passed since the maximum: enough for the new search time.
    detector.setSearchTime(1);
    // Under the old search time of 5 this sample would have been too early by four. Search time
    // counts samples, while the position is just handed through and may be fractional.
    EXPECT_TRUE(detector.detectPeak(0.0, 1.5));
    EXPECT_EQ(detector.getPeakPosition(), 0.5);
    EXPECT_EQ(detector.getPeakLevel(), 20.0);
}

} // namespace
} // namespace TrastorTests
