#pragma once

#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>
#include <CommonDRELM/Export.h>

#include <QPointF>
#include <QVector>

#include <functional>

namespace CommonDRELM::Calibration {

// The last few sample windows of successive shots in a ring, averaged point by point. Three
// hooks read a sample, map a point index to its x value and weigh one window's value.
class TRASTOR_EXPORT SignalAverager
{
public:
    using SampleData = Entries::Results::Space2D::SampleData;
    using SampleAccessor =
        std::function<double(const quint64 &index, const QVector<SampleData> &window)>;
    using PositionMapper = std::function<double(const double &index)>;
    using SlotContribution =
        std::function<double(const double &sign, const double &offset, const quint64 &rowsUsed,
                             const quint64 &length, const double &value)>;

    struct WindowSlot
    {
        double sign = 0.0;
        double offset = 0.0;
        QVector<SampleData> samples;
    };

    // Without a contribution hook a window adds (value - offset) x sign / rowsUsed.
    SignalAverager(const quint64 &depth, const quint64 &length,
                   const SampleAccessor &sampleAccessor, const PositionMapper &positionMapper,
                   const SlotContribution &slotContribution = SlotContribution());

    // Non-zero values replace depth and length; the ring restarts either way.
    void reconfigure(const quint64 &depth, const quint64 &length);
    // The slot to fill next; slots are written in order and wrap around.
    WindowSlot &nextSlot();
    // The average over the slots in use, recomputed when asked for and a window was added.
    QVector<QPointF> computeAverage(const bool &recalculate);

    quint64 getSlotCount() const;
    quint64 getWindowLength() const;
    quint64 getPushedCount() const;

private:
    quint64 m_slotCount = 0;
    quint64 m_windowLength = 0;
    quint64 m_pushedCount = 0;
    QVector<WindowSlot> m_slots;
    QVector<QPointF> m_averageCurve;
    SampleAccessor m_sampleAccessor;
    PositionMapper m_positionMapper;
    SlotContribution m_slotContribution;
};

} // namespace CommonDRELM::Calibration
