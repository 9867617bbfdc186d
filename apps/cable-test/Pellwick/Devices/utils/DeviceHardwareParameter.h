#pragma once

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <QDataStream>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>

#include <functional>
#include <memory>

class QDataStream;

namespace CommonDRELM::Entries::Results::Space2D {
class SampleInformationV1;
}
namespace Utilities {
class BindingNotificationWrapper;
class NotificationWrapper;
} // namespace Utilities

namespace Devices::utils {

// The hardware description of one DAC test set, collected from the responses of its
// get_hardware_parameter, available_measure_modes, get_hardware_configuration and
// get_windowing_parameter messages on the device's connection (<device path>/connection). Each
// response is published below <device path>/response/hardware_status; a get_hardware_parameter
// response that completes the description emits allHardwareParameterAvailable.
class DeviceHardwareParameter : public QObject, public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    using ExecutionModes =
        QList<QPair<CommonDRELM::DAC::DacDeviceMode, CommonDRELM::DAC::DacExecutionMode>>;

    DeviceHardwareParameter(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                            const QString &deviceIdentification);
    ~DeviceHardwareParameter() override;

    quint8 getAdcResolution() const;
    // Hz.
    double getAdcSampleFrequency() const;
    // The "value" of the reported maximum, in kilovolts.
    double getMaximumHighVoltage() const;
    // By gain index, ascending.
    QList<double> getGainFactors() const;
    QList<uchar> getGainIndices() const;
    QList<CommonDRELM::DAC::DacDeviceMode> getAvailableModes() const;
    QString getSoftwareVersion() const;
    QString getFpgaVersion() const;
    // The text of the latest hardware-configuration or windowing-parameter response.
    QString getConfigurationResponse() const;
    // "Tavo<maximum high voltage truncated>".
    QString getDeviceType() const;
    QString getSerialNumber() const override;
    bool isValid() const;
    // The factor of raw ADC counts recorded with the gain index; 1.0 while incomplete. Gain
    // factors are taken by list position: the device numbers its gain indices from 0.
    double getSampleScaleFactor(const int &gainIndex) const;
    // The same for the attenuator index of a shot: its PD hardware correction.
    double getPdHardwareCorrection(const int &attenuatorIndex) const
    {
        return getSampleScaleFactor(attenuatorIndex);
    }
    // (device mode, execution mode) of every execution mode the reported device modes offer.
    ExecutionModes getAvailableExecutionModes() const;

Q_SIGNALS:
    void allHardwareParameterAvailable();

private:
    void onConnectionChanged(const QString &connectionPath);
    void onHardwareParameterResponse(const QString &text);
    void parseHardwareParameter(const QJsonObject &object);
    void parseAvailableMeasureModes(const QJsonObject &object);
    void onConfigurationResponse(const QString &text);
    void publishHardwareStatus(const QJsonObject &object);

    std::shared_ptr<Utilities::NotificationWrapper> m_connectionWatcher;
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_messageBindings;
    QString m_connectionPath;
    // The get_hardware_parameter text parsed last on this connection.
    bool m_hardwareParameterTaken = false;
    QString m_hardwareParameterText;
    QList<double> m_gainFactors;
    QList<uchar> m_gainIndices;
    quint8 m_adcResolution = 0;
    double m_adcSampleFrequency = 1.0;
    double m_maximumHighVoltage = 0.0;
    QList<CommonDRELM::DAC::DacDeviceMode> m_availableModes;
    QString m_configurationResponse;
    QString m_softwareVersion;
    QString m_fpgaVersion;
};

// How the execution-mode queries below find the hardware parameter of the device published at a
// device path. The device object installs it; without one no device is found.
using HardwareParameterLookup =
    std::function<std::shared_ptr<DeviceHardwareParameter>(const QString &devicePath)>;
void SetHardwareParameterLookup(const HardwareParameterLookup &lookup);
std::shared_ptr<DeviceHardwareParameter> GetDeviceHardwareParameter(const QString &devicePath);

// The device mode in <device path>/response/device_status/device_mode (0 when none).
CommonDRELM::DAC::DacDeviceMode
GetCurrentDacDeviceMode(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                        const QString &deviceIdentification);
// Of the device whose device path is the context's modules path; empty without device.
DeviceHardwareParameter::ExecutionModes
GetAvailableExecutionModes(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
// Idle is always available; another mode when the device at the path offers it.
bool IsDacExecutionModeAvailable(const QString &devicePath,
                                 const CommonDRELM::DAC::DacExecutionMode &mode);

// Reads signed 16-bit samples (in the stream's byte order) of one channel, or of two channels
// interleaved, and stores the samples and their statistics in the first (and second) entry.
// Stops at the end of the stream; other channel counts read nothing.
void ParseRawSampleData(QDataStream &stream, const int &byteCount, const int &channelCount,
                        CommonDRELM::Entries::Results::Space2D::SampleInformationV1 &first,
                        CommonDRELM::Entries::Results::Space2D::SampleInformationV1 &second);
// The same by the data type of a transfer: 1 PD samples only, 2 PD and TV samples in pairs.
inline void ParseRawDataSamples(QDataStream &stream, const int &byteCount, const int &dataType,
                                CommonDRELM::Entries::Results::Space2D::SampleInformationV1 &pd,
                                CommonDRELM::Entries::Results::Space2D::SampleInformationV1 &tv)
{
    ParseRawSampleData(stream, byteCount, dataType, pd, tv);
}
// The same of every whole step of the bytes, read where they are.
void ParseRawSampleData(const QByteArray &bytes, const QDataStream::ByteOrder &order,
                        const int &channelCount,
                        CommonDRELM::Entries::Results::Space2D::SampleInformationV1 &first,
                        CommonDRELM::Entries::Results::Space2D::SampleInformationV1 &second);

} // namespace Devices::utils
