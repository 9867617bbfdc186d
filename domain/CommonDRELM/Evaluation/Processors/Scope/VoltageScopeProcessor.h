#pragma once

#include <CommonDRELM/Evaluation/Processors/DeviceProcessor.h>

#include <Shared/AtomicExchange.h>

namespace Utilities {
class NotificationWrapper;
}

namespace CommonDRELM::Evaluation::Processors::Scope {

// Publishes the voltage-scope curve with its characteristic values at most once per publishing
// time ("voltage_scope"); a voltage-scope time-out on a live device publishes an empty element.
class VoltageScopeProcessor : public DeviceProcessor
{
    Q_OBJECT

public:
    static constexpr qint64 DefaultPublishingTime = 1500;

    VoltageScopeProcessor(const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext,
                          const QString &processorName, const QString &deviceIdentification);
    ~VoltageScopeProcessor() override;

    bool evaluate(const std::shared_ptr<const Data::VoltageScope> &voltageScope) override;

public Q_SLOTS:
    void handleEvent(CommonDRELM::Evaluation::DeviceEvaluatorEvent event) override;

private:
    std::shared_ptr<Utilities::NotificationWrapper> m_publishingTimeNotification;
    std::shared_ptr<Shared::AtomicExchange<qint64>> m_publishingTimeCell =
        std::make_shared<Shared::AtomicExchange<qint64>>(0);
    qint64 m_lastPublication = 0;
    qint64 m_publishingTime = DefaultPublishingTime;
};

} // namespace CommonDRELM::Evaluation::Processors::Scope
