#pragma once

#include <CommonDRELM/Evaluation/EvaluationBacklog.h>

#include <Shared/AtomicExchange.h>

#include <QAtomicInt>
#include <QMutex>
#include <QPair>
#include <QThread>
#include <QVector>
#include <QWaitCondition>

#include <memory>

namespace CommonDRELM::Data {
class Period;
}
namespace CommonDRELM::Evaluation::Processors {
class AbstractSingleChannelProcessor;
}

namespace CommonDRELM::Evaluation::utils {

// The thread in which one single-channel processor evaluates the periods appended to it, so
// that a slow processor delays only itself. The queue holds the periods themselves, so none of
// them is prepared again while waiting here; it has no bound.
class EvaluationQueueWrapper : public QThread
{
    Q_OBJECT

public:
    using ProcessorPtr = std::shared_ptr<Processors::AbstractSingleChannelProcessor>;

    // The backlog, when given, counts the periods queued here until they are evaluated.
    EvaluationQueueWrapper(const ProcessorPtr &processor, QObject *parent = nullptr,
                           EvaluationBacklogCounter backlog = nullptr);
    ~EvaluationQueueWrapper() override;

    // A stopped wrapper held by a pointer whose deleter stops it, waits for it and deletes it.
    static std::shared_ptr<EvaluationQueueWrapper>
    Create(const ProcessorPtr &processor, const EvaluationBacklogCounter &backlog = nullptr);

    // Queues the period whether or not the thread runs.
    bool appendNewPeriod(const quint64 &timeStamp,
                         const std::shared_ptr<const Data::Period> &period);
    // Ends the loop after its current pass; returns at once.
    void stop();

protected:
    void run() override;

private:
    using QueuedPeriod = QPair<quint64, std::shared_ptr<const Data::Period>>;

    Shared::AtomicExchange<bool> m_runFlag{false};
    ProcessorPtr m_processor;
    EvaluationBacklogCounter m_backlog;
    QVector<QueuedPeriod> m_queue;
    QAtomicInt m_queuedCount{0};
    QMutex m_mutex;
    QWaitCondition m_wake;
};

} // namespace CommonDRELM::Evaluation::utils
