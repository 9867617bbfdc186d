#include "SkelvarMain.h"

#include <Shared/IpAddressValidatorV4.h>
#include <Shared/Logging/Log.h>

#include <Utilities/ApplicationModules/FormBuilding.h>

#include <CommonDRELM/Connections/ConnectionInfo.h>
#include <CommonDRELM/Connections/SSHConnection.h>
#include <CommonDRELM/Connections/SshSettings.h>
#include <CommonDRELM/Devices/DeviceUpdateManifest.h>
#include <CommonDRELM/Devices/DeviceUpdateWorker.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextEdit>
#include <QUrl>
#include <QUuid>
#include <QVBoxLayout>

#include <unistd.h>

namespace {

const QString SkelvarDefaultUser = QStringLiteral("root");
const QString SkelvarAdHocClass = QStringLiteral("ssh");
const QString SkelvarAdHocDevice = QStringLiteral("4815T7?362");
const QStringList SkelvarManifestFilters{QStringLiteral("*.up")};
const QString SkelvarManifestResources = QStringLiteral(":/DeviceUpdates/ManifestFiles");
const QString SkelvarKeyResources = QStringLiteral(":/DeviceUpdates/SshKeys");
const QString SkelvarPrivateKey = QStringLiteral("private_key");
const QString SkelvarPublicKey = QStringLiteral("public_key");
const QString SkelvarFilePattern = QStringLiteral("%2/%1");
const int SkelvarManifestRole = Qt::UserRole + 1;

QString SkelvarReadText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromLatin1(file.readAll())
                                                            : QString();
}

// The installation's folder of replacement keys and further manifests ("SSH"/"OverrideDirectory",
// none by default); empty unless it is an absolute path to a folder of the user's own that
// neither group nor others may change.
QString SkelvarOverrideDirectory()
{
    QSettings installation(QSettings::NativeFormat, QSettings::SystemScope,
                           QCoreApplication::organizationName(),
                           QCoreApplication::applicationName());
    installation.beginGroup(QStringLiteral("SSH"));
    const QString path = installation.value(QStringLiteral("OverrideDirectory")).toString();
    if (path.isEmpty())
        return QString();
    const QFileInfo folder(path);
    if (folder.isRelative() || !folder.isDir()) {
        MODULE_LOG().warning() << "SkelvarMain() ignoring the override directory=" << path
                               << " because it is no absolute path of a directory";
        return QString();
    }
    if (folder.ownerId() != getuid() ||
        (folder.permissions() & (QFile::WriteGroup | QFile::WriteOther))) {
        MODULE_LOG().warning() << "SkelvarMain() ignoring the override directory=" << path
                               << " because it is not the user's own or others may change it";
        return QString();
    }
    return folder.absoluteFilePath();
}

} // namespace

struct SkelvarMain::Form
{
    QComboBox *cbDeviceConnections = nullptr;
    QLineEdit *ipEdit = nullptr;
    QLineEdit *portEdit = nullptr;
    QLineEdit *commandEdit = nullptr;
    QPushButton *sendButton = nullptr;
    QComboBox *updateComboBox = nullptr;
    QPushButton *updateButton = nullptr;
    QLineEdit *fileLocalEdit = nullptr;
    QLineEdit *fileRemoteEdit = nullptr;
    QPushButton *sendBrowseButton = nullptr;
    QPushButton *getBrowseButton = nullptr;
    QPushButton *sendFileButton = nullptr;
    QPushButton *getFileButton = nullptr;
    QTextEdit *responseEdit = nullptr;
};

SkelvarMain::SkelvarMain(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : ApplicationMainWidget(context, QStringLiteral(MODULE_NAME), nullptr)
    , m_form(std::make_unique<Form>())
{
    m_privateKey = SkelvarReadText(SkelvarFilePattern.arg(SkelvarPrivateKey, SkelvarKeyResources));
    m_publicKey = SkelvarReadText(SkelvarFilePattern.arg(SkelvarPublicKey, SkelvarKeyResources));
    m_userName = CommonDRELM::Connections::SshSettings::FromInstallation().userName;
    if (m_userName.isEmpty())
        m_userName = SkelvarDefaultUser;
    buildForm();
    QString overrideDirectory;
    readOverrides(overrideDirectory);
    m_form->ipEdit->setValidator(new Shared::IpAddressValidatorV4(this));

    m_manifests = new QStandardItemModel(this);
    LoadManifestFilesFromDirectoryIntoModel(m_manifests, SkelvarManifestResources,
                                            SkelvarManifestFilters, SkelvarManifestRole);
    if (!overrideDirectory.isEmpty())
        LoadManifestFilesFromDirectoryIntoModel(m_manifests, overrideDirectory,
                                                SkelvarManifestFilters, SkelvarManifestRole);
    m_form->updateComboBox->setModel(m_manifests);
    m_form->updateComboBox->setModelColumn(1);
    auto *popup = new QTableView(m_form->updateComboBox);
    popup->setSelectionMode(QAbstractItemView::SingleSelection);
    popup->setSelectionBehavior(QAbstractItemView::SelectRows);
    popup->horizontalHeader()->hide();
    popup->verticalHeader()->hide();
    popup->horizontalHeader()->setStretchLastSection(true);
    popup->setShowGrid(false);
    popup->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_form->updateComboBox->setView(popup);

    connect(this, &SkelvarMain::appendResponse, this, &SkelvarMain::onAppendResponse);
    connect(m_form->sendButton, &QPushButton::clicked, this, &SkelvarMain::onSendButtonClicked);
    connect(m_form->sendBrowseButton, &QPushButton::clicked, this,
            &SkelvarMain::onSendBrowseButtonClicked);
    connect(m_form->getBrowseButton, &QPushButton::clicked, this,
            &SkelvarMain::onGetBrowseButtonClicked);
    connect(m_form->sendFileButton, &QPushButton::clicked, this,
            &SkelvarMain::onSendFileButtonClicked);
    connect(m_form->getFileButton, &QPushButton::clicked, this,
            &SkelvarMain::onGetFileButtonClicked);
    connect(m_form->updateButton, &QPushButton::clicked, this, &SkelvarMain::onUpdateButtonClicked);
    on_btnRefreshDevices_clicked();
}

SkelvarMain::~SkelvarMain() = default;

void SkelvarMain::readOverrides(QString &overrideDirectory)
{
    overrideDirectory = SkelvarOverrideDirectory();
    if (overrideDirectory.isEmpty())
        return;
    MODULE_LOG().log() << "SkelvarMain() found override directory=" << overrideDirectory;
    const QString privatePath = SkelvarFilePattern.arg(SkelvarPrivateKey, overrideDirectory);
    // As OpenSSH does with a private key: one that others may read or change is no secret.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    if (QFileInfo::exists(privatePath) && (QFile::permissions(privatePath) & others)) {
        MODULE_LOG().warning() << "SkelvarMain() refusing the override private key=" << privatePath
                               << " because its group or others have access to it; it must be "
                                  "accessible by its owner only (mode 0600)";
    } else if (QFileInfo::exists(privatePath)) {
        MODULE_LOG().log() << "SkelvarMain() found override for private key=" << privatePath;
        m_privateKey = SkelvarReadText(privatePath);
    }
    const QString publicPath = SkelvarFilePattern.arg(SkelvarPublicKey, overrideDirectory);
    if (QFileInfo::exists(publicPath)) {
        MODULE_LOG().log() << "SkelvarMain() found override for public key=" << publicPath;
        m_publicKey = SkelvarReadText(publicPath);
    }
}

void SkelvarMain::buildForm()
{
    using Utilities::ApplicationModules::CreateNamedButton;
    using Utilities::ApplicationModules::CreateNamedLabel;
    using Utilities::ApplicationModules::CreateNamedWidget;
    Form &form = *m_form;
    setObjectName(QStringLiteral("SkelvarMain"));
    setWindowTitle(tr("Form"));
    resize(749, 481);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout_2"));
    layout->setContentsMargins(0, 0, 0, 0);

    auto *connectionBox = CreateNamedWidget<QGroupBox>(this, QStringLiteral("connectionBox"));
    connectionBox->setTitle(tr("Connection Input"));
    auto *connectionGrid = new QGridLayout(connectionBox);
    connectionGrid->setObjectName(QStringLiteral("gridLayout_2"));
    form.cbDeviceConnections =
        CreateNamedWidget<QComboBox>(connectionBox, QStringLiteral("cbDeviceConnections"));
    form.ipEdit = CreateNamedWidget<QLineEdit>(connectionBox, QStringLiteral("ipEdit"));
    form.portEdit = CreateNamedWidget<QLineEdit>(connectionBox, QStringLiteral("portEdit"));
    form.portEdit->setText(tr("22"));
    form.portEdit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connectionGrid->addWidget(
        CreateNamedLabel(connectionBox, QStringLiteral("deviceLabel"), tr("Device")), 0, 1);
    connectionGrid->addWidget(form.cbDeviceConnections, 0, 2);
    connectionGrid->addWidget(CreateNamedButton(connectionBox, QStringLiteral("btnRefreshDevices"),
                                                tr("Refresh Devices")),
                              0, 3, 1, 2);
    connectionGrid->addWidget(
        CreateNamedButton(connectionBox, QStringLiteral("btnConnect"), tr("Connect")), 0, 10);
    connectionGrid->addWidget(CreateNamedLabel(connectionBox, QStringLiteral("ipLabel"), tr("IP")),
                              1, 1);
    connectionGrid->addWidget(form.ipEdit, 1, 2);
    connectionGrid->addWidget(
        CreateNamedLabel(connectionBox, QStringLiteral("portLabel"), tr("Port")), 1, 3);
    connectionGrid->addWidget(form.portEdit, 1, 4);
    connectionGrid->addWidget(
        CreateNamedButton(connectionBox, QStringLiteral("btnDisconnect"), tr("Disconnect")), 1, 10);
    layout->addWidget(connectionBox);

    auto *commandBox = CreateNamedWidget<QGroupBox>(this, QStringLiteral("commandBox"));
    commandBox->setTitle(tr("Command Input"));
    auto *commandGrid = new QGridLayout(commandBox);
    commandGrid->setObjectName(QStringLiteral("gridLayout_3"));
    commandGrid->setContentsMargins(0, 0, 0, 0);
    commandGrid->setHorizontalSpacing(5);
    form.commandEdit = CreateNamedWidget<QLineEdit>(commandBox, QStringLiteral("commandEdit"));
    commandGrid->addWidget(
        CreateNamedLabel(commandBox, QStringLiteral("commandLabel"), tr("Command")), 0, 0);
    commandGrid->addWidget(form.commandEdit, 0, 1);
    auto *sendRow = new QHBoxLayout();
    sendRow->setObjectName(QStringLiteral("horizontalLayout"));
    sendRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    form.sendButton = CreateNamedButton(commandBox, QStringLiteral("sendButton"), tr("Send"));
    sendRow->addWidget(form.sendButton);
    commandGrid->addLayout(sendRow, 1, 0, 1, 2);
    layout->addWidget(commandBox);

    auto *updateBox = CreateNamedWidget<QGroupBox>(this, QStringLiteral("updateBox"));
    updateBox->setTitle(tr("Update Test"));
    auto *updateRow = new QHBoxLayout(updateBox);
    updateRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    updateRow->setContentsMargins(0, 0, 0, 0);
    form.updateComboBox = CreateNamedWidget<QComboBox>(updateBox, QStringLiteral("updateComboBox"));
    form.updateComboBox->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    form.updateButton =
        CreateNamedButton(updateBox, QStringLiteral("updateButton"), tr("Perform Update"));
    updateRow->addWidget(form.updateComboBox);
    updateRow->addWidget(form.updateButton);
    layout->addWidget(updateBox);

    auto *fileBox = CreateNamedWidget<QGroupBox>(this, QStringLiteral("fileBox"));
    fileBox->setTitle(tr("File Input"));
    auto *fileGrid = new QGridLayout(fileBox);
    fileGrid->setObjectName(QStringLiteral("gridLayout"));
    fileGrid->setContentsMargins(0, 0, 0, 0);
    form.fileLocalEdit = CreateNamedWidget<QLineEdit>(fileBox, QStringLiteral("fileLocalEdit"));
    form.fileRemoteEdit = CreateNamedWidget<QLineEdit>(fileBox, QStringLiteral("fileRemoteEdit"));
    form.sendBrowseButton =
        CreateNamedButton(fileBox, QStringLiteral("sendBrowseButton"), tr("Browse for send"));
    form.getBrowseButton =
        CreateNamedButton(fileBox, QStringLiteral("getBrowseButton"), tr("Browse for get"));
    form.sendFileButton =
        CreateNamedButton(fileBox, QStringLiteral("sendFileButton"), tr("Send File"));
    form.getFileButton =
        CreateNamedButton(fileBox, QStringLiteral("getFileButton"), tr("Get File"));
    fileGrid->addWidget(
        CreateNamedLabel(fileBox, QStringLiteral("localFileLabel"), tr("Local File")), 1, 0);
    fileGrid->addWidget(form.fileLocalEdit, 1, 1, 1, 4);
    fileGrid->addWidget(form.sendBrowseButton, 1, 5);
    fileGrid->addWidget(form.getBrowseButton, 1, 6);
    fileGrid->addWidget(
        CreateNamedLabel(fileBox, QStringLiteral("remoteFileLabel"), tr("Remote File")), 3, 0);
    fileGrid->addWidget(form.fileRemoteEdit, 3, 1, 1, 6);
    fileGrid->addWidget(form.sendFileButton, 4, 5);
    fileGrid->addWidget(form.getFileButton, 4, 6);
    layout->addWidget(fileBox);

    form.responseEdit = CreateNamedWidget<QTextEdit>(this, QStringLiteral("responseEdit"));
    layout->addWidget(form.responseEdit);
    QMetaObject::connectSlotsByName(this);
}

void SkelvarMain::LoadManifestFilesFromDirectoryIntoModel(QStandardItemModel *model,
                                                          const QString &directory,
                                                          const QStringList &nameFilters, int role)
{
    QDirIterator entries(directory, nameFilters, QDir::NoFilter, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        bool ok = false;
        const auto manifest =
            CommonDRELM::Devices::DeviceUpdateManifest::ParseFromJson(QVariant(path), &ok);
        if (!ok)
            continue;
        MODULE_LOG().debug()
            << "SkelvarMain::LoadManifestFilesFromDirectoryIntoModel() found manifest update file="
            << path;
        auto *deviceClass = new QStandardItem(manifest.getDeviceClass());
        deviceClass->setData(path, role);
        model->appendRow({deviceClass, new QStandardItem(entries.fileName()),
                          new QStandardItem(manifest.getPrimaryVersionNumber().toString())});
    }
}

QString SkelvarMain::modulesPath(const QStringList &elements)
{
    return getAttributePath(Shared::GuiContexts::Modules, elements);
}

quint16 SkelvarMain::port() const
{
    bool ok = false;
    const quint16 value = m_form->portEdit->text().toUShort(&ok, 10);
    return ok ? value : 0;
}

void SkelvarMain::on_btnRefreshDevices_clicked()
{
    m_form->cbDeviceConnections->clear();
    const auto repository = getAppConfig();
    if (!repository)
        return;
    const auto query = repository->getAttributesQueryInterface();
    const auto devices = query->queryAttributes(
        modulesPath({CommonDRELM::Connections::RecordsNodeName, QStringLiteral("serial_mapping"),
                     QStringLiteral("*")}));
    for (const auto &device : devices) {
        QVariant connection;
        const QString connectionIdentification =
            device->readValue(connection, 0) ? connection.toString() : QString();
        QVariant deviceClass;
        query->readAttributeValue(CommonDRELM::Connections::ConnectionInfo::ConnectionPath(
                                      *this, connectionIdentification,
                                      CommonDRELM::Connections::ConnectionInfo::ClassName),
                                  deviceClass, 0);
        m_form->cbDeviceConnections->addItem(
            device->getName(), QVariant::fromValue(QPair<QString, QString>(
                                   deviceClass.toString(), connectionIdentification)));
    }
}

void SkelvarMain::on_btnConnect_clicked()
{
    if (m_state.connection)
        return;
    m_state.connectionIdentification = QUuid::createUuid().toString();
    m_state.deviceIdentification = SkelvarAdHocDevice;
    m_state.deviceClass = SkelvarAdHocClass;
    const QString ip = m_form->ipEdit->text();
    if (!ip.isEmpty()) {
        Q_EMIT appendResponse(tr("Connecting to IP: %1").arg(ip));
        const QString connection = CommonDRELM::Connections::ConnectionInfo::ConnectionPath(
            *this, m_state.connectionIdentification);
        QUrl url;
        url.setScheme(QStringLiteral("ssh"));
        url.setHost(ip, QUrl::DecodedMode);
        if (const auto repository = getAppConfig()) {
            const auto manipulation = repository->getAttributesManipulationInterface();
            manipulation->createAttribute(CommonDRELM::Connections::ConnectionInfo::ConnectionPath(
                                              *this, m_state.connectionIdentification,
                                              CommonDRELM::Connections::ConnectionInfo::UrlName),
                                          url, Bramlet::Notification::PostCreate,
                                          Bramlet::AppConfig::ReadWriteAccess);
            manipulation->createAttribute(
                modulesPath({SkelvarAdHocClass, QStringLiteral("devices"), SkelvarAdHocDevice,
                             QStringLiteral("connection")}),
                connection, Bramlet::Notification::PostCreate, Bramlet::AppConfig::ReadWriteAccess);
        }
        openConnection();
        return;
    }
    if (m_form->cbDeviceConnections->currentText().isEmpty()) {
        openConnection();
        return;
    }
    m_state.deviceIdentification = m_form->cbDeviceConnections->currentText();
    const auto device =
        m_form->cbDeviceConnections->currentData(Qt::UserRole).value<QPair<QString, QString>>();
    m_state.deviceClass = device.first;
    m_state.connectionIdentification = device.second;
    Q_EMIT appendResponse(tr("Connecting to Device: %1").arg(m_state.deviceIdentification));
    openConnection();
}

void SkelvarMain::openConnection()
{
    m_state.connection.reset(
        new CommonDRELM::Connections::SSHConnection(getContext(), m_state.deviceClass,
                                                    m_state.deviceIdentification, m_publicKey,
                                                    m_privateKey, m_userName, port(), nullptr),
        [](CommonDRELM::Connections::SSHConnection *connection) { connection->deleteLater(); });
    connect(m_state.connection.get(),
            &CommonDRELM::Connections::SSHConnection::partialCommandResult, this,
            &SkelvarMain::onPartialResultReceived);
    const bool connected = m_state.connection->connect();
    if (!connected) {
        // The failed object goes, so that Connect tries again at once.
        m_state.connection.reset();
        Q_EMIT appendResponse(tr("Could not connect: the device did not answer or refused the "
                                 "login (see the log). Check the address and press Connect "
                                 "again."));
    }
    Q_EMIT appendResponse(tr("Connect to Host result: %1").arg(connected ? 1 : 0));
}

bool SkelvarMain::hasConnection()
{
    if (!m_state.connection)
        Q_EMIT appendResponse(tr("Not connected to a device"));
    return bool(m_state.connection);
}

void SkelvarMain::on_btnDisconnect_clicked()
{
    Q_EMIT appendResponse(tr("Disconnecting from Device: %1").arg(m_state.deviceIdentification));
    if (m_state.connection)
        m_state.connection->disconnect();
    m_state = SshConnectionState();
}

void SkelvarMain::onSendButtonClicked()
{
    if (!hasConnection())
        return;
    const QString result = m_state.connection->executeCommand(m_form->commandEdit->text());
    Q_EMIT appendResponse(tr("Run Command result: %1").arg(result.simplified()));
}

void SkelvarMain::onPartialResultReceived(QString command, QString result)
{
    Q_EMIT appendResponse(tr("Cmd=%1 Result=%2").arg(command, result.trimmed()));
}

void SkelvarMain::onSendBrowseButtonClicked()
{
    m_form->fileLocalEdit->setText(QFileDialog::getOpenFileName(this, tr("Open File")));
}

void SkelvarMain::onGetBrowseButtonClicked()
{
    m_form->fileLocalEdit->setText(
        QFileDialog::getSaveFileName(this, tr("Save File"), QString(), tr("All (*)")));
}

void SkelvarMain::onSendFileButtonClicked()
{
    if (!hasConnection())
        return;
    const QString result =
        m_state.connection->sendFile(m_form->fileLocalEdit->text(), m_form->fileRemoteEdit->text());
    Q_EMIT appendResponse(tr("Send file result: %1").arg(result.simplified()));
}

void SkelvarMain::onGetFileButtonClicked()
{
    if (!hasConnection())
        return;
    const bool fetched = m_state.connection->getFile(m_form->fileRemoteEdit->text(),
                                                     m_form->fileLocalEdit->text(), false);
    Q_EMIT appendResponse(tr("Get file result: %1").arg(fetched ? 1 : 0));
}

void SkelvarMain::onAppendResponse(QString value)
{
    MODULE_LOG().debug() << "SkelvarMain::onAppendResponse() value=" << value;
    m_form->responseEdit->append(value);
}

void SkelvarMain::onUpdateButtonClicked()
{
    if (!hasConnection())
        return;
    const QString path = m_manifests->index(m_form->updateComboBox->currentIndex(), 0)
                             .data(SkelvarManifestRole)
                             .toString();
    if (path.isEmpty()) {
        MODULE_LOG().warning() << "SkelvarMain::onUpdateButtonClicked() update manifest filepath "
                                  "is empty";
        return;
    }
    CommonDRELM::Devices::DeviceUpdateWorker worker(getContext(), m_state.deviceClass,
                                                    m_state.deviceIdentification, nullptr);
    const auto showCommand = [this](const QString &command, const QString &result) {
        Q_EMIT appendResponse(
            tr("Run command %1 with result: %2").arg(command.simplified(), result.simplified()));
    };
    connect(&worker, &CommonDRELM::Devices::DeviceUpdateWorker::preCommandExecuted, this,
            showCommand);
    connect(&worker, &CommonDRELM::Devices::DeviceUpdateWorker::postCommandExecuted, this,
            showCommand);
    connect(&worker, &CommonDRELM::Devices::DeviceUpdateWorker::sendFileExecuted, this,
            [this](const QString &file, const QString &result) {
                Q_EMIT appendResponse(
                    tr("Send file %1 with result: %2").arg(file.simplified(), result.simplified()));
            });
    Q_EMIT appendResponse(tr("Starting update"));
    worker.createSshConnection(m_publicKey, m_privateKey, m_userName, port());
    worker.update(path, true);
    Q_EMIT appendResponse(tr("Finished update"));
}
