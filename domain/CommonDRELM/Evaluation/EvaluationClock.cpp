/*
 * Time readings go through one process-wide clock pointer, loaded and stored atomically so that
 * Install may run while other threads call Now.
 */
#include "CommonDRELM/Evaluation/EvaluationClock.h"

#include <QDateTime>

namespace CommonDRELM::Evaluation {
namespace {

std::shared_ptr<EvaluationClock> &InstalledEvaluationClock()
{
    static std::shared_ptr<EvaluationClock> clock;
    return clock;
}

} // namespace

EvaluationClock::~EvaluationClock() = default;

qint64 EvaluationClock::Now()
{
    // The local copy keeps the clock alive through the call even if another thread installs a
    // different one meanwhile.
    const auto clock = std::atomic_load(&InstalledEvaluationClock());
    return clock ? clock->currentMSecsSinceEpoch() : QDateTime::currentMSecsSinceEpoch();
}

void EvaluationClock::Install(const Ptr &clock)
{
    std::atomic_store(&InstalledEvaluationClock(), clock);
}

ManualEvaluationClock::ManualEvaluationClock(const qint64 &start) : m_now(start)
{}

qint64 ManualEvaluationClock::currentMSecsSinceEpoch() const
{
    return m_now.load();
}

void ManualEvaluationClock::advance(const qint64 &milliseconds)
{
    m_now += milliseconds;
}

} // namespace CommonDRELM::Evaluation
