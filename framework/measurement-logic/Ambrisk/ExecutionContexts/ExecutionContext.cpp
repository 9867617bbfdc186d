#include "ExecutionContext.h"

#include <Ambrisk/Sequences/Interfaces/SequenceRepositoryInterface.h>
#include <Ambrisk/StepTypes/utils/StepTypeRepositoryProvider.h>
#include <Ambrisk/utils/AttributeLists.h>
#include <Ambrisk/utils/AttributeReading.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <Shared/Logging/Log.h>

#include <QUuid>

#include <algorithm>
#include <atomic>

namespace Ambrisk::ExecutionContexts {
namespace {

const int ExecutionContextDefaultMaxHistoryCount = 100;

// The contexts made in this process and whether executions are refused; shared by every
// context.
struct ExecutionContextList
{
    QMutex mutex;
    QList<std::weak_ptr<ExecutionContext>> contexts;
    std::atomic<bool> refused{false};
};

ExecutionContextList &ExecutionContextGetList()
{
    static ExecutionContextList list;
    return list;
}

} // namespace

void ExecutionContext::List(const std::shared_ptr<ExecutionContext> &context)
{
    ExecutionContextList &list = ExecutionContextGetList();
    QMutexLocker locker(&list.mutex);
    list.contexts.erase(std::remove_if(list.contexts.begin(), list.contexts.end(),
                                       [](const std::weak_ptr<ExecutionContext> &known) {
                                           return known.expired();
                                       }),
                        list.contexts.end());
    list.contexts.append(context);
}

void ExecutionContext::EndAllExecutions()
{
    ExecutionContextList &list = ExecutionContextGetList();
    // Refused first: a launch that read the flag before has listed its control already, so the
    // ends below abort it; one that reads it after aborts its control itself.
    list.refused.store(true);
    QList<std::shared_ptr<ExecutionContext>> contexts;
    {
        QMutexLocker locker(&list.mutex);
        for (const auto &known : qAsConst(list.contexts)) {
            if (const auto context = known.lock())
                contexts.append(context);
        }
    }
    for (const auto &context : qAsConst(contexts))
        context->endExecutions();
}

bool ExecutionContext::ExecutionsRefused()
{
    return ExecutionContextGetList().refused.load();
}

void ExecutionContext::AllowExecutions()
{
    ExecutionContextGetList().refused.store(false);
}

ExecutionContext::ExecutionContext(
    const Ambrisk::utils::MeasurementLogicContextContainer &container)
    : SharedLockable(nullptr, QMutex::Recursive), MeasurementLogicContextContainer(container)
{
    const auto repository = getRepository();
    // Waited for: a client's setting written right after must not be overwritten by it.
    if (const auto manipulation =
            repository ? repository->getAttributesManipulationInterface() : nullptr) {
        manipulation->createAttribute(
            getAbsolutePath({QStringLiteral("settings"), QStringLiteral("mode")}),
            QStringLiteral("AUTO"), Bramlet::Notification::PostCreate,
            Bramlet::AppConfig::ReadWriteAccess);
    }
}

ExecutionContext::~ExecutionContext()
{
    QMutexLocker locker(&m_tableLock);
    m_executions.clear();
}

void ExecutionContext::endExecutions()
{
    QList<Execution::Ptr> executions;
    {
        QMutexLocker locker(&m_tableLock);
        executions = m_executions.values();
    }
    // Without the table lock: their steps may call this context while they end.
    for (const auto &execution : qAsConst(executions))
        execution->end();
}

QString ExecutionContext::getId() const
{
    return getContextPath();
}

QString ExecutionContext::getName() const
{
    if (!Ambrisk::utils::GetQueryInterface(*this))
        return QString();
    const auto attribute = Ambrisk::utils::GetRequiredAttribute(
        *this, getContextPath(), "ExecutionContext::getName() could not find attribute at path=");
    return attribute ? attribute->getName() : QString();
}

QString ExecutionContext::getContextPath() const
{
    return MeasurementLogicContextContainer::getContextPath();
}

Sequences::Interfaces::SequenceInterface::Ptr
ExecutionContext::getSequence(const QString &sequenceName) const
{
    if (!Ambrisk::utils::GetQueryInterface(*this))
        return nullptr;
    const QString path = getAbsolutePath({QStringLiteral("sequences"), sequenceName});
    const auto sequence = Ambrisk::utils::ReadAttributeValue(*this, path, 0)
                              .value<Sequences::Interfaces::SequenceInterfacePtr>();
    if (!sequence) {
        MODULE_LOG().warning()
            << "ExecutionContext::getSequence() could not find valid sequence at path=" << path;
    }
    return sequence;
}

QStringList ExecutionContext::getSequences() const
{
    return Ambrisk::utils::ReadChildNames(*this, getAbsolutePath(QStringLiteral("sequences")));
}

bool ExecutionContext::isSequenceExecutable(
    const Sequences::Interfaces::SequenceInterface::Ptr &sequence) const
{
    const auto steps = sequence ? sequence->getStepsQueryInterface() : nullptr;
    if (!steps)
        return false;
    auto *stepTypes = StepTypes::utils::StepTypeRepositoryProvider::getInstance();
    for (const QString &stepName : steps->getStepNames()) {
        const auto step = steps->getStepByName(stepName);
        if (!step)
            continue;
        const QString typeName = step->getTypeName();
        if (!stepTypes->createStepTypeByName(typeName)) {
            MODULE_LOG().critical()
                << "ExecutionContext::isSequenceExecutable() steptype ='" << typeName
                << "'' of step='" << sequence->getName() << "." << step->getName()
                << "'' not found in registry, cannot execute.";
            return false;
        }
    }
    return true;
}

bool ExecutionContext::loadSequencesFromContainer(const QString &containerId)
{
    if (m_executionCount.loadAcquire() != 0) {
        MODULE_LOG().warning() << "ExecutionContext::loadSequencesFromContainer() can not load "
                                  "sequences after first execution.";
        return false;
    }
    QMutexLocker locker(&m_contextLock);
    const auto repository = getRepository();
    const auto manipulation =
        repository ? repository->getAttributesManipulationInterface() : nullptr;
    if (!manipulation || !Ambrisk::utils::GetQueryInterface(*this))
        return false;
    const QString repositoryPath = getPathInContext(QStringLiteral("sequence_containers"));
    const auto sequences = Ambrisk::utils::ReadAttributeValue(*this, repositoryPath, 0)
                               .value<Sequences::Interfaces::SequenceRepositoryInterfacePtr>();
    if (!sequences) {
        MODULE_LOG().warning() << "ExecutionContext::loadSequencesFromContainer() could not find "
                                  "sequence repository interface in "
                               << "path=" << repositoryPath;
        return false;
    }
    const auto containers = sequences->getQueryInterface();
    if (!containers)
        return false;
    const auto container = containers->getSequenceContainerById(containerId);
    if (!container) {
        MODULE_LOG().warning()
            << "ExecutionContext::loadSequencesFromContainer() could not find container with id="
            << containerId;
        return false;
    }
    const auto query = container->getQueryInterface();
    if (!query)
        return false;
    for (const QString &name : query->getSequenceNames()) {
        const auto sequence = query->getSequenceByName(name);
        if (!sequence) {
            MODULE_LOG().warning() << "ExecutionContext::loadSequencesFromContainer() could not "
                                      "instantiate sequence with name="
                                   << name;
            return false;
        }
        const QString path = getAbsolutePath({QStringLiteral("sequences"), name});
        if (manipulation->writeAttributeValue(
                path, QVariant::fromValue<Sequences::Interfaces::SequenceInterfacePtr>(sequence),
                Bramlet::Notification::PostUpdate) != Bramlet::Notification::UpdateSucceeded) {
            MODULE_LOG().warning() << "ExecutionContext::loadSequencesFromContainer() could not "
                                      "update sequence attribute at path="
                                   << path;
            return false;
        }
    }
    return true;
}

QString ExecutionContext::execute(const QString &executionName, const QString &sequenceName,
                                  QWidget *parentWidget)
{
    QMutexLocker locker(&m_contextLock);
    const auto sequence = getSequence(sequenceName);
    if (!sequence) {
        MODULE_LOG().critical() << "ExecutionContext::execute() no sequence of name='"
                                << sequenceName << "'' loaded!";
        return QString();
    }
    if (!isSequenceExecutable(sequence)) {
        MODULE_LOG().critical() << "ExecutionContext::execute() sequence of name='" << sequenceName
                                << "'' is not executable!";
        return QString();
    }
    const auto execution = findExecution(executionName, "ExecutionContext::execute()");
    if (!execution)
        return QString();
    const auto query = Ambrisk::utils::GetQueryInterface(*this);
    if (!query)
        return QString();

    QString mode = QStringLiteral("AUTO");
    QVariant value;
    const auto modeAttribute =
        query->getAttribute(getAbsolutePath({QStringLiteral("settings"), QStringLiteral("mode")}));
    if (modeAttribute && modeAttribute->readValue(value, 0))
        mode = value.canConvert<QString>() ? value.toString() : QString();
    int maxHistoryCount = ExecutionContextDefaultMaxHistoryCount;
    const auto historyAttribute = query->getAttribute(
        getAbsolutePath({QStringLiteral("settings"), QStringLiteral("max_history_count")}));
    if (historyAttribute && historyAttribute->readValue(value, 0))
        maxHistoryCount = value.toInt();

    const QString id = execution->launchSubExecution(sequence, QPointer<QWidget>(parentWidget),
                                                     mode, maxHistoryCount);
    if (id.isEmpty())
        MODULE_LOG().warning() << "ExecutionContext::execute() error starting execution!";
    return id;
}

QString ExecutionContext::execute(const QString &sequenceName, QWidget *parentWidget)
{
    if (ExecutionsRefused()) {
        MODULE_LOG().warning() << "ExecutionContext::execute() the measurement logic is stopped, "
                                  "sequence not started name="
                               << sequenceName;
        return QString();
    }
    QMutexLocker locker(&m_contextLock);
    const QString executionName = QUuid::createUuid().toString();
    const auto repository = getRepository();
    const QString relativePath =
        repository
            ? repository->getPathFromPathElements({QStringLiteral("executions"), executionName})
            : QString();
    const Execution::Ptr execution(
        new Execution(createSubContainer(relativePath), executionName, getContextPath()),
        [](Execution *object) { object->deleteLater(); });
    {
        QMutexLocker tableLocker(&m_tableLock);
        m_executions.insert(executionName, execution);
    }
    if (execute(executionName, sequenceName, parentWidget).isEmpty()) {
        MODULE_LOG().critical() << "ExecutionContext::execute() error launching main subexecution!";
        return QString();
    }
    // The list is read back by the next execute: the write is waited for.
    Ambrisk::utils::AppendElementsToAttributeList({getContextPath(), QStringLiteral("executions")},
                                                  {executionName},
                                                  Bramlet::Notification::PostUpdate);
    m_executionCount.ref();
    return executionName;
}

QString ExecutionContext::waitForResult(const QString &executionName, const QString &subExecutionId)
{
    const auto execution = findExecution(executionName, "ExecutionContext::waitForResult()");
    return execution ? execution->waitForResult(subExecutionId) : QString();
}

QString ExecutionContext::getExecutionPath(const QString &executionName) const
{
    if (!findExecution(executionName, "ExecutionContext::getExecutionPath()"))
        return QString();
    return getAbsolutePath({QStringLiteral("executions"), executionName});
}

QString ExecutionContext::getExecutionGlobalDataPath(const QString &executionName) const
{
    const auto execution =
        findExecution(executionName, "ExecutionContext::getExecutionGlobalDataPath()");
    return execution ? execution->getGlobalDataPath() : QString();
}

QString ExecutionContext::getExecutionControlPath(const QString &executionName,
                                                  const QString &subExecutionId) const
{
    const auto execution =
        findExecution(executionName, "ExecutionContext::getExecutionControlPath()");
    return execution ? execution->getControlPath(subExecutionId) : QString();
}

Execution::Ptr ExecutionContext::findExecution(const QString &executionName,
                                               const char *method) const
{
    Execution::Ptr execution;
    {
        QMutexLocker locker(&m_tableLock);
        execution = m_executions.value(executionName);
    }
    if (!execution)
        MODULE_LOG().warning() << method << " no execution with name=" << executionName;
    return execution;
}

} // namespace Ambrisk::ExecutionContexts
