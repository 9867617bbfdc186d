/*
 * Carries a step's container and result as members of the widget, for its creator to fill and its
 * holder to read.
 */
#include "WidgetStepTypeUi.h"

namespace Utilities::MeasurementLogic {

WidgetStepTypeUi::WidgetStepTypeUi(QWidget *parent) : QWidget(parent), m_result(QLatin1String(""))
{}

WidgetStepTypeUi::~WidgetStepTypeUi() = default;

QString WidgetStepTypeUi::getResult() const
{
    return m_result;
}

void WidgetStepTypeUi::setStepExecutionContext(const StepExecutionContainer &container)
{
    m_stepExecutionContext = container;
}

WidgetStepTypeUi::StepExecutionContainer WidgetStepTypeUi::getStepExecutionContext() const
{
    return m_stepExecutionContext;
}

bool WidgetStepTypeUi::setResult(const QString &result)
{
    // Stored before close(), because WidgetStepTypeUiHolder reads getResult() while the close
    // event is being delivered.
    m_result = result;
    return close();
}

} // namespace Utilities::MeasurementLogic
