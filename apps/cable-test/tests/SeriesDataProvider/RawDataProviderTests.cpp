// The raw-data curve providers on raw-data and shot entries of a measurement file: their modes,
// the newest or selected element, the correction switch and the time axis.
#include "ProviderTestSupport.h"

#include <SeriesDataProvider/DacRawDataProvider.h>
#include <SeriesDataProvider/DacRawDataTimeProvider.h>

#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>

#include <Testing/SyntheticShots.h>

#include <Bramlet/Notification/Interfaces/NotificationInterface.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

namespace ProviderTests {
namespace {

using CommonDRELM::Entries::Results::Space2D::DacRawDataV1;
using CommonDRELM::Entries::Results::Space2D::SampleInformationV1;
using SeriesDataProvider::DacRawDataProvider;
using SeriesDataProvider::DacRawDataTimeProvider;

// The two Pd factors multiply to 3, so a corrected sample of 100 reads 300. No Tv corrections are
// set here; a test that needs them adds them to the returned value.
DacRawDataV1 RawData(const QVector<qint32> &pd, const double &sampleRate = 2e6)
{
    SampleInformationV1 samples;
    samples.setSampleData(pd);
    DacRawDataV1 rawData;
    rawData.set(QStringLiteral("SampleRate"), sampleRate);
    rawData.set(QStringLiteral("PdCalibration"), 2.0);
    rawData.set(QStringLiteral("PdHardwareCorrection"), 1.5);
    rawData.set(QStringLiteral("SamplesPd"), QVariant::fromValue(samples));
    return rawData;
}

// Gives each test an entry of its own without elements. The tests append what they need before or
// after they initialize a provider, and that order is often the point of the test.
class RawDataProviderTest : public ProviderTest
{
protected:
    void SetUp() override
    {
        ProviderTest::SetUp();
        rawData = fileEntry<DacRawDataV1>();
        ASSERT_TRUE(rawData);
    }
    // Complete options for the raw-data mode. They name a correction but no switch path, so the
    // samples are drawn as stored until a test adds "enable_correction_path".
    QMap<QString, QVariant> rawDataOptions() const
    {
        return {{QStringLiteral("classification"), DacRawDataV1::Category()},
                {QStringLiteral("name"), nameOf(rawData)},
                {QStringLiteral("property_name"), QStringLiteral("SamplesPd")},
                {QStringLiteral("correction_id"), QStringLiteral("Pd")}};
    }

    EntryPtr rawData;
};

TEST_F(RawDataProviderTest, OptionsMustBeCompleteForTheModeOfTheName)
{
    struct Row
    {
        const char *name;
        const char *source;
        // Keys taken out of the complete options before the provider is initialized.
        QStringList dropped;
        bool initialized;
    };
    // Serves both modes: it has the selection path that the shot mode requires and that the
    // raw-data mode can do without. There is no "correction_id", so the complete rows also show
    // that initialization succeeds without one.
    const QMap<QString, QVariant> shotOptions{
        {QStringLiteral("classification"), DacRawDataV1::Category()},
        {QStringLiteral("name"), nameOf(rawData)},
        {QStringLiteral("property_name"), QStringLiteral("SamplesPd")},
        {QStringLiteral("shot_selection_path"), modulesPath({QStringLiteral("selection")})}};
    const QList<Row> rows{
        {"raw data complete", "dacrawdata", {}, true},
        {"raw data without property", "dacrawdata", {QStringLiteral("property_name")}, false},
        {"raw data without name", "dacrawdata", {QStringLiteral("name")}, false},
        {"raw data needs no selection",
         "dacrawdata",
         {QStringLiteral("shot_selection_path")},
         true},
        {"shot complete", "dacshotdata", {}, true},
        {"shot without selection", "dacshotdata", {QStringLiteral("shot_selection_path")}, false},
        {"shot without classification", "dacshotdata", {QStringLiteral("classification")}, false},
        {"time name of shot mode", "dacshotdatatime", {}, true},
        {"unknown name", "dacotherdata", {}, false}};
    for (const Row &row : rows) {
        // A fresh copy for each row, so that a key dropped in one row is back in the next.
        QMap<QString, QVariant> options = shotOptions;
        for (const QString &key : row.dropped)
            options.remove(key);
        const QString source = QString::fromLatin1(row.source);
        // Both branches convert to the base class pointer, so the checks below are the same for
        // the two classes. Only a name with "time" in it gets the time provider.
        std::shared_ptr<DacRawDataProvider> provider =
            source.contains(QStringLiteral("time"))
                ? std::make_shared<DacRawDataTimeProvider>(source)
                : std::make_shared<DacRawDataProvider>(source);
        EXPECT_EQ(provider->initializeProvider(options), row.initialized) << row.name;
        // Holds for rows that initialize as well: the entry has no elements yet. A true result of
        // initializeProvider means that the options are accepted, not that there is a curve.
        EXPECT_FALSE(provider->isValid()) << row.name << ": nothing is drawn before a shot";
        EXPECT_TRUE(Points(*provider).isEmpty()) << row.name;
    }
    // The time class drops the "time" ending from its source but keeps the mode, so shot and raw
    // data stay distinct.
    EXPECT_EQ(DacRawDataTimeProvider(QStringLiteral("dacshotdatatime")).getSource(),
              QStringLiteral("dacshotdata"));
    EXPECT_EQ(DacRawDataTimeProvider(QStringLiteral("dacrawdatatime")).getSource(),
              QStringLiteral("dacrawdata"));
}

TEST_F(RawDataProviderTest, RawDataModeDrawsTheNewestShotAndEveryAddedOne)
{
    // The later time stamp is appended first. Drawing the last appended element would give {7, 8}
    // and fail the check below.
    AppendTestData(rawData, RawData({1, 2, 3}), 2000);
    AppendTestData(rawData, RawData({7, 8}), 1000);
    DacRawDataProvider provider(QStringLiteral("dacrawdata"));
    // Registered before the provider is initialized, so that no refresh is missed.
    RefreshCount refreshes(provider);
    ASSERT_TRUE(provider.initializeProvider(rawDataOptions()));
    // No wait is needed: elements stored before initialization are loaded by the time the call
    // returns.
    ASSERT_TRUE(provider.isValid());
    EXPECT_EQ(provider.getLastDataTimeStamp(), 2000u);
    EXPECT_EQ(Points(provider), (QVector<QPointF>{{0, 1}, {1, 2}, {2, 3}}))
        << "the newest by time stamp, uncorrected without a switch";

    // From here on the provider has to learn of the element by notification, so the test polls the
    // drawn points and doesn't compare at once.
    AppendTestData(rawData, RawData({-5, 4, 6, 9}), 3000);
    EXPECT_TRUE(Eventually([&] { return Ys(Points(provider)) == QVector<double>{-5, 4, 6, 9}; }));
    // A baseline and not a fixed number: the check after the next shot only asks for more
    // refreshes than this.
    const int refreshed = refreshes.value();
    EXPECT_GE(refreshed, 1);

    // The newest shot has no samples: an empty curve, the earlier shots stay away.
    AppendTestData(rawData, RawData({}), 4000);
    EXPECT_TRUE(Eventually([&] { return Points(provider).isEmpty(); }));
    EXPECT_GT(refreshes.value(), refreshed);
    // An empty shot still counts as loaded. Validity tells whether there is a shot to draw, not
    // whether it has points.
    EXPECT_TRUE(provider.isValid());
}

TEST_F(RawDataProviderTest, RawDataModeAwaitsAnEntryMadeLater)
{
    // No entry has this name yet, and initialization must succeed all the same; the provider is
    // only invalid until data arrives.
    const QString name = Testing::UniqueName(QStringLiteral("later"));
    DacRawDataProvider provider(QStringLiteral("dacrawdata"));
    RefreshCount refreshes(provider);
    QMap<QString, QVariant> options = rawDataOptions();
    options.insert(QStringLiteral("name"), name);
    ASSERT_TRUE(provider.initializeProvider(options));
    EXPECT_FALSE(provider.isValid());

    // Made with the classification and name given in the options, which is how the provider can
    // recognize it.
    const EntryPtr later =
        PellwickTests::AddTestDataEntry<DacRawDataV1>(storageName, DacRawDataV1::Category(), name);
    ASSERT_TRUE(later);
    AppendTestData(later, RawData({4, 5}));
    EXPECT_TRUE(Eventually([&] { return Ys(Points(provider)) == QVector<double>{4, 5}; }));
    EXPECT_GE(refreshes.value(), 1);
}

// Holds every thread of the notification pool in handlers until opened, so that handler calls
// queued meanwhile run only after what the test does next.
class NotificationPoolHold
{
public:
    // Lets the handlers go when a test leaves early through a failed assertion; otherwise they
    // would keep waiting until their deadline.
    ~NotificationPoolHold() { open(); }
    // Starts the handlers on a configuration attribute made for it; true once all of them wait.
    bool hold(const QString &path)
    {
        const auto notifications = PellwickTests::AppConfig()->getNotificationInterface();
        // The pool grows to four times its base (the ideal thread count) when calls wait.
        const int threads = 4 * std::max(QThread::idealThreadCount(), 2);
        // As many handlers as the pool can have threads, so that none is left to run other calls:
        // 8 ideal threads give 32 handlers, and a single one counts as 2 and gives 8. All of them
        // watch the same path, so one new attribute starts them all.
        for (int i = 0; i < threads; ++i)
            m_handles << notifications->registerCreateExaminer(
                path,
                [this](const QString &, const Bramlet::Notification::CreatePoint &, const bool &) {
                    // The wait below releases the mutex while it sleeps, which lets the next
                    // handler enter and count itself.
                    QMutexLocker locker(&m_mutex);
                    ++m_waiting;
                    m_changed.wakeAll();
                    // Set once before the loop. Each handler that arrives wakes all the others,
                    // and those wake-ups must not extend the wait. The bound also ends the block
                    // if open() is never called.
                    QDeadlineTimer deadline(cWaitMilliseconds);
                    while (!m_open && !deadline.hasExpired())
                        m_changed.wait(&m_mutex, deadline);
                },
                Bramlet::Notification::PostCreate);
        // The trigger, so it has to come after the registrations. The mutex is not held during the
        // call, so handlers can start counting right away.
        if (!Testing::CreateAttribute(PellwickTests::AppConfig(), path, 1))
            return false;
        QMutexLocker locker(&m_mutex);
        QDeadlineTimer deadline(cWaitMilliseconds);
        // The count is checked and the wait entered under the same mutex that handlers hold to
        // raise it, so no wake-up falls in between.
        while (m_waiting < threads && !deadline.hasExpired())
            m_changed.wait(&m_mutex, deadline);
        // False means that the deadline passed with some handlers not started. The pool may then
        // have a free thread, and the caller can't rely on calls being held back.
        return m_waiting == threads;
    }
    // May be called twice, as happens when a test opens the hold and the destructor does so again.
    // The flag stays set, so a handler that starts late passes without waiting.
    void open()
    {
        QMutexLocker locker(&m_mutex);
        m_open = true;
        m_changed.wakeAll();
    }

private:
    QMutex m_mutex;
    // Used in both directions: handlers tell hold() that they have arrived, and open() tells the
    // handlers to go on. Hence wakeAll, since waking one thread might pick the wrong side.
    QWaitCondition m_changed;
    // Only ever rises; a handler that has left is still counted. Guarded by the mutex, like the
    // flag below.
    int m_waiting = 0;
    bool m_open = false;
    // Keeps the registrations for the life of the object. Declared last and so destroyed first,
    // before the mutex and the condition that the handlers use.
    QList<std::shared_ptr<Bramlet::Notification::Interfaces::NotificationHandleInterface>>
        m_handles;
};

// The awaited entry already holds elements when the provider's monitor hears of it (appended
// before its handlers were registered): no added element is reported for them, the newest is
// drawn all the same.
TEST_F(RawDataProviderTest, RawDataModeDrawsWhatAnAwaitedEntryHoldsWhenFound)
{
    const QString name = Testing::UniqueName(QStringLiteral("filled"));
    DacRawDataProvider provider(QStringLiteral("dacrawdata"));
    RefreshCount refreshes(provider);
    QMap<QString, QVariant> options = rawDataOptions();
    options.insert(QStringLiteral("name"), name);
    ASSERT_TRUE(provider.initializeProvider(options));

    // Declared after the provider, so on an early return the pool is opened before the provider is
    // destroyed.
    NotificationPoolHold pool;
    // Must come after the provider is initialized and before the entry is made. With a free pool
    // thread the provider could hear of the entry while it is still empty, and the test would only
    // repeat the case of an entry made later.
    ASSERT_TRUE(pool.hold(modulesPath({QStringLiteral("providers"), QStringLiteral("hold")})));
    const EntryPtr filled =
        PellwickTests::AddTestDataEntry<DacRawDataV1>(storageName, DacRawDataV1::Category(), name);
    ASSERT_TRUE(filled);
    // Both elements are stored while the handlers block the pool, so the entry is already filled
    // when its creation is reported.
    AppendTestData(filled, RawData({1, 2}), 1000);
    AppendTestData(filled, RawData({6, 7, 8}), 2000);
    pool.open();

    EXPECT_TRUE(Eventually([&] {
        return Ys(Points(provider)) == QVector<double>{6, 7, 8};
    })) << "the newest element the entry holds";
    EXPECT_GE(refreshes.value(), 1);
    EXPECT_EQ(provider.getLastDataTimeStamp(), 2000u);
}

TEST_F(RawDataProviderTest, CorrectionSwitchAppliesCalibrationAndHardwareCorrection)
{
    // The stored factors are 2.0 and 1.5: 100 becomes 300 and -40 becomes -120, so the sign is
    // kept.
    AppendTestData(rawData, RawData({100, -40}));
    const QString switchPath = attribute(QStringLiteral("enable_correction"), true);
    QMap<QString, QVariant> options = rawDataOptions();
    options.insert(QStringLiteral("enable_correction_path"), switchPath);
    DacRawDataProvider provider(QStringLiteral("dacrawdata"));
    ASSERT_TRUE(provider.initializeProvider(options));
    EXPECT_EQ(Ys(Points(provider)), (QVector<double>{300, -120})) << "2 x 1.5 from the start";

    // The provider is not initialized again here; it has to notice the change of the attribute
    // itself.
    ASSERT_TRUE(write(switchPath, false));
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            return Ys(Points(provider)) == QVector<double>{100, -40};
        },
        cWaitMilliseconds));

    // Another prefix names properties the entry lacks: factor 1.
    ASSERT_TRUE(write(switchPath, true));
    options.insert(QStringLiteral("correction_id"), QStringLiteral("Missing"));
    // A second initialization of the same provider replaces its options. The switch is on again,
    // so the plain values must come from the missing properties and not from a correction that is
    // off.
    ASSERT_TRUE(provider.initializeProvider(options));
    EXPECT_EQ(Ys(Points(provider)), (QVector<double>{100, -40}));
}

TEST_F(RawDataProviderTest, TvCorrectionIdScalesByTheTvCorrectionsOnly)
{
    // The value carries both pairs of corrections. Tv gives 4 x 1.25 = 5, so 100 becomes 500; the
    // Pd pair would give 300 and all four factors 1500. The drawn property is still "SamplesPd",
    // which shows that the correction id alone picks the factors.
    DacRawDataV1 tv = RawData({100, -40});
    tv.set(QStringLiteral("TvCalibration"), 4.0);
    tv.set(QStringLiteral("TvHardwareCorrection"), 1.25);
    AppendTestData(rawData, tv);
    QMap<QString, QVariant> options = rawDataOptions();
    options.insert(QStringLiteral("enable_correction_path"),
                   attribute(QStringLiteral("enable_correction"), true));
    options.insert(QStringLiteral("correction_id"), QStringLiteral("Tv"));
    DacRawDataProvider provider(QStringLiteral("dacrawdata"));
    ASSERT_TRUE(provider.initializeProvider(options));
    EXPECT_EQ(Ys(Points(provider)), (QVector<double>{500, -200}))
        << "4 x 1.25, not the PD's 2 x 1.5";
}

TEST_F(RawDataProviderTest, ShotModeDrawsTheSelectedShotOfNestedProperties)
{
    using CommonDRELM::Entries::Test::ShotV1;
    const EntryPtr shots = fileEntry<ShotV1>();
    Testing::SyntheticShotSpec spec;
    spec.samples = 400;
    spec.pulses = {500, -700};
    // The returned uuid is what the test later writes to the selection attribute.
    const QString first = AppendTestData(shots, Testing::MakeSyntheticShot(spec), 1000);
    spec.pulses = {900};
    const QString second = AppendTestData(shots, Testing::MakeSyntheticShot(spec), 2000);
    // Starts empty. Two shots are stored already, but unlike the raw-data mode this one must not
    // fall back to the newest.
    const QString selection = attribute(QStringLiteral("shot"), QString());

    DacRawDataProvider provider(QStringLiteral("dacshotdata"));
    RefreshCount refreshes(provider);
    // The property name is a path: ";;" separates the levels, so the samples are read from
    // "SamplesPd" inside the shot's "RawData".
    ASSERT_TRUE(provider.initializeProvider(
        {{QStringLiteral("classification"), ShotV1::Category()},
         {QStringLiteral("name"), nameOf(shots)},
         {QStringLiteral("property_name"), QStringLiteral("RawData;;SamplesPd")},
         {QStringLiteral("shot_selection_path"), selection}}));
    EXPECT_FALSE(provider.isValid()) << "nothing before the first selection";

    ASSERT_TRUE(write(selection, first));
    ASSERT_TRUE(refreshes.reaches(1));
    QVector<QPointF> points = Points(provider);
    // Fatal, because the points at 100 and 399 are read next and QVector::at requires an index
    // within the size.
    ASSERT_EQ(points.size(), 400);
    // The first pulse puts 500 at sample 100; the second shot has 900 there, so this one sample
    // tells which shot is drawn.
    EXPECT_EQ(points.at(100), QPointF(100.0, 500.0));
    EXPECT_EQ(points.at(400 - 1), QPointF(399.0, 0.0));

    ASSERT_TRUE(write(selection, second));
    ASSERT_TRUE(refreshes.reaches(2));
    EXPECT_EQ(Points(provider).at(100).y(), 900.0);

    // The drawn shot again changes nothing; an unknown uuid clears the curve with a refresh.
    ASSERT_TRUE(write(selection, second));
    // Also marks the end of the repeated selection before it: once this refresh has come, an extra
    // one for the repeat would show in the count.
    ASSERT_TRUE(write(selection, QStringLiteral("{no-such-shot}")));
    ASSERT_TRUE(refreshes.reaches(3));
    // Delivers calls queued for this thread, so that a surplus refresh is counted before the exact
    // comparison.
    QCoreApplication::processEvents();
    // Four selections were written but only three changed the curve: the first shot, the second
    // and the unknown uuid.
    EXPECT_EQ(refreshes.value(), 3);
    EXPECT_FALSE(provider.isValid());
    EXPECT_TRUE(Points(provider).isEmpty());
}

TEST_F(RawDataProviderTest, TimeAxisFollowsTheSampleRate)
{
    struct Row
    {
        const char *name;
        QVariant sampleRate;
        // The sample index divided by the rate in MHz, which is a time in microseconds: 250 / 100
        // = 2.5, and about 2.381 at the default of 105.
        double xOfSample250;
    };
    const QList<Row> rows{{"100 MHz", 100000000.0, 2.5},
                          {"no rate: 105 MHz", QVariant(), 250.0 / 105.0},
                          {"rate 0 counts as none", 0.0, 250.0 / 105.0}};
    for (const Row &row : rows) {
        // An entry for each row, so that the provider can't pick up a shot from an earlier one.
        const EntryPtr entry = fileEntry<DacRawDataV1>();
        // 300 samples, so that index 250 exists.
        DacRawDataV1 value = RawData(QVector<qint32>(300, 1));
        // Overwrites the 2e6 that RawData sets by default. In the second row an invalid QVariant
        // takes its place, which leaves the value without a usable rate.
        value.set(QStringLiteral("SampleRate"), row.sampleRate);
        AppendTestData(entry, value);
        QMap<QString, QVariant> options = rawDataOptions();
        options.insert(QStringLiteral("name"), nameOf(entry));
        DacRawDataTimeProvider provider(QStringLiteral("dacrawdatatime"));
        ASSERT_TRUE(provider.initializeProvider(options)) << row.name;
        const QVector<QPointF> points = Points(provider);
        ASSERT_EQ(points.size(), 300) << row.name;
        EXPECT_DOUBLE_EQ(points.at(250).x(), row.xOfSample250) << row.name;
        EXPECT_EQ(points.at(0).x(), 0.0) << row.name;
    }
}

// The two shipped series files draw the same curves, one over the sample index and one over time.
TEST(RawDataSeriesSpecifications, BothCurvesOfEachFileTakeTheRawDataOfTheirProvider)
{
    // The two files must differ only in the provider they name; the inner table of curves applies
    // to both.
    const struct
    {
        const char *file;
        const char *provider;
    } rows[] = {{"RawDataSeriesSpecification.json", "dacrawdata"},
                {"RawDataTimeSeriesSpecification.json", "dacrawdatatime"}};
    for (const auto &row : rows) {
        // Adds the file name to each failure in this round, since the messages below name the
        // curve at most.
        SCOPED_TRACE(row.file);
        QFile file(QStringLiteral(":/Diagrams/Pellwick/") + QLatin1String(row.file));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Content that isn't valid JSON gives an empty object, which the size check below turns
        // into a failure.
        const QJsonObject series = QJsonDocument::fromJson(file.readAll()).object();
        const struct
        {
            const char *name;
            const char *axis;
            const char *property;
            const char *correction;
        } curves[] = {{"PdData", "left", "SamplesPd", "Pd"},
                      {"Voltage", "right", "SamplesTv", "Tv"}};
        // Exactly two curves, so an additional one fails as well. A renamed curve passes this
        // check but then reads as an empty object, and its comparisons fail.
        ASSERT_EQ(series.size(), 2);
        for (const auto &curve : curves) {
            const QJsonObject specification = series.value(curve.name).toObject();
            EXPECT_EQ(specification.value("y_axis").toString(), curve.axis) << curve.name;
            const QJsonObject data = specification.value("data").toObject();
            EXPECT_EQ(data.value("provider").toString(), row.provider) << curve.name;
            const QJsonObject options = data.value("options").toObject();
            // The texts between percent signs are compared literally: the files must still contain
            // the placeholders, not values put in their place.
            EXPECT_EQ(options.value("classification").toString(), "drelm_dac_raw_data");
            EXPECT_EQ(options.value("name").toString(), "%DEVICEREFERENCE0%");
            EXPECT_EQ(options.value("enable_correction_path").toString(),
                      "%ENABLE_CORRECTION_PATH0%");
            EXPECT_EQ(options.value("property_name").toString(), curve.property);
            EXPECT_EQ(options.value("correction_id").toString(), curve.correction);
        }
    }
}

} // namespace
} // namespace ProviderTests
