// The reflection view's windows along the cable: their locations and list texts, the location
// mapping and noise series of each core, the histogram and the mapping of the selected windows.
#include "DacReflectionDiagram.h"

#include "DacReflectionDiagram_p.h"

#include <Analysis/utils/EntryComparison.h>
#include <Analysis/utils/ShotSignalUtilities.h>

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/DAC/PeakUtilities.h>
#include <CommonDRELM/DAC/ShotDataExtraction.h>
#include <CommonDRELM/DateTimeClock.h>
#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Logging/Log.h>

#include <Utilities/BindingWrapper.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QListWidget>

#include <cmath>

namespace LayoutElements::Analysis {

namespace {

namespace ReflectionCableNames = CommonDRELM::Entries::Cable::CablePropertyNames;

constexpr double ReflectionSmallestAmplitude = 2.2250738585072014e-308;

} // namespace

// Brings the view back to its state without windows. The window containers hold raw item pointers
// and QListWidget::clear() deletes the items, so the containers go first and none is left pointing
// at a deleted item.
void DacReflectionDiagram::resetReflectionDisplay()
{
    if (!ui)
        return;
    windows.clear();
    ui->listReflectionWindows->clear();
    ui->listDeactivatedReflectionWindows->clear();
    // Zeroing tdr_reflection_marker_value can reach onBindingsChanged(). The lists are already
    // empty by then, so the selection test there keeps this write from moving a window.
    for (const char *name : {"tdr_signal_marker_value", "tdr_reflection_marker_value",
                             "first_ruler_pos", "second_ruler_pos", "signal_x_value",
                             "signal_y_value", "reflection_x_value", "reflection_y_value"})
        bindings->setValue(QString::fromLatin1(name), 0.0);
    // These entries get an empty vector as their newest element, because the curves of the last
    // selection would otherwise stay the latest data. Null entries are skipped below, and the two
    // spectra only take part while the FFT view is enabled.
    QList<EntryPtr> entries{reflectionWindowsEntry, dampingEntry,
                            upperDampingEntry,      lowerDampingEntry,
                            calibrationCurveEntry,  selectedLocationMappingEntry};
    if (fftViewEnabled)
        entries << reflectionFftEntry << tdrFftEntry;
    const quint64 now = CommonDRELM::GetCurrentDateTimeMSecs();
    for (const EntryPtr &entry : qAsConst(entries))
        if (entry)
            entry->getManipulationInterface()->appendDataElement(
                now, Bramlet::AppData::parsed, QVariant::fromValue(QVector<double>()),
                Bramlet::Notification::AnyCreatePoint);
    // The mapping series, the noise series and the histogram are not in the list above. They are
    // emptied here, by recalculating them from the cleared windows.
    refreshMappingAndHistogram();
}

// Gives a core's series the one element that refreshMappingAndHistogram() later updates in place.
// An unknown core, a slot without an entry and a slot that already has its element are left alone,
// so it can be called before every update.
void DacReflectionDiagram::ensureSeriesElement(QMap<QString, SeriesSlot> &map,
                                               const QString &coreName)
{
    const auto slot = map.find(coreName);
    if (slot == map.end() || !slot->entry || slot->element)
        return;
    const QString uuid = slot->entry->getManipulationInterface()->appendDataElement(
        CommonDRELM::GetCurrentDateTimeMSecs(), Bramlet::AppData::parsed,
        QVariant::fromValue(QVector<double>()), Bramlet::Notification::PostCreate);
    // The lookup result is not checked here, so callers test slot.element before using it.
    // Resetting written makes the next refresh write the series even if its values equal the
    // remembered ones.
    slot->element = slot->entry->getQueryInterface()->getDataElementByUuid(uuid);
    slot->written = false;
}

// Sets both outputs in every case. Without an analysis or its content the length stays 0, which
// calculateReflectionLocation() takes as "no sample position".
void DacReflectionDiagram::getCableLengthAndVelocity(double &length, double &velocity) const
{
    length = velocity = 0.0;
    const auto analysis = getAnalysisContext();
    if (analysis) {
        const ::Analysis::DacTestContent content = analysis->getTestContent();
        if (!content.isMissing(0)) {
            const auto cable = content.getCable();
            velocity = cable.value(ReflectionCableNames::Velocity);
            length = cable.value(ReflectionCableNames::Length);
        }
    }
    // A velocity of practically zero, whether missing or stored that way, is replaced by this
    // default, so the distance calculation does not start from 0.
    if (std::abs(velocity) <= 1e-12)
        velocity = 168.0;
}

// Reads a shot's sample rate and scale once and keeps them in its shotInfos record, so later calls
// need not load the raw samples again. A shot without such a record is read on each call, and its
// values are returned without being kept.
DacReflectionDiagram::ShotRawDataValues
DacReflectionDiagram::shotRawDataValues(const QString &shotUuid,
                                        const CommonDRELM::Entries::Test::ShotV1 &shot)
{
    const auto info = shotInfos.find(shotUuid);
    if (info != shotInfos.end() && info->rawDataValues)
        return *info->rawDataValues;
    ShotRawDataValues values;
    {
        // The samples go again once their values are read.
        const ::Analysis::utils::ShotRawDataScope rawData(shot);
        const auto raw = CommonDRELM::DAC::utils::ShotRawData(shot);
        values.sampleRate = raw.sampleRate();
        // The hardware correction (1 when none), times the calibration factor when there is one.
        double hardware = raw.pdHardwareCorrection();
        // Values within 1e-12 of zero count as "not set". A hardware correction of 0 with a
        // calibration factor of 2 gives 1 * 2 = 2, while a correction of 3 with a factor of 0
        // gives 3 and not 0.
        const double calibrationFactor = raw.pdCalibration();
        if (std::abs(hardware) <= 1e-12)
            hardware = 1.0;
        values.pdScale =
            std::abs(calibrationFactor) <= 1e-12 ? hardware : hardware * calibrationFactor;
    }
    if (info != shotInfos.end())
        info->rawDataValues = values;
    return values;
}

// Returns the location along the cable and the matching sample offset. It depends on the cable
// data, the position options and the candidate's peaks, so a changed candidate needs a new call.
QPair<double, quint64>
DacReflectionDiagram::calculateReflectionLocation(const ReflectionCandidate &candidate,
                                                  const CommonDRELM::Entries::Test::ShotV1 &shot,
                                                  const QString &shotUuid)
{
    double sampleRate = shotRawDataValues(shotUuid, shot).sampleRate;
    // A rate that is zero, infinite or NaN is replaced by a default before it reaches the distance
    // calculation.
    if (!std::isfinite(sampleRate) || std::abs(sampleRate) <= 1e-12)
        sampleRate = 105000000.0;
    const bool relative = bindings
                              ? bindings->getValue<bool>(
                                    QStringLiteral("use_relative_cable_position_calculation"), true)
                              : true;
    double length = 0.0;
    double velocity = 0.0;
    getCableLengthAndVelocity(length, velocity);
    const auto analysis = getAnalysisContext();
    const bool twoSide = analysis && analysis->getTestInformation().getMeasureMode() ==
                                         CommonDRELM::DAC::TwoSideMeasurementMode;
    const bool invert = ui && ui->cbInvertMeasurementPosition->isChecked();
    const double location = ::Analysis::utils::CalculateReflectionDistance(
        candidate, sampleRate, velocity, length, relative, invert, twoSide);
    // The distance between the two calibration peaks in samples stands for the whole cable length.
    // With a span of 4000 samples and a length of 1000, a location of 250 becomes 250 / 1000 *
    // 4000 = 1000.
    const double span =
        double(candidate.calibrationReflectionPeak.peak() - candidate.calibrationSignalPeak.peak());
    // A cable of length 0 has no sample positions.
    const double sample = length > 0.0 ? location / length * span : 0.0;
    // Converting a negative, infinite or NaN double to quint64 is undefined, so such a position
    // becomes 0.
    return {location, std::isfinite(sample) && sample > 0.0 ? quint64(sample) : 0};
}

// Shot indexes count from 0 but are shown from 1 with at least two digits: index 4 on L1 starts
// the text with "L1 #05". All four texts go through a single arg() call, so a percent sign inside
// one of them is not taken for a placeholder.
QString DacReflectionDiagram::itemText(const ReflectionDataContainer &container) const
{
    return QCoreApplication::translate("LayoutElements::Analysis::DacReflectionDiagram",
                                       "%1 %2 (%3) Location: %4")
        .arg(container.coreName,
             QStringLiteral("#%1").arg(container.shotIndex + 1, 2, 10, QLatin1Char('0')),
             voltageConverter->convertValue(container.targetVoltage),
             distanceConverter->convertValue(container.location));
}

// Derives a window's location, amplitude, voltage, index and core from its candidate and shot,
// then updates its list text and hands it to the windows. It serves new windows as well as ones
// whose marker has moved. If the shot cannot be found it returns before changing anything in the
// container. The diagram series are not touched, so a refresh has to follow.
void DacReflectionDiagram::addToMappingAndRefreshItemText(ReflectionDataContainer &container)
{
    if (!ui)
        return;
    if (container.shotUuid.isEmpty()) {
        MODULE_LOG().debug()
            << "DacReflectionDiagram::addToMappingAndRefreshItemText() retrieved invalid data";
        return;
    }
    const auto analysis = getAnalysisContext();
    const CommonDRELM::Entries::Test::ShotV1 shot =
        analysis->getTestDataInformation().getShot(container.shotUuid);
    // A shot equal to a default-constructed one is taken as not found.
    if (::Analysis::utils::HaveEqualProperties(shot, CommonDRELM::Entries::Test::ShotV1())) {
        MODULE_LOG().debug() << "DacReflectionDiagram::addToMappingAndRefreshItemText() no shot "
                                "available with uuid="
                             << container.shotUuid;
        return;
    }
    const auto location =
        calculateReflectionLocation(container.candidate, shot, container.shotUuid);
    container.location = location.first;
    container.locationSample = location.second;
    container.amplitude = std::abs(container.candidate.signalPeak.value());
    container.targetVoltage = shot.targetVoltage();
    container.shotIndex = shotInfos.value(container.shotUuid).index;
    container.coreName = shot.coreName();
    // The fallback has to come before the text and the item data are made. The core name in the
    // item later groups the selected windows in refreshSelectedMapping().
    if (container.coreName.isEmpty())
        container.coreName = QStringLiteral("L1");
    const QString text = itemText(container);
    // An existing item only gets a new text, so its roles and the window's active flag survive a
    // recalculation. A new item starts out active and is not inserted into a list here.
    if (container.item) {
        container.item->setText(text);
    } else {
        auto *item = new QListWidgetItem();
        item->setData(ReflectionUuidRole, container.uuid);
        item->setData(ReflectionCoreRole, container.coreName);
        item->setData(ReflectionActiveRole, true);
        item->setText(text);
        container.item = item;
        container.active = true;
    }
    windows.append(container);
}

QList<DacReflectionDiagram::MappingPoint>
DacReflectionDiagram::collectMappingPoints(const QList<ReflectionDataContainer> &containers,
                                           const QString &coreName, const Comparator &comparator,
                                           const Filter &filter) const
{
    return ReflectionWindows::mappingPoints(containers, coreName, comparator, filter);
}

QVector<const DacReflectionDiagram::ReflectionDataContainer *>
DacReflectionDiagram::windowsInPointOrder(const QString &coreName) const
{
    return windows.inPointOrder(
        coreName, bindings ? bindings->getValue<bool>(
                                 QStringLiteral("analysis_reflection_sorting_less"), true)
                           : true);
}

// Includes active and inactive windows in the same order, without filtering. Callers pick the
// points they need by their item.
QVector<DacReflectionDiagram::MappingPoint>
DacReflectionDiagram::pointOrderedMappingPoints(const QString &coreName) const
{
    const QVector<const ReflectionDataContainer *> ordered = windowsInPointOrder(coreName);
    QVector<MappingPoint> points;
    points.reserve(ordered.size());
    for (const ReflectionDataContainer *window : ordered)
        points.append(ReflectionWindows::mappingPoint(*window));
    return points;
}

// A non-empty sortType overrides the sort type from the bindings, but the direction still comes
// from them. This lets onBindingsChanged() ask for "point" order whatever the list is sorted by.
DacReflectionDiagram::Comparator
DacReflectionDiagram::createReflectionComparator(const QString &sortType) const
{
    const bool less =
        bindings
            ? bindings->getValue<bool>(QStringLiteral("analysis_reflection_sorting_less"), true)
            : true;
    QString type =
        bindings ? bindings->getValue<QString>(QStringLiteral("analysis_reflection_sorting_type"),
                                               QStringLiteral("shot_index"))
                 : QStringLiteral("shot_index");
    if (!sortType.isEmpty())
        type = sortType;
    return ReflectionWindows::comparator(type, less);
}

bool DacReflectionDiagram::isActiveWindow(const ReflectionDataContainer &container)
{
    return ReflectionWindows::isActive(container);
}

bool DacReflectionDiagram::isInactiveWindow(const ReflectionDataContainer &container)
{
    return !isActiveWindow(container);
}

void DacReflectionDiagram::refreshMappingAndHistogram()
{
    // The overload uses ui without a check, so this test protects it. The empty core name asks for
    // the windows of all cores.
    if (ui)
        refreshMappingAndHistogram(windowsInPointOrder(QString()));
}

// Rebuilds the per-core series, the histogram and the selected mapping from windows already in
// point order. It needs ui and bindings to be set.
void DacReflectionDiagram::refreshMappingAndHistogram(
    const QVector<const ReflectionDataContainer *> &pointOrdered)
{
    // One "point" ordering of all windows gives each core's windows in that order too. The
    // series are indexed like the core names.
    const QStringList cores = windows.coreNames();
    QVector<QVector<double>> active(cores.size());
    QVector<QVector<double>> inactive(cores.size());
    const bool showNoise = ui->cbShowNoiseEvents->isChecked();
    for (QVector<double> &values : active)
        values.reserve(2 * pointOrdered.size());
    // Each point is stored as two neighbouring values, location then amplitude. Active windows at
    // 100 and 250 with amplitudes 5 and 3 give [100, 5, 250, 3]. Inactive windows go to the noise
    // series, and only while noise events are shown.
    for (const ReflectionDataContainer *window : pointOrdered) {
        const int core = ReflectionCoreIndex(cores, window->coreName);
        if (core < 0)
            continue;
        if (isActiveWindow(*window))
            active[core] << window->location << window->amplitude;
        else if (showNoise && isInactiveWindow(*window))
            inactive[core] << window->location << window->amplitude;
    }

    const quint64 now = CommonDRELM::GetCurrentDateTimeMSecs();
    for (auto *series : {&locationMappingSeries, &noiseMappingSeries}) {
        const auto &vectors = series == &locationMappingSeries ? active : inactive;
        for (const QString &core : series->keys()) {
            ensureSeriesElement(*series, core);
            SeriesSlot &slot = (*series)[core];
            if (!slot.element)
                continue;
            // A core without windows has no index here, and value() then yields an empty vector.
            // Its series is thus emptied instead of keeping old points.
            const QVector<double> values = vectors.value(ReflectionCoreIndex(cores, core));
            // Only this view writes its series: an unchanged one needs no update task.
            if (slot.written && slot.writtenActive == slot.active && slot.writtenValues == values)
                continue;
            // The result of the update is kept in written. If the update reports failure, the next
            // refresh writes again although the values below are already remembered.
            slot.written = slot.element->getManipulationInterface()->updateElement(
                Bramlet::AppData::parsed, QVariant::fromValue(values), now, slot.active,
                Bramlet::Notification::PostUpdate);
            slot.writtenActive = slot.active;
            slot.writtenValues = values;
        }
    }

    double length = 0.0;
    double velocity = 0.0;
    getCableLengthAndVelocity(length, velocity);
    const int buckets = bindings->getValue<int>(QStringLiteral("reflection_histogram_buckets"), 25);
    // Only active windows count in the histogram, even while noise events are shown.
    QList<QVector<double>> curves;
    for (const QVector<double> &curve : qAsConst(active))
        curves << curve;
    appendVector(histogramEntry, CommonDRELM::DAC::utils::CalculateReflectionsHistogram(
                                     length, buckets, curves, ReflectionSmallestAmplitude));
    // Runs last because the selected points carry locations and amplitudes too, and these may just
    // have changed.
    refreshSelectedMapping();
}

void DacReflectionDiagram::refreshSelectedMapping()
{
    if (!ui)
        return;
    // Selected items are grouped by core so that each core's points are ordered only once. The
    // result lists the cores in name order and, within a core, the points in point order, not in
    // the order they were selected.
    QMap<QString, QList<QListWidgetItem *>> groups;
    for (QListWidgetItem *item : ui->listReflectionWindows->selectedItems())
        groups[item->data(ReflectionCoreRole).toString()] << item;
    QVector<double> values;
    for (auto group = groups.cbegin(); group != groups.cend(); ++group)
        for (const MappingPoint &p : pointOrderedMappingPoints(group.key()))
            if (group->contains(p.item))
                values << p.location << p.amplitude;
    appendVector(selectedLocationMappingEntry, values);
}

} // namespace LayoutElements::Analysis
