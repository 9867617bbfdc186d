/*
 * Holds the largest positive and negative charge seen on a channel, both as magnitudes, and
 * publishes them when either grows. evaluate() alone changes the two maxima; resetProcessorState()
 * only posts zeros into the exchange cells, which evaluate() takes over at the start of the next
 * accepted period.
 */
#include "CommonDRELM/Evaluation/Processors/Qmax/QmaxProcessor.h"

#include <CommonDRELM/Data/Period.h>
#include <CommonDRELM/Entries/Results/Space1D/QmaxInformationV1.h>
#include <CommonDRELM/Evaluation/EvaluationSupport.h>
#include <CommonDRELM/Evaluation/Processors/ProcessorsFactory.h>

#include <cmath>

namespace CommonDRELM::Evaluation::Processors::Qmax {
namespace {

const ProcessorSelfRegistration<QmaxProcessor> QmaxRegistration({QStringLiteral("qmax")});

} // namespace

QmaxProcessor::QmaxProcessor(const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext,
                             const Shared::GuiContexts::ReaderInterface::ConstPtr &channelContext,
                             const QString &processorName, const QString &deviceIdentification,
                             const unsigned int &channelIndex)
    : SingleChannelProcessor(deviceContext, channelContext, processorName, deviceIdentification,
                             channelIndex)
{
    initializeEntry<Entries::Results::Space1D::QmaxInformationV1>(
        QString(), Entries::Results::Space1D::QmaxInformationV1::Category(),
        Bramlet::AppData::Volatile, true);
}

QmaxProcessor::~QmaxProcessor() = default;

bool QmaxProcessor::evaluate(const quint64 &timeStamp,
                             const std::shared_ptr<const Data::Period> &period)
{
    try {
        if (!period || !period->isValid() || !isReady())
            return false;
        // Before the comparison, so that the first period after a reset is measured against 0 and
        // not against the old maxima.
        TakeOver(m_negativeReset, m_maximumNegative);
        TakeOver(m_positiveReset, m_maximumPositive);
        const double negative = period->getAbsoluteNegativeSignalValueMaximum();
        const double positive = period->getAbsolutePositiveSignalValueMaximum();
        // One side growing is enough to publish, so each side needs its own max to keep the other
        // from shrinking. With 5 positive and 3 negative held, a period of 4 and 7 gives 5 and 7,
        // and a peak of 7.
        if (negative > m_maximumNegative || positive > m_maximumPositive) {
            m_maximumNegative = std::max(m_maximumNegative, negative);
            m_maximumPositive = std::max(m_maximumPositive, positive);
            Entries::Results::Space1D::QmaxInformationV1 result;
            result.setAbsoluteMaximumValue(m_maximumPositive);
            result.setAbsoluteMinimumValue(m_maximumNegative);
            result.setAbsolutePeakValue(std::max(m_maximumPositive, m_maximumNegative));
            result.setUnit(period->getPDUnit());
            publish(timeStamp, QVariant::fromValue(result));
        }
        // Also true when nothing grew and nothing was published.
        return true;
    } catch (...) {
        reportFailure(QStringLiteral("QmaxProcessor::evaluate()"));
        return false;
    }
}

// Returns true when at least one side had a maximum to clear. The maxima themselves stay until the
// next accepted period, and a side still at 0 gets no post.
bool QmaxProcessor::resetProcessorState(const quint64 &)
{
    bool reset = false;
    if (std::abs(m_maximumPositive) > 1e-12) {
        m_positiveReset.post(0.0);
        reset = true;
    }
    if (std::abs(m_maximumNegative) > 1e-12) {
        m_negativeReset.post(0.0);
        reset = true;
    }
    return reset;
}

} // namespace CommonDRELM::Evaluation::Processors::Qmax
