/*
 * Turns each accepted period into one quasi-peak charge. The constructor gives a calculator the
 * channel's attribute paths, and evaluate() passes it the period's charge together with the time
 * passed since its last value. The result goes to the channel's feed, from which QtUtWorker takes
 * it, and then into the published entry.
 */
#include "CommonDRELM/Evaluation/Processors/Qiec/QiecProcessor.h"

#include <CommonDRELM/CommonHelpers.h>
#include <CommonDRELM/Data/Period.h>
#include <CommonDRELM/Entries/Results/Space1D/SignalValueV1.h>
#include <CommonDRELM/Evaluation/Calculation/QiecCalculator.h>
#include <CommonDRELM/Evaluation/ChannelQiecFeed.h>
#include <CommonDRELM/Evaluation/Processors/ProcessorsFactory.h>

#include <cmath>

namespace CommonDRELM::Evaluation::Processors::Qiec {
namespace {

const ProcessorSelfRegistration<QiecProcessor> QiecRegistration({QStringLiteral("qiec")});

// The period length in seconds.
double QiecPeriodSeconds(const Data::Period &period)
{
    // Samples over samples per second: 2000 at a rate of 100000 give 0.02 s. Both are cast first,
    // so no integer division cuts this to 0.
    return double(period.getDuration()) / double(period.getSampleRate());
}

} // namespace

QiecProcessor::QiecProcessor(const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext,
                             const Shared::GuiContexts::ReaderInterface::ConstPtr &channelContext,
                             const QString &processorName, const QString &deviceIdentification,
                             const unsigned int &channelIndex)
    : SingleChannelProcessor(deviceContext, channelContext, processorName, deviceIdentification,
                             channelIndex)
    , m_feed(ChannelQiecFeed::Obtain(
          GetDataEntryNameForDeviceChannel(deviceIdentification, QString::number(channelIndex))))
{
    const QString resetPath = channelAttributePath(QStringLiteral("init_qiec_value"));
    const QString tau2Path = channelAttributePath(QStringLiteral("qiec_tau2"));
    const QString tau1Path = channelAttributePath(QStringLiteral("qiec_tau1"));
    // All three arguments are strings, so a swapped pair would still compile; the order here is
    // tau1, tau2, reset.
    m_calculator = std::make_shared<Calculation::QiecCalculator>(tau1Path, tau2Path, resetPath);
    m_elapsedTime = 0.0;
    initializeEntry<Entries::Results::Space1D::SignalValueV1>(
        QString(), Entries::Results::Space1D::SignalValueV1::Category(), Bramlet::AppData::Volatile,
        true);
}

QiecProcessor::~QiecProcessor() = default;

bool QiecProcessor::evaluate(const quint64 &timeStamp,
                             const std::shared_ptr<const Data::Period> &period)
{
    try {
        if (!period || !period->isValid() || !isReady())
            return false;
        // Added up rather than assigned: if addValue() throws, the time stays and counts towards
        // the next period. A period refused above adds no time.
        m_elapsedTime += QiecPeriodSeconds(*period);
        // A dirty period still takes its time in the calculator, but its signal does not count as
        // charge.
        const double charge = period->isDirty() ? 0.0 : period->getAbsoluteSignalValueMaximum();
        const double value = m_calculator->addValue(charge, m_elapsedTime);
        const QString unit = period->getPDUnit();
        m_elapsedTime = 0.0;
        Entries::Results::Space1D::SignalValueV1 result;
        result.setValue(value);
        result.setUnit(unit);
        // Fed before it is published: a worker that hears of the element finds it there.
        m_feed->append(timeStamp, value);
        publish(timeStamp, QVariant::fromValue(result));
        return true;
    } catch (...) {
        reportFailure(QStringLiteral("QiecProcessor::evaluate()"));
        return false;
    }
}

} // namespace CommonDRELM::Evaluation::Processors::Qiec
