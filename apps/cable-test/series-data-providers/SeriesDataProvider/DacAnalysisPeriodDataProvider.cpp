/*
 * Turns the analysis result of the selected shot into curve points in two stages.
 * initializeProvider() binds the provider to an analysis context and a selection path; from then
 * on selectShot() decides which result is held, either at once or when the context reports the one
 * being waited for. getDataSamples() then fetches the shot that the result refers to, has
 * channelValues() pack the drawn window and publishes the matching time scale. readSamplePoint()
 * unpacks single points, so it needs the vector and the time scale of a finished sample load.
 */
#include "SeriesDataProvider/DacAnalysisPeriodDataProvider.h"

#include <SeriesDataProvider/utils/CurveProviderSupport.h>
#include <SeriesDataProvider/utils/PeriodCurve.h>
#include <SeriesDataProvider/utils/StringOption.h>

#include <Analysis/utils/EntryComparison.h>
#include <Analysis/utils/ShotSignalUtilities.h>

#include <CommonDRELM/DAC/ShotDataExtraction.h>
#include <CommonDRELM/DAC/SignalProcessing.h>
#include <CommonDRELM/Entries/Results/Space2D/RawDataPropertyNames.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>

#include <Shared/Logging/Log.h>

namespace SeriesDataProvider {
namespace {

// An option that is not set comes back as an empty string, which initializeProvider() takes as a
// missing path.
QString AnalysisPeriodOption(const DacAnalysisPeriodDataProvider &provider, const char *key)
{
    return utils::GetStringOption(provider, QString::fromLatin1(key), QString());
}

} // namespace

DacAnalysisPeriodDataProvider::DacAnalysisPeriodDataProvider(const QString &name)
    : QObject(nullptr)
    , SeriesCurveDataProvider(name, true)
    , m_timeTransform(Shared::ScaleTransform(1.0, 0.0))
{}

DacAnalysisPeriodDataProvider::~DacAnalysisPeriodDataProvider() = default;

// Can be run again: everything bound by an earlier call is dropped before the new options are
// read. It fails only when one of the two paths is missing. A context that cannot be had is no
// failure, but selections are then only remembered in m_pendingShotUuid.
bool DacAnalysisPeriodDataProvider::initializeProvider(const QMap<QString, QVariant> &options)
{
    m_result.reset();
    setOptions(options);
    // The context is shared with other owners and may outlive our pointer to it, so its signal has
    // to be cut by hand. Otherwise a second initialization on the same context would leave two
    // handlers connected.
    disconnect(m_resultConnection);
    m_shotSelection.reset();
    m_context.reset();
    m_pendingShotUuid.clear();
    const QString selectionPath = AnalysisPeriodOption(*this, "shot_selection_path");
    const QString contextPath = AnalysisPeriodOption(*this, "analysis_context_instance_path");
    m_zeroCrossingLimit = utils::ZeroCrossingLimit(
        utils::GetNumberOption(*this, QStringLiteral("number_of_periods")));
    if (selectionPath.isEmpty() || contextPath.isEmpty())
        return false;

    // The configuration holds a weak pointer. Locking it gives null for a context that is already
    // gone, and otherwise keeps the context alive for as long as m_context is set.
    QVariant instance;
    if (utils::ReadConfigurationValue(contextPath, instance))
        m_context = instance.value<Analysis::DacAnalysisContextConstWeakPtr>().lock();
    if (m_context)
        m_resultConnection =
            connect(m_context.get(), &Analysis::DacAnalysisContext::resultAdded, this,
                    [this](const QString &shotUuid, const QString &) {
                        // Results of other shots are ignored: while B is awaited, a report for A
                        // changes nothing, and the report for B runs selectShot() again, which now
                        // finds the result. The test for an empty string keeps a report from
                        // matching when no shot is awaited.
                        if (!m_pendingShotUuid.isEmpty() && shotUuid == m_pendingShotUuid)
                            selectShot(shotUuid);
                    });
    m_shotSelection = std::make_shared<Utilities::NotificationWrapper>(selectionPath, true, false);
    // The handler is connected before the wrapper is made active, so that no notification arrives
    // without a receiver.
    m_shotSelection->connectUpdateHandler<QString>(
        [this](const QString &shotUuid) { selectShot(shotUuid); });
    m_shotSelection->setActive(true);
    // A diagram made while a shot is selected (the Measurements tab opened after a click in the
    // shot list) draws that shot, not nothing until the next click.
    QVariant selected;
    if (utils::ConfigurationAttributeExists(selectionPath) &&
        utils::ReadConfigurationValue(selectionPath, selected))
        selectShot(selected.toString());
    return true;
}

// A shot with a result replaces m_result and is drawn at once; one without is only remembered, and
// the result held so far stays until the awaited one is reported. Clearing m_pendingShotUuid in
// the other cases keeps a late report from bringing back a shot that is no longer awaited.
void DacAnalysisPeriodDataProvider::selectShot(const QString &shotUuid)
{
    if (shotUuid.isEmpty()) {
        m_pendingShotUuid.clear();
        m_result.reset();
        return;
    }
    if (m_context && m_context->hasResultForShot(shotUuid)) {
        m_pendingShotUuid.clear();
        m_result = m_context->getResultForShot(shotUuid);
        triggerRefresh();
        return;
    }
    m_pendingShotUuid = shotUuid;
}

bool DacAnalysisPeriodDataProvider::isValid() const
{
    return bool(m_result);
}

quint64 DacAnalysisPeriodDataProvider::getLastDataTimeStamp() const
{
    return 0;
}

// Returns the number of points, which is not samples.size(), because the vector holds packed
// values. The region is ignored: the whole window is delivered whatever part is visible. Without
// usable data the vector is left empty and the count is 0.
int DacAnalysisPeriodDataProvider::getDataSamples(QVector<double> &samples,
                                                  const Shared::Diagrams::QwtRegion &) const
{
    samples.clear();
    if (!m_result) {
        MODULE_LOG().warning()
            << "DacAnalysisPeriodDataProvider::getDataSamples() no result data available";
        return 0;
    }
    const QString shotUuid = m_result->shotDataRef();
    const QVector<int> zeroCrossings = m_result->zeroCrossings();
    if (shotUuid.isEmpty() || zeroCrossings.isEmpty()) {
        MODULE_LOG().warning()
            << "DacAnalysisPeriodDataProvider::getDataSamples() no valid data inside the dac "
               "results"
            << " shotUuid=" << shotUuid << " zeroCrossings=" << utils::DebugText(zeroCrossings);
        return 0;
    }
    // Without a context the shot stays default-constructed and is turned away by the next check.
    // channelValues() relies on this, as it uses m_context without testing it.
    const CommonDRELM::Entries::Test::ShotV1 shot =
        m_context ? m_context->getTestDataInformation().getShot(shotUuid)
                  : CommonDRELM::Entries::Test::ShotV1();
    if (Analysis::utils::HaveEqualProperties(shot, CommonDRELM::Entries::Test::ShotV1())) {
        MODULE_LOG().warning()
            << "DacAnalysisPeriodDataProvider::getDataSamples() retrieved invalid shot for uuid="
            << shotUuid;
        return 0;
    }
    // The shot's samples are read for the drawn window and let go after.
    const Analysis::utils::ShotRawDataScope rawDataScope(shot);
    const auto rawData = CommonDRELM::DAC::utils::ShotRawData(shot);
    samples = channelValues(shot, rawData, zeroCrossings);
    // Point 0 is the first sample of the window, so the time axis counts from there and not from
    // the start of the record. At 2 microseconds per sample, point 500 lies at 1000.
    const double microsecondsPerSample = utils::MicrosecondsPerSample(rawData.sampleRate());
    m_timeTransform.change([microsecondsPerSample](Shared::ScaleTransform &changed) {
        changed.setScale(microsecondsPerSample);
    });
    return utils::PackedCount(samples);
}

QVector<double> DacAnalysisPeriodDataProvider::channelValues(
    const CommonDRELM::Entries::Test::ShotV1 &shot,
    const CommonDRELM::Entries::Results::Space2D::DacRawDataV1 &rawData,
    const QVector<int> &zeroCrossings) const
{
    using namespace CommonDRELM::DAC::utils;
    namespace RawDataNames = CommonDRELM::Entries::Results::Space2D::RawDataPropertyNames;
    const utils::PeriodWindow window = utils::PeriodWindowOf(zeroCrossings, m_zeroCrossingLimit);
    // The wavelet type is read from the configuration at each load, so a changed setting shows
    // with the next one.
    if (utils::DrawsPdChannel(AnalysisPeriodOption(*this, "samples"))) {
        QVariant waveletType;
        utils::ReadConfigurationValue(m_context->getAttributePath(Shared::GuiContexts::Modules,
                                                                  "dac", "analysis",
                                                                  "wavelet_noise_reduction_type"),
                                      waveletType);
        const QString wavelet = waveletType.toString();
        // The whole record is denoised and the window cut out afterwards, so the samples at the
        // window's edges are still filtered together with their neighbours.
        const auto samples =
            DenoiseSampleData(rawData.sampleData(RawDataNames::SamplesPd), 3, wavelet);
        if (!samples.isEmpty())
            return utils::PackWindow(samples, window, utils::PdPercentFactor(shot), 0.0);
    } else {
        const auto samples = rawData.sampleData(RawDataNames::SamplesTv);
        if (!samples.isEmpty() && rawData.samples(RawDataNames::SamplesTv)) {
            // The whole shot's largest deviation scales to the target voltage, not the window's.
            const double offset = m_result->offset();
            // With a target of 20 and a largest deviation of 2000 anywhere in the shot, a window
            // that peaks at 1000 is drawn up to 10, not 20.
            const double largest =
                utils::LargestDeviation(samples, {0, int(samples.size())}, offset);
            return utils::PackWindow(samples, window,
                                     utils::TvTargetFactor(rawData, *m_result, largest), offset);
        }
    }
    MODULE_LOG().warning()
        << "DacAnalysisPeriodDataProvider::getDataSamples() no samples available";
    return {};
}

// The samples must be read through PackedValue(), since the vector's elements are not the curve's
// values; the index counts points from the start of the window.
QPointF DacAnalysisPeriodDataProvider::readSamplePoint(const int &index,
                                                       const QVector<double> &samples)
{
    return QPointF(m_timeTransform.get()->transform(index), utils::PackedValue(samples, index));
}

} // namespace SeriesDataProvider
