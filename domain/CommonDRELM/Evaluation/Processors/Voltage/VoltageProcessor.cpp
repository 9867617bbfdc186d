/*
 * Reduces each voltage scope to its RMS and peak and sends them three ways: into the device's
 * voltage feed, out as a published result element and, as text, into two device attributes. The
 * order is fixed: feed, element, attributes. A voltage-scope time-out takes the same path with
 * zeros, but writes only the peak's attribute. The texts last written are kept between calls, so
 * an unchanged reading causes no further attribute write.
 */
#include "CommonDRELM/Evaluation/Processors/Voltage/VoltageProcessor.h"

#include <CommonDRELM/Data/VoltageScope.h>
#include <CommonDRELM/Entries/Results/Space1D/VoltageV1.h>
#include <CommonDRELM/Evaluation/EvaluationClock.h>
#include <CommonDRELM/Evaluation/EvaluationSupport.h>
#include <CommonDRELM/Evaluation/Processors/ProcessorsFactory.h>

#include <cmath>

namespace CommonDRELM::Evaluation::Processors::Voltage {
namespace {

// A namespace-scope constant: its constructor runs during static initialization, so no call in
// this code is needed to trigger it.
const DeviceProcessorSelfRegistration<VoltageProcessor>
    VoltageRegistration({QStringLiteral("voltage")});

// The context hands out its configuration as pointer to const, while the attribute writes need a
// mutable one. The cast shares ownership with the original pointer and copies no configuration.
AppConfigPtr VoltageProcessorConfig(const Utilities::GuiContextVisitor &context)
{
    return std::const_pointer_cast<Bramlet::AppConfig::Interfaces::RepositoryInterface>(
        context.getAppConfig());
}

} // namespace

VoltageProcessor::VoltageProcessor(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext,
    const QString &processorName, const QString &deviceIdentification)
    : DeviceProcessor(deviceContext, processorName, deviceIdentification)
    , m_voltagePath(deviceAttributePath(QStringLiteral("voltage")))
    , m_rmsPath(deviceAttributePath(QStringLiteral("voltage_rms")))
    , m_feed(DeviceVoltageFeed::Obtain(deviceIdentification))
{
    initializeEntry<Entries::Results::Space1D::VoltageV1>(
        QString(), Entries::Results::Space1D::VoltageV1::Category(), Bramlet::AppData::Volatile,
        true);
}

VoltageProcessor::~VoltageProcessor() = default;

bool VoltageProcessor::evaluate(const std::shared_ptr<const Data::VoltageScope> &voltageScope)
{
    try {
        if (!voltageScope || !voltageScope->isValid() || !isReady())
            return false;
        // The unit only labels the result: RMS and peak are taken in whatever scale the scope
        // delivers and are not converted here.
        const QString unit =
            voltageScope->isCalibrated() ? QStringLiteral("kV") : QStringLiteral("p.u.");
        const QVector<double> samples = voltageScope->getScopeData();
        double rms = 0.0;
        if (!samples.isEmpty()) {
            const double count = double(samples.size());
            // Each square is divided by the count before it is added, so the sum is already the
            // mean: samples 3 and 4 give 4.5 + 8 = 12.5, and the root is about 3.536. Without
            // samples the loop is skipped, as the division needs a count above 0, and the RMS
            // stays 0.
            for (const double sample : samples)
                rms += sample * sample / count;
            rms = std::sqrt(rms);
        }
        const double peak = voltageScope->getMaximum();
        Entries::Results::Space1D::VoltageV1 result;
        result.setRms(rms);
        result.setPeak(peak);
        result.setUnit(unit);
        // On the device's time, which its charges share; a scope without a stamp on the clock.
        const quint64 scopeStamp = voltageScope->getTimeStamp();
        const quint64 stamp = scopeStamp != 0 ? scopeStamp : quint64(EvaluationClock::Now());
        // Fed before it is published: a worker that hears of the element finds it there.
        m_feed->append(stamp, rms);
        publish(stamp, QVariant::fromValue(result));
        const auto appConfig = VoltageProcessorConfig(getDeviceContext());
        const QString rmsText = QStringLiteral("%1").arg(rms, 0, 'g', 4);
        // The rounded texts are compared, not the numbers: 12.341 and 12.344 both read "12.34", so
        // the second causes no write. The published element and the feed still get the full value.
        if (rmsText != m_lastRmsText) {
            m_lastRmsText = rmsText;
            WriteEvaluationAttribute(appConfig, m_rmsPath, rmsText);
        }
        const QString peakText = QStringLiteral("%1").arg(peak, 0, 'g', 4);
        if (peakText != m_lastPeakText) {
            m_lastPeakText = peakText;
            WriteEvaluationAttribute(appConfig, m_voltagePath, peakText);
        }
        return true;
    } catch (...) {
        reportFailure(QStringLiteral("VoltageProcessor::evaluate()"));
        return false;
    }
}

void VoltageProcessor::handleEvent(CommonDRELM::Evaluation::DeviceEvaluatorEvent event)
{
    // Other events are ignored, and so are time-outs of a replay device or of a processor that is
    // not ready.
    if (event != VoltageScopeTimeout || isReplayDevice() || !isReady())
        return;
    const auto stamp = quint64(EvaluationClock::Now());
    // An empty element reads as 0.
    m_feed->append(stamp, 0.0);
    publish(stamp, QVariant::fromValue(Entries::Results::Space1D::VoltageV1()));
    WriteEvaluationAttribute(VoltageProcessorConfig(getDeviceContext()), m_voltagePath, 0.0);
    // "voltage" no longer holds the last peak: the next scope writes it again.
    m_lastPeakText.clear();
}

} // namespace CommonDRELM::Evaluation::Processors::Voltage
