#pragma once

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <QList>
#include <QObject>
#include <QTimer>

#include <memory>

namespace Utilities::Conversion {
class NamedConverter;
}

namespace DacUtils {

// Tells after an acquisition whether the test set charged and then completed a shot. While the
// acquisition runs it samples the device's status bits and voltage at a fixed interval; the
// check passes when the first done or idle sample after a charging sample is a done sample.
class DacVoltageIncreaseChecker : public QObject,
                                  public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    struct StatusSample
    {
        double voltage = 0.0;
        bool idle = false;
        bool done = false;
        bool charging = false;
        bool triggering = false;
        qint64 timeStamp = 0;

        // A voltage that is not negative and exactly one flag.
        bool isValid() const;
    };

    DacVoltageIncreaseChecker(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                              const QString &deviceIdentification, int intervalMilliseconds);
    ~DacVoltageIncreaseChecker() override;

    // The value parsed as a high voltage (-1 when it cannot be parsed); kept when not negative.
    double setTargetVoltage(const QString &text);
    // Starts sampling (discarding the samples of the last acquisition) or stops it; true when
    // the sampling state changed. Sampling also stops when the device's connection goes.
    bool setAcquisitionRunning(bool running);
    bool isVoltageIncreaseConfirmed() const;

private:
    void takeSample();
    void followDeviceConnection();
    void stopSampling();

    std::shared_ptr<Utilities::Conversion::NamedConverter> m_converter;
    // A child as well, so that it can be found; it goes with the checker.
    QTimer m_sampleTimer;
    double m_targetVoltage = 0.0;
    QList<StatusSample> m_samples;
    QMetaObject::Connection m_deviceLoss;
};

} // namespace DacUtils
