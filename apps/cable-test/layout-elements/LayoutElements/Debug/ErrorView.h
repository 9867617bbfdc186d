#pragma once

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <memory>

namespace Ui {
class ErrorView;
}

namespace Widgets::Frame {
class ProtocolMessage;
}

namespace LayoutElements::Debug {

// Asks the test set for its last error ("get_error") and appends every stored answer of the
// device as one readable line.
class ErrorView : public Shared::Layout::LayoutElementWidget,
                  public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    ErrorView(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
              const Shared::Layout::Orientation &orientation);
    ~ErrorView() override;

private Q_SLOTS:
    void on_btnRead_clicked();
    void on_btnClear_clicked();

protected:
    void retranslateUi() override;

private:
    void onErrorChanged();

    std::unique_ptr<::Ui::ErrorView> ui;
    std::unique_ptr<Widgets::Frame::ProtocolMessage> m_message;
};

} // namespace LayoutElements::Debug
