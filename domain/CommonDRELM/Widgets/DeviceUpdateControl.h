#pragma once

#include <CommonDRELM/Devices/CommonDrelmDeviceContextVisitor.h>
#include <CommonDRELM/Export.h>

#include <Shared/Localization/TranslatableWidget.h>

#include <Utilities/GuiContextVisitor.h>

#include <QVersionNumber>

#include <memory>

class QThread;

namespace Ui {
class DeviceUpdateControl;
}

namespace CommonDRELM::Devices {
class DeviceUpdateWorker;
}

namespace CommonDRELM::Widgets {

// The status strip through which the operator updates a connected device: it finds the update
// manifest of the device class among the resources, lets the update worker compare it with the
// device and, on a click, runs the update in a worker thread with the device's connection
// suspended. A finished update asks the operator to restart the program; a failed one says what
// failed.
class TRASTOR_EXPORT DeviceUpdateControl : public Shared::Localization::TranslatableWidget,
                                           public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    // The states of the strip.
    enum State {
        NothingChecked = 0,
        Checking = 1,
        UpdateAvailable = 2,
        NoUpdateAvailable = 3,
        Updating = 4,
        UpdateFinished = 5,
        UpdateFailed = 6
    };

    // userName: the login name unless the installation's SSH settings name one.
    DeviceUpdateControl(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                        const QString &deviceClass, const QString &deviceIdentification,
                        const QString &userName, const quint16 &port, QWidget *parent = nullptr);
    // Quits the worker thread and waits for it.
    ~DeviceUpdateControl() override;

Q_SIGNALS:
    void updateStarted();
    void updateFinished();

private:
    void initialize();
    void initializeWorkerUiConnections();
    void refreshUpdateStatus();
    void startUpdate(const Devices::CommonDrelmDeviceContextVisitor &device,
                     const QVersionNumber &version);
    // Entered once: quits the thread, tells the operator and, after success, asks the main
    // program to close.
    void finishUpdate(const bool &updated, const QVersionNumber &version, const QString &failure);
    void retranslateUi();
    QString productName() const;

    std::unique_ptr<Ui::DeviceUpdateControl> m_form;
    QString m_deviceClass;
    QString m_deviceIdentification;
    QString m_manifestPath;
    QString m_userName;
    quint16 m_port = 0;
    std::shared_ptr<Devices::DeviceUpdateWorker> m_worker;
    QThread *m_workerThread = nullptr;
    int m_state = NothingChecked;
    QVersionNumber m_newVersion;
    QVersionNumber m_currentVersion;
    QString m_failure;
};

} // namespace CommonDRELM::Widgets
