/*
 * Answers analysis requests by searching the shots they name for reflections. A new request uuid
 * from the context starts a background job; processRequest reads the request, appends a progress
 * element, and lets writeResponse search and store one shot after another, updating the progress
 * in between. findReflections gathers samples and settings for a shot and hands them to the
 * search. The mutex is held for the whole request, so requests run one at a time and the map of
 * response elements needs no lock of its own. A requester can follow the progress element, which
 * names the finished shots and the uuids of their responses.
 */
#include "DacReflectionCalculator.h"

#include <Analysis/utils/ReflectionSearch.h>
#include <Analysis/utils/ShotSignalUtilities.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DAC/ShotDataExtraction.h>
#include <CommonDRELM/DAC/SignalProcessing.h>
#include <CommonDRELM/DateTimeClock.h>
#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>
#include <CommonDRELM/Entries/Device/DacDeviceV1.h>
#include <CommonDRELM/Entries/Results/DacResultProgressV1.h>
#include <CommonDRELM/Entries/Results/Space2D/AnalysisRequestPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/AnalysisResponsePropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisRequestV1.h>
#include <CommonDRELM/Entries/Results/Space2D/RawDataPropertyNames.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>

#include <Bramlet/AppConfig/Interfaces/AttributeInterface.h>
#include <Bramlet/AppConfig/Interfaces/AttributesQueryInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

#include <Shared/Logging/Log.h>

#include <Utilities/FrameworkVisitor.h>

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace Analysis::Calculators {

namespace {

using CommonDRELM::Entries::Results::DacResultProgressV1;
using CommonDRELM::Entries::Results::DacResultProgressV1Ptr;
using CommonDRELM::Entries::Results::Space2D::DacAnalysisRequestV1;
using CommonDRELM::Entries::Results::Space2D::DacAnalysisRequestV1ConstPtr;
using CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1;

constexpr int cResponseLookupIntervalMs = 100;
constexpr int cResponseLookupLimitMs = 1000;

// The attribute's value as T; the fallback when the attribute is missing or unreadable.
template<typename T> T ReflectionSetting(const QString &path, const T &fallback)
{
    const auto appConfig = Utilities::FrameworkVisitor().getAppConfig();
    if (!appConfig || path.isEmpty())
        return fallback;
    // The fallback applies in three cases: no configuration, an empty path and a missing
    // attribute. It is also passed to getValue, so callers always get a usable value and need no
    // check.
    const auto attribute = appConfig->getAttributesQueryInterface()->getAttribute(path);
    return attribute ? attribute->getValue<T>(fallback) : fallback;
}

// The request pointer an element holds, also when it holds the request itself.
DacAnalysisRequestV1ConstPtr ReflectionRequestOf(
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface> &element)
{
    // The request may be stored as a pointer to const, a pointer to non-const or a plain value,
    // tried in that order. A pointer type that holds null falls through to the next form.
    const auto value = element ? element->getQueryInterface()->getParsedData() : nullptr;
    if (!value || !value->isValid())
        return nullptr;
    if (value->canConvert<DacAnalysisRequestV1ConstPtr>())
        if (auto request = value->value<DacAnalysisRequestV1ConstPtr>())
            return request;
    if (value->canConvert<CommonDRELM::Entries::Results::Space2D::DacAnalysisRequestV1Ptr>())
        if (auto request =
                value->value<CommonDRELM::Entries::Results::Space2D::DacAnalysisRequestV1Ptr>())
            return request;
    // Compares the exact type instead of asking canConvert, so only a stored request is copied
    // here and not something merely convertible to one.
    if (value->userType() == qMetaTypeId<DacAnalysisRequestV1>())
        return std::make_shared<const DacAnalysisRequestV1>(value->value<DacAnalysisRequestV1>());
    return nullptr;
}

DacResultProgressV1Ptr NewReflectionProgress(const QString &requestUuid)
{
    const auto progress = std::make_shared<DacResultProgressV1>();
    progress->setTaskId(QStringLiteral("ReflectionRequest"));
    // The reference ties the progress to its request; a requester finds its own progress by it.
    progress->setReference(requestUuid);
    progress->setFinished(false);
    progress->setProgress(0.0);
    progress->setDetails(QStringList());
    return progress;
}

// A copy per write: readers of an element's value must never see the job change it.
QVariant ReflectionProgressSnapshot(const DacResultProgressV1Ptr &progress)
{
    return QVariant::fromValue(std::make_shared<DacResultProgressV1>(*progress));
}

// Waits until the value is in place: a later write of the same element must not be overtaken
// by this one, nor the finished progress by a response it names.
void UpdateReflectionElement(
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface> &element,
    const QVariant &value)
{
    element->getManipulationInterface()->updateElement(Bramlet::AppData::parsed, value,
                                                       CommonDRELM::GetCurrentDateTimeMSecs(), true,
                                                       Bramlet::Notification::PostUpdate);
}

} // namespace

DacReflectionCalculator::DacReflectionCalculator(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &reader, const QString &analysisName,
    QObject *parent)
    : QObject(parent), DacAbstractBaseCalculator(reader, analysisName)
{
    // Without a context no signal is connected and both entries stay null, so the calculator never
    // receives a request.
    const auto context = getAnalysisContext();
    if (!context)
        return;
    const QString testUuid = context->getTestInformation().getTestUuid();
    const auto openEntry = [&testUuid](const QString &category, const QString &version) {
        return CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
            category, Bramlet::AppData::CategoryType(1),
            QStringLiteral("%1_%2").arg(category, version), testUuid, QString(),
            Bramlet::AppData::PersistenceType(2), 0);
    };
    progressEntry = openEntry(DacResultProgressV1::Category(), DacResultProgressV1::Version());
    responseEntry = openEntry(DacAnalysisResponseV1::Category(), DacAnalysisResponseV1::Version());
    connect(context.get(), &DacAnalysisContext::analysisRequestAdded, this,
            &DacReflectionCalculator::onNewRequestReceived);
}

DacReflectionCalculator::~DacReflectionCalculator()
{
    // Jobs use the entries, the mutex and the map of this object, so they must end before it does.
    // processRequest and the lookup loop in writeResponse test isStopping to keep this wait short.
    jobs.stopAndWait();
}

int DacReflectionCalculator::MaxCandidatesForRatio(const int &ratio)
{
    // Half the ratio, held between 5 and 50. The integer division rounds down: a ratio of 25 gives
    // 1250 / 100 = 12, a ratio of 8 gives 4 and is raised to 5, and a ratio of 200 gives 100 and
    // is cut to 50. A missing ratio arrives as 0 and gives 5.
    return std::max(std::min(ratio * 50 / 100, 50), 5);
}

void DacReflectionCalculator::onNewRequestReceived(QString requestUuid)
{
    const QString uuid = requestUuid;
    // The search and the waiting writes would block the thread that delivers the signal, so they
    // run in a job. The uuid is captured by value because the job outlives this call.
    jobs.start([this, uuid] { processRequest(uuid); });
}

void DacReflectionCalculator::processRequest(const QString &requestUuid)
{
    namespace RequestNames = CommonDRELM::Entries::Results::Space2D::AnalysisRequestPropertyNames;
    // Taken before anything is read, so a second request waits until the first has finished its
    // progress. A job that gets the lock only after stopping has begun leaves without writing.
    const QMutexLocker locker(&mutex);
    if (jobs.isStopping())
        return;
    const auto context = getAnalysisContext();
    const DacAnalysisRequestV1ConstPtr request =
        context ? ReflectionRequestOf(
                      context->getMonitoredElement(QStringLiteral("analysis_request"), requestUuid))
                : nullptr;
    const QStringList shots =
        request ? utils::ReflectionPropertyAs<QStringList>(*request, RequestNames::ShotDataRefs)
                : QStringList();
    const auto phaseRanges = request ? utils::ReflectionPropertyAs<QVector<Shared::DoubleInterval>>(
                                           *request, RequestNames::PhaseRanges)
                                     : QVector<Shared::DoubleInterval>();
    const int ratio = request ? utils::ReflectionPropertyAs<int>(*request, RequestNames::Ratio) : 0;
    const quint64 deadTime =
        request ? utils::ReflectionPropertyAs<quint64>(*request, RequestNames::ReflectionDeadTime)
                : 0;
    // Whoever asked waits for a finished progress, so a request that cannot be served still
    // ends with one.
    if (!request)
        MODULE_LOG().warning() << "DacReflectionCalculator::processRequest() unknown or unreadable "
                                  "analysis request "
                               << requestUuid;
    else if (!responseEntry)
        MODULE_LOG().warning() << "DacReflectionCalculator::processRequest() no response entry "
                                  "for analysis request "
                               << requestUuid;
    // A true value also implies that there is a context, since the request is null without one;
    // the loop below relies on this when it uses the context.
    const bool serve = request && responseEntry;

    const DacResultProgressV1Ptr progress = NewReflectionProgress(requestUuid);
    ElementPtr progressElement;
    if (progressEntry) {
        // Waits for the creation, because the element is looked up by its uuid on the next line
        // and updated from then on.
        const QString uuid = progressEntry->getManipulationInterface()->appendDataElement(
            CommonDRELM::GetCurrentDateTimeMSecs(), Bramlet::AppData::parsed,
            ReflectionProgressSnapshot(progress), Bramlet::Notification::PostCreate);
        progressElement = progressEntry->getQueryInterface()->getDataElementByUuid(uuid);
    }

    QStringList done;
    QStringList responseUuids;
    // Without a cable no shot is searched; the progress still ends as finished, with empty lists.
    if (serve && !context->getTestContent().isMissing(DacTestContent::Cable)) {
        for (const QString &shot : shots) {
            if (jobs.isStopping())
                break;
            // Skipped for the first shot, when there is nothing to report yet. With 4 shots the
            // later rounds report 25, 50 and 75 percent; 100 is written only after the loop,
            // together with the finished flag.
            if (progressElement && !done.isEmpty()) {
                progress->setProgress(done.size() * 100.0 / shots.size());
                progress->setDetails(done);
                progress->setResponseUuids(responseUuids);
                UpdateReflectionElement(progressElement, ReflectionProgressSnapshot(progress));
            }
            // Both lists grow together, so the response at an index belongs to the shot at the
            // same index.
            responseUuids << writeResponse(requestUuid, shot, phaseRanges, ratio, deadTime);
            done << shot;
        }
    }
    if (progressElement) {
        progress->setTaskId(QStringLiteral("ReflectionRequest"));
        progress->setReference(requestUuid);
        progress->setFinished(true);
        progress->setProgress(100.0);
        // The details name the shots that were really handled, which can be fewer than requested
        // when the loop ended early or was not entered.
        progress->setDetails(done);
        progress->setResponseUuids(responseUuids);
        UpdateReflectionElement(progressElement, ReflectionProgressSnapshot(progress));
    }
}

// Keeps one response element per shot. The first request for a shot appends an element and
// remembers its uuid; a later request overwrites that element, so the same uuid is returned and
// the reference in the response names the latest request.
QString DacReflectionCalculator::writeResponse(const QString &requestUuid, const QString &shotUuid,
                                               const QVector<Shared::DoubleInterval> &phaseRanges,
                                               const int &ratio, const quint64 &deadTime)
{
    if (!responseEntry)
        return QString();
    auto [uuid, element] = responseElements.value(shotUuid);
    if (!uuid.isEmpty() && !element) {
        // Appended without waiting: it may not be visible yet.
        QElapsedTimer waited;
        waited.start();
        // Looks at once and then every 100 ms until the element shows up, about one second has
        // passed or the calculator is stopping. If it stays unseen, element is null, and the end
        // of the method appends a new one that takes its place in the map.
        while (!(element = responseEntry->getQueryInterface()->getDataElementByUuid(uuid)) &&
               waited.elapsed() <= cResponseLookupLimitMs && !jobs.isStopping())
            QThread::msleep(cResponseLookupIntervalMs);
        responseElements.insert(shotUuid, {uuid, element});
    }

    const auto context = getAnalysisContext();
    const utils::SampleInterval period = utils::ExtractPeriodIntervalFromShot(context, shotUuid, 0);
    const QVector<utils::SampleInterval> sampleRanges =
        utils::ConvertPhaseRangesToSampleIntervals(context, shotUuid, phaseRanges, 0);
    ReflectionCandidates candidates;
    // Finding nothing leaves the candidates empty. The response is written all the same, so the
    // requester can tell a searched shot without reflections from one that was not searched.
    findReflections(shotUuid, MaxCandidatesForRatio(ratio), ratio, deadTime, sampleRanges,
                    candidates);

    DacAnalysisResponseV1 response;
    response.setPeriodIndex(0);
    response.setPeriodBeginSampleIndex(qlonglong(period.lower));
    response.setPeriodEndSampleIndex(qlonglong(period.upper));
    response.setSearchedPhaseRanges(phaseRanges);
    response.setReflectionCandidates(candidates);
    response.setShotDataRef(shotUuid);
    response.setReference(requestUuid);

    // The element of an earlier request is reused, and the write waits, so a progress that names
    // this uuid afterwards does not refer to the old content.
    if (!uuid.isEmpty() && element) {
        UpdateReflectionElement(element, QVariant::fromValue(response));
        return element->getUuid();
    }
    const QString appended = responseEntry->getManipulationInterface()->appendDataElement(
        CommonDRELM::GetCurrentDateTimeMSecs(), Bramlet::AppData::parsed,
        QVariant::fromValue(response), Bramlet::Notification::AnyCreatePoint);
    // Stored without the element, since the append above does not wait for it; the next request
    // for this shot looks it up.
    responseElements.insert(shotUuid, {appended, nullptr});
    return appended;
}

void DacReflectionCalculator::findReflections(
    const QString &shotUuid, const int &maxCandidates, const int &ratio, const quint64 &deadTime,
    const QVector<Shared::Interval<quint64>> &sampleRanges, ReflectionCandidates &candidates) const
{
    const auto context = getAnalysisContext();
    if (!context)
        return;
    const CommonDRELM::Entries::Test::ShotV1 shot =
        context->getTestDataInformation().getShot(shotUuid);
    // Not used by name, but it has to be a named object: it lives until the end of the method and
    // so spans the reading of samples and settings below, whereas a temporary would end on this
    // line.
    const utils::ShotRawDataScope rawData(shot);
    const DacTestContent content = context->getTestContent();
    const bool malformed = !shot.device().deliversValidSamples();
    const bool imported = content.getMetaInformation().testFlag(
        CommonDRELM::Entries::Test::MetaInformationV1::ImportedMeasurement);
    // Only malformed samples of a measurement that was not imported are upsampled. Imported ones
    // take the normal path with noise reduction, yet searchSettings still learns that they are
    // malformed.
    const utils::ReflectionSamples samples = searchSamples(shot, malformed && !imported);
    utils::ReflectionSearchSettings settings = searchSettings(shotUuid, shot, content, malformed);
    // These three come from the request and are filled in here; searchSettings supplies what
    // depends on the shot, the test and the configuration.
    settings.maxCandidates = maxCandidates;
    settings.ratio = ratio;
    settings.deadTime = deadTime;
    utils::SearchReflections(samples, settings, sampleRanges, candidates);
}

QString DacReflectionCalculator::sharedSettingPath(const char *name) const
{
    return getAttributePath(Shared::GuiContexts::Modules, "dac", "analysis", name);
}

QString DacReflectionCalculator::analysisSettingPath(const char *name) const
{
    return getAnalysisGuiContextVisitor().getAttributePath(Shared::GuiContexts::Modules, name);
}

// Yields the samples in one of two forms: with noise reduction, or upsampled without it. The two
// are alternatives and are not combined.
utils::ReflectionSamples
DacReflectionCalculator::searchSamples(const CommonDRELM::Entries::Test::ShotV1 &shot,
                                       const bool upsample) const
{
    namespace DacUtils = CommonDRELM::DAC::utils;
    const utils::ReflectionSamples pdSamples = DacUtils::ShotRawData(shot).sampleData(
        CommonDRELM::Entries::Results::Space2D::RawDataPropertyNames::SamplesPd);
    if (!upsample) {
        const QString wavelet = ReflectionSetting<QString>(
            sharedSettingPath("wavelet_noise_reduction_type"), QString());
        return DacUtils::DenoiseSampleData(pdSamples, 3, wavelet);
    }
    const int offset = ReflectionSetting<int>(analysisSettingPath("upsampling_offset"), -1);
    const double factor = ReflectionSetting<double>(analysisSettingPath("upsampling_factor"), 0.0);
    // The fallbacks of -1 and 0.0 are chosen to fail this test, so upsampling happens only when
    // both settings are present and usable. Otherwise the samples are returned unchanged, without
    // noise reduction. An offset of 0 is valid.
    if (std::abs(factor) <= 1e-12 || offset < 0)
        return pdSamples;
    utils::ReflectionSamples samples;
    DacUtils::UpsampleSamples(pdSamples, offset, factor, samples);
    MODULE_LOG().log() << "DacReflectionCalculator::findReflections() upsampling samples="
                       << pdSamples.size() << " upsampled=" << samples.size()
                       << " offset=" << offset << " factor=" << factor;
    return samples;
}

// Expects a context to be present: findReflections returns earlier when there is none.
utils::ReflectionSearchSettings
DacReflectionCalculator::searchSettings(const QString &shotUuid,
                                        const CommonDRELM::Entries::Test::ShotV1 &shot,
                                        const DacTestContent &content, const bool malformed) const
{
    const auto context = getAnalysisContext();
    const auto commandLineOption = [this](const char *name) {
        return getAttributePath(Shared::GuiContexts::Type(0), "command_line", "u", name);
    };
    utils::ReflectionSearchSettings settings;
    const CommonDRELM::Entries::Results::Space2D::DacRawDataV1 rawData =
        CommonDRELM::DAC::utils::ShotRawData(shot);
    settings.sampleRate = rawData.sampleRate();
    double scale = rawData.pdHardwareCorrection();
    // A correction of 0 counts as not set and becomes 1.0, because as a factor it would wipe out
    // every sample. A calibration of 0 is left out for the same reason. Correction 2.0 with
    // calibration 0.5 gives 1.0; correction 0 with calibration 0.5 gives 0.5.
    if (std::abs(scale) <= 1e-12)
        scale = 1.0;
    const double calibrationFactor = rawData.pdCalibration();
    if (std::abs(calibrationFactor) > 1e-12)
        scale *= calibrationFactor;
    settings.scale = scale;
    const double snr =
        ReflectionSetting<double>(sharedSettingPath("current_analysis_snr_value"), 2.0);
    // The threshold is the noise level of the shot's result times the configured ratio: a level of
    // 10 with the fallback of 2.0 gives 20. Without a result it keeps the value that new settings
    // start with.
    if (const auto result = context->getResultForShot(shotUuid))
        settings.threshold =
            result->value(CommonDRELM::Entries::Test::TestPropertyNames::Result::RawNoiseLevel) *
            snr;

    // The calibration selected by the user comes first. If it cannot be found, the references of
    // the test are tried from last to first: for A, B, C that is C, then B, then A, and the first
    // one that resolves ends the loop. If none does, the calibration stays empty.
    settings.calibration = context->getTdrCalibration(getSelectedTdrCalibrationUuid());
    const QStringList references = content.getTdrCalibrationReferences();
    for (auto reference = references.crbegin();
         !settings.calibration && reference != references.crend(); ++reference)
        settings.calibration = context->getTdrCalibration(*reference);

    settings.searchTime =
        ReflectionSetting<double>(analysisSettingPath("energy_criterion_search_time"), 2.5);
    settings.searchRatio =
        ReflectionSetting<double>(analysisSettingPath("energy_criterion_search_ratio"), 0.4);
    const double alphaUpper =
        ReflectionSetting<double>(analysisSettingPath("damping_curve_alpha_upper"), 0.8);
    const double alphaLower =
        ReflectionSetting<double>(analysisSettingPath("damping_curve_alpha_lower"), 1.2);
    // Three levels, the most specific first: the setting of this analysis, then the command line
    // option, then 0.1. The fine tolerance below follows the same pattern and ends at 0.025.
    settings.coarseTolerance = ReflectionSetting<double>(
        analysisSettingPath("current_analysis_reflection_distance_tolerance"),
        ReflectionSetting<double>(
            commandLineOption("dac-reflection-distance-to-cable-length-tolerance"), 0.1));
    settings.fineTolerance = ReflectionSetting<double>(
        analysisSettingPath("current_analysis_reflection_distance_fine_tolerance"),
        ReflectionSetting<double>(
            commandLineOption("dac-reflection-distance-to-cable-length-fine-tolerance"), 0.025));
    settings.malformedSamples = malformed;
    const QPair<quint64, quint64> offsets = computeSearchOffsets(shotUuid);
    settings.before = offsets.first;
    settings.after = offsets.second;
    MODULE_LOG().debug() << "DacReflectionCalculator::findReflections() "
                         << "sampleRate=" << settings.sampleRate
                         << " energyCriterionSearchTime=" << settings.searchTime
                         << " energyCriterionSearchRatio=" << settings.searchRatio
                         << " dampingCurveAlphaUpperTolerance=" << alphaUpper
                         << " dampingCurveAlphaLowerTolerance=" << alphaLower
                         << " hasMalformedSamples=" << (malformed ? 1 : 0)
                         << " reflectionDistanceTolerance=" << settings.coarseTolerance;
    return settings;
}

// Derives how far the search reaches before and after a position from the sample rate, the cable's
// length and velocity, and the selected calibration. Without a context both offsets are 0.
QPair<quint64, quint64> DacReflectionCalculator::computeSearchOffsets(const QString &shotUuid) const
{
    const auto context = getAnalysisContext();
    if (!context)
        return {0, 0};
    const CommonDRELM::Entries::Cable::CableV1 cable = context->getTestContent().getCable();
    return utils::ReflectionSearchOffsets(
        CommonDRELM::DAC::utils::ShotRawData(context->getTestDataInformation().getShot(shotUuid))
            .sampleRate(),
        cable.value(CommonDRELM::Entries::Cable::CablePropertyNames::Length),
        cable.value(CommonDRELM::Entries::Cable::CablePropertyNames::Velocity),
        context->getTdrCalibration(getSelectedTdrCalibrationUuid()));
}

} // namespace Analysis::Calculators
