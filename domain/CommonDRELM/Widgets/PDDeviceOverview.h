#pragma once

#include <CommonDRELM/Devices/PdDeviceContextVisitor.h>
#include <CommonDRELM/Hardware/GenericHardwareInformation.h>

#include <Shared/Localization/TranslatableWidget.h>

#include <Utilities/Conversion/NamedConverter.h>

#include <QPointer>
#include <QTimer>

#include <memory>

namespace Ui {
class PDDeviceOverview;
}

namespace Utilities {
class NotificationWrapper;
}

namespace CommonDRELM::Widgets {

// The panel of one PD detector: its picture by housing, serial number, channel count and CPU
// temperature, the acquisition state with a start/stop button, the channel activation element,
// a connection warning and the update control. A detector whose hardware description lacks its
// PD channel configuration gets an error page naming the service contact instead.
class PDDeviceOverview : public Shared::Localization::TranslatableWidget,
                         public Devices::PdDeviceContextVisitor
{
    Q_OBJECT

public:
    // The property through which the channel activation element reports its channel count.
    static const char *const NumberOfChannelsProperty;

    PDDeviceOverview(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                     const QString &deviceIdentification, QWidget *parent);
    ~PDDeviceOverview() override;

    // The picture of the detector's housing; null (after a warning) when it cannot be loaded.
    static QPixmap GetDevicePixmap(
        const std::shared_ptr<const Hardware::GenericHardwareInformationInterface> &hardware);

protected:
    virtual void retranslateUi();
    virtual void refreshAquisitionStatusTexts();

private Q_SLOTS:
    void onDeviceActiveChanged(const bool &bActive);
    void on_btnStartStop_clicked();
    void refreshTemperatureStatus();

private:
    void refreshDeviceInformation();
    void initializeDeviceImage(
        const std::shared_ptr<const Hardware::GenericHardwareInformationInterface> &hardware);
    QString modulesPath(const char *name) const;

    std::unique_ptr<Ui::PDDeviceOverview> m_form;
    QTimer m_temperatureTimer;
    Utilities::Conversion::NamedConverter m_temperatureConverter;
    std::shared_ptr<Utilities::NotificationWrapper> m_activeWatcher;
    QPointer<QWidget> m_channelsActivation;
};

} // namespace CommonDRELM::Widgets
