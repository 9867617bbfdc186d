#include "SkelvarMain.h"

#include "SkelvarSession.h"

#include <Shared/IpAddressValidatorV4.h>
#include <Shared/Logging/Log.h>

#include <Utilities/ApplicationModules/FormBuilding.h>

#include <CommonDRELM/Connections/ConnectionInfo.h>
#include <CommonDRELM/Devices/DeviceUpdateManifest.h>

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
#include <QThread>
#include <QUrl>
#include <QUuid>
#include <QVBoxLayout>

#include <unistd.h>

namespace {

const QString SkelvarAdHocClass = QStringLiteral("ssh");
const QString SkelvarAdHocDevice = QStringLiteral("4815T7?362");
const QStringList SkelvarManifestFilters{QStringLiteral("*.up")};
const QString SkelvarManifestResources = QStringLiteral(":/DeviceUpdates/ManifestFiles");
const int SkelvarManifestRole = Qt::UserRole + 1;

// The installation's folder of further manifests ("SSH"/"OverrideDirectory", none by default);
// empty unless it is an absolute path to a folder of the user's own that neither group nor others
// may change.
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
    , m_sessionThread(new QThread(this))
    , m_session(new SkelvarSession(context))
{
    buildForm();
    const QString overrideDirectory = SkelvarOverrideDirectory();
    if (!overrideDirectory.isEmpty())
        MODULE_LOG().log() << "SkelvarMain() found override directory=" << overrideDirectory;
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
    m_session->moveToThread(m_sessionThread);
    connect(m_session, &SkelvarSession::response, this, &SkelvarMain::onAppendResponse);
    connect(m_session, &SkelvarSession::connectedChanged, this,
            [this](bool connected) { m_connected = connected; });
    connect(m_session, &SkelvarSession::done, this, [this] { setBusy(false); });
    m_sessionThread->start();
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

SkelvarMain::~SkelvarMain()
{
    // A step under way ends first: it is bounded by the installation's SSH time-out.
    m_sessionThread->quit();
    m_sessionThread->wait();
    delete m_session;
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
    if (m_connected)
        return;
    QString deviceClass = SkelvarAdHocClass;
    m_deviceIdentification = SkelvarAdHocDevice;
    const QString ip = m_form->ipEdit->text();
    QString host = ip;
    if (!ip.isEmpty()) {
        Q_EMIT appendResponse(tr("Connecting to IP: %1").arg(ip));
        const QString connectionIdentification = QUuid::createUuid().toString();
        const QString connection = CommonDRELM::Connections::ConnectionInfo::ConnectionPath(
            *this, connectionIdentification);
        QUrl url;
        url.setScheme(QStringLiteral("ssh"));
        url.setHost(ip, QUrl::DecodedMode);
        if (const auto repository = getAppConfig()) {
            const auto manipulation = repository->getAttributesManipulationInterface();
            manipulation->createAttribute(CommonDRELM::Connections::ConnectionInfo::ConnectionPath(
                                              *this, connectionIdentification,
                                              CommonDRELM::Connections::ConnectionInfo::UrlName),
                                          url, Bramlet::Notification::PostCreate,
                                          Bramlet::AppConfig::ReadWriteAccess);
            manipulation->createAttribute(
                modulesPath({SkelvarAdHocClass, QStringLiteral("devices"), SkelvarAdHocDevice,
                             QStringLiteral("connection")}),
                connection, Bramlet::Notification::PostCreate, Bramlet::AppConfig::ReadWriteAccess);
        }
    } else if (!m_form->cbDeviceConnections->currentText().isEmpty()) {
        m_deviceIdentification = m_form->cbDeviceConnections->currentText();
        const auto device =
            m_form->cbDeviceConnections->currentData(Qt::UserRole).value<QPair<QString, QString>>();
        deviceClass = device.first;
        host = CommonDRELM::Connections::ConnectionInfo(getContext(), device.second)
                   .getConnectionAttribute(CommonDRELM::Connections::ConnectionInfo::UrlName);
        host = QUrl(host).host(QUrl::FullyDecoded);
        Q_EMIT appendResponse(tr("Connecting to Device: %1").arg(m_deviceIdentification));
    }
    const QString identification = m_deviceIdentification;
    const quint16 number = port();
    run([deviceClass, identification, host, number](SkelvarSession *session) {
        session->open(deviceClass, identification, host, number);
    });
}

void SkelvarMain::run(const std::function<void(SkelvarSession *)> &step)
{
    setBusy(true);
    SkelvarSession *session = m_session;
    QMetaObject::invokeMethod(
        m_session, [session, step] { step(session); }, Qt::QueuedConnection);
}

void SkelvarMain::setBusy(bool busy)
{
    for (auto *button : findChildren<QPushButton *>())
        button->setEnabled(!busy);
}

void SkelvarMain::on_btnDisconnect_clicked()
{
    Q_EMIT appendResponse(tr("Disconnecting from Device: %1").arg(m_deviceIdentification));
    m_connected = false;
    run([](SkelvarSession *session) { session->close(); });
}

void SkelvarMain::onSendButtonClicked()
{
    const QString command = m_form->commandEdit->text();
    run([command](SkelvarSession *session) { session->execute(command); });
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
    const QString source = m_form->fileLocalEdit->text();
    const QString destination = m_form->fileRemoteEdit->text();
    run([source, destination](SkelvarSession *session) { session->sendFile(source, destination); });
}

void SkelvarMain::onGetFileButtonClicked()
{
    const QString source = m_form->fileRemoteEdit->text();
    const QString destination = m_form->fileLocalEdit->text();
    run([source, destination](SkelvarSession *session) { session->getFile(source, destination); });
}

void SkelvarMain::onAppendResponse(QString value)
{
    MODULE_LOG().debug() << "SkelvarMain::onAppendResponse() value=" << value;
    m_form->responseEdit->append(value);
}

void SkelvarMain::onUpdateButtonClicked()
{
    const QString path = m_manifests->index(m_form->updateComboBox->currentIndex(), 0)
                             .data(SkelvarManifestRole)
                             .toString();
    if (path.isEmpty()) {
        MODULE_LOG().warning() << "SkelvarMain::onUpdateButtonClicked() update manifest filepath "
                                  "is empty";
        Q_EMIT appendResponse(tr("No update file chosen"));
        return;
    }
    run([path](SkelvarSession *session) { session->update(path); });
}
