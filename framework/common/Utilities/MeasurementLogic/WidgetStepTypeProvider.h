#pragma once

#include <Utilities/MeasurementLogic/EventLoopStepTypeProvider.h>
#include <Utilities/MeasurementLogic/WidgetStepTypeUiHolder.h>

#include <functional>
#include <memory>

namespace Utilities::MeasurementLogic {

// A step type that opens its widget under the execution's parent widget and ends with the
// result the widget reports when it closes.
class QUENBY_EXPORT WidgetStepTypeProvider : public EventLoopStepTypeProvider
{
    Q_OBJECT

public:
    using UiCreator = WidgetStepTypeUiHolder::UiCreator;
    using Validator = std::function<bool(const StepExecutionContainer &)>;

    WidgetStepTypeProvider(const UiCreator &uiCreator, const Validator &validator);
    ~WidgetStepTypeProvider() override;

private Q_SLOTS:
    virtual void onWidgetOpened(QWidgetPtr widget);
    virtual void onWidgetClosed(QString strResult);

private:
    bool executeStepInternal(const StepExecutionContainer &container) override;
    // False without a validator.
    virtual bool validateStepExecutionContainer(const StepExecutionContainer &container);

    UiCreator m_uiCreator;
    Validator m_validator;
    std::shared_ptr<WidgetStepTypeUiHolder> m_holder;
};

} // namespace Utilities::MeasurementLogic
