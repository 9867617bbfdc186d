#include "CloseDuringTest.h"

#include <LayoutElements/AdvancedMode/ManualMeasurement.h>
#include <Widgets/DeviceElementFrame.h>

#include <DacUtils/DeletedLater.h>
#include <Measurement/StepTypes/utils/ProtocolAnswer.h>

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Shared/Logging/Log.h>

#include <Utilities/NotificationWrapper.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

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
                            "switches the high voltage off.")));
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

// Finish, then, while connected, a bounded wait until the test set has answered the stop and the
// switch-off. The program ends before a sequence could end a shot in flight: the test set is
// told to stop, then to switch high voltage off. Each answer replaces the request in its
// attribute.
void FinishAndAwaitEnd(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor, bool connected,
                       const std::function<void()> &finish)
{
    // Without a connection nothing can be sent; the program ends at once.
    if (!connected) {
        finish();
        return;
    }
    const auto answered = [](const QString &path) {
        const auto heard = std::make_shared<bool>(false);
        const auto watcher =
            DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(path, true, true);
        watcher->connectUpdateHandler<QVariant>([heard](const QVariant &value) {
            *heard =
                *heard || ::Measurement::StepTypes::utils::ProtocolAnswerObject(value).contains(
                              QStringLiteral("status"));
        });
        return std::make_pair(watcher, heard);
    };
    const QString stopPath =
        Widgets::Frame::ProtocolPath(visitor, QStringLiteral("start_stop_measurement"));
    const auto stopped = answered(stopPath);
    const auto switchedOff =
        answered(Widgets::Frame::ProtocolPath(visitor, QStringLiteral("custom_dac_command")));
    Manual::Write(stopPath,
                  CloseDuringTestJson({{QStringLiteral("type"), QStringLiteral("stop")}}));
    finish();
    const auto ended = [&] { return *stopped.second && *switchedOff.second; };
    QElapsedTimer waited;
    waited.start();
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (ended() || waited.elapsed() > 10000)
            loop.quit();
    });
    poll.start();
    loop.exec();
    if (!ended())
        MODULE_LOG().warning() << "ConfirmCloseDuringTest() the test set did not confirm the "
                                  "stop and the high voltage off before the program closes";
}

} // namespace

void RequestHighVoltageOff(const CommonDRELM::Devices::DacDeviceContextVisitor &element)
{
    Manual::Write(Widgets::Frame::ProtocolPath(element, QStringLiteral("custom_dac_command")),
                  CloseDuringTestJson({{QStringLiteral("type"), QStringLiteral("switch_hv_off")},
                                       {QStringLiteral("value"), QStringLiteral("1")}}));
}

bool ConfirmCloseDuringTest(QObject &element,
                            const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                            qint32 &dialogOpen, bool connected, const std::function<void()> &finish)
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
    FinishAndAwaitEnd(visitor, connected, finish);
    return true;
}

} // namespace LayoutElements::Measurement
