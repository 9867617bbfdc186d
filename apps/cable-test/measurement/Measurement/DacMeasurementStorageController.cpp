/*
 * Opens, prepares and closes the storage that a device measures into, driven by requests read from
 * the configuration. A create request leads to createStorage, the storage monitor then reports
 * loading and loaded, and prepareLoadedStorage with finishPreparing adds the entries and publishes
 * the outcome. The state lives in m_request, which is guarded by a mutex and published as a copy
 * after each step. Requests and catalogue selections that arrive on the controller's thread during
 * preparation are queued and run afterwards. Selected catalogue elements are copied into the open
 * storage, so the file carries its own data.
 */
#include "Measurement/DacMeasurementStorageController.h"

#include <Catalog/CatalogAttributes.h>
#include <Catalog/DacCatalogStorage.h>
#include <DacUtils/ConfigurationValues.h>
#include <DacUtils/DeletedLater.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/Entries/Calibration/DacTdrCalibrationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>
#include <CommonDRELM/Entries/Test/DacResultV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Entries/Test/TestShotReferenceV1.h>
#include <CommonDRELM/Entries/Test/TestV1.h>

#include <Shared/GuiContexts/Type.h>
#include <Shared/Logging/Log.h>

#include <Utilities/BindingNotificationWrapper.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/StorageInterface.h>
#include <Bramlet/AppData/Interfaces/StorageQueryInterface.h>
#include <Bramlet/AppData/Storages/StorageCreateData.h>

#include <QFileInfo>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>

#include <utility>

namespace Measurement {

namespace {

// The prepared entries share this one name; their classification tells them apart.
const QString cStorageControllerEntryName = CommonDRELM::StorageEntryName;
const QString cStorageControllerCatalog = QStringLiteral("catalog");
// Upper limit for one wait on entries that are still loading, in milliseconds.
constexpr qint64 cStorageControllerEntryWaitMs = 5000;

// Maps an entry's uuid to its classification and name, in that order. A null storage or a storage
// without a query interface gives an empty map.
QHash<QString, QPair<QString, QString>> StorageControllerEntryInformation(
    const std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface> &storage)
{
    QHash<QString, QPair<QString, QString>> information;
    const auto query = storage ? storage->getQueryInterface() : nullptr;
    if (query)
        query->getDataEntriesInformation(information);
    return information;
}

// Searches by value, so it walks the whole hash in the worst case. Hash order is arbitrary: if two
// entries shared classification and name, either could be returned. No match gives a null string.
QString StorageControllerFindEntry(const QHash<QString, QPair<QString, QString>> &information,
                                   const QString &classification, const QString &name)
{
    for (auto it = information.cbegin(); it != information.cend(); ++it)
        if (it.value().first == classification && it.value().second == name)
            return it.key();
    return QString();
}

} // namespace

using Request = DacUtils::StorageContainerRequest;

// The monitor starts without a storage name; createStorage gives it one.
DacMeasurementStorageController::DacMeasurementStorageController(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QString &deviceIdentification)
    : QObject(nullptr)
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, deviceIdentification)
    , m_bindings(DacUtils::MakeDeletedLater<Utilities::BindingNotificationWrapper>())
    , m_storageMonitor(std::make_shared<Utilities::StorageMonitor>(QString(), nullptr))
{
    // Queued: the monitor reports inside its lock, and preparing a storage waits for repository
    // tasks whose reports take that lock.
    connect(m_storageMonitor.get(), &Utilities::StorageMonitor::loadStatusChanged, this,
            &DacMeasurementStorageController::onLoadStatusChanged, Qt::QueuedConnection);
}

DacMeasurementStorageController::~DacMeasurementStorageController()
{
    // No report may reach the controller once it is going.
    disconnect(m_storageMonitor.get(), nullptr, this, nullptr);
    // The connection's end and the program's close let go of the file: it is closed complete
    // in itself before the controller is gone.
    const QString storageName = openStorageName();
    // Nothing is open, so there is nothing to close. The name was read before the monitor is
    // released below, because openStorageName may have to ask the monitor for it.
    if (storageName.isEmpty())
        return;
    m_storageMonitor->uninitializeStorageMonitor();
    const auto appData = getAppData();
    if (!appData || !appData->getStorageInterface()->removeStorage(
                        storageName, Bramlet::Notification::PostDelete))
        MODULE_LOG().warning()
            << "DacMeasurementStorageController::~DacMeasurementStorageController()"
               " could not close storage="
            << storageName;
}

// If one of these cannot be copied, createDataEntries reports the storage as not prepared.
const QStringList &DacMeasurementStorageController::RequiredCatalogElements()
{
    static const QStringList names{QStringLiteral("procedure"), QStringLiteral("location"),
                                   QStringLiteral("tester"), QStringLiteral("cable")};
    return names;
}

// Copied when selected; a failure here does not count against the storage.
const QStringList &DacMeasurementStorageController::OptionalCatalogElements()
{
    static const QStringList names{QStringLiteral("customer")};
    return names;
}

// Puts the SQLite settings into the query part of the URL. In WAL mode recent commits sit in a
// "-wal" file beside the database, the file createStorage looks for; the option for closing names
// DELETE, the mode without such a log.
QUrl DacMeasurementStorageController::WritingConnection(const QString &path)
{
    QUrl url = Catalog::DacCatalogStorage::StorageUrl(path);
    url.setQuery(QStringLiteral(
        "pragma_journal_mode=WAL&pragma_synchronous=FULL&journal_mode_at_close=DELETE&"
        "cache_size_while_writing=-256"));
    return url;
}

bool DacMeasurementStorageController::initializeStorageController()
{
    // Publishes a defined starting state before the bindings can bring in the first request.
    setStatus(Request::eDeleted);
    publishRequest();
    // The bindings go later than the controller: a delivery already queued finds it gone.
    const QPointer<DacMeasurementStorageController> self(this);
    m_bindings->addBinding<Request>(
        std::function<void(const Request &)>([self](const Request &request) {
            // Tested twice on purpose: here when the value is delivered, and again inside the
            // action, which may run much later from the deferred list.
            if (self)
                self->runOrDefer([self, request] {
                    if (self)
                        self->storageRequest(request);
                });
        }),
        joinPath(getRequestContext(Shared::GuiContexts::Modules), {cStorageControllerCatalog}));
    for (const QString &name : RequiredCatalogElements() + OptionalCatalogElements()) {
        m_bindings->addIdentifiedBinding<QString>(
            name,
            [self](const QString &idName, const QString &value) {
                // An empty value means no element is selected, and what was copied before stays in
                // the storage.
                if (!self || value.isEmpty())
                    return;
                self->runOrDefer([self, idName, value] {
                    if (self)
                        self->copyWhenLoaded(idName, value);
                });
            },
            catalogPath(name, QStringLiteral("current")));
    }
    return true;
}

// Holds an action back while a storage is being prepared. A delete request that arrives then would
// otherwise close the storage under the entries being created. Calls from another thread are not
// queued and run at once.
void DacMeasurementStorageController::runOrDefer(const std::function<void()> &action)
{
    if (m_preparing && QThread::currentThread() == thread()) {
        m_deferred.append(action);
        return;
    }
    action();
}

bool DacMeasurementStorageController::hasCurrentStorage() const
{
    return !getCurrentStorageName().isEmpty();
}

// Empty from the start of a creation until the first load report supplies the name. Takes the
// mutex itself, so it must not be called with the lock held.
QString DacMeasurementStorageController::getCurrentStorageName() const
{
    QMutexLocker locker(&m_mutex);
    return m_request.getStorageName();
}

void DacMeasurementStorageController::storageRequest(const Request &request)
{
    // An invalid request is logged and dropped, and the current state stays as it is.
    if (!request.isValid()) {
        MODULE_LOG().warning()
            << "DacMeasurementStorageController::storageRequest() retrieved invalid request="
            << request.toString();
        return;
    }
    switch (request.getStorageStatus()) {
    case Request::eCreate:
        createStorage(request.getStorageUrl());
        break;
    case Request::eDelete:
        removeStorage();
        break;
    // The remaining statuses describe progress and ask for nothing.
    default:
        break;
    }
}

// Starts the creation; the entries follow later, from the monitor's reports. The return value says
// whether createStorage of the repository succeeded, so it is false too when an existing storage
// of that name is followed instead.
bool DacMeasurementStorageController::createStorage(const QUrl &url)
{
    // Two storages of one device would leave the first one open and unreachable.
    if (!openStorageName().isEmpty())
        removeStorage();
    {
        QMutexLocker locker(&m_mutex);
        // An emptied name makes hasCurrentStorage answer false until the new storage reports, so
        // no catalogue element is copied in the meantime.
        m_request.setStorageName(QString());
        m_request.setStorageUrl(url);
        m_request.setStorageStatus(Request::eCreating);
    }
    // Called outside the block above because publishRequest locks the same mutex.
    publishRequest();

    // The same file always gets the same name, as the catalogue names its file.
    const QString storageName =
        Catalog::DacCatalogStorage::StorageName(url.path(QUrl::FullyDecoded));
    const auto appData = getAppData();
    // The analysis reads a file left with its log beside it without writing to it: the
    // measurement opens the file for writing itself, which makes it whole.
    if (appData && QFileInfo::exists(url.path(QUrl::FullyDecoded) + QStringLiteral("-wal")) &&
        appData->getStorageInterface()->getStorage(storageName))
        appData->getStorageInterface()->removeStorage(storageName,
                                                      Bramlet::Notification::PostDelete);
    // Set up before the creation starts, so that the load reports of the new storage are not
    // missed.
    m_storageMonitor->initializeStorageMonitor(storageName);

    Bramlet::AppData::Storages::StorageConnectionOptions options;
    options.connectionMode = Bramlet::AppData::Storages::Create;
    options.loadDataHint = Bramlet::AppData::LoadData;
    options.connectionData = WritingConnection(url.path(QUrl::FullyDecoded));
    // Waiting for the end of the creation: its answer then says whether the storage is there.
    if (appData &&
        appData->getStorageInterface()->createStorage(url.scheme(), storageName, options,
                                                      Bramlet::Notification::PostCreate, QString()))
        return true;
    MODULE_LOG().warning() << "DeviceOverview::createStorage() could not create storage for file="
                           << url.toString();
    // A storage of that name that is there already is followed and prepared all the same; without
    // one the screens learn that nothing is open.
    if (!m_storageMonitor->getStorage()) {
        m_storageMonitor->uninitializeStorageMonitor();
        setStatus(Request::eDeleted);
        publishRequest();
    }
    return false;
}

// Arrives through the event loop, so the storage may have changed since the report was made. The
// status is therefore checked against the monitor's present one.
void DacMeasurementStorageController::onLoadStatusChanged(
    Utilities::StorageMonitor::LoadStatus loadStatus)
{
    using Monitor = Utilities::StorageMonitor;
    if (loadStatus != Monitor::Loading && loadStatus != Monitor::Loaded)
        return;
    // Reports queued before a removal or a newer change are stale: a current one follows.
    const auto storage = m_storageMonitor->getStorage();
    if (!storage || m_storageMonitor->getLoadStatus() != loadStatus)
        return;
    const QString storageName = storage->getName();
    {
        QMutexLocker locker(&m_mutex);
        // A second Loaded report for the same storage ends here; otherwise its entries would be
        // prepared twice.
        if (loadStatus == Monitor::Loaded && m_request.getStorageStatus() == Request::eLoaded &&
            m_request.getStorageName() == storageName)
            return;
        m_request.setStorageStatus(loadStatus == Monitor::Loading ? Request::eLoading
                                                                  : Request::eLoaded);
        // Fills the gap left by createStorage, which empties the name.
        if (m_request.getStorageName().isEmpty())
            m_request.setStorageName(storageName);
    }
    // Loaded is not published yet. Listeners learn of it from finishPreparing, when the entries
    // and their paths are in place.
    if (loadStatus == Monitor::Loaded) {
        prepareLoadedStorage(storage);
        return;
    }
    publishRequest();
    runDeferred();
}

void DacMeasurementStorageController::prepareLoadedStorage(
    const std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface> &storage)
{
    // Set before the wait begins, so requests delivered during it go to the deferred list.
    m_preparing = true;
    const auto appData = getAppData();
    // Those who write into the entries look for them in the repository: the entries of a reopened
    // file that are still loading are awaited before the storage is prepared.
    CommonDRELM::DAC::utils::AwaitDataEntries(
        this, appData ? appData->getDataEntryInterface() : nullptr, storage,
        preparedEntryUuids(StorageControllerEntryInformation(storage)),
        cStorageControllerEntryWaitMs, Bramlet::AppData::LoadNoData,
        [this, storageName = storage->getName()](const auto &, bool) {
            finishPreparing(storageName);
        });
}

void DacMeasurementStorageController::finishPreparing(const QString &storageName)
{
    // The monitor is asked again, because the lambda carried the name alone and the storage may
    // have been closed or replaced during the wait. The outcome of the wait itself is not
    // consulted.
    const auto storage = m_storageMonitor->getStorage();
    // A file closed while its entries loaded is not prepared.
    if (storage && storage->getName() == storageName) {
        if (createDataEntries()) {
            QString name;
            QString url;
            {
                // Copies both values under the lock and writes them after it is released, so
                // listeners are not called with the mutex held.
                QMutexLocker locker(&m_mutex);
                name = m_request.getStorageName();
                url = m_request.getStorageUrl().toString();
            }
            writeValue(
                devicePath({cStorageControllerCatalog, QStringLiteral("current_dac_storage")}),
                name, Bramlet::Notification::AnyUpdatePoint);
            writeValue(
                devicePath({cStorageControllerCatalog, QStringLiteral("current_dac_storage_url")}),
                url, Bramlet::Notification::AnyUpdatePoint);
        } else {
            // The storage paths are not written in this case, and the status published below is
            // eDelete instead of eLoaded.
            setStatus(Request::eDelete);
            MODULE_LOG().warning() << "DacMeasurementStorageController::onLoadStatusChanged() "
                                      "failed to create data entries in storage";
        }
    }
    // Cleared before the deferred actions run: a delivery that arrives during them then runs
    // directly. Publishing comes in between, so listeners see the result of this storage before,
    // say, a deferred removal changes the status again.
    m_preparing = false;
    publishRequest();
    runDeferred();
}

void DacMeasurementStorageController::runDeferred()
{
    // Empties the member before the loop. An action that leads to new deferrals appends them to a
    // fresh list and leaves the one being walked unchanged.
    const QList<std::function<void()>> deferred = std::exchange(m_deferred, {});
    for (const auto &action : deferred)
        action();
}

bool DacMeasurementStorageController::removeStorage()
{
    // Must be read before the monitor is released, since the monitor can be the only one that
    // knows the name.
    const QString storageName = openStorageName();
    setStatus(Request::eDeleting);
    publishRequest();
    m_storageMonitor->uninitializeStorageMonitor();
    // Both paths are emptied before the storage is removed, so readers stop finding it while it is
    // being closed.
    writeValue(devicePath({cStorageControllerCatalog, QStringLiteral("current_dac_storage")}),
               QString(), Bramlet::Notification::AnyUpdatePoint);
    writeValue(devicePath({cStorageControllerCatalog, QStringLiteral("current_dac_storage_url")}),
               QString(), Bramlet::Notification::AnyUpdatePoint);
    const auto appData = getAppData();
    const bool removed = appData && appData->getStorageInterface()->removeStorage(
                                        storageName, Bramlet::Notification::PostDelete);
    if (!removed)
        MODULE_LOG().warning()
            << "DacMeasurementStorageController::removeStorage() could not remove storage="
            << storageName;
    // Published in either case; a failed removal shows in the log and in the return value.
    setStatus(Request::eDeleted);
    publishRequest();
    return removed;
}

// Copies the selected catalogue elements and makes sure the measurement's own entries exist. Used
// by finishPreparing once the storage is loaded.
bool DacMeasurementStorageController::createDataEntries()
{
    const auto storage = m_storageMonitor->getStorage();
    if (!storage) {
        MODULE_LOG().warning()
            << "DacMeasurementStorageController::createDataEntries() storage not available";
        return false;
    }
    // One snapshot of the storage's entries serves the six lookups below. A reopened file already
    // has its entries and they are reused.
    const EntryInformation information = StorageControllerEntryInformation(storage);
    const QString storageName = storage->getName();

    bool prepared = true;
    // The call stands left of && so that it runs even after an earlier failure. If "location"
    // fails, "tester" and "cable" are still copied and the result is false.
    for (const QString &name : RequiredCatalogElements())
        prepared = copyElementToDestinationEntry(
                       name, readText(catalogPath(name, QStringLiteral("current")))) &&
                   prepared;
    for (const QString &name : OptionalCatalogElements())
        copyElementToDestinationEntry(name, readText(catalogPath(name, QStringLiteral("current"))));

    using namespace CommonDRELM::Entries;
    // Same pattern as above: a failed entry does not keep the following ones from being created.
    prepared =
        ensurePreparedEntry<Test::TestV1>(QStringLiteral("test"), information, storageName) &&
        prepared;
    prepared =
        ensurePreparedEntry<Test::ShotV1>(QStringLiteral("shot"), information, storageName) &&
        prepared;
    prepared = ensurePreparedEntry<Results::Space2D::DacRawDataV1>(QStringLiteral("raw_data"),
                                                                   information, storageName) &&
               prepared;
    prepared = ensurePreparedEntry<Calibration::DacTdrCalibrationV1>(QStringLiteral("tdr"),
                                                                     information, storageName) &&
               prepared;
    prepared = ensurePreparedEntry<Test::TestShotReferenceV1>(QStringLiteral("test_shot_reference"),
                                                              information, storageName) &&
               prepared;
    // The analysis result of every shot, kept with the shot in the file.
    prepared = ensurePreparedEntry<Test::DacResultV1>(QStringLiteral("result"), information,
                                                      storageName) &&
               prepared;
    return prepared;
}

// Finds the entry of this type in the storage or adds it, then records its uuid in the device's
// selection. Returns false if there is no entry in the end.
template<typename Entry>
bool DacMeasurementStorageController::ensurePreparedEntry(const QString &idName,
                                                          const EntryInformation &information,
                                                          const QString &storageName)
{
    QString uuid =
        StorageControllerFindEntry(information, Entry::Category(), cStorageControllerEntryName);
    const auto appData = getAppData();
    if (uuid.isEmpty()) {
        // Classification and name repeat the two values searched for above, so the next opening of
        // the file finds this entry instead of adding another.
        const QHash<QString, QVariant> specification{
            {QStringLiteral("classification"), Entry::Category()},
            {QStringLiteral("name"), cStorageControllerEntryName},
            {QStringLiteral("category_type"), QVariant::fromValue(Bramlet::AppData::Custom)},
            {QStringLiteral("category_detail"),
             QStringLiteral("%1_%2").arg(Entry::Category(), Entry::Version())},
            {QStringLiteral("persistence"), QVariant::fromValue(Bramlet::AppData::Persistent)},
            {QStringLiteral("capacity"), 0}};
        const auto entry =
            appData
                ? appData->getDataEntryInterface()->addDataEntryExtended(storageName, specification)
                : nullptr;
        if (entry)
            uuid = entry->getUuid();
    }
    // Written even when empty, so the path does not go on naming the entry of an earlier storage.
    writeValue(selectionPath(idName, Catalog::Attributes::cEntry), uuid,
               Bramlet::Notification::AnyUpdatePoint);
    return !uuid.isEmpty();
}

// Lists the entries already in the file that preparation will touch. The classifications have to
// match the ensurePreparedEntry calls in createDataEntries; a type added there and not here would
// not be awaited. Entries that do not exist yet are left out, so a wait for them cannot arise.
QStringList DacMeasurementStorageController::preparedEntryUuids(const EntryInformation &information)
{
    using namespace CommonDRELM::Entries;
    QStringList uuids;
    for (const QString &classification :
         {Test::TestV1::Category(), Test::ShotV1::Category(),
          Results::Space2D::DacRawDataV1::Category(), Calibration::DacTdrCalibrationV1::Category(),
          Test::TestShotReferenceV1::Category(), Test::DacResultV1::Category()}) {
        const QString uuid =
            StorageControllerFindEntry(information, classification, cStorageControllerEntryName);
        if (!uuid.isEmpty())
            uuids.append(uuid);
    }
    for (const QString &idName : RequiredCatalogElements() + OptionalCatalogElements()) {
        const QString uuid = destinationEntryUuid(idName);
        if (!uuid.isEmpty())
            uuids.append(uuid);
    }
    return uuids;
}

// Goes from the catalogue's source entry to its counterpart in the open storage, matched by
// classification and name. Empty if the source is not in the repository or the storage has no such
// entry yet.
QString DacMeasurementStorageController::destinationEntryUuid(const QString &idName)
{
    const auto appData = getAppData();
    const auto entries = appData ? appData->getDataEntryInterface() : nullptr;
    const auto source =
        entries
            ? entries->getDataEntryByUuid(readText(catalogPath(idName, QStringLiteral("entry"))))
            : nullptr;
    return source ? checkForExistingDataEntry(source->getClassification(), source->getName())
                  : QString();
}

void DacMeasurementStorageController::copyWhenLoaded(const QString &idName,
                                                     const QString &elementUuid)
{
    // Without a storage the selection needs no action: createDataEntries reads the current
    // elements itself when one is loaded.
    if (getCurrentStorageName().isEmpty())
        return;
    const auto appData = getAppData();
    // An empty uuid means the copy will create the entry, so the list of entries to wait for is
    // empty.
    const QString destinationUuid = destinationEntryUuid(idName);
    // An entry of a reopened file may still be loading: the copy needs it in the repository.
    CommonDRELM::DAC::utils::AwaitDataEntries(
        this, appData ? appData->getDataEntryInterface() : nullptr, m_storageMonitor->getStorage(),
        destinationUuid.isEmpty() ? QStringList() : QStringList{destinationUuid},
        cStorageControllerEntryWaitMs, Bramlet::AppData::LoadNoData,
        [this, idName, elementUuid](const auto &, bool) {
            // Checked again, since the storage may have been closed during the wait.
            if (!getCurrentStorageName().isEmpty())
                copyElementToDestinationEntry(idName, elementUuid);
        });
}

// Returns an empty string both for a missing storage and for a missing entry; the warning is
// logged for the storage alone.
QString DacMeasurementStorageController::checkForExistingDataEntry(const QString &classification,
                                                                   const QString &name)
{
    const auto storage = m_storageMonitor->getStorage();
    if (!storage) {
        MODULE_LOG().warning() << "DacMeasurementStorageController::checkForExistingDataEntry() "
                                  "storage is not available "
                               << "classification=" << classification << " and name=" << name;
        return QString();
    }
    return StorageControllerFindEntry(StorageControllerEntryInformation(storage), classification,
                                      name);
}

// Copies one catalogue element into the storage's matching entry and records entry and element in
// the device's selection. On failure it returns false before either path is written, so the old
// selection stays.
bool DacMeasurementStorageController::copyElementToDestinationEntry(const QString &idName,
                                                                    const QString &elementUuid)
{
    const QString storageName = getCurrentStorageName();
    if (storageName.isEmpty() || elementUuid.isEmpty()) {
        MODULE_LOG().warning()
            << "DacMeasurementStorageController::copyElementToDestinationEntry() no storage "
               "available or "
            << "element uuid is empty, can not copy element=" << elementUuid
            << " for id name=" << idName;
        return false;
    }
    const QString sourceUuid = readText(catalogPath(idName, QStringLiteral("entry")));
    const QString destinationPath = selectionPath(idName, Catalog::Attributes::cEntry);
    const QString destinationValue = readText(destinationPath);

    const auto appData = getAppData();
    const auto entries = appData ? appData->getDataEntryInterface() : nullptr;
    const auto source = entries ? entries->getDataEntryByUuid(sourceUuid) : nullptr;
    // Also covers a missing repository, since source is null then too. Past this point entries is
    // known to be non-null.
    if (!source) {
        MODULE_LOG().warning()
            << "DacMeasurementStorageController::copyElementToDestinationEntry() source entry not "
               "available "
            << "id name=" << idName << ", source entry uuid=" << sourceUuid;
        return false;
    }
    const QString destinationUuid =
        checkForExistingDataEntry(source->getClassification(), source->getName());
    // The path needs writing if the storage had no matching entry or the path names another one.
    // With "A" left from an earlier file and "B" in this one it is rewritten; if both are "B" it
    // stays and listeners are not woken.
    const bool rewrite = destinationUuid.isEmpty() || destinationValue != destinationUuid;

    QHash<QString, QVariant> specification{
        {QStringLiteral("persistence"), QVariant::fromValue(Bramlet::AppData::Persistent)},
        {QStringLiteral("capacity"), 0},
        {QStringLiteral("elements_list"), QStringList{elementUuid}},
        {QStringLiteral("entry_src"), sourceUuid}};
    // Names the existing entry as the destination; the key is left out when there is none.
    if (!destinationUuid.isEmpty())
        specification.insert(QStringLiteral("entry_dest"), destinationUuid);
    const auto copied = entries->addDataEntryExtended(storageName, specification);
    if (!copied) {
        MODULE_LOG().warning()
            << "DacMeasurementStorageController::copyElementToDestinationEntry() data entry "
               "creation failed "
            << "inside storage=" << storageName << " for id name=" << idName
            << " and source entry uuid=" << sourceUuid;
        return false;
    }
    // The entry goes first, so a listener on the element path below already finds the right entry.
    // The uuid is taken from the returned entry, which also covers a newly created one.
    if (rewrite)
        writeValue(destinationPath, copied->getUuid(), Bramlet::Notification::PostUpdate);
    writeValue(selectionPath(idName, Catalog::Attributes::cCurrent), elementUuid,
               Bramlet::Notification::AnyUpdatePoint);
    return true;
}

// Falls back on the monitor because the request's name is empty between the start of a creation
// and the first load report, when a storage may already exist.
QString DacMeasurementStorageController::openStorageName()
{
    QString name = getCurrentStorageName();
    if (name.isEmpty()) {
        if (const auto storage = m_storageMonitor->getStorage())
            name = storage->getName();
    }
    return name;
}

void DacMeasurementStorageController::setStatus(const Request::StorageStatus &status)
{
    QMutexLocker locker(&m_mutex);
    m_request.setStorageStatus(status);
}

// Takes a copy under the lock and writes it after releasing it. A listener that reacts within the
// write and asks for the storage name would otherwise meet a locked mutex.
void DacMeasurementStorageController::publishRequest()
{
    QVariant value;
    {
        QMutexLocker locker(&m_mutex);
        value = QVariant::fromValue(m_request);
    }
    writeValue(
        joinPath(getResponseContext(Shared::GuiContexts::Modules), {cStorageControllerCatalog}),
        value, Bramlet::Notification::PostUpdate);
}

QString DacMeasurementStorageController::readText(const QString &path)
{
    // A missing value reads as a null string, which callers treat like "nothing selected".
    return DacUtils::ReadConfigurationValue<QString>(getAppConfig(), path, QString());
}

void DacMeasurementStorageController::writeValue(const QString &path, const QVariant &value,
                                                 const Bramlet::Notification::UpdatePoint &point)
{
    // Without a configuration repository the write is dropped silently.
    if (const auto appConfig = getAppConfig())
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(path, value, point);
}

QString DacMeasurementStorageController::joinPath(const QString &base, const QStringList &elements)
{
    // Leaves the separator to the repository. The elements follow the base in order, and without a
    // repository the path is empty.
    const auto appConfig = getAppConfig();
    return appConfig ? appConfig->getPathFromPathElements(QStringList{base} + elements) : QString();
}

QString DacMeasurementStorageController::devicePath(const QStringList &elements)
{
    return joinPath(getDeviceContext(Shared::GuiContexts::Modules), elements);
}

// Built from the full context, this addresses the catalogue's selection, the source side of a
// copy.
QString DacMeasurementStorageController::catalogPath(const QString &idName,
                                                     const QString &leaf) const
{
    return Catalog::CatalogTypePath(getContext(), idName, leaf);
}

// Built from the device context, this addresses the device's own selection, the destination side
// of a copy.
QString DacMeasurementStorageController::selectionPath(const QString &idName,
                                                       const QString &leaf) const
{
    return Catalog::DeviceSelectionPath(getDeviceContext(), idName, leaf);
}

} // namespace Measurement
