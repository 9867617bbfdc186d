// Appending to entries, a full entry as a ring, reading, writing and activating elements by
// index and uuid, and the classification-name entry that forwards to the entries it links.
#include "AppDataTestSupport.h"

#include <Bramlet/AppConfig/Attributes/Attribute.h>
#include <Bramlet/AppData/Data/Elements/ElementSelfRegistration.h>
#include <Bramlet/AppData/Data/Elements/Parsers/ElementParserFactory.h>
#include <Bramlet/AppData/Data/utils/ClassificationNameEntryManipulationProvider.h>
#include <Bramlet/AppData/utils/PathLinkResolution.h>
#include <Bramlet/Notification/utils/NotificationProvider.h>

#include <Testing/LogCapture.h>

#include <QMutex>
#include <QPoint>
#include <QSemaphore>

#include <vector>

namespace AppDataTests {

namespace {

// Keeps a value as its decimal text and, while a hook is set, hands every parsed value to it
// inside the task that parses it: a module's parser that writes to the repository.
class EntryManipulationHookParser : public Bramlet::AppData::Interfaces::DataElementParserInterface
{
public:
    // One hook is shared by all instances of the parser, as the factory makes them where the test
    // cannot reach them. The test sets it before the writes that need it and clears it after the
    // pool has finished, since it refers to the test's local variables.
    static std::function<void(double)> &Hook()
    {
        static std::function<void(double)> hook;
        return hook;
    }
    QByteArray convertToRawData(const std::shared_ptr<QVariant> &value) override
    {
        // The decimal text of 2.0 is "2". The tests make their raw values with the same
        // QByteArray::number(), so both ways give the same bytes. A null value becomes empty
        // bytes.
        return value ? QByteArray::number(value->toDouble()) : QByteArray();
    }
    std::shared_ptr<QVariant> convertFromRawData(const QByteArray &raw) override
    {
        const double value = raw.toDouble();
        // The hook runs before the parsed value is returned, so the task is not finished while the
        // hook writes or blocks. This is what lets a test hold a pool thread or issue a write from
        // inside a task.
        if (Hook())
            Hook()(value);
        return std::make_shared<QVariant>(value);
    }
};

EntryCategory EntryManipulationHookCategory()
{
    // The static local runs the registration once, on the first call, also if several tests ask
    // for the category.
    static const EntryCategory category = [] {
        const EntryCategory hooked(Custom, QStringLiteral("entry-manipulation-hook"));
        Data::Elements::Parsers::ElementParserFactory::getInstance()->registerProduct(
            hooked, [] { return std::make_shared<EntryManipulationHookParser>(); });
        // The object exists only until the lambda returns; it is made for the registration its
        // constructor does.
        const Data::Elements::ElementSelfRegistration<Element> elements(hooked);
        return hooked;
    }();
    return category;
}

} // namespace

class EntryManipulation : public AppDataFixture
{
protected:
    static double valueAt(const Entry::Ptr &entry, const quint64 &index)
    {
        QVariant value;
        // An unread value would come back as 0.0, which some tests expect as a real value. The
        // EXPECT makes a failed read visible.
        EXPECT_TRUE(entry->getManipulationInterface()->readDataElementValueByIndex(index, value));
        return value.toDouble();
    }
};

TEST_F(EntryManipulation, FullEntryOverwritesItsOldestPositionAsARing)
{
    struct Row
    {
        // 0 means without limit: that row keeps all four values.
        quint64 capacity;
        int appends;
        // The value at each position afterwards; value i comes from the i-th append.
        std::vector<double> values;
    };
    // For {3, 7} the appends 1, 2 and 3 fill positions 0 to 2, then 4, 5 and 6 overwrite them in
    // turn and 7 overwrites position 0 again, which leaves 7, 5, 6.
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
            // 99 is none of the expected positions, so an index that the append did not set shows
            // up as a failure.
            quint64 index = 99;
            const QString uuid = manipulation->appendDataElement(quint64(i), parsed, double(i),
                                                                 Notification::PostCreate, &index);
            // A failed append answers an empty text. ASSERT stops here, because created is used by
            // position below and must have no gaps.
            ASSERT_TRUE(uuid.startsWith('{'));
            if (row.capacity == 0 || quint64(i) <= row.capacity) {
                created << uuid;
                EXPECT_EQ(index, quint64(i - 1));
            } else {
                // An overwrite answers the element it overwrote, at its position.
                const quint64 position = (quint64(i) - row.capacity - 1) % row.capacity;
                // With capacity 3, append 4 gives (4 - 3 - 1) % 3 = 0 and append 7 gives (7 - 3 -
                // 1) % 3 = 0 again. The uuid is the one handed out when the position was first
                // filled, so overwriting changes an element in place.
                EXPECT_EQ(uuid, created.at(int(position)));
                EXPECT_EQ(index, position);
            }
        }
        ASSERT_EQ(entry->getQueryInterface()->getNumberOfDataElements(AllElements),
                  quint64(row.values.size()));
        for (quint64 position = 0; position < row.values.size(); ++position) {
            EXPECT_EQ(valueAt(entry, position), row.values[position]);
            const auto element = entry->getQueryInterface()->getDataElementByIndex(position);
            // Time stamp and value were written with the same number, so a match shows that an
            // overwrite replaced both and not just the value.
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
    // With two elements present, one pending creation brings the sum to the capacity of 3. The
    // counter belongs to the live entry, so it has to be taken back below, or the later appends
    // would be refused for this reason instead of the stopped pool.
    pending.fetchAndAddOrdered(1);
    // Preset to see that a refused append leaves the caller's index untouched.
    quint64 index = 7;
    EXPECT_TRUE(
        manipulation->appendDataElement(3, parsed, 3.0, Notification::AnyCreatePoint, &index)
            .isEmpty());
    EXPECT_EQ(index, 7u);
    pending.fetchAndSubOrdered(1);

    // A value the element cannot take as raw data.
    EXPECT_FALSE(element->getManipulationInterface()->setData(
        raw, QVariant::fromValue(QPoint(1, 2)), Notification::AnyUpdatePoint));

    // From here on the entry has room again and the values are valid, so the refusals can only
    // come from the task that cannot start. The calls use EXPECT so that the pool is started again
    // whatever they answer.
    repository()->getThreadPool()->disableTaskProcessing();
    EXPECT_TRUE(
        manipulation->appendDataElement(3, parsed, 3.0, Notification::AnyCreatePoint).isEmpty());
    // The waiting variant has to fail as well; waiting for a task that was never started would not
    // end.
    EXPECT_TRUE(
        manipulation->appendDataElement(3, parsed, 3.0, Notification::PostCreate).isEmpty());
    EXPECT_FALSE(
        element->getManipulationInterface()->setActive(false, Notification::AnyUpdatePoint));
    EXPECT_FALSE(manipulation->changeDataElementActivationByUuid(first, false));
    repository()->getThreadPool()->enableTaskProcessing();

    // None of the refused changes may show up late, now that the pool runs again.
    EXPECT_EQ(entry->getQueryInterface()->getNumberOfDataElements(AllElements), 2u);
    EXPECT_TRUE(element->getQueryInterface()->isActive());
}

TEST_F(EntryManipulation, ElementsAreReadWrittenAndActivatedByIndexAndUuid)
{
    const Entry::Ptr entry = makeEntry(Float);
    const QString first = appendValue(entry, 1, 1.0);
    const QString second = appendValue(entry, 2, 2.0);
    const auto manipulation = entry->getManipulationInterface();

    // The read right after it expects the new value, so a write by index has ended when it
    // returns, unlike the activation changes further down.
    EXPECT_TRUE(manipulation->writeDataElementValueByIndex(1, parsed, 20.5));
    QVariant value;
    EXPECT_TRUE(manipulation->readDataElementValueByUuid(second, value));
    EXPECT_EQ(value.toDouble(), 20.5);
    // These eight bytes are the double 1.5 with the most significant byte first, the order the raw
    // form of a float entry uses.
    EXPECT_TRUE(manipulation->writeDataElementValueByUuid(first, raw,
                                                          QByteArray::fromHex("3FF8000000000000")));
    EXPECT_EQ(valueAt(entry, 0), 1.5);

    // Activation changes do not wait for their update.
    const auto activeCount = [&entry] {
        return entry->getQueryInterface()->getNumberOfDataElements(ActiveElements);
    };
    EXPECT_TRUE(manipulation->changeDataElementActivationByIndex(0, false));
    EXPECT_TRUE(Testing::WaitUntil([&] { return activeCount() == 1; }));
    // Switching an inactive element off again still counts as success. The activation after it has
    // to take effect last: in the wrong order one element would stay inactive and the count would
    // not reach 2.
    EXPECT_TRUE(manipulation->changeDataElementActivationByIndex(0, false));
    EXPECT_TRUE(manipulation->changeDataElementActivationByUuid(first, true));
    EXPECT_TRUE(Testing::WaitUntil([&] { return activeCount() == 2; }));

    struct Failure
    {
        const char *name;
        std::function<bool()> call;
        const char *message;
    };
    // Each call must return false and log its reason. Index 2 is the first one past the end, as
    // the entry has two elements.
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
        // A new capture for each row, so that a message of an earlier row cannot satisfy the
        // check.
        Testing::LogCapture capture;
        EXPECT_FALSE(failure.call());
        if (failure.message) {
            EXPECT_TRUE(capture.contains(failure.message));
        }
    }
    // Still the value from the raw write above: the failed calls changed nothing.
    EXPECT_EQ(valueAt(entry, 0), 1.5);

    // A float entry takes what is no number, and bytes too short for one, as 0.0.
    EXPECT_TRUE(manipulation->writeDataElementValueByIndex(0, parsed, "no number"));
    EXPECT_EQ(valueAt(entry, 0), 0.0);
    // Set to 2.5 in between, as the 0.0 expected next could otherwise be the one left by the write
    // before.
    EXPECT_TRUE(manipulation->writeDataElementValueByIndex(0, parsed, 2.5));
    // Three bytes, while a double needs eight.
    EXPECT_TRUE(manipulation->writeDataElementValueByIndex(0, raw, QByteArray("abc")));
    EXPECT_EQ(valueAt(entry, 0), 0.0);
}

TEST_F(EntryManipulation, TextEntriesTakeRawTextAndRefuseParsedValuesWithoutParser)
{
    const Entry::Ptr text = makeEntry(Text);
    ASSERT_FALSE(appendValue(text, 1, QByteArray("a")).isEmpty());
    // A QString is accepted as raw data for a text entry and is stored as bytes; it reads back as
    // a byte array.
    EXPECT_TRUE(
        text->getManipulationInterface()->writeDataElementValueByIndex(0, raw, QString("hello")));
    QVariant value;
    EXPECT_TRUE(text->getManipulationInterface()->readDataElementValueByIndex(0, value));
    EXPECT_EQ(value.toByteArray(), QByteArray("hello"));

    const Entry::Ptr custom = makeEntry(Custom);
    // Appending works for the category without a parser. Only the later write of a parsed value
    // needs one, and it fails with a log message instead of storing something.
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
    // Entry a gets three elements and b two. Through the classification-name entry they form one
    // row of indexes in link order: 0 to 2 are those of a, 3 and 4 those of b.
    for (int i = 0; i < 3; ++i)
        appendValue(a, quint64(i), double(i));
    appendValue(b, 10, 10.0);
    const QString bSecond = appendValue(b, 11, 11.0);

    const auto byName = Bramlet::AppData::utils::FindEntryByLinkPath(
        Bramlet::AppData::utils::ClassificationNamePath("cls", "name"));
    ASSERT_TRUE(std::dynamic_pointer_cast<ClassificationNameEntry>(byName));
    const auto forwarded = byName->getManipulationInterface();
    QVariant value;
    // Index 4 is 4 - 3 = 1 inside b, the element with 11.0. Index 5 lies behind the last element
    // of the last entry and fails.
    EXPECT_TRUE(forwarded->readDataElementValueByIndex(4, value));
    EXPECT_EQ(value.toDouble(), 11.0);
    EXPECT_FALSE(forwarded->readDataElementValueByIndex(5, value));
    EXPECT_TRUE(forwarded->writeDataElementValueByUuid(bSecond, parsed, 12.0));
    EXPECT_EQ(valueAt(b, 1), 12.0);
    // Index 3 is the first element of b. The change is not waited for, so the count of inactive
    // elements is polled.
    EXPECT_TRUE(forwarded->changeDataElementActivationByIndex(3, false));
    EXPECT_TRUE(Testing::WaitUntil(
        [&b] { return b->getQueryInterface()->getNumberOfDataElements(InactiveElements) == 1; }));

    const QString appended =
        forwarded->appendDataElement(20, parsed, 20.0, Notification::PostCreate);
    // A new element goes to the first linked entry, a, although b was written last.
    EXPECT_TRUE(a->getQueryInterface()->getDataElementByUuid(appended));
    // The classification-name entry lists the elements of both.
    EXPECT_EQ(byName->getQueryInterface()->getNumberOfDataElements(AllElements), 6u);

    // A provider whose path leads to no link has no entries to forward to, so each call answers
    // with failure, also for the uuid of an element that exists elsewhere.
    const auto orphan =
        std::make_shared<Data::utils::ClassificationNameEntryManipulationProvider>("missing.link");
    EXPECT_TRUE(orphan->appendDataElement(1, parsed, 1.0, Notification::PostCreate).isEmpty());
    EXPECT_FALSE(orphan->readDataElementValueByIndex(0, value));
    EXPECT_FALSE(orphan->changeDataElementActivationByUuid(bSecond, true));
}

// Writes of one thread to the same elements, entries or attributes are stored, and notified, in
// the order they were issued, also when the last one waits for its end; a pool that runs them
// side by side can store a later write first.
TEST_F(EntryManipulation, WritesOfOneThreadAreStoredInIssueOrder)
{
    enum Kind {
        ElementValues,  // element changes (time stamp and value) of one entry
        Appends,        // new elements of entries with room
        Overwrites,     // appends to full entries of capacity 1
        AttributeValues // attributes of the data tree
    };
    struct Row
    {
        const char *name;
        Kind kind;
        int targets;    // written in turn, each with the round's number
        bool lastWaits; // the last write waits for its end
    };
    const std::vector<Row> rows{
        {"values of one element", ElementValues, 1, false},
        {"values of two elements, last write waits", ElementValues, 2, true},
        {"appends to one entry", Appends, 1, false},
        {"appends to two entries, last append waits", Appends, 2, true},
        {"overwrites of two full entries", Overwrites, 2, false},
        {"overwrites of one full entry, last append waits", Overwrites, 1, true},
        {"values of two attributes", AttributeValues, 2, false},
    };
    // The order could be right by chance in one run, so each row is repeated, every time with new
    // nodes and twelve quick writes to each target.
    constexpr int repeats = 40;
    constexpr int writes = 12;
    const auto backend = MemoryStorageBackend::Make(QStringLiteral("order"));
    const auto storage = makeStorage(backend);
    const auto notifications = repository()->getNotificationProvider();
    Notification::ThreadPool *const pool = repository()->getThreadPool();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // True when all targets share one parent. There is then one handle and one list of issued
        // writes for all of them, otherwise one for each target.
        const bool oneEntry = row.kind == ElementValues || row.kind == AttributeValues;
        for (int repeat = 0; repeat < repeats; ++repeat) {
            // The written nodes: elements, entries (appends) or attributes; the entries written.
            std::vector<Shared::Hierarchy::HierarchyNode::Ptr> targets;
            std::vector<Entry::Ptr> entries;
            // A new name for each repeat keeps late reports and links of the last one away from
            // this one.
            const QString parent = Testing::UniqueName(QStringLiteral("order"));
            for (int t = 0; t < row.targets; ++t) {
                if (row.kind == AttributeValues) {
                    targets.push_back(Bramlet::Core::AddAttributeByRelativePath(
                        root(), parent + QStringLiteral(".t%1").arg(t), 0));
                    ASSERT_TRUE(targets.back());
                    continue;
                }
                // For element values the entry is made for the first target only, and the second
                // target becomes another element of it.
                if (t == 0 || !oneEntry) {
                    entries.push_back(makeEntry(Float, row.kind == Overwrites ? 1 : 0, storage,
                                                parent, QStringLiteral("t%1").arg(t)));
                    // Element creations are reported only for linked entries.
                    linkClassificationName(entries.back());
                }
                // An append has no element to watch yet, so the entry itself is the target. For
                // overwrites the first append fills the single place, and since overwriting keeps
                // the uuid, that element stays the target.
                if (row.kind == Appends)
                    targets.push_back(entries.back());
                else
                    targets.push_back(element(entries.back(), appendValue(entries.back(), 0, 0.0)));
                ASSERT_TRUE(targets.back());
            }
            // The dot behind the target path keeps a target "t1" from also matching a path that
            // begins with "t10". An unknown path gives -1, which no issued write contains, so it
            // fails the comparison.
            const auto targetOf = [&targets](const QString &path) {
                for (std::size_t t = 0; t < targets.size(); ++t) {
                    const QString target = targets[t]->getNodePath()->getFullPath();
                    if (path == target || path.startsWith(target + '.'))
                        return int(t);
                }
                return -1;
            };

            // One handle per entry (per attribute parent): the calls of one handle keep their
            // order, those of two handles need not.
            QStringList watched;
            if (row.kind == AttributeValues)
                watched << parent;
            for (const Entry::Ptr &entry : entries)
                watched << entry->getNodePath()->getFullPath();
            // The handlers fill these from other threads. The lists have their final number before
            // a handler is registered, so the references stay valid, and they are declared before
            // the handles in order to outlive them.
            QMutex mutex;
            std::vector<QStringList> reported(watched.size());
            std::vector<std::shared_ptr<Notification::Interfaces::NotificationHandleInterface>>
                handles;
            for (int w = 0; w < watched.size(); ++w) {
                // w is captured by value, since the loop variable is gone when the calls come; the
                // rest is captured by reference.
                handles.push_back(notifications->registerUpdateExaminer(
                    watched.at(w) + QStringLiteral(".*"),
                    [&, w](const QString &path, const Notification::UpdatePoint &,
                           const Notification::UpdateResult &, const QVariant &,
                           const QVariant &newValue) {
                        // For an attribute the new value is the number itself. For an element it
                        // is the update data, whose time stamp carries the same number and
                        // replaces the converted one.
                        quint64 timestamp = newValue.toULongLong();
                        if (newValue.canConvert<ElementUpdateData>())
                            newValue.value<ElementUpdateData>().getTimestamp(timestamp);
                        QMutexLocker locker(&mutex);
                        reported[w] << QStringLiteral("t%1=%2").arg(targetOf(path)).arg(timestamp);
                    },
                    Notification::PostUpdate));
                handles.push_back(notifications->registerCreateExaminer(
                    watched.at(w) + QStringLiteral(".*"),
                    [&, w](const QString &path, const Notification::CreatePoint &, const bool &) {
                        // The element's time stamp is read once every write has ended.
                        QMutexLocker locker(&mutex);
                        // The bare path has no '=', and by that the later step recognises a
                        // creation and fills in its time stamp.
                        reported[w] << path;
                    },
                    Notification::PostCreate));
                ASSERT_TRUE(handles.back());
            }

            std::vector<QStringList> issued(watched.size());
            for (int value = 1; value <= writes; ++value) {
                for (int t = 0; t < row.targets; ++t) {
                    // True for a single write of the repeat: the last round's write to the last
                    // target.
                    const bool waits = row.lastWaits && value == writes && t == row.targets - 1;
                    bool written = false;
                    if (row.kind == AttributeValues) {
                        const auto observer = pool->startUpdateTask(
                            targets[t], value,
                            waits ? Notification::PostUpdate : Notification::AnyUpdatePoint);
                        // Without waiting, a write counts as issued once its task was started;
                        // only the waiting one also needs the end of its task.
                        written = observer && (!waits || observer->wait(-1));
                    } else if (row.kind == ElementValues) {
                        written = std::dynamic_pointer_cast<Element>(targets[t])
                                      ->getManipulationInterface()
                                      ->updateElement(parsed, double(value), quint64(value), true,
                                                      waits ? Notification::PostUpdate
                                                            : Notification::AnyUpdatePoint);
                    } else {
                        written = !entries[t]
                                       ->getManipulationInterface()
                                       ->appendDataElement(quint64(value), parsed, double(value),
                                                           waits ? Notification::PostCreate
                                                                 : Notification::AnyCreatePoint)
                                       .isEmpty();
                    }
                    ASSERT_TRUE(written) << "write " << value << " of t" << t;
                    // With two elements of one entry the single list reads t0=1 t1=1 t0=2 t1=2 and
                    // so on, because one handle reports both. With two entries each list holds
                    // only its own target.
                    issued[oneEntry ? 0 : t] << QStringLiteral("t%1=%2").arg(t).arg(value);
                }
            }

            // Each target's last value, or for appends every value by position: time stamp and
            // value in memory, and the time stamp the storage keeps.
            const auto stored = [&] {
                QStringList all;
                for (int t = 0; t < row.targets; ++t) {
                    if (row.kind == AttributeValues) {
                        QVariant value;
                        std::dynamic_pointer_cast<Bramlet::AppConfig::Attributes::Attribute>(
                            targets[t])
                            ->readValue(value, 0);
                        all << value.toString();
                        continue;
                    }
                    const Entry::Ptr entry = entries[oneEntry ? 0 : t];
                    // Taken from the backend, so the third number shows what was stored and not
                    // what the element remembers. An element without a record would give a default
                    // value and fail the comparison.
                    const auto kept = backend->elements(entry->getUuid());
                    const auto query = entry->getQueryInterface();
                    QStringList values;
                    for (quint64 i = 0; i < query->getNumberOfDataElements(AllElements); ++i) {
                        const auto found = query->getDataElementByIndex(i);
                        // For appends all positions are listed, since their order is under test;
                        // for the other kinds only the target's final state counts.
                        if (row.kind == Appends || found->getUuid() == targets[t]->getId()) {
                            values
                                << QStringLiteral("%1/%2/%3")
                                       .arg(found->getQueryInterface()->getTimestamp())
                                       .arg(found->getQueryInterface()->getParsedData()->toDouble())
                                       .arg(kept.value(found->getUuid()).timestamp);
                        }
                    }
                    all << values.join(' ');
                }
                return all.join(QStringLiteral(" | ")).toStdString();
            };
            QStringList expected;
            for (int t = 0; t < row.targets; ++t) {
                QStringList values;
                // For appends this gives 1/1/1 2/2/2 up to 12/12/12. For the other kinds only the
                // last write, 12, may be left, whatever came before it.
                for (int value = row.kind == Appends ? 1 : writes; value <= writes; ++value) {
                    // arg() replaces each %1 in the text, so one number fills time stamp, value
                    // and stored time stamp.
                    values << (row.kind == AttributeValues ? QString::number(value)
                                                           : QStringLiteral("%1/%1/%1").arg(value));
                }
                expected << values.join(' ');
            }
            // Checked before waiting for the pool, as the wait below would hide an earlier write,
            // perhaps to the other target, that was still open.
            if (row.lastWaits) {
                // Every earlier write is stored before the waiting one returns.
                ASSERT_EQ(stored(), expected.join(QStringLiteral(" | ")).toStdString())
                    << "repeat " << repeat;
            }
            ASSERT_TRUE(pool->waitForDone(10000));
            ASSERT_EQ(stored(), expected.join(QStringLiteral(" | ")).toStdString())
                << "repeat " << repeat;

            for (int w = 0; w < watched.size(); ++w) {
                // The pool being done does not mean that the handlers have been called, so the
                // reports are waited for separately. With >=, surplus ones fail in the comparison.
                ASSERT_TRUE(Testing::WaitUntil([&] {
                    QMutexLocker locker(&mutex);
                    return reported[w].size() >= issued[w].size();
                }));
                QStringList notified;
                {
                    // Copied under the lock and worked on afterwards, so that the handlers are not
                    // blocked while elements are looked up.
                    QMutexLocker locker(&mutex);
                    notified = reported[w];
                }
                for (QString &report : notified) {
                    if (report.contains('='))
                        continue;
                    // The last section of the path is the element's uuid. entries[w] fits because
                    // creations are reported for the append rows, where each entry has a list of
                    // its own.
                    const auto created = entries[w]->getQueryInterface()->getDataElementByUuid(
                        report.section('.', -1));
                    report = QStringLiteral("t%1=%2")
                                 .arg(targetOf(report))
                                 .arg(created ? created->getQueryInterface()->getTimestamp() : 0);
                }
                // Compared as one text, so a missing, doubled or swapped report fails and the
                // message shows the whole order.
                ASSERT_EQ(notified.join(' ').toStdString(), issued[w].join(' ').toStdString())
                    << "repeat " << repeat;
            }
        }
    }
}

// Writes issued from a handler of a write, or from inside a task of the pool, end also when they
// wait: the writes of one thread wait for each other, never for the task or handler that issues
// them. Each row chains three writes: A=1 (by the test), the append of B=2 (not waited for) and
// C=3 (waited for). With the pool's other threads held, B runs on the thread that issued it.
TEST_F(EntryManipulation, WritesFromHandlersAndTasksOfThePoolEnd)
{
    enum Where {
        FromHandler, // B and C written by the update handler of A
        FromTasks    // B appended while A's value is parsed, C written while B's is
    };
    struct Row
    {
        const char *name;
        Where where;
        // Leaves one thread of the pool free, so the chain cannot get on by moving to another one.
        bool holdOtherThreads;
    };
    const std::vector<Row> rows{
        {"from an update handler", FromHandler, false},
        {"from inside tasks of the pool", FromTasks, false},
        {"from inside tasks of the pool, other threads held", FromTasks, true},
    };
    constexpr int repeats = 20;
    // Differs from the values 0 to 3 that the test writes otherwise, so the hook cannot mistake
    // one for the other.
    constexpr double held = 9.0; // a value whose parsing holds its thread
    Notification::ThreadPool *const pool = repository()->getThreadPool();
    const Entry::Ptr entry = makeCategoryEntry(EntryManipulationHookCategory());
    const Element::Ptr a = element(entry, appendValue(entry, 0, 0.0));
    const Element::Ptr c = element(entry, appendValue(entry, 0, 0.0));
    ASSERT_TRUE(a && c);
    // Written as raw bytes, so that the value has to go through convertFromRawData() and thereby
    // reaches the hook.
    const auto write = [](const Element::Ptr &target, const double &value,
                          const Notification::UpdatePoint &point) {
        return target->getManipulationInterface()->setData(raw, QByteArray::number(value), point);
    };
    const auto valueOf = [](const std::shared_ptr<Interfaces::DataElementInterface> &target) {
        const auto parsedValue = target->getQueryInterface()->getParsedData();
        // -1.0 stands for an element without a value and equals none of the values that the test
        // looks for.
        return parsedValue ? parsedValue->toDouble() : -1.0;
    };
    const auto appendedB = [&entry, &valueOf] {
        // The B elements of earlier repeats stay in the entry, so callers compare the count with
        // the one before instead of with 1.
        int count = 0;
        const auto query = entry->getQueryInterface();
        for (quint64 i = 0; i < query->getNumberOfDataElements(AllElements); ++i)
            count += valueOf(query->getDataElementByIndex(i)) == 2.0 ? 1 : 0;
        return count;
    };
    std::atomic<int> waitedWrites{0};
    QSemaphore release;
    std::atomic<int> holding{0};
    std::atomic<bool> fromTasks{false};
    const auto appendB = [&entry] {
        entry->getManipulationInterface()->appendDataElement(2, raw, QByteArray::number(2.0),
                                                             Notification::AnyCreatePoint);
    };
    const auto writeC = [&] {
        // This blocks its thread until C is stored. The counter goes up only after a successful
        // end, so it also serves as the sign that the whole chain has come through.
        if (write(c, 3.0, Notification::PostUpdate))
            ++waitedWrites;
    };
    EntryManipulationHookParser::Hook() = [&](const double &value) {
        // Value 9 blocks, value 1 (A) appends B and value 2 (B) writes C. In the handler row
        // fromTasks is false, so A and B pass without effect and the handler issues the writes
        // instead.
        if (value == held) {
            // Counted before blocking, so that the test can see that the thread is taken.
            ++holding;
            release.acquire();
            --holding;
        } else if (value == 1.0 && fromTasks) {
            appendB();
        } else if (value == 2.0 && fromTasks) {
            writeC();
        }
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        fromTasks = row.where == FromTasks;
        // Declared inside the loop, so the handler of one row is gone before the next row writes
        // from tasks.
        std::shared_ptr<Notification::Interfaces::NotificationHandleInterface> handle;
        if (row.where == FromHandler) {
            handle = repository()->getNotificationProvider()->registerUpdateExaminer(
                a->getNodePath()->getFullPath(),
                [&](const QString &, const Notification::UpdatePoint &,
                    const Notification::UpdateResult &, const QVariant &,
                    const QVariant &newValue) {
                    QByteArray written;
                    newValue.value<ElementUpdateData>().getRawData(written);
                    // The handler also sees A being set back to 0 at the start of each repeat, and
                    // that must not start a chain.
                    if (written.toDouble() == 1.0) {
                        appendB();
                        writeC();
                    }
                },
                Notification::PostUpdate);
            ASSERT_TRUE(handle);
        }
        for (int repeat = 0; repeat < repeats; ++repeat) {
            // Both start from 0 and are waited for, so a 3.0 found in C at the end comes from this
            // repeat.
            ASSERT_TRUE(write(a, 0.0, Notification::PostUpdate));
            ASSERT_TRUE(write(c, 0.0, Notification::PostUpdate));
            const int appendedBefore = appendedB();
            waitedWrites = 0;
            // Appends that are no writes of this thread, each holding a pool thread, until one
            // thread is left.
            int heldThreads = 0;
            // With a pool of four threads this holds three. A pool of one thread needs no holder,
            // and rows that do not hold skip the loop with heldThreads at 0.
            while (row.holdOtherThreads && heldThreads < pool->maxThreadCount() - 1) {
                ElementCreateData holder;
                holder.setActive(true);
                holder.setTimestamp(quint64(held));
                holder.setData(raw, QByteArray::number(held));
                // Started at the pool directly instead of through appendDataElement(), so that
                // they are not counted as writes of this thread; A would otherwise wait for
                // appends that are released only after it.
                ASSERT_TRUE(pool->startCreateTask(entry, entry->getNodePath()->getFullPath(),
                                                  QVariant::fromValue(holder),
                                                  Notification::AnyCreatePoint));
                ++heldThreads;
                // Each holder must have reached the hook before the next one is started; one that
                // is merely queued would not occupy a thread.
                ASSERT_TRUE(Testing::WaitUntil([&] { return holding == heldThreads; }));
            }
            // Not waited for: the test has to go on in order to watch the chain and release the
            // holders.
            ASSERT_TRUE(write(a, 1.0, Notification::AnyUpdatePoint));
            const bool ended = Testing::WaitUntil([&] { return waitedWrites > 0; });
            // Released before the result is asserted. A failing ASSERT leaves the function, and
            // the held threads would then stay blocked on a semaphore that no longer exists.
            release.release(heldThreads);
            ASSERT_TRUE(ended) << "repeat " << repeat;
            ASSERT_TRUE(pool->waitForDone(10000));
            EXPECT_EQ(waitedWrites, 1);
            // Exactly one B more. The elements of the holders have the value 9 and are not
            // counted.
            EXPECT_EQ(appendedB(), appendedBefore + 1);
            EXPECT_EQ(valueOf(c), 3.0);
        }
    }
    // The hook refers to local variables of this test, so it must be gone before they are, or a
    // later parse in this category would call into them.
    EntryManipulationHookParser::Hook() = nullptr;
}

} // namespace AppDataTests
