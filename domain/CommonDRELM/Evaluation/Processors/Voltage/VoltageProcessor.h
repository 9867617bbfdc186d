#pragma once

#include <CommonDRELM/Evaluation/DeviceVoltageFeed.h>
#include <CommonDRELM/Evaluation/Processors/DeviceProcessor.h>

namespace CommonDRELM::Evaluation::Processors::Voltage {

// Publishes RMS and peak of every voltage scope ("voltage") and writes them, with four
// significant digits, to the device attributes "voltage_rms" and "voltage" when their text
// changes. A voltage-scope time-out on a live device publishes an empty element and writes 0.0.
// Every RMS it publishes goes into the device's voltage feed too, with its time stamp.
class VoltageProcessor : public DeviceProcessor
{
    Q_OBJECT

public:
    VoltageProcessor(const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext,
                     const QString &processorName, const QString &deviceIdentification);
    ~VoltageProcessor() override;

    bool evaluate(const std::shared_ptr<const Data::VoltageScope> &voltageScope) override;

public Q_SLOTS:
    void handleEvent(CommonDRELM::Evaluation::DeviceEvaluatorEvent event) override;

private:
    QString m_voltagePath;
    QString m_rmsPath;
    QString m_lastRmsText;
    QString m_lastPeakText;
    DeviceVoltageFeed::Ptr m_feed;
};

} // namespace CommonDRELM::Evaluation::Processors::Voltage
