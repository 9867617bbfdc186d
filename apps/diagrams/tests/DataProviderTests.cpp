/*
 * Feeds four series data providers small literal inputs and compares the points or pixels they
 * return with hand-computed values. The curve providers are read through one helper, which first
 * takes a block of raw samples and then asks the provider to decode it point by point. The tests
 * on live repositories create an entry or attribute under a unique name, start the provider on it,
 * change the value and wait for the provider's time stamp to move. That order matters, because the
 * stamp read before a change is what the wait compares against. The other tests run tables of
 * cases, each row with a fresh provider or image.
 */
#include <SeriesDataProvider/AppDataImageProvider.h>
#include <SeriesDataProvider/AppDataProvider.h>
#include <SeriesDataProvider/ArtificialSineWaveDataProvider.h>
#include <SeriesDataProvider/CsvFileDataProvider.h>

#include <Series/RasterData.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/AttributesManipulationInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Utilities/CoreLibrary.h>

#include <Testing/Helpers.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtMath>

#include <atomic>
#include <cmath>

#include <gtest/gtest.h>

namespace SorvindTests {
namespace {

// Reads a curve the way a consumer of the interface does: getDataSamples fills the buffer and
// returns the number of points, and readSamplePoint turns an index and that buffer into a point.
// The count is in points, not in numbers, so an "xyxy" buffer of four numbers gives two.
QVector<QPointF>
ProviderTestsPoints(Shared::Diagrams::Interfaces::SeriesCurveDataProviderInterface &provider)
{
    QVector<double> samples;
    const int count = provider.getDataSamples(samples, {});
    QVector<QPointF> points;
    for (int index = 0; index < count; ++index)
        points << provider.readSamplePoint(index, samples);
    return points;
}

} // namespace

// The entry named here does not exist, so initializing only tells whether the format is accepted,
// and the provider stays invalid in every row. Decoding can still be tested, because
// readSamplePoint works on the numbers passed to it.
TEST(AppDataProvider, ReadsTheElementNumbersInTheLayoutItsFormatNames)
{
    // In "xyxy" the fifth number has no partner and yields no point. "xxyy" splits the numbers in
    // halves, so {1, 2, 10, 20} pairs 1 with 10 and 2 with 20. "yyyy" has no x values and uses the
    // index, which makes the third number, 7, the point (2, 7). Names are case-sensitive: "XYXY"
    // is refused.
    const struct
    {
        const char *format;
        bool accepted;
        QVector<double> numbers;
        QVector<QPointF> points;
    } cases[] = {
        {"xyxy", true, {1, 2, 3, 4, 5}, {{1, 2}, {3, 4}}},
        {"yxyx", true, {10, 1}, {{1, 10}}},
        {"xxyy", true, {1, 2, 10, 20}, {{1, 10}, {2, 20}}},
        {"yyxx", true, {1, 2, 10, 20}, {{10, 1}, {20, 2}}},
        {"yyyy", true, {5, 6, 7}, {{0, 5}, {1, 6}, {2, 7}}},
        {"XYXY", false, {}, {}},
        {"", false, {}, {}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.format);
        SeriesDataProvider::AppDataProvider provider(QStringLiteral("AppData"));
        EXPECT_EQ(provider.getSource(), "AppData");
        EXPECT_EQ(provider.initializeProvider({{"classification", Testing::UniqueName("absent")},
                                               {"name", "values"},
                                               {"format", row.format}}),
                  row.accepted);
        EXPECT_FALSE(provider.isValid());
        QVector<QPointF> points;
        // One index more than the expected points is read, so the last one must come back as (0,
        // 0). For the refused formats this reads index 0 of an empty vector.
        for (int index = 0; index < row.points.size() + 1; ++index)
            points << provider.readSamplePoint(index, row.numbers);
        EXPECT_EQ(points.mid(0, row.points.size()), row.points);
        EXPECT_EQ(points.last(), QPointF());
    }
}

TEST(AppDataProvider, FollowsTheNewElementsOfARealEntry)
{
    const auto repository = Utilities::GetAppDataRepositoryInterface();
    ASSERT_TRUE(repository) << "the framework core is not loaded";
    const QString classification = Testing::UniqueName("appdata_provider");
    const auto entry = repository->getDataEntryInterface()->addDataEntry(
        QString(), classification, QStringLiteral("values"), Bramlet::AppData::Float, QString(),
        Bramlet::AppData::Volatile);
    ASSERT_TRUE(entry);
    const auto append = [&](quint64 stamp, const QVector<double> &numbers) {
        return entry->getManipulationInterface()->appendDataElement(
            stamp, Bramlet::AppData::parsed, QVariant::fromValue(numbers),
            Bramlet::Notification::PostCreate);
    };
    // The entry's reports of the first elements are out before the provider watches it.
    Utilities::DataEntryMonitor witness;
    // The lambda is connected without a receiver object, so it runs in whichever thread emits the
    // signal; hence the atomic counter.
    std::atomic<int> witnessed{0};
    QObject::connect(&witness, &Utilities::DataEntryMonitor::elementAdded,
                     [&witnessed] { ++witnessed; });
    ASSERT_TRUE(witness.initializeEntryMonitor(entry, nullptr));
    append(10, {1, 2, 3, 4});
    // This element arrives later but has the older stamp. The provider must still start with stamp
    // 10 and its four numbers, so the newest element is chosen by stamp and not by arrival.
    append(5, {9, 9});
    ASSERT_TRUE(Testing::WaitUntil([&] { return witnessed == 2; }));

    SeriesDataProvider::AppDataProvider provider(QStringLiteral("appdata"));
    std::atomic<int> refreshes{0};
    // The format is "xyxy", so the element at stamp 10 reads as (1, 2) and (3, 4).
    ASSERT_TRUE(provider.initializeProvider(
        {{"classification", classification}, {"name", "values"}, {"format", "xyxy"}}));
    Shared::Diagrams::Interfaces::SeriesDataProviderInterface &series = provider;
    ASSERT_TRUE(series.registerRefreshSignalReceiver([&] { ++refreshes; }));
    EXPECT_TRUE(provider.isValid());
    EXPECT_EQ(provider.getLastDataTimeStamp(), 10u);
    EXPECT_EQ(ProviderTestsPoints(provider), (QVector<QPointF>{{1, 2}, {3, 4}}));

    // A new element replaces the curve instead of extending it: afterwards only (7, 8) is left.
    append(20, {7, 8});
    ASSERT_TRUE(Testing::WaitUntil([&] { return provider.getLastDataTimeStamp() == 20u; }));
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(ProviderTestsPoints(provider), QVector<QPointF>{QPointF(7, 8)});
}

TEST(AppDataImageProvider, EveryCropShowsThePixelsOfTheWholeImage)
{
    QImage image(5, 4, QImage::Format_Indexed8);
    QVector<QRgb> table;
    for (int index = 0; index < 20; ++index)
        table << qRgb(index, index, index);
    image.setColorTable(table);
    // Every pixel gets its own index from 0 to 19, row * 5 + column, so a crop that is off by a
    // single row or column shows a different value.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 5; ++column)
            image.setPixel(column, row, row * 5 + column);
    // Both intervals leave out their maximum, so a coordinate on the border between two pixels
    // belongs to one of them only.
    const auto rasterOf = [](const QImage &shown, const Shared::Diagrams::QwtRegion &region) {
        auto data = std::make_unique<Series::RasterData>();
        QwtInterval x = region.xInterval;
        x.setBorderFlags(QwtInterval::ExcludeMaximum);
        QwtInterval y = region.yInterval;
        y.setBorderFlags(QwtInterval::ExcludeMaximum);
        data->setInterval(Qt::XAxis, x);
        data->setInterval(Qt::YAxis, y);
        data->setImage(shown);
        return data;
    };
    // CropImageToRegion changes the image it is given and returns the region that the result
    // covers, so each call works on a copy. The default region gives the uncropped reference.
    QImage whole = image;
    const auto full =
        rasterOf(whole, SeriesDataProvider::AppDataImageProvider::CropImageToRegion(whole, {}));
    // Rows run downwards from y = 0, so row r covers y from -r - 1 to -r. A crop keeps each pixel
    // it touches: x from 0.5 to 2.5 touches columns 0, 1 and 2, and y from -3.5 to -1.2 touches
    // rows 1, 2 and 3, which gives 3 x 3.
    const struct
    {
        const char *name;
        QwtInterval x;
        QwtInterval y;
        QSize size;
    } cases[] = {
        {"the top rows", {1, 3}, {-2, 0}, {2, 2}},
        {"below y = 0, between pixel edges", {0.5, 2.5}, {-3.5, -1.2}, {3, 3}},
        {"beyond the image", {-4, 9}, {-9, 4}, {5, 4}},
        {"the bottom-right pixel", {4.2, 4.8}, {-3.9, -3.1}, {1, 1}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        QImage part = image;
        const auto region =
            SeriesDataProvider::AppDataImageProvider::CropImageToRegion(part, {row.x, row.y});
        EXPECT_EQ(part.size(), row.size);
        const auto cropped = rasterOf(part, region);
        // Starting 0.05 inside the region and moving by 0.25 samples each pixel several times
        // without landing on a pixel edge in these cases.
        for (double x = row.x.minValue() + 0.05; x < row.x.maxValue(); x += 0.25)
            for (double y = row.y.minValue() + 0.05; y < row.y.maxValue(); y += 0.25)
                if (!std::isnan(full->value(x, y))) {
                    // Points where the whole image has no value are skipped, as the region may
                    // reach beyond it. A NaN from the crop at any other point fails, since NaN
                    // equals nothing.
                    ASSERT_EQ(cropped->value(x, y), full->value(x, y)) << x << " " << y;
                }
    }
    // The image has five columns, so x from 6 to 8 lies entirely to its right: the image becomes
    // null and the returned x interval is (0, 0).
    QImage outside = image;
    const auto none = SeriesDataProvider::AppDataImageProvider::CropImageToRegion(
        outside, {QwtInterval(6, 8), QwtInterval(-2, 0)});
    EXPECT_TRUE(outside.isNull());
    EXPECT_EQ(none.xInterval, QwtInterval(0, 0));
}

TEST(ArtificialSineWaveDataProvider, GeneratesDegreesAndRefusesUnusableSteps)
{
    SeriesDataProvider::ArtificialSineWaveDataProvider plain(QStringLiteral("artificialsinewave"));
    EXPECT_TRUE(plain.initializeProvider({}));
    // Without options the provider does not count as valid, yet it still delivers the default wave
    // of one point per degree.
    EXPECT_FALSE(plain.isValid());
    const QVector<QPointF> points = ProviderTestsPoints(plain);
    ASSERT_EQ(points.size(), 360);
    for (int degree : {0, 30, 90, 359}) {
        EXPECT_EQ(points.at(degree).x(), degree);
        EXPECT_NEAR(points.at(degree).y(), std::sin(qDegreesToRadians(double(degree))), 1e-12);
    }
    // The end is left out: 0 to 90 in steps of 10 stops at 80 and gives 9 points, and the swapped
    // bounds are put in order first. A start without an end is ignored. A delta of 1e-5 would need
    // 360 / 1e-5 = 3.6 * 10^7 points and is refused.
    const struct
    {
        const char *name;
        QMap<QString, QVariant> options;
        bool valid;
        int count;
        double amplitudeAt90;
    } cases[] = {
        {"delta 10 from 0 to 90", {{"delta", "10"}, {"start", "90"}, {"end", "0"}}, true, 9, 1},
        {"start without end keeps 0 to 360", {{"delta", "1"}, {"start", "90"}}, true, 360, 1},
        {"an amplitude below 1 becomes 1", {{"delta", "1"}, {"max_value", "0.5"}}, true, 360, 1},
        {"an amplitude of 3", {{"delta", "1"}, {"max_value", "3"}}, true, 360, 3},
        {"delta 0", {{"delta", "0"}}, false, 0, 0},
        {"a negative delta", {{"delta", "-1"}}, false, 0, 0},
        {"more than 10^7 points", {{"delta", "1e-5"}}, false, 0, 0},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        SeriesDataProvider::ArtificialSineWaveDataProvider provider(QStringLiteral("sine"));
        EXPECT_TRUE(provider.initializeProvider(row.options));
        EXPECT_EQ(provider.isValid(), row.valid);
        const QVector<QPointF> wave = ProviderTestsPoints(provider);
        ASSERT_EQ(wave.size(), row.count);
        // Index 90 is 90 degrees only when the wave starts at 0 in steps of 1, which the rows with
        // 360 points do. The sine is 1 there, so y is the amplitude itself.
        if (row.count == 360) {
            EXPECT_NEAR(wave.at(90).y(), row.amplitudeAt90, 1e-12);
        }
    }
}

TEST(ArtificialSineWaveDataProvider, TakesTheAmplitudeAtItsConfigurationPath)
{
    const auto configuration = Utilities::GetAppConfigRepositoryInterface();
    ASSERT_TRUE(configuration) << "the framework core is not loaded";
    const QString path = configuration->getPathFromPathElements(
        {QStringLiteral("sorvind_tests"), Testing::UniqueName("amplitude")});
    ASSERT_TRUE(configuration->getAttributesManipulationInterface()->createAttribute(
        path, 2.0, Bramlet::Notification::PostCreate, Bramlet::AppConfig::ReadWriteAccess));
    SeriesDataProvider::ArtificialSineWaveDataProvider provider(QStringLiteral("sine"));
    ASSERT_TRUE(provider.initializeProvider({{"delta", "1"}, {"max_value_path", path}}));
    // Taken before the write below, so that a larger stamp proves the notification has reached the
    // provider.
    const quint64 stamp = provider.getLastDataTimeStamp();
    EXPECT_NEAR(ProviderTestsPoints(provider).at(90).y(), 2.0, 1e-12);

    // A notified value below 1 is taken unchanged, and raises the stamp.
    configuration->getAttributesManipulationInterface()->writeAttributeValue(
        path, 0.5, Bramlet::Notification::PostUpdate);
    ASSERT_TRUE(Testing::WaitUntil([&] { return provider.getLastDataTimeStamp() > stamp; }));
    EXPECT_NEAR(ProviderTestsPoints(provider).at(90).y(), 0.5, 1e-12);
}

TEST(CsvFileDataProvider, ReadsPairsUpToTheFirstShortLine)
{
    QTemporaryDir dir;
    // A line with fewer than two fields stops the reading, so "5;6" after the empty line is lost.
    // A header is not skipped: "x;y" becomes the point (0, 0).
    const struct
    {
        const char *name;
        const char *text;
        QString separator;
        QVector<QPointF> points;
    } cases[] = {
        {"an empty line ends the reading", "1;2\n3;4\n\n5;6\n", QString(), {{1, 2}, {3, 4}}},
        {"further fields are ignored, a header is (0, 0)",
         "x;y\n1;2;3\n",
         QString(),
         {{0, 0}, {1, 2}}},
        {"another separator", "1|2\n3|4", "|", {{1, 2}, {3, 4}}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        const QString name = dir.filePath(Testing::UniqueName("csv"));
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(row.text);
        // Closing writes the buffered text to disk before the provider opens the file.
        file.close();
        QMap<QString, QVariant> options{{"file_name", name}};
        // Without the option the provider has to fall back on its own separator, which the first
        // two rows show to be the semicolon.
        if (!row.separator.isEmpty())
            options.insert("separator", row.separator);
        SeriesDataProvider::CsvFileDataProvider provider(QStringLiteral("csvfile"));
        EXPECT_TRUE(provider.initializeProvider(options));
        EXPECT_TRUE(provider.isValid());
        EXPECT_EQ(ProviderTestsPoints(provider), row.points);
        EXPECT_EQ(provider.getLastDataTimeStamp(), 1u);
    }
    // A missing file does not make initializing fail; it shows only in isValid and in the empty
    // curve.
    SeriesDataProvider::CsvFileDataProvider missing(QStringLiteral("csvfile"));
    EXPECT_TRUE(missing.initializeProvider({{"file_name", dir.filePath("missing.csv")}}));
    EXPECT_FALSE(missing.isValid());
    EXPECT_TRUE(ProviderTestsPoints(missing).isEmpty());
}

} // namespace SorvindTests
