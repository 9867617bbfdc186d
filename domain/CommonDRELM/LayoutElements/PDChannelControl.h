#pragma once

#include <CommonDRELM/Devices/PdDeviceChannelContextVisitor.h>
#include <CommonDRELM/Hardware/Hardware.h>
#include <Shared/Layout/LayoutElementWidget.h>

#include <memory>

namespace Ui {
class PDChannelControl;
}

namespace Utilities {
class BindingNotificationWrapper;
}

namespace CommonDRELM::LayoutElements {

// Status of one PD channel: the calibration of its PD input and of the device's TV channel and
// whether the device measures, with buttons that switch the layout to the channel's calibration
// entry. Writes nothing but that entry.
class PDChannelControl : public Shared::Layout::LayoutElementWidget,
                         public CommonDRELM::Devices::PdDeviceChannelContextVisitor
{
    Q_OBJECT

public:
    PDChannelControl(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                     const Shared::Layout::Orientation &orientation);
    ~PDChannelControl() override;

protected:
    void initializeUi() override;
    void retranslateUi() override;

private Q_SLOTS:
    void on_btnGoToCalibration_clicked();

private:
    void onCalibrationFactorChanged(const QString &kind, const double &factor);
    void onCalibrationStatusChanged(const QString &kind, const QString &status);
    void onMeasurementActiveChanged(const bool &active);
    void synchronisationSourceChanged(const QString &source);
    void refreshCalibrationInformation();
    void refreshMeasurementInformation();
    void updateCalibrationStatusCaption();
    Hardware::SynchronisationSource getSynchronisationSource() const;
    QString devicePath(const QStringList &elements) const;

    std::unique_ptr<Ui::PDChannelControl> m_form;
    bool m_uhfChannel = false;
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_bindings;
    int m_pdCalibrationStatus = 0;
    double m_pdCalibrationFactor = 0;
    int m_tvCalibrationStatus = 0;
    double m_tvCalibrationFactor = 0;
    bool m_measurementActive = false;
};

} // namespace CommonDRELM::LayoutElements
