/*
 * Runs one folder import from start to end inside start(), which blocks its thread's event loop
 * meanwhile. It lists the files, resolves the storage and its three entries, then imports pair by
 * pair, checking for cancellation between files. Each way out emits finished(), on which the owner
 * relies to end the thread and release the test.
 */
#include "Tasks/ImportWorker.h"

#include "Tasks/ShotFileImport.h"

#include <Analysis/utils/StorageEntryHelpers.h>

#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Entries/Test/TestShotReferenceV1.h>

#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>

#include <Shared/Logging/Log.h>

#include <QDir>
#include <QMutex>
#include <QThread>
#include <QUuid>

namespace Tasks {
namespace {

// Imports into one storage that run side by side would each create the entries they miss.
QMutex &ImportEntryCreationMutex()
{
    static QMutex mutex;
    return mutex;
}

} // namespace

ImportWorker::ImportWorker(const QString &storageName, const QString &testUuid,
                           const QString &sourcePath)
    : id(QUuid::createUuid().toString())
    , storageName(storageName)
    , testUuid(testUuid)
    , sourcePath(sourcePath)
{}

ImportWorker::~ImportWorker() = default;

QString ImportWorker::getId() const
{
    return id;
}

void ImportWorker::cancel()
{
    cancelled = true;
}

bool ImportWorker::isCancelled() const
{
    // Listens both to cancel() and to the interruption request of the thread. The second part
    // concerns the calling thread, so this must be called from the worker's own thread.
    return cancelled || QThread::currentThread()->isInterruptionRequested();
}

void ImportWorker::start()
{
    using namespace CommonDRELM::Entries;
    const QDir folder(sourcePath);
    // The list is taken once, in no particular order; files added later are not imported.
    const QStringList files =
        folder.entryList({QStringLiteral("*.tst")}, QDir::Files, QDir::Unsorted);
    const int total = files.size();
    Q_EMIT progress(id, 0, total);

    const auto repository = Analysis::utils::StorageHelpersRepository();
    const auto storage = repository && repository->getStorageInterface()
                             ? repository->getStorageInterface()->getStorage(storageName)
                             : nullptr;
    if (!storage) {
        MODULE_LOG().warning() << "ImportSingleShotIntoStorage() could not retrieve storage="
                               << storageName;
        Q_EMIT finished(id);
        return;
    }
    // The argument only carries the entry type; its value is not used.
    const auto entry = [&](auto type) {
        return Analysis::utils::getOrCreateStorageEntry<decltype(type)>(
            repository, storage, 0, Bramlet::AppData::LoadNoData);
    };
    QMutexLocker creation(&ImportEntryCreationMutex());
    const auto shotEntry = entry(Test::ShotV1());
    const auto rawDataEntry = entry(Results::Space2D::DacRawDataV1());
    const auto referenceEntry = entry(Test::TestShotReferenceV1());
    // Released before the files are read, so that other imports wait only for the entries and not
    // for this whole folder.
    creation.unlock();
    if (!shotEntry || !rawDataEntry || !referenceEntry) {
        MODULE_LOG().warning()
            << "ImportSingleShotIntoStorage() could not retrieve entries from storage="
            << storageName;
        Q_EMIT finished(id);
        return;
    }

    int handled = 0;
    ShotImportElements written;
    for (const QString &file : files) {
        if (isCancelled())
            break;
        const QFileInfo tstFile(folder.filePath(file));
        // The name is cut at its first dot: "shot1.tst" is paired with "shot1.bin", and
        // "shot1.left.tst" with "shot1.bin" as well.
        const QFileInfo binFile(folder.filePath(tstFile.fileName().section(QLatin1Char('.'), 0, 0) +
                                                QStringLiteral(".bin")));
        // A storage that refuses a write ends the import; what it wrote is taken back.
        if (binFile.exists() &&
            ImportShotPairIntoStorage(shotEntry, rawDataEntry, referenceEntry, testUuid, tstFile,
                                      binFile, written) == ShotImportOutcome::WriteFailed) {
            MODULE_LOG().warning()
                << "ImportSingleShotIntoStorage() import of folder=" << sourcePath
                << " ended at file=" << tstFile.filePath();
            break;
        }
        // A file without a partner counts as handled too, so an import that is not ended early
        // reaches the total.
        Q_EMIT progress(id, ++handled, total);
    }
    Q_EMIT finished(id);
}

} // namespace Tasks
