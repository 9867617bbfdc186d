#pragma once

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <memory>

namespace Ui {
class TDROptions;
}

namespace Utilities {
class AttributeWrapper;
class NotificationWrapper;
} // namespace Utilities

namespace LayoutElements {

// The settings panel of a TDR calibration: averaging depth, trigger and reflection levels,
// manual reflection selection, signal inversion and, as advanced options, the detection range
// and its colour. Visible while <device>/tdr/tdr_show_options is true.
class TDROptions : public Shared::Layout::LayoutElementWidget,
                   public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    TDROptions(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
               const Shared::Layout::Orientation &orientation);
    ~TDROptions() override;

    // The colour as "#AARRGGBB".
    static QString ColorText(const QColor &color);

public Q_SLOTS:
    void on_pbResetToDefaults_clicked();

protected:
    void retranslateUi() override;

private:
    void bindColor();
    void bindEdits();
    void onTriggerLevelTextChanged();

    std::unique_ptr<::Ui::TDROptions> ui;

    std::shared_ptr<Utilities::NotificationWrapper> m_showOptions;
    std::shared_ptr<Utilities::NotificationWrapper> m_advancedOptions;
    std::shared_ptr<Utilities::AttributeWrapper> m_color;
    std::shared_ptr<Utilities::NotificationWrapper> m_colorNotification;
};

} // namespace LayoutElements
