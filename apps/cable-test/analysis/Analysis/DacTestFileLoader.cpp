#include "Analysis/DacTestFileLoader.h"

#include "Analysis/utils/EntryTypeAccess.h"

#include <Analysis/utils/EntryComparison.h>
#include <Analysis/utils/StorageEntryHelpers.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Entries/Test/TestShotReferenceV1.h>

#include <Shared/Logging/Log.h>

#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>

#include <QAtomicInt>
#include <QPair>
#include <QSet>
#include <QVector>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace Analysis {
namespace {

using CommonDRELM::Entries::Test::ShotV1;
using CommonDRELM::Entries::Test::TestShotReferenceV1;

const QString cTestFileLoaderEntryName = CommonDRELM::StorageEntryName;
const QString cTestFileLoaderTestRef = QStringLiteral("TestRef");

// What indexing one shot element gives: its reference, or nothing for an unreadable shot.
struct TestFileLoaderIndexCandidate
{
    bool valid = false;
    qint64 timestamp = 0;
    QString shotUuid;
    QString testUuid;
};

TestFileLoaderIndexCandidate TestFileLoaderCandidate(const utils::ElementPtr &element)
{
    TestFileLoaderIndexCandidate candidate;
    if (!element)
        return candidate;
    const ShotV1 shot = utils::ParseElementAs<ShotV1>(element);
    if (!utils::HaveEqualProperties(shot, ShotV1())) {
        candidate.valid = true;
        candidate.timestamp = qint64(element->getQueryInterface()->getTimestamp());
        candidate.shotUuid = element->getUuid();
        candidate.testUuid = shot.get(cTestFileLoaderTestRef).toString();
    }
    // Indexing a large file keeps no shot in memory.
    element->getManipulationInterface()->performCommand(Bramlet::AppData::Unload);
    return candidate;
}

// Appends the references to the file's index entry, made when the file has none; false when an
// append failed, and an entry made here is then removed again. Shots the index holds already are
// skipped.
bool TestFileLoaderWriteIndex(const utils::AppDataPtr &appData, const utils::StoragePtr &storage,
                              const QVector<TestFileLoaderIndexCandidate> &candidates)
{
    const utils::EntryInformation information = utils::GetEntryInformation(storage, nullptr);
    const bool indexExisted = !utils::FindClassificationName(TestShotReferenceV1::Category(),
                                                             cTestFileLoaderEntryName, information)
                                   .isEmpty();
    QSet<QString> indexed;
    const auto references = utils::GetEntryTypeInstances<TestShotReferenceV1>(
        appData, storage, 0, nullptr, nullptr, &information, TestShotReferenceV1::Category(),
        cTestFileLoaderEntryName, Bramlet::AppData::LoadNoData);
    for (const auto &reference : references)
        if (reference)
            indexed.insert(reference->shotDataRef());
    const utils::EntryPtr entry = utils::GetOrCreateDataEntry<TestShotReferenceV1>(
        appData, storage, 0, Bramlet::AppData::LoadNoData);
    if (!entry)
        return false;
    for (const auto &candidate : candidates) {
        if (indexed.contains(candidate.shotUuid))
            continue;
        auto reference = std::make_shared<TestShotReferenceV1>();
        reference->setTestRef(candidate.testUuid);
        reference->setShotDataRef(candidate.shotUuid);
        // Returns once the repository has stored the element.
        const QString uuid = entry->getManipulationInterface()->appendDataElement(
            quint64(candidate.timestamp), Bramlet::AppData::parsed, QVariant::fromValue(reference),
            Bramlet::Notification::PostCreate);
        if (uuid.isEmpty()) {
            MODULE_LOG().warning() << "DacTestFileLoader::buildIndex() failed to append the "
                                      "reference of shot uuid="
                                   << candidate.shotUuid;
            if (!indexExisted)
                appData->getDataEntryInterface()->removeDataEntry(entry->getUuid());
            return false;
        }
        indexed.insert(candidate.shotUuid);
    }
    return true;
}

// Indexes the shots; true when it failed. Every shot is read first, and the index gets a (test,
// shot) pair per shot, in the order of their time stamps, only when all of them are readable: a
// file left with part of its index would be listed without the other shots. Into a file that
// may be written (no index given) the pairs go as references; otherwise they are kept in the
// index.
bool TestFileLoaderBuildIndex(const utils::AppDataPtr &appData, const utils::StoragePtr &storage,
                              const QList<utils::ElementPtr> &elements,
                              QFutureInterface<bool> progress,
                              QVector<QPair<QString, QString>> *index)
{
    QAtomicInt read;
    const std::function<TestFileLoaderIndexCandidate(const utils::ElementPtr &)> map =
        [&read, &progress](const utils::ElementPtr &element) {
            const auto candidate = TestFileLoaderCandidate(element);
            progress.setProgressValue(read.fetchAndAddRelaxed(1) + 1);
            return candidate;
        };
    // Each result comes through the future's lock; the blocking form hands its list over only
    // through the engine's barrier inside Qt, which the thread sanitizer does not see.
    QVector<TestFileLoaderIndexCandidate> candidates =
        QtConcurrent::mapped(elements, map).results().toVector();
    for (const auto &candidate : candidates)
        if (!candidate.valid)
            return true;
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const TestFileLoaderIndexCandidate &a, const TestFileLoaderIndexCandidate &b) {
            return a.timestamp < b.timestamp;
        });
    if (!index)
        return !TestFileLoaderWriteIndex(appData, storage, candidates);
    for (const auto &candidate : candidates)
        index->append({candidate.testUuid, candidate.shotUuid});
    return false;
}

} // namespace

DacTestFileLoader::DacTestFileLoader(QObject *parent)
    : QObject(parent)
    , testFile(std::make_shared<DacTestFile>())
    , fileWatcher(std::make_shared<QFutureWatcher<void>>())
    , indexWatcher(std::make_shared<QFutureWatcher<bool>>())
{
    connect(fileWatcher.get(), &QFutureWatcherBase::progressValueChanged, this,
            &DacTestFileLoader::fileLoadingProgress);
    connect(fileWatcher.get(), &QFutureWatcherBase::finished, this,
            &DacTestFileLoader::onFileLoadingFinished);
    connect(fileWatcher.get(), &QFutureWatcherBase::canceled, this,
            &DacTestFileLoader::onFileLoadingFinished);
    connect(indexWatcher.get(), &QFutureWatcherBase::progressValueChanged, this,
            &DacTestFileLoader::indexBuildingProgress);
    connect(indexWatcher.get(), &QFutureWatcherBase::finished, this,
            &DacTestFileLoader::onIndexBuildingFinished);
    connect(indexWatcher.get(), &QFutureWatcherBase::canceled, this,
            &DacTestFileLoader::onIndexBuildingFinished);
}

DacTestFileLoader::~DacTestFileLoader() = default;

void DacTestFileLoader::setFile(const QFileInfo &file)
{
    reloadNeeded = !(file == fileInfo && testFile->hasTestShotReferences());
    if (reloadNeeded)
        fileInfo = file;
}

bool DacTestFileLoader::startLoading()
{
    if (status == IndexFailed || fileWatcher->isRunning() || !reloadNeeded)
        return false;
    reloadNeeded = false;
    fileWatcher->setFuture(testFile->load(fileInfo));
    return true;
}

void DacTestFileLoader::onFileLoadingFinished()
{
    status = Failed;
    if (!fileWatcher->isCanceled() && testFile->hasStorage()) {
        if (testFile->hasTestShotReferences())
            status = testFile->getTestCount() > 0 ? Ready : NoTests;
        else
            status = IndexMissing;
    }
    timeDataMissing = !testFile->hasTimeDataEntries();
    Q_EMIT fileLoadingFinished();
}

int DacTestFileLoader::buildIndex()
{
    if (!testFile->hasStorage()) {
        Q_EMIT indexBuildingFinished();
        return 0;
    }
    const auto appData = getAppData();
    const auto storage = testFile->getStorage();
    const auto elements =
        utils::GetDataEntryElements(appData, storage, 0, nullptr, nullptr, ShotV1::Category(),
                                    cTestFileLoaderEntryName, Bramlet::AppData::LoadNoData);
    // A file left open by its writer is read from a copy and stays as it was; a damaged or
    // write-protected one cannot take the index. Their index is kept in memory.
    const bool writeIntoFile = !testFile->isLeftOpen() && testFile->getDamage().isEmpty() &&
                               QFileInfo(fileInfo.absoluteFilePath()).isWritable();
    QFutureInterface<bool> build;
    build.reportStarted();
    build.setProgressRange(0, elements.size());
    reloadNeeded = true;
    builtIndex = writeIntoFile ? nullptr : std::make_shared<QVector<QPair<QString, QString>>>();
    indexWatcher->setFuture(build.future());
    QtConcurrent::run([appData, storage, elements, build, index = builtIndex]() mutable {
        const bool failed =
            TestFileLoaderBuildIndex(appData, storage, elements, build, index.get());
        build.reportResult(failed);
        build.reportFinished();
    });
    return elements.size();
}

void DacTestFileLoader::onIndexBuildingFinished()
{
    const QFuture<bool> build = indexWatcher->future();
    const bool failed = build.resultCount() == 0 || build.result();
    if (!failed && builtIndex)
        testFile->adoptIndex(*builtIndex);
    builtIndex.reset();
    status = failed ? IndexFailed : Ready;
    Q_EMIT indexBuildingFinished();
}

} // namespace Analysis
