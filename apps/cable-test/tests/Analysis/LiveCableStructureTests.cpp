// The live cable-structure calculator of a device: it follows the device's catalogue selection
// and writes the selected cable's structure into the device's cable-structure entry.
#include "AnalysisTestSupport.h"

#include <Analysis/Calculators/DacAnalysisCableStructureCalculator.h>
#include <Analysis/Calculators/DacLiveCableStructureCalculator.h>

#include <Catalog/CatalogAttributes.h>
#include <Catalog/CatalogTypes.h>
#include <DoubleVectorParser.h>

#include <CommonDRELM/Entries/Cable/CableV1.h>

#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementRegistrationInterface.h>

#include <Utilities/DataEntryMonitor.h>

#include <QAtomicInt>
#include <QThreadPool>

#include <algorithm>

namespace AnalysisTests {
namespace {

using Analysis::Calculators::DacAnalysisCableStructureCalculator;
using Analysis::Calculators::DacLiveCableStructureCalculator;
using CommonDRELM::Entries::Cable::CableV1;

CableV1 LiveCable(const double length, const QList<double> &jointOffsets)
{
    return CableWithJoints(length, {jointOffsets});
}

class LiveCableStructureTest : public PellwickTests::PellwickTest
{
protected:
    void SetUp() override
    {
        PellwickTest::SetUp();
        RegisterDoubleVectorParser(AppData());
        device = Testing::UniqueName(QStringLiteral("device"));
        for (const char *name : {"entry", "current"})
            ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), selection(name), QString()));
        structure = DacAnalysisCableStructureCalculator::OpenCableStructureEntry(device);
        ASSERT_TRUE(structure);
        // Every write into the single-element entry: the first adds, later ones overwrite.
        const auto count = appends;
        monitor->initializeEntryMonitor(structure, [count](const QString &) { count->ref(); });
        catalogue = Testing::UniqueName(QStringLiteral("cables"));
        first = AppendVolatile(catalogue, LiveCable(1250.47, {100.04, 600.0}), &catalogueEntry);
        second = AppendVolatile(catalogue, LiveCable(80.0, {40.0}));
        ASSERT_FALSE(first.isEmpty());
        ASSERT_FALSE(second.isEmpty());
    }
    void TearDown() override
    {
        calculator.reset();
        monitor->uninitializeEntryMonitor();
        PellwickTest::TearDown();
    }

    // The device's copy of the selection, where its storage controller writes it.
    QString selection(const char *name) const
    {
        return Catalog::DeviceSelectionPath(
            CommonDRELM::Devices::DacDeviceContextVisitor(context, device).getDeviceContext(),
            Catalog::Cable::cTypeKey, QString::fromLatin1(name));
    }
    void select(const char *name, const QString &value) const
    {
        ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), selection(name), value));
    }
    QVector<double> points() const
    {
        QVector<double> xs;
        const QVector<double> pairs = ValueOf<QVector<double>>(Elements(structure).value(0));
        for (int index = 0; index + 1 < pairs.size(); index += 2)
            xs << pairs.at(index);
        std::sort(xs.begin(), xs.end());
        return xs;
    }
    // Waits for the count-th write and its points, then for everything under way, so that a
    // write too many shows.
    bool settlesAt(const int count, const QVector<double> &expected)
    {
        const bool reached = Testing::WaitUntil(
            [&] { return appends->loadAcquire() >= count && points() == expected; },
            PellwickTests::cWaitMilliseconds);
        QThreadPool::globalInstance()->waitForDone(PellwickTests::cWaitMilliseconds);
        QCoreApplication::processEvents();
        EXPECT_EQ(appends->loadAcquire(), count);
        EXPECT_EQ(points(), expected);
        return reached;
    }
    void modify(const QString &cableUuid, const CableV1 &cable) const
    {
        catalogueEntry->getQueryInterface()
            ->getDataElementByUuid(cableUuid)
            ->getManipulationInterface()
            ->updateElement(Bramlet::AppData::parsed, QVariant::fromValue(cable),
                            quint64(QDateTime::currentMSecsSinceEpoch()), true,
                            Bramlet::Notification::AnyUpdatePoint);
    }

    QString device;
    EntryPtr structure;
    const std::shared_ptr<QAtomicInt> appends = std::make_shared<QAtomicInt>(0);
    const std::shared_ptr<Utilities::DataEntryMonitor> monitor =
        std::make_shared<Utilities::DataEntryMonitor>(QString());
    QString catalogue;
    EntryPtr catalogueEntry;
    QString first;
    QString second;
    std::unique_ptr<DacLiveCableStructureCalculator> calculator;
};

TEST_F(LiveCableStructureTest, FollowsTheSelectedCableOfTheDevice)
{
    select("entry", catalogueEntry->getUuid());
    select("current", first);
    calculator = std::make_unique<DacLiveCableStructureCalculator>(context, device, nullptr);
    const QVector<double> firstPoints{0.0, 100.0, 600.0, 1250.4};
    ASSERT_TRUE(settlesAt(2, firstPoints)) << "a new calculator computes twice";

    // Another cable of the catalogue changes: nothing; the selected one: one write.
    modify(second, LiveCable(90.0, {45.0}));
    modify(first, LiveCable(500.0, {250.0}));
    ASSERT_TRUE(settlesAt(3, {0.0, 250.0, 500.0}));

    // The entry attribute written with the entry already watched: nothing; the selection
    // written again, even unchanged: one write.
    select("entry", catalogueEntry->getUuid());
    select("current", first);
    ASSERT_TRUE(settlesAt(4, {0.0, 250.0, 500.0}));

    select("current", second);
    ASSERT_TRUE(settlesAt(5, {0.0, 45.0, 90.0}));
}

TEST_F(LiveCableStructureTest, WithoutCableEveryTriggerWritesNoPoints)
{
    calculator = std::make_unique<DacLiveCableStructureCalculator>(context, device, nullptr);
    ASSERT_TRUE(settlesAt(2, {})) << "no entry, no cable";

    // Another entry restarts the watch and writes once; its cable is not selected yet.
    select("current", first);
    ASSERT_TRUE(settlesAt(3, {}));
    select("entry", catalogueEntry->getUuid());
    ASSERT_TRUE(settlesAt(4, {0.0, 100.0, 600.0, 1250.4}));

    // A selection the entry does not hold, then none.
    select("current", QStringLiteral("no such cable"));
    ASSERT_TRUE(settlesAt(5, {}));
    select("current", QString());
    ASSERT_TRUE(settlesAt(6, {}));
}

} // namespace
} // namespace AnalysisTests
