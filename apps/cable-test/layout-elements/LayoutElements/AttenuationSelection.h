#pragma once

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <memory>

class QAction;

namespace Ui {
class AttenuationSelection;
}

namespace LayoutElements {

// The input attenuation of a test set: the reported attenuation, step buttons and a menu of
// every attenuation the device offers, written as attenuator index into
// <request>/attenuator_index. The calibration variant first remembers the index as
// <device>/cal_attenuator_index.
class AttenuationSelection : public Shared::Layout::LayoutElementWidget,
                             public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    AttenuationSelection(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                         const Shared::Layout::Orientation &orientation);
    ~AttenuationSelection() override;

    // Attenuation in dB of the index 0 to 15.
    static const QVector<int> &AttenuatorTable();
    // "- 66 dB", "+ 0 dB", "+ 22 dB".
    static QString FormatAttenuation(const int &attenuation);

    // The table value of the index clamped into the offered range.
    int getAttenuationForIndex(const int &index) const;

protected:
    void initializeUi() override;
    void retranslateUi() override;

private:
    void readIndexRange();
    void writeIndex(const int &index);
    void onAttenuationTriggered(QAction *action);

    std::unique_ptr<::Ui::AttenuationSelection> ui;
    int m_minimumIndex = 0;
    int m_maximumIndex = 0;
    bool m_calibration = false;
};

} // namespace LayoutElements
