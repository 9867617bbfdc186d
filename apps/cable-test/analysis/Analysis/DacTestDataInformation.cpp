/*
 * Holds the shots of a test in time order, with lookups by shot uuid and by entry uuid, and the
 * entry uuids of other categories. Copies of the object share one shot table until one of them
 * adds shots, which then takes a table of its own. Each object guards its members with its own
 * mutex, and elements are fetched from the repository after that mutex is released, using uuids
 * copied under it.
 */
#include "Analysis/DacTestDataInformation.h"

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <QMutexLocker>

#include <algorithm>

namespace Analysis {
namespace {

// An empty uuid or a missing repository gives null, so callers test only the result.
std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>
TestDataEntryByUuid(const QString &entryUuid)
{
    const auto appData = Utilities::GetAppDataRepositoryInterface();
    if (!appData || entryUuid.isEmpty())
        return nullptr;
    return appData->getDataEntryInterface()->getDataEntryByUuid(entryUuid);
}

} // namespace

// The table is allocated at once: the other methods dereference shots without a null check.
DacTestDataInformation::DacTestDataInformation() : mutex(QMutex::Recursive), shots(new ShotTable)
{}

// The source is locked while it is copied: it may be filled by another thread at the time.
DacTestDataInformation::DacTestDataInformation(const DacTestDataInformation &other)
    : mutex(QMutex::Recursive)
{
    QMutexLocker lock(&other.mutex);
    shots = other.shots;
    entryUuidsByCategory = other.entryUuidsByCategory;
}

// The two mutexes are held one after the other, never together. With both held, one thread running
// a = b and another running b = a could wait for each other forever.
DacTestDataInformation &DacTestDataInformation::operator=(const DacTestDataInformation &other)
{
    if (this == &other)
        return *this;
    QExplicitlySharedDataPointer<ShotTable> otherShots;
    QHash<QString, QStringList> otherCategories;
    {
        QMutexLocker lock(&other.mutex);
        otherShots = other.shots;
        otherCategories = other.entryUuidsByCategory;
    }
    QMutexLocker lock(&mutex);
    shots = std::move(otherShots);
    entryUuidsByCategory = std::move(otherCategories);
    return *this;
}

DacTestDataInformation::~DacTestDataInformation() = default;

// Gives the table for writing, copying it first when another object shares it. Call it with the
// mutex held and before any change, or the change would show up in the copies. After one copy,
// further additions work in place until the object is copied again.
DacTestDataInformation::ShotTable &DacTestDataInformation::ownTable()
{
    // Acquiring: a copy that another thread read and let go of is done with it before the table
    // changes in place. The copy's hashes get nodes of their own; their keys never change.
    if (shots->ref.loadAcquire() != 1) {
        auto *own = new ShotTable(*shots);
        own->positions.detach();
        own->shotUuidsByEntry.detach();
        shots = own;
    }
    return *shots;
}

// A shot without a uuid or an entry uuid is ignored. A uuid that is already known still adds a
// record, and getShotCount counts both.
void DacTestDataInformation::addShot(const ShotRecord &shot)
{
    if (shot.uuid.isEmpty() || shot.entryUuid.isEmpty())
        return;
    QMutexLocker lock(&mutex);
    ShotTable &table = ownTable();
    // upper_bound needs the records sorted, which both adding methods maintain. With time stamps
    // 10, 20, 20, 30 a new shot at 20 gets at = 3, behind its equals and before 30.
    std::vector<ShotRecord> &records = table.records;
    // Shots come in by time as a rule: the record goes behind those of the same time stamp, at
    // the end without moving any other.
    const int at = int(std::upper_bound(records.begin(), records.end(), shot) - records.begin());
    records.insert(records.begin() + at, shot);
    // The first records of the uuids behind it moved one place on.
    for (int position = at + 1; position < int(records.size()); ++position) {
        int &first = table.positions[records[position].uuid];
        if (first == position - 1)
            first = position;
    }
    const auto known = table.positions.find(shot.uuid);
    if (known == table.positions.end() || known.value() > at)
        table.positions.insert(shot.uuid, at);
    table.shotUuidsByEntry[shot.entryUuid].append(shot.uuid);
}

// Meant for many shots at a time: the whole batch goes in under one lock, with one sort and one
// rebuild of the positions instead of a shift per shot.
void DacTestDataInformation::addShots(const QList<ShotRecord> &added)
{
    QMutexLocker lock(&mutex);
    ShotTable &table = ownTable();
    std::vector<ShotRecord> &records = table.records;
    records.reserve(records.size() + size_t(added.size()));
    for (const ShotRecord &shot : added) {
        if (shot.uuid.isEmpty() || shot.entryUuid.isEmpty())
            continue;
        records.push_back(shot);
        // These lists keep the order of arrival, not the order of time.
        table.shotUuidsByEntry[shot.entryUuid].append(shot.uuid);
    }
    // One sort for all of them; records of the same time stamp keep the order they came in.
    std::stable_sort(records.begin(), records.end());
    table.positions.clear();
    table.positions.reserve(int(records.size()));
    // Walking upwards and inserting only unknown uuids keeps the earliest record of each: for a,
    // b, a the positions are a = 0 and b = 1.
    for (int position = 0; position < int(records.size()); ++position) {
        if (!table.positions.contains(records[position].uuid))
            table.positions.insert(records[position].uuid, position);
    }
}

// Nothing is checked here: a uuid added twice yields its elements twice in getElements, and an
// empty one is passed over there. The shot table is untouched, so ownTable is not needed.
void DacTestDataInformation::addCategoryEntry(const QString &category, const QString &entryUuid)
{
    QMutexLocker lock(&mutex);
    entryUuidsByCategory[category].append(entryUuid);
}

int DacTestDataInformation::getShotCount() const
{
    QMutexLocker lock(&mutex);
    return int(shots->records.size());
}

QStringList DacTestDataInformation::getShotUuids() const
{
    QMutexLocker lock(&mutex);
    QStringList uuids;
    uuids.reserve(int(shots->records.size()));
    for (const ShotRecord &shot : shots->records)
        uuids.append(shot.uuid);
    return uuids;
}

// Takes no lock itself, so the caller must hold the mutex. The pointer leads into the record
// vector and is valid only until records are added or the table is replaced; callers copy what
// they need before they unlock.
const DacTestDataInformation::ShotRecord *
DacTestDataInformation::findShot(const QString &shotUuid) const
{
    const auto found = shots->positions.constFind(shotUuid);
    return found == shots->positions.cend() ? nullptr : &shots->records[found.value()];
}

bool DacTestDataInformation::containsShot(const QString &shotUuid) const
{
    QMutexLocker lock(&mutex);
    return findShot(shotUuid) != nullptr;
}

CommonDRELM::Entries::Test::ShotV1 DacTestDataInformation::getShot(const QString &shotUuid) const
{
    QMutexLocker lock(&mutex);
    const ShotRecord *shot = findShot(shotUuid);
    return shot ? shot->instance : CommonDRELM::Entries::Test::ShotV1();
}

// An unknown shot gives 0; use containsShot where that must be told from a stored 0.
qint64 DacTestDataInformation::getShotTimestamp(const QString &shotUuid) const
{
    QMutexLocker lock(&mutex);
    const ShotRecord *shot = findShot(shotUuid);
    return shot ? shot->timestamp : 0;
}

// Null when the shot is unknown or its entry cannot be found.
DacTestDataInformation::ElementPtr
DacTestDataInformation::getShotElement(const QString &shotUuid) const
{
    QString entryUuid;
    {
        QMutexLocker lock(&mutex);
        if (const ShotRecord *shot = findShot(shotUuid))
            entryUuid = shot->entryUuid;
    }
    const auto entry = TestDataEntryByUuid(entryUuid);
    return entry ? entry->getQueryInterface()->getDataElementByUuid(shotUuid) : nullptr;
}

// Each entry uuid comes once, in no particular order, since these are the keys of a hash.
QStringList DacTestDataInformation::getShotEntryUuids() const
{
    QMutexLocker lock(&mutex);
    return shots->shotUuidsByEntry.keys();
}

QHash<QString, QStringList> DacTestDataInformation::getCategoryEntries() const
{
    QMutexLocker lock(&mutex);
    return entryUuidsByCategory;
}

QList<DacTestDataInformation::ElementPtr>
DacTestDataInformation::getElements(const QString &category) const
{
    QStringList entryUuids;
    {
        QMutexLocker lock(&mutex);
        // value() gives an empty list for an unknown category without adding it to the hash.
        entryUuids = entryUuidsByCategory.value(category);
    }
    QList<ElementPtr> elements;
    for (const QString &entryUuid : qAsConst(entryUuids)) {
        if (const auto entry = TestDataEntryByUuid(entryUuid))
            elements += entry->getQueryInterface()->getDataElements(
                Bramlet::AppData::ActiveElements,
                Bramlet::AppData::Interfaces::DataEntryQueryInterface::PassThroughFilter());
    }
    return elements;
}

// A test with category entries but no shots does not count as empty.
bool DacTestDataInformation::isEmpty() const
{
    QMutexLocker lock(&mutex);
    return shots->records.empty() && entryUuidsByCategory.isEmpty();
}

} // namespace Analysis
