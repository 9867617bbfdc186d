#pragma once

#include <Ambrisk/StepTypes/Interfaces/StepExecutionContainer.h>

#include <QPointer>
#include <QString>
#include <QWidget>

namespace StepTypePlugins::Fennick {

// Where a step reports how far it has come: the widget that the execution's parent widget names
// in its property "SequenceTableViewInnerPtr", reached by a queued call of its method
// "setProgressBar(int,QString,QString)". Silent unless the host provides both. The target is
// kept from one execution to the next.
class StepProgress
{
public:
    // Takes the target and the names from a container with a living parent widget; otherwise
    // the previous execution's target stays.
    void
    captureProgressTarget(const Ambrisk::StepTypes::Interfaces::StepExecutionContainer &container);
    void reportProgress(int percent) const;
    bool hasProgressWidget() const;

private:
    QPointer<QWidget> m_progressWidget;
    QString m_stepName;
    QString m_sequenceName;
};

} // namespace StepTypePlugins::Fennick
