// The storage contract's own behaviour: the default element update and the registration of
// storage types in a storage factory.
#include <Bramlet/AppData/Data/Elements/ElementUpdateData.h>
#include <Bramlet/AppData/Storages/StorageImplementation.h>
#include <Bramlet/AppData/Storages/StorageSelfRegistration.h>

#include <QList>

#include <gtest/gtest.h>

namespace StorageContractTests {

using Bramlet::AppData::LoadDataHint;
using Bramlet::AppData::Data::Elements::ElementUpdateData;
using Bramlet::AppData::Data::Entries::EntrySerializeInformation;
using Bramlet::AppData::Storages::StorageCreateData;
using Bramlet::AppData::Storages::StorageImplementation;

// Records the single-field updates it is asked for and refuses one key.
class RecordingBackend : public StorageImplementation
{
public:
    explicit RecordingBackend(const StorageCreateData &data) : StorageImplementation(data) {}

    // The two spellings differ only in case and count as separate type names, which the
    // registration test relies on when it occupies one and leaves the other free.
    QStringList getTypeNames() const override { return {"recording", "Recording"}; }
    bool connect() override { return true; }
    bool disconnect() override { return true; }
    bool isConnected() const override { return true; }
    bool serializeEntry(const QString &, const EntrySerializeInformation &) override
    {
        return true;
    }
    // Whole-element writes succeed without being recorded, so applied fills from
    // updateElementFieldForEntry alone.
    bool serializeElementForEntry(const QString &, const QString &,
                                  const ElementUpdateData &) override
    {
        return true;
    }
    int deserializeEntriesInformation(QHash<QString, QPair<QString, QString>> &) override
    {
        return 0;
    }
    bool deserializeEntryByUuid(const QString &, EntrySerializeInformation &) override
    {
        return false;
    }
    int deserializeElementsInformationForEntry(const QString &, QStringList &) override
    {
        return 0;
    }
    bool deserializeElementsForEntryInternal(const QString &, const QString &, ElementUpdateData &,
                                             const LoadDataHint &) override
    {
        return false;
    }
    QByteArray deserializeElementData(const QString &, const QString &) override { return {}; }
    bool removeDataEntry(const QString &) override { return false; }
    bool updateElementFieldForEntry(const QString &, const QString &, const int &key,
                                    const QVariant &) override
    {
        // The key is noted before the refusal is decided, so a refused key still ends the list:
        // refusing 1 leaves {1}, not an empty list.
        applied << key;
        return key != refusedKey;
    }

    QList<int> applied;
    // The table's keys run from 1 to 3, so a row that leaves this at 0 has no key refused.
    int refusedKey = 0;

protected:
    // A protected destructor rules out a back end on the stack or a plain delete in a test;
    // instances come from StorageSelfRegistration::Create and are held by its Ptr.
    ~RecordingBackend() override = default;
};

StorageImplementation::Ptr MakeRecordingBackend()
{
    StorageCreateData data;
    data.name = "records";
    data.type = "recording";
    return Bramlet::AppData::Storages::StorageSelfRegistration<RecordingBackend>::Create(data);
}

TEST(StorageContract, DefaultUpdateAppliesKeysInAscendingOrderAndStopsAtTheFirstFailure)
{
    struct Row
    {
        const char *name;
        QList<int> keys;
        int refusedKey;
        bool result;
        QList<int> applied;
    };
    // Each row gives the keys in the order they are set, the key to refuse, the expected result
    // and the keys expected to be tried. In the third row key 3 is set first but never tried,
    // because key 1 comes before it and fails.
    const QList<Row> rows = {
        {"empty update", {}, 0, true, {}},
        {"every key", {3, 1, 2}, 0, true, {1, 2, 3}},
        {"refused activation keeps the data", {3, 1}, 1, false, {1}},
        {"refused time stamp after activation", {1, 2, 3}, 2, false, {1, 2}},
    };
    for (const Row &row : rows) {
        const auto backend = MakeRecordingBackend();
        // The cast holds because MakeRecordingBackend builds exactly this class. The raw pointer
        // owns nothing and is valid only as long as backend.
        auto *recording = static_cast<RecordingBackend *>(backend.get());
        recording->refusedKey = row.refusedKey;
        ElementUpdateData update;
        // The fields are set in the row's order, so {3, 1, 2} sets the raw data first. The
        // expected {1, 2, 3} shows that the order of application does not follow the order of
        // setting.
        for (const int key : row.keys) {
            if (key == ElementUpdateData::ActivationKey)
                update.setActive(true);
            else if (key == ElementUpdateData::TimestampKey)
                update.setTimestamp(7);
            else
                update.setRawData(QByteArray("raw"));
        }
        // RecordingBackend does not override updateElementForEntry, so this runs the inherited
        // default, which hands each key to updateElementFieldForEntry.
        EXPECT_EQ(backend->updateElementForEntry("{entry}", "{element}", update), row.result)
            << row.name;
        EXPECT_EQ(recording->applied, row.applied) << row.name;
    }
}

TEST(StorageContract, SelfRegistrationFillsOnlyTheFreeNamesOfAFactory)
{
    Bramlet::AppData::Storages::StorageFactory factory;
    int foreignCalls = 0;
    // This creator occupies one of the two names beforehand. It yields a null pointer and counts
    // its calls, so any use of it would show in foreignCalls.
    factory.registerProduct("recording", [&foreignCalls](const StorageCreateData &) {
        ++foreignCalls;
        return StorageImplementation::Ptr();
    });
    const Bramlet::AppData::Storages::StorageSelfRegistration<RecordingBackend> registration(
        {"recording", "Recording"});

    // A null factory is accepted and counts as nothing registered.
    EXPECT_EQ(registration.registerTypes(nullptr), 0);
    // "recording" is taken, so only "Recording" is added. A second call finds both names taken and
    // adds none.
    EXPECT_EQ(registration.registerTypes(&factory), 1);
    EXPECT_EQ(registration.registerTypes(&factory), 0);
    EXPECT_TRUE(factory.isProductRegistered("Recording"));
    // Product names are compared case-sensitively; a third spelling is not covered by the two
    // registered ones.
    EXPECT_FALSE(factory.isProductRegistered("RECORDING"));

    // The creator of the registration builds the class from the create data.
    StorageCreateData data;
    data.name = "records";
    data.type = "Recording";
    const auto backend =
        Bramlet::AppData::Storages::StorageSelfRegistration<RecordingBackend>::Create(data);
    ASSERT_TRUE(backend);
    EXPECT_EQ(backend->getStorageType(), "Recording");
    EXPECT_EQ(backend->getCreateData().name, "records");
    // Create was called directly and not through the factory, so the creator that holds
    // "recording" was never run.
    EXPECT_EQ(foreignCalls, 0);
}

} // namespace StorageContractTests
