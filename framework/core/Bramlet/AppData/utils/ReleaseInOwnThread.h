#pragma once

#include <QHash>
#include <QVector>

class QObject;
class QThread;

namespace Bramlet::AppData::utils {

// The deleter of shared Qt objects that live in another thread than their last owner: deletes
// the object at once in its own thread, otherwise asks that thread to delete it.
void ReleaseInOwnThread(QObject *object);

// While it lives, what ReleaseInOwnThread hands from this thread to other threads is gathered
// and handed over in one queued call per thread when it goes, so that releasing many objects
// wakes their thread once instead of once per object. An inner batch leaves it to the outer.
class ReleaseBatch
{
public:
    ReleaseBatch();
    ~ReleaseBatch();
    ReleaseBatch(const ReleaseBatch &) = delete;
    ReleaseBatch &operator=(const ReleaseBatch &) = delete;

private:
    friend void ReleaseInOwnThread(QObject *object);

    const bool m_outermost;
    QHash<QThread *, QVector<QObject *>> m_objects;
};

} // namespace Bramlet::AppData::utils
