#pragma once

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <QHash>
#include <QTimer>

#include <memory>

namespace Ui {
class StartStop;
}

namespace Bramlet::AppConfig::Interfaces {
class AttributeInterface;
}

namespace LayoutElements::Debug {

// Manual trigger, calibration, measurement and stop of a test set ("start_stop_measurement"),
// enabled from five status bits polled every 150 ms, followed by the measure-mode selection.
class StartStop : public Shared::Layout::LayoutElementWidget,
                  public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    StartStop(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
              const Shared::Layout::Orientation &orientation);
    ~StartStop() override;

protected Q_SLOTS:
    void onRefreshStatus();
    void onButtonClick();

protected:
    void retranslateUi() override;

private:
    // Looks up the status attributes not found yet; true when all five are known.
    bool lookUpStatusAttributes();

    std::unique_ptr<::Ui::StartStop> ui;
    QTimer m_timer;
    QHash<QString, std::shared_ptr<Bramlet::AppConfig::Interfaces::AttributeInterface>>
        m_statusAttributes;
};

} // namespace LayoutElements::Debug
