#pragma once

#include <CommonDRELM/Evaluation/utils/PeakSearch.h>
#include <QtGlobal>

namespace CommonDRELM::Evaluation::utils {

// The floating-point form of IntegerPeakDetector: finds the extremes of a sample stream whose
// magnitude exceeds a trigger level and confirms each once searchTime further samples have not
// exceeded it.
class PeakDetector
{
public:
    PeakDetector(const double &triggerLevel, const quint32 &searchTime);
    virtual ~PeakDetector();
    PeakDetector(const PeakDetector &other);
    PeakDetector &operator=(const PeakDetector &other);

    // True when this sample confirms a peak; getPeakLevel() and getPeakPosition() then name it.
    bool detectPeak(const double &value, const double &position);

    double getPeakLevel() const;
    // The position of the maximum of the current or the last search.
    double getPeakPosition() const;
    double getTriggerLevel() const;
    quint32 getSearchTime() const;

    // Stores the magnitude; an idle detector compares against the earlier level until its next
    // confirmation.
    void setTriggerLevel(const double &triggerLevel);
    void setSearchTime(const quint32 &searchTime);

private:
    PeakSearch<double, double, quint32> m_search{0.0, 0, 0.0, 0.0, 0, 0.0, false};
};

} // namespace CommonDRELM::Evaluation::utils
