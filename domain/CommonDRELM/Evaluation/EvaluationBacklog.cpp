/*
 * Keeps a mutex-guarded table with one shared counter per device; entries are never removed, so
 * later callers for a device count on the same atomic.
 */
#include "CommonDRELM/Evaluation/EvaluationBacklog.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace CommonDRELM::Evaluation {

EvaluationBacklogCounter EvaluationBacklogOf(const QString &deviceIdentification)
{
    static QMutex mutex;
    static QHash<QString, EvaluationBacklogCounter> counters;
    QMutexLocker locker(&mutex);
    auto &counter = counters[deviceIdentification];
    if (!counter)
        counter = std::make_shared<QAtomicInt>(0);
    return counter;
}

} // namespace CommonDRELM::Evaluation
