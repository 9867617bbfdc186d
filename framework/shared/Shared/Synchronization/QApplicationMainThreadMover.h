#pragma once

#include <Shared/Export.h>

class QObject;
class QThread;

namespace Shared::Synchronization {

// Moves an object into the GUI thread (unless the application is closing down).
class QUENBY_EXPORT QApplicationMainThreadMover
{
public:
    explicit QApplicationMainThreadMover(QObject *object);
    // Into the given thread instead, when there is one: an object that is made on a worker
    // thread for another thread goes there at once, without a stop in the GUI thread.
    QApplicationMainThreadMover(QObject *object, QThread *thread);
    QApplicationMainThreadMover(const QApplicationMainThreadMover &) {}
    QApplicationMainThreadMover &operator=(const QApplicationMainThreadMover &) { return *this; }
    virtual ~QApplicationMainThreadMover();
};

} // namespace Shared::Synchronization
