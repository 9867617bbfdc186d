#pragma once

// Hosts PD evaluation the way the PD application does: one device evaluator per available PD
// device, made with the default evaluation tables, and the list of available devices. Devices
// are fake PD devices (FakePdDevice), whose parameters are the device context itself or reach
// it over a remote configuration backend.
#include "Testing/FakePdDevice.h"

#include <QHash>
#include <QMap>
#include <QVariant>

#include <memory>

namespace CommonDRELM::Devices {
class PdDevice;
}
namespace CommonDRELM::Evaluation::Evaluators {
class PdDeviceEvaluator;
}

namespace Testing {

class PdTestHost
{
public:
    // The host's configuration lives below the modules context of the reader.
    explicit PdTestHost(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~PdTestHost();

    // Adds an active device with all channels enabled and evaluates it with the given tables
    // (the default device and channel tables when empty).
    FakePdDevice *addFakeDevice(const QString &identification, const unsigned int &channels,
                                const FakePdDevice::Settings &settings = FakePdDevice::Settings(),
                                QHash<QString, QVariant> deviceProperties = {},
                                QHash<QString, QVariant> channelProperties = {});
    // Adds an active device with all channels enabled, as addFakeDevice does, whose parameter
    // tree lies outside the device context: published (publishParameters), served through a
    // "remote-backend-server", mirrored by a "remote-backend-client" and linked into the device
    // context by a PD device model, as for a connected device. Null when the tree could not be
    // served or mirrored.
    FakePdDevice *
    addRemoteFakeDevice(const QString &identification, const unsigned int &channels,
                        const FakePdDevice::Settings &settings = FakePdDevice::Settings());
    void removeDevice(const QString &identification);
    CommonDRELM::Evaluation::Evaluators::PdDeviceEvaluator *
    evaluator(const QString &identification) const;
    FakePdDevice *device(const QString &identification) const;
    // The "pd/devices/available" text.
    QString availableDevices() const;

private:
    void evaluate(FakePdDevice &device, QHash<QString, QVariant> deviceProperties,
                  QHash<QString, QVariant> channelProperties);
    QString modulesPath(const QStringList &elements) const;
    void publishAvailableDevices();

    Shared::GuiContexts::ReaderInterface::ConstPtr m_context;
    QMap<QString, std::shared_ptr<FakePdDevice>> m_devices;
    // Of the devices reached over the remote backend: the mirror's path and the device model.
    QMap<QString, QString> m_mirrors;
    QMap<QString, std::shared_ptr<CommonDRELM::Devices::PdDevice>> m_models;
    QMap<QString, std::shared_ptr<CommonDRELM::Evaluation::Evaluators::PdDeviceEvaluator>>
        m_evaluators;
};

} // namespace Testing
