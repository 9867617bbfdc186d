#include "WaitGui.h"

#include <StepTypePlugins/Fennick/Duration.h>
#include <StepTypePlugins/Fennick/Widgets/WaitDialog.h>

#include <Shared/Logging/Log.h>

#include <Utilities/MeasurementLogic/StepTypeSelfRegistration.h>

#include <QTimer>

namespace StepTypePlugins::Fennick {
namespace {

const Utilities::MeasurementLogic::StepTypeSelfRegistration<WaitGui> WaitGuiRegistration(
    {QStringLiteral("fennick.gui.wait")},
    Shared::Singleton<Utilities::MeasurementLogic::StepTypeRegistrationInstance>::getInstance());

} // namespace

WaitGui::WaitGui()
{
    DeclareDurationStep(*this);
}

WaitGui::~WaitGui() = default;

QRegExp WaitGui::getParameterRegExp(const QString &parameterName) const
{
    return DurationParameterRegExp(parameterName, Q_FUNC_INFO);
}

bool WaitGui::executeStepInternal(
    const Ambrisk::StepTypes::Interfaces::StepExecutionContainer &container)
{
    if (!ReadDuration(container, m_duration))
        return false;
    const QPointer<QWidget> parentWidget = container.parentWidget;
    if (!parentWidget)
        return false;
    m_progress.captureProgressTarget(container);

    ++m_execution;
    m_waiting = true;
    // The holder lives in the GUI thread once it has opened the dialog: it is deleted there.
    m_widgetHolder = std::shared_ptr<Utilities::MeasurementLogic::WidgetHolder>(
        new Utilities::MeasurementLogic::WidgetHolder(parentWidget),
        [](Utilities::MeasurementLogic::WidgetHolder *holder) { holder->deleteLater(); });
    connect(m_widgetHolder.get(), &Utilities::MeasurementLogic::WidgetHolder::widgetOpened, this,
            &WaitGui::onWidgetOpened, Qt::DirectConnection);
    const int execution = m_execution;
    connect(m_widgetHolder.get(), &Utilities::MeasurementLogic::WidgetHolder::widgetOpenFailed,
            this, [this, execution] { onDialogLost(execution); });
    // An aborted execution closes the dialog and ends the wait.
    m_interruptionWatch.start(this, [this] {
        m_widgetHolder.reset();
        finishResult(QDialog::Rejected);
    });
    m_widgetHolder->openWidgetWithCreator([] { return new Widgets::WaitDialog(); });
    return true;
}

void WaitGui::onWidgetOpened(Utilities::MeasurementLogic::QWidgetPtr widget)
{
    auto *dialog = qobject_cast<Widgets::WaitDialog *>(widget.data());
    if (!dialog)
        return;
    connect(dialog, &QDialog::finished, this, &WaitGui::finishResult);
    connect(dialog, &Widgets::WaitDialog::countDownUpdated, this, &WaitGui::udpateProgressBar);
    // A dialog that goes before it finished (with its parent widget) must not leave the step
    // waiting for ever, nor one that could not be opened.
    const int execution = m_execution;
    connect(dialog, &QObject::destroyed, this, [this, execution] { onDialogLost(execution); });
    dialog->startCountDown(m_duration);
}

void WaitGui::onDialogLost(int execution)
{
    if (!m_waiting || execution != m_execution)
        return;
    m_waiting = false;
    m_interruptionWatch.stop();
    MODULE_LOG().critical() << Q_FUNC_INFO << " wait dialog not shown or gone without a result";
    setResult(QStringLiteral("ERROR"), true);
}

void WaitGui::finishResult(int result)
{
    // One result per execution: a dialog that finishes after the wait has ended changes nothing.
    if (!m_waiting)
        return;
    m_waiting = false;
    m_interruptionWatch.stop();
    QString text;
    switch (result) {
    case QDialog::Accepted:
        text = QStringLiteral("SUCCESS");
        break;
    case QDialog::Rejected:
        text = QStringLiteral("ABORTED");
        break;
    default:
        text = QStringLiteral("UNKOWN");
        break;
    }
    setResult(text, true);
}

void WaitGui::udpateProgressBar(int remainingtimeInProcent)
{
    m_progress.reportProgress(remainingtimeInProcent);
}

} // namespace StepTypePlugins::Fennick
