#include "SubExecutionControl.h"

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/Notification/Interfaces/NotificationInterface.h>

namespace Ambrisk::ExecutionContexts {
namespace {

const QString SubExecutionControlRunning = QStringLiteral("running");
const QString SubExecutionControlFinished = QStringLiteral("finished");
const QString SubExecutionControlWaiting = QStringLiteral("waiting_for_mode");
const QString SubExecutionControlAbort = QStringLiteral("abort_requested");
const QString SubExecutionControlMode = QStringLiteral("mode");
const QString SubExecutionControlMaxHistory = QStringLiteral("max_history_count");
const QString SubExecutionControlStep = QStringLiteral("step");
const QString SubExecutionControlInput = QStringLiteral("input");
const QString SubExecutionControlMessage = QStringLiteral("message");

} // namespace

SubExecutionControl::SubExecutionControl(
    const Ambrisk::utils::MeasurementLogicContextContainer &context, const QString &mode,
    const int &maxHistoryCount)
    : QObject(nullptr), m_context(context)
{
    for (const QString &name :
         {SubExecutionControlRunning, SubExecutionControlFinished, SubExecutionControlWaiting,
          SubExecutionControlAbort, SubExecutionControlMode, SubExecutionControlMaxHistory,
          SubExecutionControlStep, SubExecutionControlInput, SubExecutionControlMessage})
        m_paths.insert(name, m_context.getAbsolutePath(name));
    m_historyPath = m_context.getAbsolutePath(QStringLiteral("history"));
    const auto repository = m_context.getRepository();
    if (const auto manipulation =
            repository ? repository->getAttributesManipulationInterface() : nullptr) {
        // Created rather than written: the initial values are no changes for the watchers.
        const QList<QPair<QString, QVariant>> initialValues = {
            {SubExecutionControlRunning, false},
            {SubExecutionControlFinished, false},
            {SubExecutionControlWaiting, false},
            {SubExecutionControlAbort, false},
            {SubExecutionControlMode, mode},
            {SubExecutionControlMaxHistory, maxHistoryCount},
            {SubExecutionControlStep, QString()},
            {SubExecutionControlInput, QString()},
            {SubExecutionControlMessage, QString()},
        };
        for (const auto &initial : initialValues) {
            manipulation->createAttribute(pathOf(initial.first), initial.second,
                                          Bramlet::Notification::PostCreate,
                                          Bramlet::AppConfig::ReadWriteAccess);
        }
    }
    m_modeWatcher = watch(SubExecutionControlMode, &SubExecutionControl::onModeAttributeChanged);
    m_abortWatcher =
        watch(SubExecutionControlAbort, &SubExecutionControl::onAbortRequestedAttributeChanged);
}

SubExecutionControl::~SubExecutionControl()
{
    // Waits for running handler calls (not for one on this thread) and stops later ones, also
    // those whose handle is still held elsewhere.
    m_guard->close();
    m_modeWatcher.reset();
    m_abortWatcher.reset();
}

SubExecutionControl::HandlePtr SubExecutionControl::watch(const QString &name, ChangeSlot slot)
{
    const auto repository = m_context.getRepository();
    const auto notification = repository ? repository->getNotificationInterface() : nullptr;
    if (!notification)
        return nullptr;
    // The handler runs on the notification pool; the slots it calls are thread-safe.
    return notification->registerUpdateExaminer(
        pathOf(name),
        [this, guard = m_guard, slot](const QString &path,
                                      const Bramlet::Notification::UpdatePoint &,
                                      const Bramlet::Notification::UpdateResult &result,
                                      const QVariant &oldValue, const QVariant &newValue) {
            if (result == Bramlet::Notification::UpdateSucceeded)
                guard->run([&] { (this->*slot)(path, oldValue, newValue); });
        },
        Bramlet::Notification::PostUpdate);
}

QString SubExecutionControl::pathOf(const QString &name) const
{
    const auto path = m_paths.constFind(name);
    return path != m_paths.cend() ? path.value() : m_context.getAbsolutePath(name);
}

QString SubExecutionControl::historyPath(const QString &historyId, const QString &key) const
{
    const QStringList elements{m_historyPath, historyId, key};
    return m_historyPaths.get(elements, [this, &elements] {
        const auto repository = m_context.getRepository();
        return repository ? repository->getPathFromPathElements(elements) : QString();
    });
}

QVariant SubExecutionControl::read(const QString &name, const QVariant &fallback) const
{
    if (!Ambrisk::utils::GetQueryInterface(m_context))
        return fallback;
    return m_attributes.read(m_context, pathOf(name), 0);
}

bool SubExecutionControl::write(const QString &name, const QVariant &value)
{
    const auto repository = m_context.getRepository();
    const auto manipulation =
        repository ? repository->getAttributesManipulationInterface() : nullptr;
    if (!manipulation)
        return false;
    manipulation->writeAttributeValue(pathOf(name), value, Bramlet::Notification::PostUpdate);
    return true;
}

int SubExecutionControl::getMode() const
{
    const QString mode = read(SubExecutionControlMode, QString()).toString().trimmed().toUpper();
    if (mode == QLatin1String("AUTO"))
        return AutoMode;
    if (mode == QLatin1String("STEP"))
        return StepMode;
    if (mode == QLatin1String("SKIP"))
        return SkipMode;
    if (mode == QLatin1String("BACK"))
        return BackMode;
    return InvalidMode;
}

QString SubExecutionControl::getStep() const
{
    return read(SubExecutionControlStep, QString()).toString();
}

QString SubExecutionControl::getInput() const
{
    return read(SubExecutionControlInput, QString()).toString();
}

int SubExecutionControl::getMaxHistoryCount() const
{
    return read(SubExecutionControlMaxHistory, 0).toInt();
}

int SubExecutionControl::getModeChangeCount() const
{
    QMutexLocker locker(&m_modeMutex);
    return m_modeChangeCount;
}

int SubExecutionControl::waitForModeChange(const int &targetCount)
{
    write(SubExecutionControlWaiting, true);
    // An abort stored from now on wakes the wait through its notification.
    if (!isAbortRequested()) {
        QMutexLocker locker(&m_modeMutex);
        while (targetCount > m_modeChangeCount && !m_abortRequested)
            m_modeCondition.wait(&m_modeMutex);
    }
    write(SubExecutionControlWaiting, false);
    return getMode();
}

bool SubExecutionControl::isAbortRequested() const
{
    {
        QMutexLocker locker(&m_modeMutex);
        if (m_abortRequested)
            return true;
    }
    // A stored request counts before its notification has arrived.
    return read(SubExecutionControlAbort, false).toBool();
}

bool SubExecutionControl::setStepAndInput(const QString &step, const QString &input)
{
    const bool stepWritten = write(SubExecutionControlStep, step);
    return write(SubExecutionControlInput, input) && stepWritten;
}

bool SubExecutionControl::setHistoryValue(const QString &historyId, const QString &key,
                                          const QString &value)
{
    const auto repository = m_context.getRepository();
    const auto manipulation =
        repository ? repository->getAttributesManipulationInterface() : nullptr;
    if (!manipulation)
        return false;
    return manipulation->writeAttributeValue(historyPath(historyId, key), value,
                                             Bramlet::Notification::PostUpdate) ==
           Bramlet::Notification::UpdateSucceeded;
}

QString SubExecutionControl::getHistoryValue(const QString &historyId, const QString &key) const
{
    const auto repository = m_context.getRepository();
    const auto query = repository ? repository->getAttributesQueryInterface() : nullptr;
    if (!query)
        return QString();
    const auto attribute = query->getAttribute(historyPath(historyId, key));
    QVariant value;
    if (!attribute || !attribute->readValue(value, QMetaType::QString))
        return QString();
    return value.toString();
}

QString SubExecutionControl::waitForFinished()
{
    {
        QMutexLocker locker(&m_finishedMutex);
        while (!m_finished && !read(SubExecutionControlFinished, true).toBool())
            m_finishedCondition.wait(&m_finishedMutex);
    }
    return getInput();
}

bool SubExecutionControl::setMessage(const QString &message)
{
    return write(SubExecutionControlMessage, message);
}

void SubExecutionControl::onExecutionStarted()
{
    write(SubExecutionControlFinished, false);
    write(SubExecutionControlRunning, true);
}

void SubExecutionControl::onExecutionFinished()
{
    write(SubExecutionControlFinished, true);
    write(SubExecutionControlRunning, false);
    QMutexLocker locker(&m_finishedMutex);
    m_finished = true;
}

void SubExecutionControl::wakeAllWaitingForFinished()
{
    QMutexLocker locker(&m_finishedMutex);
    m_finishedCondition.wakeAll();
}

void SubExecutionControl::requestAbort()
{
    if (read(SubExecutionControlFinished, true).toBool())
        return;
    write(SubExecutionControlAbort, true);
    // Not left to the watcher alone: a busy notification pool must not delay an abort.
    abortNow();
}

void SubExecutionControl::onModeAttributeChanged(const QString &, const QVariant &,
                                                 const QVariant &)
{
    QMutexLocker locker(&m_modeMutex);
    ++m_modeChangeCount;
    m_modeCondition.wakeAll();
}

void SubExecutionControl::onAbortRequestedAttributeChanged(const QString &, const QVariant &,
                                                           const QVariant &newValue)
{
    if (newValue.toBool())
        abortNow();
}

void SubExecutionControl::abortNow()
{
    {
        QMutexLocker locker(&m_modeMutex);
        m_abortRequested = true;
        m_modeCondition.wakeAll();
    }
    Q_EMIT abortRequested();
}

} // namespace Ambrisk::ExecutionContexts
