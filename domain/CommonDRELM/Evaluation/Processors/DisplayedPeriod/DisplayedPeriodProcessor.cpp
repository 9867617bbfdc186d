/*
 * Thins out the periods of a channel for display. evaluate() either holds a period back or hands
 * it to publishPeriod(), and queueIdle() publishes what was held last. Changes of the interval and
 * the gating status arrive through watchers, which put them into shared cells; the evaluation
 * takes them over from there, so its own members are not touched by the handlers.
 */
#include "CommonDRELM/Evaluation/Processors/DisplayedPeriod/DisplayedPeriodProcessor.h"

#include <CommonDRELM/Data/Period.h>
#include <CommonDRELM/Entries/Results/Space2D/DisplayedPeriodV1.h>
#include <CommonDRELM/Evaluation/EvaluationClock.h>
#include <CommonDRELM/Evaluation/EvaluationSupport.h>
#include <CommonDRELM/Evaluation/Processors/ProcessorsFactory.h>

#include <cmath>

namespace CommonDRELM::Evaluation::Processors::DisplayedPeriod {
namespace {

const ProcessorSelfRegistration<DisplayedPeriodProcessor>
    DisplayedPeriodRegistration({QStringLiteral("displayed_period")});

AppConfigPtr DisplayedPeriodConfig(const Utilities::GuiContextVisitor &context)
{
    return std::const_pointer_cast<Bramlet::AppConfig::Interfaces::RepositoryInterface>(
        context.getAppConfig());
}

} // namespace

DisplayedPeriodProcessor::DisplayedPeriodProcessor(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext,
    const Shared::GuiContexts::ReaderInterface::ConstPtr &channelContext,
    const QString &processorName, const QString &deviceIdentification,
    const unsigned int &channelIndex)
    : SingleChannelProcessor(deviceContext, channelContext, processorName, deviceIdentification,
                             channelIndex)
{
    const QString gatingPath = channelAttributePath(QStringLiteral("gating_status"));
    const QString intervalPath = channelAttributePath(QStringLiteral("period_display_interval"));
    const auto appConfig = DisplayedPeriodConfig(getChannelContext());
    m_gatingNotification = CreateEvaluationWatcher(gatingPath);
    initializeEntry<Entries::Results::Space2D::DisplayedPeriodV1>(
        QString(), Entries::Results::Space2D::DisplayedPeriodV1::Category(),
        Bramlet::AppData::Volatile, true);
    m_displayInterval = ReadEvaluationAttribute<unsigned int>(appConfig, intervalPath, 0u);
    m_cells->interval.post(m_displayInterval);

    // The handlers capture the cells and not this, so a notification that comes in while the
    // processor is going away still writes to live memory.
    const std::shared_ptr<Cells> cells = m_cells;
    m_intervalNotification = CreateEvaluationWatcher(intervalPath);
    m_intervalNotification->connectUpdateHandler<unsigned int>(
        [cells](const unsigned int &interval) { cells->interval.post(interval); });
    m_intervalNotification->setActive(true);
    m_gatingNotification->connectUpdateHandler<QString>([cells](const QString &text) {
        cells->gating.setValue(CommonDRELM::ConvertStringToGatingStatus(text));
    });
    m_gatingNotification->setActive(true);
    m_cells->gating.post(CommonDRELM::ConvertStringToGatingStatus(
        ReadEvaluationAttribute<QString>(appConfig, gatingPath, QString())));
}

DisplayedPeriodProcessor::~DisplayedPeriodProcessor() = default;

bool DisplayedPeriodProcessor::evaluate(const quint64 &timeStamp,
                                        const std::shared_ptr<const Data::Period> &period)
{
    try {
        if (!period || !period->isValid() || !isReady())
            return false;
        // A new interval restarts the wall-clock wait; the clean duration gathered so far is kept.
        if (TakeOver(m_cells->interval, m_displayInterval))
            m_publicationTime = EvaluationClock::Now();
        if (!period->isDirty())
            m_accumulatedDuration += int(std::floor(period->getDurationInMs() + 0.5));
        const qint64 now = EvaluationClock::Now();
        // Both conditions must be met. With an interval of 100 and clean periods of 20 ms, the
        // first four reach 80 and are held; the fifth reaches 100 and is published only if more
        // than 100 ms have passed on the clock. In a fast replay the clock is what holds periods
        // back. Dirty periods add no duration but can be held or published.
        if (m_displayInterval > unsigned(m_accumulatedDuration) ||
            now - m_publicationTime <= qint64(m_displayInterval)) {
            m_heldPeriod = period;
            m_heldTimeStamp = timeStamp;
            return true;
        }
        // Reset before publishing, so after a failed attempt the next one also waits for a full
        // interval.
        m_publicationTime = now;
        m_accumulatedDuration = 0;
        return publishPeriod(timeStamp, *period);
    } catch (...) {
        reportFailure(QStringLiteral("DisplayedPeriodProcessor::evaluate()"));
        return false;
    }
}

void DisplayedPeriodProcessor::queueIdle()
{
    // Moving empties the member, so a held period is tried once: a further idle call finds
    // nothing, and a period met while the entry is not ready is dropped.
    const std::shared_ptr<const Data::Period> period = std::move(m_heldPeriod);
    if (!period || !isReady())
        return;
    try {
        m_publicationTime = EvaluationClock::Now();
        m_accumulatedDuration = 0;
        publishPeriod(m_heldTimeStamp, *period);
    } catch (...) {
        reportFailure(QStringLiteral("DisplayedPeriodProcessor::queueIdle()"));
    }
}

bool DisplayedPeriodProcessor::publishPeriod(const quint64 &timeStamp, const Data::Period &period)
{
    // A period held earlier is older than the one published now and must not follow it at the next
    // idle call. When called from queueIdle(), the period stays alive through the local pointer
    // there.
    m_heldPeriod.reset();
    // Read at each publication instead of being watched, so a change shows with the next published
    // period.
    const bool bipolar =
        ReadEvaluationAttribute<bool>(DisplayedPeriodConfig(getChannelContext()),
                                      channelAttributePath(QStringLiteral("bipolar")), false);
    TakeOver(m_cells->gating, m_gatingStatus);
    Data::Period::DisplayData display;
    Data::Period::DisplayData gated;
    if (!period.postProcess(bipolar, &display, &gated, m_gatingStatus))
        return false;
    Entries::Results::Space2D::DisplayedPeriodV1 result;
    result.setFlags(period.getPeriodFlags());
    result.setSignal(display.signalValues);
    result.setPhase(display.phases);
    result.setV(display.voltages);
    result.setGatedSignal(gated.signalValues);
    result.setGatedPhase(gated.phases);
    result.setGatedV(gated.voltages);
    publish(timeStamp, QVariant::fromValue(result));
    return true;
}

} // namespace CommonDRELM::Evaluation::Processors::DisplayedPeriod
