/*
 * Builds test entries, fills them with typed values and manages the SQLite storages that hold
 * them. The fixture loads the storage plugin and registers the parsers before a test body runs,
 * because entries are created under a parser key. openStorage notes each storage it creates in a
 * shared list, and TearDown closes whatever is still on that list. Closing is complete only when
 * neither the storage nor its entries can be found any more, so the next test does not meet
 * leftovers.
 */
#pragma once

// Real SQLite measurement files in the test's own folder, opened as storages of the framework
// core, and entries of the test records written into them.
#include "../PellwickTestSupport.h"

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DataEntryParserRegistry.h>
#include <CommonDRELM/DataEntryTypeRegistration.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>
#include <Bramlet/AppData/Interfaces/StorageInterface.h>
#include <Bramlet/AppData/Interfaces/StorageQueryInterface.h>
#include <Bramlet/AppData/Storages/StorageCreateData.h>

#include <Testing/Repositories.h>
#include <Testing/StoragePlugin.h>

#include <QThreadPool>

namespace PellwickTests {

using EntryPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>;
using ElementPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface>;

using Testing::AppData;

// A new entry for elements of T (in memory only for an empty storage name).
template<typename T>
EntryPtr AddTestDataEntry(const QString &storageName, const QString &classification,
                          const QString &name)
{
    // T only selects the parser key. The classification is passed separately, so one type can be
    // stored under several categories, as the time data is.
    return CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
        classification, Bramlet::AppData::Custom, CommonDRELM::DataEntryParserKey<T>(), name,
        storageName,
        storageName.isEmpty() ? Bramlet::AppData::Volatile : Bramlet::AppData::Persistent, 0);
}
template<typename T> EntryPtr AddTestDataEntry(const QString &storageName)
{
    return AddTestDataEntry<T>(storageName, T::Category(), QStringLiteral("drelm"));
}

// Appends the value (held by shared pointer, as the parser hands it out); the element's uuid.
template<typename T>
QString AppendTestData(const EntryPtr &entry, const T &value, const qint64 &timestamp = 1000)
{
    // The variant holds a shared_ptr<T>, not a T, so a reader must ask for that pointer type. A
    // negative timestamp would wrap to a huge value in the cast.
    return entry->getManipulationInterface()->appendDataElement(
        quint64(timestamp), Bramlet::AppData::parsed,
        QVariant::fromValue(std::make_shared<T>(value)), Bramlet::Notification::PostCreate);
}

inline QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}

template<typename T> T MakeTestDataEntry(const QMap<QString, QVariant> &properties)
{
    T entry;
    // EXPECT and not ASSERT, since ASSERT needs a function returning void. After a rejected
    // property the entry is still returned, with the test marked as failed.
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        EXPECT_TRUE(entry.set(it.key(), it.value())) << qPrintable(it.key());
    return entry;
}

class TestDataTest : public PellwickTest
{
protected:
    void SetUp() override
    {
        PellwickTest::SetUp();
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(AppData() && Testing::LoadSqliteStoragePlugin());
        CommonDRELM::DataEntryParserRegistry::getInstance()->registerPendingParsers();
    }
    void TearDown() override
    {
        // Pool jobs may still use a storage, so they finish before any is closed.
        QThreadPool::globalInstance()->waitForDone(cWaitMilliseconds);
        // Closing takes each storage off the list.
        const QStringList open = storages;
        for (const QString &name : open)
            EXPECT_TRUE(closeStorage(name)) << qPrintable(name);
        PellwickTest::TearDown();
    }

    // A SQLite storage of the file in the test's folder, created when missing; its name.
    QString openStorage(const QString &fileName, const QString &storageName = QString())
    {
        const QString name =
            storageName.isEmpty() ? Testing::UniqueName(QStringLiteral("testdata")) : storageName;
        Bramlet::AppData::Storages::StorageConnectionOptions options;
        options.connectionMode = Bramlet::AppData::Storages::Create;
        options.loadDataHint = Bramlet::AppData::LoadData;
        options.connectionData = filePath(fileName);
        // On failure the caller gets an empty name and nothing is listed, so TearDown has nothing
        // to close for it.
        if (!AppData()->getStorageInterface()->createStorage(
                QStringLiteral("sqlite"), name, options, Bramlet::Notification::PostCreate,
                QString()))
            return QString();
        storages << name;
        return name;
    }
    // Removes the storage and waits until its entries have left the repository.
    bool closeStorage(const QString &name)
    {
        // Keyed by entry uuid and filled before the removal, as the removed storage can no longer
        // be asked.
        QHash<QString, QPair<QString, QString>> entries;
        const auto storage = AppData()->getStorageInterface()->getStorage(name);
        // An unknown name counts as closed, so a name listed twice does not fail TearDown.
        if (!storage)
            return true;
        storage->getQueryInterface()->getDataEntriesInformation(entries);
        storages.removeAll(name);
        if (!AppData()->getStorageInterface()->removeStorage(name,
                                                             Bramlet::Notification::PostDelete))
            return false;
        return Testing::WaitUntil(
            [&] {
                // One entry still found means another round of waiting. Without entries only the
                // storage itself is checked.
                for (auto it = entries.cbegin(); it != entries.cend(); ++it)
                    if (AppData()->getDataEntryInterface()->getDataEntryByUuid(it.key()))
                        return false;
                return !AppData()->getStorageInterface()->getStorage(name);
            },
            cWaitMilliseconds);
    }
    std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface>
    storage(const QString &name) const
    {
        return AppData()->getStorageInterface()->getStorage(name);
    }
    QString filePath(const QString &fileName) const { return home.filePath(fileName); }

    // Names TearDown has to close. Derived fixtures may add storages that were opened by other
    // code.
    QStringList storages;
};

} // namespace PellwickTests
