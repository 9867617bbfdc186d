// Appending to entries, a full entry as a ring, reading, writing and activating elements by
// index and uuid, and the classification-name entry that forwards to the entries it links.
#include "AppDataTestSupport.h"

#include <Bramlet/AppData/Data/utils/ClassificationNameEntryManipulationProvider.h>
#include <Bramlet/AppData/utils/PathLinkResolution.h>

#include <Testing/LogCapture.h>

#include <QPoint>

#include <vector>

namespace AppDataTests {

class EntryManipulation : public AppDataFixture
{
protected:
    static double valueAt(const Entry::Ptr &entry, const quint64 &index)
    {
        QVariant value;
        EXPECT_TRUE(entry->getManipulationInterface()->readDataElementValueByIndex(index, value));
        return value.toDouble();
    }
};

TEST_F(EntryManipulation, FullEntryOverwritesItsOldestPositionAsARing)
{
    struct Row
    {
        quint64 capacity;
        int appends;
        // The value at each position afterwards; value i comes from the i-th append.
        std::vector<double> values;
    };
    const std::vector<Row> rows{
        {0, 4, {1, 2, 3, 4}},
        {1, 3, {3}},
        {3, 3, {1, 2, 3}},
        {3, 7, {7, 5, 6}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.capacity);
        SCOPED_TRACE(row.appends);
        const Entry::Ptr entry = makeEntry(Float, row.capacity);
        const auto manipulation = entry->getManipulationInterface();
        QStringList created;
        for (int i = 1; i <= row.appends; ++i) {
            quint64 index = 99;
            const QString uuid = manipulation->appendDataElement(quint64(i), parsed, double(i),
                                                                 Notification::PostCreate, &index);
            ASSERT_TRUE(uuid.startsWith('{'));
            if (row.capacity == 0 || quint64(i) <= row.capacity) {
                created << uuid;
                EXPECT_EQ(index, quint64(i - 1));
            } else {
                // An overwrite answers the element it overwrote, at its position.
                const quint64 position = (quint64(i) - row.capacity - 1) % row.capacity;
                EXPECT_EQ(uuid, created.at(int(position)));
                EXPECT_EQ(index, position);
            }
        }
        ASSERT_EQ(entry->getQueryInterface()->getNumberOfDataElements(AllElements),
                  quint64(row.values.size()));
        for (quint64 position = 0; position < row.values.size(); ++position) {
            EXPECT_EQ(valueAt(entry, position), row.values[position]);
            const auto element = entry->getQueryInterface()->getDataElementByIndex(position);
            EXPECT_EQ(element->getQueryInterface()->getTimestamp(), quint64(row.values[position]));
            EXPECT_TRUE(element->getQueryInterface()->isActive());
        }
    }
}

TEST_F(EntryManipulation, ChangesThatStartNoTaskFailAlsoWithoutWaiting)
{
    const Entry::Ptr entry = makeEntry(Float, 3);
    const QString first = appendValue(entry, 1, 1.0);
    appendValue(entry, 2, 2.0);
    const auto element = entry->getQueryInterface()->getDataElementByUuid(first);
    const auto manipulation = entry->getManipulationInterface();
    Testing::LogCapture capture;

    // Full only because a creation is under way: nothing to overwrite, nothing started.
    auto &pending = entry->getEntryData().serializeInformation.pendingCreates;
    pending.fetchAndAddOrdered(1);
    quint64 index = 7;
    EXPECT_TRUE(
        manipulation->appendDataElement(3, parsed, 3.0, Notification::AnyCreatePoint, &index)
            .isEmpty());
    EXPECT_EQ(index, 7u);
    pending.fetchAndSubOrdered(1);

    // A value the element cannot take as raw data.
    EXPECT_FALSE(element->getManipulationInterface()->setData(
        raw, QVariant::fromValue(QPoint(1, 2)), Notification::AnyUpdatePoint));

    repository()->getThreadPool()->disableTaskProcessing();
    EXPECT_TRUE(
        manipulation->appendDataElement(3, parsed, 3.0, Notification::AnyCreatePoint).isEmpty());
    EXPECT_TRUE(
        manipulation->appendDataElement(3, parsed, 3.0, Notification::PostCreate).isEmpty());
    EXPECT_FALSE(
        element->getManipulationInterface()->setActive(false, Notification::AnyUpdatePoint));
    EXPECT_FALSE(manipulation->changeDataElementActivationByUuid(first, false));
    repository()->getThreadPool()->enableTaskProcessing();

    EXPECT_EQ(entry->getQueryInterface()->getNumberOfDataElements(AllElements), 2u);
    EXPECT_TRUE(element->getQueryInterface()->isActive());
}

TEST_F(EntryManipulation, ElementsAreReadWrittenAndActivatedByIndexAndUuid)
{
    const Entry::Ptr entry = makeEntry(Float);
    const QString first = appendValue(entry, 1, 1.0);
    const QString second = appendValue(entry, 2, 2.0);
    const auto manipulation = entry->getManipulationInterface();

    EXPECT_TRUE(manipulation->writeDataElementValueByIndex(1, parsed, 20.5));
    QVariant value;
    EXPECT_TRUE(manipulation->readDataElementValueByUuid(second, value));
    EXPECT_EQ(value.toDouble(), 20.5);
    EXPECT_TRUE(manipulation->writeDataElementValueByUuid(first, raw,
                                                          QByteArray::fromHex("3FF8000000000000")));
    EXPECT_EQ(valueAt(entry, 0), 1.5);

    // Activation changes do not wait for their update.
    const auto activeCount = [&entry] {
        return entry->getQueryInterface()->getNumberOfDataElements(ActiveElements);
    };
    EXPECT_TRUE(manipulation->changeDataElementActivationByIndex(0, false));
    EXPECT_TRUE(Testing::WaitUntil([&] { return activeCount() == 1; }));
    EXPECT_TRUE(manipulation->changeDataElementActivationByIndex(0, false));
    EXPECT_TRUE(manipulation->changeDataElementActivationByUuid(first, true));
    EXPECT_TRUE(Testing::WaitUntil([&] { return activeCount() == 2; }));

    struct Failure
    {
        const char *name;
        std::function<bool()> call;
        const char *message;
    };
    const std::vector<Failure> failures{
        {"read beyond the last index",
         [&] { return manipulation->readDataElementValueByIndex(2, value); },
         "readDataElementValueByIndex() called with invalue element index=2"},
        {"write an unknown uuid",
         [&] { return manipulation->writeDataElementValueByUuid("{unknown}", parsed, 1.0); },
         "writeDataElementValueByUuid() called with unknown element uuid={unknown}"},
        {"activate an unknown uuid",
         [&] { return manipulation->changeDataElementActivationByUuid("{unknown}", false); },
         "changeDataElementActivationInternal() called with invalid element"},
    };
    for (const Failure &failure : failures) {
        SCOPED_TRACE(failure.name);
        Testing::LogCapture capture;
        EXPECT_FALSE(failure.call());
        if (failure.message) {
            EXPECT_TRUE(capture.contains(failure.message));
        }
    }
    EXPECT_EQ(valueAt(entry, 0), 1.5);

    // A float entry takes what is no number, and bytes too short for one, as 0.0.
    EXPECT_TRUE(manipulation->writeDataElementValueByIndex(0, parsed, "no number"));
    EXPECT_EQ(valueAt(entry, 0), 0.0);
    EXPECT_TRUE(manipulation->writeDataElementValueByIndex(0, parsed, 2.5));
    EXPECT_TRUE(manipulation->writeDataElementValueByIndex(0, raw, QByteArray("abc")));
    EXPECT_EQ(valueAt(entry, 0), 0.0);
}

TEST_F(EntryManipulation, TextEntriesTakeRawTextAndRefuseParsedValuesWithoutParser)
{
    const Entry::Ptr text = makeEntry(Text);
    ASSERT_FALSE(appendValue(text, 1, QByteArray("a")).isEmpty());
    EXPECT_TRUE(
        text->getManipulationInterface()->writeDataElementValueByIndex(0, raw, QString("hello")));
    QVariant value;
    EXPECT_TRUE(text->getManipulationInterface()->readDataElementValueByIndex(0, value));
    EXPECT_EQ(value.toByteArray(), QByteArray("hello"));

    const Entry::Ptr custom = makeEntry(Custom);
    ASSERT_FALSE(appendValue(custom, 1, 42).isEmpty());
    Testing::LogCapture capture;
    EXPECT_FALSE(custom->getManipulationInterface()->writeDataElementValueByIndex(0, parsed, 43));
    EXPECT_TRUE(capture.contains("could not retrieve parser instance for given category=custom"));
}

TEST_F(EntryManipulation, ClassificationNameEntryForwardsToTheEntriesItLinks)
{
    const auto first = describeEntry("cls", "name", Float);
    const auto second = describeEntry("cls", "name", Float);
    ASSERT_TRUE(createEntry(first));
    ASSERT_TRUE(createEntry(second));
    const Entry::Ptr a = findEntry(first->uuid);
    const Entry::Ptr b = findEntry(second->uuid);
    for (int i = 0; i < 3; ++i)
        appendValue(a, quint64(i), double(i));
    appendValue(b, 10, 10.0);
    const QString bSecond = appendValue(b, 11, 11.0);

    const auto byName = Bramlet::AppData::utils::FindEntryByLinkPath(
        Bramlet::AppData::utils::ClassificationNamePath("cls", "name"));
    ASSERT_TRUE(std::dynamic_pointer_cast<ClassificationNameEntry>(byName));
    const auto forwarded = byName->getManipulationInterface();
    QVariant value;
    EXPECT_TRUE(forwarded->readDataElementValueByIndex(4, value));
    EXPECT_EQ(value.toDouble(), 11.0);
    EXPECT_FALSE(forwarded->readDataElementValueByIndex(5, value));
    EXPECT_TRUE(forwarded->writeDataElementValueByUuid(bSecond, parsed, 12.0));
    EXPECT_EQ(valueAt(b, 1), 12.0);
    EXPECT_TRUE(forwarded->changeDataElementActivationByIndex(3, false));
    EXPECT_TRUE(Testing::WaitUntil(
        [&b] { return b->getQueryInterface()->getNumberOfDataElements(InactiveElements) == 1; }));

    const QString appended =
        forwarded->appendDataElement(20, parsed, 20.0, Notification::PostCreate);
    EXPECT_TRUE(a->getQueryInterface()->getDataElementByUuid(appended));
    // The classification-name entry lists the elements of both.
    EXPECT_EQ(byName->getQueryInterface()->getNumberOfDataElements(AllElements), 6u);

    const auto orphan =
        std::make_shared<Data::utils::ClassificationNameEntryManipulationProvider>("missing.link");
    EXPECT_TRUE(orphan->appendDataElement(1, parsed, 1.0, Notification::PostCreate).isEmpty());
    EXPECT_FALSE(orphan->readDataElementValueByIndex(0, value));
    EXPECT_FALSE(orphan->changeDataElementActivationByUuid(bSecond, true));
}

} // namespace AppDataTests
