#pragma once

namespace CommonDRELM::Analysis {

// What a calibration analysis starts from; 0 is no source.
enum CalibrationAnalysisSourceType : int {
    CalibrationAnalysisSourceNone = 0,
    CalibrationAnalysisSourceShot = 1,
    CalibrationAnalysisSourceTdr = 2,
    CalibrationAnalysisSourcePd = 3
};

// What a calibration analysis produces; 0 is no destination.
enum CalibrationAnalysisDestinationType : int {
    CalibrationAnalysisDestinationNone = 0,
    CalibrationAnalysisDestinationTdr = 1,
    CalibrationAnalysisDestinationPd = 2
};

} // namespace CommonDRELM::Analysis
