/*
 * Carries a recording from the start command to the closed file and passes data from producer
 * threads to the recorder thread. prepareRecording() makes the file and leaves the state at
 * Prepared; start() then runs the loop, which empties the queue into the recording state, checks
 * the limits and reports progress. Producers append through enqueue(), which lets items in only in
 * the Recording state. stop() changes that state and clears the running flag, after which the loop
 * takes the remaining items, writes the end and resets. The worker mutex guards the state and the
 * kept start command, a second mutex the queue.
 */
#include "CommonDRELM/PD/Recording/PdRecorderWorker.h"

#include <CommonDRELM/ConfigurationAttributes.h>
#include <CommonDRELM/PD/Recording/RecordingEntry.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QThread>

namespace CommonDRELM::PD::Recording {

namespace {

// Hands a waiting interval over to the setter.
void PdRecorderWorkerTakeInterval(Shared::AtomicExchange<int> &cell,
                                  const std::function<void(const int &)> &apply)
{
    if (!cell.exchange())
        return;
    // The value is copied out before the cell is released, and the setter works on the copy. With
    // nothing waiting the setter is not called and the former interval stays in force.
    const int value = cell.value();
    cell.release();
    apply(value);
}

} // namespace

PdRecorderWorker::PdRecorderWorker(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const std::shared_ptr<const Hardware::GenericHardwareInformationInterface> &hardware,
    const QString &headerText, const QList<Devices::Channels::ChannelInformation> &channels,
    QObject *parent)
    : RecorderWorkerInterface(parent)
    , PdDeviceContextVisitor(context, RecordingDeviceIdentification(hardware))
    , m_recordingState(context, hardware, headerText, channels)
{}

PdRecorderWorker::~PdRecorderWorker()
{
    QMutexLocker locker(&m_workerMutex);
    m_shutDown = true;
    m_state = State::Idle;
}

bool PdRecorderWorker::prepareRecording(const RecordingControlCommand &command)
{
    {
        QMutexLocker locker(&m_workerMutex);
        if (m_shutDown)
            return false;
        switch (m_state) {
        case State::Idle:
            // Claimed under the lock, so a second command finds the worker busy while the file is
            // being made without the lock.
            m_state = State::Preparing;
            break;
        case State::Stopping:
            // Only the latest command is kept: after starts for A and then B during the end
            // sequence, B alone is recorded.
            m_pendingStart = command;
            return false;
        default:
            // The running recording goes on with its file, comment and limits.
            return false;
        }
    }
    // Called with the mutex released, because initializeRecording() locks it again and a QMutex is
    // not recursive by default.
    return initializeRecording(command);
}

// Expects the state Preparing. Runs in the command's thread for a first start and in the recorder
// thread for a kept one.
bool PdRecorderWorker::initializeRecording(const RecordingControlCommand &command)
{
    // Zero means no limit, as the loop tests for values above zero. A size limit of 1000 gives
    // (1000, 0), so at most one of the two is set.
    qint64 sizeLimit = 0;
    qint64 durationLimit = 0;
    if (command.hasDetails()) {
        if (command.isFileSizeLimit())
            sizeLimit = command.getDetailsValue();
        else if (command.isDurationLimit())
            durationLimit = command.getDetailsValue();
    }
    const bool ok =
        m_recordingState.initialize(command.fileName, command.comment, sizeLimit, durationLimit);
    {
        QMutexLocker locker(&m_workerMutex);
        // After success a stop request made meanwhile is left standing for start() to honour;
        // after a failure it is cleared, or it would end the next recording at once.
        m_state = ok ? State::Prepared : State::Idle;
        if (!ok)
            m_stopRequested = false;
        // A copy for enqueue(), which can then test channels under the worker mutex without
        // touching the recording state that the recorder thread uses.
        m_recordedChannels = ok ? m_recordingState.getRecordedChannels() : QSet<unsigned int>();
    }
    if (ok) {
        if (const auto appConfig = getAppConfig())
            appConfig->getAttributesManipulationInterface()->writeAttributeValue(
                getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("recording"),
                                     QStringLiteral("recording_file_name")),
                m_recordingState.getStorageState().getFileInfo().absoluteFilePath(),
                Bramlet::Notification::AnyUpdatePoint);
    } else {
        // Whoever asked learns that nothing is recorded.
        Q_EMIT statusChanged(QStringLiteral("recording_refused"));
    }
    return ok;
}

void PdRecorderWorker::setFileInfoTimeout(int ms)
{
    m_recordingState.getStorageState().setFileInfoTimeout(ms);
}

// Takes effect with the next applyIntervals(): on the loop's next pass, or at the start of the
// next recording when none runs.
void PdRecorderWorker::setQtUtOverviewTimeout(int ms)
{
    m_qtUtOverviewTimeout.post(ms);
}

void PdRecorderWorker::setPatternSnapshotTimeout(int ms)
{
    m_patternSnapshotTimeout.post(ms);
}

void PdRecorderWorker::applyIntervals()
{
    PdRecorderWorkerTakeInterval(m_qtUtOverviewTimeout, [this](const int &ms) {
        m_recordingState.setQtUtOverviewTimeout(ms);
    });
    PdRecorderWorkerTakeInterval(m_patternSnapshotTimeout, [this](const int &ms) {
        m_recordingState.setPatternSnapshotTimeout(ms);
    });
}

void PdRecorderWorker::recordParameterChange(int channelIndex, const QString &path,
                                             const QVariant &newValue, const QVariant &oldValue)
{
    enqueue(RecordingQueueItem{ItemKind::ParameterChange, channelIndex, nullptr, path, newValue,
                               oldValue},
            channelIndex);
}

void PdRecorderWorker::addPeriodBlock(const int &channelIndex, const DataEntryPtr &element)
{
    if (!element)
        return;
    enqueue(RecordingQueueItem{ItemKind::PeriodBlock, channelIndex, element, QString(), QVariant(),
                               QVariant()},
            channelIndex);
}

void PdRecorderWorker::addVoltageScope(const DataEntryPtr &element)
{
    if (!element)
        return;
    // The scope belongs to the device, so -1 is passed for the channel; the 0 in the item is not
    // read when it is recorded.
    enqueue(
        RecordingQueueItem{ItemKind::VoltageScope, 0, element, QString(), QVariant(), QVariant()},
        -1);
}

void PdRecorderWorker::enqueue(RecordingQueueItem item, const int &channel)
{
    // Lock order is worker mutex, then queue mutex. Code that holds the queue mutex must not ask
    // for the worker mutex, or the two can deadlock.
    QMutexLocker locker(&m_workerMutex);
    if (m_state != State::Recording)
        return;
    // A negative index names no channel; channel -1 marks a device item.
    if (item.kind != ItemKind::VoltageScope &&
        (channel < 0 || !m_recordedChannels.contains(unsigned(channel))))
        return;
    // Appended while the state is held, so that a stop sees every item it let in.
    QMutexLocker queueLocker(&m_queueMutex);
    m_queue.append(std::move(item));
}

// May be called repeatedly and from different threads; in Idle and Stopping it changes nothing, so
// two limits reached in one pass do no harm.
void PdRecorderWorker::stop()
{
    QMutexLocker locker(&m_workerMutex);
    switch (m_state) {
    case State::Recording:
        // From here enqueue() refuses items. As the flag is cleared afterwards, a loop that sees 0
        // finds every accepted item already in the queue.
        m_state = State::Stopping;
        m_running.storeRelease(0);
        break;
    case State::Preparing:
    case State::Prepared:
        // No loop runs yet that could be ended, so the wish is kept until start() reads it.
        m_stopRequested = true;
        break;
    default:
        break;
    }
}

void PdRecorderWorker::shutDown()
{
    {
        QMutexLocker locker(&m_workerMutex);
        // Set before stop(), so that the end sequence cannot pick up a kept start. The lock is
        // given back first because stop() takes it itself.
        m_shutDown = true;
        m_pendingStart.reset();
    }
    stop();
}

// Returns at once unless a recording is prepared, so a surplus queued call does nothing.
void PdRecorderWorker::start()
{
    for (;;) {
        {
            QMutexLocker locker(&m_workerMutex);
            if (m_state != State::Prepared)
                return;
            // A recording stopped before its loop began still goes through runRecording() with the
            // flag at 0, which ends it properly and closes its file.
            m_running.storeRelease(m_stopRequested ? 0 : 1);
            m_state = m_stopRequested ? State::Stopping : State::Recording;
            m_stopRequested = false;
        }
        runRecording();
        std::optional<RecordingControlCommand> next;
        {
            QMutexLocker locker(&m_workerMutex);
            m_state = State::Idle;
            m_recordedChannels.clear();
            // Going from Idle to Preparing under the same lock leaves no gap in which another
            // command could claim the worker before the kept one.
            if (!m_shutDown && m_pendingStart) {
                next = m_pendingStart;
                m_state = State::Preparing;
            }
            m_pendingStart.reset();
        }
        // Emitted without the lock, since a directly connected slot may call back into the worker
        // and lock the mutex again.
        Q_EMIT statusChanged(QStringLiteral("recording_inactive"));
        Q_EMIT finished();
        if (!next || !initializeRecording(*next))
            return;
    }
}

// Swapping the whole list out holds up producers only for the swap, not for the writing. Items are
// recorded in order of arrival.
int PdRecorderWorker::recordQueuedItems()
{
    QList<RecordingQueueItem> items;
    {
        QMutexLocker locker(&m_queueMutex);
        items.swap(m_queue);
    }
    for (const RecordingQueueItem &item : qAsConst(items)) {
        switch (item.kind) {
        case ItemKind::PeriodBlock:
            m_recordingState.addPeriodBlock(unsigned(item.channel), item.element);
            break;
        case ItemKind::VoltageScope:
            m_recordingState.addVoltageScope(item.element);
            break;
        case ItemKind::ParameterChange:
            m_recordingState.recordConfigChange(unsigned(item.channel), item.path, item.newValue,
                                                item.oldValue, false);
            break;
        }
    }
    return items.size();
}

void PdRecorderWorker::runRecording()
{
    const auto appConfig = ConfigurationAttributes::AppConfigOf(*this);
    const QSet<unsigned int> channels = m_recordingState.getRecordedChannels();
    for (const unsigned int index : channels) {
        const QVariant enabled = ConfigurationAttributes::ReadValue(
            appConfig, ConfigurationAttributes::JoinPath(
                           appConfig, {getDeviceContext(Shared::GuiContexts::Modules),
                                       QStringLiteral("channels"), QString::number(index),
                                       QStringLiteral("enabled")}));
        // A missing or unreadable "enabled" attribute counts as disabled.
        m_recordingState.setChannelEnabled(index, enabled.isValid() && enabled.toBool());
    }
    // Before the channel timers start, so that they begin with intervals posted while nothing was
    // recorded.
    applyIntervals();
    m_recordingState.getStorageState().restartFileInfoTimer();
    m_recordingState.startChannelTimers();
    unsigned int lastDuration = m_recordingState.getRecordingDuration();
    bool running = m_running.loadAcquire() == 1;
    const QString activePath =
        getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("recording_active"));
    if (running) {
        // Each channel gets a change from false to true as the mark of its start; a recording
        // stopped beforehand gets none.
        for (const unsigned int index : channels)
            m_recordingState.recordConfigChange(index, activePath, true, false, false);
        Q_EMIT statusChanged(QStringLiteral("recording_active"));
    }
    while (running) {
        applyIntervals();
        m_recordingState.processChannels();
        const int taken = recordQueuedItems();
        const auto settings = m_recordingState.getRecordingSettings();
        const qint64 size = m_recordingState.getStorageState().getFileSize();
        const unsigned int duration = m_recordingState.getRecordingDuration();
        // Limits the header rewrite and the reports to changes of the duration: many passes at 7
        // write nothing, the first at 8 writes once.
        if (duration != lastDuration) {
            m_recordingState.getHeaderState().updateDuration(duration, false);
            lastDuration = duration;
            Q_EMIT statusChanged(QStringLiteral("recording_file_size_changed"),
                                 QString::number(size));
            Q_EMIT statusChanged(QStringLiteral("recording_file_duration_changed"),
                                 QString::number(duration));
        }
        // Reaching the limit is enough: with a limit of 1000, a size of 1000 ends the recording.
        // The file can grow beyond it, as the size is checked after the writing.
        if (settings.maximumFileSize > 0 && size >= settings.maximumFileSize)
            Q_EMIT limitReached();
        if (settings.maximumDuration > 0 && qint64(duration) >= settings.maximumDuration)
            Q_EMIT limitReached();
        // Rests for a millisecond only when the queue was empty; under load the next pass follows
        // at once.
        if (taken == 0)
            QThread::usleep(1000);
        running = m_running.loadAcquire() == 1;
    }
    // What was accepted before the stop still goes into the file; the stop takes no more.
    recordQueuedItems();
    // Must precede the reset, which clears the state and closes the file that the end records go
    // into.
    m_recordingState.finishRecording();
    m_recordingState.resetRecording();
}

} // namespace CommonDRELM::PD::Recording
