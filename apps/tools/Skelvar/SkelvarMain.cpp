#include "SkelvarMain.h"

#include "SkelvarSession.h"
#include "TextViewAppend.h"
#include "ui_SkelvarMain.h"

#include <Shared/IpAddressValidatorV4.h>
#include <Shared/Logging/Log.h>

#include <CommonDRELM/Connections/ConnectionInfo.h>
#include <CommonDRELM/Devices/DeviceUpdateManifest.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>
#include <QUrl>
#include <QUuid>

#include <unistd.h>

namespace {

const QString SkelvarAdHocClass = QStringLiteral("ssh");
const QString SkelvarAdHocDevice = QStringLiteral("4815T7?362");
const QStringList SkelvarManifestFilters{QStringLiteral("*.up")};
const QString SkelvarManifestResources = QStringLiteral(":/DeviceUpdates/ManifestFiles");
const int SkelvarManifestRole = Qt::UserRole + 1;
// The view keeps the last this many paragraphs (a line of a response is a paragraph of its own),
// and of a longer response its first this many characters: a command's output of millions of
// lines would hold the window for minutes in the text layout.
const int SkelvarScrollBackParagraphs = 10000;
const int SkelvarParagraphCharacters = 100000;
// Responses reach the view at most this often, a batch in at most the budget.
const int SkelvarAppendIntervalMs = 50;
const qint64 SkelvarAppendBudgetMs = 20;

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

SkelvarMain::SkelvarMain(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : ApplicationMainWidget(context, QStringLiteral(MODULE_NAME), nullptr)
    , m_ui(std::make_unique<Ui::SkelvarMain>())
    , m_sessionThread(new QThread(this))
    , m_session(new SkelvarSession(context))
    , m_batch(SkelvarAppendBudgetMs)
{
    // The form connects the slots by their names.
    m_ui->setupUi(this);
    const QString overrideDirectory = SkelvarOverrideDirectory();
    if (!overrideDirectory.isEmpty())
        MODULE_LOG().log() << "SkelvarMain() found override directory=" << overrideDirectory;
    m_ui->ipEdit->setValidator(new Shared::IpAddressValidatorV4(this));

    m_manifests = new QStandardItemModel(this);
    LoadManifestFilesFromDirectoryIntoModel(m_manifests, SkelvarManifestResources,
                                            SkelvarManifestFilters, SkelvarManifestRole);
    if (!overrideDirectory.isEmpty())
        LoadManifestFilesFromDirectoryIntoModel(m_manifests, overrideDirectory,
                                                SkelvarManifestFilters, SkelvarManifestRole);
    m_ui->updateComboBox->setModel(m_manifests);
    m_ui->updateComboBox->setModelColumn(1);
    auto *popup = new QTableView(m_ui->updateComboBox);
    popup->setSelectionMode(QAbstractItemView::SingleSelection);
    popup->setSelectionBehavior(QAbstractItemView::SelectRows);
    popup->horizontalHeader()->hide();
    popup->verticalHeader()->hide();
    popup->horizontalHeader()->setStretchLastSection(true);
    popup->setShowGrid(false);
    popup->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_ui->updateComboBox->setView(popup);

    m_ui->responseEdit->document()->setMaximumBlockCount(SkelvarScrollBackParagraphs);
    m_appendTimer.setSingleShot(true);
    connect(&m_appendTimer, &QTimer::timeout, this, &SkelvarMain::appendPending);
    connect(this, &SkelvarMain::appendResponse, this, &SkelvarMain::onAppendResponse);
    m_session->moveToThread(m_sessionThread);
    // One call takes all the responses the session told meanwhile.
    connect(m_session, &SkelvarSession::responsesWaiting, this, [this] {
        for (const SkelvarSession::Response &response : m_session->takeResponses()) {
            if (response.partial)
                onPartialResultReceived(response.command, response.result);
            else
                onAppendResponse(response.line);
        }
    });
    connect(m_session, &SkelvarSession::connectionHeldChanged, this,
            [this](bool held) { m_connectionHeld = held; });
    // The page is busy until the step's last response is shown.
    connect(m_session, &SkelvarSession::done, this, [this] {
        m_stepDone = true;
        if (m_pending.isEmpty())
            endStep();
    });
    m_sessionThread->start();
    connect(m_ui->sendButton, &QPushButton::clicked, this, &SkelvarMain::onSendButtonClicked);
    connect(m_ui->sendBrowseButton, &QPushButton::clicked, this,
            &SkelvarMain::onSendBrowseButtonClicked);
    connect(m_ui->getBrowseButton, &QPushButton::clicked, this,
            &SkelvarMain::onGetBrowseButtonClicked);
    connect(m_ui->sendFileButton, &QPushButton::clicked, this,
            &SkelvarMain::onSendFileButtonClicked);
    connect(m_ui->getFileButton, &QPushButton::clicked, this, &SkelvarMain::onGetFileButtonClicked);
    connect(m_ui->updateButton, &QPushButton::clicked, this, &SkelvarMain::onUpdateButtonClicked);
    on_btnRefreshDevices_clicked();
}

SkelvarMain::~SkelvarMain()
{
    // A step under way ends first: it is bounded by the installation's SSH time-out.
    m_sessionThread->quit();
    m_sessionThread->wait();
    delete m_session;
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
    const quint16 value = m_ui->portEdit->text().toUShort(&ok, 10);
    return ok ? value : 0;
}

void SkelvarMain::on_btnRefreshDevices_clicked()
{
    m_ui->cbDeviceConnections->clear();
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
        m_ui->cbDeviceConnections->addItem(device->getName(),
                                           QVariant::fromValue(QPair<QString, QString>(
                                               deviceClass.toString(), connectionIdentification)));
    }
}

void SkelvarMain::on_btnConnect_clicked()
{
    if (m_connectionHeld)
        return;
    QString deviceClass = SkelvarAdHocClass;
    m_deviceIdentification = SkelvarAdHocDevice;
    QString connectionIdentification = QUuid::createUuid().toString();
    const QString ip = m_ui->ipEdit->text();
    QString host = ip;
    if (!ip.isEmpty()) {
        Q_EMIT appendResponse(tr("Connecting to IP: %1").arg(ip));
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
    } else if (!m_ui->cbDeviceConnections->currentText().isEmpty()) {
        m_deviceIdentification = m_ui->cbDeviceConnections->currentText();
        const auto device =
            m_ui->cbDeviceConnections->currentData(Qt::UserRole).value<QPair<QString, QString>>();
        deviceClass = device.first;
        connectionIdentification = device.second;
        host = CommonDRELM::Connections::ConnectionInfo(getContext(), device.second)
                   .getConnectionAttribute(CommonDRELM::Connections::ConnectionInfo::UrlName);
        host = QUrl(host).host(QUrl::FullyDecoded);
        Q_EMIT appendResponse(tr("Connecting to Device: %1").arg(m_deviceIdentification));
    }
    const QString identification = m_deviceIdentification;
    const quint16 number = port();
    run([deviceClass, identification, connectionIdentification, host,
         number](SkelvarSession *session) {
        session->open(deviceClass, identification, connectionIdentification, host, number);
    });
}

void SkelvarMain::run(const std::function<void(SkelvarSession *)> &step)
{
    setBusy(true);
    m_stepDone = false;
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
    m_deviceIdentification.clear();
    m_connectionHeld = false;
    run([](SkelvarSession *session) { session->close(); });
}

void SkelvarMain::onSendButtonClicked()
{
    const QString command = m_ui->commandEdit->text();
    run([command](SkelvarSession *session) { session->execute(command); });
}

void SkelvarMain::onSendBrowseButtonClicked()
{
    m_ui->fileLocalEdit->setText(QFileDialog::getOpenFileName(this, tr("Open File")));
}

void SkelvarMain::onGetBrowseButtonClicked()
{
    m_ui->fileLocalEdit->setText(
        QFileDialog::getSaveFileName(this, tr("Save File"), QString(), tr("All (*)")));
}

void SkelvarMain::onSendFileButtonClicked()
{
    const QString source = m_ui->fileLocalEdit->text();
    const QString destination = m_ui->fileRemoteEdit->text();
    run([source, destination](SkelvarSession *session) { session->sendFile(source, destination); });
}

void SkelvarMain::onGetFileButtonClicked()
{
    const QString source = m_ui->fileRemoteEdit->text();
    const QString destination = m_ui->fileLocalEdit->text();
    run([source, destination](SkelvarSession *session) { session->getFile(source, destination); });
}

void SkelvarMain::onPartialResultReceived(QString command, QString result)
{
    Q_EMIT appendResponse(tr("Cmd=%1 Result=%2").arg(command, result.trimmed()));
}

namespace {

// The paragraphs a response adds to the view.
int SkelvarParagraphsOf(const QString &value)
{
    return int(value.count(QLatin1Char('\n'))) + 1;
}

} // namespace

void SkelvarMain::onAppendResponse(QString value)
{
    MODULE_LOG().debug() << "SkelvarMain::onAppendResponse() value=" << value;
    m_pendingParagraphs += SkelvarParagraphsOf(value);
    m_pending.append(value);
    // What the scroll-back would drop at once is not laid out first.
    while (m_pendingParagraphs - SkelvarParagraphsOf(m_pending.constFirst()) >=
           SkelvarScrollBackParagraphs) {
        m_pendingParagraphs -= SkelvarParagraphsOf(m_pending.takeFirst());
    }
    if (!m_appendTimer.isActive())
        m_appendTimer.start(SkelvarAppendIntervalMs);
}

void SkelvarMain::appendPending()
{
    QElapsedTimer budget;
    budget.start();
    int taken = 0;
    int paragraphs = 0;
    {
        Tools::TextViewAppend responses(m_ui->responseEdit);
        while (taken < m_pending.size() && paragraphs < m_batch.lines() &&
               budget.elapsed() < SkelvarAppendBudgetMs) {
            QString value = m_pending.at(taken++);
            paragraphs += SkelvarParagraphsOf(value);
            if (value.size() > SkelvarParagraphCharacters) {
                const int more = value.size() - SkelvarParagraphCharacters;
                value.truncate(SkelvarParagraphCharacters);
                value += tr(" ... (%1 more characters)").arg(more);
            }
            responses.append(value);
        }
    }
    m_batch.follow(budget.elapsed(), paragraphs);
    m_pendingParagraphs -= paragraphs;
    m_pending.erase(m_pending.begin(), m_pending.begin() + taken);
    if (!m_pending.isEmpty())
        m_appendTimer.start(0);
    else if (m_stepDone)
        endStep();
}

void SkelvarMain::endStep()
{
    m_stepDone = false;
    setBusy(false);
}

void SkelvarMain::onUpdateButtonClicked()
{
    const QString path = m_manifests->index(m_ui->updateComboBox->currentIndex(), 0)
                             .data(SkelvarManifestRole)
                             .toString();
    if (path.isEmpty()) {
        MODULE_LOG().warning() << "SkelvarMain::onUpdateButtonClicked() update manifest filepath "
                                  "is empty";
        return;
    }
    run([path](SkelvarSession *session) { session->update(path); });
}
