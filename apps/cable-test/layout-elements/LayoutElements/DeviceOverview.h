#pragma once

#include <DacUtils/StorageContainerRequest.h>

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <QMap>
#include <QPair>
#include <QPixmap>

#include <memory>

class QLabel;

namespace Ui {
class DeviceOverview;
}

namespace Devices::utils {
class DeviceHardwareParameter;
}

namespace Shared::Widgets {
class ScaledImageWidget;
}

namespace Utilities {
class BindingNotificationWrapper;
class NotificationWrapper;
} // namespace Utilities

namespace Widgets {
class StatusBit;
}

namespace Widgets::Frame {
class ProtocolMessage;
}

namespace LayoutElements {

// The home screen of one DAC test set: its picture, four status lamps, the error the device
// reports (number, detail and text, until the operator acknowledges it), a warning while it is
// not ready, environment
// readings, versions and the update control, and below them the button
// that starts and stops the device's measurement file with the current folder and file. Asks
// the operator to confirm the safety rules when it is first shown.
class DeviceOverview : public Shared::Layout::LayoutElementWidget,
                       public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    enum class StorageButtonAction { None, OpenTestCatalog, CreateStorage, CloseStorage, Wait };

    DeviceOverview(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                   const Shared::Layout::Orientation &orientation);
    ~DeviceOverview() override;

    static const QStringList &StatusLamps();
    static QString getValueCaption(const QString &key);
    static QString getStatusCaption(const QString &name);
    static QPixmap
    getDeviceImage(const std::shared_ptr<const Devices::utils::DeviceHardwareParameter> &hardware);

    // The full path of a new measurement file; empty (with a warning) when the current
    // location names no near-end substation.
    QString createUniqueStorageFileName();

protected Q_SLOTS:
    void initializeUi() override;
    void on_btnStorage_clicked();

protected:
    void retranslateUi() override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // While a measurement file is open: asks before the main window closes.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateValueLabel(const QString &key, const QString &text, const bool &forced);
    // Every value label from its attribute, as it stands now.
    void showLastValues();
    // Asks once, from the event loop, while the overview is shown. The box goes with the
    // overview: the overview destroyed while it waits (the program closed) ends it, and nothing
    // of the overview is touched after that.
    void confirmSafetyRules();
    void updateDeviceError();
    void acknowledgeDeviceError();
    // The error acknowledged, here or on a measurement page.
    void forgetDeviceError();
    // Follows the device's current connection: without it lamps and readings are unknown.
    void watchConnection();
    void showConnectionState();
    QString refusedSerialPath() const;
    void showRefusedSerial();
    // The held test of another test set that ended because the connection carries this one now.
    void showEndedHeldTest();
    // The lamps known exactly while the link reaches this test set.
    void showLinkReach();

    void initializeStorage();
    QString defaultDataDirectory() const;
    void updateStorageButton();
    void createStorage();
    void followRequestedFile();
    // Whether the operator lets the program close with the measurement file open; false when
    // the overview went while the question waited, which its caller must then not touch.
    bool confirmCloseWithOpenFile(const QWidget &window);
    void showStorageError(const QString &reason);
    void requestStorageClose();
    void showTestCatalog();
    void showDataFolder(const QString &path);
    void showStorageFile(const QString &path);
    void showElided(QLabel *label, const QString &text, const QString &toolTip);

    QString m_dataDirectoryPath;
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_bindings;
    QMap<QString, QPair<QLabel *, QString>> m_valueLabels;
    DacUtils::StorageContainerRequest m_storageRequest;
    bool m_testInformationComplete = false;
    StorageButtonAction m_storageButtonAction = StorageButtonAction::None;
    // The file of a create request until the controller opened it or gave up.
    QString m_requestedFile;
    bool m_requestedFileCreating = false;
    bool m_safetyRulesPending = true;
    std::unique_ptr<Widgets::Frame::ProtocolMessage> m_errorMessage;
    Widgets::StatusBit *m_errorLamp = nullptr;
    Widgets::StatusBit *m_readyLamp = nullptr;
    QList<Widgets::StatusBit *> m_lamps;
    bool m_connected = false;
    std::shared_ptr<Utilities::NotificationWrapper> m_connectionStatus;
    std::shared_ptr<Utilities::NotificationWrapper> m_endedHeldTest;
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_linkBindings;
    // The text shown until the operator acknowledges it; errors as "<number>:<detail>".
    QString m_deviceError;
    QString m_shownError;
    QString m_acknowledgedError;
    QMetaObject::Connection m_deviceAcknowledgement;

    std::unique_ptr<::Ui::DeviceOverview> ui;
};

} // namespace LayoutElements
