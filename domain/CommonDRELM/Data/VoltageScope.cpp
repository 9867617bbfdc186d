/*
 * Cuts one period out of a sampled voltage recording and derives its extremes, offset and
 * frequency. processVoltageScope reads the samples, has the rising zero crossings searched twice,
 * first to estimate the offset and then on the compensated samples to place the cut, and finally
 * scales the cut period. The stages share the member state: m_valid is cleared before a new
 * search, and the period getters return zero or an empty list while it is false. Extremes are kept
 * as indices into m_scopeData, so they stay usable after scaling.
 */
#include "VoltageScope.h"

#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV2.h>

#include <algorithm>
#include <cmath>

namespace CommonDRELM::Data {

namespace {

// In raw sample units, because the search runs before any scaling; ripple around zero that stays
// below this size starts no search.
const double VoltageScopeCrossingThreshold = 10.0;
// Spacing of the two samples a slope is taken from. The scan ends this far before the last sample
// so that the second one exists.
const int VoltageScopeCrossingDistance = 5;

} // namespace

VoltageScope::VoltageScope() = default;

VoltageScope::~VoltageScope() = default;

bool VoltageScope::processVoltageScope(
    const std::shared_ptr<const Entries::Results::Space2D::VoltageScopeV1> &entry)
{
    if (!entry)
        return false;
    const double sampleRate = entry->sampleRate();
    const double correction = entry->hardwareCorrection();
    const double calibration = entry->calibration();
    // Samples of another type read as none.
    const Entries::Results::Space2D::SampleInformationV2 information = entry->samples();
    QVector<Entries::Results::Space2D::SampleData> samples;
    if (!information.getSampleData(samples))
        return false;
    // Set before the search, so it describes the entry read last even when no period is found in
    // it.
    m_calibrated = std::abs(calibration) > 1e-12;
    QVector<double> values(samples.size());
    for (int i = 0; i < samples.size(); ++i)
        values[i] = double(samples.at(i).value);
    if (setScopeRawDataInternal(values, sampleRate)) {
        // A zero correction counts as 1 and a zero calibration is left out: correction 2 with
        // calibration 0.5 gives 1, with calibration 0 it gives 2. Only the cut samples are scaled;
        // m_offset stays in raw units.
        double factor = std::abs(correction) <= 1e-12 ? 1.0 : correction;
        if (m_calibrated)
            factor *= calibration;
        applyCorrection(factor);
    }
    return m_valid;
}

bool VoltageScope::setScopeRawDataInternal(const QVector<double> &samples, const double &sampleRate,
                                           double *offsetOutput)
{
    m_valid = false;
    clearPeriod();
    m_zeroCrossings = provideZeroCrossing(samples, RisingEdgeTrigger);
    if (m_zeroCrossings.size() < 2)
        return false;
    const double offset = calculateOffset(samples, m_zeroCrossings.at(0), m_zeroCrossings.at(1));
    if (offsetOutput)
        *offsetOutput = offset;
    QVector<double> compensated = samples;
    offsetCompensation(compensated, offset);
    // The offset shifts every crossing, so those found on the raw samples only serve the estimate
    // and are replaced here.
    m_zeroCrossings = provideZeroCrossing(compensated, RisingEdgeTrigger);
    m_valid = calculatePeriodData(compensated, m_zeroCrossings, offset, sampleRate);
    return m_valid;
}

QVector<int> VoltageScope::provideZeroCrossing(const QVector<double> &samples,
                                               const TriggerType &trigger)
{
    QVector<int> crossings;
    const int count = samples.size();
    // One twentieth of the recording is the skip distance. Below 20 samples it is 0 and the scan
    // could not advance, hence the empty result.
    const int step = count / 20;
    const int limit = count - VoltageScopeCrossingDistance;
    if (step <= 0)
        return crossings;
    const bool falling = trigger == FallingEdgeTrigger;
    const double threshold = VoltageScopeCrossingThreshold;
    int i = 0;
    while (i < limit) {
        // A rising edge starts from negative samples, a falling one from positive ones, so the
        // other half-wave is crossed in large strides.
        if (std::signbit(samples.at(i)) == falling) {
            i += step;
            continue;
        }
        const double a = std::trunc(samples.at(i));
        const double b = std::trunc(samples.at(i + VoltageScopeCrossingDistance));
        // Rising example: -12 now and -7 five samples later pass, since -12 <= -10 and -7 > -10.
        const bool crossing =
            falling ? (a >= threshold && b < threshold) : (a <= -threshold && b > -threshold);
        if (!crossing) {
            ++i;
            continue;
        }
        int j = i;
        bool found = false;
        // Follows the line through two samples to its zero until the guess settles within two
        // samples. With -12 at 100 and slope 1 the root is 112, too far away; probing again at 112
        // gives 112, which is stored.
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (j >= limit)
                break;
            const double slope = (samples.at(j + VoltageScopeCrossingDistance) - samples.at(j)) /
                                 VoltageScopeCrossingDistance;
            if (std::abs(slope) <= 1e-12)
                break;
            const double intercept = samples.at(j) - slope * j;
            const double root = std::trunc(-intercept / slope);
            if (!std::isfinite(root))
                break;
            // Limited before the conversion because a double outside the range of int must not be
            // cast.
            const int z = int(std::clamp(root, -1e9, 1e9));
            if (std::abs(z - j) <= 2) {
                crossings.append(z);
                // Always onward, also for a crossing found just before the probe.
                i = std::max(z + step, i + 1);
                found = true;
                break;
            }
            // Keeps the next probe between the start of this search and the last index that has a
            // partner sample.
            j = z > limit - 1 ? limit - 1 : std::max(z, i);
        }
        if (!found)
            i += step;
    }
    return crossings;
}

double VoltageScope::calculateOffset(const QVector<double> &samples, const int &first,
                                     const int &second)
{
    if (first < 0 || second < first || samples.isEmpty() || second >= samples.size() ||
        first == second)
        return 0.0;
    const auto range = std::minmax_element(samples.cbegin() + first, samples.cbegin() + second);
    // Half the difference of the peak sizes: 110 and -90 give 10. This is the midpoint as long as
    // the extremes have opposite signs.
    return (std::abs(*range.second) - std::abs(*range.first)) / 2;
}

void VoltageScope::offsetCompensation(QVector<double> &samples, const double &offset)
{
    for (double &sample : samples)
        sample -= offset;
}

bool VoltageScope::calculatePeriodData(const QVector<double> &samples,
                                       const QVector<int> &crossings, const double &offset,
                                       const double &sampleRate)
{
    if (crossings.size() < 2 || std::abs(sampleRate) <= 1e-12)
        return false;
    m_offset = offset;
    m_sampleRate = sampleRate;
    // A crossing is extrapolated and may lie slightly before the first sample; limiting both keeps
    // the cut inside the data and its length non-negative.
    const int first = std::clamp(crossings.at(0), 0, samples.size());
    const int second = std::clamp(crossings.at(1), first, samples.size());
    m_scopeData = samples.mid(first, second - first);
    const bool found = findMinimumMaximumIndex();
    const double duration = double(second - first) / sampleRate;
    // Crossings at 100 and 1100 with a rate of 50000 give 0.02 and a frequency of 50. An empty or
    // flat cut falls through and is cleared.
    if (std::abs(duration) > 1e-12) {
        m_frequency = 1.0 / duration;
        if (found)
            return true;
    }
    clearPeriod();
    return false;
}

// Leaves m_zeroCrossings, m_calibrated and the time stamp alone.
void VoltageScope::clearPeriod()
{
    m_minimumIndex = 0;
    m_maximumIndex = 0;
    m_offset = 0.0;
    m_frequency = 0.0;
    m_sampleRate = 0.0;
    m_scopeData.clear();
}

bool VoltageScope::findMinimumMaximumIndex()
{
    if (m_scopeData.isEmpty())
        return false;
    m_minimumIndex =
        quint64(std::min_element(m_scopeData.cbegin(), m_scopeData.cend()) - m_scopeData.cbegin());
    m_maximumIndex =
        quint64(std::max_element(m_scopeData.cbegin(), m_scopeData.cend()) - m_scopeData.cbegin());
    // Equal indices mean that all samples are the same, which is no usable period.
    return m_minimumIndex != m_maximumIndex;
}

void VoltageScope::applyCorrection(const double &factor)
{
    for (double &sample : m_scopeData)
        sample *= factor;
}

double VoltageScope::sampleAt(const quint64 &index) const
{
    return index < quint64(m_scopeData.size()) ? m_scopeData.at(int(index)) : 0.0;
}

bool VoltageScope::isValid() const
{
    return m_valid;
}

bool VoltageScope::isCalibrated() const
{
    return m_calibrated;
}

QVector<double> VoltageScope::getScopeData() const
{
    return m_valid ? m_scopeData : QVector<double>();
}

QVector<int> VoltageScope::getZeroCrossingRawDataList() const
{
    // Not tied to m_valid: after a failed search this holds whatever the last pass found. The
    // indices count from the start of the recording, not of the cut period.
    return m_zeroCrossings;
}

double VoltageScope::getMinimum() const
{
    return m_valid ? sampleAt(m_minimumIndex) : 0.0;
}

double VoltageScope::getMaximum() const
{
    return m_valid ? sampleAt(m_maximumIndex) : 0.0;
}

double VoltageScope::getPeakPeakValue() const
{
    // Adds the sizes of both extremes: 100 and -98 give 198.
    return m_valid ? std::abs(sampleAt(m_maximumIndex)) + std::abs(sampleAt(m_minimumIndex)) : 0.0;
}

double VoltageScope::getOffset() const
{
    return m_valid ? m_offset : 0.0;
}

double VoltageScope::getFrequency() const
{
    return m_valid ? m_frequency : 0.0;
}

double VoltageScope::getSampleRate() const
{
    return m_valid ? m_sampleRate : 0.0;
}

quint64 VoltageScope::getTimeStamp() const
{
    return m_timeStamp;
}

void VoltageScope::setTimeStamp(const quint64 &timeStamp)
{
    // Independent of processVoltageScope, which neither sets nor resets it.
    m_timeStamp = timeStamp;
}

} // namespace CommonDRELM::Data
