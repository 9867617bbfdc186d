#pragma once

#include <CommonDRELM/Evaluation/DeviceEvaluatorEvent.h>
#include <Shared/AtomicExchange.h>

#include <QAtomicInt>
#include <QList>
#include <QMutex>
#include <QThread>
#include <QVector>
#include <QWaitCondition>

#include <memory>

namespace CommonDRELM::Data {
class VoltageScope;
}
namespace CommonDRELM::Entries::Results::Space2D {
class VoltageScopeV1;
}
namespace CommonDRELM::Evaluation::Processors {
class AbstractDeviceProcessor;
}

namespace CommonDRELM::Evaluation::Evaluators {

// The thread that prepares the voltage scopes of one device and runs the device processors on
// them; signals VoltageScopeTimeout once when no scope has arrived for the time-out.
class DeviceEvaluator : public QThread
{
    Q_OBJECT

public:
    using ScopePtr = std::shared_ptr<const Entries::Results::Space2D::VoltageScopeV1>;
    using ProcessorList = QList<std::shared_ptr<Processors::AbstractDeviceProcessor>>;
    static constexpr int RingSize = 10;
    static constexpr qint64 TimeoutMs = 2000;

    DeviceEvaluator(const QString &identification, QObject *parent = nullptr);
    ~DeviceEvaluator() override;

    // False (scope dropped) while the thread does not run. The time stamp is the device's (0:
    // none); the prepared scope carries it.
    bool addNewReceivedVoltageScope(const ScopePtr &scope, const quint64 &timeStamp = 0);
    void enableEvaluation(const bool &enable);
    void processorListChanged(const ProcessorList &processors);

Q_SIGNALS:
    void evaluatorEvent(CommonDRELM::Evaluation::DeviceEvaluatorEvent event);

protected:
    void run() override;

private:
    void takeProcessorList();
    using StampedScope = QPair<ScopePtr, quint64>;

    void evaluateVoltageScopes(const QVector<StampedScope> &batch);
    void wake();

    QString m_identification;
    Shared::AtomicExchange<bool> m_enable{true};
    QVector<StampedScope> m_receivedScopes;
    QAtomicInt m_queuedCount{0};
    QMutex m_mutex;
    QWaitCondition m_wake;
    QVector<std::shared_ptr<Data::VoltageScope>> m_scopeRing;
    qint64 m_scopeCounter = 0;
    Shared::AtomicExchange<ProcessorList> m_postedProcessors;
    ProcessorList m_activeProcessors;
    // Clock reading of the last received scope (or of the start); guarded by the mutex.
    qint64 m_lastScopeTime = 0;
    bool m_eventSent = false;
};

} // namespace CommonDRELM::Evaluation::Evaluators
