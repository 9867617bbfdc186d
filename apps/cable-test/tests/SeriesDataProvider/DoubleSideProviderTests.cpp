// The double-side location mapping provider: the shared source entry chooses the data entries
// of each side, whose newest elements are drawn as dots.
#include "ProviderTestSupport.h"

#include <SeriesDataProvider/DacDoubleSideLocationMappingDataProvider.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisDoubleSideDataSourceV1.h>

#include <DoubleVectorParser.h>

#include <Bramlet/AppData/Interfaces/DataElementRegistrationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>

namespace ProviderTests {
namespace {

using CommonDRELM::Entries::Results::Space2D::DacAnalysisDoubleSideDataSourceV1;
using SeriesDataProvider::DacDoubleSideLocationMappingDataProvider;

// The same text is stored as the type of a choice and passed to the provider as its option. The
// two must match for the provider to take up the choice.
const QString cNearEnd = QStringLiteral("double_side_near_mode");
const QString cFarEnd = QStringLiteral("double_side_far_mode");

// Both sides share one source entry. A choice is an element of it that names a side and lists the
// uuids of data entries, and the points themselves lie in those entries.
class DoubleSideProviderTest : public ProviderTest
{
protected:
    void SetUp() override
    {
        ProviderTest::SetUp();
        // The shared volatile source entry, as the analysis screens find it.
        source = CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
            DacAnalysisDoubleSideDataSourceV1::Category(), Bramlet::AppData::CategoryType(1),
            QStringLiteral("%1_%2").arg(DacAnalysisDoubleSideDataSourceV1::Category(),
                                        DacAnalysisDoubleSideDataSourceV1::Version()),
            QStringLiteral("drelm"), QString(), Bramlet::AppData::PersistenceType(2), 0);
        ASSERT_TRUE(source);
    }
    void TearDown() override
    {
        // Every test starts without choices.
        PellwickTests::AppData()->getDataEntryInterface()->removeDataEntry(source->getUuid());
        ProviderTest::TearDown();
    }
    // An entry of located points in the measurement file with one element of the values.
    EntryPtr located(const QVector<double> &values)
    {
        // Vector elements are known once the module has registered their parser.
        RegisterDoubleVectorParser(PellwickTests::AppData());
        // All these entries have the same category, so the unique name keeps them apart.
        const EntryPtr entry = CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
            QStringLiteral("located_points"), Bramlet::AppData::Float, QStringLiteral("vector"),
            Testing::UniqueName(QStringLiteral("points")), storageName,
            Bramlet::AppData::Persistent, 0);
        // The time 1000 leaves room for a later element: the test that replaces the points appends
        // one at 2000.
        entry->getManipulationInterface()->appendDataElement(1000, Bramlet::AppData::parsed,
                                                             QVariant::fromValue(values),
                                                             Bramlet::Notification::PostCreate);
        return entry;
    }
    // Appends a choice for the side and returns the uuid of the new element, which deactivate()
    // needs. Earlier choices stay in the entry.
    QString choose(const QString &side, const QList<EntryPtr> &entries)
    {
        DacAnalysisDoubleSideDataSourceV1 choice;
        choice.set(QStringLiteral("Type"), side);
        QStringList uuids;
        for (const EntryPtr &entry : entries)
            uuids << entry->getUuid();
        choice.set(QStringLiteral("Data"), uuids);
        return AppendTestData(source, choice);
    }
    // Switches a choice off without removing it. The uuid must come from choose(), as the element
    // found is used without a check.
    bool deactivate(const QString &choice)
    {
        return source->getQueryInterface()
            ->getDataElementByUuid(choice)
            ->getManipulationInterface()
            ->setActive(false, Bramlet::Notification::AnyUpdatePoint);
    }
    static QMap<QString, QVariant> sideOptions(const QString &side)
    {
        return {{QStringLiteral("double_side_location_mapping_source_type"), side}};
    }

    EntryPtr source;
};

TEST_F(DoubleSideProviderTest, ChosenEntriesOfTheSideAreDrawn)
{
    // The values are x and y in turn, so six values make three points.
    const EntryPtr first = located({1, 10, 2, 20, 3, 30});
    const EntryPtr second = located({4, 40, 5, 50, 6, 60});
    const EntryPtr far = located({9, 90});
    choose(cNearEnd, {first});
    // The far-end choice is appended last and is the newest element of the source entry. The
    // near-end provider must therefore go by the side and not simply take the newest choice.
    choose(cFarEnd, {far});

    DacDoubleSideLocationMappingDataProvider near(QStringLiteral("doublesidelocationmappingdata"));
    RefreshCount refreshes(near);
    ASSERT_TRUE(near.initializeProvider(sideOptions(cNearEnd)));
    EXPECT_TRUE(near.isValid());
    EXPECT_EQ(Points(near), (QVector<QPointF>{{1, 10}, {2, 20}, {3, 30}}))
        << "the far-end choice is not the near end's";

    // The newer choice replaces the older one of the same side. The first entry is in both but is
    // drawn once: 3 + 3 = 6 points, not 9.
    const QString both = choose(cNearEnd, {first, second});
    ASSERT_TRUE(refreshes.reaches(1));
    // A refresh alone does not tell that the points of both entries are in, so the number of
    // points is awaited as well.
    EXPECT_TRUE(Testing::WaitUntil([&] { return Points(near).size() == 6; }, cWaitMilliseconds));

    // A newer element of a chosen entry replaces that entry's points.
    first->getManipulationInterface()->appendDataElement(
        2000, Bramlet::AppData::parsed, QVariant::fromValue(QVector<double>{7, 70}),
        Bramlet::Notification::PostCreate);
    // The first entry now has one point and the second still three, which makes 4.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return Points(near).contains(QPointF(7, 70)) && Points(near).size() == 4; },
        cWaitMilliseconds));

    // Deactivating the choice takes its entries away.
    const int before = refreshes.value();
    ASSERT_TRUE(deactivate(both));
    // The curve becomes empty although the test never deactivated the first near-end choice: the
    // provider does not fall back to it.
    EXPECT_TRUE(Testing::WaitUntil([&] { return Points(near).isEmpty(); }, cWaitMilliseconds));
    EXPECT_GT(refreshes.value(), before);
}

// Calls the provider's handlers directly instead of storing choices. Each refresh happens within
// the call, so the counts are compared without waiting.
TEST_F(DoubleSideProviderTest, TableChangesRefreshOnlyWhenTheyChangeSomething)
{
    const EntryPtr first = located({1, 10});
    const EntryPtr odd = located({1, 2, 3});
    DacDoubleSideLocationMappingDataProvider provider(QStringLiteral("dslocationmappingdata"));
    RefreshCount refreshes(provider);
    ASSERT_TRUE(provider.initializeProvider(sideOptions(cNearEnd)));
    // A side without a choice is no error: the provider initializes and draws nothing.
    EXPECT_TRUE(Points(provider).isEmpty());

    provider.onAddRequest({first->getUuid()});
    EXPECT_EQ(refreshes.value(), 1);
    provider.onAddRequest({first->getUuid()});
    EXPECT_EQ(refreshes.value(), 1) << "already drawn";
    // Removing an entry that is not drawn, or reporting a new element of one, leaves the curve as
    // it is and must not cause a refresh.
    provider.onRemoveRequest({QStringLiteral("{not-drawn}")});
    EXPECT_EQ(refreshes.value(), 1);
    provider.onElementRefresh(QStringLiteral("{not-drawn}"), QStringLiteral("{element}"));
    EXPECT_EQ(refreshes.value(), 1);

    // An odd number of values shifts the pairing; the count rounds down.
    provider.onAddRequest({odd->getUuid()});
    EXPECT_EQ(refreshes.value(), 2);
    QVector<double> samples;
    // Two values of the first entry and three of the odd one make 5, and 5 / 2 gives 2 points. The
    // unpaired value stays in the vector, so the number of points must come from the returned
    // count.
    EXPECT_EQ(provider.getDataSamples(samples, Shared::Diagrams::QwtRegion()), 2);
    EXPECT_EQ(samples.size(), 5);

    // Two entries leave in one request, which counts as a single change: the refreshes go from 2
    // to 3, not to 4.
    provider.onRemoveRequest({first->getUuid(), odd->getUuid()});
    EXPECT_EQ(refreshes.value(), 3);
    EXPECT_TRUE(Points(provider).isEmpty());
}

} // namespace
} // namespace ProviderTests
