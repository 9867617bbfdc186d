#pragma once

#include <CommonDRELM/Devices/PdDeviceContextVisitor.h>
#include <Shared/Layout/LayoutElementWidget.h>

#include <memory>

namespace Ui {
class PDPhaseResolved;
}

namespace CommonDRELM::LayoutElements {

// One PD channel's scalar values above two pages: the pulses with a reset of the trigger level,
// and the phase-resolved pattern. The children read the view's own layout options.
class PDPhaseResolved : public Shared::Layout::LayoutElementWidget,
                        public CommonDRELM::Devices::PdDeviceContextVisitor
{
    Q_OBJECT

public:
    PDPhaseResolved(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                    const Shared::Layout::Orientation &orientation);
    ~PDPhaseResolved() override;

protected:
    void retranslateUi() override;

private Q_SLOTS:
    void onDiagramButtonclicked();
    void on_btnResetTriggerLevel_clicked();

private:
    std::unique_ptr<Ui::PDPhaseResolved> m_form;
};

} // namespace CommonDRELM::LayoutElements
