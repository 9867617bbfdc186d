#include "QApplicationMainThreadMover.h"

#include <QCoreApplication>
#include <QThread>

namespace Shared::Synchronization {

QApplicationMainThreadMover::QApplicationMainThreadMover(QObject *object)
{
    const QCoreApplication *application = QCoreApplication::instance();
    if (!object || !application || QCoreApplication::closingDown())
        return;
    if (object->thread() != application->thread())
        object->moveToThread(application->thread());
}

QApplicationMainThreadMover::~QApplicationMainThreadMover() = default;

} // namespace Shared::Synchronization
