/*
 * Producers append scopes to a queue under the mutex, and the thread's loop swaps the whole queue
 * out, prepares each scope in a ring slot and passes it to the active processors. Enable flags and
 * processor lists are posted through exchange cells and taken over by the loop, so the active list
 * is touched by the evaluator thread alone. The same loop watches for silence and signals the
 * time-out.
 */
#include "CommonDRELM/Evaluation/Evaluators/DeviceEvaluator.h"

#include <CommonDRELM/Data/VoltageScope.h>
#include <CommonDRELM/Evaluation/EvaluationClock.h>
#include <CommonDRELM/Evaluation/EvaluationSupport.h>
#include <CommonDRELM/Evaluation/Processors/AbstractDeviceProcessor.h>

namespace CommonDRELM::Evaluation::Evaluators {

DeviceEvaluator::DeviceEvaluator(const QString &identification, QObject *parent)
    : QThread(parent), m_identification(identification), m_scopeRing(RingSize)
{}

// Does not stop the thread: the evaluation must be disabled and the thread finished first, since
// Qt aborts when a running QThread is destroyed.
DeviceEvaluator::~DeviceEvaluator() = default;

bool DeviceEvaluator::addNewReceivedVoltageScope(const ScopePtr &scope, const quint64 &timeStamp)
{
    if (!isRunning())
        return false;
    QMutexLocker locker(&m_mutex);
    m_receivedScopes.append({scope, timeStamp});
    m_queuedCount.storeRelease(m_receivedScopes.size());
    m_lastScopeTime = EvaluationClock::Now();
    m_eventSent = false;
    m_wake.wakeAll();
    return true;
}

void DeviceEvaluator::enableEvaluation(const bool &enable)
{
    m_enable.post(enable);
    wake();
    if (enable && !isRunning()) {
        // The silence counts from the start.
        {
            QMutexLocker locker(&m_mutex);
            m_lastScopeTime = EvaluationClock::Now();
            m_eventSent = false;
        }
        start(QThread::InheritPriority);
    }
}

void DeviceEvaluator::processorListChanged(const ProcessorList &processors)
{
    m_postedProcessors.post(processors);
    wake();
}

void DeviceEvaluator::wake()
{
    QMutexLocker locker(&m_mutex);
    m_wake.wakeAll();
}

void DeviceEvaluator::run()
{
    bool running = true;
    TakeOver(m_enable, running);
    QVector<StampedScope> batch;
    while (running) {
        // A list posted before the batch applies to it.
        takeProcessorList();
        if (m_queuedCount.loadAcquire() != 0) {
            {
                QMutexLocker locker(&m_mutex);
                // The swap keeps the lock short: producers can go on appending while the batch is
                // evaluated.
                batch.swap(m_receivedScopes);
                m_queuedCount.storeRelease(0);
            }
            evaluateVoltageScopes(batch);
            batch.resize(0);
        } else {
            QMutexLocker locker(&m_mutex);
            // Checked again under the mutex, because wake() takes it too: a post made before the
            // wait is seen here, and a later one wakes the thread. The 5 ms limit lets the loop
            // return to the time-out check without any wake-up.
            if (m_receivedScopes.isEmpty() && !m_enable.isChanged() &&
                !m_postedProcessors.isChanged())
                m_wake.wait(&m_mutex, 5);
        }
        TakeOver(m_enable, running);
        QMutexLocker locker(&m_mutex);
        // With the last scope at 10000, a reading of 12000 is still in time and 12001 signals. The
        // flag then blocks repeats until a new scope or a start clears it.
        if (!m_eventSent && EvaluationClock::Now() - m_lastScopeTime > TimeoutMs) {
            m_eventSent = true;
            Q_EMIT evaluatorEvent(VoltageScopeTimeout);
        }
    }
}

void DeviceEvaluator::takeProcessorList()
{
    if (!m_postedProcessors.exchange())
        return;
    // The old list is disconnected before it is replaced; a processor in both lists would
    // otherwise be connected twice and get each event twice.
    for (const auto &processor : std::as_const(m_activeProcessors))
        disconnect(this, &DeviceEvaluator::evaluatorEvent, processor.get(),
                   &Processors::AbstractDeviceProcessor::handleEvent);
    m_activeProcessors = m_postedProcessors.value();
    m_postedProcessors.release();
    for (const auto &processor : std::as_const(m_activeProcessors))
        connect(this, &DeviceEvaluator::evaluatorEvent, processor.get(),
                &Processors::AbstractDeviceProcessor::handleEvent);
}

void DeviceEvaluator::evaluateVoltageScopes(const QVector<StampedScope> &batch)
{
    const int ringSize = m_scopeRing.size();
    for (const StampedScope &scope : batch) {
        // The counter picks slots in turn, so scope 23 goes to slot 3 of 10. It advances even when
        // the preparation below fails and the scope is skipped.
        auto &slot = m_scopeRing[int(m_scopeCounter % ringSize)];
        ++m_scopeCounter;
        // A scope that a processor still holds is never prepared again under it.
        if (!slot || slot.use_count() > 1)
            slot = std::make_shared<Data::VoltageScope>();
        if (!slot->processVoltageScope(scope.first))
            continue;
        slot->setTimeStamp(scope.second);
        const std::shared_ptr<const Data::VoltageScope> prepared = slot;
        for (const auto &processor : std::as_const(m_activeProcessors))
            processor->evaluate(prepared);
    }
}

} // namespace CommonDRELM::Evaluation::Evaluators
