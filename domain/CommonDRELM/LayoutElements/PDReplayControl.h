#pragma once

#include <CommonDRELM/Devices/PdDeviceChannelContextVisitor.h>
#include <Shared/Layout/LayoutElementWidget.h>

#include <memory>

namespace Ui {
class PDReplayControl;
}

namespace Utilities {
class BindingNotificationWrapper;
}

namespace CommonDRELM::LayoutElements {

// Starts and stops the replay of a replay device, chooses its speed and shows the replay
// position of one channel; everything through the device's and the channel's attributes.
class PDReplayControl : public Shared::Layout::LayoutElementWidget,
                        public CommonDRELM::Devices::PdDeviceChannelContextVisitor
{
    Q_OBJECT

public:
    PDReplayControl(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                    const Shared::Layout::Orientation &orientation);
    ~PDReplayControl() override;

protected Q_SLOTS:
    void initializeUi() override;

protected:
    void retranslateUi() override;

private Q_SLOTS:
    void on_btnStartStopReplay_clicked(bool checked);
    void on_cbReplaySpeed_activated(const QString &);

private:
    void fillSpeedList();
    void onReplayConfigurationChanged(const QVariant &value);
    void onEndPositionChanged(const int &value);
    void onCurrentPositionChanged(const int &value);
    void onReplayActiveChanged(const bool &value);
    void updateStartStopButton();
    QString configurationPath() const;
    QString activePath() const;
    QString positionPath(const QString &name) const;

    std::unique_ptr<Ui::PDReplayControl> m_form;
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_bindings;
};

} // namespace CommonDRELM::LayoutElements
