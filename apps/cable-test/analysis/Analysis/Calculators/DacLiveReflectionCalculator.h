#pragma once

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <QObject>

#include <memory>

namespace Bramlet::AppData::Interfaces {
class DataEntryInterface;
}

namespace Analysis::Calculators {

// Keeps the volatile reflection-response entry of one device, named by its identification, for
// as long as the device's measurement holds the calculator.
class DacLiveReflectionCalculator : public QObject,
                                    public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    DacLiveReflectionCalculator(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                                const QString &deviceIdentification, QObject *parent);
    ~DacLiveReflectionCalculator() override;

private:
    std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> m_responseEntry;
};

} // namespace Analysis::Calculators
