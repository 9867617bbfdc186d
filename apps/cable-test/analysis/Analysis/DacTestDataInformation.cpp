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

std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>
TestDataEntryByUuid(const QString &entryUuid)
{
    const auto appData = Utilities::GetAppDataRepositoryInterface();
    if (!appData || entryUuid.isEmpty())
        return nullptr;
    return appData->getDataEntryInterface()->getDataEntryByUuid(entryUuid);
}

} // namespace

DacTestDataInformation::DacTestDataInformation() : mutex(QMutex::Recursive)
{}

// The source is locked while it is copied: it may be filled by another thread at the time. The
// copy takes containers of its own, so that neither side changes data the other still shares.
DacTestDataInformation::DacTestDataInformation(const DacTestDataInformation &other)
    : mutex(QMutex::Recursive)
{
    QMutexLocker lock(&other.mutex);
    shots = other.shots;
    positions = other.positions;
    positions.detach();
    shotUuidsByEntry = other.shotUuidsByEntry;
    shotUuidsByEntry.detach();
    entryUuidsByCategory = other.entryUuidsByCategory;
    entryUuidsByCategory.detach();
}

DacTestDataInformation &DacTestDataInformation::operator=(const DacTestDataInformation &other)
{
    if (this == &other)
        return *this;
    DacTestDataInformation copy(other);
    QMutexLocker lock(&mutex);
    shots = std::move(copy.shots);
    positions = std::move(copy.positions);
    shotUuidsByEntry = std::move(copy.shotUuidsByEntry);
    entryUuidsByCategory = std::move(copy.entryUuidsByCategory);
    return *this;
}

DacTestDataInformation::~DacTestDataInformation() = default;

void DacTestDataInformation::addShot(const ShotRecord &shot)
{
    if (shot.uuid.isEmpty() || shot.entryUuid.isEmpty())
        return;
    QMutexLocker lock(&mutex);
    // Shots come in by time as a rule: the record goes behind those of the same time stamp, at
    // the end without moving any other.
    const int at = int(std::upper_bound(shots.begin(), shots.end(), shot) - shots.begin());
    shots.insert(shots.begin() + at, shot);
    // The first records of the uuids behind it moved one place on.
    for (int position = at + 1; position < int(shots.size()); ++position) {
        int &first = positions[shots[position].uuid];
        if (first == position - 1)
            first = position;
    }
    const auto known = positions.find(shot.uuid);
    if (known == positions.end() || known.value() > at)
        positions.insert(shot.uuid, at);
    shotUuidsByEntry[shot.entryUuid].append(shot.uuid);
}

void DacTestDataInformation::addShots(const QList<ShotRecord> &added)
{
    QMutexLocker lock(&mutex);
    shots.reserve(shots.size() + size_t(added.size()));
    for (const ShotRecord &shot : added) {
        if (shot.uuid.isEmpty() || shot.entryUuid.isEmpty())
            continue;
        shots.push_back(shot);
        shotUuidsByEntry[shot.entryUuid].append(shot.uuid);
    }
    // One sort for all of them; records of the same time stamp keep the order they came in.
    std::stable_sort(shots.begin(), shots.end());
    positions.clear();
    positions.reserve(int(shots.size()));
    for (int position = 0; position < int(shots.size()); ++position) {
        if (!positions.contains(shots[position].uuid))
            positions.insert(shots[position].uuid, position);
    }
}

void DacTestDataInformation::addCategoryEntry(const QString &category, const QString &entryUuid)
{
    QMutexLocker lock(&mutex);
    entryUuidsByCategory[category].append(entryUuid);
}

int DacTestDataInformation::getShotCount() const
{
    QMutexLocker lock(&mutex);
    return int(shots.size());
}

QStringList DacTestDataInformation::getShotUuids() const
{
    QMutexLocker lock(&mutex);
    QStringList uuids;
    uuids.reserve(int(shots.size()));
    for (const ShotRecord &shot : shots)
        uuids.append(shot.uuid);
    return uuids;
}

const DacTestDataInformation::ShotRecord *
DacTestDataInformation::findShot(const QString &shotUuid) const
{
    const auto found = positions.constFind(shotUuid);
    return found == positions.cend() ? nullptr : &shots[found.value()];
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

qint64 DacTestDataInformation::getShotTimestamp(const QString &shotUuid) const
{
    QMutexLocker lock(&mutex);
    const ShotRecord *shot = findShot(shotUuid);
    return shot ? shot->timestamp : 0;
}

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

QStringList DacTestDataInformation::getShotEntryUuids() const
{
    QMutexLocker lock(&mutex);
    return shotUuidsByEntry.keys();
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

bool DacTestDataInformation::isEmpty() const
{
    QMutexLocker lock(&mutex);
    return shots.empty() && entryUuidsByCategory.isEmpty();
}

} // namespace Analysis
