#pragma once

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <memory>

namespace Ui {
class Setup;
}

namespace Utilities {
class BindingNotificationWrapper;
}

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
    // Four rows of caption and control instead of two rows of two.
    void applyPortraitArrangement();
    void bindEdits();
    void bindResponses();
    void showStatus(const QString &icon);
    // <connection path>/protocol/<message>, on the connection read at construction.
    QString protocolPath(const char *message) const;

    std::unique_ptr<::Ui::Setup> ui;

    QString m_connectionPath;
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_bindings;
};

} // namespace LayoutElements::Debug
