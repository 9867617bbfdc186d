/*
 * Accumulates a channel's clean periods into a two-dimensional pattern and publishes rendered
 * pictures of it at a limited rate. Every accepted period is counted, while rendering waits until
 * enough signal time has passed, so a longer interval costs no data. A changed interval is posted
 * to an exchange object by the watcher and picked up at the next clean period, which leaves the
 * interval and the clock to evaluate() alone.
 */
#include "CommonDRELM/Evaluation/Processors/Pattern/PatternProcessor.h"

#include <CommonDRELM/Data/Period.h>
#include <CommonDRELM/Data/PeriodVisitor.h>
#include <CommonDRELM/Data/SynchronizedPattern.h>
#include <CommonDRELM/Entries/Results/Space3D/PatternV1.h>
#include <CommonDRELM/Evaluation/EvaluationSupport.h>
#include <CommonDRELM/Evaluation/Processors/ProcessorsFactory.h>

namespace CommonDRELM::Evaluation::Processors::Pattern {
namespace {

const ProcessorSelfRegistration<PatternProcessor>
    PatternProcessorRegistration({QStringLiteral("pattern")});

} // namespace

PatternProcessor::PatternProcessor(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext,
    const Shared::GuiContexts::ReaderInterface::ConstPtr &channelContext,
    const QString &processorName, const QString &deviceIdentification,
    const unsigned int &channelIndex)
    : SingleChannelProcessor(deviceContext, channelContext, processorName, deviceIdentification,
                             channelIndex)
    , m_synchronizedPattern(
          std::make_shared<Data::SynchronizedPattern>(getChannelContext().getContext(), 720, 360))
{
    const QString publishTimePath = channelAttributePath(QStringLiteral("pattern_publish_time"));
    m_publishTimeWrapper = CreateEvaluationWatcher(publishTimePath);
    initializeEntry<Entries::Results::Space3D::PatternV1>(
        QString(), Entries::Results::Space3D::PatternV1::Category(), Bramlet::AppData::Volatile,
        true);
    // The handler captures the exchange object and not the processor, so it can still run after
    // the processor is gone.
    const auto pending = m_pendingPublishInterval;
    m_publishTimeWrapper->connectUpdateHandler<double>(
        [pending](const double &interval) { pending->post(interval); });
    m_publishTimeWrapper->setActive(true);
    const auto appConfig =
        std::const_pointer_cast<Bramlet::AppConfig::Interfaces::RepositoryInterface>(
            getChannelContext().getAppConfig());
    // An attribute that exists already is read once here, so its value counts from the first
    // period on. Without one the interval stays at 0.2.
    if (appConfig && appConfig->getAttributesQueryInterface()->getAttribute(publishTimePath))
        m_pendingPublishInterval->post(
            ReadEvaluationAttribute<double>(appConfig, publishTimePath, 0.2));
}

PatternProcessor::~PatternProcessor() = default;

// Hands out the very object that evaluate() counts into, not a snapshot; the caller's pointer
// keeps it alive beyond the processor.
std::shared_ptr<Data::SynchronizedPattern> PatternProcessor::getSynchronizedPattern() const
{
    return m_synchronizedPattern;
}

bool PatternProcessor::evaluate(const quint64 &timeStamp,
                                const std::shared_ptr<const Data::Period> &period)
{
    if (!period || !period->isValid() || !isReady())
        return false;
    try {
        if (period->isDirty())
            return false;
        if (!m_evaluationClock.isStarted())
            m_evaluationClock.setSampleRate(double(period->getSampleRate()));
        TakeOver(*m_pendingPublishInterval, m_publishInterval);
        // The visitor gets a bare pointer and does not extend the period's life, so it may only be
        // used while the caller holds the period.
        m_synchronizedPattern->updatePattern(
            std::make_shared<Data::PeriodVisitor<const Data::Period *>>(period.get()));
        const double elapsed = m_evaluationClock.addTicks(quint64(period->getDuration()));
        // Publication can only fall on the end of a period. With an interval of 0.05 and periods
        // of 0.02 s, pictures come at 0.06 s and 0.12 s, since the next wait starts at the actual
        // time of publication.
        if (elapsed - m_lastPublishTime >= m_publishInterval) {
            // Stored before the rendering, so if that throws, the next attempt waits a full
            // interval and is not repeated at every period.
            m_lastPublishTime = elapsed;
            QImage image;
            QImage overflow;
            m_synchronizedPattern->getLastPatternDisplay(&image, &overflow);
            Entries::Results::Space3D::PatternV1 result;
            result.setImage(image);
            result.setOverflow(overflow);
            result.setMaxScaleY(m_synchronizedPattern->getPatternScaleY());
            result.setBipolar(m_synchronizedPattern->getBipolarStatus());
            publish(timeStamp, QVariant::fromValue(result));
        }
        // True means that the period was counted, whether or not a picture was published.
        return true;
    } catch (...) {
        // Called inside the handler, where the exception is still the current one and its text can
        // be read.
        reportFailure(QStringLiteral("PatternProcessor::evaluate()"));
        return false;
    }
}

} // namespace CommonDRELM::Evaluation::Processors::Pattern
