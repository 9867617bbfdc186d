#pragma once

#include <Utilities/FrameworkVisitor.h>

#include <Ambrisk/StepTypes/Interfaces/StepContextInterface.h>

#include <QStringList>
#include <QVariant>

#include <memory>

namespace Ambrisk::ExecutionContexts::Interfaces {
class ExecutionContextInterface;
}

namespace Utilities::MeasurementLogic {

// What a running step needs of its execution: its execution context, whether an abort was
// requested, and its data by scope.
class QUENBY_EXPORT StepContextVisitor : public Utilities::FrameworkVisitor
{
public:
    using Scope = Ambrisk::StepTypes::Interfaces::StepContextInterface::Scope;
    using StepContextPtr = std::shared_ptr<Ambrisk::StepTypes::Interfaces::StepContextInterface>;

    explicit StepContextVisitor(const StepContextPtr &stepContext);
    StepContextVisitor(const StepContextVisitor &other);
    StepContextVisitor &operator=(const StepContextVisitor &other);
    ~StepContextVisitor() override;

    // Null when the step's global "execution_context_path" names no execution context.
    std::shared_ptr<Ambrisk::ExecutionContexts::Interfaces::ExecutionContextInterface>
    getExecutionContext() const;
    // True as well when the execution context or the configuration cannot be found.
    bool isExecutionAbortRequested() const;

    bool setValue(const Scope &scope, const QString &name, const QVariant &value);
    bool setValue(const Scope &scope, const QStringList &nameElements, const QVariant &value);

private:
    AppConfigPtr configuration() const;
    QString readText(const Scope &scope, const QString &name) const;

    StepContextPtr m_stepContext;
};

} // namespace Utilities::MeasurementLogic
