#pragma once

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>
#include <CommonDRELM/EnumerationTexts.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <QDateTime>
#include <QVariant>

#include <memory>

class QLabel;

namespace Ui {
class Calibration;
}

namespace Analysis::Calculators {
class DacLiveCableStructureCalculator;
}
namespace Utilities {
class BindingWrapper;
}

namespace LayoutElements {

// The calibration screen of one test set, in the mode its identifier names: "DacTdrCalibration"
// places the TDR controls, options, diagram and cable buttons, "DacPdCalibration" the
// calibration input and the PD calibration diagram with the gain advice and the save of the
// live calibration; any other identifier shows only a warning. Both modes embed the calibration
// variant of the attenuation selection and an acquisition toggle bound to
// <request>/start_acquisition.
class Calibration : public Shared::Layout::LayoutElementWidget,
                    public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    Calibration(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                const Shared::Layout::Orientation &orientation);
    ~Calibration() override;

    // Saturation limits in percent of the gain advice.
    static constexpr double MinimumSaturation = 20.0;
    static constexpr double MaximumSaturation = 90.0;

protected:
    void retranslateUi() override;

private Q_SLOTS:
    void on_tbOptionsCollapse_clicked(bool checked);
    void onBindingChanged(QVariant boundValue, QString fullPath, QVariant newValue);
    void onAcquisitionClicked(bool checked);
    void onSequenceStatusChanged();
    void onSaturationChanged(double saturation);
    void onCalibrationStatusChanged(CommonDRELM::CalibrationStatus calibrationStatus);
    void on_btnSavePdCalibration_clicked();
    void onTdrCalibrationSaved(QDateTime timestamp);

private:
    void setupTdrCalibrationPage();
    void setupPdCalibrationPage();
    // An element of the module's layout factory, made as a layout file places it: the
    // construction data of this element under the identifier, without specification options.
    QWidget *createPlacedElement(const QString &identifier) const;
    bool addBinding(const QString &key, const QString &path);
    bool readResponseStartAcquisition() const;
    void setSaveNote(QLabel *label, const QDateTime &timestamp);

    std::unique_ptr<Ui::Calibration> m_ui;
    std::shared_ptr<Utilities::BindingWrapper> m_bindings;
    bool m_tdrMode = false;
    bool m_pdMode = false;
    double m_saturation = 0.0;
    int m_calibrationStatus = 0;
    std::shared_ptr<::Analysis::Calculators::DacLiveCableStructureCalculator> m_calculator;
};

} // namespace LayoutElements
