/*
 * Keeps the calling thread's innermost ThreadInterruption in a thread-local pointer, with
 * m_previous linking to the one before it.
 */
#include "ThreadInterruption.h"

#include <QThread>

namespace Utilities::MeasurementLogic {
namespace {

thread_local ThreadInterruption *CurrentThreadInterruption = nullptr;

} // namespace

ThreadInterruption::ThreadInterruption() : m_previous(CurrentThreadInterruption)
{
    CurrentThreadInterruption = this;
}

ThreadInterruption::~ThreadInterruption()
{
    // Objects must end in reverse order of their making, or the pointer would name a dead one.
    CurrentThreadInterruption = m_previous;
}

ThreadInterruption *ThreadInterruption::current()
{
    return CurrentThreadInterruption;
}

void ThreadInterruption::interrupt()
{
    // Requested first, so that slots of interrupted() already find the flag set.
    thread()->requestInterruption();
    Q_EMIT interrupted();
}

} // namespace Utilities::MeasurementLogic
