#include "EntrySerializeInformation.h"

namespace Bramlet::AppData::Data::Entries {

EntrySerializeInformation::EntrySerializeInformation() : pendingCreates(0)
{}

EntrySerializeInformation::EntrySerializeInformation(
    const QString &name, const QString &classification, const EntryCategory &category,
    const QString &storageName, const PersistenceType &persistence, const quint64 &capacity)
    : name(name)
    , classification(classification)
    , category(category)
    , storageName(storageName)
    , persistence(persistence)
    , capacity(capacity)
    , pendingCreates(0)
{}

EntrySerializeInformation::EntrySerializeInformation(const EntrySerializeInformation &other)
    : name(other.name)
    , classification(other.classification)
    , category(other.category)
    , storageName(other.storageName)
    , persistence(other.persistence)
    , capacity(other.capacity)
    , overwriteCounter(other.overwriteCounter)
    , pendingCreates(other.pendingCreates.loadAcquire())
{}

EntrySerializeInformation &
EntrySerializeInformation::operator=(const EntrySerializeInformation &other)
{
    if (this != &other) {
        name = other.name;
        classification = other.classification;
        category = other.category;
        storageName = other.storageName;
        persistence = other.persistence;
        capacity = other.capacity;
        overwriteCounter = other.overwriteCounter;
        pendingCreates.storeRelease(other.pendingCreates.loadAcquire());
    }
    return *this;
}

EntrySerializeInformation::~EntrySerializeInformation() = default;

} // namespace Bramlet::AppData::Data::Entries
