/*
 * Decouples the threads that deliver periods from the one that evaluates them. Producers append
 * under the mutex and wake the loop, which takes the whole queue at once and evaluates it without
 * holding the lock. When nothing arrives for a while, the processor is told once that the queue is
 * idle. The shared backlog counter rises with each append and falls after a batch or in the
 * destructor.
 */
#include "CommonDRELM/Evaluation/utils/EvaluationQueueWrapper.h"

#include <CommonDRELM/Data/Period.h>
#include <CommonDRELM/Evaluation/EvaluationClock.h>
#include <CommonDRELM/Evaluation/EvaluationSupport.h>
#include <CommonDRELM/Evaluation/Processors/AbstractSingleChannelProcessor.h>

namespace CommonDRELM::Evaluation::utils {

EvaluationQueueWrapper::EvaluationQueueWrapper(const ProcessorPtr &processor, QObject *parent,
                                               EvaluationBacklogCounter backlog)
    : QThread(parent), m_processor(processor), m_backlog(std::move(backlog))
{}

// Periods still queued when the wrapper goes are never evaluated: they leave the backlog.
EvaluationQueueWrapper::~EvaluationQueueWrapper()
{
    if (m_backlog)
        m_backlog->fetchAndAddOrdered(-m_queue.size());
}

std::shared_ptr<EvaluationQueueWrapper>
EvaluationQueueWrapper::Create(const ProcessorPtr &processor,
                               const EvaluationBacklogCounter &backlog)
{
    return std::shared_ptr<EvaluationQueueWrapper>(
        new EvaluationQueueWrapper(processor, nullptr, backlog),
        [](EvaluationQueueWrapper *wrapper) {
            // The order matters: without the stop the wait would not end, and a QThread must not
            // be destroyed while it still runs.
            wrapper->stop();
            wrapper->wait();
            delete wrapper;
        });
}

bool EvaluationQueueWrapper::appendNewPeriod(const quint64 &timeStamp,
                                             const std::shared_ptr<const Data::Period> &period)
{
    QMutexLocker locker(&m_mutex);
    // Counted before the period can be taken, so the loop cannot subtract a period that was not
    // yet added.
    if (m_backlog)
        m_backlog->fetchAndAddOrdered(1);
    m_queue.append(qMakePair(timeStamp, period));
    m_queuedCount.storeRelease(m_queue.size());
    m_wake.wakeAll();
    return true;
}

void EvaluationQueueWrapper::stop()
{
    // Posted before the lock is taken: the loop checks the flag under the same mutex before it
    // waits, so it either sees the change or is already waiting when the wake comes.
    m_runFlag.post(false);
    QMutexLocker locker(&m_mutex);
    m_wake.wakeAll();
}

void EvaluationQueueWrapper::run()
{
    bool running = true;
    TakeOver(m_runFlag, running);
    QVector<QueuedPeriod> batch;
    bool evaluated = false;
    while (running) {
        if (m_queuedCount.loadAcquire() != 0) {
            evaluated = true;
            {
                QMutexLocker locker(&m_mutex);
                // The swap keeps the lock short, so producers can append while the batch is
                // evaluated.
                batch.swap(m_queue);
                m_queuedCount.storeRelease(0);
            }
            for (const QueuedPeriod &item : std::as_const(batch)) {
                if (item.second)
                    m_processor->evaluate(item.first, item.second);
            }
            // Null periods are skipped above but were counted when queued, so the whole batch is
            // subtracted: three entries with one null give two evaluations and a decrease of 3.
            if (m_backlog)
                m_backlog->fetchAndAddOrdered(-batch.size());
            batch.resize(0);
        } else {
            bool idle = false;
            {
                QMutexLocker locker(&m_mutex);
                // Idle means that a full 100 ms passed without a wake and the queue is still
                // empty.
                if (m_queue.isEmpty() && !m_runFlag.isChanged())
                    idle = !m_wake.wait(&m_mutex, 100) && m_queue.isEmpty();
            }
            if (idle && evaluated) {
                // Cleared so that a long pause reports idleness once; the next batch sets it
                // again.
                evaluated = false;
                m_processor->queueIdle();
            }
        }
        TakeOver(m_runFlag, running);
    }
    // A stop ends the queue as idleness does: what the processor held back is shown.
    if (evaluated)
        m_processor->queueIdle();
    // Runs in this thread after the last evaluation, even when no period was ever evaluated.
    m_processor->resetProcessorState(quint64(EvaluationClock::Now()));
}

} // namespace CommonDRELM::Evaluation::utils
