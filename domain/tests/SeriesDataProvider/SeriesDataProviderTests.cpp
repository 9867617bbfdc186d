// The series data providers on entries of the real data repository: sample formats, following
// new elements, the image crop, the computed rectangle, sample records, rings, the replay
// overviews and warnings.
#include "Devices/DeviceTestSupport.h"
#include "Entries/TestEntries.h"

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/Entries/Recording/PdReplayActionV1.h>
#include <CommonDRELM/Entries/Recording/PdReplayAnnotationV1.h>
#include <CommonDRELM/Entries/Recording/PdReplayQtUtOverviewV1.h>
#include <CommonDRELM/Entries/Results/Space2D/QtUtDataV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV2.h>
#include <CommonDRELM/Entries/Results/Space2D/VoltageScopeV1.h>
#include <CommonDRELM/Entries/Results/Space3D/PatternV1.h>
#include <CommonDRELM/SeriesDataProvider/ActionOverviewAppDataProvider.h>
#include <CommonDRELM/SeriesDataProvider/AnnotationOverviewAppDataProvider.h>
#include <CommonDRELM/SeriesDataProvider/DrelmAppDataImageProvider.h>
#include <CommonDRELM/SeriesDataProvider/DrelmAppDataProvider.h>
#include <CommonDRELM/SeriesDataProvider/DrelmCosineRectangleProvider.h>
#include <CommonDRELM/SeriesDataProvider/DrelmSampleInformationProvider.h>
#include <CommonDRELM/SeriesDataProvider/QtUtAppDataProvider.h>
#include <CommonDRELM/SeriesDataProvider/QtUtOverviewAppDataProvider.h>
#include <CommonDRELM/Tools/CircularBuffer.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>

#include <Utilities/DataEntryMonitor.h>

#include <Testing/LogCapture.h>

#include <QImage>
#include <QMutex>
#include <QPoint>
#include <QSet>

#include <cmath>

namespace TrastorTests {
namespace {

using Options = QMap<QString, QVariant>;
using CommonDRELM::Entries::Results::Space2D::QtUtDataV1;
using Shared::Diagrams::Interfaces::SeriesCurveDataProviderInterface;
using Shared::Diagrams::Interfaces::SeriesDataProviderInterface;
namespace Providers = CommonDRELM::SeriesDataProvider;

// A volatile entry of the class, without storage, under a name of its own.
template<typename Entry>
std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> NewEntry(const QString &name)
{
    // The type name joins category and version, so entries of two versions of one class do not
    // share a type. The caller supplies the name and has to keep it unique.
    return CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
        Entry::Category(), Bramlet::AppData::Custom, Entry::Category() + "_" + Entry::Version(),
        name, QString(), Bramlet::AppData::Volatile, 0);
}

// Appends the value and returns its element's uuid once the repository has reported it. The
// repository reports an element to whoever watches the entry by then: a provider started
// afterwards does not receive it as an added element, and later elements reach it in order.
template<typename Entry>
QString Append(const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &entry,
               const Entry &value, quint64 timeStamp = 1000)
{
    // The callback owns the set and the mutex together with this function, so a late report still
    // finds them alive. The mutex is there because reports may come from another thread while the
    // wait below reads the set.
    const auto reported = std::make_shared<QSet<QString>>();
    const auto mutex = std::make_shared<QMutex>();
    Utilities::DataEntryMonitor probe;
    // Watching starts before the element is appended, otherwise its report could be missed. The
    // uuid is not known yet at that point, so every reported one is collected.
    probe.initializeEntryMonitor(entry->getUuid(), [reported, mutex](const QString &uuid) {
        QMutexLocker locker(mutex.get());
        reported->insert(uuid);
    });
    const QString uuid = entry->getManipulationInterface()->appendDataElement(
        timeStamp, Bramlet::AppData::parsed, QVariant::fromValue(value),
        Bramlet::Notification::PostCreate);
    // Looks for this element's own uuid, since reports of other elements of the same entry may end
    // up in the set as well.
    Testing::WaitUntil([&] {
        QMutexLocker locker(mutex.get());
        return reported->contains(uuid);
    });
    return uuid;
}

// Reads a curve in the two steps the interface asks for: getDataSamples() fills a flat vector and
// returns the number of points, then readSamplePoint() decodes one point by its index. The count
// is in points, not in doubles, so the size of the vector must not be used as the loop limit.
QList<QPointF> Points(SeriesCurveDataProviderInterface &provider)
{
    QVector<double> samples;
    const int count = provider.getDataSamples(samples, {});
    QList<QPointF> points;
    for (int index = 0; index < count; ++index)
        points.append(provider.readSamplePoint(index, samples));
    return points;
}

// Base of the tests below. Each one works on entries under its own generated name, so elements
// left by another test do not reach its providers.
class SeriesDataProviderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without the configuration repository no entry can be made; a failed assertion here keeps
        // the test body from running.
        ASSERT_TRUE(ConfigurationRepositoryLoaded());
        name = Testing::UniqueName(QStringLiteral("series"));
    }
    // Builds the options that find an entry by classification and name. The extra ones are
    // inserted last and replace a default with the same key.
    Options entryOptions(const QString &classification, const Options &extra = {}) const
    {
        Options options{{"classification", classification}, {"name", name}};
        for (auto option = extra.cbegin(); option != extra.cend(); ++option)
            options.insert(option.key(), option.value());
        return options;
    }

    // Read by entryOptions() at each call, so a test that changes it must do so before building
    // options.
    QString name;
};

// One element carries all the properties, and each row reads it through a new provider with other
// options. The rows therefore differ only in how the format interprets the stored vectors.
TEST_F(SeriesDataProviderTest, SampleFormatsTurnPropertiesIntoPoints)
{
    const auto entry = NewEntry<SeriesEntryV1>(name);
    ASSERT_TRUE(entry);
    SeriesEntryV1 value;
    // Four values here against three x values below: the xy rows must stop at the shorter vector,
    // while y-only uses all four with the index as x.
    value.set("y", QVariant::fromValue(QVector<double>{1, 2, 3, 4}));
    value.set("x", QVariant::fromValue(QVector<double>{10, 20, 30}));
    value.set("points", QVariant::fromValue(QVector<QPoint>{{1, 2}, {3, 4}}));
    value.set("pointsf", QVariant::fromValue(QVector<QPointF>{{0.5, 1.5}}));
    // The odd count shows what happens to a value without a partner. The interleaved formats read
    // three pairs and drop the 7; the split formats take half of the length, 7 / 2 = 3, so
    // vectorxxyy pairs 1, 2, 3 with 4, 5, 6.
    value.set("values", QVariant::fromValue(QVector<double>{1, 2, 3, 4, 5, 6, 7}));
    ASSERT_FALSE(Append(entry, value).isEmpty());

    const QList<QPointF> xy{{10, 1}, {20, 2}, {30, 3}};
    const struct
    {
        const char *name;
        Options options;
        QList<QPointF> points;
    } rows[] = {
        {"y-only",
         {{"format", "y-only"}, {"y_property_name", "y"}},
         {{0, 1}, {1, 2}, {2, 3}, {3, 4}}},
        {"xy of unequal lengths pairs x[i] with y[i]",
         {{"format", "xy"}, {"y_property_name", "y"}, {"x_property_name", "x"}},
         xy},
        {"XY is xy", {{"format", "XY"}, {"y_property_name", "y"}, {"x_property_name", "x"}}, xy},
        {"no format is xy", {{"y_property_name", "y"}, {"x_property_name", "x"}}, xy},
        {"xy without the x property", {{"y_property_name", "y"}, {"x_property_name", "none"}}, {}},
        {"point", {{"format", "point"}, {"value_property_name", "points"}}, {{1, 2}, {3, 4}}},
        {"point on no points", {{"format", "point"}, {"value_property_name", "y"}}, {}},
        {"pointf", {{"format", "pointf"}, {"value_property_name", "pointsf"}}, {{0.5, 1.5}}},
        {"vectorxyxy leaves the seventh",
         {{"format", "vectorxyxy"}, {"value_property_name", "values"}},
         {{1, 2}, {3, 4}, {5, 6}}},
        {"vectoryxyx",
         {{"format", "vectoryxyx"}, {"value_property_name", "values"}},
         {{2, 1}, {4, 3}, {6, 5}}},
        {"vectorxxyy",
         {{"format", "vectorxxyy"}, {"value_property_name", "values"}},
         {{1, 4}, {2, 5}, {3, 6}}},
        {"vectoryyxx",
         {{"format", "vectoryyxx"}, {"value_property_name", "values"}},
         {{4, 1}, {5, 2}, {6, 3}}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Providers::DrelmAppDataProvider provider("drelmappdata");
        ASSERT_TRUE(
            provider.initializeProvider(entryOptions(SeriesEntryV1::Category(), row.options)));
        // Holds for the rows without points too: validity and time stamp come from the element
        // found, here the default 1000 of Append(), not from whether its properties give a curve.
        EXPECT_TRUE(provider.isValid());
        EXPECT_EQ(provider.getLastDataTimeStamp(), 1000u);
        EXPECT_EQ(Points(provider), row.points);
    }
}

// Covers the life of a curve whose entry appears after the provider was started, then the order in
// which the options that name an entry are honoured.
TEST_F(SeriesDataProviderTest, CurveFollowsTheEntryNamedByUuidOrName)
{
    const Options format{{"format", "y-only"}, {"y_property_name", "y"}};
    Providers::DrelmAppDataProvider provider("drelmappdata");
    // A classification alone does not identify an entry, so the start fails. With a name it
    // succeeds even while no such entry exists.
    EXPECT_FALSE(provider.initializeProvider({{"classification", SeriesEntryV1::Category()}}));
    // The entry does not exist yet: nothing to show until its first element.
    ASSERT_TRUE(provider.initializeProvider(entryOptions(SeriesEntryV1::Category(), format)));
    EXPECT_FALSE(provider.isValid());
    EXPECT_TRUE(Points(provider).isEmpty());
    // Registered before the entry is created, so the refresh caused by its first displayed element
    // is counted.
    int refreshes = 0;
    ASSERT_TRUE(static_cast<SeriesDataProviderInterface &>(provider).registerRefreshSignalReceiver(
        [&refreshes] { ++refreshes; }));

    const auto entry = NewEntry<SeriesEntryV1>(name);
    SeriesEntryV1 value;
    value.set("y", QVariant::fromValue(QVector<double>{5}));
    // Appended until the monitor, which learns of the new entry in its own time, reports one.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        // Runs on every poll, so an unknown number of equal elements is stored. The checks below
        // allow for that: at least one refresh, and time stamp 7 whichever of them is on display.
        Append(entry, value, 7);
        return Points(provider) == QList<QPointF>{{0, 5}};
    }));
    EXPECT_GE(refreshes, 1);
    EXPECT_EQ(provider.getLastDataTimeStamp(), 7u);
    // Notices of the elements above may still come: each added element goes on display.
    value.set("y", QVariant::fromValue(QVector<double>{6, 7}));
    // A late notice of an older element can bring the single point back for a while. Two points
    // can only come from the new value, so their number tells the two apart.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        Append(entry, value, 8);
        return Points(provider).size() == 2;
    }));

    // A uuid wins over classification and name; an empty one names no entry.
    Options byUuid = entryOptions(SeriesEntryV1::Category(), format);
    // The name in these options is right, yet the provider is not valid: the uuid key decides by
    // being present, without falling back to the name.
    byUuid.insert("uuid", QString());
    ASSERT_TRUE(provider.initializeProvider(byUuid));
    EXPECT_FALSE(provider.isValid());
    byUuid.insert("uuid", entry->getUuid());
    // The wrong name makes the check meaningful, since the points can only be found through the
    // uuid.
    byUuid.insert("name", QStringLiteral("no such entry"));
    ASSERT_TRUE(provider.initializeProvider(byUuid));
    EXPECT_EQ(Points(provider), (QList<QPointF>{{0, 6}, {1, 7}}));
}

// Checks which part of a stored picture is returned for a requested region and which region the
// provider says it covers. The second matters as much as the first: drawing the cropped picture
// over the requested region instead would stretch or shift it.
TEST_F(SeriesDataProviderTest, ImageIsCroppedToTheRegionOverItsExtent)
{
    using CommonDRELM::Entries::Results::Space3D::PatternV1;
    // Over an extent of 360 by 10, a column is 1 wide and a row 0.1 high, which makes the expected
    // pixels easy to work out. Row 0 is at the top and shows the largest y.
    QImage source(360, 100, QImage::Format_RGB32);
    // Gives every pixel its own colour, so one comparison reveals a wrong offset. A colour channel
    // ends at 255, hence the column is split: column 300 becomes red 44 and blue 1, with the row
    // in green.
    for (int row = 0; row < source.height(); ++row)
        for (int column = 0; column < source.width(); ++column)
            source.setPixel(column, row, qRgb(column % 256, row, column / 256));
    const auto entry = NewEntry<PatternV1>(name);
    PatternV1 value;
    value.set("Image", source);
    value.set("MaxScaleY", 10.0);
    value.set("Bipolar", false);
    Append(entry, value);

    const Options images{{"image_property_name", "Image"},
                         {"max_scale_property_name", "MaxScaleY"},
                         {"bipolar_property_name", "Bipolar"}};
    Providers::DrelmAppDataImageProvider provider("drelmappdataimage");
    ASSERT_TRUE(provider.initializeProvider(entryOptions(PatternV1::Category(), images)));
    // The image covers whole cells of its extent: the region it is drawn over.
    const struct
    {
        const char *name;
        Shared::Diagrams::QwtRegion region;
        QPoint firstPixel; // in the source; (-1, -1): null image
        int width, height;
        Shared::Diagrams::QwtRegion covered;
    } rows[] = {
        {"the extent",
         {QwtInterval(0, 360), QwtInterval(0, 10)},
         {0, 0},
         360,
         100,
         {QwtInterval(0, 360), QwtInterval(0, 10)}},
        {"beyond the extent",
         {QwtInterval(-10, 400), QwtInterval(-5, 11)},
         {0, 0},
         360,
         100,
         {QwtInterval(0, 360), QwtInterval(0, 10)}},
        {"the bottom tenth",
         {QwtInterval(0, 360), QwtInterval(0, 1)},
         {0, 90},
         360,
         10,
         {QwtInterval(0, 360), QwtInterval(0, 1)}},
        {"within cells",
         {QwtInterval(90.5, 179.5), QwtInterval(-1, 0.95)},
         {90, 90},
         90,
         10,
         {QwtInterval(90, 180), QwtInterval(0, 1)}},
        {"outside", {QwtInterval(400, 500), QwtInterval(0, 10)}, {-1, -1}, 0, 0, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QImage image;
        const auto region = provider.getRasterData(image, row.region);
        // Outside the extent only the null image is checked; the returned region is left open.
        if (row.firstPixel.x() < 0) {
            EXPECT_TRUE(image.isNull());
            continue;
        }
        EXPECT_DOUBLE_EQ(region.xInterval.minValue(), row.covered.xInterval.minValue());
        EXPECT_DOUBLE_EQ(region.xInterval.maxValue(), row.covered.xInterval.maxValue());
        // The y edges are multiples of a tenth, which has no exact binary form, so they get a
        // tolerance while the whole-numbered x edges do not.
        EXPECT_NEAR(region.yInterval.minValue(), row.covered.yInterval.minValue(), 1e-12);
        EXPECT_NEAR(region.yInterval.maxValue(), row.covered.yInterval.maxValue(), 1e-12);
        // Stops before pixels of a null image are read. The first pixel fixes the offset of the
        // crop and the size fixes its end.
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.pixel(0, 0), source.pixel(row.firstPixel));
        EXPECT_EQ(image.width(), row.width);
        EXPECT_EQ(image.height(), row.height);
    }

    // Without the scale properties the extent is [0, 360] x [0, 1]; bipolar it is symmetric.
    Providers::DrelmAppDataImageProvider plain("drelmappdataimage");
    ASSERT_TRUE(plain.initializeProvider(
        entryOptions(PatternV1::Category(), {{"image_property_name", "Image"}})));
    QImage image;
    plain.getRasterData(image, {QwtInterval(0, 360), QwtInterval(0, 1)});
    EXPECT_EQ(image.size(), source.size());
    value.set("Bipolar", true);
    Append(entry, value, 2000);
    // The provider was started before this element existed and gets it through its monitor, so the
    // test waits for the new time stamp. The extent is then -10 to 10, and each of the 100 rows is
    // 0.2 high.
    EXPECT_TRUE(Testing::WaitUntil([&] { return provider.getLastDataTimeStamp() == 2000u; }));
    provider.getRasterData(image, {QwtInterval(0, 360), QwtInterval(-10, 10)});
    EXPECT_EQ(image.size(), source.size());

    Providers::DrelmAppDataImageProvider missing("drelmappdataimage");
    ASSERT_TRUE(missing.initializeProvider(
        entryOptions(PatternV1::Category(), {{"image_property_name", "None"}})));
    // The image still holds the picture from the call before, so a null image here means that the
    // provider cleared it. The region comes back empty as well.
    const auto region = missing.getRasterData(image, {QwtInterval(0, 360), QwtInterval(0, 1)});
    EXPECT_TRUE(image.isNull());
    EXPECT_EQ(region.xInterval, QwtInterval(0, 0));
}

// Compares the computed curve with the sum of sin((2k + 1) * w) / (2k + 1), scaled by 4 / pi. This
// provider has no entry behind it, so it starts without a classification or name.
TEST_F(SeriesDataProviderTest, CosineRectangleIsTheTruncatedFourierSeries)
{
    Providers::DrelmCosineRectangleProvider provider("rectangle");
    ASSERT_TRUE(provider.initializeProvider({}));
    EXPECT_FALSE(provider.isValid());
    EXPECT_EQ(provider.getLastDataTimeStamp(), 1u);
    // The curve changes only when the provider is started again, and a refresh receiver is turned
    // down.
    EXPECT_FALSE(
        static_cast<SeriesDataProviderInterface &>(provider).registerRefreshSignalReceiver([] {}));
    const QList<QPointF> points = Points(provider);
    // The defaults are a step of 0.5 over 360 degrees, giving 720 points, with amplitude 1, 20
    // terms and two periods.
    ASSERT_EQ(points.size(), 720);
    // A period has 360 points and 37 shares no factor with that, so the 20 points tested fall on
    // different phases of the wave.
    for (int index = 0; index < points.size(); index += 37) {
        const double x = 0.5 * index;
        double y = 0.0;
        for (int k = 0; k < 20; ++k)
            y += std::sin((2 * k + 1) * 2 * M_PI * x / 360 * 2) / (2 * k + 1);
        EXPECT_DOUBLE_EQ(points.at(index).x(), x);
        EXPECT_NEAR(points.at(index).y(), 4 / M_PI * y, 1e-12) << x;
    }
    // At index 90, x is 45 and two periods put the angle at pi / 2. The sines there alternate
    // between 1 and -1, which leaves 1 - 1/3 + 1/5 and so on. Index 180 is at angle pi, where
    // every term vanishes.
    double leibniz = 0.0;
    for (int k = 0; k < 20; ++k)
        leibniz += (k % 2 ? -1.0 : 1.0) / (2 * k + 1);
    EXPECT_NEAR(points.at(90).y(), 4 / M_PI * leibniz, 1e-12);
    EXPECT_NEAR(points.at(180).y(), 0.0, 1e-12);

    // The last column is the height at x = 45, an eighth of the curve. With all options that is
    // index 45 of 360 at angle pi / 4: amplitude 2 times 4 / pi times sin(pi / 4), about 1.80. A
    // term count of 0 leaves an empty sum and a flat line.
    const struct
    {
        const char *name;
        Options options;
        int points;
        double y45;
    } rows[] = {
        {"all options",
         {{"delta", "1"}, {"max_value", "2"}, {"max_count", "1"}, {"number_periods", "1"}},
         360,
         2 * 4 / M_PI * std::sin(M_PI / 4)},
        {"decimal comma", {{"delta", "0,5"}, {"max_count", "0"}}, 720, 0.0},
        {"delta above 360", {{"delta", "400"}}, 0, 0.0},
        {"negative delta", {{"delta", "-1"}}, 0, 0.0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A step that cannot be used does not fail the start; it only leaves the curve without
        // points. The same provider is started again for each row, so the options of the row
        // before must not linger.
        ASSERT_TRUE(provider.initializeProvider(row.options));
        const QList<QPointF> curve = Points(provider);
        ASSERT_EQ(curve.size(), row.points);
        // Guards the rows that expect no points, where index 0 would not exist.
        if (!curve.isEmpty()) {
            EXPECT_NEAR(curve.at(curve.size() / 8).y(), row.y45, 1e-12);
        }
    }
    // A successful start is not enough to be valid: the last row set the step alone. With all four
    // options given, the provider becomes valid.
    EXPECT_FALSE(provider.isValid());
    ASSERT_TRUE(provider.initializeProvider(
        {{"delta", "1"}, {"max_value", "1"}, {"max_count", "3"}, {"number_periods", "2"}}));
    EXPECT_TRUE(provider.isValid());
}

// Covers two kinds of property that hold a whole series in one object: a sample record, drawn over
// its index, and a pair of rings, drawn against each other.
TEST_F(SeriesDataProviderTest, SampleRecordsAndRingsAreDrawn)
{
    using CommonDRELM::Entries::Results::Space2D::SampleInformationV2;
    using CommonDRELM::Entries::Results::Space2D::VoltageScopeV1;
    const auto scopes = NewEntry<VoltageScopeV1>(name);
    VoltageScopeV1 scope;
    SampleInformationV2 samples;
    samples.setSampleData(QVector<double>{1, -2, 3});
    scope.set("Samples", QVariant::fromValue(samples));
    Append(scopes, scope);
    Providers::DrelmSampleInformationProvider information("samples");
    // Without the name of a property there is nothing to read, so the start fails even though the
    // entry exists.
    EXPECT_FALSE(information.initializeProvider(entryOptions(VoltageScopeV1::Category())));
    ASSERT_TRUE(information.initializeProvider(
        entryOptions(VoltageScopeV1::Category(), {{"property_name", "Samples"}})));
    EXPECT_EQ(Points(information), (QList<QPointF>{{0, 1}, {1, -2}, {2, 3}}));
    // Captures from here on, to show that a property without a sample record gives an empty curve
    // silently, unlike an element without an entry, which is logged.
    const Testing::LogCapture log;
    ASSERT_TRUE(information.initializeProvider(
        entryOptions(VoltageScopeV1::Category(), {{"property_name", "SampleRate"}})));
    EXPECT_TRUE(Points(information).isEmpty());
    EXPECT_TRUE(log.lines().isEmpty());

    // The scope entry already uses the fixture's name, so the rings get one of their own. Their
    // provider options are therefore written out instead of coming from entryOptions().
    const QString qtutName = name + "_qtut";
    const auto rings = CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
        QtUtDataV1::Category(), Bramlet::AppData::Custom, QtUtDataV1::Category() + "_v1", qtutName,
        QString(), Bramlet::AppData::Volatile, 0);
    // Four places for five pushes: the oldest value is overwritten, and reading starts at 2, not
    // at 1 or at the first place in memory.
    CommonDRELM::Tools::CircularBuffer<double> x(4);
    CommonDRELM::Tools::CircularBuffer<double> y(4);
    for (int value = 1; value <= 5; ++value) {
        x.push(value);
        y.push(10 * value);
    }
    QtUtDataV1 charges;
    charges.set("Timestamp", QVariant::fromValue(x));
    charges.set("Qiec", QVariant::fromValue(y));
    Append(rings, charges);
    Providers::QtUtAppDataProvider qtut("qtut");
    ASSERT_TRUE(qtut.initializeProvider({{"classification", QtUtDataV1::Category()},
                                         {"name", qtutName},
                                         {"x_property_name", "Timestamp"},
                                         {"y_property_name", "Qiec"}}));
    EXPECT_TRUE(qtut.isValid());
    // The window there is shown at once, and each one added after it.
    const QList<QPointF> expected{{2, 20}, {3, 30}, {4, 40}, {5, 50}};
    EXPECT_EQ(Points(qtut), expected);
    // Both rings have to move together, since points pair them by position. After this push the
    // window runs from 3 to 6.
    x.push(6);
    y.push(60);
    charges.set("Timestamp", QVariant::fromValue(x));
    charges.set("Qiec", QVariant::fromValue(y));
    Append(rings, charges, 2000);
    const QList<QPointF> added{{3, 30}, {4, 40}, {5, 50}, {6, 60}};
    // The new element arrives through the monitor, so until then the old window may still be read.
    EXPECT_TRUE(Testing::WaitUntil([&] { return Points(qtut) == added; }));
}

// The action and annotation overviews differ only in the entry class they take.
struct PointOverviewKind
{
    // Also the start of the warnings the provider logs, which is how a test tells the two apart in
    // one log.
    const char *className;
    // Returns a new provider at each call, so no row inherits the state of another.
    std::function<std::unique_ptr<Providers::ReplayPointOverviewProvider>()> make;
    std::function<QString(const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &,
                          quint64)>
        append;
    QString classification;
};

QList<PointOverviewKind> PointOverviewKinds()
{
    using CommonDRELM::Entries::Recording::PdReplayActionV1;
    using CommonDRELM::Entries::Recording::PdReplayAnnotationV1;
    return {
        {"ActionOverviewAppDataProvider",
         [] { return std::make_unique<Providers::ActionOverviewAppDataProvider>("actions"); },
         [](const auto &entry, quint64 timeStamp) {
             // An element without any property set is enough, because an overview takes x from the
             // element's time stamp and y from the options.
             return Append(entry, PdReplayActionV1(), timeStamp);
         },
         PdReplayActionV1::Category()},
        {"AnnotationOverviewAppDataProvider",
         [] {
             return std::make_unique<Providers::AnnotationOverviewAppDataProvider>("annotations");
         },
         [](const auto &entry, quint64 timeStamp) {
             return Append(entry, PdReplayAnnotationV1(), timeStamp);
         },
         PdReplayAnnotationV1::Category()},
    };
}

// Stores a bare number where the providers expect an entry object. The start must succeed all the
// same, and reading must give an empty result and a warning instead of failing.
TEST_F(SeriesDataProviderTest, ElementsHoldingNoEntryAreWarnedAbout)
{
    const auto entry = CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
        QStringLiteral("trastor_test_numbers"), Bramlet::AppData::Float, QString(), name, QString(),
        Bramlet::AppData::Volatile, 0);
    ASSERT_TRUE(entry);
    // Stored before any provider starts, so each of them meets the number among the elements
    // already there.
    ASSERT_FALSE(
        entry->getManipulationInterface()
            ->appendDataElement(1, Bramlet::AppData::parsed, 2.5, Bramlet::Notification::PostCreate)
            .isEmpty());
    // Has to exist before the first provider, since the warnings may be logged as early as the
    // start.
    const Testing::LogCapture log;
    Providers::DrelmAppDataProvider curve("drelmappdata");
    ASSERT_TRUE(curve.initializeProvider(
        entryOptions("trastor_test_numbers", {{"y_property_name", "y"}, {"format", "y-only"}})));
    EXPECT_TRUE(Points(curve).isEmpty());
    Providers::DrelmAppDataImageProvider image("drelmappdataimage");
    ASSERT_TRUE(image.initializeProvider(
        entryOptions("trastor_test_numbers", {{"image_property_name", "Image"}})));
    QImage raster;
    image.getRasterData(raster, {});
    // Only the text up to the equals sign is compared; what follows depends on the element.
    EXPECT_TRUE(log.contains("DrelmAppDataProvider::getDataSamplesAsynchronous() retrieved "
                             "invalid DataEntryConstPtr from element="));
    EXPECT_TRUE(log.contains("DrelmAppDataImageProvider::getDataSamples() retrieved invalid "
                             "CommonDRELM::DataEntryConstPtr from element="));
    // A replay overview of such elements is empty.
    for (const PointOverviewKind &kind : PointOverviewKinds()) {
        SCOPED_TRACE(kind.className);
        const auto provider = kind.make();
        ASSERT_TRUE(provider->initializeProvider(
            entryOptions(QStringLiteral("trastor_test_numbers"), {{"y_value", 1}})));
        // Unlike its points, the validity of an overview does not depend on the elements being
        // readable.
        EXPECT_TRUE(provider->isValid());
        EXPECT_TRUE(Points(*provider).isEmpty());
        EXPECT_TRUE(log.contains(QString::fromLatin1(kind.className) +
                                 "::getDataSamplesAsynchronous() retrieved invalid "
                                 "DataEntryConstPtr from element="));
    }
}

// Checks both coordinates of an overview: x is the distance to the earliest element, y is one
// height shared by all points, taken from a fixed option or from a repository attribute and
// multiplied by a factor.
TEST_F(SeriesDataProviderTest, PointOverviewsPlaceEveryElementAtItsTimeAndOneHeight)
{
    using CommonDRELM::Entries::Recording::PdReplayActionV1;
    using CommonDRELM::Entries::Recording::PdReplayAnnotationV1;
    // A path of its own keeps this attribute apart from other runs, since the test writes to it.
    const QString heightPath =
        JoinPath({QStringLiteral("trastor_tests"), Testing::UniqueName("overview_height")});
    ASSERT_TRUE(CreateAttribute(heightPath, 3.0));
    const quint64 t0 = 1700000000000;
    // A fixed height wins over the attribute, so the row with both gives 2 and not 3. From the
    // path alone, 3 * 2 gives 6. A factor that cannot be read counts as 0, not as 1, and so
    // flattens the points to 0; a missing attribute does the same.
    const struct
    {
        const char *name;
        Options options;
        double height;
    } rows[] = {
        {"fixed height", {{"y_value", 2}}, 2.0},
        {"fixed height with factor", {{"y_value", 2}, {"y_value_factor", 0.5}}, 1.0},
        {"factor that is no number", {{"y_value", 2}, {"y_value_factor", "abc"}}, 0.0},
        {"no height", {}, 0.0},
        {"fixed height before the path", {{"y_value", 2}, {"y_value_path", heightPath}}, 2.0},
        {"height of the path with factor",
         {{"y_value_path", heightPath}, {"y_value_factor", 2}},
         6.0},
        {"path that does not exist", {{"y_value_path", heightPath + "_none"}}, 0.0},
    };
    for (const PointOverviewKind &kind : PointOverviewKinds()) {
        SCOPED_TRACE(kind.className);
        // A fresh name for each kind, set before entryOptions() is used, so the provider finds the
        // entry created just below.
        name = Testing::UniqueName(QStringLiteral("overview"));
        const auto entry = kind.classification == PdReplayActionV1::Category()
                               ? NewEntry<PdReplayActionV1>(name)
                               : NewEntry<PdReplayAnnotationV1>(name);
        ASSERT_TRUE(entry);
        // Stored out of time order: the points come oldest first.
        kind.append(entry, t0 + 4000);
        // The earliest element is appended second, so taking the first stored one as origin would
        // give a negative x.
        kind.append(entry, t0);
        kind.append(entry, t0 + 1500);
        for (const auto &row : rows) {
            SCOPED_TRACE(row.name);
            const auto provider = kind.make();
            EXPECT_FALSE(provider->isValid());
            ASSERT_TRUE(
                provider->initializeProvider(entryOptions(kind.classification, row.options)));
            EXPECT_TRUE(provider->isValid());
            EXPECT_EQ(Points(*provider),
                      (QList<QPointF>{{0, row.height}, {1500, row.height}, {4000, row.height}}));
            // The latest time counts, not the last one appended, which is t0 + 1500.
            EXPECT_EQ(provider->getLastDataTimeStamp(), t0 + 4000);
        }

        // The attribute is followed: its new value times the factor moves every point.
        const auto provider = kind.make();
        // Counts from before the start, so the refreshes of loading are included and can be set
        // aside as the baseline below.
        int refreshes = 0;
        ASSERT_TRUE(
            static_cast<SeriesDataProviderInterface &>(*provider).registerRefreshSignalReceiver(
                [&refreshes] { ++refreshes; }));
        ASSERT_TRUE(provider->initializeProvider(entryOptions(
            kind.classification, {{"y_value_path", heightPath}, {"y_value_factor", 2}})));
        const int loaded = refreshes;
        ASSERT_TRUE(WriteAttribute(heightPath, 4.0));
        // value() gives a default point when the list is shorter, so polling cannot read past the
        // end. The expected height is 4 * 2 = 8.
        EXPECT_TRUE(Testing::WaitUntil([&] { return Points(*provider).value(2).y() == 8.0; }));
        EXPECT_EQ(Points(*provider), (QList<QPointF>{{0, 8}, {1500, 8}, {4000, 8}}));
        EXPECT_GT(refreshes, loaded);
        // Restores the height that the rows of the next kind rely on, then waits until the
        // provider has seen it: 3 * 2 = 6.
        ASSERT_TRUE(WriteAttribute(heightPath, 3.0));
        EXPECT_TRUE(Testing::WaitUntil([&] { return Points(*provider).value(2).y() == 6.0; }));

        // Classification and name are needed together; either one alone is refused.
        EXPECT_FALSE(provider->initializeProvider({{"classification", kind.classification}}));
        EXPECT_FALSE(provider->initializeProvider({{"name", name}}));
    }
}

// Unlike the point overviews, this one takes x and y from properties of each element. The
// element's own time stamp plays no part in the curve.
TEST_F(SeriesDataProviderTest, QtUtOverviewStartsAtTheSmallestXAndFollowsNewPoints)
{
    using CommonDRELM::Entries::Recording::PdReplayQtUtOverviewV1;
    const auto entry = NewEntry<PdReplayQtUtOverviewV1>(name);
    ASSERT_TRUE(entry);
    const auto point = [](double x, double y) {
        PdReplayQtUtOverviewV1 value;
        value.set("Timestamp", x);
        value.set("Qiec", y);
        return value;
    };
    // The x values are not in order while the time stamps are, which shows that the points keep
    // the stored order: 0, 500, 200.
    Append(entry, point(1000, 1), 1);
    Append(entry, point(1500, 2), 2);
    Append(entry, point(1200, 3), 3);

    // Leaving out the y property does not fail the start. The provider stays invalid and empty,
    // whereas a missing classification, tried below, is refused outright.
    Providers::QtUtOverviewAppDataProvider missingKeys("qtutoverview");
    ASSERT_TRUE(missingKeys.initializeProvider(
        entryOptions(PdReplayQtUtOverviewV1::Category(), {{"x_property_name", "Timestamp"}})));
    EXPECT_FALSE(missingKeys.isValid());
    EXPECT_TRUE(Points(missingKeys).isEmpty());

    Providers::QtUtOverviewAppDataProvider provider("qtutoverview");
    EXPECT_FALSE(provider.initializeProvider({{"name", name}}));
    int refreshes = 0;
    ASSERT_TRUE(static_cast<SeriesDataProviderInterface &>(provider).registerRefreshSignalReceiver(
        [&refreshes] { ++refreshes; }));
    ASSERT_TRUE(provider.initializeProvider(
        entryOptions(PdReplayQtUtOverviewV1::Category(),
                     {{"x_property_name", "Timestamp"}, {"y_property_name", "Qiec"}})));
    EXPECT_TRUE(provider.isValid());
    EXPECT_EQ(Points(provider), (QList<QPointF>{{0, 1}, {500, 2}, {200, 3}}));
    // The largest x of the points, not the element time stamp 3.
    EXPECT_EQ(provider.getLastDataTimeStamp(), 1500u);
    // Loading three elements causes a single refresh, not one for each.
    EXPECT_EQ(refreshes, 1);
    // An added point rebuilds all of them from the new smallest x.
    Append(entry, point(900, 4), 5);
    EXPECT_TRUE(Testing::WaitUntil([&] { return Points(provider).size() == 4; }));
    // With 900 as the new origin, the earlier offsets all grow by 100. The last time stamp stays
    // at 1500, because the added x is smaller.
    EXPECT_EQ(Points(provider), (QList<QPointF>{{100, 1}, {600, 2}, {300, 3}, {0, 4}}));
    EXPECT_EQ(provider.getLastDataTimeStamp(), 1500u);
}

// Reads points from a vector made by hand, on providers that were never started: readSamplePoint()
// depends on nothing but its arguments.
TEST_F(SeriesDataProviderTest, OverviewPointsOutsideTheSamplesAreWarnedAbout)
{
    // Two points stored as x, y pairs, so the valid indices are 0 and 1 although the vector has
    // four values.
    const QVector<double> samples{0, 1, 10, 2};
    const struct
    {
        std::function<std::unique_ptr<Providers::ReplayOverviewCurveProvider>()> make;
        const char *warning;
    } rows[] = {
        {[] { return std::make_unique<Providers::ActionOverviewAppDataProvider>("a"); },
         "ActionOverviewAppDataProvider::readSamplePoint() recived index=%1 out of bounds"},
        {[] { return std::make_unique<Providers::AnnotationOverviewAppDataProvider>("a"); },
         "AnnotationOverviewAppDataProvider::readSamplePoint() recived index=%1 out of bounds"},
        {[] { return std::make_unique<Providers::QtUtOverviewAppDataProvider>("q"); },
         "QtUtOverviewAppDataProvider::readSamplePoint() recived index %1 is out of bound!"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.warning);
        const auto provider = row.make();
        EXPECT_EQ(provider->readSamplePoint(1, samples), QPointF(10, 2));
        // The nearest indices on either side of the range. Index 2 would need the values at 4 and
        // 5.
        for (const int index : {-1, 2}) {
            // A new capture for each index, so a warning logged for the previous one cannot
            // satisfy the check.
            const Testing::LogCapture log;
            EXPECT_EQ(provider->readSamplePoint(index, samples), QPointF(0, 0));
            EXPECT_TRUE(log.contains(QString::fromLatin1(row.warning).arg(index)));
        }
    }
}

} // namespace
} // namespace TrastorTests
