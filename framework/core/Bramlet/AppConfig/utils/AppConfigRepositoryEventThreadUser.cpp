#include "AppConfigRepositoryEventThreadUser.h"

#include <Bramlet/Core/RepositoryHierarchyThreadProvider.h>

#include <QMetaObject>
#include <QObject>
#include <QThread>

namespace Bramlet::AppConfig::utils {

AppConfigRepositoryEventThreadUser::AppConfigRepositoryEventThreadUser(QObject *object)
{
    MoveToRepositoryThread(object);
}

AppConfigRepositoryEventThreadUser::~AppConfigRepositoryEventThreadUser() = default;

void AppConfigRepositoryEventThreadUser::MoveToRepositoryThread(QObject *object)
{
    QThread *const target = Core::RepositoryHierarchyThreadProvider::getInstance()->getThread();
    if (!object || object->thread() == target)
        return;
    if (object->thread() == QThread::currentThread()) {
        object->moveToThread(target);
        return;
    }
    // An object can only be pushed away by its own thread: the node base may already have
    // handed it to the GUI thread, which moves it on when it serves its events.
    QMetaObject::invokeMethod(
        object,
        [object, target] {
            if (object->thread() != target)
                object->moveToThread(target);
        },
        Qt::QueuedConnection);
}

} // namespace Bramlet::AppConfig::utils
