#include "Analysis/DacTestFileLoader.h"

#include "Analysis/utils/EntryTypeAccess.h"

#include <Analysis/utils/EntryComparison.h>
#include <Analysis/utils/StorageEntryHelpers.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>

#include <QAtomicInt>
#include <QPair>
#include <QVector>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace Analysis {
namespace {

using CommonDRELM::Entries::Test::ShotV1;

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

// Indexes the shots in memory; true when it failed. Every shot is read first, and the index
// holds a (test, shot) pair per shot, in the order of their time stamps, only when all of them
// are readable. The file is not written to.
bool TestFileLoaderBuildIndex(const QList<utils::ElementPtr> &elements,
                              QFutureInterface<bool> progress,
                              QVector<QPair<QString, QString>> &index)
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
    auto candidates = QtConcurrent::mapped(elements, map).results();
    for (const auto &candidate : candidates)
        if (!candidate.valid)
            return true;
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const TestFileLoaderIndexCandidate &a, const TestFileLoaderIndexCandidate &b) {
            return a.timestamp < b.timestamp;
        });
    for (const auto &candidate : candidates)
        index.append({candidate.testUuid, candidate.shotUuid});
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
    connect(indexWatcher.get(), &QFutureWatcherBase::progressRangeChanged, this,
            [this](int, int maximum) { Q_EMIT indexBuildingRange(maximum); });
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

void DacTestFileLoader::buildIndex()
{
    if (!testFile->hasStorage()) {
        Q_EMIT indexBuildingFinished();
        return;
    }
    QFutureInterface<bool> build;
    build.reportStarted();
    reloadNeeded = true;
    builtIndex = std::make_shared<QVector<QPair<QString, QString>>>();
    indexWatcher->setFuture(build.future());
    // The shots' entry is looked up on the pool too: it may first have to be loaded from the file.
    QtConcurrent::run([appData = getAppData(), storage = testFile->getStorage(), build,
                       index = builtIndex]() mutable {
        const auto elements =
            utils::GetDataEntryElements(appData, storage, 0, nullptr, nullptr, ShotV1::Category(),
                                        cTestFileLoaderEntryName, Bramlet::AppData::LoadNoData);
        build.setProgressRange(0, elements.size());
        const bool failed = TestFileLoaderBuildIndex(elements, build, *index);
        build.reportResult(failed);
        build.reportFinished();
    });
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
