#pragma once

#include <CommonDRELM/Evaluation/utils/PeakSearch.h>
#include <CommonDRELM/Export.h>

#include <QtGlobal>

namespace CommonDRELM::Evaluation::utils {

// Finds the extremes of a stream of integer samples whose magnitude exceeds a trigger level.
// A sample larger in magnitude than the running maximum starts or restarts a search; the peak is
// confirmed once searchTime further samples have not exceeded it (on the same sample when the
// search time is 0), and the running maximum returns to the trigger level.
class TRASTOR_EXPORT IntegerPeakDetector
{
public:
    IntegerPeakDetector(const qint64 &triggerLevel, const quint64 &searchTime);
    virtual ~IntegerPeakDetector();
    IntegerPeakDetector(const IntegerPeakDetector &other);
    IntegerPeakDetector &operator=(const IntegerPeakDetector &other);

    // True when this sample confirms a peak; getPeakLevel() and getPeakPosition() then name it.
    bool detectPeak(const qint64 &value, const quint64 &position);

    qint64 getPeakLevel() const;
    // The position of the maximum of the current or the last search.
    quint64 getPeakPosition() const;
    qint64 getTriggerLevel() const;
    quint64 getSearchTime() const;

    // Stores the magnitude.
    void setTriggerLevel(const qint64 &triggerLevel);
    void setSearchTime(const quint64 &searchTime);

private:
    PeakSearch<qint64, quint64, quint64> m_search{0, 0, 0, 0, 0, 0, false};
};

} // namespace CommonDRELM::Evaluation::utils
