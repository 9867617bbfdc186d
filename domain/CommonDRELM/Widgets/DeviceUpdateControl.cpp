#include "DeviceUpdateControl.h"

#include "ui_DeviceUpdateControl.h"

#include <CommonDRELM/CommonHelpers.h>
#include <CommonDRELM/ConfigurationAttributes.h>
#include <CommonDRELM/Connections/SshSettings.h>
#include <CommonDRELM/Devices/DeviceUpdateConstants.h>
#include <CommonDRELM/Devices/DeviceUpdateWorker.h>

#include <Shared/Logging/Log.h>
#include <Shared/ProjectInformation/ProjectInformationInterface.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/Notification/NotificationPoints.h>

#include <QDirIterator>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>

namespace CommonDRELM::Widgets {

namespace {

const QString ControlManifestDirectory = QStringLiteral(":/DeviceUpdates/ManifestFiles");
// The context type below which the main program publishes its project information.
const auto ControlRootContext = static_cast<Shared::GuiContexts::Type>(0);

// The manifest below the directory that fits the device class and can update the device, the
// one of the lowest priority (the first found among equals); empty when none.
QString FindManifestFileForUpdate(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                  const QString &directory, const QStringList &nameFilters,
                                  const QString &deviceClass)
{
    QString result;
    unsigned bestPriority = 0;
    QDirIterator files(directory, nameFilters, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        bool valid = false;
        const auto manifest = Devices::DeviceUpdateManifest::ParseFromJson(path, &valid);
        if (!valid || manifest.getDeviceClass().toLower() != deviceClass.toLower())
            continue;
        MODULE_LOG().debug()
            << "DeviceUpdateControl::FindManifestFileForUpdate() found manifest update file="
            << path;
        Devices::DeviceUpdateManifest checked;
        QVersionNumber current;
        QVersionNumber next;
        const bool canUpdate = Devices::DeviceUpdateWorker::CheckManifestFileForUpdate(
            context, path, checked, current, next);
        if (canUpdate && (bestPriority == 0 || manifest.getPriority() < bestPriority)) {
            result = path;
            bestPriority = manifest.getPriority();
            MODULE_LOG().debug()
                << "DeviceUpdateControl::FindManifestFileForUpdate() setting update file=" << path
                << " currentVersion=" << current.toString() << " versionPath='"
                << manifest.getPrimaryVersionPath() << "' newVersion=" << next.toString()
                << " priority=" << manifest.getPriority() << " dummy=" << int(manifest.isDummy());
        } else {
            MODULE_LOG().debug()
                << "DeviceUpdateControl::FindManifestFileForUpdate() ignoring update file=" << path
                << " canUpdate=" << int(canUpdate) << " currentVersion=" << current.toString()
                << " versionPath='" << manifest.getPrimaryVersionPath()
                << "' newVersion=" << next.toString() << " priority=" << manifest.getPriority()
                << " isValid=" << int(valid) << " dummy=" << int(manifest.isDummy());
        }
    }
    return result;
}

} // namespace

DeviceUpdateControl::DeviceUpdateControl(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context, const QString &deviceClass,
    const QString &deviceIdentification, const QString &userName, const quint16 &port,
    QWidget *parent)
    : Shared::Localization::TranslatableWidget(parent, [this] { retranslateUi(); })
    , Utilities::GuiContextVisitor(context)
    , m_form(std::make_unique<Ui::DeviceUpdateControl>())
    , m_deviceClass(deviceClass)
    , m_deviceIdentification(deviceIdentification)
    , m_userName(userName)
    , m_port(port)
    , m_workerThread(new QThread(this))
{
    m_form->setupUi(this);
    m_form->btnPerformUpdate->hide();
    m_form->pbUpdate->hide();
    initialize();
}

DeviceUpdateControl::~DeviceUpdateControl()
{
    m_workerThread->quit();
    m_workerThread->wait();
    m_worker.reset();
}

void DeviceUpdateControl::initialize()
{
    const Devices::CommonDrelmDeviceContextVisitor device(getContext(), m_deviceClass,
                                                          m_deviceIdentification);
    m_form->pbUpdate->setRange(0, 100);
    m_worker = std::make_shared<Devices::DeviceUpdateWorker>(getContext(), m_deviceClass,
                                                             m_deviceIdentification);
    m_worker->moveToThread(m_workerThread);
    initializeWorkerUiConnections();

    m_manifestPath =
        FindManifestFileForUpdate(device.getDeviceContext(), ControlManifestDirectory,
                                  Devices::DeviceUpdate::ManifestFileFilter(), m_deviceClass);
    if (m_manifestPath.isEmpty()) {
        refreshUpdateStatus();
        return;
    }
    MODULE_LOG().debug() << "DeviceUpdateControl::initialize() enabling update for manifest="
                         << m_manifestPath;
    m_worker->checkForUpdate(m_manifestPath);
}

void DeviceUpdateControl::initializeWorkerUiConnections()
{
    using Devices::DeviceUpdateWorker;
    const DeviceUpdateWorker *worker = m_worker.get();
    connect(worker, &DeviceUpdateWorker::checkForUpdateStarted, this, [this] {
        m_state = Checking;
        refreshUpdateStatus();
    });
    connect(worker, &DeviceUpdateWorker::checkForUpdateCompleted, this,
            [this](const QString &, const QVersionNumber &current, const QVersionNumber &next,
                   const bool &available) {
                m_currentVersion = current;
                m_newVersion = next;
                m_state = available ? UpdateAvailable : NoUpdateAvailable;
                refreshUpdateStatus();
            });
    // Runs in the worker's thread: the keys are read, and the login made, off the GUI thread.
    connect(m_workerThread, &QThread::started, worker, [this] {
        const auto settings = Connections::SshSettings::FromInstallation();
        QString publicKey;
        QString privateKey;
        Connections::ReadSshKeyPair(settings.keyDirectory, publicKey, privateKey);
        m_worker->createSshConnection(publicKey, privateKey,
                                      settings.userName.isEmpty() ? m_userName : settings.userName,
                                      m_port);
        m_worker->update(m_manifestPath, false);
    });
    const Devices::CommonDrelmDeviceContextVisitor device(getContext(), m_deviceClass,
                                                          m_deviceIdentification);
    connect(worker, &DeviceUpdateWorker::startedUpdate, this,
            [this, device](const QString &, const QVersionNumber &version) {
                startUpdate(device, version);
            });
    connect(worker, &DeviceUpdateWorker::startedUpdate, this, &DeviceUpdateControl::updateStarted);
    connect(worker, &DeviceUpdateWorker::finishedUpdate, this,
            [this](const bool &updated, const QString &, const QVersionNumber &version,
                   const QString &failure) { finishUpdate(updated, version, failure); });
    connect(worker, &DeviceUpdateWorker::finishedUpdate, this,
            &DeviceUpdateControl::updateFinished);
    connect(m_form->btnPerformUpdate, &QToolButton::clicked, m_workerThread,
            [this] { m_workerThread->start(); });
    connect(worker, &DeviceUpdateWorker::updateProgressChanged, m_form->pbUpdate,
            &QProgressBar::setValue);
}

void DeviceUpdateControl::startUpdate(const Devices::CommonDrelmDeviceContextVisitor &device,
                                      const QVersionNumber &version)
{
    const QString path =
        getAttributePath(Shared::GuiContexts::Modules,
                         QStringList{QStringLiteral("classes"), device.getClassIdentification(),
                                     device.getSeriesIdentification(), QStringLiteral("suspend")});
    MODULE_LOG().debug() << " DeviceUpdateControl::startUpdate() path=" << path;
    // Asks the connection manager to suspend the device's connection while it updates.
    if (const auto appConfig = getAppConfig())
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            path, device.getConnectionIdentification(), Bramlet::Notification::PostUpdate);
    m_state = Updating;
    m_newVersion = version;
    refreshUpdateStatus();
}

void DeviceUpdateControl::finishUpdate(const bool &updated, const QVersionNumber &version,
                                       const QString &failure)
{
    m_newVersion = version;
    m_failure = failure;
    m_state = updated ? UpdateFinished : UpdateFailed;
    if (m_workerThread->isRunning())
        m_workerThread->quit();
    refreshUpdateStatus();

    QMessageBox box;
    box.setStyleSheet(GetGlobalStyleSheet(getContext()));
    box.setIcon(updated ? QMessageBox::Information : QMessageBox::Warning);
    QPushButton *ok = box.addButton(tr("OK"), QMessageBox::AcceptRole);
    ApplyMessageBoxButtonStyle(ok);
    box.setDefaultButton(ok);
    if (updated) {
        box.setWindowTitle(tr("Update finished."));
        const QString product = productName();
        box.setText(product.isEmpty()
                        ? tr("Device upgrade finished. Please restart the application and "
                             "reconnect to the device!")
                        : tr("Device upgrade finished. Please restart the %1 and reconnect to "
                             "the device!")
                              .arg(product));
    } else {
        box.setWindowTitle(tr("Update failed."));
        box.setText(tr("Device upgrade failed: %1").arg(failure));
    }
    box.exec();

    // Only a device with its new software needs the program to start again.
    if (updated)
        if (const auto appConfig = getAppConfig())
            appConfig->getAttributesManipulationInterface()->writeAttributeValue(
                getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("main"),
                                 QStringLiteral("current_selection")),
                QStringLiteral("close"), Bramlet::Notification::AnyUpdatePoint);
}

QString DeviceUpdateControl::productName() const
{
    const QVariant value = ConfigurationAttributes::ReadValue(
        ConfigurationAttributes::AppConfigOf(*this),
        getAttributePath(ControlRootContext, QStringLiteral("project_information")));
    const auto information =
        value.value<Shared::ProjectInformation::ProjectInformationInterfaceConstPtr>();
    if (!information)
        return QString();
    // The information is shared; its getters are not const, its state is the publisher's.
    return const_cast<Shared::ProjectInformation::ProjectInformationInterface *>(information.get())
        ->getProductName();
}

void DeviceUpdateControl::refreshUpdateStatus()
{
    QString text;
    const auto isSet = [](const QVersionNumber &version) { return version.segmentCount() > 0; };
    switch (m_state) {
    case Checking:
        m_form->btnPerformUpdate->hide();
        m_form->pbUpdate->hide();
        text = tr("Checking for updates");
        break;
    case UpdateAvailable:
        m_form->btnPerformUpdate->show();
        m_form->pbUpdate->hide();
        text = isSet(m_newVersion) && isSet(m_currentVersion)
                   ? tr("Update available. New version: %1 Current version: %2")
                         .arg(m_newVersion.toString(), m_currentVersion.toString())
                   : tr("Update available.");
        break;
    case NoUpdateAvailable:
        m_form->btnPerformUpdate->hide();
        m_form->pbUpdate->hide();
        text = isSet(m_currentVersion)
                   ? tr("No update available. Current version: %1").arg(m_currentVersion.toString())
                   : tr("No update available.");
        break;
    case Updating:
        m_form->btnPerformUpdate->hide();
        m_form->pbUpdate->show();
        text = isSet(m_newVersion)
                   ? tr("Performing update to version: %1").arg(m_newVersion.toString())
                   : tr("Performing update.");
        break;
    case UpdateFinished:
    case UpdateFailed:
        m_form->btnPerformUpdate->hide();
        m_form->pbUpdate->reset();
        m_form->pbUpdate->hide();
        // The reason stays beside the control once the message box is closed.
        if (m_state == UpdateFailed)
            text =
                m_failure.isEmpty() ? tr("Update failed.") : tr("Update failed: %1").arg(m_failure);
        else
            text = isSet(m_newVersion)
                       ? tr("Update finished. New version: %1").arg(m_newVersion.toString())
                       : tr("Update finished.");
        break;
    default:
        break;
    }
    m_form->lblStatus->setText(text);
    m_form->lblStatus->setToolTip(m_state == UpdateFailed ? m_failure : QString());
}

void DeviceUpdateControl::retranslateUi()
{
    if (!m_form)
        return;
    m_form->retranslateUi(this);
    refreshUpdateStatus();
}

} // namespace CommonDRELM::Widgets
