#include "CommonDRELM/Recording/RecorderWorkerConsumer.h"

namespace CommonDRELM::Recording {

RecorderWorkerConsumer::RecorderWorkerConsumer(QObject *parent) : QObject(parent)
{}

RecorderWorkerConsumer::~RecorderWorkerConsumer() = default;

void RecorderWorkerConsumer::addRecorderWorker(QPointer<RecorderWorkerInterface> worker)
{
    if (!worker)
        return;
    {
        QMutexLocker locker(&m_mutex);
        m_workers.append(worker);
    }
    // The reference is already cleared when destroyed() arrives: every cleared one goes.
    connect(
        worker.data(), &QObject::destroyed, this,
        [this] {
            QMutexLocker locker(&m_mutex);
            m_workers.removeAll(QPointer<RecorderWorkerInterface>());
        },
        Qt::DirectConnection);
}

void RecorderWorkerConsumer::addPeriodBlock(int channel, DataEntryPtr block)
{
    QMutexLocker locker(&m_mutex);
    for (const auto &worker : qAsConst(m_workers)) {
        if (worker)
            worker->addPeriodBlock(channel, block);
    }
}

void RecorderWorkerConsumer::addVoltageScope(DataEntryPtr scope)
{
    QMutexLocker locker(&m_mutex);
    for (const auto &worker : qAsConst(m_workers)) {
        if (worker)
            worker->addVoltageScope(scope);
    }
}

} // namespace CommonDRELM::Recording
