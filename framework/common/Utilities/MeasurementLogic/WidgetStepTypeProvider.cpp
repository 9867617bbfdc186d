/*
 * Runs a step by opening its widget through a WidgetStepTypeUiHolder and ends it with setResult
 * when the holder reports a close or a failed opening. executeStepInternal only starts this: true
 * means that the opening was requested, and the result follows by signal.
 */
#include "WidgetStepTypeProvider.h"

#include <QThread>

namespace Utilities::MeasurementLogic {

namespace {

// The holder lives in the GUI thread once its widget is open: it is deleted in its own thread.
void WidgetStepTypeProviderReleaseHolder(WidgetStepTypeUiHolder *holder)
{
    if (holder->thread() == QThread::currentThread())
        delete holder;
    else
        holder->deleteLater();
}

} // namespace

WidgetStepTypeProvider::WidgetStepTypeProvider(const UiCreator &uiCreator,
                                               const Validator &validator)
    : m_uiCreator(uiCreator), m_validator(validator)
{}

WidgetStepTypeProvider::~WidgetStepTypeProvider() = default;

void WidgetStepTypeProvider::onWidgetOpened(QWidgetPtr)
{}

void WidgetStepTypeProvider::onWidgetClosed(QString strResult)
{
    setResult(strResult, true);
}

bool WidgetStepTypeProvider::executeStepInternal(const StepExecutionContainer &container)
{
    // The refusals come before a holder is made, so a false return leaves m_holder as it was.
    if (!validateStepExecutionContainer(container) || !m_uiCreator)
        return false;
    if (!container.parentWidget)
        return false;

    // Made in the calling thread, which is what allows the holder to move itself to the GUI
    // thread. A holder from an earlier run is released by this assignment.
    m_holder = std::shared_ptr<WidgetStepTypeUiHolder>(
        new WidgetStepTypeUiHolder(container.parentWidget), WidgetStepTypeProviderReleaseHolder);
    // Connected before the opening, since a holder already in the GUI thread signals before
    // openWidgetStepTypeUi returns. Direct connections run the slots in the emitting thread, so
    // setResult can be called from the GUI thread.
    connect(m_holder.get(), &WidgetHolder::widgetOpened, this,
            &WidgetStepTypeProvider::onWidgetOpened, Qt::DirectConnection);
    connect(m_holder.get(), &WidgetStepTypeUiHolder::widgetClosed, this,
            &WidgetStepTypeProvider::onWidgetClosed, Qt::DirectConnection);
    // A widget that cannot be opened would leave the step waiting for ever.
    connect(
        m_holder.get(), &WidgetHolder::widgetOpenFailed, this,
        [this]() { setResult(QStringLiteral("ERROR"), true); }, Qt::DirectConnection);
    m_holder->openWidgetStepTypeUi(container, m_uiCreator);
    return true;
}

bool WidgetStepTypeProvider::validateStepExecutionContainer(const StepExecutionContainer &container)
{
    return m_validator && m_validator(container);
}

} // namespace Utilities::MeasurementLogic
