// Elements through the public interfaces: create (append), query, activate, update and delete,
// in memory and written through to a storage.
#include "AppDataTestSupport.h"

#include <Bramlet/AppData/Data/Elements/ElementReference.h>
#include <Bramlet/AppData/Data/Elements/ElementSelfRegistration.h>
#include <Bramlet/Core/RepositoryHierarchyThreadProvider.h>
#include <Bramlet/Notification/utils/NotificationProvider.h>

#include <Testing/LogCapture.h>

#include <QMutex>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <vector>

namespace AppDataTests {

namespace {

// One category with two different values: tests create an element with `first` and update it to
// `second`.
struct ElementLifecycleCategoryRow
{
    const char *name;
    CategoryType type;
    QVariant first;
    QVariant second;
    // The bytes a storage keeps for `first`; empty where the category has no parser.
    QByteArray firstRaw;
};

const std::vector<ElementLifecycleCategoryRow> &ElementLifecycleCategories()
{
    // The float bytes are the big-endian form of 1.5, while text, binary and unit values are
    // stored as they are. Custom without a detail has no parser, so its integers have no stored
    // form.
    static const std::vector<ElementLifecycleCategoryRow> rows{
        {"float", Float, 1.5, -2.25, QByteArray::fromHex("3FF8000000000000")},
        {"text", Text, QByteArray("first"), QByteArray("second"), QByteArray("first")},
        {"binary", Binary, QByteArray::fromHex("00ff10"), QByteArray::fromHex("7f"),
         QByteArray::fromHex("00ff10")},
        {"unit", Unit, QByteArray("kV"), QByteArray("mA"), QByteArray("kV")},
        {"custom", Custom, QVariant(42), QVariant(43), QByteArray()},
    };
    return rows;
}

// Refuses bytes that are not exactly one double, as parsers of record types do with records
// of the wrong size (the built-in parsers never fail).
class ElementLifecycleStrictParser : public Bramlet::AppData::Interfaces::DataElementParserInterface
{
public:
    QByteArray convertToRawData(const std::shared_ptr<QVariant> &value) override
    {
        // Writes decimal text padded with spaces to eight bytes: 1.5 becomes "1.5" and five
        // spaces. leftJustified() does not cut longer text, so a number that needs more than eight
        // characters would be refused when read back.
        return value ? QByteArray::number(value->toDouble()).leftJustified(8, ' ') : QByteArray();
    }
    std::shared_ptr<QVariant> convertFromRawData(const QByteArray &raw) override
    {
        bool ok = false;
        const double value = raw.trimmed().toDouble(&ok);
        // The size is checked on the untrimmed bytes. A bare "1.5" converts to a number but is
        // three bytes long, so it yields null, which is how the tests provoke a parse failure.
        return raw.size() == 8 && ok ? std::make_shared<QVariant>(value) : nullptr;
    }
};

// A module's category: its parser, and elements made with it.
EntryCategory ElementLifecycleStrictCategory()
{
    // The initializer of a function-local static runs once, even with several callers, so the
    // parser and the element type are registered a single time however many tests ask for the
    // category.
    static const EntryCategory category = [] {
        const EntryCategory strict(Custom, QStringLiteral("element-lifecycle-strict"));
        Data::Elements::Parsers::ElementParserFactory::getInstance()->registerProduct(
            strict, [] { return std::make_shared<ElementLifecycleStrictParser>(); });
        // Constructing this object does the registration. It is destroyed when the lambda returns,
        // while entries made later with the category still depend on its effect.
        const Data::Elements::ElementSelfRegistration<Element> elements(strict);
        return strict;
    }();
    return category;
}

} // namespace

class ElementLifecycle : public AppDataFixture
{};

TEST_F(ElementLifecycle, VolatileEntriesCreateQueryUpdateAndDeleteEveryCategory)
{
    for (const ElementLifecycleCategoryRow &row : ElementLifecycleCategories()) {
        SCOPED_TRACE(row.name);
        const Entry::Ptr entry = makeEntry(row.type);
        const auto info = std::make_shared<ElementInfo>();
        // Asks for the element's position to be reported in info->index, which is checked below.
        info->indexRequested = true;
        // The later time stamp is appended first, so creation order and time order differ and the
        // sorted query below has something to reorder.
        ASSERT_EQ(append(entry, 20, parsed, row.first, info),
                  qMakePair(Notification::PostCreate, true));
        ASSERT_EQ(append(entry, 10, parsed, row.second), qMakePair(Notification::PostCreate, true));
        EXPECT_TRUE(info->uuid.startsWith('{'));
        // The index follows creation, not time: the element stamped 20 is at 0 because it was
        // appended before the one stamped 10.
        EXPECT_EQ(info->index, 0u);

        const Element::Ptr first = element(entry, info->uuid);
        ASSERT_TRUE(first);
        EXPECT_TRUE(isLoaded(first));
        EXPECT_EQ(*first->getQueryInterface()->getParsedData(), row.first);
        EXPECT_EQ(entry->getQueryInterface()->getNumberOfDataElements(AllElements), 2u);

        // Activation and the time stamp go through update tasks.
        EXPECT_TRUE(first->getManipulationInterface()->setActive(false, Notification::PostUpdate));
        EXPECT_FALSE(first->getQueryInterface()->isActive());
        EXPECT_EQ(entry->getQueryInterface()->getNumberOfDataElements(ActiveElements), 1u);
        EXPECT_TRUE(first->getManipulationInterface()->setTimestamp(30, Notification::PostUpdate));
        const auto sorted = entry->getQueryInterface()->getDataElements(
            AllElements, EntryQuery::PostProcessor(EntryQuery::TimeStampSorter()));
        ASSERT_EQ(sorted.size(), 2);
        // The stamps are now 10 and 30. In creation order this element would come first, so
        // finding it last shows that the sorter ran.
        EXPECT_EQ(sorted.last()->getUuid(), info->uuid);

        // One call replaces value, time stamp and activation together; for the float row 1.5
        // becomes -2.25, 30 becomes 40, and the element is active again.
        EXPECT_TRUE(first->getManipulationInterface()->updateElement(parsed, row.second, 40, true,
                                                                     Notification::PostUpdate));
        EXPECT_EQ(*first->getQueryInterface()->getParsedData(), row.second);
        EXPECT_EQ(first->getQueryInterface()->getTimestamp(), 40u);
        EXPECT_TRUE(first->getQueryInterface()->isActive());

        // The delete runs as a task in the repository's pool, so the test waits on the observer
        // before it reads the result and queries the entry.
        const auto deleted = repository()->getThreadPool()->startDeleteTask(
            first, first->getNodePath()->getFullPath(), Notification::PostDelete);
        ASSERT_TRUE(deleted);
        ASSERT_TRUE(deleted->wait(-1));
        EXPECT_EQ(deleted->getLastValue(), qMakePair(Notification::PostDelete, true));
        EXPECT_FALSE(entry->getQueryInterface()->getDataElementByUuid(info->uuid));
        // The element appended second is untouched by the delete.
        EXPECT_EQ(entry->getQueryInterface()->getNumberOfDataElements(AllElements), 1u);
    }
}

TEST_F(ElementLifecycle, StoredEntriesWriteEveryChangeThrough)
{
    for (const ElementLifecycleCategoryRow &row : ElementLifecycleCategories()) {
        // Without a parser there are no bytes to compare, so the custom row is left out.
        if (row.firstRaw.isEmpty())
            continue;
        SCOPED_TRACE(row.name);
        // Each row gets its own backend, so nothing stored for one category can show up in the
        // checks of the next.
        const auto backend = MemoryStorageBackend::Make(QStringLiteral("store"));
        const auto storage = makeStorage(backend);
        const Entry::Ptr entry = makeEntry(row.type, 0, storage);

        const QString uuid = appendValue(entry, 5, row.first);
        ASSERT_FALSE(uuid.isEmpty());
        // This is a copy of what the backend holds at this moment; it does not follow later
        // updates and is fetched again after them.
        StoredElement stored = backend->elements(entry->getUuid()).value(uuid);
        EXPECT_EQ(stored.raw, row.firstRaw);
        EXPECT_EQ(stored.timestamp, 5u);
        EXPECT_TRUE(stored.active);

        const Element::Ptr created = element(entry, uuid);
        ASSERT_TRUE(created);
        EXPECT_EQ(created->getQueryInterface()->getRawData(), row.firstRaw);
        EXPECT_TRUE(
            created->getManipulationInterface()->setActive(false, Notification::PostUpdate));
        // A second update after the one that deactivated the element: the stored record must show
        // the new bytes and still be inactive.
        EXPECT_TRUE(created->getManipulationInterface()->setData(parsed, row.second,
                                                                 Notification::PostUpdate));
        stored = backend->elements(entry->getUuid()).value(uuid);
        EXPECT_FALSE(stored.active);
        EXPECT_EQ(*created->getQueryInterface()->getParsedData(), row.second);
        // The rows list bytes for `first` alone, so the stored bytes are compared with those the
        // element itself reports.
        EXPECT_EQ(stored.raw, created->getQueryInterface()->getRawData());

        // Unloaded, the element reads its bytes back from the storage.
        EXPECT_TRUE(created->getManipulationInterface()->performCommand(Unload));
        // Has to be checked before the next line, because asking for the parsed data loads the
        // element again.
        EXPECT_FALSE(isLoaded(created));
        EXPECT_EQ(*created->getQueryInterface()->getParsedData(), row.second);
        EXPECT_TRUE(isLoaded(created));
    }
}

// Modules reach an element through Qt's meta-object by the names of its interfaces.
TEST_F(ElementLifecycle, ElementsCastToTheirInterfacesByName)
{
    const Entry::Ptr entry = makeEntry(Float);
    const Element::Ptr created = element(entry, appendValue(entry, 1, 1.5));
    ASSERT_TRUE(created);
    QObject *object = created.get();
    // A class with several bases can hold each at a different address. The expected pointers
    // therefore come from static_cast, which adjusts them at compile time.
    auto *const interface =
        static_cast<Bramlet::AppData::Interfaces::DataElementInterface *>(created.get());
    EXPECT_EQ(qobject_cast<Bramlet::AppData::Interfaces::DataElementInterface *>(object),
              interface);
    // qt_metacast() compares the name as an exact string and returns an untyped pointer, so both
    // the spelling, here without the outer namespace, and the address of the right base matter. A
    // pointer to another base would compile and then fail in use.
    EXPECT_EQ(object->qt_metacast("AppData::Interfaces::DataElementInterface"), interface);
    EXPECT_EQ(object->qt_metacast("Shared::PropertyContainer<ElementData>"),
              static_cast<Shared::PropertyContainer<Data::Elements::ElementData> *>(created.get()));
    EXPECT_EQ(
        object->qt_metacast("AppData::utils::AppDataRepositoryEventThreadUser"),
        static_cast<Bramlet::AppData::utils::AppDataRepositoryEventThreadUser *>(created.get()));
}

TEST_F(ElementLifecycle, QueriesSelectByActivationSpanIndexAndUuid)
{
    const Entry::Ptr entry = makeEntry(Float);
    // Created in the order 30, 10, 20, with 30 inactive, so that creation order, time order and
    // activation each give a different list.
    const QString stamped30 = appendValue(entry, 30, 3.0, false);
    const QString stamped10 = appendValue(entry, 10, 1.0);
    const QString stamped20 = appendValue(entry, 20, 2.0);
    const auto query = entry->getQueryInterface();
    // Keeps the order of the query result, so the comparisons below check order as well as
    // content.
    const auto uuids = [](const EntryQuery::ElementList &list) {
        QStringList result;
        for (const auto &element : list)
            result << element->getUuid();
        return result;
    };
    // This filter leaves the list as the entry delivers it, which is why the expected lists are in
    // creation order.
    const EntryQuery::PostProcessor passThrough = EntryQuery::PassThroughFilter();

    EXPECT_EQ(uuids(query->getDataElements(AllElements, passThrough)),
              QStringList({stamped30, stamped10, stamped20}));
    EXPECT_EQ(uuids(query->getDataElements(ActiveElements, passThrough)),
              QStringList({stamped10, stamped20}));
    EXPECT_EQ(uuids(query->getDataElements(InactiveElements, passThrough)),
              QStringList({stamped30}));
    // Both ends of the span belong to it: 10 to 20 finds the elements stamped 10 and 20.
    EXPECT_EQ(uuids(query->getDataElementsBySpan(10, 20, AllElements, passThrough)),
              QStringList({stamped10, stamped20}));
    // A span whose start lies after its end finds nothing; the ends are not swapped.
    EXPECT_TRUE(query->getDataElementsBySpan(20, 10, AllElements, passThrough).isEmpty());
    EXPECT_EQ(query->getNumberOfDataElements(ActiveElements), 2u);
    // Indexes count from 0 in creation order, so 1 is the second element appended although its
    // stamp is the earliest. With three elements, 3 is the first index past the end and gives
    // null.
    EXPECT_EQ(query->getDataElementByIndex(1)->getUuid(), stamped10);
    EXPECT_FALSE(query->getDataElementByIndex(3));
    EXPECT_FALSE(query->getDataElementByUuid(QUuid::createUuid().toString()));
    quint64 first = 0;
    quint64 last = 0;
    // The range takes in inactive elements too: its upper end, 30, comes from the one appended as
    // inactive.
    EXPECT_TRUE(query->getTimeStampRange(first, last));
    EXPECT_EQ(first, 10u);
    EXPECT_EQ(last, 30u);

    Testing::LogCapture capture;
    // A mask value the entry does not know selects nothing and is logged; it does not fall back to
    // all elements.
    EXPECT_EQ(query->getNumberOfDataElements(static_cast<ActivationMask>(4)), 0u);
    EXPECT_TRUE(capture.contains("Entry::applyMaskedFilter() called with unknown mask: 4"));
}

TEST_F(ElementLifecycle, ReferenceFollowsOnlyElementsTheEntryTook)
{
    // The second argument is the capacity, so the entry is full after one element.
    const Entry::Ptr entry = makeEntry(Float, 1);
    const Entry::Ptr classificationName = linkClassificationName(entry);

    const QString uuid = appendValue(entry, 1, 1.0);
    ASSERT_FALSE(uuid.isEmpty());
    // The linked entry holds a reference under the same UUID as the element, so the UUID returned
    // by the append finds both.
    const auto reference = std::dynamic_pointer_cast<Data::Elements::ElementReference>(
        classificationName->getQueryInterface()->getDataElementByUuid(uuid));
    ASSERT_TRUE(reference);
    EXPECT_EQ(reference->getReferencedElement(), element(entry, uuid));
    // Both live in the repository thread once the append has returned, though this thread has
    // served no event since.
    QThread *const repositoryThread =
        Bramlet::Core::RepositoryHierarchyThreadProvider::getInstance()->getThread();
    EXPECT_EQ(reference->thread(), repositoryThread);
    EXPECT_EQ(element(entry, uuid)->thread(), repositoryThread);

    // The full entry refuses the next element: no reference appears for it.
    Testing::LogCapture capture;
    EXPECT_EQ(append(entry, 2, parsed, 2.0), qMakePair(Notification::PostCreate, false));
    EXPECT_EQ(classificationName->getQueryInterface()->getNumberOfDataElements(AllElements), 1u);
    // A refused create has to give back its pending count. The counter is atomic because creates
    // can run in several threads at once, hence the acquire load.
    EXPECT_EQ(entry->getEntryData().serializeInformation.pendingCreates.loadAcquire(), 0);

    // Deleting the element removes its reference as well.
    const Element::Ptr created = element(entry, uuid);
    // The delete names the element in its own entry; the reference in the linked entry is expected
    // to be gone once the task has finished.
    const auto deleted = repository()->getThreadPool()->startDeleteTask(
        created, created->getNodePath()->getFullPath(), Notification::PostDelete);
    ASSERT_TRUE(deleted && deleted->wait(-1));
    EXPECT_EQ(classificationName->getQueryInterface()->getNumberOfDataElements(AllElements), 0u);
    EXPECT_EQ(entry->getQueryInterface()->getNumberOfDataElements(AllElements), 0u);
}

TEST_F(ElementLifecycle, QueriesSkipReferencesWhoseElementIsGone)
{
    const Entry::Ptr entry = makeEntry(Float);
    const Entry::Ptr classificationName = linkClassificationName(entry);
    const QString stamped20 = appendValue(entry, 20, 2.0);
    const QString stamped10 = appendValue(entry, 10, 1.0, false);
    const QString gone = appendValue(entry, 30, 3.0);
    // The element leaves its entry while its reference stays behind.
    std::weak_ptr<Shared::Hierarchy::HierarchyNode> goneNode = element(entry, gone);
    goneNode.lock()->setDeleteFlag();
    // Setting the flag does not promise removal at once, so the test waits until the last owner
    // has let go.
    ASSERT_TRUE(Testing::WaitUntil([&] { return goneNode.expired(); }));
    const auto query = classificationName->getQueryInterface();
    // The reference must still be there, otherwise the queries below would pass without having
    // skipped anything.
    ASSERT_TRUE(query->getDataElementByUuid(gone));

    const auto uuids = [](const EntryQuery::ElementList &list) {
        QStringList result;
        for (const auto &element : list)
            result << element->getUuid();
        return result;
    };
    const EntryQuery::PostProcessor sorted = EntryQuery::TimeStampSorter();
    EXPECT_EQ(uuids(query->getDataElements(AllElements, sorted)),
              QStringList({stamped10, stamped20}));
    EXPECT_EQ(uuids(query->getDataElements(ActiveElements, sorted)), QStringList({stamped20}));
    // The span 0 to 100 would include the stamp 30, so its absence is due to the missing element
    // and not to the bounds.
    EXPECT_EQ(uuids(query->getDataElementsBySpan(0, 100, AllElements, sorted)),
              QStringList({stamped10, stamped20}));
    EXPECT_EQ(query->getNumberOfDataElements(InactiveElements), 1u);
    quint64 first = 0;
    quint64 last = 0;
    EXPECT_TRUE(query->getTimeStampRange(first, last));
    EXPECT_EQ(first, 10u);
    // Without the vanished element the latest stamp is 20, not 30: the range is taken from
    // elements that still exist.
    EXPECT_EQ(last, 20u);
}

TEST_F(ElementLifecycle, CreatesAndUpdatesNotifyTheElementPath)
{
    const Entry::Ptr entry = makeEntry(Float);
    linkClassificationName(entry);
    // The examiners may be called from another thread than the test's, so the mutex guards both
    // lists. They are captured by reference and must outlive every call.
    QMutex mutex;
    QStringList created;
    QStringList updated;
    const auto notifications = repository()->getNotificationProvider();
    const auto createHandle = notifications->registerCreateExaminer(
        entry->getNodePath()->getFullPath() + ".*",
        [&](const QString &path, const Notification::CreatePoint &, const bool &result) {
            QMutexLocker locker(&mutex);
            // A failed create would add a different text and so break the exact comparison at the
            // end.
            created << path + (result ? "" : " failed");
        },
        Notification::PostCreate);
    ASSERT_TRUE(createHandle);

    const QString uuid = appendValue(entry, 1, 1.0);
    const QString elementPath = entry->getNodePath()->getFullPath() + "." + uuid;
    // Registered after the append, since the path needs the UUID, and before setActive(), whose
    // notification it has to see.
    const auto updateHandle = notifications->registerUpdateExaminer(
        "test.values." + uuid,
        [&](const QString &path, const Notification::UpdatePoint &point,
            const Notification::UpdateResult &result, const QVariant &, const QVariant &) {
            QMutexLocker locker(&mutex);
            // The examiner is registered for any update point, so one update can call it more than
            // once. Recording just the successful end keeps it to one path per update.
            if (point == Notification::PostUpdate && result == Notification::UpdateSucceeded)
                updated << path;
        },
        Notification::AnyUpdatePoint);
    ASSERT_TRUE(updateHandle);
    EXPECT_TRUE(element(entry, uuid)
                    ->getManipulationInterface()
                    ->setActive(false, Notification::PostUpdate));

    EXPECT_TRUE(Testing::WaitUntil([&] {
        QMutexLocker locker(&mutex);
        // Whole lists are compared, so a duplicate notification fails the test as surely as a
        // missing one.
        return created == QStringList{elementPath} && updated == QStringList{elementPath};
    })) << created.join(',').toStdString()
        << " / " << updated.join(',').toStdString();
}

TEST_F(ElementLifecycle, FailedStorageWriteFailsTheCreateAndLeavesNothing)
{
    const auto backend = MemoryStorageBackend::Make(QStringLiteral("store"));
    // Set before the append, so the very first write of the element fails.
    backend->failWrites = true;
    const Entry::Ptr entry = makeEntry(Float, 0, makeStorage(backend));
    const Entry::Ptr classificationName = linkClassificationName(entry);

    Testing::LogCapture capture;
    const auto info = std::make_shared<ElementInfo>();
    EXPECT_EQ(append(entry, 1, parsed, 1.5, info), qMakePair(Notification::PostCreate, false));
    EXPECT_EQ(entry->getQueryInterface()->getNumberOfDataElements(AllElements), 0u);
    // No reference may appear in the linked entry for an element that was not created.
    EXPECT_EQ(classificationName->getQueryInterface()->getNumberOfDataElements(AllElements), 0u);
    EXPECT_TRUE(backend->elements(entry->getUuid()).isEmpty());
    // The caller's info stays empty, so no UUID is handed out for an element that does not exist.
    EXPECT_TRUE(info->uuid.isEmpty());
    EXPECT_TRUE(capture.contains("failed to store element="));
}

TEST_F(ElementLifecycle, StorageRefusingOneElementOfAListFailsOnlyThatElement)
{
    const auto backend = MemoryStorageBackend::Make(QStringLiteral("store"));
    // The backend refuses the element with this time stamp and accepts the others.
    backend->refusedTimestamp = 3;
    const Entry::Ptr entry = makeEntry(Float, 0, makeStorage(backend));
    const Entry::Ptr classificationName = linkClassificationName(entry);

    Testing::LogCapture capture;
    // Appends the stamps 1 to 5 as one list. The call still reports success although the element
    // stamped 3 is refused.
    EXPECT_TRUE(appendValues(entry, 5));
    QList<quint64> stored;
    for (const StoredElement &element : backend->elements(entry->getUuid()))
        stored << element.timestamp;
    // Sorted because the test does not depend on the order in which the backend returns its
    // elements.
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(stored, QList<quint64>({1, 2, 4, 5}));
    QList<quint64> inEntry;
    for (const auto &node : entry->getChildren(false)) {
        const auto element = std::dynamic_pointer_cast<Element>(node);
        ASSERT_TRUE(element);
        inEntry << element->getElementData().getSerializeInformation().timestamp;
    }
    // Not sorted first: the entry must keep the order of the list, with nothing left in the place
    // of the refused element.
    EXPECT_EQ(inEntry, QList<quint64>({1, 2, 4, 5}));
    // One reference for each element that was stored, none for the refused one.
    EXPECT_EQ(classificationName->getNumberOfChildren(), 4u);
    EXPECT_TRUE(capture.contains("failed to store element="));
}

TEST_F(ElementLifecycle, FailedStorageUpdateLeavesTheElementUnchanged)
{
    const auto backend = MemoryStorageBackend::Make(QStringLiteral("store"));
    const Entry::Ptr entry = makeEntry(Float, 0, makeStorage(backend));
    const QString uuid = appendValue(entry, 7, 1.5);
    const Element::Ptr created = element(entry, uuid);
    ASSERT_TRUE(created);

    // Writes start to fail after the create has succeeded, so the update is what meets the
    // failure.
    backend->failWrites = true;
    // The call would change all three parts at once: 1.5 to 2.5, 7 to 8 and active to inactive.
    // The checks below make sure none of them is applied when the write fails, in memory or in the
    // storage.
    EXPECT_FALSE(created->getManipulationInterface()->updateElement(parsed, 2.5, 8, false,
                                                                    Notification::PostUpdate));
    EXPECT_TRUE(created->getQueryInterface()->isActive());
    EXPECT_EQ(created->getQueryInterface()->getTimestamp(), 7u);
    EXPECT_EQ(created->getQueryInterface()->getParsedData()->toDouble(), 1.5);
    const StoredElement stored = backend->elements(entry->getUuid()).value(uuid);
    EXPECT_TRUE(stored.active);
    EXPECT_EQ(stored.timestamp, 7u);
}

TEST_F(ElementLifecycle, UnparsableDataIsRefusedWithoutChange)
{
    const Entry::Ptr entry = makeCategoryEntry(ElementLifecycleStrictCategory());
    Testing::LogCapture capture;
    // Three bytes instead of eight, so the strict parser returns null and the create is refused.
    EXPECT_EQ(append(entry, 1, raw, QByteArray("1.5")), qMakePair(Notification::PostCreate, false));
    EXPECT_TRUE(capture.contains("could not retrieve the initial parsed data value"));

    // The same number given as a parsed value is accepted, because no bytes have to be
    // interpreted.
    const QString uuid = appendValue(entry, 2, 1.5);
    const Element::Ptr created = element(entry, uuid);
    // "2.5" is three bytes long too. The new time stamp and activation are valid in themselves,
    // but must not be applied without the value.
    EXPECT_FALSE(created->getManipulationInterface()->updateElement(
        raw, QByteArray("2.5"), 3, false, Notification::PostUpdate));
    EXPECT_TRUE(created->getQueryInterface()->isActive());
    EXPECT_EQ(created->getQueryInterface()->getTimestamp(), 2u);
    EXPECT_EQ(created->getQueryInterface()->getParsedData()->toDouble(), 1.5);

    // Creation data without a time stamp: nothing created, the pending count comes back.
    ElementCreateData incomplete;
    incomplete.setActive(true);
    incomplete.setData(parsed, 1.0);
    // Started directly in the pool because append() takes a time stamp as an argument and could
    // not leave it out.
    const auto observer = repository()->getThreadPool()->startCreateTask(
        entry, QString(), QVariant::fromValue(incomplete), Notification::PostCreate);
    ASSERT_TRUE(observer && observer->wait(-1));
    EXPECT_EQ(observer->getLastValue(), qMakePair(Notification::PostCreate, false));
    // The count may be given back slightly after the observer has its result, so it is polled and
    // not read once.
    EXPECT_TRUE(Testing::WaitUntil([&entry] {
        return entry->getEntryData().serializeInformation.pendingCreates.loadAcquire() == 0;
    }));
    // The one element is the 1.5 appended above; neither refused create added anything.
    EXPECT_EQ(entry->getQueryInterface()->getNumberOfDataElements(AllElements), 1u);
}

TEST_F(ElementLifecycle, CapacityHoldsUnderConcurrentAppenders)
{
    constexpr int capacity = 5;
    // Eight threads with five appends each make 40 attempts for five places.
    constexpr int appenders = 8;
    constexpr int appendsEach = 5;
    Testing::LogCapture capture;
    // A race shows up in some interleavings and not in others, so the contest is repeated, each
    // time with a new entry.
    for (int round = 0; round < 20; ++round) {
        const Entry::Ptr entry = makeEntry(Float, capacity);
        std::atomic<int> created{0};
        std::vector<std::unique_ptr<QThread>> threads;
        for (int t = 0; t < appenders; ++t) {
            // `t` is captured by value because the loop changes it while the threads run. The
            // entry and the counter are captured by reference, so the threads must finish before
            // the round ends.
            threads.emplace_back(QThread::create([&entry, &created, t] {
                for (int i = 0; i < appendsEach; ++i) {
                    // Gives every attempt its own time stamp: thread 2 uses 10 to 14, and all of
                    // them together 0 to 39.
                    if (append(entry, quint64(t * appendsEach + i), parsed, double(i)).second)
                        ++created;
                }
            }));
            threads.back()->start();
        }
        for (const auto &thread : threads)
            ASSERT_TRUE(thread->wait(30000));
        // Exactly the capacity is expected: more would mean that two appenders took the same
        // place, fewer that a place was lost to a refused attempt. The entry's own count must
        // agree with the successes reported to the callers.
        EXPECT_EQ(created.load(), capacity);
        EXPECT_EQ(entry->getQueryInterface()->getNumberOfDataElements(AllElements),
                  quint64(capacity));
    }
}

} // namespace AppDataTests
