#pragma once

#include <CommonDRELM/DAC/SignalProcessing.h>
#include <CommonDRELM/Entries/Test/DacResultV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>

#include <memory>

namespace Analysis::Calculators {
class DacBaseStatisticsCalculator;
}

namespace Analysis::utils {

// The DAC result of one shot: its uuid, target voltage, zero crossings and offset, and, when
// the first period of its test voltage is found and its curve made, frequency, capacitance, damping
// and loss factor, the PD levels of that period and the period itself; then the statistics
// calculator (when given) records the shot with the time stamp at the index; otherwise a warning
// names the reason. Never null.
CommonDRELM::Entries::Test::DacResultV1Ptr
AnalyzeShot(const QString &shotUuid, const CommonDRELM::Entries::Test::ShotV1 &shot,
            const bool &offsetSwitch,
            const std::shared_ptr<Calculators::DacBaseStatisticsCalculator> &statisticsCalculator,
            const quint64 *timeStamp,
            const CommonDRELM::Analysis::AnalysisFirstPeriodDetectionMode &detectionMode,
            const int *updateIndex);

} // namespace Analysis::utils
