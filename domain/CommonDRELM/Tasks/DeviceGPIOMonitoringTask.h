#pragma once

#include <Utilities/GuiContextVisitor.h>

#include <QObject>
#include <QTimer>

#include <functional>

namespace CommonDRELM::Tasks {

// Polls the GPIO reader and publishes every change of its value as the unsigned attribute
// "gpio" below the modules context. The first poll runs at construction; polls run on the
// creating thread's event loop.
class DeviceGPIOMonitoringTask : public QObject, public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    static constexpr int DefaultPollIntervalMs = 50;

    // The reader must hold a callable target.
    DeviceGPIOMonitoringTask(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                             const std::function<unsigned int()> &gpioReader,
                             int pollIntervalMs = DefaultPollIntervalMs);
    ~DeviceGPIOMonitoringTask() override;

public Q_SLOTS:
    void onRefreshGPIO();

private:
    std::function<unsigned int()> m_gpioReader;
    QTimer m_pollTimer;
    // All bits set until the first value is read, so that the first poll writes.
    unsigned int m_lastValue = 0xFFFFFFFFu;
};

} // namespace CommonDRELM::Tasks
