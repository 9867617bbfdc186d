#include "CommonDRELM/Tasks/DeviceTemperatureMonitoringTask.h"

#include <CommonDRELM/Evaluation/EvaluationSupport.h>

#include <Shared/Logging/Log.h>

#include <QDir>
#include <QFile>

#include <array>
#include <memory>

namespace CommonDRELM::Tasks {

QString DeviceTemperatureMonitoringTask::DefaultSensorFolder()
{
    return QStringLiteral("/sys/devices/soc0/amba/f8007100.adc/iio:device0");
}

DeviceTemperatureMonitoringTask::DeviceTemperatureMonitoringTask(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &reader, const QString &sensorFolder,
    int pollIntervalMs)
    : QObject(nullptr), Utilities::GuiContextVisitor(reader), m_sensorFolder(sensorFolder)
{
    onRefreshTemperature();
    connect(&m_pollTimer, &QTimer::timeout, this,
            &DeviceTemperatureMonitoringTask::onRefreshTemperature);
    m_pollTimer.start(pollIntervalMs);
}

DeviceTemperatureMonitoringTask::~DeviceTemperatureMonitoringTask()
{
    m_pollTimer.stop();
}

bool DeviceTemperatureMonitoringTask::readTemperature(double &temperature) const
{
    const QDir folder(m_sensorFolder);
    // Opened in the order of the formula; a failure stops at the first file that fails.
    std::array<std::unique_ptr<QFile>, 3> files;
    const std::array<const char *, 3> names{"in_temp0_raw", "in_temp0_offset", "in_temp0_scale"};
    bool available = folder.exists();
    for (std::size_t index = 0; available && index < files.size(); ++index) {
        files[index] = std::make_unique<QFile>(folder.filePath(QLatin1String(names[index])));
        available = files[index]->exists() && files[index]->open(QIODevice::ReadOnly);
    }
    if (!available) {
        MODULE_LOG().warning()
            << "DeviceTemperatureMonitoringTask::readTemperature() failed to read raw data from: "
            << m_sensorFolder;
        temperature = 0.0;
        return false;
    }
    std::array<double, 3> values{};
    for (std::size_t index = 0; index < files.size(); ++index) {
        bool ok = false;
        values[index] = QString::fromUtf8(files[index]->readAll()).toDouble(&ok);
        if (!ok)
            return false;
    }
    temperature = (values[0] + values[1]) * values[2] / 1000.0;
    return true;
}

void DeviceTemperatureMonitoringTask::onRefreshTemperature()
{
    double temperature = 0.0;
    const QVariant value = readTemperature(temperature) ? QVariant(temperature) : QVariant();
    Evaluation::WriteEvaluationAttribute(
        getAppConfig(),
        getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("temperature")), value);
}

} // namespace CommonDRELM::Tasks
