/*
 * Loads a measurement file in the background and, when the file lacks one, builds the index of
 * references from shots to tests. Each of the two jobs has its own future watcher, whose signals
 * are turned into progress and finished signals of the loader. The expected order is setFile,
 * startLoading, then buildIndex if the status comes out as IndexMissing. Building marks the file
 * for reloading, so the next startLoading reads it again with its index.
 */
#include "Analysis/DacTestFileLoader.h"

#include "Analysis/utils/EntryTypeAccess.h"

#include <Analysis/utils/EntryComparison.h>
#include <Analysis/utils/StorageEntryHelpers.h>

#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Entries/Test/TestShotReferenceV1.h>

#include <Shared/Logging/Log.h>

#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>

#include <QAtomicInt>
#include <QSet>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>

namespace Analysis {
namespace {

using CommonDRELM::Entries::Test::ShotV1;
using CommonDRELM::Entries::Test::TestShotReferenceV1;

const QString cTestFileLoaderEntryName = QStringLiteral("drelm");
const QString cTestFileLoaderTestRef = QStringLiteral("TestRef");
const QString cTestFileLoaderShotDataRef = QStringLiteral("ShotDataRef");

// What indexing one shot element gives: its reference, or nothing for an unreadable shot.
struct TestFileLoaderIndexCandidate
{
    bool valid = false;
    qint64 timestamp = 0;
    QString shotUuid;
    QString testUuid;
};

// Runs on pool threads, one call per element, and copies out just the few fields the index needs.
TestFileLoaderIndexCandidate TestFileLoaderCandidate(const utils::ElementPtr &element)
{
    TestFileLoaderIndexCandidate candidate;
    if (!element)
        return candidate;
    const ShotV1 shot = utils::ParseElementAs<ShotV1>(element);
    // There is no separate parse error: a shot whose properties equal those of a
    // default-constructed one counts as unreadable, and the candidate stays invalid.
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

// Indexes the shots; true when it failed. Every shot is read first, and references are appended
// only when all of them are readable, skipping shots the index already holds. When an append
// fails, an index entry made here is removed again.
bool TestFileLoaderBuildIndex(const utils::AppDataPtr &appData, const utils::StoragePtr &storage,
                              const QList<utils::ElementPtr> &elements,
                              QFutureInterface<bool> progress)
{
    // Counts finished elements across the pool threads. The atomic add returns the old value,
    // hence the + 1: the first element to finish reports 1.
    QAtomicInt read;
    const std::function<TestFileLoaderIndexCandidate(const utils::ElementPtr &)> map =
        [&read, &progress](const utils::ElementPtr &element) {
            const auto candidate = TestFileLoaderCandidate(element);
            progress.setProgressValue(read.fetchAndAddRelaxed(1) + 1);
            return candidate;
        };
    // Blocks until the last element is mapped, so the references captured by the lambda stay valid
    // for its calls. The result keeps the order of the elements.
    const auto candidates =
        QtConcurrent::blockingMapped<QList<TestFileLoaderIndexCandidate>>(elements, map);
    // Runs before anything is written, so one unreadable shot leaves the storage as it was.
    for (const auto &candidate : candidates)
        if (!candidate.valid)
            return true;

    const utils::EntryInformation information = utils::GetEntryInformation(storage, nullptr);
    // Has to be determined before the entry is fetched or created below; afterwards an index made
    // here would look like one that was already there.
    const bool indexExisted = !utils::FindClassificationName(TestShotReferenceV1::Category(),
                                                             cTestFileLoaderEntryName, information)
                                   .isEmpty();
    // Starts with the shots the existing index refers to, so running the build again on a complete
    // index appends nothing.
    QSet<QString> indexed;
    const auto references = utils::GetEntryTypeInstances<TestShotReferenceV1>(
        appData, storage, 0, nullptr, nullptr, &information, TestShotReferenceV1::Category(),
        cTestFileLoaderEntryName, Bramlet::AppData::LoadNoData);
    for (const auto &reference : references)
        if (reference)
            indexed.insert(reference->get(cTestFileLoaderShotDataRef).toString());
    const utils::EntryPtr entry = utils::GetOrCreateDataEntry<TestShotReferenceV1>(
        appData, storage, 0, Bramlet::AppData::LoadNoData);
    if (!entry)
        return true;
    for (const auto &candidate : candidates) {
        if (indexed.contains(candidate.shotUuid))
            continue;
        TestShotReferenceV1 reference;
        reference.set(cTestFileLoaderTestRef, candidate.testUuid);
        reference.set(cTestFileLoaderShotDataRef, candidate.shotUuid);
        // The reference takes the timestamp of its shot and not the time of indexing.
        const QString uuid = entry->getManipulationInterface()->appendDataElement(
            quint64(candidate.timestamp), Bramlet::AppData::parsed,
            QVariant::fromValue(std::make_shared<TestShotReferenceV1>(reference)),
            Bramlet::Notification::PostCreate);
        // An index created by this call is removed whole, along with the references appended so
        // far. One that existed before is kept, including what this run added to it.
        if (uuid.isEmpty()) {
            if (!indexExisted)
                appData->getDataEntryInterface()->removeDataEntry(entry->getUuid());
            else
                MODULE_LOG().warning() << "DacTestFileLoader::buildIndex() failed to append the "
                                          "reference of shot uuid="
                                       << candidate.shotUuid;
            return true;
        }
        // Also covers a shot uuid that occurs twice among the elements: the second one is skipped.
        indexed.insert(candidate.shotUuid);
    }
    return false;
}

} // namespace

// The canceled signals lead to the same slots as the finished ones, so a cancelled job also ends
// with a status and a signal to the user of the loader.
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

// Choosing the current file again asks for a reload only while its references are missing; a
// different file always does.
void DacTestFileLoader::setFile(const QFileInfo &file)
{
    reloadNeeded = !(file == fileInfo && testFile->hasTestShotReferences());
    if (reloadNeeded)
        fileInfo = file;
}

bool DacTestFileLoader::startLoading()
{
    // False means that no load was started: after a failed index build, during a running load, or
    // when the current file needs none.
    if (status == IndexFailed || fileWatcher->isRunning() || !reloadNeeded)
        return false;
    // Cleared at the start of the load, so further calls return false until setFile or buildIndex
    // sets it again.
    reloadNeeded = false;
    fileWatcher->setFuture(testFile->load(fileInfo));
    return true;
}

void DacTestFileLoader::onFileLoadingFinished()
{
    // Failed is the outcome for a cancelled load or a file without storage. Otherwise the
    // references decide: none gives IndexMissing, and with them the test count chooses between
    // Ready and NoTests.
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

// Returns how many shot elements will be read, which matches the range of the progress signal.
// Success or failure arrives later through the finished signal.
int DacTestFileLoader::buildIndex()
{
    // Without storage the finished signal is emitted before this returns, and the status is left
    // alone.
    if (!testFile->hasStorage()) {
        Q_EMIT indexBuildingFinished();
        return 0;
    }
    const auto appData = getAppData();
    const auto storage = testFile->getStorage();
    const auto elements =
        utils::GetDataEntryElements(appData, storage, 0, nullptr, nullptr, ShotV1::Category(),
                                    cTestFileLoaderEntryName, Bramlet::AppData::LoadNoData);
    reloadNeeded = true;
    QFutureInterface<bool> build;
    // The future is started, given its range and attached to the watcher before the worker runs,
    // so the watcher follows the job from its first progress value.
    build.reportStarted();
    build.setProgressRange(0, elements.size());
    indexWatcher->setFuture(build.future());
    // The worker gets copies and does not touch members of the loader. The copy of the future
    // interface shares its state with the one the watcher observes, and mutable is needed to
    // report through it.
    QtConcurrent::run([appData, storage, elements, build]() mutable {
        const bool failed = TestFileLoaderBuildIndex(appData, storage, elements, build);
        // The result must be there before the job is reported as finished, because the finished
        // slot reads it.
        build.reportResult(failed);
        build.reportFinished();
    });
    return elements.size();
}

void DacTestFileLoader::onIndexBuildingFinished()
{
    const QFuture<bool> build = indexWatcher->future();
    // A job that ended without a result, such as a cancelled one, counts as failed. The count is
    // tested first so that result() is asked only when there is one; its value true means failure.
    const bool failed = build.resultCount() == 0 || build.result();
    status = failed ? IndexFailed : Ready;
    Q_EMIT indexBuildingFinished();
}

} // namespace Analysis
