#include "SubExecutionControl.h"

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/Notification/Interfaces/NotificationInterface.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace Ambrisk::ExecutionContexts {
namespace {

// In the order of SubExecutionControl::Attribute.
const QString SubExecutionControlNames[] = {QStringLiteral("running"),
                                            QStringLiteral("finished"),
                                            QStringLiteral("waiting_for_mode"),
                                            QStringLiteral("abort_requested"),
                                            QStringLiteral("mode"),
                                            QStringLiteral("max_history_count"),
                                            QStringLiteral("step"),
                                            QStringLiteral("input"),
                                            QStringLiteral("message")};
// The keys of a history slot whose paths are kept.
const QString SubExecutionControlHistoryKeys[] = {QStringLiteral("previous_step_history_id"),
                                                  QStringLiteral("step"), QStringLiteral("mode"),
                                                  QStringLiteral("input")};

} // namespace

SubExecutionControl::SubExecutionControl(
    const Ambrisk::utils::MeasurementLogicContextContainer &context, const QString &mode,
    const int &maxHistoryCount)
    : QObject(nullptr), m_context(context)
{
    static_assert(std::size(SubExecutionControlNames) == AttributeCount);
    static_assert(std::size(SubExecutionControlHistoryKeys) == HistoryKeyCount);
    for (int attribute = 0; attribute < AttributeCount; ++attribute)
        m_paths[attribute] = m_context.getAbsolutePath(SubExecutionControlNames[attribute]);
    m_historyPath = m_context.getAbsolutePath(QStringLiteral("history"));
    const auto &repository = m_context.getRepository();
    if (const auto manipulation =
            repository ? repository->getAttributesManipulationInterface() : nullptr) {
        // Created rather than written: the initial values are no changes for the watchers.
        const QList<QPair<Attribute, QVariant>> initialValues = {
            {RunningAttribute, false},     {FinishedAttribute, false},
            {WaitingAttribute, false},     {AbortAttribute, false},
            {ModeAttribute, mode},         {MaxHistoryAttribute, maxHistoryCount},
            {StepAttribute, QString()},    {InputAttribute, QString()},
            {MessageAttribute, QString()},
        };
        for (const auto &initial : initialValues) {
            manipulation->createAttribute(m_paths[initial.first], initial.second,
                                          Bramlet::Notification::PostCreate,
                                          Bramlet::AppConfig::ReadWriteAccess);
        }
    }
    if (const auto manipulation =
            repository ? repository->getAttributesManipulationInterface() : nullptr) {
        for (int attribute = 0; attribute < AttributeCount; ++attribute)
            m_keptPaths[attribute] = manipulation->keepPath(m_paths[attribute]);
    }
    m_modeWatcher = watch(ModeAttribute, &SubExecutionControl::onModeAttributeChanged);
    m_abortWatcher = watch(AbortAttribute, &SubExecutionControl::onAbortRequestedAttributeChanged);
}

SubExecutionControl::~SubExecutionControl()
{
    // Waits for running handler calls (not for one on this thread) and stops later ones, also
    // those whose handle is still held elsewhere.
    m_guard->close();
    m_modeWatcher.reset();
    m_abortWatcher.reset();
}

SubExecutionControl::HandlePtr SubExecutionControl::watch(Attribute attribute, ChangeSlot slot)
{
    const auto &repository = m_context.getRepository();
    const auto notification = repository ? repository->getNotificationInterface() : nullptr;
    if (!notification)
        return nullptr;
    // The handler runs on the notification pool; the slots it calls are thread-safe.
    return notification->registerUpdateExaminer(
        m_paths[attribute],
        [this, guard = m_guard, slot](const QString &path,
                                      const Bramlet::Notification::UpdatePoint &,
                                      const Bramlet::Notification::UpdateResult &result,
                                      const QVariant &oldValue, const QVariant &newValue) {
            if (result == Bramlet::Notification::UpdateSucceeded)
                guard->run([&] { (this->*slot)(path, oldValue, newValue); });
        },
        Bramlet::Notification::PostUpdate);
}

int SubExecutionControl::historyKeyIndex(const QString &key)
{
    const auto found = std::find(std::cbegin(SubExecutionControlHistoryKeys),
                                 std::cend(SubExecutionControlHistoryKeys), key);
    return found == std::cend(SubExecutionControlHistoryKeys)
               ? -1
               : int(found - std::cbegin(SubExecutionControlHistoryKeys));
}

std::shared_ptr<const SubExecutionControl::HistorySlot>
SubExecutionControl::historySlot(const QString &historyId) const
{
    const auto &repository = m_context.getRepository();
    if (!repository)
        return nullptr;
    {
        QMutexLocker locker(&m_historyMutex);
        const auto found = m_historySlots.constFind(historyId);
        if (found != m_historySlots.cend())
            return found.value();
    }
    const auto manipulation = repository->getAttributesManipulationInterface();
    auto slot = std::make_shared<HistorySlot>();
    for (int index = 0; index < HistoryKeyCount; ++index) {
        slot->paths[index] = repository->getPathFromPathElements(
            {m_historyPath, historyId, SubExecutionControlHistoryKeys[index]});
        slot->kept[index] = manipulation ? manipulation->keepPath(slot->paths[index]) : nullptr;
    }
    QMutexLocker locker(&m_historyMutex);
    // History identifiers without bound (no maximum history count) never come again.
    if (m_historySlots.size() >= 1024)
        m_historySlots.clear();
    m_historySlots.insert(historyId, slot);
    return slot;
}

QString SubExecutionControl::historyPath(const QString &historyId, const QString &key) const
{
    const auto &repository = m_context.getRepository();
    if (!repository)
        return QString();
    const int keyIndex = historyKeyIndex(key);
    if (keyIndex < 0)
        return repository->getPathFromPathElements({m_historyPath, historyId, key});
    return historySlot(historyId)->paths[keyIndex];
}

QVariant SubExecutionControl::read(Attribute attribute, const QVariant &fallback) const
{
    QVariant value;
    // Read through the path kept for its writes: one object per control value.
    if (const auto &kept = m_keptPaths[attribute])
        return kept->readValue(value, 0) ? value : QVariant();
    if (!Ambrisk::utils::GetQueryInterface(m_context))
        return fallback;
    return Ambrisk::utils::ReadAttributeValue(m_context, m_paths[attribute], 0);
}

bool SubExecutionControl::write(Attribute attribute, const QVariant &value)
{
    if (const auto &kept = m_keptPaths[attribute]) {
        kept->writeAttributeValue(value, Bramlet::Notification::PostUpdate);
        return true;
    }
    const auto &repository = m_context.getRepository();
    const auto manipulation =
        repository ? repository->getAttributesManipulationInterface() : nullptr;
    if (!manipulation)
        return false;
    manipulation->writeAttributeValue(m_paths[attribute], value, Bramlet::Notification::PostUpdate);
    return true;
}

int SubExecutionControl::getMode() const
{
    static const std::array<std::pair<QLatin1String, Mode>, 4> names = {
        {{QLatin1String("AUTO"), AutoMode},
         {QLatin1String("STEP"), StepMode},
         {QLatin1String("SKIP"), SkipMode},
         {QLatin1String("BACK"), BackMode}}};
    const auto modeOf = [](const QString &text) {
        for (const auto &name : names) {
            if (text == name.first)
                return name.second;
        }
        return InvalidMode;
    };
    // Read at every pass, and nearly always stored as a name is written: no copies for that.
    const QString text = read(ModeAttribute, QString()).toString();
    const Mode mode = modeOf(text);
    return mode != InvalidMode ? mode : modeOf(text.trimmed().toUpper());
}

QString SubExecutionControl::getStep() const
{
    return read(StepAttribute, QString()).toString();
}

QString SubExecutionControl::getInput() const
{
    return read(InputAttribute, QString()).toString();
}

int SubExecutionControl::getMaxHistoryCount() const
{
    return read(MaxHistoryAttribute, 0).toInt();
}

int SubExecutionControl::getModeChangeCount() const
{
    QMutexLocker locker(&m_modeMutex);
    return m_modeChangeCount;
}

int SubExecutionControl::waitForModeChange(const int &targetCount)
{
    write(WaitingAttribute, true);
    // An abort stored from now on wakes the wait through its notification.
    if (!isAbortRequested()) {
        QMutexLocker locker(&m_modeMutex);
        while (targetCount > m_modeChangeCount && !m_abortRequested)
            m_modeCondition.wait(&m_modeMutex);
    }
    write(WaitingAttribute, false);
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
    return read(AbortAttribute, false).toBool();
}

bool SubExecutionControl::setStepAndInput(const QString &step, const QString &input)
{
    const bool stepWritten = write(StepAttribute, step);
    return write(InputAttribute, input) && stepWritten;
}

bool SubExecutionControl::setHistoryValue(const QString &historyId, const QString &key,
                                          const QString &value)
{
    const int keyIndex = historyKeyIndex(key);
    if (const auto slot = keyIndex < 0 ? nullptr : historySlot(historyId)) {
        if (const auto &kept = slot->kept[keyIndex]) {
            return kept->writeAttributeValue(value, Bramlet::Notification::PostUpdate) ==
                   Bramlet::Notification::UpdateSucceeded;
        }
    }
    const auto &repository = m_context.getRepository();
    const auto manipulation =
        repository ? repository->getAttributesManipulationInterface() : nullptr;
    if (!manipulation)
        return false;
    return manipulation->writeAttributeValue(historyPath(historyId, key), value,
                                             Bramlet::Notification::PostUpdate) ==
           Bramlet::Notification::UpdateSucceeded;
}

void SubExecutionControl::setPassHistory(const QString &historyId,
                                         const QString &previousStepHistoryId, const QString &step,
                                         const QString &mode, const QString &input)
{
    // In the order of SubExecutionControlHistoryKeys.
    const std::array<const QString *, HistoryKeyCount> values = {&previousStepHistoryId, &step,
                                                                 &mode, &input};
    const auto slot = historySlot(historyId);
    for (int index = 0; index < HistoryKeyCount; ++index) {
        const KeptPath *kept = slot ? &slot->kept[index] : nullptr;
        if (kept && *kept)
            (*kept)->writeAttributeValue(*values[index], Bramlet::Notification::PostUpdate);
        else
            setHistoryValue(historyId, SubExecutionControlHistoryKeys[index], *values[index]);
    }
}

QString SubExecutionControl::getHistoryValue(const QString &historyId, const QString &key) const
{
    const auto &repository = m_context.getRepository();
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
        while (!m_finished && !read(FinishedAttribute, true).toBool())
            m_finishedCondition.wait(&m_finishedMutex);
    }
    return getInput();
}

bool SubExecutionControl::setMessage(const QString &message)
{
    return write(MessageAttribute, message);
}

void SubExecutionControl::onExecutionStarted()
{
    write(FinishedAttribute, false);
    write(RunningAttribute, true);
}

void SubExecutionControl::onExecutionFinished()
{
    write(FinishedAttribute, true);
    write(RunningAttribute, false);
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
    if (read(FinishedAttribute, true).toBool())
        return;
    write(AbortAttribute, true);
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
