#pragma once

#include <QMetaType>

namespace CommonDRELM::Evaluation {

// What the device evaluator signals to its device processors.
enum DeviceEvaluatorEvent : int {
    // No voltage scope has arrived for longer than the time-out.
    VoltageScopeTimeout = 0
};

} // namespace CommonDRELM::Evaluation

Q_DECLARE_METATYPE(CommonDRELM::Evaluation::DeviceEvaluatorEvent)
