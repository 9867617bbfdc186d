#include "ReleaseInOwnThread.h"

#include <Shared/UnloadedLibraryTls.h>

#include <QAbstractEventDispatcher>
#include <QMetaObject>
#include <QObject>
#include <QThread>

namespace Bramlet::AppData::utils {

namespace {

// The outermost batch of this thread, if one lives.
QUENBY_UNLOADED_LIBRARY_TLS thread_local ReleaseBatch *releaseInOwnThreadBatch = nullptr;

} // namespace

void ReleaseInOwnThread(QObject *object)
{
    if (!object)
        return;
    QThread *const thread = object->thread();
    if (thread == QThread::currentThread()) {
        delete object;
        return;
    }
    if (releaseInOwnThreadBatch) {
        releaseInOwnThreadBatch->m_objects[thread].append(object);
        return;
    }
    object->deleteLater();
}

ReleaseBatch::ReleaseBatch() : m_outermost(releaseInOwnThreadBatch == nullptr)
{
    if (m_outermost)
        releaseInOwnThreadBatch = this;
}

ReleaseBatch::~ReleaseBatch()
{
    if (!m_outermost)
        return;
    releaseInOwnThreadBatch = nullptr;
    for (auto batch = m_objects.cbegin(); batch != m_objects.cend(); ++batch) {
        const QVector<QObject *> objects = batch.value();
        QAbstractEventDispatcher *const dispatcher =
            QAbstractEventDispatcher::instance(batch.key());
        // Without an event loop there the deferred deletions wait for one, as they would anyway.
        if (!dispatcher) {
            for (QObject *object : objects)
                object->deleteLater();
            continue;
        }
        // In their thread each is deleted at once (one that moved on meanwhile follows it).
        QMetaObject::invokeMethod(
            dispatcher,
            [objects] {
                for (QObject *object : objects)
                    ReleaseInOwnThread(object);
            },
            Qt::QueuedConnection);
    }
}

} // namespace Bramlet::AppData::utils
