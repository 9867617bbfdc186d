/*
 * Keeps the analysis result that arrived last and turns the samples of its shot into curve points.
 * Results come in through takeResult(), selection changes through followSelection(), and the entry
 * that holds the shots through setShotEntry(). m_newest is the last result received and m_result
 * the one drawn; an empty selection clears only m_result, so that the drawing can be restored.
 * getDataSamples() needs both a result and a shot entry, finds the shot, reduces the window if
 * asked to, and sets the time scale that readSamplePoint() applies to the packed values.
 */
#include "SeriesDataProvider/DacMeasurementPeriodDataProvider.h"

#include <SeriesDataProvider/utils/CurveProviderSupport.h>
#include <SeriesDataProvider/utils/PeriodCurve.h>
#include <SeriesDataProvider/utils/StringOption.h>

#include <Analysis/utils/EntryComparison.h>

#include <CommonDRELM/DAC/ShotDataExtraction.h>
#include <CommonDRELM/DAC/SignalProcessing.h>
#include <CommonDRELM/Entries/Results/Space2D/RawDataPropertyNames.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>

#include <Shared/Logging/Log.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

namespace SeriesDataProvider {
namespace {

QString MeasurementPeriodOption(const DacMeasurementPeriodDataProvider &provider, const char *key)
{
    return utils::GetStringOption(provider, QString::fromLatin1(key), QString());
}

// The result of a shot without a test-voltage period (its target below the least test voltage,
// or no detection): no frequency, and crossings that only mark the record's first, middle and last
// sample. Drawn as periods they would fill the diagram with the whole record.
bool MeasurementResultHasNoPeriod(const CommonDRELM::Entries::Test::DacResultV1 &result,
                                  const QVector<int> &crossings)
{
    // Crossings 0, 500, 999 count as no period, since (999 + 1) / 2 is 500, while 0, 400, 999 are
    // taken as real. The negated comparison also catches a frequency that is not a number. The
    // size is tested before at() is used, and the test for a last crossing above 0 keeps 0, 0, 0
    // from matching.
    return !(result.frequency() > 0.0) && crossings.size() == 3 && crossings.at(0) == 0 &&
           crossings.at(2) > 0 && crossings.at(1) == (crossings.at(2) + 1) / 2;
}

} // namespace

DacMeasurementPeriodDataProvider::DacMeasurementPeriodDataProvider(const QString &name)
    : QObject(nullptr)
    , SeriesCurveDataProvider(name, true)
    , m_resultMonitor(
          std::make_shared<Utilities::DataEntryMonitor>(QStringLiteral("result_data_monitor")))
    , m_timeTransform(Shared::ScaleTransform(1.0, 0.0))
{}

DacMeasurementPeriodDataProvider::~DacMeasurementPeriodDataProvider() = default;

// Can be run again: everything from an earlier call is taken down first, so after a return of
// false no selection, shot entry or result is followed any more. All four strings checked below
// are required.
bool DacMeasurementPeriodDataProvider::initializeProvider(const QMap<QString, QVariant> &options)
{
    m_result.reset();
    m_newest.reset();
    m_resultMonitor->uninitializeEntryMonitor();
    // The monitor object is kept across initializations, unlike the two wrappers, so its signals
    // must be disconnected here. Otherwise each further call would add another takeResult() per
    // report.
    disconnect(m_resultMonitor.get(), nullptr, this, nullptr);
    m_shotSelection.reset();
    m_shotEntryUuid.reset();
    setOptions(options);
    m_zeroCrossingLimit = utils::ZeroCrossingLimit(
        utils::GetNumberOption(*this, QStringLiteral("number_of_periods")));
    // A value below 1 leaves the window at full resolution in getDataSamples().
    m_downsamplingNumber =
        qint32(utils::GetNumberOption(*this, QStringLiteral("downsampling_number_of_samples")));

    const QString selectionPath = MeasurementPeriodOption(*this, "shot_selection_path");
    const QString shotEntryPath = MeasurementPeriodOption(*this, "shot_entry_uuid_path");
    const QString classification = MeasurementPeriodOption(*this, "analysis_result_classification");
    const QString name = MeasurementPeriodOption(*this, "analysis_result_name");
    if (selectionPath.isEmpty() || shotEntryPath.isEmpty() || classification.isEmpty() ||
        name.isEmpty())
        return false;

    // The path is kept because followSelection() reads the selection again itself. For the same
    // reason the handler below takes no argument.
    m_selectionPath = selectionPath;
    m_shotSelection = std::make_shared<Utilities::NotificationWrapper>(selectionPath, true, false);
    m_shotSelection->connectUpdateHandler([this] { followSelection(); });
    m_shotSelection->setActive(true);

    m_shotEntryUuid = std::make_shared<Utilities::NotificationWrapper>(shotEntryPath, true, false);
    m_shotEntryUuid->connectUpdateHandler<QString>(
        [this](const QString &entryUuid) { setShotEntry(entryUuid); });
    m_shotEntryUuid->setActive(true);
    // The handler above serves later changes; the entry that is set already is read here. If the
    // read gives nothing, the string is empty and setShotEntry() clears the entry.
    QVariant currentEntry;
    utils::ReadConfigurationValue(shotEntryPath, currentEntry);
    setShotEntry(currentEntry.toString());

    // The slots are connected before the monitor starts, so that no report goes unheard. The
    // monitor is started last, when the shot entry needed for drawing a result has been looked up.
    connect(m_resultMonitor.get(), &Utilities::DataEntryMonitor::elementAdded, this,
            &DacMeasurementPeriodDataProvider::takeResult);
    connect(m_resultMonitor.get(), &Utilities::DataEntryMonitor::elementUpdated, this,
            &DacMeasurementPeriodDataProvider::takeResult);
    m_resultMonitor->initializeEntryMonitor(classification, name,
                                            Utilities::DataEntryMonitor::Callback());
    return true;
}

// An empty uuid or missing application data clears the entry, and getDataSamples() then returns no
// points. No refresh is triggered here; a new entry is used from the next sample load on.
void DacMeasurementPeriodDataProvider::setShotEntry(const QString &entryUuid)
{
    const auto appData = getAppData();
    m_shotEntry = appData && !entryUuid.isEmpty()
                      ? appData->getDataEntryInterface()->getDataEntryByUuid(entryUuid)
                      : nullptr;
}

// A new result is drawn at once, without asking which shot is selected. An element that is gone or
// holds no such result gives null, which clears both pointers and, with the refresh, the curve.
void DacMeasurementPeriodDataProvider::takeResult(const QString &elementUuid)
{
    const auto element = std::as_const(*m_resultMonitor).getElement(elementUuid);
    const std::shared_ptr<QVariant> value =
        element ? element->getQueryInterface()->getParsedData() : nullptr;
    m_newest = value ? value->value<CommonDRELM::Entries::Test::DacResultV1Ptr>() : nullptr;
    m_result = m_newest;
    triggerRefresh();
}

void DacMeasurementPeriodDataProvider::followSelection()
{
    // The selection's notifications and the results' reports come from different threads, in no
    // order between them: a clear written before the newest result may arrive after it. The
    // selection as it is now decides, so the shot it names is drawn again.
    QVariant current;
    utils::ReadConfigurationValue(m_selectionPath, current);
    const QString shotUuid = current.toString();
    if (shotUuid.isEmpty()) {
        m_result.reset();
        triggerRefresh();
        return;
    }
    // A drawn result stays, even when the selection names another shot; only a cleared curve is
    // filled again here. For example, after A was drawn and the selection emptied, selecting A
    // restores it from m_newest, while selecting an older shot B draws nothing.
    if (m_result || !m_newest)
        return;
    const QString newestShot = m_newest->shotDataRef();
    if (newestShot != shotUuid)
        return;
    m_result = m_newest;
    triggerRefresh();
}

bool DacMeasurementPeriodDataProvider::isValid() const
{
    return bool(m_result);
}

quint64 DacMeasurementPeriodDataProvider::getLastDataTimeStamp() const
{
    return 0;
}

// The caller must have checked m_shotEntry and must pass in a default-constructed shot. If the
// element's value cannot be read as a shot, the argument stays as it was, and the comparison with
// a default shot below turns that into a return of false.
bool DacMeasurementPeriodDataProvider::findShot(const QString &shotUuid,
                                                CommonDRELM::Entries::Test::ShotV1 &shot) const
{
    // The entry has no query interface once its file has been let go of: the curve may ask for
    // its samples again (a resize) while the program closes.
    const auto query = std::as_const(*m_shotEntry).getQueryInterface();
    if (!query)
        return false;
    const auto element = query->getDataElementByUuid(shotUuid);
    if (!element) {
        MODULE_LOG().warning() << "DacMeasurementPeriodDataProvider::getDataSamples() could not "
                                  "get the shot element with uuid="
                               << shotUuid << " from shot entry";
        return false;
    }
    const std::shared_ptr<QVariant> value = element->getQueryInterface()->getParsedData();
    if (value && value->canConvert<CommonDRELM::Entries::Test::ShotV1>())
        shot = value->value<CommonDRELM::Entries::Test::ShotV1>();
    if (Analysis::utils::HaveEqualProperties(shot, CommonDRELM::Entries::Test::ShotV1())) {
        MODULE_LOG().warning() << "DacMeasurementPeriodDataProvider::getDataSamples() retrieved "
                                  "invalid shot for uuid="
                               << shotUuid;
        return false;
    }
    return true;
}

// Returns the number of points in the packed vector, not its size, and ignores the region. On each
// early return the vector is empty and the count 0, so a former curve does not remain in it.
int DacMeasurementPeriodDataProvider::getDataSamples(QVector<double> &samples,
                                                     const Shared::Diagrams::QwtRegion &) const
{
    using namespace CommonDRELM::DAC::utils;
    samples.clear();
    // The shot entry is tested here because findShot() uses it without a check of its own.
    if (!m_result || !m_shotEntry) {
        MODULE_LOG().warning()
            << "DacMeasurementPeriodDataProvider::getDataSamples() no result data available";
        return 0;
    }
    const QString shotUuid = m_result->shotDataRef();
    CommonDRELM::Entries::Test::ShotV1 shot;
    if (!findShot(shotUuid, shot))
        return 0;
    const QVector<int> zeroCrossings = m_result->zeroCrossings();
    if (zeroCrossings.isEmpty()) {
        MODULE_LOG().warning() << "DacMeasurementPeriodDataProvider::getDataSamples() no valid "
                                  "data inside the dac results";
        return 0;
    }
    // A regular outcome and not an error, so the curve stays empty without a warning.
    if (MeasurementResultHasNoPeriod(*m_result, zeroCrossings))
        return 0;
    const bool pdChannel = utils::DrawsPdChannel(MeasurementPeriodOption(*this, "samples"));
    namespace RawDataNames = CommonDRELM::Entries::Results::Space2D::RawDataPropertyNames;
    const auto &channel = pdChannel ? RawDataNames::SamplesPd : RawDataNames::SamplesTv;
    const auto rawData = ShotRawData(shot);
    const auto channelSamples = rawData.sampleData(channel);
    if (channelSamples.isEmpty() || (!pdChannel && !rawData.samples(channel))) {
        MODULE_LOG().warning()
            << "DacMeasurementPeriodDataProvider::getDataSamples() no samples available";
        return 0;
    }
    // The drawn window in the samples' own width: no copy of the shot as doubles.
    const utils::PeriodWindow window = utils::PeriodWindowOf(zeroCrossings, m_zeroCrossingLimit);
    QVector<CommonDRELM::Entries::Results::Space2D::SampleData> reduced;
    // source and span belong together, since span indexes into source. They start as the full
    // channel with the drawn window and must be switched together once the reduced samples take
    // over.
    const auto *source = &channelSamples;
    utils::PeriodWindow span = window;
    int step = 1;
    if (m_downsamplingNumber >= 1) {
        const auto windowSamples = utils::WindowSamples(channelSamples, window);
        const int windowSize = windowSamples.size();
        // The division drops the remainder, so the curve may keep more points than asked for:
        // 10000 samples with a number of 3000 give a step of 3 and about 3333 points. A window no
        // larger than the number, an empty one included, keeps a step of 1. The enclosing test for
        // at least 1 rules out a division by zero.
        step = m_downsamplingNumber < windowSize ? windowSize / m_downsamplingNumber : 1;
        using CommonDRELM::Entries::Results::Space2D::SampleData;
        CommonDRELM::DAC::utils::DownsampleSampleData(
            windowSamples, step, reduced, [](const SampleData &sample) {
                return CommonDRELM::Entries::Results::Space2D::CalculatorMagnitude(sample);
            });
        source = &reduced;
        // The reduced samples hold nothing but the window, so the span now starts at 0 and not at
        // the first zero crossing.
        span = {0, int(reduced.size())};
    }
    const double offset = pdChannel ? 0.0 : m_result->offset();
    // The voltage is scaled by the largest deviation within the drawn samples, after any
    // reduction, so the peak that is visible reaches the target voltage. The PD channel has a
    // factor that depends on the shot alone and no offset.
    const double factor =
        pdChannel ? utils::PdPercentFactor(shot)
                  : utils::TvTargetFactor(rawData, *m_result,
                                          utils::LargestDeviation(*source, span, offset));
    // A reduced curve keeps one point per block of step samples.
    const double microsecondsPerPoint = utils::MicrosecondsPerSample(rawData.sampleRate()) * step;
    m_timeTransform.change([microsecondsPerPoint](Shared::ScaleTransform &changed) {
        changed.setScale(microsecondsPerPoint);
    });
    // source may point to the local reduced vector, so the values have to be packed before this
    // method returns.
    samples = utils::PackWindow(*source, span, factor, offset);
    return utils::PackedCount(samples);
}

// The index counts points, which are blocks of samples in a reduced curve; the published scale
// already contains the step, so nothing has to be corrected here.
QPointF DacMeasurementPeriodDataProvider::readSamplePoint(const int &index,
                                                          const QVector<double> &samples)
{
    return QPointF(m_timeTransform.get()->transform(index), utils::PackedValue(samples, index));
}

} // namespace SeriesDataProvider
