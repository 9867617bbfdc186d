/*
 * Keeps the latest charge and voltage pairs in a ring and flips a two-state latch once enough of
 * them pass the threshold of the current state. Each addValue() call stores one pair, then scans
 * the full window and flips at most once. The getters return what the last flips latched, so their
 * values change only when addValue() returned true. Nothing here locks, so the caller has to
 * serialise the calls.
 */
#include "CommonDRELM/Evaluation/Processors/InceptionExtinction/InceptionExtinctionCriterion.h"

#include <algorithm>

namespace CommonDRELM::Evaluation::Processors::InceptionExtinction {

InceptionExtinctionCriterion::InceptionExtinctionCriterion(double inceptionThreshold,
                                                           double extinctionThreshold)
    : m_inceptionThreshold(inceptionThreshold), m_extinctionThreshold(extinctionThreshold)
{}

InceptionExtinctionCriterion::InceptionExtinctionCriterion(
    const InceptionExtinctionCriterion &other) = default;

InceptionExtinctionCriterion::~InceptionExtinctionCriterion() = default;

bool InceptionExtinctionCriterion::isInInception() const
{
    return m_inInception;
}

XYCriterion::XYCriterion(unsigned requiredCount, unsigned windowLength, double inceptionThreshold,
                         double extinctionThreshold)
    : InceptionExtinctionCriterion(inceptionThreshold, extinctionThreshold)
    , m_requiredCount(requiredCount)
    , m_windowLength(windowLength)
    , m_ring(windowLength)
{}

XYCriterion::XYCriterion(const XYCriterion &other) = default;

XYCriterion::~XYCriterion() = default;

bool XYCriterion::addValue(const double &charge, const double &voltage)
{
    ++m_addedCount;
    const unsigned capacity = unsigned(m_ring.size());
    // The index arithmetic below divides by the capacity, so an empty ring has to leave first.
    if (capacity == 0)
        return false;
    m_filled = std::min(m_filled + 1, capacity);
    m_position = (m_position + 1) % capacity;
    // Adding the capacity before the -1 keeps the unsigned index from wrapping: position 0 of 10
    // gives slot 9.
    m_ring[(m_position + capacity - 1) % capacity] = {charge, voltage};
    if (m_filled < m_windowLength)
        return false;
    const double threshold = m_inInception ? m_extinctionThreshold : m_inceptionThreshold;
    unsigned count = 0;
    const unsigned oldest = (m_position + capacity - m_filled) % capacity;
    for (unsigned visited = 0; visited < m_filled; ++visited) {
        const auto &[pairCharge, pairVoltage] = m_ring[(oldest + visited) % capacity];
        // Both comparisons are strict: with thresholds 2.0 and 1.0, a charge of exactly 2.0 does
        // not count towards inception, nor one of 1.0 towards extinction.
        if (m_inInception ? pairCharge < threshold : pairCharge > threshold)
            ++count;
        if (count < m_requiredCount)
            continue;
        // The flip leaves the ring filled, so the next value is judged together with pairs from
        // before this decision.
        m_inInception = !m_inInception;
        if (m_inInception) {
            m_inceptionVoltage = pairVoltage;
            // The extinction voltage of the previous cycle is dropped here and reads 0.0 until the
            // next extinction.
            m_extinctionVoltage = 0.0;
        } else {
            m_extinctionVoltage = pairVoltage;
        }
        return true;
    }
    return false;
}

double XYCriterion::getInceptionValue() const
{
    return m_inceptionVoltage;
}

double XYCriterion::getExtinctionValue() const
{
    return m_extinctionVoltage;
}

} // namespace CommonDRELM::Evaluation::Processors::InceptionExtinction
