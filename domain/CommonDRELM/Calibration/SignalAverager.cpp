/*
 * Averages successive sample windows held in a ring. A caller takes a slot from nextSlot, fills in
 * sign, offset and samples, then asks computeAverage for the curve. One running count of slots
 * handed out decides both where the next window goes and how many windows are averaged;
 * reconfigure sets it back to zero.
 */
#include "SignalAverager.h"

#include <algorithm>

namespace CommonDRELM::Calibration {

SignalAverager::SignalAverager(const quint64 &depth, const quint64 &length,
                               const SampleAccessor &sampleAccessor,
                               const PositionMapper &positionMapper,
                               const SlotContribution &slotContribution)
    : m_sampleAccessor(sampleAccessor)
    , m_positionMapper(positionMapper)
    , m_slotContribution(slotContribution)
{
    // Dividing by the rows used turns the plain sum in computeAverage into a mean, so a custom
    // hook must do its own scaling. With 4 rows, offset 1 and sign -1, a value of 5 adds -1.
    if (!m_slotContribution) {
        m_slotContribution = [](const double &sign, const double &offset, const quint64 &rowsUsed,
                                const quint64 &, const double &value) {
            return (value - offset) * sign / double(rowsUsed);
        };
    }
    reconfigure(depth, length);
}

void SignalAverager::reconfigure(const quint64 &depth, const quint64 &length)
{
    if (depth != 0)
        m_slotCount = depth;
    if (length != 0)
        m_windowLength = length;
    m_slots.resize(int(m_slotCount));
    for (auto &slot : m_slots)
        slot.samples.resize(int(m_windowLength));
    m_averageCurve.resize(int(m_windowLength));
    // Old windows are not erased; a zero count merely keeps them out of the average until they are
    // overwritten.
    m_pushedCount = 0;
}

SignalAverager::WindowSlot &SignalAverager::nextSlot()
{
    // A ring made without depth holds one window rather than dividing by zero.
    if (m_slotCount == 0)
        reconfigure(1, 0);
    // With 3 slots, the fifth call (count 4) returns index 1 and replaces the oldest window.
    WindowSlot &slot = m_slots[int(m_pushedCount % m_slotCount)];
    ++m_pushedCount;
    return slot;
}

QVector<QPointF> SignalAverager::computeAverage(const bool &recalculate)
{
    if (!recalculate || m_pushedCount == 0)
        return m_averageCurve;
    const quint64 used = std::min(m_pushedCount, m_slotCount);
    for (quint64 point = 0; point < m_windowLength; ++point) {
        double sum = 0.0;
        for (quint64 slot = 0; slot < used; ++slot) {
            const WindowSlot &window = m_slots.at(int(slot));
            if (point >= quint64(window.samples.size()))
                break;
            sum += m_slotContribution(window.sign, window.offset, used, m_windowLength,
                                      m_sampleAccessor(point, window.samples));
        }
        m_averageCurve[int(point)] = QPointF(m_positionMapper(double(point)), sum);
    }
    return m_averageCurve;
}

quint64 SignalAverager::getSlotCount() const
{
    return m_slotCount;
}

quint64 SignalAverager::getWindowLength() const
{
    return m_windowLength;
}

quint64 SignalAverager::getPushedCount() const
{
    return m_pushedCount;
}

} // namespace CommonDRELM::Calibration
