#pragma once

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <memory>

class QGridLayout;
class QLabel;
class QSpinBox;

namespace Utilities {
class BindingNotificationWrapper;
namespace Widgets {
class NumericLineEdit;
}
} // namespace Utilities

namespace LayoutElements::Debug {

// The four measurement parameters of a test set (gain index, trigger level, target voltage,
// sample time): written into the device's request context and shown from its response
// context, limited by the hardware's answer; the icon follows "set_measurement_parameter".
class Setup : public Shared::Layout::LayoutElementWidget,
              public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    Setup(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
          const Shared::Layout::Orientation &orientation);
    ~Setup() override;

    // Applies a response of "set_measurement_parameter" to the status icon.
    void updateStatus(const QString &response);

protected Q_SLOTS:
    void onHardwareParameter(const QString &hwParameter);
    void on_sbGain_valueChanged(int newGain);
    void on_sbTriggerLevel_valueChanged(int newTriggerLevel);

protected:
    void retranslateUi() override;

private:
    void setupForm();
    // Four rows of caption and control instead of two rows of two.
    void applyPortraitArrangement();
    void bindEdits();
    void bindResponses();
    void showStatus(const QString &icon);
    // <connection path>/protocol/<message>, on the connection read at construction.
    QString protocolPath(const char *message) const;

    QLabel *m_lblCaption = nullptr;
    QLabel *m_lblStatus = nullptr;
    QGridLayout *m_gridLayout = nullptr;
    QLabel *m_lblGain = nullptr;
    QSpinBox *m_sbGain = nullptr;
    QLabel *m_lblTriggerLevel = nullptr;
    QSpinBox *m_sbTriggerLevel = nullptr;
    QLabel *m_lblVoltage = nullptr;
    Utilities::Widgets::NumericLineEdit *m_wVoltage = nullptr;
    QLabel *m_lblSampleTime = nullptr;
    Utilities::Widgets::NumericLineEdit *m_wSampleTime = nullptr;

    QString m_connectionPath;
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_bindings;
};

} // namespace LayoutElements::Debug
