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

// The source is locked while it is copied: it may be filled by another thread at the time.
DacTestDataInformation::DacTestDataInformation(const DacTestDataInformation &other)
    : mutex(QMutex::Recursive)
{
    QMutexLocker lock(&other.mutex);
    shots = other.shots;
    shotUuidsByEntry = other.shotUuidsByEntry;
    entryUuidsByCategory = other.entryUuidsByCategory;
}

DacTestDataInformation &DacTestDataInformation::operator=(const DacTestDataInformation &other)
{
    if (this == &other)
        return *this;
    QList<ShotRecord> otherShots;
    QHash<QString, QStringList> otherShotUuids;
    QHash<QString, QStringList> otherCategories;
    {
        QMutexLocker lock(&other.mutex);
        otherShots = other.shots;
        otherShotUuids = other.shotUuidsByEntry;
        otherCategories = other.entryUuidsByCategory;
    }
    QMutexLocker lock(&mutex);
    shots = std::move(otherShots);
    shotUuidsByEntry = std::move(otherShotUuids);
    entryUuidsByCategory = std::move(otherCategories);
    return *this;
}

DacTestDataInformation::~DacTestDataInformation() = default;

void DacTestDataInformation::addShot(const ShotRecord &shot)
{
    if (shot.uuid.isEmpty() || shot.entryUuid.isEmpty())
        return;
    QMutexLocker lock(&mutex);
    // Copies made in other threads share the lists' records; Qt tells a shared list from an
    // unshared one without ordering, so the records are sorted in a list of their own, never in
    // place in one that a copy may still be reading.
    QList<ShotRecord> sorted = shots;
    sorted.append(shot);
    std::stable_sort(sorted.begin(), sorted.end());
    shots = sorted;
    QHash<QString, QStringList> byEntry = shotUuidsByEntry;
    byEntry[shot.entryUuid].append(shot.uuid);
    shotUuidsByEntry = byEntry;
}

void DacTestDataInformation::addCategoryEntry(const QString &category, const QString &entryUuid)
{
    QMutexLocker lock(&mutex);
    entryUuidsByCategory[category].append(entryUuid);
}

int DacTestDataInformation::getShotCount() const
{
    QMutexLocker lock(&mutex);
    return shots.size();
}

QStringList DacTestDataInformation::getShotUuids() const
{
    QMutexLocker lock(&mutex);
    QStringList uuids;
    uuids.reserve(shots.size());
    for (const ShotRecord &shot : shots)
        uuids.append(shot.uuid);
    return uuids;
}

const DacTestDataInformation::ShotRecord *
DacTestDataInformation::findShot(const QString &shotUuid) const
{
    const auto found = std::find_if(shots.cbegin(), shots.cend(),
                                    [&](const ShotRecord &shot) { return shot.uuid == shotUuid; });
    return found == shots.cend() ? nullptr : &*found;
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
    return shots.isEmpty() && entryUuidsByCategory.isEmpty();
}

} // namespace Analysis
