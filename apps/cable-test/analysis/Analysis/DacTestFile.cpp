#include "Analysis/DacTestFile.h"

#include "Analysis/TestDataTables.h"
#include "Analysis/utils/EntryTypeAccess.h"

#include <Catalog/CatalogAttributes.h>
#include <Catalog/DacCatalogStorage.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DAC/SignalProcessing.h>
#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Calibration/DacPdCalibrationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataReferenceV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>
#include <CommonDRELM/Entries/Results/Space2D/RawDataPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>
#include <CommonDRELM/Entries/Test/ShotPropertyNames.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>
#include <CommonDRELM/Entries/Test/TestShotReferenceV1.h>
#include <CommonDRELM/Entries/Test/TestV1.h>

#include <Shared/Logging/Log.h>

#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <Bramlet/AppData/Interfaces/DataEntryCategoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>
#include <Bramlet/AppData/Interfaces/StorageManipulationInterface.h>
#include <Bramlet/AppData/Storages/StorageCreateData.h>

#include <QMutexLocker>
#include <QSet>
#include <QUrl>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>
#include <QtEndian>

#include <atomic>
#include <cmath>
#include <mutex>

namespace Analysis {
namespace {

using CommonDRELM::Entries::Calibration::DacPdCalibrationV1;
using CommonDRELM::Entries::Results::Space2D::DacRawDataReferenceV1;
using CommonDRELM::Entries::Results::Space2D::DacRawDataV1;
namespace TestFileRawDataNames = CommonDRELM::Entries::Results::Space2D::RawDataPropertyNames;
namespace TestFileSampleNames =
    CommonDRELM::Entries::Results::Space2D::SampleInformationPropertyNames;
using CommonDRELM::Entries::Test::ShotV1;
using CommonDRELM::Entries::Test::TestShotReferenceV1;
using CommonDRELM::Entries::Test::TestV1;
namespace ShotNames = CommonDRELM::Entries::Test::ShotPropertyNames;

const QString cTestFileEntryName = CommonDRELM::StorageEntryName;
const QString cTestFileTestRef = ShotNames::TestRef.name();
const QString cTestFileShotDataRef = ShotNames::ShotDataRef.name();
const QString cTestFileMeasureMode =
    CommonDRELM::Entries::Test::TestPropertyNames::MeasureMode.name();
const QString cTestFileUsedDevices =
    CommonDRELM::Entries::Test::TestPropertyNames::UsedDevices.name();
constexpr qint64 cTestFileEntryTimeoutMs = 5000;
constexpr int cTestFileStoragePollMs = 100;
// Calibration samples beyond this many bytes are reduced when a shot is read.
constexpr double cTestFileCalibrationBytes = 1048576.0;

// The shot of the element as analysis reads it: calibration sample vectors above 1 MiB are
// reduced by peak-preserving decimation to at most 1 MiB. Only the copy in memory changes.
ShotV1 TestFilePrepareShot(const utils::ElementPtr &element)
{
    if (!element)
        return ShotV1();
    ShotV1 shot = utils::ParseElementAs<ShotV1>(element);
    auto calibrations = shot.pdCalibrations();
    bool changed = false;
    for (DacPdCalibrationV1 &calibration : calibrations) {
        MODULE_LOG().debug() << "DacTestFile::parseShotsFromFileInBackground() shot uuid="
                             << element->getUuid()
                             << ": propPdHardwareCorrection=" << calibration.pdHardwareCorrection()
                             << ", propPdCalibration=" << calibration.pdCalibration()
                             << ", propGain=" << calibration.gain()
                             << ", propSignalInputLevel=" << calibration.signalInputLevel()
                             << ", propCalibrationStatus=" << calibration.calibrationStatus()
                             << ", propSaturation=" << calibration.saturation()
                             << ", propAbsoluteMaximumValue=" << calibration.absoluteMaximumValue();
        const auto samples = calibration.calibrationData();
        if (samples.isEmpty())
            continue;
        const int factor = int(std::ceil(double(samples.size()) * 8.0 / cTestFileCalibrationBytes));
        QVector<double> reduced;
        if (factor > 1 && CommonDRELM::DAC::utils::DownsampleSamples(samples, factor, reduced)) {
            calibration.setCalibrationData(reduced);
            changed = true;
        }
    }
    if (changed)
        shot.setValue(ShotNames::PdCalibrations, calibrations);
    return shot;
}

// The entries of the kind T in the file: each must be loaded and of the type this program reads
// (a damaged type or version leaves its elements unread); what is not, is added to the findings.
template<typename T>
void TestFileCheckEntries(const utils::AppDataPtr &appData, const utils::StoragePtr &storage,
                          const utils::EntryInformation &information, const QString &kind,
                          QStringList &findings)
{
    const QString type = CommonDRELM::DataEntryParserKey<T>();
    for (const QString &uuid :
         utils::MatchingEntryUuids(storage, &information, T::Category(), cTestFileEntryName)) {
        const auto entry = appData->getDataEntryInterface()->getDataEntryByUuid(uuid);
        const auto category = entry ? entry->getCategory() : nullptr;
        if (!category)
            findings << QStringLiteral("an entry of %1 that cannot be loaded").arg(kind);
        else if (category->getCategoryDetail() != type)
            findings << QStringLiteral("an entry of %1 of the unknown type '%2'")
                            .arg(kind, category->getCategoryDetail());
    }
}

// Elements of one entry whose values are loaded together: one read of the storage for all of
// them instead of one an element.
struct TestFileBatch
{
    QString entryUuid;
    QList<utils::ElementPtr> elements;
};

QList<TestFileBatch> TestFileBatches(const QList<QPair<QString, utils::ElementPtr>> &elements,
                                     const int perBatch)
{
    QList<TestFileBatch> batches;
    for (const auto &element : elements) {
        if (!element.second)
            continue;
        if (batches.isEmpty() || batches.last().entryUuid != element.first ||
            batches.last().elements.size() == perBatch)
            batches.append({element.first, {}});
        batches.last().elements.append(element.second);
    }
    return batches;
}

void TestFileLoadBatch(const utils::StoragePtr &storage, const TestFileBatch &batch)
{
    QStringList uuids;
    for (const auto &element : batch.elements)
        uuids << element->getUuid();
    if (const auto manipulation = storage ? storage->getManipulationInterface() : nullptr)
        manipulation->loadDataElements(batch.entryUuid, uuids);
}

// The records of the shots, made on the global thread pool a batch at a time: each batch's
// values are loaded together, prepared shot by shot and unloaded again. The future's single
// result is the records by shot uuid; its progress counts the shots.
QFuture<DacTestFile::ShotRecords> TestFileParseShots(const utils::StoragePtr &storage,
                                                     const QList<TestFileBatch> &batches)
{
    using ShotRecord = DacTestFile::ShotRecord;
    using ShotRecords = DacTestFile::ShotRecords;
    int shots = 0;
    for (const TestFileBatch &batch : batches)
        shots += batch.elements.size();
    QFutureInterface<ShotRecords> parse;
    parse.reportStarted();
    parse.setProgressRange(0, shots);
    QtConcurrent::run([parse, storage, batches]() mutable {
        std::atomic<int> parsed{0};
        // The records go over under a lock of our own: the pool's end of a blocking map orders
        // the map calls before its return, but through a barrier that race checkers cannot see.
        std::mutex recordsMutex;
        ShotRecords result;
        const std::function<void(const TestFileBatch &)> parseBatch =
            [&parse, &parsed, &storage, &recordsMutex, &result](const TestFileBatch &batch) {
                TestFileLoadBatch(storage, batch);
                QList<ShotRecord> records;
                for (const auto &element : batch.elements) {
                    ShotRecord record;
                    record.timestamp = qint64(element->getQueryInterface()->getTimestamp());
                    record.uuid = element->getUuid();
                    record.entryUuid = batch.entryUuid;
                    record.instance = TestFilePrepareShot(element);
                    element->getManipulationInterface()->performCommand(Bramlet::AppData::Unload);
                    records.append(record);
                }
                parse.setProgressValue(parsed += records.size());
                const std::lock_guard<std::mutex> lock(recordsMutex);
                for (const ShotRecord &record : records)
                    result.insert(record.uuid, record);
            };
        QtConcurrent::blockingMap(batches, parseBatch);
        const std::lock_guard<std::mutex> lock(recordsMutex);
        parse.reportResult(result);
        parse.reportFinished();
    });
    return parse.future();
}

// Shots a batch of the parse: small enough to spread a file over the pool's threads.
constexpr int cTestFileShotsPerBatch = 32;
// Index records a batch of their read in one thread.
constexpr int cTestFileReferencesPerBatch = 1024;

// The elements of the file's entries of the classification, (entry uuid, element) in the order
// of the entries.
QList<QPair<QString, utils::ElementPtr>> TestFileEntryElements(const utils::AppDataPtr &appData,
                                                               const utils::StoragePtr &storage,
                                                               const QString &classification)
{
    QList<QPair<QString, utils::ElementPtr>> elements;
    if (!appData || !storage)
        return elements;
    for (const QString &entryUuid :
         utils::MatchingEntryUuids(storage, nullptr, classification, cTestFileEntryName)) {
        const auto entry = utils::WaitForDataEntry(
            appData, storage, entryUuid, cTestFileEntryTimeoutMs, Bramlet::AppData::LoadNoData);
        if (!entry)
            continue;
        for (const auto &element : entry->getQueryInterface()->getDataElements(
                 Bramlet::AppData::AllElements,
                 Bramlet::AppData::Interfaces::DataEntryQueryInterface::PassThroughFilter()))
            elements.append({entryUuid, element});
    }
    return elements;
}

// Shots named in a finding: the first of them, and how many more.
constexpr int cTestFileNamedShots = 10;
// Raw-data elements a batch of their check in one thread: each may hold megabytes.
constexpr int cTestFileRawDataPerBatch = 8;

// Whether a loaded raw-data element can hold what it says, told without decompressing a sample:
// it reads as more than a new raw data (bytes of another kind, zeros among them, are read and
// dropped), and each channel's image is, in qCompress's framing, as long as the image of its
// count of samples, with a zlib stream after the length. Samples held in memory are whole.
bool TestFileRawDataWhole(const utils::ElementPtr &element)
{
    static const DacRawDataV1 newRawData;
    const auto rawData = utils::ParseElementAs<DacRawDataV1>(element);
    if (CommonDRELM::EntriesEqualByProperties(rawData, newRawData))
        return false;
    for (const auto &channel : {TestFileRawDataNames::SamplesPd, TestFileRawDataNames::SamplesTv}) {
        const auto information = rawData.samples(channel);
        const quint64 count =
            information ? information->get(TestFileSampleNames::Count.name()).toULongLong() : 0;
        const QVariant stored =
            information ? information->get(TestFileSampleNames::Samples.name()) : QVariant();
        if (count == 0 || stored.userType() != QMetaType::QByteArray)
            continue;
        const QByteArray image = stored.toByteArray();
        if (image.size() < 6)
            return false;
        const auto method = uchar(image.at(4));
        const auto flags = uchar(image.at(5));
        if (qFromBigEndian<quint32>(image.constData()) != count * sizeof(qint32) ||
            (method & 0x0f) != 8 || ((method << 8) | flags) % 31 != 0)
            return false;
    }
    return true;
}

// The raw-data elements of the file whose bytes cannot be what they say, checked on the pool a
// batch at a time; each batch is loaded, checked and unloaded again.
QSet<QString> TestFileDamagedRawData(const utils::AppDataPtr &appData,
                                     const utils::StoragePtr &storage)
{
    std::mutex damagedMutex;
    QSet<QString> damaged;
    const std::function<void(const TestFileBatch &)> checkBatch =
        [&storage, &damagedMutex, &damaged](const TestFileBatch &batch) {
            TestFileLoadBatch(storage, batch);
            for (const auto &element : batch.elements) {
                const bool whole = TestFileRawDataWhole(element);
                element->getManipulationInterface()->performCommand(Bramlet::AppData::Unload);
                if (!whole) {
                    const std::lock_guard<std::mutex> lock(damagedMutex);
                    damaged.insert(element->getUuid());
                }
            }
        };
    const QList<TestFileBatch> batches =
        TestFileBatches(TestFileEntryElements(appData, storage, DacRawDataV1::Category()),
                        cTestFileRawDataPerBatch);
    QtConcurrent::blockingMap(batches, checkBatch);
    return damaged;
}

// The shots, by uuid, whose raw data the file does not hold where they say: the raw-data entry
// they name is missing or of another kind or version, or it lacks their element, or holds it
// empty (told by the storage without reading the data). Those whose element is among the
// damaged raw data go to damaged.
QStringList TestFileShotsWithoutRawData(const utils::AppDataPtr &appData,
                                        const utils::StoragePtr &storage,
                                        const utils::EntryInformation &information,
                                        const DacTestFile::ShotRecords &shots,
                                        const QSet<QString> &damagedRawData, QStringList &damaged)
{
    const QString rawDataType = CommonDRELM::DataEntryParserKey<DacRawDataV1>();
    QHash<QString, utils::EntryPtr> rawDataEntries;
    QStringList missing;
    // Raw-data entry -> (element -> the shots that name it), of the elements it holds.
    QHash<QString, QHash<QString, QStringList>> held;
    for (const auto &shot : shots) {
        if (!shot.instance.hasRawDataReference())
            continue;
        const auto reference = shot.instance.rawData().value<DacRawDataReferenceV1>();
        const QString entryUuid = reference.rawDataEntryRef();
        auto entry = rawDataEntries.constFind(entryUuid);
        if (entry == rawDataEntries.cend()) {
            const auto stored = information.constFind(entryUuid);
            auto found =
                stored != information.cend() && stored.value().first == DacRawDataV1::Category()
                    ? utils::WaitForDataEntry(appData, storage, entryUuid, cTestFileEntryTimeoutMs,
                                              Bramlet::AppData::LoadNoData)
                    : nullptr;
            const auto category = found ? found->getCategory() : nullptr;
            if (!category || found->getClassification() != DacRawDataV1::Category() ||
                category->getCategoryDetail() != rawDataType)
                found.reset();
            entry = rawDataEntries.insert(entryUuid, found);
        }
        if (!entry.value() ||
            !entry.value()->getQueryInterface()->getDataElementByUuid(reference.rawDataRef()))
            missing << shot.uuid;
        else
            held[entryUuid][reference.rawDataRef()] << shot.uuid;
    }
    const auto query = storage->getQueryInterface();
    for (auto entry = held.cbegin(); query && entry != held.cend(); ++entry) {
        QStringList empty;
        query->findElementsWithoutData(entry.key(), entry.value().keys(), empty);
        for (auto element = entry.value().cbegin(); element != entry.value().cend(); ++element) {
            if (empty.contains(element.key()))
                missing << element.value();
            else if (damagedRawData.contains(element.key()))
                damaged << element.value();
        }
    }
    missing.sort();
    damaged.sort();
    return missing;
}

// Adds "<count> <what>" to the findings when the count is not 0.
void TestFileCount(const int count, const QString &what, QStringList &findings)
{
    if (count > 0)
        findings << QStringLiteral("%1 %2").arg(count).arg(what);
}

} // namespace

DacTestFile::DacTestFile(QObject *parent)
    : QObject(parent)
    , mutex(QMutex::Recursive)
    , parseWatcher(std::make_shared<QFutureWatcher<ShotRecords>>())
    , referencesWatcher(std::make_shared<QFutureWatcher<References>>())
{
    connect(parseWatcher.get(), &QFutureWatcher<ShotRecords>::finished, this,
            &DacTestFile::onParseFileInBackgroundFinished);
    connect(parseWatcher.get(), &QFutureWatcherBase::progressRangeChanged, this,
            [this](int minimum, int maximum) { loading.setProgressRange(minimum, maximum); });
    connect(parseWatcher.get(), &QFutureWatcherBase::progressValueChanged, this,
            [this](int value) { loading.setProgressValue(value); });
    storageLoadPoll.setInterval(cTestFileStoragePollMs);
    connect(&storageLoadPoll, &QTimer::timeout, this, &DacTestFile::onStorageLoadPoll);
}

DacTestFile::~DacTestFile()
{
    // The notification first: its handler reaches this object.
    damageNotification.reset();
    // A running parse is neither waited for nor cancelled; its result is dropped.
    parseWatcher.reset();
    referencesWatcher.reset();
    finishLoading(true);
}

QFuture<void> DacTestFile::load(const QFileInfo &file)
{
    storageLoadPoll.stop();
    damageNotification.reset();
    finishLoading(true);
    loading = QFutureInterface<void>();
    loading.reportStarted();
    QString path;
    {
        QMutexLocker lock(&mutex);
        if (file.absoluteFilePath() != fileInfo.absoluteFilePath())
            adoptedIndex.reset();
        fileInfo = file;
        storage.reset();
        storageName.clear();
        tests.clear();
        testData.clear();
        timeDataEntries.clear();
        findings.clear();
        testShotReferencesFound = false;
        path = fileInfo.absoluteFilePath();
    }
    const auto appData = getAppData();
    if (path.isEmpty() || !QFileInfo::exists(path) || !appData) {
        finishLoading(true);
        return loading.future();
    }
    // Measurement files are named in the repository as catalogue files are.
    const QString name = Catalog::DacCatalogStorage::StorageName(path);
    {
        QMutexLocker lock(&mutex);
        const auto storages = appData->getStorageInterface();
        storage = storages->getStorage(name);
        leftOpen = false;
        if (!storage) {
            Bramlet::AppData::Storages::StorageConnectionOptions options;
            // Opened as it is: the analysis writes what the operator changes (shots taken out,
            // test information), but opening creates no table, index or reference in the file.
            // A file whose writer never closed it (its log still beside it) is only read: what
            // the log holds is shown, and the file is made whole when it is written again.
            leftOpen = QFileInfo::exists(path + QStringLiteral("-wal"));
            if (leftOpen)
                MODULE_LOG().warning()
                    << "DacTestFile::load() the file was not closed, opened read-only with every "
                       "shot its write-ahead log holds fileName="
                    << path;
            options.connectionMode = leftOpen ? Bramlet::AppData::Storages::ReadOnly
                                              : Bramlet::AppData::Storages::ReadWrite;
            options.loadDataHint = Bramlet::AppData::LoadNoData;
            options.connectionData =
                Catalog::DacCatalogStorage::StorageUrl(path).path(QUrl::FullyDecoded);
            if (storages->createStorage(QStringLiteral("sqlite"), name, options,
                                        Bramlet::Notification::PostCreate, QString()))
                storage = storages->getStorage(name);
        }
        if (!storage) {
            storageName.clear();
            lock.unlock();
            finishLoading(true);
            return loading.future();
        }
        storageName = name;
        // What the storage's check finds after the opening arrives later.
        damageNotification = std::make_shared<Utilities::NotificationWrapper>(
            Catalog::StorageDamagePath(storage->getId()), true, false);
        damageNotification->connectUpdateHandler([this] { Q_EMIT damageChanged(); });
        damageNotification->setActive(true);
        if (storage->getLoadStatus() == Bramlet::AppData::CurrentlyLoading) {
            storageLoadWait.start();
            storageLoadPoll.start();
            return loading.future();
        }
    }
    parseShotsFromFileInBackground();
    return loading.future();
}

void DacTestFile::onStorageLoadPoll()
{
    const StoragePtr current = getStorage();
    if (current && current->getLoadStatus() != Bramlet::AppData::CurrentlyLoading) {
        storageLoadPoll.stop();
        parseShotsFromFileInBackground();
        return;
    }
    if (current && storageLoadWait.elapsed() <= cStorageLoadTimeoutMs)
        return;
    storageLoadPoll.stop();
    MODULE_LOG().warning() << "DacTestFile::load() storage did not finish loading name="
                           << current->getName();
    {
        QMutexLocker lock(&mutex);
        storage.reset();
        storageName.clear();
    }
    finishLoading(true);
}

QFuture<DacTestFile::ShotRecords> DacTestFile::parseShotsFromFileInBackground()
{
    const StoragePtr current = getStorage();
    // Read on the pool, so that the GUI thread does not parse the index's elements.
    const auto damagedRawData = std::make_shared<QSet<QString>>();
    {
        QMutexLocker lock(&mutex);
        rawDataCheck = damagedRawData;
    }
    referencesWatcher->setFuture(
        QtConcurrent::run([appData = getAppData(), current, damagedRawData] {
            *damagedRawData = TestFileDamagedRawData(appData, current);
            for (const TestFileBatch &batch : TestFileBatches(
                     TestFileEntryElements(appData, current, TestShotReferenceV1::Category()),
                     cTestFileReferencesPerBatch))
                TestFileLoadBatch(current, batch);
            References references;
            references.second = utils::GetEntryTypeInstances<TestShotReferenceV1>(
                appData, current, cTestFileEntryTimeoutMs, &references.first, nullptr, nullptr,
                TestShotReferenceV1::Category(), cTestFileEntryName, Bramlet::AppData::LoadNoData);
            return references;
        }));
    const QFuture<ShotRecords> future =
        current && getAppData()
            ? TestFileParseShots(
                  current,
                  TestFileBatches(TestFileEntryElements(getAppData(), current, ShotV1::Category()),
                                  cTestFileShotsPerBatch))
            : utils::CanceledFuture<ShotRecords>();
    QMutexLocker lock(&mutex);
    if (parseWatcher->future() != future)
        parseWatcher->setFuture(future);
    return future;
}

void DacTestFile::addTestInformation(const QString &testUuid,
                                     const QHash<QString, QString> &testEntries,
                                     const QHash<QString, CommonDRELM::DataEntryPtr> &testsByUuid)
{
    if (!tests.contains(testUuid))
        tests.insert(testUuid, DacTestInformation(storageName, testEntries.value(testUuid),
                                                  testUuid, testsByUuid.value(testUuid)));
}

void DacTestFile::onParseFileInBackgroundFinished()
{
    // The tables need the parse and the index: a read still running calls again when it ends.
    if (!parseWatcher->isFinished())
        return;
    if (!referencesWatcher->isFinished()) {
        connect(referencesWatcher.get(), &QFutureWatcherBase::finished, this,
                &DacTestFile::onParseFileInBackgroundFinished, Qt::UniqueConnection);
        return;
    }
    disconnect(referencesWatcher.get(), &QFutureWatcherBase::finished, this,
               &DacTestFile::onParseFileInBackgroundFinished);
    const QFuture<ShotRecords> parse = parseWatcher->future();
    const QFuture<References> read = referencesWatcher->future();
    {
        QMutexLocker lock(&mutex);
        const auto appData = getAppData();
        const References indexed = read.resultCount() > 0 ? read.result() : References();
        testShotReferencesFound = indexed.first;
        const auto &references = indexed.second;
        QHash<QString, QString> testEntries;
        QHash<QString, CommonDRELM::DataEntryPtr> testsByUuid;
        const auto testRecords = utils::GetEntryTypeInstances<TestV1>(
            appData, storage, cTestFileEntryTimeoutMs, nullptr, &testEntries, nullptr,
            TestV1::Category(), cTestFileEntryName, Bramlet::AppData::LoadNoData);
        for (auto it = testRecords.cbegin(); it != testRecords.cend(); ++it)
            testsByUuid.insert(it.key(), it.value());

        QVector<QPair<QString, QString>> pairs;
        for (const auto &reference : references) {
            if (reference)
                pairs.append({reference->get(cTestFileTestRef).toString(),
                              reference->get(cTestFileShotDataRef).toString()});
        }
        if (!testShotReferencesFound && adoptedIndex) {
            pairs = *adoptedIndex;
            testShotReferencesFound = true;
        }
        const ShotRecords shots = parse.resultCount() > 0 ? parse.result() : ShotRecords();
        if (testShotReferencesFound) {
            QHash<QString, QList<ShotRecord>> shotsByTest;
            for (const auto &pair : qAsConst(pairs)) {
                const QString &testUuid = pair.first;
                addTestInformation(testUuid, testEntries, testsByUuid);
                const auto shot = shots.constFind(pair.second);
                if (shot != shots.cend())
                    shotsByTest[testUuid].append(*shot);
            }
            // One sort per test: a file of many shots opens in time proportional to them.
            for (auto test = shotsByTest.cbegin(); test != shotsByTest.cend(); ++test)
                testData[test.key()].addShots(test.value());
        }
        findings = checkFile(indexed, pairs, testsByUuid, shots,
                             rawDataCheck ? *rawDataCheck : QSet<QString>());

        for (const QString &category : Analysis::TimeDataCategories) {
            const auto reader = Analysis::TimeDataTestReferenceReaders.constFind(category);
            if (reader == Analysis::TimeDataTestReferenceReaders.cend())
                continue;
            for (auto test = testEntries.cbegin(); test != testEntries.cend(); ++test) {
                const auto entries =
                    CommonDRELM::DAC::utils::GetDataEntriesFromStorageByClassificationName(
                        storage, category, test.key(), cTestFileEntryTimeoutMs,
                        Bramlet::AppData::LoadData);
                for (const auto &entry : entries) {
                    if (!entry)
                        continue;
                    timeDataEntries[test.key()][category].append(entry->getUuid());
                    // The entry is listed once for every test its elements name.
                    QSet<QString> namedTests;
                    const auto elements = entry->getQueryInterface()->getDataElements(
                        Bramlet::AppData::ActiveElements,
                        Bramlet::AppData::Interfaces::DataEntryQueryInterface::PassThroughFilter());
                    for (const auto &element : elements) {
                        const QString named = (*reader)(element);
                        if (!named.isEmpty())
                            namedTests.insert(named);
                    }
                    for (const QString &named : qAsConst(namedTests)) {
                        addTestInformation(named, testEntries, testsByUuid);
                        testData[named].addCategoryEntry(category, entry->getUuid());
                    }
                }
            }
        }
    }
    finishLoading(parse.isCanceled());
}

QStringList DacTestFile::checkFile(const References &stored,
                                   const QVector<QPair<QString, QString>> &pairs,
                                   const QHash<QString, CommonDRELM::DataEntryPtr> &testsByUuid,
                                   const ShotRecords &shots, const QSet<QString> &damagedRawData)
{
    QStringList found;
    const auto appData = getAppData();
    if (!appData || !storage)
        return found;
    const auto information = utils::GetEntryInformation(storage, nullptr);
    TestFileCheckEntries<TestV1>(appData, storage, information, QStringLiteral("tests"), found);
    TestFileCheckEntries<ShotV1>(appData, storage, information, QStringLiteral("shots"), found);
    TestFileCheckEntries<TestShotReferenceV1>(appData, storage, information,
                                              QStringLiteral("the index of shots"), found);

    // What the measurement writes into every element: a test's mode and devices, a shot's test,
    // both ends of an index record. An element without it (an empty or damaged value) cannot be
    // read.
    int unreadableTests = 0;
    for (const auto &test : testsByUuid)
        unreadableTests += test && !(test->get(cTestFileMeasureMode).toString().isEmpty() &&
                                     test->get(cTestFileUsedDevices).toStringList().isEmpty())
                               ? 0
                               : 1;
    int unreadableReferences = 0;
    for (const auto &reference : stored.second)
        unreadableReferences += reference &&
                                        !reference->get(cTestFileTestRef).toString().isEmpty() &&
                                        !reference->get(cTestFileShotDataRef).toString().isEmpty()
                                    ? 0
                                    : 1;
    int unreadableShots = 0;
    for (const auto &shot : shots)
        unreadableShots += shot.instance.get(cTestFileTestRef).toString().isEmpty() ? 1 : 0;
    QSet<QString> missingTests;
    QSet<QString> indexedShots;
    int missingShots = 0;
    for (const auto &pair : pairs) {
        if (!testsByUuid.contains(pair.first))
            missingTests.insert(pair.first);
        indexedShots.insert(pair.second);
        missingShots += shots.contains(pair.second) ? 0 : 1;
    }
    int unindexedShots = 0;
    // An index built in memory holds every shot; only the one stored in the file can lack some.
    if (stored.first) {
        for (auto shot = shots.cbegin(); shot != shots.cend(); ++shot)
            unindexedShots += indexedShots.contains(shot.key()) ? 0 : 1;
    }
    TestFileCount(unreadableTests, QStringLiteral("tests that cannot be read"), found);
    TestFileCount(unreadableShots, QStringLiteral("shots that cannot be read"), found);
    TestFileCount(unreadableReferences,
                  QStringLiteral("records of the index of shots that cannot be read"), found);
    TestFileCount(missingTests.size(), QStringLiteral("tests named by its shots that are missing"),
                  found);
    TestFileCount(missingShots, QStringLiteral("shots named by its index that are missing"), found);
    TestFileCount(unindexedShots, QStringLiteral("shots that are not in its index"), found);
    QStringList damagedShots;
    const QStringList withoutRawData = TestFileShotsWithoutRawData(
        appData, storage, information, shots, damagedRawData, damagedShots);
    const auto nameShots = [&found](const QStringList &shotUuids, const QString &what) {
        if (shotUuids.isEmpty())
            return;
        QStringList named = shotUuids.mid(0, cTestFileNamedShots);
        if (shotUuids.size() > named.size())
            named << QStringLiteral("%1 more").arg(shotUuids.size() - named.size());
        found << what.arg(shotUuids.size()).arg(named.join(QStringLiteral(", ")));
    };
    nameShots(withoutRawData, QStringLiteral("%1 shots whose raw data are missing (%2)"));
    nameShots(damagedShots, QStringLiteral("%1 shots whose raw data are damaged (%2)"));
    if (!found.isEmpty())
        MODULE_LOG().warning() << "DacTestFile::onParseFileInBackgroundFinished() damaged file: "
                               << found.join(QStringLiteral("; "))
                               << " fileName=" << fileInfo.absoluteFilePath();
    return found;
}

void DacTestFile::finishLoading(const bool &canceled)
{
    if (!loading.isStarted() || loading.isFinished())
        return;
    if (canceled)
        loading.reportCanceled();
    loading.reportFinished();
}

void DacTestFile::adoptIndex(const QVector<QPair<QString, QString>> &references)
{
    QMutexLocker lock(&mutex);
    adoptedIndex = references;
}

QString DacTestFile::getDamage() const
{
    const StoragePtr current = getStorage();
    QStringList damage;
    const QString stored = current ? Catalog::ReadStorageDamage(current->getId()) : QString();
    if (!stored.isEmpty())
        damage << stored;
    QMutexLocker lock(&mutex);
    damage << findings;
    return damage.join(QStringLiteral("; "));
}

bool DacTestFile::isLeftOpen() const
{
    QMutexLocker lock(&mutex);
    return leftOpen;
}

bool DacTestFile::hasStorage() const
{
    QMutexLocker lock(&mutex);
    return storage != nullptr;
}

DacTestFile::StoragePtr DacTestFile::getStorage() const
{
    QMutexLocker lock(&mutex);
    return storage;
}

bool DacTestFile::hasTestShotReferences() const
{
    QMutexLocker lock(&mutex);
    return testShotReferencesFound;
}

int DacTestFile::getTestCount() const
{
    QMutexLocker lock(&mutex);
    return tests.size();
}

QList<DacTestInformation> DacTestFile::getTestInformations() const
{
    QMutexLocker lock(&mutex);
    return tests.values();
}

DacTestDataInformation DacTestFile::getTestDataInformation(const QString &testUuid) const
{
    QMutexLocker lock(&mutex);
    return testData.value(testUuid);
}

bool DacTestFile::hasTimeDataEntries() const
{
    QMutexLocker lock(&mutex);
    return !timeDataEntries.isEmpty();
}

} // namespace Analysis
