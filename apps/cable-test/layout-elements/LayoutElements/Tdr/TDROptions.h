/*
 * Declares a panel that is both a layout element and a visitor of a device context, from which its
 * attribute paths are built. The private set-up methods are called from the constructor, which
 * leaves a finished panel, and afterwards the slots and the notification handlers keep it up to
 * date. Qt's parent tree owns the widgets, while shared pointers hold the links to the
 * configuration.
 */
#pragma once

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace color_widgets {
class ColorSelector;
}

namespace Utilities {
class AttributeWrapper;
class NotificationWrapper;
namespace Widgets {
class NumericLineEdit;
}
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
    // Connected by its name, on_<object name>_<signal>, so it has to stay a slot with exactly this
    // spelling.
    void on_pbResetToDefaults_clicked();

protected:
    void retranslateUi() override;

private:
    void setupUi();
    void bindColor();
    void bindEdits();
    void onTriggerLevelTextChanged();

    // Null until setupUi has run, like the other widget pointers, and deleted by the Qt parent.
    QFrame *m_fContainer = nullptr;
    QLabel *m_lblAverageDepthCaption = nullptr;
    QLabel *m_lblTriggerLevelCaption = nullptr;
    QLabel *m_lblReflectionLevelCaption = nullptr;
    QLabel *m_lblDetectionRangeCaption = nullptr;
    QLabel *m_lblDetectionRangeColor = nullptr;
    Utilities::Widgets::NumericLineEdit *m_wAverageDepth = nullptr;
    Utilities::Widgets::NumericLineEdit *m_wTriggerLevel = nullptr;
    Utilities::Widgets::NumericLineEdit *m_wReflectionLevel = nullptr;
    Utilities::Widgets::NumericLineEdit *m_wDetectionRange = nullptr;
    QCheckBox *m_cbManualReflectionLevel = nullptr;
    QCheckBox *m_cbSignalInversion = nullptr;
    QCheckBox *m_cbAdvancedOptions = nullptr;
    QWidget *m_widgetAdvancedOptions = nullptr;
    color_widgets::ColorSelector *m_detectionRangeColor = nullptr;
    QPushButton *m_pbResetToDefaults = nullptr;

    // Carries the visibility of the container frame. The wrapper is kept as a member because its
    // handler is needed for the panel's whole life.
    std::shared_ptr<Utilities::NotificationWrapper> m_showOptions;
    std::shared_ptr<Utilities::NotificationWrapper> m_advancedOptions;
    // Also held by the lambda that writes the selector's colour.
    std::shared_ptr<Utilities::AttributeWrapper> m_color;
    std::shared_ptr<Utilities::NotificationWrapper> m_colorNotification;
};

} // namespace LayoutElements
