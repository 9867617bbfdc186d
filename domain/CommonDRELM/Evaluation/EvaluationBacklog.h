#pragma once

#include <QAtomicInt>
#include <QString>

#include <memory>

namespace CommonDRELM::Evaluation {

// Periods handed to the evaluation of one device and not yet evaluated by each of its channel
// processors, counted once per processor. A replay that runs as fast as possible hands on its
// next periods only when this is down to zero, so no queue of the evaluation overflows.
using EvaluationBacklogCounter = std::shared_ptr<QAtomicInt>;

// The counter of the device, one per identification for the process's lifetime.
EvaluationBacklogCounter EvaluationBacklogOf(const QString &deviceIdentification);

} // namespace CommonDRELM::Evaluation
