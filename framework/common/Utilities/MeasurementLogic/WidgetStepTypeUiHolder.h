#pragma once

#include <Utilities/MeasurementLogic/WidgetHolder.h>
#include <Utilities/MeasurementLogic/WidgetStepTypeUi.h>

namespace Utilities::MeasurementLogic {

// A holder of a step's widget that reports the widget's result once it is closed (or an empty
// result when it is destroyed without closing).
class QUENBY_EXPORT WidgetStepTypeUiHolder : public WidgetHolder
{
    Q_OBJECT

public:
    using StepExecutionContainer = Ambrisk::StepTypes::Interfaces::StepExecutionContainer;
    using UiCreator = std::function<WidgetStepTypeUi *(const StepExecutionContainer &)>;

    explicit WidgetStepTypeUiHolder(QWidget *hostWidget);
    ~WidgetStepTypeUiHolder() override;

    void openWidgetStepTypeUi(const StepExecutionContainer &container, const UiCreator &creator);

    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    void widgetClosed(QString result);

private:
    // The widget whose end was reported; a widget reports once, so a later destruction cannot
    // replace the result of its close.
    QPointer<QWidget> m_reportedWidget;
};

} // namespace Utilities::MeasurementLogic
