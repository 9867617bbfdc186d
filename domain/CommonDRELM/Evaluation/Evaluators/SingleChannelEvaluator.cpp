/*
 * Blocks of one channel are queued under m_mutex by the producer and swapped out in one go by
 * run(), which cuts them into periods, prepares these in a ring of reused objects and passes them
 * to the queue wrapper of each processor. Enabling, processor lists and gating are posted to
 * exchange cells and take effect in the evaluator's thread. The backlog counter includes a block's
 * periods from arrival until the wrappers have taken over the counting.
 */
#include "CommonDRELM/Evaluation/Evaluators/SingleChannelEvaluator.h"

#include <CommonDRELM/Data/Period.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodBlockV1.h>
#include <CommonDRELM/Evaluation/EvaluationSupport.h>
#include <CommonDRELM/Evaluation/Processors/AbstractSingleChannelProcessor.h>
#include <CommonDRELM/Evaluation/utils/EvaluationQueueWrapper.h>

namespace CommonDRELM::Evaluation::Evaluators {

namespace {

// The periods of the queued blocks.
int SingleChannelQueuedPeriods(
    const QVector<QPair<quint64, SingleChannelEvaluator::BlockPtr>> &blocks)
{
    int periods = 0;
    for (const auto &item : blocks)
        periods += item.second->periods().size();
    return periods;
}

} // namespace

SingleChannelEvaluator::SingleChannelEvaluator(const QString &identification,
                                               const quint32 &channelIndex, QObject *parent)
    : QThread(parent)
    , m_identification(identification)
    , m_channelIndex(channelIndex)
    , m_backlog(EvaluationBacklogOf(identification))
    , m_periodRing(RingSize)
{}

// Blocks still queued when the evaluator goes are never evaluated: they leave the backlog.
SingleChannelEvaluator::~SingleChannelEvaluator()
{
    // QThread demands that run() has returned before the object goes, so the queue is read here
    // without the mutex.
    m_backlog->fetchAndAddOrdered(-SingleChannelQueuedPeriods(m_receivedBlocks));
}

bool SingleChannelEvaluator::addNewReceivedPeriod(const quint64 &timeStamp, const BlockPtr &block)
{
    if (!isRunning() || !block)
        return false;
    QMutexLocker locker(&m_mutex);
    // Counted before the mutex is released, so that run() cannot subtract a block that has not
    // been added yet.
    m_backlog->fetchAndAddOrdered(block->periods().size());
    m_receivedBlocks.append(qMakePair(timeStamp, block));
    m_queuedCount.storeRelease(m_receivedBlocks.size());
    m_wake.wakeAll();
    return true;
}

void SingleChannelEvaluator::enableEvaluation(const bool &enable)
{
    m_enable.post(enable);
    wake();
    if (enable && !isRunning()) {
        {
            QMutexLocker locker(&m_wrappersMutex);
            for (const WrapperPtr &wrapper : std::as_const(m_queueWrappers)) {
                // run() stops the wrappers when it ends but keeps them in the list, so a restart
                // has to start them again.
                if (!wrapper->isRunning())
                    wrapper->start(QThread::InheritPriority);
            }
        }
        start(QThread::InheritPriority);
    }
}

void SingleChannelEvaluator::processorListChanged(const ProcessorList &processors)
{
    m_processors.post(processors);
    wake();
}

void SingleChannelEvaluator::setGatingStatus(CommonDRELM::GatingStatus status)
{
    m_gatingStatus.post(status);
}

void SingleChannelEvaluator::wake()
{
    // Callers post first and then come here. As run() tests the cells under the same mutex before
    // it waits, a post is either seen by that test or wakes the wait.
    QMutexLocker locker(&m_mutex);
    m_wake.wakeAll();
}

void SingleChannelEvaluator::run()
{
    bool running = true;
    TakeOver(m_enable, running);
    QVector<QueuedBlock> batch;
    while (running) {
        // A list posted before the batch applies to it.
        if (m_processors.isChanged())
            rebuildQueueWrappers();
        if (m_queuedCount.loadAcquire() != 0) {
            {
                QMutexLocker locker(&m_mutex);
                batch.swap(m_receivedBlocks);
                m_queuedCount.storeRelease(0);
            }
            evaluatePeriods(batch);
            // Handed to the wrappers, which count them again until each has evaluated them.
            m_backlog->fetchAndAddOrdered(-SingleChannelQueuedPeriods(batch));
            // Has to be empty before the next swap, which would otherwise put evaluated blocks
            // back into the queue.
            batch.resize(0);
        } else {
            QMutexLocker locker(&m_mutex);
            if (m_receivedBlocks.isEmpty() && !m_enable.isChanged() && !m_processors.isChanged())
                m_wake.wait(&m_mutex, 100);
        }
        TakeOver(m_enable, running);
    }
    QMutexLocker locker(&m_wrappersMutex);
    for (const WrapperPtr &wrapper : std::as_const(m_queueWrappers))
        wrapper->stop();
}

void SingleChannelEvaluator::rebuildQueueWrappers()
{
    if (!m_processors.exchange())
        return;
    const ProcessorList processors = m_processors.value();
    QList<WrapperPtr> released;
    {
        // Joining the old threads can take a while, so the list is only emptied under the mutex
        // and the wrappers go after its release; enableEvaluation() is not held up by the join.
        QMutexLocker locker(&m_wrappersMutex);
        released.swap(m_queueWrappers);
    }
    // The old wrappers stop and are joined (each resetting its processor) before the new exist.
    released.clear();
    QList<WrapperPtr> wrappers;
    for (const auto &processor : processors)
        wrappers.append(utils::EvaluationQueueWrapper::Create(processor, m_backlog));
    {
        QMutexLocker locker(&m_wrappersMutex);
        m_queueWrappers = wrappers;
    }
    m_processors.release();
}

void SingleChannelEvaluator::evaluatePeriods(const QVector<QueuedBlock> &batch)
{
    CommonDRELM::GatingStatus gating = m_gatingStatus.value();
    TakeOver(m_gatingStatus, gating);
    const int ringSize = m_periodRing.size();
    QList<WrapperPtr> wrappers;
    {
        QMutexLocker locker(&m_wrappersMutex);
        wrappers = m_queueWrappers;
    }
    for (const QueuedBlock &item : batch) {
        quint64 timeStamp = item.first;
        const QVector<Entries::Results::Space2D::PeriodV2Ptr> periods = item.second->periods();
        for (const auto &entry : periods) {
            if (!entry)
                continue;
            auto &slot = m_periodRing[int(m_periodCounter % ringSize)];
            ++m_periodCounter;
            // A count of 1 means that the ring is the sole holder and the object may be prepared
            // anew. With the counter at 205 the slot is 5; if a queue still holds the period put
            // there at 105, the slot gets a new object and the holder keeps the old one.
            if (!slot || slot.use_count() > 1)
                slot = std::make_shared<Data::Period>();
            if (slot->preProcess(*entry, gating, false, 0.0, 360.0, false)) {
                const std::shared_ptr<const Data::Period> prepared = slot;
                for (const WrapperPtr &wrapper : std::as_const(wrappers)) {
                    if (!wrapper->isRunning())
                        wrapper->start(QThread::InheritPriority);
                    wrapper->appendNewPeriod(timeStamp, prepared);
                }
            }
            // The block's time stamp belongs to its first period: with 1000 and periods of 20 ms,
            // the periods get 1000, 1020 and 1040. A period that preProcess() refuses still moves
            // the time on.
            timeStamp = quint64(double(timeStamp) + slot->getDurationInMs());
        }
    }
}

} // namespace CommonDRELM::Evaluation::Evaluators
