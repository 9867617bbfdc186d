#pragma once

#include <QString>

namespace MeasurementLogicTesting {

// The JSON text of a container of the given name with one sequence "main" of the given steps
// (JSON text of the "steps" object) and variables, starting at the given step, followed by the
// further sequences (JSON text of name: sequence).
inline QString SequenceContainerJson(const QString &name, const QString &startingStep,
                                     const QString &steps, const QString &variables,
                                     const QString &furtherSequences)
{
    QString sequences =
        QStringLiteral(R"("main": { "startingStep": "%1", "variables": %2, "steps": %3 })")
            .arg(startingStep, variables, steps);
    if (!furtherSequences.isEmpty())
        sequences += QStringLiteral(", ") + furtherSequences;
    return QStringLiteral(R"({ "name": "%1", "sequences": { %2 } })").arg(name, sequences);
}

} // namespace MeasurementLogicTesting
