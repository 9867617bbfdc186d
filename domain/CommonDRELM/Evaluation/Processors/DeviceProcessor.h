#pragma once

#include <CommonDRELM/Evaluation/Processors/AbstractDeviceProcessor.h>
#include <CommonDRELM/Evaluation/Processors/BaseProcessor.h>

namespace CommonDRELM::Evaluation::Processors {

// Base of the processors of one device; their result entries are named after the device.
class DeviceProcessor : public AbstractDeviceProcessor, public BaseProcessor
{
    Q_OBJECT

public:
    QString getDeviceIdentification() const;
    // The device's "is_replay_device" attribute, read anew at every call (false when missing).
    bool isReplayDevice() const;

protected:
    DeviceProcessor(const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext,
                    const QString &processorName, const QString &deviceIdentification);
    ~DeviceProcessor() override;

    QString getEntryName() const override;
    // The path of the device attribute.
    QString deviceAttributePath(const QString &key) const;

private:
    QString m_deviceIdentification;
};

} // namespace CommonDRELM::Evaluation::Processors
