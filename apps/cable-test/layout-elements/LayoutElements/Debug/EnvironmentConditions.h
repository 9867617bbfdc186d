#pragma once

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <memory>

namespace Ui {
class EnvironmentConditions;
}

namespace Utilities {
class BindingNotificationWrapper;
}

namespace LayoutElements::Debug {

// Pressure, humidity and temperature as the keep-alive status publishes them for the device,
// and whether its last environment query succeeded. Sends nothing.
class EnvironmentConditions : public Shared::Layout::LayoutElementWidget,
                              public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    EnvironmentConditions(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                          const Shared::Layout::Orientation &orientation);
    ~EnvironmentConditions() override;

private Q_SLOTS:
    void on_btnToggle_clicked(bool checked);

protected:
    void retranslateUi() override;

private:
    void onEnvironmentValueChanged(const QString &name, const QString &value);

    std::shared_ptr<Utilities::BindingNotificationWrapper> m_bindings;
    std::unique_ptr<::Ui::EnvironmentConditions> ui;
};

} // namespace LayoutElements::Debug
