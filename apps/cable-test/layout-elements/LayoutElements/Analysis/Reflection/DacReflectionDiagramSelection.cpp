// The reflection view's selected window: its samples, damping and calibration curves and
// spectra, its markers in the diagram, and the markers and mapping points the operator moves.
#include "DacReflectionDiagram.h"

#include "DacReflectionDiagram_p.h"

#include "ReflectionAttributes.h"

#include <CommonDRELM/DAC/SignalHelpers.h>
#include <CommonDRELM/Entries/Results/Space2D/DacPeakPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>

#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Logging/Log.h>

#include <Utilities/BindingWrapper.h>
#include <Utilities/ScopedSignalBlocker.h>

#include <QCheckBox>
#include <QListWidget>

#include <algorithm>
#include <cmath>

namespace LayoutElements::Analysis {

namespace {

namespace Space = CommonDRELM::Entries::Results::Space2D;
namespace ReflectionSampleNames = Space::SampleInformationPropertyNames;
namespace ReflectionPeakNames = Space::DacPeakPropertyNames;

// The samples of a sample-information entry carried as a plain entry.
quint64 ReflectionSampleCount(const Space::SampleInformationV1 &information)
{
    QVector<Space::SampleData> samples;
    information.getSampleData(samples);
    return quint64(samples.size());
}

void LogSelectedReflectionCandidate(
    const CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1::ReflectionCandidate
        &candidate)
{
    // Both widths become double before the division. Widths 3 and 2 give 1.5 instead of a
    // truncated 1, and a width of 0 logs inf or nan where an integer division would be undefined.
    const auto ratio = [](const quint64 a, const quint64 b) { return double(a) / double(b); };
    MODULE_LOG().debug()
        << "DacReflectionDiagram::on_listReflectionWindows_itemSelectionChanged() selected "
           "candidate peak="
        << candidate.signalPeak.peak() << " reflection=" << candidate.reflectionPeak.peak()
        << " widths=" << candidate.signalPeak.width() << "," << candidate.reflectionPeak.width()
        << "," << ratio(candidate.reflectionPeak.width(), candidate.signalPeak.width())
        << " tdr-widths=" << candidate.calibrationSignalPeak.width() << ","
        << candidate.calibrationReflectionPeak.width() << ","
        << ratio(candidate.calibrationReflectionPeak.width(),
                 candidate.calibrationSignalPeak.width());
}

// The window's samples relative to its signal peak, scaled to charge; none for a signal peak of
// 0, which would make them infinite.
QVector<double> ReflectionWindowSeries(
    const CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1::ReflectionCandidate
        &candidate,
    const double scale)
{
    // Dividing by the signed peak value makes the signal peak positive for either polarity. With a
    // scale of 10 and a peak of -0.5, a sample of -0.25 becomes -0.25 * 10 / -0.5 = 5.
    const double v = candidate.signalPeak.value();
    QVector<double> samples;
    if (v == 0.0)
        return samples;
    QVector<Space::SampleData> values;
    candidate.windowSamples.getSampleData(values);
    samples.reserve(values.size());
    for (const Space::SampleData &s : qAsConst(values))
        samples << double(s.value) * scale / v;
    return samples;
}

} // namespace

// Publishes the curves, spectra and markers of the first selected window. The vectors start empty
// and are appended in every case, so clearing the selection also clears the curves. The mapping at
// the end covers all selected windows, not just the first.
void DacReflectionDiagram::on_listReflectionWindows_itemSelectionChanged()
{
    if (!ui)
        return;
    QVector<double> samples;
    QVector<double> damping;
    QVector<double> upper;
    QVector<double> lower;
    QVector<double> calibration;
    QVector<double> spectrum;
    QVector<double> calibrationSpectrum;
    const QList<QListWidgetItem *> selected = ui->listReflectionWindows->selectedItems();
    if (!selected.isEmpty()) {
        // Announces the coming write of tdr_reflection_marker_value in publishSelectedWindow().
        // onBindingsChanged() uses the count up and returns, because it would otherwise take that
        // write for a marker moved by the operator and recalculate the window.
        ++updateDepth;
        // A copy, so the values used below do not depend on the stored window while the bindings
        // are being written.
        const ReflectionDataContainer window = windows.find(selected.first());
        const ReflectionCandidate &candidate = window.candidate;
        LogSelectedReflectionCandidate(candidate);
        const double v = candidate.signalPeak.value();
        const ShotRawDataValues values = shotRawDataValues(
            window.shotUuid,
            getAnalysisContext()->getTestDataInformation().getShot(window.shotUuid));
        samples = ReflectionWindowSeries(candidate, values.pdScale);
        // Curves run from the signal peak to the end of the window, and x counts from the window's
        // lower bound. For a window from 1000 to 1500 with its peak at 1040, count is 460 and
        // firstX is 40.
        const quint64 count = candidate.window.upper - candidate.signalPeak.peak();
        const double firstX = double(candidate.signalPeak.peak() - candidate.window.lower);
        const double factor = v != 0.0 ? v / v : 1.0;
        if (ui->cbShowDampingCurveInformation->isChecked())
            buildDampingBounds(candidate, count, firstX, factor, upper, lower);
        damping = buildDampingCurveSeries(candidate.dampingCurve, count, firstX, factor);
        calibration = calibrationSeries(candidate, count, firstX);
        publishSelectedWindow(window, firstX, factor);
        if (fftViewEnabled) {
            CommonDRELM::CalculateSignalEnvelope(candidate.windowSpectrum, spectrum);
            CommonDRELM::CalculateSignalEnvelope(candidate.calibrationSpectrum,
                                                 calibrationSpectrum);
        }
    }
    appendVector(reflectionWindowsEntry, samples);
    appendVector(dampingEntry, damping);
    appendVector(upperDampingEntry, upper);
    appendVector(lowerDampingEntry, lower);
    appendVector(calibrationCurveEntry, calibration);
    if (fftViewEnabled) {
        appendVector(reflectionFftEntry, spectrum);
        appendVector(tdrFftEntry, calibrationSpectrum);
    }
    refreshSelectedMapping();
}

// Builds the two curves around the damping curve by scaling only its alpha. With the initial
// factors 0.8 and 1.2, an alpha of 0.01 becomes 0.008 for the upper and 0.012 for the lower curve.
// The module attributes are read into these factors.
void DacReflectionDiagram::buildDampingBounds(const ReflectionCandidate &candidate,
                                              const quint64 count, const double firstX,
                                              const double factor, QVector<double> &upper,
                                              QVector<double> &lower) const
{
    const auto analysisGui = getAnalysisGuiContextVisitor();
    QVariant upperAlpha(0.8);
    QVariant lowerAlpha(1.2);
    ReflectionReadAttribute(
        analysisGui.getAttributePath(Shared::GuiContexts::Modules, "damping_curve_alpha_upper"),
        upperAlpha, QMetaType::Double);
    ReflectionReadAttribute(
        analysisGui.getAttributePath(Shared::GuiContexts::Modules, "damping_curve_alpha_lower"),
        lowerAlpha, QMetaType::Double);
    const auto alpha = ReflectionPeakNames::DampingCurve::DampingFactorAlpha;
    // Both bounds work on copies, so the candidate keeps its own alpha for the main damping curve.
    auto upperCurve = candidate.dampingCurve;
    upperCurve.setValue(alpha, upperCurve.value(alpha) * upperAlpha.toDouble());
    auto lowerCurve = candidate.dampingCurve;
    lowerCurve.setValue(alpha, lowerCurve.value(alpha) * lowerAlpha.toDouble());
    upper = buildDampingCurveSeries(upperCurve, count, firstX, factor);
    lower = buildDampingCurveSeries(lowerCurve, count, firstX, factor);
}

// Returns the calibration samples as x and y pairs, shifted so that their signal peak lies at
// firstX, over the peak of the selected window. The result is empty while the calibration display
// is switched off.
QVector<double> DacReflectionDiagram::calibrationSeries(const ReflectionCandidate &candidate,
                                                        const quint64 count,
                                                        const double firstX) const
{
    if (!ui->cbShowCalibrationInformation->isChecked())
        return {};
    const Space::SampleInformationV1 &calibrationSamples = candidate.calibrationSamples;
    const int c = int(candidate.calibrationSignalPeak.peak());
    const int f = int(firstX);
    // Either leading samples are dropped or the curve is moved right, never both. With the
    // calibration peak at 50 and firstX 40, the first 10 samples go and sample 50 lands on x 40.
    // With the peak at 30, nothing is dropped and an offset of 10 puts sample 30 on x 40.
    const quint64 first = f < c ? quint64(c - f) : 0;
    const quint64 xOffset = c < f ? quint64(f - c) : 0;
    // This is an end index into the calibration samples, not a number of points, so dropped
    // leading samples shorten the curve.
    const quint64 end = std::min(count, calibrationSamples.value(ReflectionSampleNames::Count));
    QVector<double> calibration =
        buildScaledSampleSeries(calibrationSamples, first, xOffset, end, 1.0);
    // Each sample takes two values, hence the factor 2. The minimum with the current size means
    // the resize can only shorten the series, never pad it with zeros.
    calibration.resize(int(std::min(quint64(2) * ReflectionSampleCount(calibrationSamples),
                                    quint64(calibration.size()))));
    return calibration;
}

// Hands the window's marker positions to the bindings, all counted from the window's lower bound.
// The caller must have raised updateDepth before, since the reflection marker is among them.
void DacReflectionDiagram::publishSelectedWindow(const ReflectionDataContainer &window,
                                                 const double firstX, const double factor)
{
    const ReflectionCandidate &candidate = window.candidate;
    const quint64 rangeMin = candidate.window.lower;
    const double v = candidate.signalPeak.value();
    // The offset at which the search range begins. A window from 1000 with a search range from
    // 1100 gives 100, which also places the second ruler.
    const qulonglong deadTime = candidate.searchRange.lower - rangeMin;
    bindings->setValue(QStringLiteral("tdr_signal_marker_value"),
                       double(candidate.signalPeak.start() - rangeMin));
    bindings->setValue(QStringLiteral("tdr_reflection_marker_value"),
                       double(candidate.reflectionPeak.start() - rangeMin));
    bindings->setValue(QStringLiteral("tdr_reflection_dead_time_marker_value"), deadTime);
    bindings->setValue(QStringLiteral("signal_x_value"), firstX);
    bindings->setValue(QStringLiteral("signal_y_value"), factor);
    bindings->setValue(QStringLiteral("reflection_x_value"),
                       double(candidate.reflectionPeak.peak() - rangeMin));
    // The reflection's height relative to the signal peak: a peak of 2 and a reflection of 0.5
    // give 0.25. A signal peak of 0 gives 0 instead of a division by zero.
    bindings->setValue(QStringLiteral("reflection_y_value"),
                       v != 0.0 ? candidate.reflectionPeak.value() / v : 0.0);
    // Written only when the shot differs, so choosing another window of the same shot does not set
    // the binding again.
    if (bindings->getValue<QString>(QStringLiteral("selected_dac_shot_uuid"), QString()) !=
        window.shotUuid)
        bindings->setValue(QStringLiteral("selected_dac_shot_uuid"), window.shotUuid);
    bindings->setValue(QStringLiteral("first_ruler_pos"), 0);
    bindings->setValue(QStringLiteral("second_ruler_pos"), deadTime);
}

// Returns x and y pairs for the samples from first up to but not including end, with y divided by
// the maximum and multiplied by scale. With a maximum of 200 and a scale of 1, a sample of 100
// becomes 0.5. The x values start at xOffset whatever first is.
QVector<double>
DacReflectionDiagram::buildScaledSampleSeries(const Space::SampleInformationV1 &samples,
                                              const quint64 first, const quint64 xOffset,
                                              const quint64 end, const double scale)
{
    QVector<Space::SampleData> values;
    samples.getSampleData(values);
    const double maximum = samples.variant(ReflectionSampleNames::MaximumValue).toDouble();
    const double gain = scale / maximum;
    QVector<double> series;
    // Limits the range to the samples present, so the index below stays valid. If first is not
    // below this limit, the series is empty.
    const quint64 last = std::min(end, quint64(values.size()));
    // No finite gain without a maximum: no curve rather than infinite samples.
    if (!std::isfinite(gain))
        return series;
    for (quint64 i = first; i < last; ++i)
        series << double(xOffset + (i - first)) << gain * double(values[int(i)].value);
    return series;
}

// Puts the curve's values at consecutive x positions from the signal peak on. With firstX 40 the
// series reads 40, value 0, 41, value 1 and so on.
QVector<double>
DacReflectionDiagram::buildDampingCurveSeries(const Space::DacTdrDampingCurveInformationV1 &curve,
                                              const quint64 count, const double firstX,
                                              const double factor)
{
    const QVector<double> values = curve.calculateDampingCurve(factor, count);
    QVector<double> series;
    series.reserve(values.size() * 2);
    for (int k = 0; k < values.size(); ++k)
        series << firstX + double(k) << values[k];
    return series;
}

// Reacts to two bindings and ignores all others: the reflection marker, which changes the selected
// window, and a point index, which changes the selection.
void DacReflectionDiagram::onBindingsChanged(QVariant boundValue, QString, QVariant newValue)
{
    if (!ui || !newValue.isValid())
        return;
    const QString name = boundValue.toString();
    if (name == QLatin1String("tdr_reflection_marker_value")) {
        // This change comes from publishSelectedWindow(), not from the operator. Each raise of the
        // count lets one change pass unhandled.
        if (updateDepth.load() != 0) {
            --updateDepth;
            return;
        }
        const QList<QListWidgetItem *> selected = ui->listReflectionWindows->selectedItems();
        // A moved marker can only be assigned to a window when exactly one is selected.
        if (selected.size() != 1)
            return;
        // A reference, unlike the copy in the selection handler, so the new start index reaches
        // the stored window.
        ReflectionDataContainer &window = windows.find(selected.first());
        if (window.shotUuid.isEmpty())
            return;
        // Turns the marker position back into a sample index, the reverse of
        // publishSelectedWindow(). The fraction is cut off: a marker at 120.7 in a window from
        // 1000 gives 1120.
        window.candidate.reflectionPeak.setValue(ReflectionPeakNames::Peak::StartIndex,
                                                 quint64(newValue.toDouble()) +
                                                     window.candidate.window.lower);
        // Must be set before the recalculation below, which passes the candidate on to the
        // distance calculation.
        window.candidate.travelTimeLocation = true;
        addToMappingAndRefreshItemText(window);
        refreshMappingAndHistogram();
    } else if (name == QLatin1String("manual_reflection_selection_index")) {
        // The value is an index with an optional core after a colon. "3:L2" means point 3 of L2,
        // and "3" alone leaves the core empty. Text that is not a number reads as index 0.
        const QStringList parts = newValue.toString().split(QLatin1Char(':'));
        const int index = parts.value(0).toInt();
        const QString core = parts.size() >= 2 ? parts.at(1) : QString();
        // The index counts points as the mapping series holds them, so the same order and only
        // active windows must be used here. Counting inactive ones too would select a wrong
        // window.
        const QList<MappingPoint> points = collectMappingPoints(
            windows.list, core, createReflectionComparator(QStringLiteral("point")),
            isActiveWindow);
        // Clearing comes before the range check, so an index outside the points leaves nothing
        // selected.
        ui->listReflectionWindows->clearSelection();
        if (index >= 0 && index < points.size()) {
            if (QListWidgetItem *item = points.at(index).item) {
                // Selecting the item would emit the selection signal. It is blocked, and the
                // handler is called once below after the blocker has gone out of scope.
                const Utilities::ScopedSignalBlocker blocker(ui->listReflectionWindows);
                item->setSelected(true);
                ui->listReflectionWindows->scrollToItem(item);
            }
            on_listReflectionWindows_itemSelectionChanged();
        }
    }
}

} // namespace LayoutElements::Analysis
