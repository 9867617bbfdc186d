#pragma once

#include <Shared/Export.h>

#include <Ambrisk/StepTypes/Interfaces/StepExecutionContainer.h>

#include <QWidget>

namespace Utilities::MeasurementLogic {

// The widget of a step: it carries the step's container and the result it reports, and closes
// itself when the result is set.
class QUENBY_EXPORT WidgetStepTypeUi : public QWidget
{
    Q_OBJECT

public:
    using StepExecutionContainer = Ambrisk::StepTypes::Interfaces::StepExecutionContainer;

    explicit WidgetStepTypeUi(QWidget *parent = nullptr);
    ~WidgetStepTypeUi() override;

    virtual QString getResult() const;
    virtual void setStepExecutionContext(const StepExecutionContainer &container);
    StepExecutionContainer getStepExecutionContext() const;

protected:
    // Stores the result and closes the widget; what close() returned.
    bool setResult(const QString &result);

private:
    QString m_result;
    StepExecutionContainer m_stepExecutionContext;
};

} // namespace Utilities::MeasurementLogic
