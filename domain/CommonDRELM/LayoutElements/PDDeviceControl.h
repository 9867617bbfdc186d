#pragma once

#include <Shared/Layout/LayoutElementWidget.h>

#include <Utilities/GuiContextVisitor.h>

#include <memory>

namespace Ui {
class PDDeviceControl;
}

namespace Utilities {
class NotificationWrapper;
}

namespace CommonDRELM::LayoutElements {

// One device overview per available PD device, stacked, following the list of available
// devices that the PD application keeps. The overviews shown are the state.
class PDDeviceControl : public Shared::Layout::LayoutElementWidget,
                        public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    PDDeviceControl(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                    const Shared::Layout::Orientation &orientation);
    ~PDDeviceControl() override;

Q_SIGNALS:
    void deviceAdded(QString deviceIdentification);
    void deviceRemoved(QString deviceIdentification);

private Q_SLOTS:
    void onDeviceAdded(QString deviceIdentification);
    void onDeviceRemoved(QString deviceIdentification);
    void onDeviceListChanged(QString deviceList);

private:
    std::shared_ptr<Utilities::NotificationWrapper> m_availableWatcher;
    std::unique_ptr<Ui::PDDeviceControl> m_form;
};

} // namespace CommonDRELM::LayoutElements
