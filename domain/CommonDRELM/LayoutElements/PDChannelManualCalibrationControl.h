#pragma once

#include <CommonDRELM/Devices/PdDeviceChannelContextVisitor.h>
#include <Shared/Layout/LayoutElementWidget.h>

#include <memory>

class QLabel;

namespace Ui {
class PDChannelManualCalibrationControl;
}

namespace Utilities {
class NotificationWrapper;
}

namespace CommonDRELM::LayoutElements {

// A calibration factor entered by hand: of a PD channel's input, with the two time constants of
// its Qiec evaluation ("PDChannelManualCalibrationControl"), or of the device's TV channel
// ("TVChannelManualCalibrationControl"). The edits show the stored values; only what the
// operator enters or sets is written. Read-only on a replay device, which shows in place of the
// factor that the channel is not calibrated when the recording holds no factor or says so.
class PDChannelManualCalibrationControl : public Shared::Layout::LayoutElementWidget,
                                          public CommonDRELM::Devices::PdDeviceChannelContextVisitor
{
    Q_OBJECT

public:
    PDChannelManualCalibrationControl(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                      const Shared::Layout::Orientation &orientation);
    ~PDChannelManualCalibrationControl() override;

protected:
    void retranslateUi() override;

private Q_SLOTS:
    void initializeUi() override;
    void on_btnSetManualCalibration_clicked();
    void on_btnSetTauValues_clicked();
    void on_btnResetTauValuesToDefault_clicked();

private:
    enum CalibrationKind : int { NoCalibration = 0, TvCalibration = 1, PdCalibration = 2 };

    void initializePdCalibration();
    void initializeTvCalibration();
    // Binds the factor edit below the calibration node and follows status and factor there.
    void initializeCalibration(const CalibrationKind &kind,
                               const Shared::GuiContexts::ReaderInterface::ConstPtr &node);
    void initializeEvaluationContainer();
    QString getCalibrationFactorPath() const;
    QString tauPath(const QString &name) const;
    void onCalibrationStatusChanged(const QString &status);
    void onCalibrationFactorChanged(const double &factor);
    // The factor's edit, or on a replay without a calibration the words that it has none.
    void showFactorOrItsAbsence();

    std::unique_ptr<Ui::PDChannelManualCalibrationControl> m_form;
    Devices::PdDeviceChannelEvaluationContextVisitor m_evaluation;
    int m_calibrationKind = NoCalibration;
    int m_calibrationStatus = 0;
    double m_calibrationFactor = 0.0;
    QLabel *m_notCalibrated = nullptr;
    std::shared_ptr<Utilities::NotificationWrapper> m_statusNotification;
    std::shared_ptr<Utilities::NotificationWrapper> m_factorNotification;
};

} // namespace CommonDRELM::LayoutElements
