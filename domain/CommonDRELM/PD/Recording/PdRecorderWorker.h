#pragma once

#include <CommonDRELM/Devices/PdDeviceContextVisitor.h>
#include <CommonDRELM/PD/Recording/DeviceRecordingState.h>
#include <CommonDRELM/PD/Recording/RecordingControlCommand.h>
#include <CommonDRELM/Recording/RecorderWorkerInterface.h>

#include <Shared/AtomicExchange.h>

#include <QAtomicInt>
#include <QList>
#include <QMutex>
#include <QSet>

#include <optional>

namespace CommonDRELM::PD::Recording {

// Runs the recordings of one PD device in the recorder's thread: takes the queued blocks,
// scopes and parameter changes over into the recording state, applies the limits and publishes
// the state of the recording through statusChanged.
//
// States (under the worker mutex): idle; preparing (the file is being made); prepared (made,
// the loop not yet running); recording; stopping (the end sequence runs). A start command while
// stopping is kept and carried out once the end is over; while prepared or recording it is
// ignored.
//
// The queue has a mutex of its own and no path holds both. Parameter changes are queued like
// blocks, so the recording state is used by the recorder thread alone, in order per channel;
// intervals pass through AtomicExchange cells. The end clears the state and closes the file
// before "recording_inactive" is published.
class PdRecorderWorker : public CommonDRELM::Recording::RecorderWorkerInterface,
                         public Devices::PdDeviceContextVisitor
{
    Q_OBJECT
    Q_INTERFACES(CommonDRELM::Devices::PdDeviceContextVisitor)

public:
    PdRecorderWorker(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
        const std::shared_ptr<const Hardware::GenericHardwareInformationInterface> &hardware,
        const QString &headerText, const QList<Devices::Channels::ChannelInformation> &channels,
        QObject *parent = nullptr);
    ~PdRecorderWorker() override;

    // Makes the file of a start command; true when the recorder thread is to run start().
    bool prepareRecording(const RecordingControlCommand &command);

    void setFileInfoTimeout(int ms);
    void setQtUtOverviewTimeout(int ms);
    void setPatternSnapshotTimeout(int ms);
    // A change of a recorded channel parameter; written in order with the channel's blocks.
    void recordParameterChange(int channelIndex, const QString &path, const QVariant &newValue,
                               const QVariant &oldValue);

    void addPeriodBlock(const int &channelIndex, const DataEntryPtr &element) override;
    void addVoltageScope(const DataEntryPtr &element) override;

Q_SIGNALS:
    void limitReached();
    void finished();
    void statusChanged(const QString &status, const QString &detail = QString());

public Q_SLOTS:
    void stop();
    // Runs the prepared recording, and a start that came during its end, to their ends.
    void start();
    // Stops for good: no start is carried out any more.
    void shutDown();

private:
    enum class State { Idle, Preparing, Prepared, Recording, Stopping };
    enum class ItemKind { VoltageScope = 0, PeriodBlock = 1, ParameterChange = 2 };
    struct RecordingQueueItem
    {
        ItemKind kind;
        int channel;
        DataEntryPtr element;
        QString path;
        QVariant newValue;
        QVariant oldValue;
    };

    bool initializeRecording(const RecordingControlCommand &command);
    void runRecording();
    // Records the queued items; returns how many there were.
    int recordQueuedItems();
    void enqueue(RecordingQueueItem item, const int &channel);
    void applyIntervals();

    QMutex m_workerMutex;
    State m_state = State::Idle;
    bool m_stopRequested = false;
    bool m_shutDown = false;
    std::optional<RecordingControlCommand> m_pendingStart;
    QSet<unsigned int> m_recordedChannels;
    QAtomicInt m_running;
    DeviceRecordingState m_recordingState;
    Shared::AtomicExchange<int> m_qtUtOverviewTimeout{-1};
    Shared::AtomicExchange<int> m_patternSnapshotTimeout{-1};
    QMutex m_queueMutex;
    QList<RecordingQueueItem> m_queue;
};

} // namespace CommonDRELM::PD::Recording
