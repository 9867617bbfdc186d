#pragma once

#include <CommonDRELM/Devices/PdDeviceChannelContextVisitor.h>
#include <Shared/Layout/LayoutElementWidget.h>

#include <memory>

namespace Ui {
class PDChannelCalibrationControl;
}

namespace Utilities {
class NotificationWrapper;
}

namespace CommonDRELM::LayoutElements {

// Runs the automatic calibration of a PD channel's input ("PDChannelCalibrationControl") or of
// the device's TV channel ("TVChannelCalibrationControl"): the operator enters the target and
// asks for the calibration; the element shows the status and factor the device reports.
class PDChannelCalibrationControl : public Shared::Layout::LayoutElementWidget,
                                    public CommonDRELM::Devices::PdDeviceChannelContextVisitor
{
    Q_OBJECT

public:
    PDChannelCalibrationControl(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                const Shared::Layout::Orientation &orientation);
    ~PDChannelCalibrationControl() override;

protected:
    void retranslateUi() override;

private Q_SLOTS:
    void initializeUi() override;
    void on_btnCalibrate_clicked();
    void on_btnReset_clicked();

private:
    enum CalibrationType : int { NoCalibration = 0, TvCalibration = 1, PdCalibration = 2 };

    // The process attribute of the type; empty, with a warning, without type.
    QString getCalibrationProcessPath();
    QString getCalibrationStatusStringForPdCalibration() const;
    QString getCalibrationStatusStringForTvCalibration() const;
    void initializePdCalibration();
    void initializeTvCalibration();
    // Binds the target edit and follows status and factor below the calibration node.
    void initializeCalibration(const CalibrationType &type,
                               const Shared::GuiContexts::ReaderInterface::ConstPtr &node,
                               const QString &converter, const double &defaultTarget);
    void onCalibrationFactorChanged(const double &factor);
    void onCalibrationStatusChanged(const QString &status);
    void applyStatus(const QString &status);

    std::unique_ptr<Ui::PDChannelCalibrationControl> m_form;
    int m_calibrationType = NoCalibration;
    int m_calibrationStatus = 0;
    double m_calibrationFactor = 0;
    std::shared_ptr<Utilities::NotificationWrapper> m_statusNotification;
    std::shared_ptr<Utilities::NotificationWrapper> m_factorNotification;
};

} // namespace CommonDRELM::LayoutElements
