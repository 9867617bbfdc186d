#include "CloseDuringTest.h"

#include "StopConfirmation.h"

#include <LayoutElements/Measurement/Manual/ManualMeasurement.h>
#include <Widgets/DeviceElementFrame.h>

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Shared/Logging/Log.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <memory>

namespace LayoutElements::Measurement {

namespace {

QString CloseDuringTestText(const char *text)
{
    return QCoreApplication::translate("LayoutElements::Measurement::CloseDuringTest", text);
}

QString CloseDuringTestJson(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// True when the operator chose to close.
bool AskToCloseDuringTest(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                          qint32 &dialogOpen)
{
    dialogOpen = 1;
    std::unique_ptr<QMessageBox> box(Manual::MakeBox(
        visitor.getContext(), QMessageBox::Warning, CloseDuringTestText("Test running"),
        CloseDuringTestText("A test is running. Closing the program finishes the test and "
                            "switches the high voltage off. While this question is open, the "
                            "test goes on: a shot in progress goes on charging.")));
    const QString close = CloseDuringTestText("Close");
    const QString cancel = CloseDuringTestText("Cancel");
    box->setInformativeText(CloseDuringTestText("To finish the test and close the program, click "
                                                "'%1'.\nTo go on with the test, click '%2'.")
                                .arg(close, cancel));
    QPushButton *closeButton = Manual::AddBoxButton(*box, close, QMessageBox::AcceptRole);
    QPushButton *cancelButton = Manual::AddBoxButton(*box, cancel, QMessageBox::RejectRole);
    box->setDefaultButton(cancelButton);
    box->setEscapeButton(cancelButton);
    box->exec();
    return box->clickedButton() == closeButton;
}

// Finish (which starts the stop's confirmation), then a bounded wait, shown to the operator,
// until the test set has confirmed the stop and the switch-off; an unconfirmed stop is told
// before the program ends.
void FinishAndAwaitEnd(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                       StopConfirmation &confirmation, const std::function<void()> &finish)
{
    finish();
    if (confirmation.state() == StopConfirmation::Waiting) {
        std::unique_ptr<QMessageBox> box(
            Manual::MakeBox(visitor.getContext(), QMessageBox::Information,
                            CloseDuringTestText("Stopping the test"), confirmation.text()));
        box->setObjectName(QStringLiteral("closeWaitBox"));
        box->setStandardButtons(QMessageBox::NoButton);
        box->setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        const auto connection = QObject::connect(&confirmation, &StopConfirmation::stateChanged,
                                                 &loop, [&loop](int state) {
                                                     if (state != StopConfirmation::Waiting)
                                                         loop.quit();
                                                 });
        box->show();
        if (confirmation.state() == StopConfirmation::Waiting)
            loop.exec();
        QObject::disconnect(connection);
        box->hide();
    }
    if (confirmation.state() != StopConfirmation::Unconfirmed)
        return;
    MODULE_LOG().warning() << "ConfirmCloseDuringTest() the test set did not confirm the "
                              "stop and the high voltage off before the program closes";
    std::unique_ptr<QMessageBox> box(Manual::MakeBox(visitor.getContext(), QMessageBox::Warning,
                                                     CloseDuringTestText("Stop not confirmed"),
                                                     confirmation.text()));
    box->setInformativeText(CloseDuringTestText("The program closes now."));
    Manual::AddBoxButton(*box, CloseDuringTestText("OK"), QMessageBox::AcceptRole);
    box->exec();
}

} // namespace

void RequestStop(const CommonDRELM::Devices::DacDeviceContextVisitor &element)
{
    Manual::Write(Widgets::Frame::ProtocolPath(element, QStringLiteral("start_stop_measurement")),
                  CloseDuringTestJson({{QStringLiteral("type"), QStringLiteral("stop")}}));
}

void RequestHighVoltageOff(const CommonDRELM::Devices::DacDeviceContextVisitor &element)
{
    Manual::Write(Widgets::Frame::ProtocolPath(element, QStringLiteral("custom_dac_command")),
                  CloseDuringTestJson({{QStringLiteral("type"), QStringLiteral("switch_hv_off")},
                                       {QStringLiteral("value"), QStringLiteral("1")}}));
}

bool ConfirmCloseDuringTest(QObject &element, QObject &window,
                            const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                            qint32 &dialogOpen, StopConfirmation &confirmation,
                            const std::function<void()> &finish)
{
    // Where the window refuses every close, there is nothing to ask.
    const QVariant canClose = Widgets::Frame::ReadValue(visitor.getAttributePath(
        Shared::GuiContexts::Modules, QStringLiteral("main"), QStringLiteral("can_close")));
    if (canClose.isValid() && !canClose.toBool())
        return true;
    if (dialogOpen == 0) {
        const QPointer<QObject> self(&element);
        const bool closing = AskToCloseDuringTest(visitor, dialogOpen);
        if (!self)
            return true;
        dialogOpen = 0;
        if (!closing)
            return false;
    }
    // The window's other close questions (an open measurement file) are covered by this one.
    window.setProperty(CloseAnsweredDuringTestProperty, true);
    FinishAndAwaitEnd(visitor, confirmation, finish);
    return true;
}

} // namespace LayoutElements::Measurement
