#pragma once

#include <CommonDRELM/Evaluation/DeviceEvaluatorEvent.h>
#include <QObject>

#include <memory>

namespace CommonDRELM::Data {
class VoltageScope;
}

namespace CommonDRELM::Evaluation::Processors {

// A processor of the voltage scopes of one device. evaluate runs in the device evaluator's
// thread; handleEvent in the thread that owns the processor.
class AbstractDeviceProcessor : public QObject
{
    Q_OBJECT

public:
    using Ptr = std::shared_ptr<AbstractDeviceProcessor>;

    virtual bool evaluate(const std::shared_ptr<const Data::VoltageScope> &voltageScope) = 0;

public Q_SLOTS:
    virtual void handleEvent(CommonDRELM::Evaluation::DeviceEvaluatorEvent event) = 0;

protected:
    AbstractDeviceProcessor();
    ~AbstractDeviceProcessor() override;
};

} // namespace CommonDRELM::Evaluation::Processors
