#pragma once

// A real SQLite catalogue storage in the test's home, made current, with the catalogue's loaders.
#include "../PellwickTestSupport.h"

#include <Catalog/CatalogAttributes.h>
#include <Catalog/DacCatalogStorage.h>
#include <Catalog/Loader.h>
#include <DacEntryLoader.h>

#include <CommonDRELM/DataEntryParserRegistry.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>

#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <Shared/Layout/Orientation.h>

#include <Testing/Repositories.h>
#include <Testing/Screenshot.h>

#include <QDateTime>
#include <QThreadPool>
#include <QWidget>
#include <QtTest/QTest>

namespace PellwickTests {

using EntryPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>;

inline const QStringList cLoaderTypes{"location", "tester", "customer", "cable", "procedure"};

using Testing::AppData;

inline QString AppendCable(const EntryPtr &entry)
{
    return entry->getManipulationInterface()->appendDataElement(
        quint64(QDateTime::currentMSecsSinceEpoch()), Bramlet::AppData::parsed,
        QVariant::fromValue(CommonDRELM::Entries::Cable::CableV1()),
        Bramlet::Notification::PostCreate);
}

class CatalogStorageTest : public PellwickTest
{
protected:
    void SetUp() override
    {
        PellwickTest::SetUp();
        // The application object would hand the entry parsers to the repository.
        CommonDRELM::DataEntryParserRegistry::getInstance()->registerPendingParsers();
    }
    void TearDown() override
    {
        dropLoaders();
        for (const QString &name : qAsConst(storages))
            AppData()->getStorageInterface()->removeStorage(name,
                                                            Bramlet::Notification::PostDelete);
        PellwickTest::TearDown();
    }

    // The loaders live in their attributes; these are deleted, and the loaders end here, before
    // another storage becomes current: the last reference is this thread's, or their end was
    // posted to it.
    void dropLoaders() const
    {
        QList<Catalog::LoaderPtr> held;
        for (const QString &type : cLoaderTypes) {
            held << Read(typePath(type, Catalog::Attributes::cLoader)).value<Catalog::LoaderPtr>();
            AppConfig()->getAttributesManipulationInterface()->deleteAttribute(
                typePath(type, Catalog::Attributes::cLoader), Bramlet::Notification::PostDelete);
        }
        QThreadPool::globalInstance()->waitForDone(cWaitMilliseconds);
        held.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString typePath(const QString &type, const QString &key) const
    {
        return modulesPath({"catalog", "dac", type, key});
    }
    QString text(const QString &type, const QString &key) const
    {
        return Read(typePath(type, key)).toString();
    }
    void write(const QString &path, const QVariant &value) const
    {
        AppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
            path, value, Bramlet::Notification::AnyUpdatePoint);
    }
    // A new SQLite storage in the test's folder; its name.
    QString createStorage(const QString &fileName)
    {
        const QString file = home.filePath(fileName);
        Bramlet::AppData::Storages::StorageConnectionOptions options;
        options.connectionMode = Bramlet::AppData::Storages::Create;
        options.loadDataHint = Bramlet::AppData::LoadData;
        options.connectionData =
            Catalog::DacCatalogStorage::StorageUrl(file).path(QUrl::FullyDecoded);
        const QString name = Catalog::DacCatalogStorage::StorageName(file);
        if (!AppData()->getStorageInterface()->createStorage(
                QStringLiteral("sqlite"), name, options, Bramlet::Notification::PostCreate,
                QString()))
            return QString();
        storages << name;
        return name;
    }
    // A new catalogue file made current, with the loaders of every type; its storage name.
    QString openCatalog()
    {
        const QString name = createStorage(QStringLiteral("catalog.cdac"));
        if (name.isEmpty())
            return QString();
        makeCurrent(name);
        DacEntryLoader{context};
        return entriesIn(name) ? name : QString();
    }
    void makeCurrent(const QString &storageName) const
    {
        write(modulesPath({"catalog", "dac", Catalog::Attributes::cCurrentStorage}), storageName);
    }
    // Waits until every loader type's "entry" names an entry of the storage.
    bool entriesIn(const QString &storageName) const
    {
        return QTest::qWaitFor(
            [&] {
                for (const QString &type : cLoaderTypes) {
                    const auto entry = entryOf(type);
                    if (!entry || entry->getStorageName() != storageName)
                        return false;
                }
                return true;
            },
            cWaitMilliseconds);
    }
    EntryPtr entryOf(const QString &type) const
    {
        const QString uuid = text(type, Catalog::Attributes::cEntry);
        return uuid.isEmpty() ? nullptr
                              : AppData()->getDataEntryInterface()->getDataEntryByUuid(uuid);
    }
    // The entries of the storage with the classification, by uuid.
    QStringList entriesOfClass(const QString &storageName, const QString &classification) const
    {
        QHash<QString, QPair<QString, QString>> entries;
        AppData()
            ->getStorageInterface()
            ->getStorage(storageName)
            ->getQueryInterface()
            ->getDataEntriesInformation(entries);
        QStringList uuids;
        for (auto it = entries.cbegin(); it != entries.cend(); ++it)
            if (it.value().first == classification)
                uuids << it.key();
        return uuids;
    }

    QStringList storages;
};

// Where a catalogue page places the element.
inline Shared::Layout::Orientation CatalogOrientation(const QString &elementName)
{
    return Shared::Layout::Orientation(QStringLiteral("TestCatalog"), nullptr,
                                       QStringLiteral("center"), elementName, {}, {}, elementName);
}

// Saves the widget's picture below the build folder's test output.
inline void SaveCatalogScreenshot(QWidget *widget, const QString &name)
{
    Testing::SaveScreenshot(*widget, QStringLiteral("PellwickCatalogTests"), name);
}

} // namespace PellwickTests
