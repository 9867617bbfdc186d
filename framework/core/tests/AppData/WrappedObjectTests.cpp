// The wrapped entries, elements and providers that modules hold: round trips through them,
// the read-only form, fixed answers once the target is gone, and element type registration.
#include "AppDataTestSupport.h"

#include <Bramlet/AppData/Data/Elements/WrappedElement.h>
#include <Bramlet/AppData/Data/Entries/WrappedEntry.h>
#include <Bramlet/AppData/Data/utils/ElementRegistrationProvider.h>
#include <Bramlet/AppData/Data/utils/WrappedElementRegistrationProvider.h>
#include <QReadWriteLock>

#include <QThread>

#include <algorithm>
#include <atomic>
#include <vector>

namespace AppDataTests {

using Bramlet::AppData::Interfaces::DataEntryInterface;

class WrappedObjects : public AppDataFixture
{
protected:
    static std::shared_ptr<DataEntryInterface> wrap(const Entry::Ptr &entry)
    {
        return std::make_shared<Data::Entries::WrappedEntry>(
            std::static_pointer_cast<DataEntryInterface>(entry), entry->getEntryLock());
    }
    static std::shared_ptr<const DataEntryInterface> wrapReadOnly(const Entry::Ptr &entry)
    {
        return std::make_shared<Data::Entries::WrappedEntry>(
            std::static_pointer_cast<const DataEntryInterface>(entry), entry->getEntryLock(),
            Data::utils::ReadOnlyForm());
    }
};

TEST_F(WrappedObjects, ProvidersRoundTripThroughTheWrappers)
{
    const auto backend = MemoryStorageBackend::Make(QStringLiteral("store"));
    const Entry::Ptr entry = makeEntry(Float, 0, makeStorage(backend));
    const auto wrapped = wrap(entry);
    EXPECT_EQ(wrapped->getUuid(), entry->getUuid());
    EXPECT_EQ(wrapped->getStorageName(), "store");
    EXPECT_EQ(wrapped->getCategory()->getCategoryType(), Float);

    quint64 index = 9;
    const QString uuid = wrapped->getManipulationInterface()->appendDataElement(
        5, parsed, 2.5, Notification::PostCreate, &index);
    ASSERT_TRUE(uuid.startsWith('{'));
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(backend->elements(entry->getUuid()).value(uuid).raw,
              QByteArray::fromHex("4004000000000000"));

    const auto element = wrapped->getQueryInterface()->getDataElementByUuid(uuid);
    ASSERT_TRUE(element);
    EXPECT_EQ(element->getUuid(), uuid);
    EXPECT_EQ(element->getQueryInterface()->getParsedData()->toDouble(), 2.5);
    EXPECT_TRUE(
        element->getManipulationInterface()->setData(parsed, 4.0, Notification::PostUpdate));
    EXPECT_TRUE(element->getManipulationInterface()->updateElement(
        raw, QByteArray::fromHex("4014000000000000"), 7, false, Notification::PostUpdate));
    QVariant value;
    EXPECT_TRUE(wrapped->getManipulationInterface()->readDataElementValueByUuid(uuid, value));
    EXPECT_EQ(value.toDouble(), 5.0);
    EXPECT_FALSE(element->getQueryInterface()->isActive());
    EXPECT_EQ(element->getQueryInterface()->getTimestamp(), 7u);
    EXPECT_EQ(backend->elements(entry->getUuid()).value(uuid).timestamp, 7u);
    EXPECT_TRUE(element->getManipulationInterface()->setActive(true, Notification::AnyUpdatePoint));
    EXPECT_TRUE(Testing::WaitUntil([&] { return element->getQueryInterface()->isActive(); }));

    const auto elements =
        wrapped->getQueryInterface()->getDataElements(AllElements, EntryQuery::TimeStampSorter());
    ASSERT_EQ(elements.size(), 1);
    EXPECT_FALSE(std::dynamic_pointer_cast<Element>(elements.first()));
    EXPECT_FALSE(wrapped->getQueryInterface()->getDataElementByIndex(1));

    const auto strategies = wrapped->getMemoryStrategyInterface();
    EXPECT_TRUE(strategies->installMemoryStrategy("last", R"({"limit":1})"));
    QString type;
    EXPECT_TRUE(wrapped->getMemoryStrategyInterface()->hasMemoryStrategy(&type));
    EXPECT_EQ(type, "last");
    EXPECT_TRUE(strategies->uninstallMemoryStrategy());

    // Appending without waiting gives the new uuid at once, index 0.
    index = 9;
    const QString early = wrapped->getManipulationInterface()->appendDataElement(
        6, parsed, 6.0, Notification::AnyCreatePoint, &index);
    EXPECT_TRUE(early.startsWith('{'));
    EXPECT_EQ(index, 0u);
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return wrapped->getQueryInterface()->getDataElementByUuid(early) != nullptr; }));
}

// An append that overwrites answers with the overwritten element, its uuid and position, at
// every point the caller waits for, plain or wrapped.
TEST_F(WrappedObjects, OverwritingAppendAnswersTheOverwrittenElementAtEveryPoint)
{
    const struct
    {
        const char *name;
        bool wrapped;
        Notification::CreatePoint point;
    } rows[] = {
        {"plain, pre-create", false, Notification::PreCreate},
        {"plain, post-create", false, Notification::PostCreate},
        {"wrapped, pre-create", true, Notification::PreCreate},
        {"wrapped, post-create", true, Notification::PostCreate},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const Entry::Ptr entry = makeEntry(Float, 2);
        const QStringList created{appendValue(entry, 1, 1.0), appendValue(entry, 2, 2.0)};
        const auto manipulation = row.wrapped ? wrap(entry)->getManipulationInterface()
                                              : entry->getManipulationInterface();
        for (const quint64 position : {0u, 1u, 0u}) {
            quint64 index = 9;
            EXPECT_EQ(manipulation->appendDataElement(3, parsed, 3.0, row.point, &index),
                      created.at(int(position)));
            EXPECT_EQ(index, position);
        }
        EXPECT_EQ(entry->getQueryInterface()->getNumberOfDataElements(AllElements), 2u);
    }
}

TEST_F(WrappedObjects, ReadOnlyFormReadsButChangesNothing)
{
    const Entry::Ptr entry = makeEntry(Float);
    const QString uuid = appendValue(entry, 1, 1.0);
    const auto readOnly = wrapReadOnly(entry);

    EXPECT_EQ(readOnly->getName(), entry->getName());
    EXPECT_FALSE(std::const_pointer_cast<DataEntryInterface>(readOnly)->setPersistence(Persistent));
    EXPECT_EQ(entry->getPersistence(), Volatile);

    const auto manipulation = readOnly->getManipulationInterface();
    QVariant value;
    EXPECT_TRUE(manipulation->readDataElementValueByIndex(0, value));
    EXPECT_EQ(value.toDouble(), 1.0);
    auto writable =
        std::const_pointer_cast<Bramlet::AppData::Interfaces::DataEntryManipulationInterface>(
            manipulation);
    EXPECT_TRUE(writable->appendDataElement(2, parsed, 2.0, Notification::PostCreate).isEmpty());
    EXPECT_FALSE(writable->writeDataElementValueByIndex(0, parsed, 3.0));
    EXPECT_FALSE(writable->changeDataElementActivationByUuid(uuid, false));

    const auto readOnlyElement = readOnly->getQueryInterface()->getDataElementByUuid(uuid);
    ASSERT_TRUE(readOnlyElement);
    EXPECT_EQ(readOnlyElement->getQueryInterface()->getParsedData()->toDouble(), 1.0);
    auto elementManipulation =
        std::const_pointer_cast<Bramlet::AppData::Interfaces::DataElementManipulationInterface>(
            readOnlyElement->getManipulationInterface());
    EXPECT_FALSE(elementManipulation->setActive(false, Notification::AnyUpdatePoint));
    EXPECT_FALSE(elementManipulation->performCommand(Unload));
    EXPECT_FALSE(
        std::const_pointer_cast<Bramlet::AppData::Interfaces::DataEntryMemoryStrategyInterface>(
            readOnly->getMemoryStrategyInterface())
            ->installMemoryStrategy("last", QString()));

    EXPECT_EQ(entry->getQueryInterface()->getNumberOfDataElements(AllElements), 1u);
    EXPECT_TRUE(isLoaded(element(entry, uuid)));
}

TEST_F(WrappedObjects, WrappersOfADeletedTargetAnswerFixedValues)
{
    std::shared_ptr<DataEntryInterface> wrapped;
    std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface> wrappedElement;
    std::shared_ptr<Bramlet::AppData::Interfaces::DataElementQueryInterface> elementQuery;
    std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryManipulationInterface> manipulation;
    {
        const Entry::Ptr entry = makeEntry(Float, 3);
        const QString uuid = appendValue(entry, 1, 1.0);
        wrapped = wrap(entry);
        wrappedElement = wrapped->getQueryInterface()->getDataElementByUuid(uuid);
        elementQuery = wrappedElement->getQueryInterface();
        manipulation = wrapped->getManipulationInterface();
        ASSERT_EQ(elementQuery->getParsedData()->toDouble(), 1.0);
        ASSERT_TRUE(deleteNode(entry));
    }
    // Entry and element go with their last holders, the tasks included.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return wrapped->getName().isEmpty() && wrappedElement->getUuid().isEmpty(); }));
    EXPECT_EQ(wrapped->getCapacity(), 0u);
    EXPECT_FALSE(wrapped->isSingleElement());
    EXPECT_FALSE(wrapped->getQueryInterface());
    EXPECT_FALSE(wrapped->getManipulationInterface());
    EXPECT_FALSE(wrapped->getCategory());
    EXPECT_FALSE(wrapped->setPersistence(Persistent));

    const auto query = wrappedElement->getQueryInterface();
    ASSERT_TRUE(query);
    ASSERT_TRUE(query->getParsedData());
    EXPECT_FALSE(query->getParsedData()->isValid());
    EXPECT_FALSE(query->isActive());
    EXPECT_FALSE(elementQuery->getParsedData()->isValid());
    EXPECT_EQ(elementQuery->getTimestamp(), 0u);
    EXPECT_FALSE(
        wrappedElement->getManipulationInterface()->setActive(true, Notification::AnyUpdatePoint));
    EXPECT_TRUE(
        manipulation->appendDataElement(2, parsed, 2.0, Notification::AnyCreatePoint).isEmpty());
    QVariant value;
    EXPECT_FALSE(manipulation->readDataElementValueByIndex(0, value));
}

TEST_F(WrappedObjects, CustomCategoryIsRegisteredOnceAndParsesItsElements)
{
    // Reverses the bytes: a parser that keeps no state, as every parser must.
    class ReversingParser : public Bramlet::AppData::Interfaces::DataElementParserInterface
    {
    public:
        QByteArray convertToRawData(const std::shared_ptr<QVariant> &value) override
        {
            QByteArray bytes = value->toByteArray();
            std::reverse(bytes.begin(), bytes.end());
            return bytes;
        }
        std::shared_ptr<QVariant> convertFromRawData(const QByteArray &raw) override
        {
            QByteArray bytes = raw;
            std::reverse(bytes.begin(), bytes.end());
            return std::make_shared<QVariant>(QString::fromUtf8(bytes));
        }
    };
    QReadWriteLock lock(QReadWriteLock::Recursive);
    Data::utils::WrappedElementRegistrationProvider registration(
        std::make_shared<Data::utils::ElementRegistrationProvider>(), &lock);
    const QString detail = "Reversed" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const auto creator = [] { return std::make_shared<ReversingParser>(); };
    const auto types = [] {
        return config()
            ->getInternalList(QStringLiteral("custom_data_elements"), QStringLiteral("types"))
            ->getListElements();
    };

    EXPECT_TRUE(registration.registerDataElementType(Custom, detail, creator));
    EXPECT_TRUE(Testing::WaitUntil([&] { return types().contains("custom:" + detail.toLower()); }));
    const int listed = types().size();
    EXPECT_FALSE(registration.registerDataElementType(Custom, detail.toUpper(), creator));
    EXPECT_EQ(types().size(), listed);

    const auto backend = MemoryStorageBackend::Make(QStringLiteral("store"));
    const auto storage = makeStorage(backend);
    const auto info = describeEntry("records", "reversed", Custom, "store");
    info->serializeInformation.category = EntryCategory(Custom, detail);
    ASSERT_TRUE(createEntry(info));
    const Entry::Ptr entry = findEntry(info->uuid);
    ASSERT_TRUE(entry);
    const QString uuid = entry->getManipulationInterface()->appendDataElement(
        1, parsed, QString("abc"), Notification::PostCreate);
    ASSERT_FALSE(uuid.isEmpty());
    EXPECT_EQ(backend->elements(entry->getUuid()).value(uuid).raw, QByteArray("cba"));
    QVariant value;
    EXPECT_TRUE(entry->getManipulationInterface()->readDataElementValueByUuid(uuid, value));
    EXPECT_EQ(value.toString(), "abc");
}

TEST_F(WrappedObjects, ConcurrentAppendsAndReadsThroughWrappersOfOneEntryAllComplete)
{
    constexpr int writers = 4;
    constexpr int appendsEach = 10;
    const Entry::Ptr entry = makeEntry(Float);
    std::atomic<int> appended{0};
    std::atomic<bool> writing{true};
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < writers; ++t) {
        threads.emplace_back(QThread::create([&, t] {
            const auto wrapped = wrap(entry);
            for (int i = 0; i < appendsEach; ++i) {
                const QString uuid = wrapped->getManipulationInterface()->appendDataElement(
                    quint64(t * appendsEach + i), parsed, double(i), Notification::PostCreate);
                if (!uuid.isEmpty())
                    ++appended;
            }
        }));
    }
    // A reader walks the elements through the read-only form meanwhile.
    threads.emplace_back(QThread::create([&] {
        const auto readOnly = wrapReadOnly(entry);
        while (writing) {
            for (const auto &element : readOnly->getQueryInterface()->getDataElements(
                     AllElements, EntryQuery::TimeStampSorter()))
                element->getQueryInterface()->getParsedData();
        }
    }));
    for (const auto &thread : threads)
        thread->start();
    for (int t = 0; t < writers; ++t)
        ASSERT_TRUE(threads[t]->wait(60000));
    writing = false;
    ASSERT_TRUE(threads.back()->wait(60000));
    EXPECT_EQ(appended.load(), writers * appendsEach);
    EXPECT_EQ(entry->getQueryInterface()->getNumberOfDataElements(AllElements),
              quint64(writers * appendsEach));
}

} // namespace AppDataTests
