#pragma once

#include <CommonDRELM/Devices/PdDeviceChannelContextVisitor.h>
#include <Shared/Layout/LayoutElementWidget.h>

#include <memory>

namespace Ui {
class PDChannelCalibration;
}

namespace Utilities {
class NotificationWrapper;
}

namespace CommonDRELM::LayoutElements {

// The calibration panel of one PD channel: the automatic calibration of the channel's PD input
// (not on a UHF channel) and of the device's TV channel, and behind a check box their manual
// calibration. The TV parts follow the device's synchronisation source. Writes nothing itself.
class PDChannelCalibration : public Shared::Layout::LayoutElementWidget,
                             public CommonDRELM::Devices::PdDeviceChannelContextVisitor
{
    Q_OBJECT

public:
    PDChannelCalibration(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                         const Shared::Layout::Orientation &orientation);
    ~PDChannelCalibration() override;

protected:
    void retranslateUi() override;

private Q_SLOTS:
    void initializeUi() override;
    void on_chkManualCalibration_clicked(bool checked);

private:
    void synchronisationSourceChanged(const QString &text);

    std::unique_ptr<Ui::PDChannelCalibration> m_form;
    std::shared_ptr<Utilities::NotificationWrapper> m_synchronisationNotification;
};

} // namespace CommonDRELM::LayoutElements
