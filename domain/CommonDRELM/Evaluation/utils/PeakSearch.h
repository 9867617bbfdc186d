#pragma once

// The search state and step that both peak detectors share.
namespace CommonDRELM::Evaluation::utils {

template<typename Value, typename Position, typename Count> struct PeakSearch
{
    Value triggerLevel;
    Count searchTime;
    Value peakLevel;
    Position peakPosition;
    Count counter;
    Value runningMaximum;
    bool searching;

    // A sample larger in magnitude than the running maximum (re)starts the search; the peak is
    // confirmed searchTime samples later and the running maximum returns to the trigger level.
    template<typename Magnitude>
    bool detect(const Value &value, const Position &position, const Magnitude &magnitude)
    {
        if (magnitude(value) > magnitude(runningMaximum)) {
            counter = 0;
            runningMaximum = value;
            searching = true;
            peakPosition = position;
        } else if (!searching) {
            return false;
        }
        if (counter < searchTime) {
            ++counter;
            return false;
        }
        peakLevel = runningMaximum;
        runningMaximum = triggerLevel;
        searching = false;
        return true;
    }
};

} // namespace CommonDRELM::Evaluation::utils
