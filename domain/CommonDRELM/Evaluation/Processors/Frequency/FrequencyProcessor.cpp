/*
 * Turns the length of each clean, valid period into a frequency in hertz and publishes it at once,
 * with no averaging over periods. Periods that are dirty or have practically no length are refused
 * with false.
 */
#include "CommonDRELM/Evaluation/Processors/Frequency/FrequencyProcessor.h"

#include <CommonDRELM/Data/Period.h>
#include <CommonDRELM/Entries/Results/Space1D/FrequencyV1.h>
#include <CommonDRELM/Evaluation/Processors/ProcessorsFactory.h>

#include <cmath>

namespace CommonDRELM::Evaluation::Processors::Frequency {
namespace {

const ProcessorSelfRegistration<FrequencyProcessor>
    FrequencyRegistration({QStringLiteral("frequency")});

// The period length in seconds.
double FrequencyPeriodSeconds(const Data::Period &period)
{
    // Both values become double first, so that no integer division can cut off the fraction: 1000
    // samples at 50000 per second give 0.02 s, which evaluate() publishes as 50 Hz.
    return double(period.getDuration()) / double(period.getSampleRate());
}

} // namespace

FrequencyProcessor::FrequencyProcessor(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext,
    const Shared::GuiContexts::ReaderInterface::ConstPtr &channelContext,
    const QString &processorName, const QString &deviceIdentification,
    const unsigned int &channelIndex)
    : SingleChannelProcessor(deviceContext, channelContext, processorName, deviceIdentification,
                             channelIndex)
{
    // The result is not needed here, as evaluate() asks isReady() for each period.
    initializeEntry<Entries::Results::Space1D::FrequencyV1>(
        QString(), Entries::Results::Space1D::FrequencyV1::Category(), Bramlet::AppData::Volatile,
        true);
}

FrequencyProcessor::~FrequencyProcessor() = default;

bool FrequencyProcessor::evaluate(const quint64 &timeStamp,
                                  const std::shared_ptr<const Data::Period> &period)
{
    try {
        if (!period || !period->isValid() || !isReady())
            return false;
        const double seconds = FrequencyPeriodSeconds(*period);
        // Keeps the division below from a length of zero. The length is compared after adding 1,
        // since a relative comparison with zero itself would not work: 0 s gives 0 <= 1 and is
        // refused, 0.02 s gives about 2e10 and passes.
        if (std::abs(1.0 - (1.0 + seconds)) * 1e12 <= std::min(std::abs(1.0 + seconds), 1.0))
            return false;
        if (period->isDirty())
            return false;
        Entries::Results::Space1D::FrequencyV1 result;
        result.setValue(1.0 / seconds);
        result.setUnit(QStringLiteral("Hz"));
        if (period->getPeriodFlags() & 2u)
            result.setSource(QStringLiteral("artificial"));
        publish(timeStamp, QVariant::fromValue(result));
        return true;
    } catch (...) {
        reportFailure(QStringLiteral("FrequencyProcessor::evaluate()"));
        return false;
    }
}

} // namespace CommonDRELM::Evaluation::Processors::Frequency
