#pragma once

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <QString>
#include <QStringList>

#include <memory>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTextBrowser;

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
    void buildForm();
    QWidget *addCheckPage(const char *pageName, QCheckBox *&box, const char *boxName,
                          const char *labelName);
    void buildParameterPage();
    void buildCustomPage();
    void setParameter(const QString &keyPrefix);
    void insertOutput(const QStringList &lines);

    std::unique_ptr<Widgets::Frame::ProtocolMessage> m_message;

    QComboBox *m_cbDebugType = nullptr;
    QLabel *m_lblDebugContent = nullptr;
    QPushButton *m_sendDebugCommand = nullptr;
    QStackedWidget *m_swDebugTypePages = nullptr;
    QCheckBox *m_selectI2CDebug = nullptr;
    QCheckBox *m_selectRebootDebug = nullptr;
    QCheckBox *m_selectVoltageDebug = nullptr;
    QCheckBox *m_selectTriggerDebug = nullptr;
    QLineEdit *m_edtParameterDebug = nullptr;
    QGridLayout *m_gridLayout = nullptr;
    QLabel *m_lblCustomNote = nullptr;
    QLineEdit *m_edtCustom = nullptr;
    QPushButton *m_pbCustom = nullptr;
    QListWidget *m_lwTemplate = nullptr;
    QTextBrowser *m_tbCommandOutput = nullptr;
    QPushButton *m_btnClearOutput = nullptr;
};

} // namespace LayoutElements::Debug
