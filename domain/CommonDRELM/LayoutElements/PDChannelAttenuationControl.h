#pragma once

#include <CommonDRELM/Devices/PdDeviceChannelContextVisitor.h>
#include <Shared/Layout/LayoutElementWidget.h>

#include <QPointer>

#include <memory>

namespace Ui {
class PDChannelAttenuationControl;
}

namespace Utilities {
class AbstractButtonsToAttributeValueMapper;
class NotificationWrapper;
namespace Widgets {
class NumericLineEdit;
}
} // namespace Utilities

namespace CommonDRELM::LayoutElements {

// The autorange mode and the PD and TV attenuations of one PD channel, the channel's filter
// selection and hints on the current settings. Every setting is an attribute of the device or
// the channel; showing the element writes none of them. Locked on a replay device.
class PDChannelAttenuationControl : public Shared::Layout::LayoutElementWidget,
                                    public CommonDRELM::Devices::PdDeviceChannelContextVisitor
{
    Q_OBJECT

public:
    PDChannelAttenuationControl(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                const Shared::Layout::Orientation &orientation);
    ~PDChannelAttenuationControl() override;

protected Q_SLOTS:
    void initializeUi() override;

protected:
    void retranslateUi() override;

private:
    // The index range of "pd" or "tv"; false, with a warning when it has not two parts.
    bool getGainIndexValues(const QString &kind, int &minimum, int &maximum);
    // "<level> dB" of the index, or "invalid index <index>".
    QString getDbValueStringForIndex(const QString &kind, const int &index);
    void initializePdChannelControls();
    void initializeTvChannelControls();
    // A new edit for the kind's attenuator index, or null when its range cannot be read.
    Utilities::Widgets::NumericLineEdit *
    createAttenuatorEdit(const QString &kind,
                         const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    void onAutorangeModeChanged(const QString &text);
    void refreshInformation();
    void refreshTvInformation();
    void synchronisationSourceChanged(const QString &text);

    std::unique_ptr<Ui::PDChannelAttenuationControl> m_form;
    std::shared_ptr<Utilities::AbstractButtonsToAttributeValueMapper> m_autorangeMapper;
    std::shared_ptr<Utilities::NotificationWrapper> m_autorangeNotification;
    std::shared_ptr<Utilities::NotificationWrapper> m_synchronisationNotification;
    QPointer<Utilities::Widgets::NumericLineEdit> m_pdEdit;
    QPointer<Utilities::Widgets::NumericLineEdit> m_tvEdit;
    int m_autorangeMode = 0;
};

} // namespace CommonDRELM::LayoutElements
