/*
 * Keeps a set of results per shot and turns it into pattern data in background jobs. Signals from
 * the analysis context add, replace or remove results, and a change of the viewed core rebuilds
 * the whole set; each of these paths then asks for a job with automatic scale, while a change of
 * the scale attribute asks for one with that scale. A job copies the results, settles the scale,
 * builds the vectors and the image on its own, and writes them only if no later job was started
 * meanwhile. The mutex guards the results, the last scale and the job number; writeMutex puts the
 * writes of different jobs in sequence.
 */
#include "DacPatternCalculator.h"

#include <Analysis/utils/EntryComparison.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/Data/Period.h>
#include <CommonDRELM/Data/PeriodVisitor.h>
#include <CommonDRELM/Data/SynchronizedPattern.h>
#include <CommonDRELM/DateTimeClock.h>
#include <CommonDRELM/Entries/Results/Space3D/PatternV1.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>

#include <Bramlet/AppConfig/Interfaces/AttributesManipulationInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>

#include <Shared/ColorPalette/ColorPalette.h>
#include <Shared/GuiContexts/GuiContexts.h>

#include <Utilities/BindingNotificationWrapper.h>
#include <Utilities/FrameworkVisitor.h>

#include <QImage>
#include <QPointer>

#include <cmath>

namespace Analysis::Calculators {

namespace {

using CommonDRELM::Entries::Results::Space2D::PeriodV1;

constexpr quint16 cPatternColumns = 720;
constexpr quint16 cPatternRows = 360;

std::shared_ptr<Shared::ColorPalette::ColorPalette> NewAnalysisPatternPalette()
{
    const auto palette = std::make_shared<Shared::ColorPalette::ColorPalette>();
    palette->setUserPalette({QColor(255, 255, 255), QColor(127, 127, 127), QColor(95, 145, 190),
                             QColor(90, 130, 180), QColor(40, 70, 160), QColor(50, 70, 125)});
    palette->calculateUserRateSteps(0.1, 10.0);
    return palette;
}

void AppendPatternElement(
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &entry,
    const QVariant &value)
{
    // Waiting: a single-element entry drops an append while another one is still under way.
    if (entry)
        entry->getManipulationInterface()->appendDataElement(CommonDRELM::GetCurrentDateTimeMSecs(),
                                                             Bramlet::AppData::parsed, value,
                                                             Bramlet::Notification::PostCreate);
}

// Qt's fuzzy comparison: equal when |a - b| * 10^12 <= min(|a|, |b|).
bool PatternScalesEqual(const double a, const double b)
{
    // With a = 210 a difference of 1e-10 gives 100, which is at most 210, so the values are equal;
    // a difference of 1e-9 gives 1000 and they differ. Zero equals only zero, since the right side
    // is then 0.
    return std::abs(a - b) * 1000000000000.0 <= std::min(std::abs(a), std::abs(b));
}

} // namespace

DacPatternCalculator::DacPatternCalculator(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &reader, const QString &analysisName,
    QObject *parent)
    : QObject(parent)
    , DacAbstractBaseCalculator(reader, analysisName)
    , bindingWrapper(new Utilities::BindingNotificationWrapper(),
                     [](Utilities::BindingNotificationWrapper *wrapper) { wrapper->deleteLater(); })
{
    // Without a context nothing is opened, connected or bound, and the calculator stays idle.
    const auto context = getAnalysisContext();
    if (!context)
        return;
    const QString testUuid = context->getTestInformation().getTestUuid();
    const auto openEntry = [&testUuid](const char *classification) {
        return CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
            QString::fromLatin1(classification), Bramlet::AppData::CategoryType(5),
            QStringLiteral("vector"), testUuid, QString(), Bramlet::AppData::PersistenceType(2), 1);
    };
    // The entries must exist before collectResults at the end of the constructor, which may
    // already start a job that writes to them.
    dacValuesEntry = openEntry("drelm_dac_pattern_values");
    fallingValuesEntry = openEntry("drelm_vlf_falling_pattern_values");
    risingValuesEntry = openEntry("drelm_vlf_rising_pattern_values");

    connect(context.get(), &DacAnalysisContext::resultAdded, this,
            &DacPatternCalculator::onResultAdded);
    connect(context.get(), &DacAnalysisContext::shotUpdated, this,
            &DacPatternCalculator::onShotUpdated);
    // Another core changes which shots count, so the set is rebuilt from all shots instead of
    // being adjusted for one.
    connect(getNotifier(), &DacAnalysisContextNotifier::currentCableCoreNameChanged, this,
            [this] { collectResults(); });
    // The wrapper goes with deferred deletion and may still deliver after the calculator went.
    const QPointer<DacPatternCalculator> self(this);
    bindingWrapper->addBinding<double>(
        [self](const double &scale) {
            if (self)
                self->onPatternScaleYChanged(scale);
        },
        getAnalysisGuiContextVisitor().getAttributePath(Shared::GuiContexts::Modules, "evaluation",
                                                        "pattern_scale_y"));
    collectResults();
}

DacPatternCalculator::~DacPatternCalculator()
{
    // Jobs capture this and use its mutexes, results and entries, so they have to end before the
    // members are destroyed.
    jobs.stopAndWait();
}

// Decides whether a shot belongs in the set. A shot without an element is not treated as inactive,
// and an empty core name lets shots of every core through. onShotUpdated passes true for
// ignoreActivity because a shot that was just deactivated must still get past this test to be
// removed.
bool DacPatternCalculator::shotCounts(const QString &shotUuid, const bool &ignoreActivity) const
{
    const auto context = getAnalysisContext();
    if (!context)
        return false;
    const DacTestDataInformation data = context->getTestDataInformation();
    if (!ignoreActivity) {
        const auto element = data.getShotElement(shotUuid);
        if (element && !element->getQueryInterface()->isActive())
            return false;
    }
    const QString core = getCurrentCableCoreName();
    return core.isEmpty() || data.getShot(shotUuid).coreName() == core;
}

void DacPatternCalculator::collectResults()
{
    const auto context = getAnalysisContext();
    if (!context)
        return;
    // Held from the clearing to the start of the job, so a running job cannot copy a half-filled
    // set. startJobWhenResultsExist and startPatternJob lock the same mutex again on this thread,
    // which is why it has to be recursive.
    const QMutexLocker locker(&mutex);
    results.clear();
    for (const QString &shot : context->getTestDataInformation().getShotUuids()) {
        if (!shotCounts(shot, false) || !context->hasResultForShot(shot))
            continue;
        if (const auto result = context->getResultForShot(shot))
            results.insert(shot, result);
    }
    startJobWhenResultsExist();
}

void DacPatternCalculator::onResultAdded(QString shotUuid, QString resultUuid)
{
    const auto context = getAnalysisContext();
    if (!context)
        return;
    const auto element = context->getTestDataInformation().getShotElement(shotUuid);
    if (element && !element->getQueryInterface()->isActive())
        return;
    if (shotCounts(shotUuid, false)) {
        if (const auto result = context->getResult(resultUuid)) {
            const QMutexLocker locker(&mutex);
            // Inserting under the shot's uuid replaces an earlier result of that shot, so a shot
            // evaluated twice contributes once.
            results.insert(shotUuid, result);
        }
    }
    startJobWhenResultsExist();
}

void DacPatternCalculator::onShotUpdated(QString shotUuid)
{
    const auto context = getAnalysisContext();
    if (!context)
        return;
    const auto element = context->getTestDataInformation().getShotElement(shotUuid);
    if (!element)
        return;
    if (shotCounts(shotUuid, true)) {
        const QMutexLocker locker(&mutex);
        // The update may be a change of activity in either direction: an inactive shot loses its
        // result, an active one gets its current result back if there is one.
        if (!element->getQueryInterface()->isActive()) {
            results.remove(shotUuid);
        } else if (context->hasResultForShot(shotUuid)) {
            if (const auto result = context->getResultForShot(shotUuid))
                results.insert(shotUuid, result);
        }
    }
    startJobWhenResultsExist();
}

void DacPatternCalculator::startJobWhenResultsExist()
{
    bool empty = false;
    {
        const QMutexLocker locker(&mutex);
        empty = results.isEmpty();
    }
    // A scale of 0.0 asks collectPeriods to derive the scale, so each change of the result set
    // replaces a scale that was set by hand.
    if (!empty)
        startPatternJob(0.0);
}

// Breaks the loop between job and attribute. A job stores its scale in lastScale and then writes
// it to the attribute bound to this handler; if that is 210, the handler is called with 210, finds
// it equal and starts nothing. A user's 300 differs and starts a job with 300.
void DacPatternCalculator::onPatternScaleYChanged(const double &scale)
{
    double last = 0.0;
    {
        const QMutexLocker locker(&mutex);
        last = lastScale;
    }
    if (!PatternScalesEqual(last, scale))
        startPatternJob(scale);
}

void DacPatternCalculator::startPatternJob(const double &scale)
{
    const QMutexLocker locker(&mutex);
    // Number and start stay under one lock, so jobs are started in the order of their numbers. The
    // lambda copies scale and number, because the references end with this call.
    const quint64 number = ++generation;
    jobs.start([this, scale, number] { runPatternJob(scale, number); });
}

QList<PeriodV1> DacPatternCalculator::collectPeriods(double &scale) const
{
    QList<CommonDRELM::Entries::Test::DacResultV1Ptr> collected;
    {
        const QMutexLocker locker(&mutex);
        // Only the list of shared pointers is copied under the lock; the pointers keep the results
        // alive while the slower reading goes on without blocking the slots.
        collected = results.values();
    }
    QList<PeriodV1> periods;
    double largest = 0.0;
    for (const auto &result : collected) {
        const QVariant value =
            result
                ? result->variant(CommonDRELM::Entries::Test::TestPropertyNames::Result::PeriodData)
                : QVariant();
        if (!value.canConvert<PeriodV1>())
            continue;
        // A period equal to a default-built one carries no data; it would add nothing to the
        // pattern and is left out.
        const PeriodV1 period = value.value<PeriodV1>();
        if (utils::HaveEqualProperties(period, PeriodV1()))
            continue;
        largest = std::max(largest, period.absoluteMaximumValue());
        periods.append(period);
    }
    // If the largest magnitude is 200, a requested scale of 0 becomes 210, which leaves 5 percent
    // of headroom. A scale of 300 stays as it is, and without periods the scale is not touched.
    if (std::abs(scale) <= 1e-12 && !periods.isEmpty())
        scale = 1.05 * largest;
    return periods;
}

void DacPatternCalculator::runPatternJob(double scale, const quint64 &number)
{
    const auto isOutdated = [this, number] {
        const QMutexLocker locker(&mutex);
        return number != generation;
    };
    if (jobs.isStopping() || isOutdated())
        return;
    const QList<PeriodV1> periods = collectPeriods(scale);
    {
        const QMutexLocker locker(&mutex);
        // Checked again in the same lock that stores the scale: isOutdated releases the mutex
        // before it returns, and an older job must not overwrite the lastScale of a newer one.
        if (number != generation)
            return;
        lastScale = scale;
    }

    // The pattern lives in the GUI thread, where changes of its settings reach it queued: it
    // ends there too, never under such a call while this job lets it go.
    const std::shared_ptr<CommonDRELM::Data::SynchronizedPattern> pattern(
        new CommonDRELM::Data::SynchronizedPattern(
            std::make_shared<Shared::GuiContexts::SuffixedGuiContexts>(
                getAnalysisGuiContextVisitor().getContext(),
                QMap<Shared::GuiContexts::Type, QStringList>{
                    {Shared::GuiContexts::Modules, {QStringLiteral("evaluation")}}}),
            cPatternColumns, cPatternRows),
        [](CommonDRELM::Data::SynchronizedPattern *ended) { ended->deleteLater(); });
    // The pattern takes its scale from the attribute when it first draws, and its setter does
    // not wait for the write: written here first, waiting.
    const auto appConfig = Utilities::FrameworkVisitor().getAppConfig();
    if (appConfig)
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            getAnalysisGuiContextVisitor().getAttributePath(Shared::GuiContexts::Modules,
                                                            "evaluation", "pattern_scale_y"),
            scale, Bramlet::Notification::PostUpdate);
    pattern->setPatternScaleY(scale);
    pattern->setPatternPalette(NewAnalysisPatternPalette());

    const auto period = std::make_shared<CommonDRELM::Data::Period>();
    QVector<double> dacValues;
    QVector<double> fallingValues;
    QVector<double> risingValues;
    for (const PeriodV1 &entry : periods) {
        // A newer job writes instead: this one lets its pattern go at once.
        if (jobs.isStopping() || isOutdated())
            return;
        const int flags = entry.flags();
        // Flag 0 covers the full circle from 0 degrees. Flag 1 covers 180 degrees starting at 90,
        // and any other flag 180 degrees starting at 270. The same flag picks the vector the
        // points go to, so the two choices must stay in step.
        const double offset = flags == 0 ? 0.0 : flags == 1 ? 90.0 : 270.0;
        const double range = flags == 0 ? 360.0 : 180.0;
        QVector<double> &values = flags == 0   ? dacValues
                                  : flags == 1 ? fallingValues
                                               : risingValues;
        // A period that cannot be prepared is left out of both the vectors and the pattern, so the
        // two keep showing the same events.
        if (!period->preProcess(entry, CommonDRELM::GatingDeactivated, false, offset, range, false))
            continue;
        // Each event takes two neighbouring numbers, phase and then signal value, so readers must
        // step through the vector in pairs. The one Period object is prepared anew for each entry,
        // so its events are copied out here before the next round.
        values.reserve(values.size() + 2 * period->getNumberOfElements());
        for (const CommonDRELM::Data::EvaluatedEvent &event : period->getEvaluatedEvents())
            values << event.getPhase() << event.getSignalValue();
        pattern->updatePattern(
            std::make_shared<
                CommonDRELM::Data::PeriodVisitor<std::shared_ptr<const CommonDRELM::Data::Period>>>(
                period));
    }

    // The test for a newer job comes after the lock: a job that waited here while another wrote
    // may be outdated by now. If a newer job starts during the writes below, it waits here and
    // then replaces them, so the newest data ends up last.
    const QMutexLocker writeLocker(&writeMutex);
    if (jobs.isStopping() || isOutdated())
        return;
    AppendPatternElement(dacValuesEntry, QVariant::fromValue(dacValues));
    AppendPatternElement(fallingValuesEntry, QVariant::fromValue(fallingValues));
    AppendPatternElement(risingValuesEntry, QVariant::fromValue(risingValues));
    const auto context = getAnalysisContext();
    const auto patternEntry =
        context ? context->getMonitoredEntry(QStringLiteral("pattern")) : nullptr;
    // The vectors are already written at this point; without a pattern entry only the image is
    // left out.
    if (!patternEntry)
        return;
    QImage image;
    QImage overflow;
    pattern->getLastPatternDisplay(&image, &overflow);
    CommonDRELM::Entries::Results::Space3D::PatternV1 rendered;
    rendered.setImage(image);
    rendered.setOverflow(overflow);
    // The scale is read back from the pattern, so the stored value is the one that belongs to the
    // image.
    rendered.setMaxScaleY(pattern->getPatternScaleY());
    rendered.setBipolar(pattern->getBipolarStatus());
    AppendPatternElement(patternEntry, QVariant::fromValue(rendered));
}

} // namespace Analysis::Calculators
