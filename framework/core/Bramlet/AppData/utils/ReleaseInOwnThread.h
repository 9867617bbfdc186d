#pragma once

#include <QObject>
#include <QThread>

namespace Bramlet::AppData::utils {

// The deleter of shared Qt objects that live in another thread than their last owner: deletes
// the object at once in its own thread, otherwise asks that thread to delete it.
inline void ReleaseInOwnThread(QObject *object)
{
    if (!object)
        return;
    if (object->thread() == QThread::currentThread())
        delete object;
    else
        object->deleteLater();
}

} // namespace Bramlet::AppData::utils
