/*
 * Feeds a device's voltage scopes to an evaluator that runs in the background and decides which
 * processors it uses and whether it is enabled. Three sources drive it: the attribute listing the
 * used evaluators, the enable flags of the channels, and the monitor of the voltage scope entry.
 * The processor map and the list of enabled channel paths are shared between the handlers and the
 * state query, so they are touched under the state mutex. The evaluator is called after that mutex
 * is released.
 */
#include "CommonDRELM/Tasks/DeviceEvaluationTask.h"

#include <CommonDRELM/Entries/Results/Space2D/VoltageScopeV1.h>
#include <CommonDRELM/Evaluation/EvaluationSupport.h>
#include <CommonDRELM/Evaluation/Evaluators/DeviceEvaluator.h>
#include <CommonDRELM/Evaluation/Processors/ProcessorsFactory.h>

#include <Utilities/DataEntryMonitor.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>

namespace CommonDRELM::Tasks {
namespace {

using VoltageScopeV1Ptr = Entries::Results::Space2D::VoltageScopeV1Ptr;

// The value may hold a shared pointer or the record itself. A record is copied into a new shared
// object, and any other type gives null, which the caller skips.
VoltageScopeV1Ptr ReceivedVoltageScope(const QVariant &value)
{
    if (const auto pointer = value.value<VoltageScopeV1Ptr>())
        return pointer;
    if (value.canConvert<Entries::Results::Space2D::VoltageScopeV1>())
        return std::make_shared<Entries::Results::Space2D::VoltageScopeV1>(
            value.value<Entries::Results::Space2D::VoltageScopeV1>());
    return nullptr;
}

} // namespace

DeviceEvaluationTask::DeviceEvaluationTask(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QString &channelEnablePattern, const QString &deviceIdentification,
    const QHash<QString, QVariant> &evaluationProperties)
    : QObject(nullptr)
    , Utilities::GuiContextVisitor(context)
    , m_channelEnablePattern(channelEnablePattern)
    , m_deviceIdentification(deviceIdentification)
    , m_voltageScopeMonitor(std::make_shared<Utilities::DataEntryMonitor>(QString()))
{
    const QString usedEvaluatorsPath =
        getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("used_evaluators"));
    m_processorListWatcher = Evaluation::CreateEvaluationWatcher(usedEvaluatorsPath);
    m_deviceEvaluator =
        std::make_shared<Evaluation::Evaluators::DeviceEvaluator>(deviceIdentification, nullptr);
    // Created before the evaluator list is read below, so a "used_evaluators" among the properties
    // can already be there for that first read.
    for (auto property = evaluationProperties.cbegin(); property != evaluationProperties.cend();
         ++property)
        Evaluation::CreateEvaluationAttribute(
            getAppConfig(), getAttributePath(Shared::GuiContexts::Modules, property.key()),
            property.value(), Bramlet::Notification::PostCreate);
    m_processorListWatcher->connectUpdateHandler<QString>(
        [this](const QString &usedEvaluators) { refeshProcessors(usedEvaluators); });
    m_processorListWatcher->setActive(true);
    // The current list is applied by an explicit read, so the first set of processors doesn't
    // depend on a change being notified.
    refeshProcessors(Evaluation::ReadEvaluationAttribute<QString>(getAppConfig(),
                                                                  usedEvaluatorsPath, QString()));
    // A report reads the monitor that makes it, never the member: the destructor clears the
    // member while the monitor waits for its running reports.
    Utilities::DataEntryMonitor *const voltageScopeMonitor = m_voltageScopeMonitor.get();
    // Started only now because a report can arrive at once and needs the evaluator, which exists
    // by this point.
    m_voltageScopeMonitor->initializeEntryMonitor(
        Entries::Results::Space2D::VoltageScopeV1::Category(), deviceIdentification,
        [this, voltageScopeMonitor](const QString &uuid) {
            onVoltageScopeAdded(*voltageScopeMonitor, uuid);
        });
    initializeEnableEvaluationMonitoring();
}

DeviceEvaluationTask::~DeviceEvaluationTask()
{
    // The monitor waits for its running handlers, which use the evaluator.
    m_voltageScopeMonitor.reset();
    // Evaluation is switched off and waited for before the processors are released below, so none
    // is dropped from the map while the evaluator may still be working with it.
    m_deviceEvaluator->enableEvaluation(false);
    m_deviceEvaluator->wait();
    {
        QMutexLocker locker(&m_stateMutex);
        m_processors.clear();
        m_enabledChannelPaths.clear();
    }
    m_deviceEvaluator.reset();
    m_channelEnableWatcher.reset();
    m_processorListWatcher.reset();
}

DeviceEvaluationTask::DeviceEvaluationTaskState
DeviceEvaluationTask::getDeviceEvaluationState() const
{
    // Both strings are built under one lock, so they describe the same moment. Entries are
    // separated by single spaces.
    QMutexLocker locker(&m_stateMutex);
    return {QStringList(m_processors.keys()).join(QLatin1Char(' ')),
            m_enabledChannelPaths.join(QLatin1Char(' '))};
}

std::shared_ptr<Evaluation::Evaluators::DeviceEvaluator>
DeviceEvaluationTask::getDeviceEvaluator() const
{
    return m_deviceEvaluator;
}

void DeviceEvaluationTask::refeshProcessors(const QString &usedEvaluators)
{
    Evaluation::Evaluators::DeviceEvaluator::ProcessorList list;
    {
        // The lock covers only the update of the map. The resulting list is a local, so the
        // evaluator receives it below without the state mutex being held.
        QMutexLocker locker(&m_stateMutex);
        list = Evaluation::RefreshProcessorMap(
            m_processors, usedEvaluators, [this](const QString &identifier) {
                return Evaluation::Processors::ProcessorsFactory::getInstance()
                    ->createDeviceProcessor(identifier, getContext(), m_deviceIdentification);
            });
    }
    m_deviceEvaluator->processorListChanged(list);
}

void DeviceEvaluationTask::onVoltageScopeAdded(Utilities::DataEntryMonitor &monitor,
                                               const QString &uuid)
{
    // The local pointer keeps the evaluator alive until the method returns. While the evaluator
    // isn't running, scopes are dropped, not stored for later.
    const auto evaluator = m_deviceEvaluator;
    if (!evaluator || !evaluator->isRunning())
        return;
    const auto entry = monitor.getEntry();
    const auto manipulation = entry ? entry->getManipulationInterface() : nullptr;
    if (!manipulation)
        return;
    QVariant value;
    // An element whose value can't be read is skipped; the evaluator gets nothing for it.
    if (!manipulation->readDataElementValueByUuid(uuid, value))
        return;
    const auto element = monitor.getElement(uuid);
    // If the monitor doesn't return the element, its value is still evaluated, with time stamp 0.
    const quint64 timeStamp = element ? element->getQueryInterface()->getTimestamp() : 0;
    if (const auto scope = ReceivedVoltageScope(value))
        evaluator->addNewReceivedVoltageScope(scope, timeStamp);
}

void DeviceEvaluationTask::initializeEnableEvaluationMonitoring()
{
    {
        QMutexLocker locker(&m_stateMutex);
        m_enabledChannelPaths.clear();
    }
    m_channelEnableWatcher = Evaluation::CreateEvaluationWatcher(m_channelEnablePattern);
    connect(m_channelEnableWatcher.get(), &Utilities::NotificationWrapper::updateSuccessful, this,
            &DeviceEvaluationTask::onChannelEvaluationEnableFlagChanged);
    // The watcher is active before the flags are read, so a change made between the two steps
    // isn't missed. The same path may then be added twice, by the handler and by the loop below.
    m_channelEnableWatcher->setActive(true);
    const auto appConfig = getAppConfig();
    bool enabled = false;
    if (appConfig) {
        // The query runs before the mutex is taken, so the handler for flag changes isn't blocked
        // meanwhile.
        const auto attributes =
            appConfig->getAttributesQueryInterface()->queryAttributes(m_channelEnablePattern);
        QMutexLocker locker(&m_stateMutex);
        for (const auto &attribute : attributes) {
            if (attribute->getValue<bool>(false))
                m_enabledChannelPaths.append(attribute->getPath());
            else
                m_enabledChannelPaths.removeAll(attribute->getPath());
        }
        enabled = !m_enabledChannelPaths.isEmpty();
    }
    // Without a configuration repository the flag is still false here, so evaluation starts
    // switched off.
    m_deviceEvaluator->enableEvaluation(enabled);
}

void DeviceEvaluationTask::onChannelEvaluationEnableFlagChanged(const QString &strFullPath,
                                                                const QVariant &newValue)
{
    bool enabled = false;
    {
        QMutexLocker locker(&m_stateMutex);
        // Removal takes out all copies of the path, because it may have been added more than once;
        // a leftover copy would keep evaluation on.
        if (newValue.toBool())
            m_enabledChannelPaths.append(strFullPath);
        else
            m_enabledChannelPaths.removeAll(strFullPath);
        // One enabled channel is enough. With channels A and B on, turning A off leaves B and
        // evaluation goes on; turning B off as well empties the list and stops it.
        enabled = !m_enabledChannelPaths.isEmpty();
    }
    m_deviceEvaluator->enableEvaluation(enabled);
}

} // namespace CommonDRELM::Tasks
