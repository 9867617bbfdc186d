#pragma once

#include <Bramlet/AppData/AppDataTypes.h>
#include <Bramlet/AppData/Data/Entries/EntryCategory.h>

#include <QAtomicInteger>
#include <QMetaType>
#include <QString>

namespace Bramlet::AppData::Data::Entries {

// The description of an entry, the part that a storage keeps.
class EntrySerializeInformation
{
public:
    EntrySerializeInformation();
    EntrySerializeInformation(const QString &name, const QString &classification,
                              const EntryCategory &category, const QString &storageName,
                              const PersistenceType &persistence, const quint64 &capacity);
    EntrySerializeInformation(const EntrySerializeInformation &other);
    EntrySerializeInformation &operator=(const EntrySerializeInformation &other);
    virtual ~EntrySerializeInformation();

    QString name;
    QString classification;
    EntryCategory category;
    QString storageName;
    PersistenceType persistence = UnknownPersistence;
    // The most elements the entry keeps; 0 means no limit.
    quint64 capacity = 0;
    // Overwrites of a full entry and linked children.
    quint64 overwriteCounter = 0;
    // Element creations under way, kept by the elements create task.
    QAtomicInteger<qint32> pendingCreates;
};

} // namespace Bramlet::AppData::Data::Entries

Q_DECLARE_METATYPE(Bramlet::AppData::Data::Entries::EntrySerializeInformation)
