/*
 * Registers examiners with the configuration or data repository for a path the user enters, and
 * prints what they report. A handler enters through the gate, has its line formatted and logged by
 * the pane, and emits newNotification, whose slot appends the line to the text browser. The gate
 * is shared by the pane and its handlers, so it stays valid for a handler that starts after the
 * pane is gone. On destruction the handles go first, then the gate's pointer, and then the pane
 * waits for running handlers.
 */
#include "NotificationControlWidget.h"

#include "ui_NotificationControlWidget.h"

#include <Shared/Logging/Log.h>

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/Notification/Interfaces/NotificationInterface.h>

#include <QReadWriteLock>

namespace Widgets {

namespace {

// How long a dying pane waits for the handlers that are printing to it.
const int NotificationControlWidgetDrainMs = 5000;

QString NotificationControlWidgetBool(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

// The handlers' way to the pane: open while the pane lives; a handler holds the read lock while
// it prints, the dying pane takes the write lock to close the gate.
struct NotificationControlWidget::HandlerGate
{
    QReadWriteLock lock;
    // Null before the constructor has finished and once the destructor closes the gate; handlers
    // read it under the read lock.
    QAtomicPointer<NotificationControlWidget> widget;
};

NotificationControlWidget::NotificationControlWidget(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::NotificationControlWidget>())
    , m_appConfig(Utilities::GetAppConfigRepositoryInterface())
    , m_appData(Utilities::GetAppDataRepositoryInterface())
    , m_gate(std::make_shared<HandlerGate>())
{
    // The form connects the button slots by their names.
    m_ui->setupUi(this);

    connect(this, &NotificationControlWidget::newNotification, this,
            &NotificationControlWidget::onNewNotification);
    // Opened last, when the form and the signal connection are in place.
    m_gate->widget.storeRelease(this);
}

NotificationControlWidget::~NotificationControlWidget()
{
    // Releasing the handles unregisters the examiners; handlers already started may still run.
    m_handles.clear();
    // The pointer is cleared before the wait, so a handler that comes in from now on finds null
    // and leaves. Waiting first would let new handlers reach the pane after the wait.
    m_gate->widget.storeRelease(nullptr);
    // Getting the write lock shows that no handler still holds the read lock, which is all it is
    // needed for, so it is released at once. The wait ends after 5000 ms at the latest.
    if (m_gate->lock.tryLockForWrite(NotificationControlWidgetDrainMs)) {
        m_gate->lock.unlock();
        return;
    }
    MODULE_LOG().warning() << "NotificationControlWidget::~NotificationControlWidget() handlers "
                              "still running after "
                           << NotificationControlWidgetDrainMs << " ms";
}

// Points are printed as their enum numbers, here as in the other two handlers, since there is no
// table of names.
void NotificationControlWidget::onCreateNotification(QString strPath,
                                                     Bramlet::Notification::CreatePoint createPoint,
                                                     bool bResult)
{
    printNotification(QStringLiteral("Created element for path: ") + strPath +
                      QStringLiteral(" @ point: ") + QString::number(int(createPoint)) +
                      QStringLiteral(" with result: ") + NotificationControlWidgetBool(bResult));
}

void NotificationControlWidget::onDeleteNotification(QString strPath,
                                                     Bramlet::Notification::DeletePoint deletePoint,
                                                     bool bResult)
{
    printNotification(QStringLiteral("Deleted element with path: ") + strPath +
                      QStringLiteral(" @ point: ") + QString::number(int(deletePoint)) +
                      QStringLiteral(" with result: ") + NotificationControlWidgetBool(bResult));
}

void NotificationControlWidget::onUpdateNotification(
    QString strPath, Bramlet::Notification::UpdatePoint updatePoint,
    Bramlet::Notification::UpdateResult updateResult,
    Bramlet::AppConfig::AttributeValueContainer oldValue,
    Bramlet::AppConfig::AttributeValueContainer newValue)
{
    printNotification(
        QStringLiteral("Updated element for path: ") + strPath + QStringLiteral(" @ point: ") +
        QStringLiteral("%1 with result : %2").arg(int(updatePoint)).arg(int(updateResult)) +
        QStringLiteral(" from old value: ") + oldValue.toString() +
        QStringLiteral(" to new value: ") + newValue.toString());
}

// Runs in whichever thread the handler was called in. The signal's connection has the default
// type, so from another thread the line is queued to the pane's thread, and the text browser is
// not touched from outside.
void NotificationControlWidget::printNotification(const QString &line)
{
    MODULE_LOG().debug() << line;
    Q_EMIT newNotification(line);
}

// Takes the uuid that was printed at registration. It does not tell which kind of examiner it
// belongs to, so it is tried with each of the three, in the configuration repository.
void NotificationControlWidget::on_btnUnRegisterCreateNotification_clicked()
{
    const QString uuid = m_ui->edtUnRegister->text();
    if (!m_appConfig)
        return;
    m_appConfig->getNotificationInterface()->unregisterCreateExaminer(uuid);
    m_appConfig->getNotificationInterface()->unregisterUpdateExaminer(uuid);
    m_appConfig->getNotificationInterface()->unregisterDeleteExaminer(uuid);
}

void NotificationControlWidget::on_btnRegisterAppConfigNotification_clicked()
{
    // A missing repository is passed on as null, and registerExaminers() reports it as a failed
    // create examiner.
    registerExaminers(m_appConfig ? m_appConfig->getNotificationInterface() : nullptr,
                      QStringLiteral("appconfig"));
}

void NotificationControlWidget::on_btnRegisterAppDataNotification_clicked()
{
    registerExaminers(m_appData ? m_appData->getNotificationInterface() : nullptr,
                      QStringLiteral("appdata"));
}

// Registers a create, an update and a delete examiner in turn and stops at the first failure;
// those registered before it stay in place. The notification interface may be null.
void NotificationControlWidget::registerExaminers(
    const std::shared_ptr<Bramlet::Notification::Interfaces::NotificationInterface> &notification,
    const QString &repositoryName)
{
    using namespace Bramlet::Notification;
    // Copied into a local so that the handlers capture the gate itself and not the pane, which
    // they may outlive.
    const std::shared_ptr<HandlerGate> gate = m_gate;
    // Runs the member on the pane while the gate is open; a closed gate drops the notification.
    const auto guarded = [gate](const std::function<void(NotificationControlWidget *)> &call) {
        // Held for the whole call, not just while the pointer is read: this is what makes the
        // destructor wait until the member has returned.
        QReadLocker locker(&gate->lock);
        if (NotificationControlWidget *widget = gate->widget.loadAcquire())
            call(widget);
    };
    // Prints the outcome and tells the caller whether to go on. It captures the repository name by
    // reference, which holds because it is called only within this function; unlike guarded, it
    // must not be handed to a handler.
    const auto report = [this, &repositoryName](const HandlePtr &handle, const QString &kind) {
        if (!handle) {
            m_ui->textBrowser->append(QStringLiteral("Failed to create %1 examiner (%2) for path: ")
                                          .arg(kind, repositoryName) +
                                      m_ui->edtRegister->text());
            return false;
        }
        // Keeping the handle keeps the examiner registered, as its release unregisters it.
        m_handles.push_back(handle);
        m_ui->textBrowser->append(
            QStringLiteral("Registered %1 examiner (%2) with uuid: ").arg(kind, repositoryName) +
            handle->getUuid() + QStringLiteral(" for path: ") + m_ui->edtRegister->text());
        return true;
    };

    const HandlePtr create =
        notification
            ? notification->registerCreateExaminer(
                  m_ui->edtRegister->text(),
                  [guarded](const QString &path, const CreatePoint &point, const bool &result) {
                      // Capturing by reference is enough here, because guarded runs the call
                      // before it returns.
                      guarded([&](NotificationControlWidget *widget) {
                          widget->onCreateNotification(path, point, result);
                      });
                  },
                  PostCreate)
            : nullptr;
    // A null interface also ends here, since create is null then; the calls below can therefore
    // use the pointer without a check.
    if (!report(create, QStringLiteral("create")))
        return;
    const HandlePtr update = notification->registerUpdateExaminer(
        m_ui->edtRegister->text(),
        [guarded](const QString &path, const UpdatePoint &point, const UpdateResult &result,
                  const QVariant &oldValue, const QVariant &newValue) {
            guarded([&](NotificationControlWidget *widget) {
                widget->onUpdateNotification(path, point, result, oldValue, newValue);
            });
        },
        PostUpdate);
    if (!report(update, QStringLiteral("update")))
        return;
    const HandlePtr remove = notification->registerDeleteExaminer(
        m_ui->edtRegister->text(),
        [guarded](const QString &path, const DeletePoint &point, const bool &result) {
            guarded([&](NotificationControlWidget *widget) {
                widget->onDeleteNotification(path, point, result);
            });
        },
        PostDelete);
    // The result is not needed, as nothing follows the last registration.
    report(remove, QStringLiteral("delete"));
}

// Reached through the signal, so lines from several threads are appended one after the other in
// the pane's thread.
void NotificationControlWidget::onNewNotification(QString strNotification)
{
    m_ui->textBrowser->append(strNotification);
}

} // namespace Widgets
