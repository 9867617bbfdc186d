/*
 * Moves an object, once and on construction, to the given thread or else to the application
 * object's thread.
 */
#include "QApplicationMainThreadMover.h"

#include <QCoreApplication>
#include <QThread>

namespace Shared::Synchronization {

QApplicationMainThreadMover::QApplicationMainThreadMover(QObject *object)
    : QApplicationMainThreadMover(object, nullptr)
{}

QApplicationMainThreadMover::QApplicationMainThreadMover(QObject *object, QThread *thread)
{
    const QCoreApplication *application = QCoreApplication::instance();
    if (!object || !application || QCoreApplication::closingDown())
        return;
    QThread *const target = thread ? thread : application->thread();
    // Qt moves an object only from the thread it lives in, so construct this there.
    if (object->thread() != target)
        object->moveToThread(target);
}

QApplicationMainThreadMover::~QApplicationMainThreadMover() = default;

} // namespace Shared::Synchronization
