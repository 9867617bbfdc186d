/*
 * Turns import requests from an application attribute into worker threads and publishes their
 * progress. A request is converted to JSON, its folder and storage name are checked, and a worker
 * is started unless the same test is already being imported. The worker's signals come back to the
 * task, which updates one shared JSON document and writes it out after each change. testLock
 * guards the set of tests in progress and progressLock the document.
 */
#include "Tasks/DacShotImportTask.h"

#include "Tasks/ImportWorker.h"

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/AttributesManipulationInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <Shared/Logging/Log.h>

#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace Tasks {
namespace {

// A storage is named, never addressed by a path.
bool IsPlainImportStorageName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // Both separators are refused on every platform, as are control characters such as a tab or
    // line break. Dots inside a name are allowed: "a..b" passes, "a/b" does not.
    for (const QChar character : name)
        if (character == QLatin1Char('/') || character == QLatin1Char('\\') ||
            character.category() == QChar::Other_Control)
            return false;
    return true;
}

// Accepts a JSON document, a string holding JSON text, or a value that Qt can convert to a
// document. Text that does not parse and values that do not convert give an empty document, which
// onImportRequest() then refuses for its missing keys.
QJsonDocument ImportRequestDocument(const QVariant &value)
{
    if (value.userType() == qMetaTypeId<QJsonDocument>())
        return value.toJsonDocument();
    if (value.userType() == QMetaType::QString)
        return QJsonDocument::fromJson(value.toString().toUtf8());
    // The conversion changes the variant in place, hence the copy.
    QVariant converted = value;
    if (converted.convert(qMetaTypeId<QJsonDocument>()))
        return converted.toJsonDocument();
    return QJsonDocument();
}

} // namespace

DacShotImportTask::DacShotImportTask(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : QObject(nullptr)
    , Utilities::GuiContextVisitor(context)
    , requestWrapper(getAttributePath(Shared::GuiContexts::Modules, "dac", "import", "load"), true,
                     false)
    , progressAttribute(getAttributePath(Shared::GuiContexts::Modules, "dac", "import", "progress"),
                        // Stored before the next write starts: an earlier document never
                        // overtakes a later one.
                        Bramlet::Notification::PostUpdate)
{
    requestWrapper.connectUpdateHandler<QVariant>(
        [this](const QVariant &value) { onImportRequest(ImportRequestDocument(value)); });
    // Activated only after the handler is connected, so that an active wrapper has a handler to
    // call.
    requestWrapper.setActive(true);
}

DacShotImportTask::~DacShotImportTask()
{
    // A worker's quit arrives queued in this thread, which no longer runs its loop: quit here.
    for (QThread *thread : findChildren<QThread *>(QString(), Qt::FindDirectChildrenOnly)) {
        // The interruption request makes the worker stop before its next file, and the wait keeps
        // the task's members alive until the thread has ended. Destroying a QThread that still
        // runs would abort the program.
        thread->requestInterruption();
        thread->quit();
        thread->wait();
    }
}

void DacShotImportTask::onImportRequest(const QJsonDocument &request)
{
    const QJsonObject object = request.object();
    if (!object.contains(QLatin1String("source_path")) ||
        !object.contains(QLatin1String("storage_name"))) {
        MODULE_LOG().warning() << "DacShotImportTask::onImportRequest() import requested without "
                                  "path or destination information";
        return;
    }
    const QString storageName = object.value(QLatin1String("storage_name")).toString();
    // The test is optional: without the key this is an empty string, and the request goes on.
    const QString testUuid = object.value(QLatin1String("test_uuid")).toString();
    const QString sourcePath = object.value(QLatin1String("source_path")).toString();
    const QFileInfo source(sourcePath);
    if (!source.exists() || !source.isReadable()) {
        MODULE_LOG().warning() << "DacShotImportTask::onImportRequest() import requested for "
                                  "non-existent or non-readable path="
                               << sourcePath;
        return;
    }
    // A relative path would depend on the working directory of the process, so it is refused even
    // where it names an existing folder.
    if (!QDir::isAbsolutePath(sourcePath) || !source.isDir()) {
        MODULE_LOG().warning() << "DacShotImportTask::onImportRequest() import refused: source "
                                  "path is not an absolute folder path="
                               << sourcePath;
        return;
    }
    if (!IsPlainImportStorageName(storageName)) {
        MODULE_LOG().warning() << "DacShotImportTask::onImportRequest() import refused: storage "
                                  "name is not a plain name="
                               << storageName;
        return;
    }
    importShotsForTestFromPath(storageName, testUuid, sourcePath);
}

void DacShotImportTask::importShotsForTestFromPath(const QString &storageName,
                                                   const QString &testUuid,
                                                   const QString &sourcePath)
{
    {
        // Check and insertion share one lock, so two requests for a test cannot both pass. The
        // test alone is the key: a second request is ignored even if it names another storage or
        // folder.
        QMutexLocker locker(&testLock);
        if (testsBeingImported.contains(testUuid)) {
            MODULE_LOG().debug() << "DacShotImportTask::importShotsForTestFromPath() ignore "
                                    "duplicated request for test="
                                 << testUuid;
            return;
        }
        testsBeingImported.insert(testUuid);
    }
    MODULE_LOG().debug() << "DacShotImportTask::importShotsForTestFromPath() storage="
                         << storageName << ", test=" << testUuid << ", path=" << sourcePath;

    auto *thread = new QThread(this);
    // Created without a parent, because Qt does not move an object that has one to another thread.
    // The thread is a child of the task, which is how the destructor finds it.
    auto *worker = new ImportWorker(storageName, testUuid, sourcePath);
    worker->moveToThread(thread);
    connect(thread, &QThread::started, worker, &ImportWorker::start);
    connect(worker, &ImportWorker::finished, thread, &QThread::quit);
    // Releases the test for a new request, whether the import completed, failed or was cancelled.
    // All connections are made before the thread starts, so no signal of the worker is missed.
    connect(worker, &ImportWorker::finished, this, [this, testUuid] {
        QMutexLocker locker(&testLock);
        testsBeingImported.remove(testUuid);
    });
    connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(worker, &ImportWorker::progress, this, &DacShotImportTask::onWorkerProgress);
    connect(worker, &ImportWorker::finished, this, &DacShotImportTask::onWorkerFinished);
    thread->start(QThread::LowPriority);
}

void DacShotImportTask::onWorkerProgress(const QString &id, int value, int total)
{
    QMutexLocker locker(&progressLock);
    // Keyed by the worker's id, so parallel imports keep separate entries and a later report
    // replaces the earlier one. After 3 of 10 files the entry holds progress_value 3 and
    // progress_total 10.
    progressDocument.insert(id, QJsonObject{{QStringLiteral("progress_value"), value},
                                            {QStringLiteral("progress_total"), total}});
    publishProgress();
}

void DacShotImportTask::onWorkerFinished(const QString &id)
{
    MODULE_LOG().debug() << "DacShotImportTask::onWorkerFinished() id=" << id;
    QMutexLocker locker(&progressLock);
    // When the last running import ends, the published document is an empty object.
    progressDocument.remove(id);
    publishProgress();
}

void DacShotImportTask::publishProgress()
{
    const QVariant value = QVariant::fromValue(QJsonDocument(progressDocument));
    // Made with the first publication where nobody has made it before.
    if (!progressAttribute.isValid()) {
        if (const auto appConfig = getAppConfig())
            appConfig->getAttributesManipulationInterface()->createAttribute(
                progressAttribute.getAttributePath(), value, Bramlet::Notification::PostCreate,
                Bramlet::AppConfig::ReadWriteAccess);
        // A successful creation has already stored the document, so no second write follows.
        if (progressAttribute.isValid())
            return;
    }
    progressAttribute.setValue(value);
}

} // namespace Tasks
