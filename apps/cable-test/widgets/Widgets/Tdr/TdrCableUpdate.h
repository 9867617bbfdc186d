#pragma once

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Shared/Localization/TranslatableWidget.h>
#include <Shared/ScaleTransform.h>

#include <memory>

namespace Bramlet::AppData::Interfaces {
class DataElementInterface;
}
namespace Utilities {
class BindingNotificationWrapper;
}

namespace Widgets {

namespace Ui {
class TdrCableUpdate;
}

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
    void retranslateUi();
    void updateCurrentCable(const QString &cableUuid);
    void updateNewValues(const int &distance, const double &velocity);
    void onCurrentDistanceChanged(const int &distance);
    void onVelocityChanged(const double &velocity);
    QString tdrPath(const char *name) const;

    std::unique_ptr<Ui::TdrCableUpdate> ui;
    bool m_closeOnApply;
    std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface> m_cableElement;
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_notifications;
    // Samples to seconds.
    Shared::ScaleTransform m_sampleTransform;
};

} // namespace Widgets
