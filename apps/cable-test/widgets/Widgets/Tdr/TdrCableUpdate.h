#pragma once

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Shared/Localization/TranslatableWidget.h>

#include <memory>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

namespace Bramlet::AppData::Interfaces {
class DataElementInterface;
}
namespace Utilities {
class BindingNotificationWrapper;
namespace Widgets {
class NumericLabel;
}
} // namespace Utilities

namespace Widgets {

// Carries a TDR result over to the current cable: the cable's stored length and velocity beside
// the measured length and the velocity in use; "Apply" writes the chosen values into the cable.
class TdrCableUpdate : public Shared::Localization::TranslatableWidget,
                       public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    TdrCableUpdate(const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
                   const QString &deviceIdentification, const bool &closeOnApply,
                   QWidget *parent = nullptr);
    ~TdrCableUpdate() override;

private Q_SLOTS:
    void on_btnApply_clicked();

private:
    void setupUi();
    void retranslateUi();
    void updateCurrentCable(const QString &cableUuid);
    void updateNewValues(const int &distance, const double &velocity);
    void onCurrentDistanceChanged(const int &distance);
    void onVelocityChanged(const double &velocity);
    QString tdrPath(const char *name) const;

    bool m_closeOnApply;
    std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface> m_cableElement;
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_notifications;
    double m_sampleFrequency;

    QLabel *m_lblOldCaption = nullptr;
    QLabel *m_lblNewCaption = nullptr;
    QLabel *m_lblVelocity = nullptr;
    QLabel *m_lblLength = nullptr;
    QRadioButton *m_rbOldVelocity = nullptr;
    QRadioButton *m_rbNewVelocity = nullptr;
    QRadioButton *m_rbOldLength = nullptr;
    QRadioButton *m_rbNewLength = nullptr;
    QButtonGroup *m_bgVelocity = nullptr;
    QButtonGroup *m_bgLength = nullptr;
    Utilities::Widgets::NumericLabel *m_wOldVelocity = nullptr;
    Utilities::Widgets::NumericLabel *m_wNewVelocity = nullptr;
    Utilities::Widgets::NumericLabel *m_wOldLength = nullptr;
    Utilities::Widgets::NumericLabel *m_wNewLength = nullptr;
    QPushButton *m_btnApply = nullptr;
    QPushButton *m_btnAbort = nullptr;
};

} // namespace Widgets
