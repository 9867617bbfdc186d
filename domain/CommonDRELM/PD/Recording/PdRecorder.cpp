/*
 * Ties the configuration attributes of one device to a worker that records in a thread of its own.
 * The constructor creates the attributes, binds the handlers, writes "stop" and starts the thread
 * last; the destructor ends the recording before it ends the thread. A command in "control" is
 * parsed and its file prepared in the handler's thread, and just the long recording loop is queued
 * to the recorder thread. Reports come back through the worker's status signal, handled in
 * whichever thread emits it, and end as attribute writes.
 */
#include "CommonDRELM/PD/Recording/PdRecorder.h"

#include <CommonDRELM/ConfigurationAttributes.h>
#include <CommonDRELM/Devices/PdDeviceParameters.h>
#include <CommonDRELM/PD/Recording/PdRecorderWorker.h>
#include <CommonDRELM/PD/Recording/RecordingControlCommand.h>
#include <CommonDRELM/PD/Recording/RecordingEntry.h>

#include <Shared/Logging/Log.h>

#include <Utilities/BindingNotificationWrapper.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QMetaType>
#include <QPair>
#include <QThread>

namespace CommonDRELM::PD::Recording {

namespace {

// (channel index, parameter name), registered with the library's meta types.
using PdRecorderChannelParameter = QPair<int, QString>;

} // namespace

PdRecorder::PdRecorder(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                       std::shared_ptr<Hardware::GenericHardwareInformation> hardwareInformation,
                       const QString &headerText,
                       const QList<Devices::Channels::ChannelInformation> &channels,
                       QObject *parent)
    : QObject(parent)
    , PdDeviceContextVisitor(context, RecordingDeviceIdentification(hardwareInformation))
    , m_thread(new QThread(this))
    , m_worker(new PdRecorderWorker(context, hardwareInformation, headerText, channels))
    , m_controlWrapper(new Utilities::BindingNotificationWrapper(),
                       [](QObject *object) { object->deleteLater(); })
    , m_channelWrapper(new Utilities::BindingNotificationWrapper(),
                       [](QObject *object) { object->deleteLater(); })
{
    // 1. The worker lives in the recorder thread, which runs for the recorder's life; each
    //    prepared recording is started there by a queued call of start().
    m_worker->moveToThread(m_thread);
    PdRecorderWorker *worker = m_worker.data();
    // The worker has no parent, because Qt does not move a child object to another thread. Its
    // deletion therefore hangs on the end of the thread, after which the QPointer m_worker reads
    // null.
    connect(m_thread, &QThread::finished, worker, &QObject::deleteLater);
    // The loop emits this in the thread the worker lives in, so stop() runs inside the emit and
    // the loop leaves at the end of the same pass.
    connect(worker, &PdRecorderWorker::limitReached, worker, &PdRecorderWorker::stop);
    // Direct, because a queued delivery would need the recorder thread's event loop, which stands
    // still while start() runs; size and duration would then appear only after the end. The lambda
    // may use the recorder, since the destructor waits for the thread.
    connect(
        worker, &PdRecorderWorker::statusChanged, worker,
        [this](const QString &status, const QString &detail) {
            onWorkerStatusChanged(status, detail);
        },
        Qt::DirectConnection);

    // 2. The attributes, each only when missing.
    createAttributeIfMissing(recordingPath(QStringLiteral("control")), QString());
    createAttributeIfMissing(recordingPath(QStringLiteral("status")), QString());
    createAttributeIfMissing(recordingPath(QStringLiteral("recording_file_name")), QString());
    createAttributeIfMissing(recordingPath(QStringLiteral("recording_fileinfo_timeout")), 5000);
    createAttributeIfMissing(recordingPath(QStringLiteral("qtut_overview_timeout")), 250);
    createAttributeIfMissing(recordingPath(QStringLiteral("pattern_snapshot_timeout")), 30000);

    // 3. The command and the three intervals. The wrappers are released later than the
    //    recorder, so their handlers reach it only while it lives.
    const QPointer<PdRecorder> self(this);
    const QPointer<PdRecorderWorker> guardedWorker(worker);
    m_controlWrapper->addIdentifiedBinding<QString>(
        QStringLiteral("control"),
        [self](const QString &name, const QString &text) {
            if (self)
                self->onControlChanged(name, text);
        },
        recordingPath(QStringLiteral("control")));
    // The member pointer selects the setter, so one lambda serves the three intervals. The setter
    // is called in the notifying thread and does not depend on the recorder thread's event loop,
    // which is blocked during a recording.
    const auto bindInterval = [this, guardedWorker](const QString &name,
                                                    void (PdRecorderWorker::*setter)(int)) {
        m_controlWrapper->addBinding<int>(
            std::function<void(const int &)>([guardedWorker, setter](const int &ms) {
                if (guardedWorker)
                    (guardedWorker.data()->*setter)(ms);
            }),
            recordingPath(name));
    };
    bindInterval(QStringLiteral("recording_fileinfo_timeout"),
                 &PdRecorderWorker::setFileInfoTimeout);
    bindInterval(QStringLiteral("qtut_overview_timeout"),
                 &PdRecorderWorker::setQtUtOverviewTimeout);
    bindInterval(QStringLiteral("pattern_snapshot_timeout"),
                 &PdRecorderWorker::setPatternSnapshotTimeout);

    // 4. No recording runs.
    if (const auto appConfig = getAppConfig())
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            recordingPath(QStringLiteral("control")), QStringLiteral("stop"),
            Bramlet::Notification::AnyUpdatePoint);

    // 5. The channel parameters that a recording follows.
    const auto appConfig = ConfigurationAttributes::AppConfigOf(*this);
    const QString device = getDeviceContext(Shared::GuiContexts::Modules);
    // A parameter is a list of path segments below the channel. For channel 3 and the segments
    // "a", "b" the path is device, "channels", "3", "a", "b", and the bound value is (3, "b"),
    // from which the shared slot learns the channel without parsing the path.
    for (const QStringList &parameter : Devices::GetRequiredPdChannelRecordingParameterList()) {
        if (parameter.isEmpty())
            continue;
        for (const auto &channel : channels) {
            if (!channel.isValid())
                continue;
            const QString path = ConfigurationAttributes::JoinPath(
                appConfig, QStringList{device, QStringLiteral("channels"),
                                       QString::number(channel.getChannelIndex())} +
                               parameter);
            m_channelWrapper->addBinding(QVariant::fromValue(PdRecorderChannelParameter(
                                             channel.getChannelIndex(), parameter.last())),
                                         path);
        }
    }
    connect(m_channelWrapper.get(), &Utilities::BindingNotificationWrapper::updateSuccessful, this,
            &PdRecorder::onChannelParameterChanged);

    // A start() queued by a command that came in during construction stays in the worker's event
    // queue until this loop runs.
    m_thread->start();
}

// The order matters: shutDown() makes a running loop leave and bars further starts, then the
// blocking call gets its turn once the running start() has returned. On an idle worker it returns
// at once. It needs the event loop, so it comes before quit(), and it would deadlock if the
// recorder were destroyed in the recorder thread.
PdRecorder::~PdRecorder()
{
    // A running loop ends; a recording that was prepared but not yet run is ended here too, so
    // that no file stays open.
    if (m_worker) {
        m_worker->shutDown();
        QMetaObject::invokeMethod(m_worker.data(), &PdRecorderWorker::start,
                                  Qt::BlockingQueuedConnection);
    }
    m_thread->quit();
    // The QThread is a child of the recorder and must have finished before it is destroyed; Qt
    // aborts the program otherwise.
    m_thread->wait();
}

QPointer<PdRecorderWorker> PdRecorder::getWorker() const
{
    return m_worker;
}

QString PdRecorder::recordingPath(const QString &name) const
{
    return getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("recording"), name);
}

// A value already in the configuration is kept, so the numbers given by the constructor are mere
// defaults.
void PdRecorder::createAttributeIfMissing(const QString &path, const QVariant &value)
{
    const auto appConfig = getAppConfig();
    if (!appConfig || appConfig->getAttributesQueryInterface()->getAttribute(path))
        return;
    // Made before the constructor writes "stop" into the control attribute.
    appConfig->getAttributesManipulationInterface()->createAttribute(
        path, value, Bramlet::Notification::PostCreate, 3);
}

void PdRecorder::onControlChanged(const QString &name, const QString &text)
{
    Q_UNUSED(name)
    const RecordingControlCommand command(text);
    if (!command.isValid() || !m_worker)
        return;
    if (!command.start) {
        // Called directly, not queued: a queued stop would be delivered only after the recording
        // it is meant to end.
        m_worker->stop();
        return;
    }
    // False also covers a start that was kept for later; the running start() carries that one out
    // itself, so nothing is queued for it.
    if (m_worker->prepareRecording(command))
        QMetaObject::invokeMethod(m_worker.data(), &PdRecorderWorker::start, Qt::QueuedConnection);
}

// Runs in the emitting thread: the recorder thread for the loop's reports, the command's thread
// for a refusal during preparation.
void PdRecorder::onWorkerStatusChanged(const QString &status, const QString &detail)
{
    const auto appConfig = getAppConfig();
    if (!appConfig)
        return;
    QString path = recordingPath(QStringLiteral("status"));
    QString value = status;
    // These two go to attributes of their own, so they do not overwrite the status. With status
    // "recording_file_duration_changed" and detail "12", the attribute of that name becomes "12"
    // and "status" still reads "recording_active".
    if (status == QLatin1String("recording_file_size_changed") ||
        status == QLatin1String("recording_file_duration_changed")) {
        path = recordingPath(status);
        value = detail;
    }
    // Size and duration are made by their first write.
    if (!appConfig->getAttributesQueryInterface()->getAttribute(path))
        appConfig->getAttributesManipulationInterface()->createAttribute(
            path, value, Bramlet::Notification::PostCreate, 3);
    else
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            path, value, Bramlet::Notification::PostUpdate);
}

// Needs no check of its own for a running recording: the worker drops changes that arrive outside
// one or belong to a channel it does not record.
void PdRecorder::onChannelParameterChanged(const QVariant &boundValue, const QString &path,
                                           const QVariant &newValue, const QVariant &oldValue)
{
    const PdRecorderChannelParameter parameter =
        boundValue.canConvert<PdRecorderChannelParameter>()
            ? boundValue.value<PdRecorderChannelParameter>()
            : PdRecorderChannelParameter(0, QString());
    MODULE_LOG().log() << "PdRecorder() record changed attribute=" << parameter.second
                       << " for channel=" << QString::number(parameter.first);
    if (m_worker)
        m_worker->recordParameterChange(parameter.first, path, newValue, oldValue);
}

} // namespace CommonDRELM::PD::Recording
