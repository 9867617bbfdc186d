// The phase-resolved pattern fed with known events, and its configuration-bound form on the
// real configuration repository.
#include "Evaluation/EvaluationTestSupport.h"

#include <CommonDRELM/Data/Pattern.h>
#include <CommonDRELM/Data/PeriodVisitor.h>
#include <CommonDRELM/Data/SynchronizedPattern.h>

#include <Shared/ColorPalette/BaseColorPalette.h>

#include <QImage>

#include <algorithm>

namespace TrastorTests {
namespace {

using CommonDRELM::Data::EvaluatedEvent;
using CommonDRELM::Data::Pattern;
using CommonDRELM::Data::SynchronizedPattern;

// A period of the given events (charge, phase; all enabled unless told) and length.
class EventsPeriod : public CommonDRELM::Data::PeriodVisitorInterface
{
public:
    // The defaults describe a period of 20000 ticks at 1000000 ticks per second, that is 0.02 s.
    EventsPeriod(const QVector<EvaluatedEvent> &events, qint64 durationTicks = 20000,
                 quint32 sampleRate = 1000000)
        : m_events(events), m_duration(durationTicks), m_sampleRate(sampleRate)
    {}
    bool isValid() const override { return true; }
    bool isPdCalibrated() const override { return true; }
    bool isTvCalibrated() const override { return false; }
    qint64 getDuration() const override { return m_duration; }
    // The factor 1000.0 comes first, so the division is done in floating point: 1000.0 * 20000 /
    // 1000000 = 20 ms.
    double getDurationInMs() const override { return 1000.0 * m_duration / m_sampleRate; }
    quint32 getSampleRate() const override { return m_sampleRate; }
    int getNumberOfElements() const override { return m_events.size(); }
    // The signal maxima and the event counts stay at 0 whatever events are given, so a test can
    // rely only on the events, the duration and the sample rate.
    double getAbsoluteSignalValueMaximum() const override { return 0.0; }
    double getAbsoluteSignalValueMinimum() const override { return 0.0; }
    quint32 getNumberOfPositiveEvents() const override { return 0; }
    quint32 getNumberOfNegativeEvents() const override { return 0; }
    // Returns a reference into the period, valid as long as the period lives.
    const QVector<EvaluatedEvent> &getEvaluatedEvents() const override { return m_events; }
    bool isDirty() const override { return false; }
    qint64 getStartTime() const override { return 0; }
    // With the start fixed at 0, the stop time equals the duration.
    qint64 getStopTime() const override { return m_duration; }
    quint32 getPeriodFlags() const override { return 0; }
    int isBetween(const qint64 &) const override { return 0; }

private:
    QVector<EvaluatedEvent> m_events;
    qint64 m_duration;
    quint32 m_sampleRate;
};

// Sets only what the binning tests vary: charge, phase and the enabled flag. A disabled event is
// not counted by the pattern.
EvaluatedEvent Event(double charge, double phase, bool enabled = true)
{
    return EvaluatedEvent(0, charge, phase, 0.0, 0, enabled);
}

std::shared_ptr<EventsPeriod> Events(const QVector<EvaluatedEvent> &events,
                                     qint64 durationTicks = 20000)
{
    return std::make_shared<EventsPeriod>(events, durationTicks);
}

// Where the non-empty pixels of a rendering are: (column, row) in the pattern, row -1 for the
// overflow row.
QList<QPoint> LitCells(const Pattern &pattern)
{
    // Renders the pattern and collects the cells whose palette index is not 0. Index 0 stands for
    // an empty cell, so a cell shows up here only if it has counts and the pattern has signal
    // time.
    QImage image;
    QImage overflow;
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
    EXPECT_TRUE(pattern.getLastPatternDisplay(&image, &overflow));
    QList<QPoint> cells;
    // Cells are listed row by row from the top, and the overflow row comes last. Expected lists
    // that are compared directly have to follow this order.
    for (int row = 0; row < image.height(); ++row)
        for (int column = 0; column < image.width(); ++column)
            if (image.pixelIndex(column, row) != 0)
                cells.append(QPoint(column, row));
    for (int column = 0; column < overflow.width(); ++column)
        if (overflow.pixelIndex(column, 0) != 0)
            cells.append(QPoint(column, -1));
    return cells;
}

Pattern Configured(bool bipolar, Shared::Diagrams::AxisScalingType scaling, double scaleY,
                   quint16 columns = 720, quint16 rows = 360)
{
    // At the default 720 x 360 and an x scale of 360 degrees, a column covers 0.5 degrees. On a
    // unipolar scale of 100, one charge unit covers 3.6 rows.
    Pattern pattern(columns, rows);
    pattern.setBipolarStatus(bipolar);
    pattern.setAxisScaling(scaling);
    pattern.setPatternScaleY(scaleY);
    pattern.setPatternScaleX(360.0);
    // Has to follow the setters: dimensions and scales take effect only with this recalculation.
    pattern.calculatePatternParameter();
    return pattern;
}

TEST(Pattern, EventsLandInTheirBinsTheOverflowRowOrNowhere)
{
    const auto linear = Shared::Diagrams::AxisScalingLinear;
    const auto logarithmic = Shared::Diagrams::AxisScalingLogarithmic;
    // Linear unipolar rows follow 360 - |charge| * 3.6, cut towards zero. So 100.2 gives -0.72 and
    // still row 0, 101 gives -3.6 and overflows, and 0 gives 360, one past the last row, and
    // overflows too. Bipolar rows follow 180 - charge * 1.8, which puts 0 in the middle and sends
    // -100 to row 360, again the overflow.
    const struct
    {
        const char *name;
        bool bipolar;
        Shared::Diagrams::AxisScalingType scaling;
        // On a logarithmic scale of 100 the minimum is 1 and two decades share 360 rows, so 10
        // lands in row 180. On 5000 the minimum is 10 and the range log10(500) = 2.699 decades:
        // charge 100 is one decade up, at 360 - 360 / 2.699 = 226.6, cut to 226.
        double scaleY;
        double charge;
        // The column is the phase times 2: 359.9 gives 719.8 and the last column, 719. A phase of
        // 360 would need column 720 and is dropped. The phase is also checked for charges beyond
        // the scale, so 500 at 400 degrees does not even reach the overflow row.
        double phase;
        QList<QPoint> cells; // row -1: overflow
    } rows[] = {
        {"unipolar -50 by magnitude", false, linear, 100, -50, 90, {{180, 180}}},
        {"unipolar 0", false, linear, 100, 0, 45, {{90, -1}}},
        {"unipolar full scale", false, linear, 100, 100, 0, {{0, 0}}},
        {"unipolar within a row above", false, linear, 100, 100.2, 0, {{0, 0}}},
        {"unipolar above", false, linear, 100, 101, 0, {{0, -1}}},
        {"bipolar +full scale", true, linear, 100, 100, 10, {{20, 0}}},
        {"bipolar 0", true, linear, 100, 0, 10, {{20, 180}}},
        {"bipolar -99.9", true, linear, 100, -99.9, 10, {{20, 359}}},
        {"bipolar -full scale", true, linear, 100, -100, 10, {{20, -1}}},
        {"unknown scaling bins linearly",
         false,
         Shared::Diagrams::AxisScalingUnknown,
         100,
         50,
         0,
         {{0, 180}}},
        {"log, one decade above the minimum", false, logarithmic, 100, 10, 0, {{0, 180}}},
        {"log, the minimum", false, logarithmic, 100, 1, 0, {{0, -1}}},
        {"log, below the minimum", false, logarithmic, 100, 0.5, 0, {{0, -1}}},
        {"log bipolar, the minimum", true, logarithmic, 100, -1, 0, {{0, 180}}},
        {"log bipolar, negative decade", true, logarithmic, 100, -10, 0, {{0, 270}}},
        {"log 5000: 10 is the minimum", false, logarithmic, 5000, 10, 0, {{0, -1}}},
        {"log 5000: 100", false, logarithmic, 5000, 100, 0, {{0, 226}}},
        {"last column", false, linear, 100, 50, 359.9, {{719, 180}}},
        {"phase at the x scale is dropped", false, linear, 100, 50, 360, {}},
        {"negative phase is dropped", false, linear, 100, 50, -1, {}},
        {"overflow phase is dropped", false, linear, 100, 500, 400, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A new pattern for each row, so no counts carry over from the previous one.
        Pattern pattern = Configured(row.bipolar, row.scaling, row.scaleY);
        pattern.updatePattern(Events({Event(row.charge, row.phase)}));
        EXPECT_EQ(LitCells(pattern), row.cells);
    }
}

TEST(Pattern, LogarithmicScaleBecomesTheDecadesAboveTheMinimum)
{
    // After the recalculation the getter returns decades and no longer the scale that was set. The
    // rows fit a minimum that is a power of ten: 1 for 100, 10 for 5000 and 0.001 for 0.3, which
    // gives log10(0.3 / 0.001) = 2.477.
    const struct
    {
        double scale, decades;
    } rows[] = {{100, 2.0}, {5000, std::log10(500.0)}, {0.3, std::log10(300.0)}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.scale);
        const Pattern pattern =
            Configured(false, Shared::Diagrams::AxisScalingLogarithmic, row.scale);
        EXPECT_NEAR(pattern.getPatternScaleY(), row.decades, 1e-12);
    }
}

TEST(Pattern, CellsAreColouredByTheirRateThroughThePalette)
{
    Pattern pattern = Configured(false, Shared::Diagrams::AxisScalingLinear, 100);
    const auto palette = pattern.getPatternPalette();
    // Two counts in 2 s of signal time: one per second.
    pattern.updatePattern(Events({Event(50, 90), Event(50, 90), Event(50, 90, false)}, 2000000));
    QImage image;
    QImage overflow;
    ASSERT_TRUE(pattern.getLastPatternDisplay(&image, &overflow));
    EXPECT_EQ(image.format(), QImage::Format_Indexed8);
    EXPECT_EQ(image.size(), QSize(720, 360));
    EXPECT_EQ(overflow.size(), QSize(720, 1));
    EXPECT_EQ(image.pixelIndex(180, 180), palette->convertRateToColorIndex(1.0));
    // Pins the index itself. The line above takes its expectation from the palette, so it would
    // still hold if the palette's mapping changed.
    EXPECT_EQ(image.pixelIndex(180, 180), 8);
    QVector<QRgb> table;
    for (const QColor &color : palette->getColorTable())
        table.append(color.rgb());
    EXPECT_EQ(image.colorTable(), table);
    EXPECT_EQ(overflow.colorTable(), table);
    // The image is required, while the overflow may be left out, as the next rendering shows.
    EXPECT_FALSE(pattern.getLastPatternDisplay(nullptr, &overflow));

    // Ten times the signal time: a tenth of the rate.
    pattern.addPatternDuration(18000000);
    // Rates are worked out when rendering: the two counts now spread over 2 + 18 = 20 s, which
    // gives 0.1 per second without any new event.
    ASSERT_TRUE(pattern.getLastPatternDisplay(&image, nullptr));
    EXPECT_EQ(image.pixelIndex(180, 180), palette->convertRateToColorIndex(0.1));
}

TEST(Pattern, AnUnstartedClockRendersIndexZeroOnly)
{
    Pattern pattern = Configured(true, Shared::Diagrams::AxisScalingLinear, 100);
    // A period of 0 ticks adds counts but no signal time, so there is no rate to colour the cells
    // with.
    pattern.updatePattern(Events({Event(50, 90), Event(500, 90)}, 0));
    EXPECT_TRUE(LitCells(pattern).isEmpty());
    pattern.addPatternDuration(1000000);
    // The counts were kept and show once there is time. Charge 50 lands at 180 - 50 * 1.8 = row
    // 90, and 500 in the overflow row of the same column.
    EXPECT_EQ(LitCells(pattern), (QList<QPoint>{{180, 90}, {180, -1}}));
}

TEST(Pattern, DimensionsAndScalesApplyAtASuccessfulRecalculation)
{
    Pattern pattern = Configured(false, Shared::Diagrams::AxisScalingLinear, 100);
    pattern.updatePattern(Events({Event(50, 90)}));
    pattern.setPixelDimensionX(100);
    pattern.setPixelDimensionY(50);
    // The getter returns the new value at once, although binning and rendering still use the old
    // one. It does not tell which dimensions are in force.
    EXPECT_EQ(pattern.getPixelDimensionX(), 100);
    // Still counted and rendered at the old dimensions.
    pattern.updatePattern(Events({Event(50, 270)}));
    EXPECT_EQ(LitCells(pattern), (QList<QPoint>{{180, 180}, {540, 180}}));

    // A zero scale keeps binning and counts.
    pattern.setPatternScaleY(0.0);
    // The recalculation fails on the zero scale and changes nothing, so the dimensions set above
    // stay pending as well.
    pattern.calculatePatternParameter();
    EXPECT_EQ(LitCells(pattern).size(), 2);

    pattern.setPatternScaleY(100);
    pattern.calculatePatternParameter();
    QImage image;
    QImage overflow;
    pattern.getLastPatternDisplay(&image, &overflow);
    EXPECT_EQ(image.size(), QSize(100, 50));
    EXPECT_EQ(overflow.size(), QSize(100, 1));
    pattern.updatePattern(Events({Event(50, 90)}));
    // Only the new event is there, because the successful recalculation emptied the pattern. At
    // 100 x 50, phase 90 gives column 90 / 3.6 = 25 and charge 50 gives row 50 - 50 * 0.5 = 25.
    EXPECT_EQ(LitCells(pattern), (QList<QPoint>{{25, 25}}));

    EXPECT_TRUE(pattern.clearPattern());
    // Adds signal time, so that the empty rendering shows missing counts and not a clock at 0.
    pattern.addPatternDuration(1000);
    EXPECT_TRUE(LitCells(pattern).isEmpty());
    pattern.getLastPatternDisplay(&image, nullptr);
    // Clearing removes the counts but keeps the dimensions.
    EXPECT_EQ(image.size(), QSize(100, 50));
}

// Periods of 20 positive and 20 negative charge levels of 8 pC steps, each level at its own
// phase, counted on a bipolar 100 pC scale of 720 rows: the scale stays as set, every level
// within it has its own row, those beyond it their column of the overflow row, and every cell has
// the colour of its rate (one count per 20 ms period: 50 per second).
TEST(Pattern, EveryPeriodCountsOnTheSetScaleWithTheColourOfItsRate)
{
    Pattern pattern = Configured(true, Shared::Diagrams::AxisScalingLinear, 100.0, 720, 720);
    QVector<EvaluatedEvent> levels;
    QList<QPoint> expected;
    for (int level = 1; level <= 20; ++level) {
        for (const int sign : {1, -1}) {
            const double charge = sign * 8.0 * level;
            // Read before the event is appended, so the columns run 0, 2, 4 up to 78 and no two
            // levels share one. The phase is half the column, 0 to 39 degrees.
            const int column = 2 * levels.size();
            levels.append(Event(charge, column / 2.0));
            // One pC covers 3.6 rows around the middle row 360. Level 12, at 96 pC, gives 14.4 and
            // row 14. Level 13, at 104 pC, gives -14.4 and goes to the overflow row.
            const int row = int(std::trunc(360.0 - charge * 3.6));
            expected.append(QPoint(column, row >= 0 && row < 720 ? row : -1));
        }
    }
    // A thousand periods of 0.02 s make 20 s, and 1000 counts in 20 s are the expected 50 per
    // second.
    constexpr int periods = 1000;
    for (int period = 0; period < periods; ++period)
        pattern.updatePattern(Events(levels));
    // Charges go up to 160 pC, yet the scale does not grow to fit them.
    EXPECT_DOUBLE_EQ(pattern.getPatternScaleY(), 100.0);
    QList<QPoint> cells = LitCells(pattern);
    // LitCells lists by row, the expected cells were built by column. As no column occurs twice,
    // sorting by column alone gives a definite order.
    const auto byColumn = [](const QPoint &a, const QPoint &b) { return a.x() < b.x(); };
    std::sort(cells.begin(), cells.end(), byColumn);
    EXPECT_EQ(cells, expected);
    // Levels 1 to 12 of both signs fit the scale, 24 cells; the other 16 are in the overflow row.
    EXPECT_EQ(
        std::count_if(cells.cbegin(), cells.cend(), [](const QPoint &c) { return c.y() >= 0; }),
        24);
    QImage image;
    QImage overflow;
    ASSERT_TRUE(pattern.getLastPatternDisplay(&image, &overflow));
    const int rateIndex = pattern.getPatternPalette()->convertRateToColorIndex(50.0);
    // If the rate mapped to index 0, the comparisons below could not tell a counted cell from an
    // empty one.
    EXPECT_NE(rateIndex, 0);
    for (const QPoint &cell : qAsConst(cells)) {
        SCOPED_TRACE(cell.x());
        EXPECT_EQ(cell.y() < 0 ? overflow.pixelIndex(cell.x(), 0) : image.pixelIndex(cell),
                  rateIndex);
    }
}

TEST(Pattern, CopiesShareThePalette)
{
    Pattern source;
    EXPECT_EQ(source.getBackgroundColor(), QColor(Qt::white));
    // The copy holds the same palette object, not one of its own, so a background set on either
    // shows on both.
    Pattern copy(source);
    copy.setBackgroundColor(Qt::red);
    EXPECT_EQ(source.getBackgroundColor(), QColor(Qt::red));
    EXPECT_EQ(source.getPatternPalette(), copy.getPatternPalette());
}

TEST(Pattern, PeriodViewOfARealPeriod)
{
    // A view of a null period is allowed: it is invalid and answers with zeros and an empty event
    // list.
    const CommonDRELM::Data::PeriodVisitor<const CommonDRELM::Data::Period *> none(nullptr);
    EXPECT_FALSE(none.isValid());
    EXPECT_EQ(none.getNumberOfElements(), 0);
    EXPECT_TRUE(none.getEvaluatedEvents().isEmpty());
    EXPECT_EQ(none.getSampleRate(), 0u);

    const auto period = PreparedPeriod({3.0, -7.0}, 20000);
    // The view is given a raw pointer, so the period has to be kept alive beside it.
    const CommonDRELM::Data::PeriodVisitor<const CommonDRELM::Data::Period *> view(period.get());
    EXPECT_TRUE(view.isValid());
    EXPECT_EQ(view.getNumberOfElements(), 2);
    EXPECT_EQ(view.getDuration(), 20000);
    EXPECT_EQ(view.getSampleRate(), 1000000u);
    // The largest magnitude, which here comes from the negative charge -7.
    EXPECT_DOUBLE_EQ(view.getAbsoluteSignalValueMaximum(), 7.0);
    EXPECT_EQ(view.getEvaluatedEvents().size(), 2);
}

class SynchronizedPatternTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ConfigurationRepositoryLoaded());
        context = NewModulesContext(QStringLiteral("sync_pattern"));
        // The last two keys exist without a value, so neither a colour nor a clear request is
        // pending at the start.
        const QHash<QString, QVariant> values{{"bipolar", false},
                                              {"pattern_scale_y", 100.0},
                                              {"pattern_scale_x", 360.0},
                                              {"pattern_dimension_x", 720u},
                                              {"pattern_dimension_y", 360u},
                                              {"pattern_axis_scaling_y", "linear"},
                                              {"background_color", QVariant()},
                                              {"pattern_clear", QVariant()}};
        QHash<QString, QVariant> attributes;
        for (auto value = values.cbegin(); value != values.cend(); ++value)
            attributes.insert(key(value.key()), value.value());
        ASSERT_TRUE(CreateReportedAttributes(attributes));
        // Built after the attributes exist. Its 100 x 50 differs on purpose from the configured
        // 720 x 360, so a test can see when the configuration takes over.
        pattern = std::make_shared<SynchronizedPattern>(context, 100, 50);
    }
    QString key(const QString &name) const { return ModulesPath(context, {name}); }
    // Not a passive read: rendering also applies configuration changes that are pending.
    QImage render()
    {
        QImage image;
        EXPECT_TRUE(pattern->getLastPatternDisplay(&image, nullptr));
        return image;
    }
    // The attribute read back once its write completed.
    bool written(const QString &name, const QVariant &value)
    {
        // The setters return before the repository holds the new value, hence the polling.
        return Testing::WaitUntil([&] { return ReadAttribute(key(name)) == value; });
    }

    std::shared_ptr<Shared::GuiContexts::GuiContexts> context;
    std::shared_ptr<SynchronizedPattern> pattern;
};

TEST_F(SynchronizedPatternTest, FirstRenderingAppliesTheConfiguredParameters)
{
    // Construction alone applies nothing; the configured 720 columns come into force with the
    // rendering below.
    EXPECT_EQ(pattern->getPixelDimensionX(), 100);
    EXPECT_EQ(render().size(), QSize(720, 360));
    EXPECT_EQ(pattern->getPixelDimensionX(), 720);
    EXPECT_DOUBLE_EQ(pattern->getPatternScaleY(), 100.0);
    EXPECT_EQ(pattern->getAxisScaling(), Shared::Diagrams::AxisScalingLinear);
}

TEST_F(SynchronizedPatternTest, MissingKeysAreCreatedWithoutValue)
{
    // Uses the same name as the fixture but needs a context of its own, since the keys under the
    // fixture's context already exist.
    const auto other = NewModulesContext(QStringLiteral("sync_pattern"));
    const auto created = std::make_shared<SynchronizedPattern>(other);
    for (const char *name : {"bipolar", "pattern_scale_y", "background_color", "pattern_clear"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(AttributeExists(ModulesPath(other, {name})));
        EXPECT_FALSE(ReadAttribute(ModulesPath(other, {name})).isValid());
    }
    // Without scales nothing is applied: the constructor's dimensions stay.
    QImage image;
    EXPECT_TRUE(created->getLastPatternDisplay(&image, nullptr));
    // The size comes from the constructor's default arguments, not from the configuration, whose
    // new keys hold no value.
    EXPECT_EQ(image.size(), QSize(720, 360));
}

TEST_F(SynchronizedPatternTest, ClearEmptiesAndColourChangeKeepsTheCounts)
{
    // Brings the configured 720 x 360 into force first, so that the event below lands in cell
    // (180, 180).
    render();
    pattern->updatePattern(Events({Event(50, 90)}));
    EXPECT_NE(render().pixelIndex(180, 180), 0);
    ASSERT_TRUE(WriteAttribute(key("pattern_clear"), true));
    // The clear request reaches the pattern through the repository some time after the write, so
    // the rendering is repeated until the cell is empty.
    EXPECT_TRUE(Testing::WaitUntil([&] { return render().pixelIndex(180, 180) == 0; }));
    // Signal time is added so that index 0 below means no counts and not a pattern without time.
    pattern->addPatternDuration(20000);
    EXPECT_EQ(render().pixelIndex(180, 180), 0);
    EXPECT_EQ(pattern->getPixelDimensionX(), 720);

    // A colour keeps the counts; numbers are Qt's global colours, texts colour names.
    pattern->updatePattern(Events({Event(50, 90)}));
    const struct
    {
        QVariant value;
        QColor color;
    } colors[] = {{QVariant::fromValue(QColor(Qt::green)), Qt::green},
                  {QVariant::fromValue(Qt::darkBlue), Qt::darkBlue},
                  {int(Qt::red), Qt::red},
                  {QStringLiteral("#123456"), QColor(0x12, 0x34, 0x56)}};
    for (const auto &color : colors) {
        SCOPED_TRACE(color.value.toString().toStdString());
        ASSERT_TRUE(WriteAttribute(key("background_color"), color.value));
        EXPECT_TRUE(
            Testing::WaitUntil([&] { return pattern->getBackgroundColor() == color.color; }));
        const QImage image = render();
        // Entry 0 of the colour table is the background, the colour of the empty cells.
        EXPECT_EQ(image.color(0), color.color.rgb());
        // A new colour changes only the table. Unlike a new scale or dimension, it does not empty
        // the pattern.
        EXPECT_NE(image.pixelIndex(180, 180), 0);
    }
}

TEST_F(SynchronizedPatternTest, SettersWriteTheConfigurationAndChangesApplyTogether)
{
    render();
    pattern->updatePattern(Events({Event(50, 90)}));
    // False means there was nothing to change: a difference of 1e-13 counts as the same scale, and
    // 720 is already the dimension in force.
    EXPECT_FALSE(pattern->setPatternScaleY(100.0 + 1e-13));
    EXPECT_FALSE(pattern->setPixelDimensionX(720));
    EXPECT_TRUE(pattern->setPatternScaleY(50.0));
    EXPECT_TRUE(pattern->setPixelDimensionX(200));
    ASSERT_TRUE(written("pattern_scale_y", 50.0));
    // The dimension is stored as a quint16, so the expected value is built with that type.
    ASSERT_TRUE(written("pattern_dimension_x", QVariant::fromValue(quint16(200))));
    // Pending until the next update or rendering.
    EXPECT_DOUBLE_EQ(pattern->getPatternScaleY(), 100.0);

    QImage image;
    // The two changes may reach the pattern one after the other, so the polling goes on until both
    // are in force.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        image = render();
        return image.width() == 200 && pattern->getPatternScaleY() == 50.0;
    }));
    EXPECT_EQ(image.pixelIndex(50, 180), 0) << "the recalculation empties the pattern";
    // Charge 25 on the new scale of 50 is half of 360 rows, row 180. Phase 90 over 200 columns is
    // column 50.
    pattern->updatePattern(Events({Event(25, 90)}));
    EXPECT_NE(render().pixelIndex(50, 180), 0);

    // A value outside the enumeration, such as 7, is written as "unknown".
    const struct
    {
        Shared::Diagrams::AxisScalingType scaling;
        const char *text;
    } scalings[] = {{Shared::Diagrams::AxisScalingLogarithmic, "logarithmic"},
                    {Shared::Diagrams::AxisScalingType(7), "unknown"}};
    for (const auto &row : scalings) {
        SCOPED_TRACE(row.text);
        EXPECT_TRUE(pattern->setAxisScaling(row.scaling));
        EXPECT_TRUE(written("pattern_axis_scaling_y", QString(row.text)));
    }
    EXPECT_TRUE(pattern->setBipolarStatus(true));
    EXPECT_TRUE(written("bipolar", true));
    EXPECT_TRUE(pattern->setBackgroundColor(Qt::yellow));
    // The colour comes into force without a rendering or an update, unlike the scale above, which
    // stayed pending.
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return pattern->getBackgroundColor() == QColor(Qt::yellow); }));
}

} // namespace
} // namespace TrastorTests
