#include "CommonDRELM/Tasks/SingleChannelEvaluationTask.h"

#include <CommonDRELM/CommonHelpers.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodBlockV1.h>
#include <CommonDRELM/EnumerationTexts.h>
#include <CommonDRELM/Evaluation/EvaluationSupport.h>
#include <CommonDRELM/Evaluation/Evaluators/SingleChannelEvaluator.h>
#include <CommonDRELM/Evaluation/Processors/ProcessorsFactory.h>
#include <CommonDRELM/Evaluation/Processors/QtUtWorker.h>

#include <Utilities/DataEntryMonitor.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>

#include <QThread>

namespace CommonDRELM::Tasks {
namespace {

using PeriodBlockV1 = Entries::Results::Space2D::PeriodBlockV1;

std::shared_ptr<const PeriodBlockV1> ReceivedPeriodBlock(const std::shared_ptr<QVariant> &value)
{
    if (!value)
        return nullptr;
    if (const auto pointer = value->value<std::shared_ptr<PeriodBlockV1>>())
        return pointer;
    if (value->canConvert<PeriodBlockV1>())
        return std::make_shared<PeriodBlockV1>(value->value<PeriodBlockV1>());
    return nullptr;
}

unsigned int QtUtUpdatePeriod(const QHash<QString, QVariant> &properties)
{
    const auto found = properties.constFind(QStringLiteral("qtut_update_rate"));
    return found == properties.cend() ? SingleChannelEvaluationTask::DefaultQtUtUpdatePeriod
                                      : found.value().toUInt();
}

QString EvaluationStateText(const bool &value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

SingleChannelEvaluationTask::SingleChannelEvaluationTask(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
    const QString &deviceIdentification, const unsigned int &channelIndex,
    const QHash<QString, QVariant> &evaluationProperties)
    : QObject(nullptr)
    , m_channelIndex(channelIndex)
    , m_channelVisitor(reader, deviceIdentification, channelIndex)
    , m_channelEvaluationVisitor(reader, deviceIdentification, channelIndex)
    , m_channelEvaluator(std::make_shared<Evaluation::Evaluators::SingleChannelEvaluator>(
          deviceIdentification, channelIndex, nullptr))
    , m_periodMonitor(std::make_shared<Utilities::DataEntryMonitor>(QString()))
{
    const auto appConfig = m_channelVisitor.getAppConfig();
    const QString usedEvaluatorsPath = m_channelEvaluationVisitor.getChannelContextPath(
        Shared::GuiContexts::Modules, QStringLiteral("used_evaluators"));
    m_processorListWatcher = Evaluation::CreateEvaluationWatcher(usedEvaluatorsPath);
    m_enabledWatcher = Evaluation::CreateEvaluationWatcher(m_channelVisitor.getChannelContextPath(
        Shared::GuiContexts::Modules, QStringLiteral("enabled")));
    m_gatingWatcher =
        Evaluation::CreateEvaluationWatcher(m_channelEvaluationVisitor.getChannelContextPath(
            Shared::GuiContexts::Modules, QStringLiteral("gating_status")));
    m_qtutThread = new QThread(this);
    m_qtutWorker = new Evaluation::Processors::QtUtWorker(deviceIdentification, channelIndex,
                                                          QtUtUpdatePeriod(evaluationProperties),
                                                          QtUtWindowMinutes, nullptr);
    m_activeWatcher = Evaluation::CreateEvaluationWatcher(m_channelVisitor.getDeviceContextPath(
        Shared::GuiContexts::Modules, QStringLiteral("active")));

    m_processorListWatcher->connectUpdateHandler<QString>(
        [this](const QString &usedEvaluators) { refeshProcessors(usedEvaluators); });
    m_processorListWatcher->setActive(true);
    refeshProcessors(
        Evaluation::ReadEvaluationAttribute<QString>(appConfig, usedEvaluatorsPath, QString()));
    m_enabledWatcher->connectUpdateHandler<bool>(
        [this](const bool &) { checkIfChannelIsEnabled(); });
    m_enabledWatcher->setActive(true);
    m_activeWatcher->connectUpdateHandler<bool>(
        [this](const bool &) { checkIfChannelIsEnabled(); });
    m_activeWatcher->setActive(true);
    // A report reads the monitor that makes it, never the member: the destructor clears the
    // member while the monitor waits for its running reports.
    Utilities::DataEntryMonitor *const periodMonitor = m_periodMonitor.get();
    m_periodMonitor->initializeEntryMonitor(
        PeriodBlockV1::Category(),
        GetDataEntryNameForDeviceChannel(deviceIdentification, QString::number(channelIndex)),
        [this, periodMonitor](const QString &uuid) { onPeriodBlockAdded(*periodMonitor, uuid); });
    setupGating();
    setupQtUtWorkerThread();
    checkIfChannelIsEnabled();
}

SingleChannelEvaluationTask::~SingleChannelEvaluationTask()
{
    // The monitor waits for its running handlers, which use the evaluator.
    m_periodMonitor.reset();
    m_channelEvaluator->enableEvaluation(false);
    m_channelEvaluator->wait();
    m_qtutThread->quit();
    m_qtutThread->wait();
    m_activeWatcher.reset();
    {
        QMutexLocker locker(&m_stateMutex);
        m_processors.clear();
    }
    m_gatingWatcher.reset();
    m_enabledWatcher.reset();
    m_processorListWatcher.reset();
    m_channelEvaluator.reset();
}

SingleChannelEvaluationTask::SingleChannelEvaluationState
SingleChannelEvaluationTask::getEvaluationState() const
{
    const auto appConfig =
        std::const_pointer_cast<Bramlet::AppConfig::Interfaces::RepositoryInterface>(
            m_channelVisitor.getAppConfig());
    SingleChannelEvaluationState state;
    state.deviceActivePath = m_channelVisitor.getDeviceContextPath(Shared::GuiContexts::Modules,
                                                                   QStringLiteral("active"));
    state.deviceActive =
        Evaluation::ReadEvaluationAttribute<bool>(appConfig, state.deviceActivePath, false);
    state.channelEnabledPath = m_channelVisitor.getChannelContextPath(Shared::GuiContexts::Modules,
                                                                      QStringLiteral("enabled"));
    state.channelEnabled =
        Evaluation::ReadEvaluationAttribute<bool>(appConfig, state.channelEnabledPath, false);
    state.evaluatorRunning = EvaluationStateText(m_channelEvaluator->isRunning());
    state.qtutRunning = EvaluationStateText(m_qtutThread->isRunning());
    QMutexLocker locker(&m_stateMutex);
    state.processors = QStringList(m_processors.keys()).join(QLatin1Char(' '));
    if (state.processors.isEmpty())
        state.processors = QStringLiteral("none");
    return state;
}

std::shared_ptr<Evaluation::Evaluators::SingleChannelEvaluator>
SingleChannelEvaluationTask::getChannelEvaluator() const
{
    return m_channelEvaluator;
}

const Evaluation::Processors::QtUtWorker *SingleChannelEvaluationTask::getQtUtWorker() const
{
    return m_qtutWorker;
}

void SingleChannelEvaluationTask::refeshProcessors(const QString &usedEvaluators)
{
    Evaluation::Evaluators::SingleChannelEvaluator::ProcessorList list;
    {
        QMutexLocker locker(&m_stateMutex);
        list = Evaluation::RefreshProcessorMap(
            m_processors, usedEvaluators, [this](const QString &identifier) {
                return Evaluation::Processors::ProcessorsFactory::getInstance()
                    ->createSingleChannelProcessor(
                        identifier, m_channelEvaluationVisitor.getDeviceContext(),
                        m_channelEvaluationVisitor.getChannelContext(),
                        m_channelEvaluationVisitor.getDeviceIdentification(), m_channelIndex);
            });
    }
    m_channelEvaluator->processorListChanged(list);
}

void SingleChannelEvaluationTask::checkIfChannelIsEnabled()
{
    const auto appConfig = m_channelVisitor.getAppConfig();
    const bool active = Evaluation::ReadEvaluationAttribute<bool>(
        appConfig,
        m_channelVisitor.getDeviceContextPath(Shared::GuiContexts::Modules,
                                              QStringLiteral("active")),
        false);
    const bool enabled = Evaluation::ReadEvaluationAttribute<bool>(
        appConfig,
        m_channelVisitor.getChannelContextPath(Shared::GuiContexts::Modules,
                                               QStringLiteral("enabled")),
        false);
    m_channelEvaluator->enableEvaluation(active && enabled);
    m_qtutWorker->setEnabled(active && enabled);
}

void SingleChannelEvaluationTask::setupGating()
{
    const auto evaluator = m_channelEvaluator;
    m_gatingWatcher->connectUpdateHandler<QString>([evaluator](const QString &text) {
        evaluator->setGatingStatus(ConvertStringToGatingStatus(text));
    });
    m_gatingWatcher->setActive(true);
    m_channelEvaluator->setGatingStatus(
        ConvertStringToGatingStatus(Evaluation::ReadEvaluationAttribute<QString>(
            m_channelVisitor.getAppConfig(),
            m_channelEvaluationVisitor.getChannelContextPath(Shared::GuiContexts::Modules,
                                                             QStringLiteral("gating_status")),
            QString())));
}

void SingleChannelEvaluationTask::setupQtUtWorkerThread()
{
    m_qtutWorker->moveToThread(m_qtutThread);
    connect(m_qtutThread, &QThread::started, m_qtutWorker,
            &Evaluation::Processors::QtUtWorker::start);
    connect(m_qtutThread, &QThread::finished, m_qtutWorker, &QObject::deleteLater);
    m_qtutThread->start(QThread::InheritPriority);
}

void SingleChannelEvaluationTask::onPeriodBlockAdded(Utilities::DataEntryMonitor &monitor,
                                                     const QString &uuid)
{
    const auto evaluator = m_channelEvaluator;
    if (!evaluator || !evaluator->isRunning() || !monitor.getEntry())
        return;
    const auto element = monitor.getElement(uuid);
    if (!element)
        return;
    const auto query = element->getQueryInterface();
    evaluator->addNewReceivedPeriod(query->getTimestamp(),
                                    ReceivedPeriodBlock(query->getParsedData()));
}

} // namespace CommonDRELM::Tasks
