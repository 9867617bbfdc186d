#pragma once

// Curve providers on entries of a real SQLite measurement file kept open for the test, with the
// configuration attributes that steer them, and a count of the refreshes they ask for.
#include "../Analysis/TestDataSupport.h"

#include <Utilities/Diagrams/SeriesDataProvider/utils/SeriesCurveDataProvider.h>

#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

#include <Testing/LogCapture.h>

#include <QAtomicInt>
#include <QPointF>

#include <atomic>
#include <cmath>
#include <thread>

namespace ProviderTests {

using PellwickTests::AppendTestData;
using PellwickTests::cWaitMilliseconds;
using PellwickTests::EntryPtr;
using CurveProvider = Shared::Diagrams::Interfaces::SeriesCurveDataProviderInterface;

// The points a provider draws now.
inline QVector<QPointF> Points(CurveProvider &provider)
{
    QVector<double> samples;
    const int count = provider.getDataSamples(samples, Shared::Diagrams::QwtRegion());
    QVector<QPointF> points;
    for (int index = 0; index < count; ++index)
        points.append(provider.readSamplePoint(index, samples));
    return points;
}

// Reads the points of the samples on a worker thread, over and over, while this thread loads
// the samples again for 200 rounds; returns the count of points read unlike the expected ones.
// The loaded samples of the last round are left in reloaded.
inline int PointsReadWrongWhileRefreshing(CurveProvider &provider, const QVector<double> &samples,
                                          const QVector<QPointF> &expected,
                                          QVector<double> &reloaded)
{
    std::atomic_int wrongPoints{0};
    std::atomic_bool stop{false};
    std::thread reader([&] {
        while (!stop) {
            for (int index = 0; index < expected.size(); ++index) {
                const QPointF point = provider.readSamplePoint(index, samples);
                if (std::abs(point.x() - expected.at(index).x()) > 1e-9 ||
                    std::abs(point.y() - expected.at(index).y()) > 1e-9)
                    ++wrongPoints;
            }
        }
    });
    for (int round = 0; round < 200; ++round)
        provider.getDataSamples(reloaded, Shared::Diagrams::QwtRegion());
    stop = true;
    reader.join();
    return wrongPoints;
}

inline QVector<double> Ys(const QVector<QPointF> &points)
{
    QVector<double> values;
    for (const QPointF &point : points)
        values.append(point.y());
    return values;
}

// True once the condition holds, within the bound. Stored elements may also report updates, so
// a refresh count alone does not say which change has arrived.
inline bool Eventually(const std::function<bool()> &condition)
{
    return Testing::WaitUntil(condition, cWaitMilliseconds);
}

// Counts the refreshes the provider asks of its diagram.
struct RefreshCount
{
    explicit RefreshCount(CurveProvider &provider)
    {
        const auto counter = count;
        EXPECT_TRUE(provider.registerRefreshSignalReceiver([counter] { counter->ref(); }));
    }
    int value() const { return count->loadAcquire(); }
    // True once the count reaches the value, within the bound.
    bool reaches(const int &expected) const
    {
        return Testing::WaitUntil([this, expected] { return value() >= expected; },
                                  cWaitMilliseconds);
    }
    std::shared_ptr<QAtomicInt> count = std::make_shared<QAtomicInt>(0);
};

class ProviderTest : public PellwickTests::TestDataTest
{
protected:
    void SetUp() override
    {
        TestDataTest::SetUp();
        storageName = openStorage(QStringLiteral("measurement.cdac"));
        ASSERT_FALSE(storageName.isEmpty());
    }

    // An entry of T in the measurement file; its name is unique to the test.
    template<typename T> EntryPtr fileEntry(const QString &classification = T::Category())
    {
        const QString name = Testing::UniqueName(QStringLiteral("entry"));
        return PellwickTests::AddTestDataEntry<T>(storageName, classification, name);
    }
    static QString nameOf(const EntryPtr &entry) { return entry->getName(); }
    // A configuration attribute of the test below its modules context.
    QString attribute(const QString &name, const QVariant &value)
    {
        const QString path = modulesPath({QStringLiteral("providers"), name});
        EXPECT_TRUE(Testing::CreateAttribute(PellwickTests::AppConfig(), path, value));
        return path;
    }
    static bool write(const QString &path, const QVariant &value)
    {
        return Testing::WriteAttribute(PellwickTests::AppConfig(), path, value);
    }
    static bool update(const EntryPtr &entry, const QString &elementUuid, const QVariant &value)
    {
        return entry->getQueryInterface()
            ->getDataElementByUuid(elementUuid)
            ->getManipulationInterface()
            ->updateElement(Bramlet::AppData::parsed, value, 5000, true,
                            Bramlet::Notification::AnyUpdatePoint);
    }

    QString storageName;
};

} // namespace ProviderTests
