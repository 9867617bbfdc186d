/*
 * Declares a panel that creates its widgets itself and works in two stages. Construction leaves it
 * with widgets and texts but no data; initializeUi() adds the bindings and starts the timer that
 * drives the readings.
 */
#pragma once

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <QTimer>

#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QToolButton;

namespace Utilities {
class AttributeWrapper;
class NotificationWrapper;
namespace Widgets {
class NumericLineEdit;
}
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
    // Connected by name, so renaming it cuts the link without a compile error.
    void on_chkExternCSelection_clicked(bool checked);
    // Driven by m_displayTimer; it may also run before initializeUi() and then counts 0 samples.
    void onCurrentDisplayUpdate();
    void initializeUi() override;

protected:
    void retranslateUi() override;

private:
    void setupUi();
    void bindExternInput();
    void presetVelocityFromCurrentCable();
    void buildMenus();
    void onLengthTriggered(QAction *action);
    void onVelocityTriggered(QAction *action);

    // The widget pointers do not own anything: setupUi() creates the widgets as children of the
    // panel, which deletes them.
    QLabel *m_lblDistanceCaption = nullptr;
    QLabel *m_lblDistanceCaptionTime = nullptr;
    QLabel *m_lblDistance = nullptr;
    QLabel *m_lblDistanceTime = nullptr;
    QLabel *m_lblEstimatedLength = nullptr;
    QLabel *m_lblVelocityCaption = nullptr;
    Utilities::Widgets::NumericLineEdit *m_wEstimatedLength = nullptr;
    Utilities::Widgets::NumericLineEdit *m_wVelocity = nullptr;
    QToolButton *m_tbPredefinedLengthValues = nullptr;
    QToolButton *m_tbPredefinedVelocityValues = nullptr;
    QCheckBox *m_chkExternCSelection = nullptr;

    // Null until initializeUi() has run.
    std::shared_ptr<Utilities::AttributeWrapper> m_currentDistance;
    // Stays null when no external input is available.
    std::shared_ptr<Utilities::NotificationWrapper> m_externInput;
    // As a member it stops with the panel, so no tick reaches a destroyed object.
    QTimer m_displayTimer;
};

} // namespace LayoutElements
