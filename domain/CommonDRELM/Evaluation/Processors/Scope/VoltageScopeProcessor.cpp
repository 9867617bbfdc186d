/*
 * Publishes a device's voltage curve at a limited rate. evaluate() drops the scopes that come too
 * soon after the last published one, and handleEvent() replaces the curve with an empty element on
 * a time-out. The publishing time can change while running: a watcher posts it into a shared cell,
 * and evaluate() takes it over before it checks the interval.
 */
#include "CommonDRELM/Evaluation/Processors/Scope/VoltageScopeProcessor.h"

#include <CommonDRELM/Data/VoltageScope.h>
#include <CommonDRELM/Entries/Results/Space2D/DisplayedVoltageScopeV1.h>
#include <CommonDRELM/Evaluation/EvaluationClock.h>
#include <CommonDRELM/Evaluation/EvaluationSupport.h>
#include <CommonDRELM/Evaluation/Processors/ProcessorsFactory.h>

#include <cmath>

namespace CommonDRELM::Evaluation::Processors::Scope {
namespace {

const DeviceProcessorSelfRegistration<VoltageScopeProcessor>
    VoltageScopeRegistration({QStringLiteral("voltage_scope")});

} // namespace

VoltageScopeProcessor::VoltageScopeProcessor(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext,
    const QString &processorName, const QString &deviceIdentification)
    : DeviceProcessor(deviceContext, processorName, deviceIdentification)
{
    const QString path = deviceAttributePath(QStringLiteral("voltage_scope_publishing_time"));
    m_publishingTimeNotification = CreateEvaluationWatcher(path);
    initializeEntry<Entries::Results::Space2D::DisplayedVoltageScopeV1>(
        QString(), Entries::Results::Space2D::DisplayedVoltageScopeV1::Category(),
        Bramlet::AppData::Volatile, true);
    // The handler captures the cell and not the processor, so a late update still finds a living
    // cell.
    const auto cell = m_publishingTimeCell;
    m_publishingTimeNotification->connectUpdateHandler<qint64>(
        [cell](const qint64 &time) { cell->post(time); });
    m_publishingTimeNotification->setActive(true);
    const auto context = getDeviceContext();
    // Read once the watcher is active: an earlier change is in the value read, a later one comes
    // through the handler.
    m_publishingTimeCell->post(ReadEvaluationAttribute<qint64>(
        std::const_pointer_cast<Bramlet::AppConfig::Interfaces::RepositoryInterface>(
            context.getAppConfig()),
        path, DefaultPublishingTime));
}

VoltageScopeProcessor::~VoltageScopeProcessor() = default;

bool VoltageScopeProcessor::evaluate(const std::shared_ptr<const Data::VoltageScope> &voltageScope)
{
    try {
        if (!voltageScope || !voltageScope->isValid() || !isReady())
            return false;
        TakeOver(*m_publishingTimeCell, m_publishingTime);
        const qint64 now = EvaluationClock::Now();
        // With the last publication at 10000 and a publishing time of 1500, a scope at 11400 is
        // dropped and one at 11500 is published. A dropped scope counts as handled, hence true.
        if (now - m_lastPublication < m_publishingTime)
            return true;
        Entries::Results::Space2D::DisplayedVoltageScopeV1 result;
        const double sampleRate = voltageScope->getSampleRate();
        result.setFrequency(voltageScope->getFrequency());
        result.setMinimumValue(voltageScope->getMinimum());
        result.setMaximumValue(voltageScope->getMaximum());
        result.setPeakPeakValue(voltageScope->getPeakPeakValue());
        // The step between two samples, 0.0001 for a rate of 10000. A rate of practically 0 gives
        // 1.0 instead of a division by zero.
        result.setResolution(std::abs(sampleRate) <= 1e-12 ? 1.0 : 1.0 / sampleRate);
        result.setStart(0);
        result.setVoltageSamples(voltageScope->getScopeData());
        publish(quint64(EvaluationClock::Now()), QVariant::fromValue(result));
        // Set only after publishing, so a scope that failed with an exception does not hold back
        // the next one.
        m_lastPublication = now;
        return true;
    } catch (...) {
        reportFailure(QStringLiteral("VoltageScopeProcessor::evaluate()"));
        return false;
    }
}

void VoltageScopeProcessor::handleEvent(CommonDRELM::Evaluation::DeviceEvaluatorEvent event)
{
    // m_lastPublication is left alone here, so the interval after a time-out still runs from the
    // last curve.
    if (event != VoltageScopeTimeout || isReplayDevice() || !isReady())
        return;
    publish(quint64(EvaluationClock::Now()),
            QVariant::fromValue(Entries::Results::Space2D::DisplayedVoltageScopeV1()));
}

} // namespace CommonDRELM::Evaluation::Processors::Scope
