#pragma once

#include <CommonDRELM/Evaluation/EvaluationBacklog.h>

#include <CommonDRELM/EnumerationTexts.h>
#include <Shared/AtomicExchange.h>

#include <QAtomicInt>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QThread>
#include <QVector>
#include <QWaitCondition>

#include <memory>

namespace CommonDRELM::Data {
class Period;
}
namespace CommonDRELM::Entries::Results::Space2D {
class PeriodBlockV1;
}
namespace CommonDRELM::Evaluation::Processors {
class AbstractSingleChannelProcessor;
}
namespace CommonDRELM::Evaluation::utils {
class EvaluationQueueWrapper;
}

namespace CommonDRELM::Evaluation::Evaluators {

// The thread that splits the period blocks of one channel into periods, prepares each period
// once and hands it to one queue thread per channel processor. A prepared period that a queue or
// a processor still holds is never prepared again: its ring slot gets a fresh object.
class SingleChannelEvaluator : public QThread
{
    Q_OBJECT

public:
    using BlockPtr = std::shared_ptr<const Entries::Results::Space2D::PeriodBlockV1>;
    using ProcessorList = QList<std::shared_ptr<Processors::AbstractSingleChannelProcessor>>;
    static constexpr int RingSize = 100;

    SingleChannelEvaluator(const QString &identification, const quint32 &channelIndex,
                           QObject *parent = nullptr);
    ~SingleChannelEvaluator() override;

    // False while the thread does not run or for a null block.
    bool addNewReceivedPeriod(const quint64 &timeStamp, const BlockPtr &block);
    void enableEvaluation(const bool &enable);
    void processorListChanged(const ProcessorList &processors);
    // Applies from the next batch on.
    void setGatingStatus(CommonDRELM::GatingStatus status);

protected:
    void run() override;

private:
    using QueuedBlock = QPair<quint64, BlockPtr>;
    using WrapperPtr = std::shared_ptr<utils::EvaluationQueueWrapper>;

    void evaluatePeriods(const QVector<QueuedBlock> &batch);
    void rebuildQueueWrappers();
    void wake();

    QString m_identification;
    quint32 m_channelIndex;
    Shared::AtomicExchange<ProcessorList> m_processors;
    Shared::AtomicExchange<bool> m_enable{true};
    QList<WrapperPtr> m_queueWrappers;
    QVector<QueuedBlock> m_receivedBlocks;
    // The device's periods not yet evaluated, the queued blocks' here and each wrapper's.
    EvaluationBacklogCounter m_backlog;
    qint64 m_periodCounter = 0;
    QVector<std::shared_ptr<Data::Period>> m_periodRing;
    QAtomicInt m_queuedCount{0};
    QMutex m_mutex;
    QWaitCondition m_wake;
    Shared::AtomicExchange<CommonDRELM::GatingStatus> m_gatingStatus{CommonDRELM::GatingUnknown};
    // Guards the wrapper list against enableEvaluation from the owner's thread.
    QMutex m_wrappersMutex;
};

} // namespace CommonDRELM::Evaluation::Evaluators
