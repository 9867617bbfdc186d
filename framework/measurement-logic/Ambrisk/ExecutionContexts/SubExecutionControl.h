#pragma once

#include <Ambrisk/utils/AttributeReading.h>
#include <Ambrisk/utils/MeasurementLogicContextContainer.h>

#include <Bramlet/AppConfig/Interfaces/AttributesManipulationInterface.h>

#include <Shared/Synchronization/CallGuard.h>

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QVariant>
#include <QWaitCondition>

#include <array>

namespace Bramlet::Notification::Interfaces {
class NotificationHandleInterface;
}

namespace Ambrisk::ExecutionContexts {

// The control attributes of one sub-execution (<execution>.control.<id>), through which
// clients watch and steer the step loop: mode, current step and input, history, running and
// finished flags, the wait for a mode change, the abort request and the last message.
//
// Every operation may be called from any thread. Writes wait until the value is stored, so that
// the writes of one thread keep their order and a read after a write sees it.
class SubExecutionControl : public QObject
{
    Q_OBJECT

public:
    using Ptr = std::shared_ptr<SubExecutionControl>;

    // The loop's modes as getMode reports them; 0 for any other text.
    enum Mode { InvalidMode = 0, AutoMode = 1, StepMode = 2, SkipMode = 3, BackMode = 4 };

    SubExecutionControl(const Ambrisk::utils::MeasurementLogicContextContainer &context,
                        const QString &mode, const int &maxHistoryCount);
    ~SubExecutionControl() override;

    int getMode() const;
    QString getStep() const;
    QString getInput() const;
    int getMaxHistoryCount() const;
    int getModeChangeCount() const;
    // Waits until the mode-change count reaches the target or an abort is requested; the mode
    // then.
    int waitForModeChange(const int &targetCount);
    // True once abort_requested has been stored as true.
    bool isAbortRequested() const;
    bool setStepAndInput(const QString &step, const QString &input);
    bool setHistoryValue(const QString &historyId, const QString &key, const QString &value);
    // The four records of a pass in the slot, in this order, as setHistoryValue writes each.
    void setPassHistory(const QString &historyId, const QString &previousStepHistoryId,
                        const QString &step, const QString &mode, const QString &input);
    QString getHistoryValue(const QString &historyId, const QString &key) const;
    // Blocks until the sub-execution has finished; the result of its last step.
    QString waitForFinished();

Q_SIGNALS:
    void abortRequested();

public Q_SLOTS:
    bool setMessage(const QString &message);
    void onExecutionStarted();
    void onExecutionFinished();
    void wakeAllWaitingForFinished();
    void requestAbort();

private Q_SLOTS:
    void onModeAttributeChanged(const QString &path, const QVariant &oldValue,
                                const QVariant &newValue);
    void onAbortRequestedAttributeChanged(const QString &path, const QVariant &oldValue,
                                          const QVariant &newValue);

private:
    using HandlePtr =
        std::shared_ptr<Bramlet::Notification::Interfaces::NotificationHandleInterface>;
    using ChangeSlot = void (SubExecutionControl::*)(const QString &, const QVariant &,
                                                     const QVariant &);

    // The control attributes, in the order of their names (SubExecutionControlNames).
    enum Attribute {
        RunningAttribute,
        FinishedAttribute,
        WaitingAttribute,
        AbortAttribute,
        ModeAttribute,
        MaxHistoryAttribute,
        StepAttribute,
        InputAttribute,
        MessageAttribute,
        AttributeCount
    };
    // The keys the step loop records in a history slot at every pass.
    enum { HistoryKeyCount = 4 };
    using KeptPath = Bramlet::AppConfig::Interfaces::KeptPathInterface::Ptr;
    // A slot's records: their paths, and as the repository keeps them for writes (null
    // without).
    struct HistorySlot
    {
        std::array<QString, HistoryKeyCount> paths;
        std::array<KeptPath, HistoryKeyCount> kept;
    };

    // Without a repository a read gives the fallback; an attribute that cannot be read gives
    // an invalid value.
    QVariant read(Attribute attribute, const QVariant &fallback) const;
    bool write(Attribute attribute, const QVariant &value);
    QString historyPath(const QString &historyId, const QString &key) const;
    // The slot's kept records, joined once per slot; null without a repository.
    std::shared_ptr<const HistorySlot> historySlot(const QString &historyId) const;
    // Where a record of the loop is written (the slot's index of the key, or -1).
    static int historyKeyIndex(const QString &key);
    HandlePtr watch(Attribute attribute, ChangeSlot slot);
    // Wakes the wait for a mode change for good and interrupts the loop's thread.
    void abortNow();

    Ambrisk::utils::MeasurementLogicContextContainer m_context;
    // The control attributes' paths, joined once.
    std::array<QString, AttributeCount> m_paths;
    // The same as the repository keeps them for the loop's reads and writes at every pass; null
    // without.
    std::array<KeptPath, AttributeCount> m_keptPaths;
    QString m_historyPath;
    // The history slots' records, written at every pass, joined and kept once per slot.
    mutable QMutex m_historyMutex;
    mutable QHash<QString, std::shared_ptr<const HistorySlot>> m_historySlots;
    // Shared with the handlers: they reach the object only while it lives.
    const Shared::Synchronization::CallGuard::Ptr m_guard =
        Shared::Synchronization::CallGuard::create();
    HandlePtr m_modeWatcher;
    HandlePtr m_abortWatcher;
    mutable QMutex m_modeMutex;
    int m_modeChangeCount = 0;
    bool m_abortRequested = false;
    QWaitCondition m_modeCondition;
    QMutex m_finishedMutex;
    // Set with the attribute, so that a waiter is released also when the attribute is gone.
    bool m_finished = false;
    QWaitCondition m_finishedCondition;
};

} // namespace Ambrisk::ExecutionContexts
