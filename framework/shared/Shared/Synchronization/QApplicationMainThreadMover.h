#pragma once

#include <Shared/Export.h>

class QObject;

namespace Shared::Synchronization {

// Moves an object into the GUI thread (unless the application is closing down).
class QUENBY_EXPORT QApplicationMainThreadMover
{
public:
    explicit QApplicationMainThreadMover(QObject *object);
    QApplicationMainThreadMover(const QApplicationMainThreadMover &) {}
    QApplicationMainThreadMover &operator=(const QApplicationMainThreadMover &) { return *this; }
    virtual ~QApplicationMainThreadMover();
};

} // namespace Shared::Synchronization
