#pragma once

#include <Ambrisk/StepTypes/Interfaces/StepContextInterface.h>

#include <QMap>
#include <QPointer>
#include <QWidget>

namespace Ambrisk::StepTypes::Interfaces {

// What a step type receives for one run of a step.
struct StepExecutionContainer
{
    // The widget that the caller of the execution handed in; null when none or gone.
    QPointer<QWidget> parentWidget;
    // The result of the previous step.
    QString input;
    QMap<QString, QVariant> typeParameters;
    StepContextInterface::Ptr stepContext;
    QString stepName;
    QString sequenceName;
};

} // namespace Ambrisk::StepTypes::Interfaces
