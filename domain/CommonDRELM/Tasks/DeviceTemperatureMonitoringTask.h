#pragma once

#include <Utilities/GuiContextVisitor.h>

#include <QObject>
#include <QString>
#include <QTimer>

namespace CommonDRELM::Tasks {

// Reads the temperature sensor of the device's ADC from its industrial-I/O sysfs folder and
// publishes it in degrees Celsius as the attribute "temperature" below the modules context, an
// invalid value when the reading fails. The first poll runs at construction; polls run on the
// creating thread's event loop.
class DeviceTemperatureMonitoringTask : public QObject, public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    static constexpr int DefaultPollIntervalMs = 30000;
    static QString DefaultSensorFolder();

    explicit DeviceTemperatureMonitoringTask(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
        const QString &sensorFolder = DefaultSensorFolder(),
        int pollIntervalMs = DefaultPollIntervalMs);
    ~DeviceTemperatureMonitoringTask() override;

public Q_SLOTS:
    // (raw + offset) * scale / 1000 from the files "in_temp0_raw", "in_temp0_offset" and
    // "in_temp0_scale". A missing folder or file is logged and gives 0; a text that is no
    // number leaves the temperature as it was. False in both cases.
    bool readTemperature(double &temperature) const;
    void onRefreshTemperature();

private:
    QString m_sensorFolder;
    QTimer m_pollTimer;
};

} // namespace CommonDRELM::Tasks
