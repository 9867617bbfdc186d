#include "DacUtils/DacVoltageIncreaseChecker.h"

#include <DacUtils/ConfigurationValues.h>

#include <CommonDRELM/Devices/DeviceRequestResponseProvider.h>
#include <CommonDRELM/Devices/DeviceRequestResponseProviderPtr.h>

#include <CommonDRELM/DateTimeClock.h>

#include <Utilities/Conversion/NamedConverter.h>

#include <QCoreApplication>
#include <QLocale>

namespace DacUtils {

bool DacVoltageIncreaseChecker::StatusSample::isValid() const
{
    return voltage >= 0.0 && int(idle) + int(done) + int(charging) + int(triggering) == 1;
}

DacVoltageIncreaseChecker::DacVoltageIncreaseChecker(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QString &deviceIdentification, int intervalMilliseconds)
    : QObject()
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, deviceIdentification)
    , m_converter(std::make_shared<Utilities::Conversion::NamedConverter>(
          context, QStringLiteral("DrelmHighVoltageConversion"),
          [] { return QCoreApplication::instance()->property("current_language").toLocale(); },
          qMakePair(QStringLiteral("bestFit"), QVariant()), nullptr))
    , m_sampleTimer(this)
{
    m_sampleTimer.setInterval(intervalMilliseconds);
    connect(&m_sampleTimer, &QTimer::timeout, this, &DacVoltageIncreaseChecker::takeSample);
}

DacVoltageIncreaseChecker::~DacVoltageIncreaseChecker() = default;

double DacVoltageIncreaseChecker::setTargetVoltage(const QString &text)
{
    const double voltage = m_converter->parseString(text, -1.0, nullptr);
    if (voltage >= 0.0)
        m_targetVoltage = voltage;
    return voltage;
}

bool DacVoltageIncreaseChecker::setAcquisitionRunning(bool running)
{
    if (running == m_sampleTimer.isActive())
        return false;
    if (running) {
        m_samples.clear();
        m_sampleTimer.start();
        followDeviceConnection();
    } else {
        stopSampling();
    }
    return true;
}

void DacVoltageIncreaseChecker::followDeviceConnection()
{
    // An acquisition whose device goes away is never reported stopped: its loss stops it.
    const auto provider =
        ReadConfigurationValue<CommonDRELM::Devices::DeviceRequestResponseProviderPtr>(
            getAppConfig(),
            getDeviceContextPath(Shared::GuiContexts::Modules,
                                 QStringLiteral("request_response_provider")),
            nullptr);
    if (provider)
        m_deviceLoss =
            connect(provider.get(),
                    &CommonDRELM::Devices::DeviceRequestResponseProvider::deviceDisconnected, this,
                    &DacVoltageIncreaseChecker::stopSampling);
}

void DacVoltageIncreaseChecker::stopSampling()
{
    m_sampleTimer.stop();
    disconnect(m_deviceLoss);
}

bool DacVoltageIncreaseChecker::isVoltageIncreaseConfirmed() const
{
    bool charged = false;
    for (const StatusSample &sample : m_samples) {
        if (!sample.isValid())
            continue;
        if (sample.charging)
            charged = true;
        else if (charged && (sample.done || sample.idle))
            return sample.done;
    }
    return false;
}

void DacVoltageIncreaseChecker::takeSample()
{
    const auto appConfig = getAppConfig();
    const QString response = getResponseContext(Shared::GuiContexts::Modules);
    const auto statusBit = [&](const char *flag) {
        return ReadConfigurationValue<bool>(
            appConfig,
            appConfig ? appConfig->getPathFromPathElements(
                            {response, QStringLiteral("device_status"),
                             QStringLiteral("status_bits"), QLatin1String(flag)})
                      : QString(),
            false);
    };
    StatusSample sample;
    sample.voltage = ReadConfigurationValue<double>(
        appConfig,
        appConfig ? appConfig->getPathFromPathElements(
                        {response, QStringLiteral("device_status"), QStringLiteral("voltage")})
                  : QString(),
        0.0);
    sample.idle = statusBit("idle");
    sample.done = statusBit("done");
    sample.charging = statusBit("charging");
    sample.triggering = statusBit("triggering");
    sample.timeStamp = CommonDRELM::GetCurrentDateTimeMSecs();
    m_samples.append(sample);
}

} // namespace DacUtils
