#pragma once

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <QTimer>

#include <memory>

class QAction;

namespace Ui {
class TDRControl;
}

namespace Utilities {
class AttributeWrapper;
class NotificationWrapper;
} // namespace Utilities

namespace LayoutElements {

// The operator's TDR panel: estimated length and velocity (typed or picked from menus), the
// distance and delay of the selected reflection, and the switch to the external C input.
class TDRControl : public Shared::Layout::LayoutElementWidget,
                   public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    TDRControl(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
               const Shared::Layout::Orientation &orientation);
    ~TDRControl() override;

public Q_SLOTS:
    void on_chkExternCSelection_clicked(bool checked);
    void onCurrentDisplayUpdate();
    void initializeUi() override;

protected:
    void retranslateUi() override;

private:
    void bindExternInput();
    void presetVelocityFromCurrentCable();
    void buildMenus();
    void onLengthTriggered(QAction *action);
    void onVelocityTriggered(QAction *action);

    std::unique_ptr<::Ui::TDRControl> ui;
    std::shared_ptr<Utilities::AttributeWrapper> m_currentDistance;
    std::shared_ptr<Utilities::NotificationWrapper> m_externInput;
    QTimer m_displayTimer;
};

} // namespace LayoutElements
