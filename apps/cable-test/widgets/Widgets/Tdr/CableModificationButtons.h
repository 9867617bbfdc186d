#pragma once

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Shared/Localization/TranslatableWidget.h>

#include <QDateTime>

#include <memory>

namespace Bramlet::AppData::Interfaces {
class DataEntryInterface;
}
namespace Utilities {
class AttributeWrapper;
class BindingNotificationWrapper;
class DataEntryMonitor;
} // namespace Utilities

namespace Widgets {

namespace Ui {
class CableModificationButtons;
}

// Carries what a TDR measurement found over to the catalogue: "Update Cable" opens the cable
// update, "New Cable" the catalogue's editor prefilled with the measured values, and "Save TDR"
// stores the device's latest TDR calibration in the catalogue and references it from the
// current cable with the measured length and velocity.
class CableModificationButtons : public Shared::Localization::TranslatableWidget,
                                 public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    CableModificationButtons(
        const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
        const QString &deviceIdentification, QWidget *parent = nullptr);
    ~CableModificationButtons() override;

    // The properties the editor of "New Cable" shows, in order.
    static const QStringList &NewCableProperties();

Q_SIGNALS:
    void tdrCalibrationSaved(QDateTime timestamp = QDateTime::currentDateTime());

public Q_SLOTS:
    void on_btnCableUpdate_clicked();
    void on_btnCableNew_clicked();
    void on_btnAddTdrToCable_clicked();
    void onCableElementUpdated(QString cableUuid);

private:
    struct VelocityAndLength
    {
        double velocity;
        double length;
    };

    void retranslateUi();
    void onCableEntryChanged(const QString &uuid);
    void onCurrentCableChanged(const QString &uuid);
    VelocityAndLength computeCableVelocityAndLength() const;
    QString saveLatestCalibration(
        const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &catalogEntry);

    std::unique_ptr<Ui::CableModificationButtons> ui;

    std::shared_ptr<const Shared::GuiContexts::ReaderInterface> m_context;
    std::shared_ptr<Utilities::DataEntryMonitor> m_monitor;
    std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> m_deviceTdrEntry;
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_bindings;
    std::shared_ptr<Utilities::AttributeWrapper> m_startAcquisition;
    QString m_currentCableUuid;
    QString m_savedTdrElementUuid;
};

} // namespace Widgets
