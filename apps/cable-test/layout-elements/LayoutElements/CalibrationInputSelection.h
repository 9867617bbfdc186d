#pragma once

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <QVector>

#include <memory>

class QAction;

namespace Ui {
class CalibrationInputSelection;
}

namespace LayoutElements {

// The charge a calibrator injects for a PD calibration: typed as a value with unit or picked
// from predefined charges, and written as the edit's text into <request>/calibration_target.
class CalibrationInputSelection : public Shared::Layout::LayoutElementWidget,
                                  public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    CalibrationInputSelection(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                              const Shared::Layout::Orientation &orientation);
    ~CalibrationInputSelection() override;

    // The predefined charges in pC, in menu order.
    static const QVector<double> &PredefinedCharges();

protected:
    void retranslateUi() override;

private:
    void writeTarget(const QString &text);
    void showWithoutWriting(const double &charge);
    void onChargeTriggered(QAction *action);

    std::unique_ptr<::Ui::CalibrationInputSelection> ui;
    QString m_enteredText;
    bool m_showingWithoutWriting = false;
};

} // namespace LayoutElements
