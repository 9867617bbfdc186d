#include "CommonDRELM/Tasks/DeviceGPIOMonitoringTask.h"

#include <CommonDRELM/Evaluation/EvaluationSupport.h>

namespace CommonDRELM::Tasks {

DeviceGPIOMonitoringTask::DeviceGPIOMonitoringTask(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
    const std::function<unsigned int()> &gpioReader, int pollIntervalMs)
    : QObject(nullptr), Utilities::GuiContextVisitor(reader), m_gpioReader(gpioReader)
{
    onRefreshGPIO();
    connect(&m_pollTimer, &QTimer::timeout, this, &DeviceGPIOMonitoringTask::onRefreshGPIO);
    m_pollTimer.start(pollIntervalMs);
}

DeviceGPIOMonitoringTask::~DeviceGPIOMonitoringTask()
{
    m_pollTimer.stop();
}

void DeviceGPIOMonitoringTask::onRefreshGPIO()
{
    const unsigned int value = m_gpioReader();
    if (value == m_lastValue)
        return;
    m_lastValue = value;
    Evaluation::WriteEvaluationAttribute(
        getAppConfig(), getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("gpio")),
        QVariant::fromValue(value));
}

} // namespace CommonDRELM::Tasks
