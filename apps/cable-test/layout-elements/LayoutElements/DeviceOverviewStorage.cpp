// The measurement-file half of the device overview: the storage button, the data folder and
// the current file.
#include "DeviceOverview.h"

#include "ui_DeviceOverview.h"

#include "CurrentCatalogEntry.h"
#include <LayoutElements/Measurement/CloseDuringTest.h>
#include <LayoutElements/Measurement/Manual/ManualMeasurement.h>
#include <Widgets/DeviceElementFrame.h>

#include <CommonDRELM/CommonHelpers.h>
#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Location/LocationV1.h>

#include <Shared/Helpers/Helpers.h>
#include <Shared/Logging/Log.h>

#include <Utilities/BindingNotificationWrapper.h>
#include <Utilities/Conversion/TimeValueConverter.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace LayoutElements {

namespace {

const char *const cStorageContext = "LayoutElements::DeviceOverview";

QString StorageTranslate(const char *text)
{
    return QCoreApplication::translate(cStorageContext, text);
}

DacUtils::StorageContainerRequest StorageRequestFromValue(const QVariant &value)
{
    if (value.userType() == qMetaTypeId<DacUtils::StorageContainerRequest>())
        return value.value<DacUtils::StorageContainerRequest>();
    QVariant converted = value;
    if (converted.convert(qMetaTypeId<DacUtils::StorageContainerRequest>()))
        return converted.value<DacUtils::StorageContainerRequest>();
    return DacUtils::StorageContainerRequest();
}

} // namespace

void DeviceOverview::initializeStorage()
{
    const QPointer<DeviceOverview> self(this);
    const QString flagPath = Widgets::Frame::getDeviceContextPath(
        *this, Shared::GuiContexts::Modules, "test_information_complete");
    const QString responsePath =
        Widgets::Frame::getResponseContextPath(*this, Shared::GuiContexts::Modules, "catalog");
    m_bindings->addNotification<bool>(flagPath, [self](const bool &complete) {
        if (!self)
            return;
        self->m_testInformationComplete = complete;
        self->updateStorageButton();
    });
    m_bindings->addNotification<QVariant>(responsePath, [self](const QVariant &value) {
        if (!self)
            return;
        self->m_storageRequest = StorageRequestFromValue(value);
        self->updateStorageButton();
        self->followRequestedFile();
        if (self->m_storageRequest.getStorageStatus() == DacUtils::StorageContainerRequest::eLoaded)
            qApp->installEventFilter(self);
        else
            qApp->removeEventFilter(self);
    });
    m_bindings->addNotification<QString>(m_dataDirectoryPath, [self](const QString &path) {
        if (self)
            self->showDataFolder(path);
    });
    // A running test's close question is the measurement mode's, whose filter it installs as the
    // test begins: the overview's filter goes in front of it once more, so that it sees the test
    // still running and asks nothing, instead of asking about the file after that question.
    m_bindings->addNotification<QString>(
        Widgets::Frame::getDeviceContextPath(*this, Shared::GuiContexts::Modules,
                                             "measurement_sequence_status"),
        [self](const QString &status) {
            if (!self || status != QLatin1String("running"))
                return;
            QMetaObject::invokeMethod(
                self,
                [self] {
                    if (self && self->m_storageRequest.getStorageStatus() ==
                                    DacUtils::StorageContainerRequest::eLoaded)
                        qApp->installEventFilter(self);
                },
                Qt::QueuedConnection);
        });

    m_storageRequest = StorageRequestFromValue(Widgets::Frame::ReadValue(responsePath));
    const QVariant flag = Widgets::Frame::ReadValue(flagPath);
    m_testInformationComplete = flag.isValid() && flag.toBool();

    QString dataDirectory = Widgets::Frame::ReadText(m_dataDirectoryPath);
    if (dataDirectory.isEmpty() || !QDir(dataDirectory).exists()) {
        dataDirectory = defaultDataDirectory();
        Widgets::Frame::WriteValue(m_dataDirectoryPath, QVariant(dataDirectory));
    }
    showDataFolder(QDir(dataDirectory).absolutePath());
}

QString DeviceOverview::defaultDataDirectory() const
{
    return CommonDRELM::GetPublicDocumentsDirectory(QString(), true, true)
        .absoluteFilePath(QStringLiteral("DAC Measurements"));
}

void DeviceOverview::updateStorageButton()
{
    using Request = DacUtils::StorageContainerRequest;
    const Request::StorageStatus status = m_storageRequest.getStorageStatus();
    QString text;
    QString icon;
    QString file;
    if (status == Request::eDeleted && m_testInformationComplete) {
        text = StorageTranslate("Start DAC measurement");
        icon = Widgets::Frame::DeactivatedIcon();
        m_storageButtonAction = StorageButtonAction::CreateStorage;
        file = m_storageRequest.getStoragePath();
    } else if (status == Request::eLoaded) {
        text = StorageTranslate("Stop DAC measurement");
        icon = Widgets::Frame::ActivatedIcon();
        m_storageButtonAction = StorageButtonAction::CloseStorage;
        file = m_storageRequest.getStoragePath();
    } else if (m_testInformationComplete) {
        text = StorageTranslate("Wait for storage");
        icon = QStringLiteral(":/Pellwick/Resources/activated_orange.png");
        m_storageButtonAction = StorageButtonAction::Wait;
    } else {
        text = StorageTranslate("Incomplete Configuration");
        icon = QStringLiteral(":/Pellwick/Resources/warning_big.png");
        m_storageButtonAction = StorageButtonAction::OpenTestCatalog;
    }
    ui->btnStorage->setText(text);
    ui->btnStorage->setIcon(QIcon(icon));
    showStorageFile(file);
}

void DeviceOverview::on_btnStorage_clicked()
{
    switch (m_storageButtonAction) {
    case StorageButtonAction::OpenTestCatalog:
        showTestCatalog();
        break;
    case StorageButtonAction::CreateStorage:
        createStorage();
        break;
    case StorageButtonAction::CloseStorage:
        requestStorageClose();
        break;
    case StorageButtonAction::Wait:
    case StorageButtonAction::None:
        break;
    }
}

void DeviceOverview::createStorage()
{
    showStorageError(QString());
    const QString name = createUniqueStorageFileName();
    if (name.isEmpty()) {
        MODULE_LOG().warning()
            << "DeviceOverview::createStorage() could not create a storage with empty file name";
        showStorageError(StorageTranslate("The measurement file could not be created: the "
                                          "location of the test has no near-end substation, "
                                          "which names the file's folder."));
        return;
    }
    DacUtils::StorageContainerRequest request;
    if (!request.createStorageRequest(name, QStringLiteral("sqlite")) || !request.isValid()) {
        MODULE_LOG().warning() << "DeviceOverview::createStorage() invalid storage request="
                               << request.toString();
        return;
    }
    m_requestedFile = name;
    m_requestedFileCreating = false;
    Widgets::Frame::WriteValue(
        Widgets::Frame::getRequestContextPath(*this, Shared::GuiContexts::Modules, "catalog"),
        QVariant::fromValue(request));
}

void DeviceOverview::followRequestedFile()
{
    using Request = DacUtils::StorageContainerRequest;
    if (m_requestedFile.isEmpty())
        return;
    switch (m_storageRequest.getStorageStatus()) {
    case Request::eCreating:
        m_requestedFileCreating = true;
        return;
    case Request::eDeleted:
        // Only the end of this creation counts, not an answer from before it.
        if (!m_requestedFileCreating)
            return;
        break;
    default:
        m_requestedFile.clear();
        return;
    }
    const QFileInfo file(m_requestedFile);
    const QFileInfo folder(file.absolutePath());
    QString reason;
    if (!folder.isDir())
        reason = StorageTranslate("the folder %1 does not exist and could not be made.");
    else if (!folder.isWritable())
        reason = StorageTranslate("the folder %1 cannot be written. Choose a data folder you "
                                  "may write to.");
    else
        reason = StorageTranslate("%1 could not be opened as a measurement file.");
    showStorageError(StorageTranslate("The measurement file could not be created: %1")
                         .arg(reason.arg(QDir::toNativeSeparators(
                             folder.isDir() && folder.isWritable() ? file.absoluteFilePath()
                                                                   : folder.absoluteFilePath()))));
    m_requestedFile.clear();
    m_requestedFileCreating = false;
}

bool DeviceOverview::eventFilter(QObject *watched, QEvent *event)
{
    auto *window = qobject_cast<QMainWindow *>(watched);
    if (event->type() == QEvent::Close && window && !confirmCloseWithOpenFile(*window)) {
        event->ignore();
        return true;
    }
    return Shared::Layout::LayoutElementWidget::eventFilter(watched, event);
}

bool DeviceOverview::confirmCloseWithOpenFile(const QWidget &window)
{
    if (m_storageRequest.getStorageStatus() != DacUtils::StorageContainerRequest::eLoaded)
        return true;
    // The operator chose to close during the test, which ended it and closes the file too.
    if (window.property(LayoutElements::Measurement::CloseAnsweredDuringTestProperty).toBool())
        return true;
    // A running test asks its own question (the simple measurement mode's).
    if (Widgets::Frame::ReadText(Widgets::Frame::getDeviceContextPath(
            *this, Shared::GuiContexts::Modules, "measurement_sequence_status")) ==
        QLatin1String("running"))
        return true;
    // Where the window refuses every close, there is nothing to ask.
    const QVariant canClose = Widgets::Frame::ReadValue(getAttributePath(
        Shared::GuiContexts::Modules, QStringLiteral("main"), QStringLiteral("can_close")));
    if (canClose.isValid() && !canClose.toBool())
        return true;
    // The overview's child: the overview destroyed while the question waits (the window closed
    // meanwhile) takes it along, which ends its loop.
    Measurement::Manual::PageBox box(
        *this, getContext(), QMessageBox::Warning, StorageTranslate("Measurement file open"),
        StorageTranslate("The measurement file %1 is open. Closing the program ends "
                         "the measurement and closes the file.")
            .arg(QDir::toNativeSeparators(m_storageRequest.getStoragePath())));
    const QString close = StorageTranslate("Close");
    const QString cancel = StorageTranslate("Cancel");
    box->setInformativeText(StorageTranslate("To close the program, click '%1'.\nTo go on "
                                             "measuring, click '%2'.")
                                .arg(close, cancel));
    QPushButton *closeButton =
        Measurement::Manual::AddBoxButton(*box, close, QMessageBox::AcceptRole);
    QPushButton *cancelButton =
        Measurement::Manual::AddBoxButton(*box, cancel, QMessageBox::RejectRole);
    box->setDefaultButton(cancelButton);
    box->setEscapeButton(cancelButton);
    return box.exec() && box->clickedButton() == closeButton;
}

void DeviceOverview::showStorageError(const QString &reason)
{
    ui->lblStorageError->setText(reason);
    ui->lblStorageError->setVisible(!reason.isEmpty());
}

QString DeviceOverview::createUniqueStorageFileName()
{
    const QString stamp = Utilities::Conversion::TimeValueConverter::ConvertDateTimeToString(
        QDateTime::currentDateTime(), Shared::Conversion::DateTime::TextDateTimeFormatting,
        QStringLiteral("yyyyMMdd_hhmm"));
    const auto location = GetCurrentCatalogEntry<CommonDRELM::Entries::Location::LocationV1>(
        getContext(), "location");
    const auto cable =
        GetCurrentCatalogEntry<CommonDRELM::Entries::Cable::CableV1>(getContext(), "cable");
    const QString folder =
        Shared::ReplaceInvalidFilePathCharacters(location.subStationNear(), QLatin1Char('_'));
    const QString cableName =
        Shared::ReplaceInvalidFilePathCharacters(
            cable.value(CommonDRELM::Entries::Cable::CablePropertyNames::Name), QLatin1Char('_'))
            .replace(QLatin1Char(' '), QLatin1Char('_'));
    if (folder.isEmpty()) {
        MODULE_LOG().warning()
            << "DeviceOverview::createUniqueStorageFileName() the retrieved near end sub station "
               "from the "
            << "location is an empty string, which is not allowed! Return without file name "
               "creation";
        return QString();
    }
    const QString first = QStringLiteral("%1_%2.%3").arg(cableName, stamp, QStringLiteral("tdac"));
    const QString pattern =
        QStringLiteral("%1_%2_%4.%3").arg(cableName, stamp, QStringLiteral("tdac"));

    QString dataDirectory = Widgets::Frame::ReadText(m_dataDirectoryPath);
    if (dataDirectory.isEmpty()) {
        dataDirectory = defaultDataDirectory();
        Widgets::Frame::WriteValue(m_dataDirectoryPath, QVariant(dataDirectory));
    }
    QDir directory(dataDirectory);
    // The folder is one cleaned path element, so it stays inside the data directory.
    if (!directory.mkpath(folder) || !directory.cd(folder))
        directory = QDir(dataDirectory);
    QString candidate = directory.absoluteFilePath(first);
    for (int counter = 1; QFileInfo::exists(candidate); ++counter)
        candidate = directory.absoluteFilePath(
            QString(pattern).replace(QLatin1String("%4"), QString::number(counter)));
    return candidate;
}

void DeviceOverview::requestStorageClose()
{
    DacUtils::StorageContainerRequest request;
    request.setStorageStatus(DacUtils::StorageContainerRequest::eDelete);
    Widgets::Frame::WriteValue(
        Widgets::Frame::getRequestContextPath(*this, Shared::GuiContexts::Modules, "catalog"),
        QVariant::fromValue(request));
}
void DeviceOverview::showTestCatalog()
{
    Widgets::Frame::WriteTextUnlessHeld(
        getAttributePath(Shared::GuiContexts::Navigation, QStringList{QStringLiteral("active")}),
        QStringLiteral("TestCatalog"));
}

void DeviceOverview::showElided(QLabel *label, const QString &text, const QString &toolTip)
{
    label->setText(
        label->fontMetrics().elidedText(text, Qt::ElideMiddle, label->contentsRect().width()));
    label->setToolTip(toolTip);
}

void DeviceOverview::showDataFolder(const QString &path)
{
    showElided(ui->lblDataStoragePath, path, path);
}

void DeviceOverview::showStorageFile(const QString &path)
{
    showElided(ui->lblDataStorageFilePath, QFileInfo(path).fileName(), path);
}

} // namespace LayoutElements
