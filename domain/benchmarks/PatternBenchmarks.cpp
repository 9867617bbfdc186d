// Events per second into a phase-resolved pattern of 720 x 360 cells, linear and logarithmic,
// against numpy.histogram2d on the same events (pattern_histogram_reference.py, run once per
// row by /usr/bin/python3 or the interpreter named by SUITE_BENCHMARK_PYTHON; python3-numpy).
// The numpy row also compares both counts cell by cell and fails on a difference. Every event
// sits in the middle of a cell, off the bin edges.
#include <CommonDRELM/Data/Pattern.h>
#include <CommonDRELM/Data/PeriodVisitorInterface.h>

#include <Shared/ColorPalette/BaseColorPalette.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

namespace PatternBenchmarks {
namespace {

using CommonDRELM::Data::EvaluatedEvent;

// Spread over 720 * 360 = 259200 cells this is about 39 events a cell, well below the 255 that
// CountPalette can show.
constexpr int Events = 10000000;
constexpr int Columns = 720;
constexpr int Rows = 360;
// One second of signal time, so that a rate is a count.
constexpr quint32 SampleRate = 1000000;

// The benchmark argument selects the axis: 0 is linear, anything else logarithmic.
bool IsLogarithmic(const benchmark::State &state)
{
    return state.range(0) != 0;
}

// The events as a period of one second.
class EventPeriod : public CommonDRELM::Data::PeriodVisitorInterface
{
public:
    explicit EventPeriod(const QVector<EvaluatedEvent> &events) : m_events(events) {}
    bool isValid() const override { return true; }
    bool isPdCalibrated() const override { return true; }
    bool isTvCalibrated() const override { return false; }
    // The duration in ticks, the 1000 ms, the sample rate and the stop time all describe the same
    // second. They must change together, or a rate is no longer a count.
    qint64 getDuration() const override { return SampleRate; }
    double getDurationInMs() const override { return 1000.0; }
    quint32 getSampleRate() const override { return SampleRate; }
    int getNumberOfElements() const override { return m_events.size(); }
    double getAbsoluteSignalValueMaximum() const override { return 0.0; }
    double getAbsoluteSignalValueMinimum() const override { return 0.0; }
    quint32 getNumberOfPositiveEvents() const override { return 0; }
    quint32 getNumberOfNegativeEvents() const override { return 0; }
    const QVector<EvaluatedEvent> &getEvaluatedEvents() const override { return m_events; }
    bool isDirty() const override { return false; }
    qint64 getStartTime() const override { return 0; }
    qint64 getStopTime() const override { return SampleRate; }
    quint32 getPeriodFlags() const override { return 0; }
    int isBetween(const qint64 &) const override { return 0; }

private:
    // Owned by the period, as getEvaluatedEvents() hands out a reference to it. QVector shares its
    // data implicitly, so taking the events over does not copy ten million of them.
    QVector<EvaluatedEvent> m_events;
};

// Renders counts as colour indexes: over one second the rate is the count (at most 255 here).
class CountPalette : public Shared::ColorPalette::BaseColorPalette
{
public:
    void createDefaultPalette() override {}
    bool createDefaultUserPalette(const unsigned short &) override { return true; }
    void calculateUserRateSteps(const double &, const double &) override {}
    QVector<double> getRateSteps() const override { return {}; }
    unsigned short convertRateToColorIndex(const double &rate) const override
    {
        // Rounding removes the floating-point error of the rate, so 38.9999 becomes 39. The cap
        // keeps the index within the 256 entries of the colour table; a cell with more than 255
        // events would no longer show its count.
        return static_cast<unsigned short>(std::min(255.0, std::round(rate)));
    }
    QVector<QColor> getColorTable() const override { return QVector<QColor>(256, Qt::black); }
    bool setUserPalette(const QVector<QColor> &) override { return false; }
    bool setUserPaletteColorToIndex(const unsigned short &, const QColor &) override
    {
        return false;
    }
    unsigned short getMininumNumberOfUserColors() const override { return 256; }
    unsigned short getMaximumNumberOfUserColors() const override { return 256; }
    int getCurrentNumberOfUserColors() const override { return 256; }
    QString getPaletteName() const override { return QString(); }
    void setPaletteName(const QString &) override {}
    QJsonObject convertToJson() const override { return {}; }
    bool savePaletteToFile(const QString &) const override { return false; }
    bool loadPaletteFromFile(const QString &) override { return false; }
};

// Events in the middle of cells picked by a linear congruential generator; signed charges.
QVector<EvaluatedEvent> BenchmarkEvents(const bool &logarithmic)
{
    QVector<EvaluatedEvent> events;
    events.reserve(Events);
    // The fixed seed yields the same cells in each call, so the fill and the numpy row work on
    // equal events.
    quint64 seed = 12345;
    for (int index = 0; index < Events; ++index) {
        // The generator relies on unsigned overflow, which reduces the product modulo 2^64.
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        // The shift keeps the upper 31 bits, because the low bits of such a generator repeat after
        // short periods.
        const int cell = int((seed >> 33) % quint64(Columns * Rows));
        // An integer division, so the row is a whole number although it is stored as a double.
        // Cell 1000 is row 1, column 280, with the phase 280.5 * 0.5 = 140.25 degrees.
        const double row = cell / Columns;
        const double phase = (cell % Columns + 0.5) * 360.0 / Columns;
        // Row r holds the amplitudes (or decades) from (Rows - r - 1) to (Rows - r) rows up.
        const double height = (Rows - row - 0.5) / Rows;
        // Linear magnitudes span 0 to 100, logarithmic ones the two decades from 1 to 100. Row 0
        // gives about 99.86 or 99.36, row 359 about 0.14 or 1.006. The top must agree with the
        // scale set in BenchmarkPattern().
        const double magnitude = logarithmic ? std::pow(10.0, 2.0 * height) : 100.0 * height;
        // The cell follows from the magnitude; the sign just alternates with the index, so half of
        // the events are negative.
        events.append(EvaluatedEvent(0, index % 2 ? -magnitude : magnitude, phase, 0.0, 0, true));
    }
    return events;
}

CommonDRELM::Data::Pattern BenchmarkPattern(const bool &logarithmic)
{
    CommonDRELM::Data::Pattern pattern(Columns, Rows);
    // The upper end of the magnitudes that BenchmarkEvents() produces.
    pattern.setPatternScaleY(100.0);
    pattern.setAxisScaling(logarithmic ? Shared::Diagrams::AxisScalingLogarithmic
                                       : Shared::Diagrams::AxisScalingLinear);
    // Comes after the scale and the axis are set, so that the parameters are calculated from these
    // settings.
    pattern.calculatePatternParameter();
    return pattern;
}

void PatternBenchmarksFill(benchmark::State &state)
{
    // The events are generated before the loop, so the timed part is updatePattern() alone.
    const auto period = std::make_shared<EventPeriod>(BenchmarkEvents(IsLogarithmic(state)));
    CommonDRELM::Data::Pattern pattern = BenchmarkPattern(IsLogarithmic(state));
    // The pattern is not reset in between: each iteration feeds the same period into the same
    // object.
    for (auto _ : state)
        pattern.updatePattern(period);
    state.SetItemsProcessed(state.iterations() * Events);
}

void PatternBenchmarksNumpy(benchmark::State &state)
{
    const bool logarithmic = IsLogarithmic(state);
    const QVector<EvaluatedEvent> events = BenchmarkEvents(logarithmic);
    QTemporaryDir folder;
    QFile eventFile(folder.filePath(QStringLiteral("events")));
    if (!folder.isValid() || !eventFile.open(QIODevice::WriteOnly)) {
        state.SkipWithError("no temporary folder for the events");
        // Once an error is set the loop ends without running its body.
        for (auto _ : state) {
        }
        return;
    }
    // The file is a flat run of native doubles, charge and phase in turn, without a header: 2 *
    // 10000000 * 8 = 160000000 bytes.
    QVector<double> pairs;
    pairs.reserve(2 * Events);
    for (const EvaluatedEvent &event : events)
        pairs << event.getSignalValue() << event.getPhase();
    eventFile.write(reinterpret_cast<const char *>(pairs.constData()),
                    qint64(pairs.size() * sizeof(double)));
    // Closing flushes the buffered data, which has to be on disk before the script opens the file.
    eventFile.close();

    // An unset and an empty variable both come back empty and select the default interpreter.
    const QByteArray python = qgetenv("SUITE_BENCHMARK_PYTHON");
    QProcess process;
    process.start(python.isEmpty() ? QStringLiteral("/usr/bin/python3")
                                   : QString::fromLocal8Bit(python),
                  {QStringLiteral(TRASTOR_BENCHMARK_DIR "/pattern_histogram_reference.py"),
                   eventFile.fileName(), folder.filePath(QStringLiteral("counts")),
                   logarithmic ? QStringLiteral("logarithmic") : QStringLiteral("linear")});
    bool ok = process.waitForFinished(600000) && process.exitCode() == 0;
    const double seconds = process.readAllStandardOutput().trimmed().toDouble(&ok);
    QFile countFile(folder.filePath(QStringLiteral("counts")));
    if (!ok || !countFile.open(QIODevice::ReadOnly)) {
        state.SkipWithError("the numpy script did not run (python3-numpy installed?)");
        for (auto _ : state) {
        }
        return;
    }
    const QByteArray bytes = countFile.readAll();
    // Points into the bytes, which must therefore stay alive and unchanged through the comparison.
    // The counts are read as native 32-bit integers, row after row.
    const auto *reference = reinterpret_cast<const qint32 *>(bytes.constData());

    CommonDRELM::Data::Pattern pattern = BenchmarkPattern(logarithmic);
    // With this palette the colour index of a pixel is the count of its cell, which makes the
    // image comparable with the numpy counts.
    pattern.setPatternPalette(std::make_shared<CountPalette>());
    pattern.updatePattern(std::make_shared<EventPeriod>(events));
    QImage image;
    pattern.getLastPatternDisplay(&image, nullptr);
    // A file of the wrong size counts as different in all cells, which also keeps the loop below
    // from reading past its end. The expected size is 360 * 720 * 4 = 1036800 bytes.
    int differences = bytes.size() == Rows * Columns * 4 ? 0 : Rows * Columns;
    // Stops after the first row with a difference, so the number found covers that row and not the
    // whole pattern; it serves as a yes or no.
    for (int row = 0; differences == 0 && row < Rows; ++row)
        for (int column = 0; column < Columns; ++column)
            differences += image.pixelIndex(column, row) != reference[row * Columns + column];
    if (differences != 0) {
        state.SkipWithError("the counts differ from numpy's");
        for (auto _ : state) {
        }
        return;
    }
    // Reports the seconds the script printed as the time of the iteration. Writing the events and
    // comparing the counts here do not enter the result.
    for (auto _ : state)
        state.SetIterationTime(seconds);
    state.SetItemsProcessed(state.iterations() * Events);
}

BENCHMARK(PatternBenchmarksFill)
    ->ArgName("logarithmic")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
// The script runs once per call of the function, outside the loop. The fixed single iteration
// keeps the library from calling the function again with growing iteration counts and so repeating
// the script.
BENCHMARK(PatternBenchmarksNumpy)
    ->ArgName("logarithmic")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace PatternBenchmarks
