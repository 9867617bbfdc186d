#pragma once

#include <Bramlet/AppData/Data/Elements/ElementUpdateData.h>
#include <Bramlet/AppData/Data/Entries/EntrySerializeInformation.h>
#include <Bramlet/AppData/Storages/StorageCreateData.h>
#include <Bramlet/AppData/utils/AppDataRepositoryEventThreadUser.h>
#include <Shared/Factory.h>
#include <Shared/Hierarchy/HierarchyNodeInstance.h>
#include <Shared/PropertyContainer.h>

#include <QHash>
#include <QMutex>
#include <QPair>
#include <QStringList>
#include <QVector>

#include <functional>

namespace Bramlet::AppData::Storages {

// The abstract storage back end: keeps the entries of one storage and their elements on some
// medium. Back ends serialise their operations with their own node lock and never call the
// repository's interfaces while they serve a task.
class StorageImplementation : public Shared::Hierarchy::HierarchyNodeInstance,
                              public Shared::PropertyContainer<StorageCreateData>,
                              public AppData::utils::AppDataRepositoryEventThreadUser
{
    Q_OBJECT

public:
    using Ptr = std::shared_ptr<StorageImplementation>;

    // What a back end may report through notificationReceived(); StorageDamaged carries the
    // findings (QStringList).
    enum StorageNotification : qint32 { StorageChanged = 1, StorageDamaged = 2 };
    Q_ENUM(StorageNotification)

    explicit StorageImplementation(const StorageCreateData &createData);

    StorageCreateData getCreateData() const;
    QString getStorageType() const;

    virtual QStringList getTypeNames() const = 0;
    virtual bool connect() = 0;
    virtual bool disconnect() = 0;
    virtual bool isConnected() const = 0;
    virtual bool serializeEntry(const QString &entryUuid,
                                const Data::Entries::EntrySerializeInformation &entry) = 0;
    virtual bool serializeElementForEntry(const QString &entryUuid, const QString &elementUuid,
                                          const Data::Elements::ElementUpdateData &data) = 0;
    // Adds uuid -> (classification, name) per stored entry; returns how many were added.
    virtual int deserializeEntriesInformation(QHash<QString, QPair<QString, QString>> &entries) = 0;
    virtual bool deserializeEntryByUuid(const QString &entryUuid,
                                        Data::Entries::EntrySerializeInformation &entry) = 0;
    virtual int deserializeElementsInformationForEntry(const QString &entryUuid,
                                                       QStringList &elementUuids) = 0;
    // Sets time stamp and activation, and the raw data when the effective hint is 0.
    virtual bool deserializeElementsForEntryInternal(const QString &entryUuid,
                                                     const QString &elementUuid,
                                                     Data::Elements::ElementUpdateData &data,
                                                     const LoadDataHint &hint) = 0;
    // One element of a stored entry to read and, afterwards, what was read.
    struct ElementRead
    {
        QString uuid;
        Data::Elements::ElementUpdateData data;
        bool read = false;
    };
    // Reads several elements of one stored entry, each as deserializeElementsForEntryInternal()
    // reads it alone; returns how many were read. This default reads them one by one.
    virtual int deserializeElementsForEntry(const QString &entryUuid,
                                            QVector<ElementRead> &elements,
                                            const LoadDataHint &hint);
    virtual QByteArray deserializeElementData(const QString &entryUuid,
                                              const QString &elementUuid) = 0;
    // Adds those of the elements of a stored entry whose raw data are empty, without reading the
    // data; false when the back end cannot tell. This default cannot.
    virtual bool deserializeElementsWithoutData(const QString &entryUuid,
                                                const QStringList &elementUuids,
                                                QStringList &empty);
    virtual bool removeDataEntry(const QString &entryUuid) = 0;
    // Applies the changes key by key, in ascending order, and stops at the first failure.
    virtual bool updateElementForEntry(const QString &entryUuid, const QString &elementUuid,
                                       const Data::Elements::ElementUpdateData &changes);
    virtual bool updateElementFieldForEntry(const QString &entryUuid, const QString &elementUuid,
                                            const int &key, const QVariant &value) = 0;

    // One new element of a batch and, afterwards, whether the storage took it.
    struct ElementWrite
    {
        QString uuid;
        Data::Elements::ElementUpdateData data;
        bool stored = false;
    };
    // Stores several new elements of one stored entry, each with the outcome that
    // serializeElementForEntry() would give it alone; returns how many were stored. A back end
    // may write them together, but reports an element stored only once it is as safe on the
    // medium as a single write. This default stores them one by one.
    virtual int serializeElementsForEntry(const QString &entryUuid,
                                          QVector<ElementWrite> &elements);

    // New elements of one stored entry, for a write across entries.
    struct EntryElementWrites
    {
        QString entryUuid;
        QVector<ElementWrite> elements;
    };
    // Stores the new elements of several stored entries all together or none of them; true when
    // all were stored. A back end that has transactions writes them in one. This default stores
    // them entry by entry and cannot take back what it stored before a failure.
    virtual bool serializeElementsForEntries(QVector<EntryElementWrites> &entries);

    // What the back end found damaged in its medium so far; empty while it found nothing.
    QStringList getDamageFindings() const;
    // Keeps the findings not kept before and reports them as StorageDamaged, from any thread
    // (also readers of its elements that find them damaged); those new.
    QStringList reportDamage(const QStringList &findings);

Q_SIGNALS:
    void notificationReceived(StorageNotification notification, QVariant data);

protected:
    ~StorageImplementation() override;

private:
    const QString m_type;
    mutable QMutex m_damageMutex;
    QStringList m_damageFindings;
};

// Makes the back end of one storage type; an empty pointer means failure.
using StorageCreator =
    std::function<StorageImplementation::Ptr(const StorageCreateData &createData)>;
// The storage types by name: the creators that plug-ins and the core register.
using StorageFactory =
    Shared::Factory<StorageImplementation, QString, StorageImplementation::Ptr, StorageCreator>;

} // namespace Bramlet::AppData::Storages
