#pragma once

namespace CommonDRELM::MeasurementLogic::ResultMasking {

// What a device step decided; a step that decided nothing yet holds 0.
enum StepResult { NEXT = 1, WAIT = 2, ABORT = 3, EXIT = 4, FAILED = 5 };

} // namespace CommonDRELM::MeasurementLogic::ResultMasking
