#pragma once

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <QString>
#include <QStringList>

#include <memory>

namespace Ui {
class CustomCommand;
}

namespace Widgets::Frame {
class ProtocolMessage;
}

namespace LayoutElements::Debug {

// The service user's debug page: sends one debug command (a type and a text value) at a time
// with "custom_dac_command" and lists what it sent and every answer.
class CustomCommand : public Shared::Layout::LayoutElementWidget,
                      public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    CustomCommand(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                  const Shared::Layout::Orientation &orientation);
    ~CustomCommand() override;

    // The type identifier of a combo-box index; empty outside the table.
    static QString DebugTypeIdentifier(const int &index);
    static const QStringList &CommandTemplates();

private Q_SLOTS:
    void on_sendDebugCommand_clicked();
    void on_pbVoltageOffset_clicked();
    void on_pbTempSensors_clicked();
    void on_pbHumidity_clicked();
    void on_pbPressure_clicked();
    void on_pbCustom_clicked();
    void on_pbHumidityVoltageFactor_clicked();
    void on_pbTemperatureVoltageFactor_clicked();
    void on_pbPressureVoltageFactor_clicked();
    void on_pbSetGainFactors_clicked();
    void on_pbSetMaxVoltage_clicked();
    void on_pbSetMaxVoltagePercentage_clicked();
    void on_pbSetAllowedNoise_clicked();
    void on_btnClearOutput_clicked();
    void onCustomCommandChanged();
    void on_lwTemplate_currentTextChanged(const QString &currentText);
    void on_cbDebugType_currentIndexChanged(int index);

protected:
    void retranslateUi() override;

private:
    void setParameter(const QString &keyPrefix);
    void insertOutput(const QStringList &lines);

    std::unique_ptr<::Ui::CustomCommand> ui;
    std::unique_ptr<Widgets::Frame::ProtocolMessage> m_message;
    // Sent requests that ask the test set to run a program and await the device link's
    // refusal.
    int m_programRequests = 0;
};

} // namespace LayoutElements::Debug
