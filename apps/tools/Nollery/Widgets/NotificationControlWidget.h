#pragma once

#include <Bramlet/AppConfig/AttributeValueContainer.h>
#include <Bramlet/Core/CoreMetaTypes.h>
#include <Bramlet/Notification/NotificationPoints.h>

#include <QWidget>

#include <memory>
#include <vector>

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}
namespace Bramlet::AppData::Interfaces {
class RepositoryInterface;
}
namespace Bramlet::Notification::Interfaces {
class NotificationHandleInterface;
class NotificationInterface;
} // namespace Bramlet::Notification::Interfaces

namespace Widgets {

namespace Ui {
class NotificationControlWidget;
}

// Registers create, update and delete examiners on a path of either repository and prints every
// notification they receive. The handlers run on the core's notification threads and reach the
// pane only through a gate that the pane closes, waiting for handlers in flight, before it goes.
class NotificationControlWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NotificationControlWidget(QWidget *parent);
    ~NotificationControlWidget() override;

Q_SIGNALS:
    void newNotification(QString strNotification);

private Q_SLOTS:
    void onCreateNotification(QString strPath, Bramlet::Notification::CreatePoint createPoint,
                              bool bResult);
    void onDeleteNotification(QString strPath, Bramlet::Notification::DeletePoint deletePoint,
                              bool bResult);
    void onUpdateNotification(QString strPath, Bramlet::Notification::UpdatePoint updatePoint,
                              Bramlet::Notification::UpdateResult updateResult,
                              Bramlet::AppConfig::AttributeValueContainer oldValue,
                              Bramlet::AppConfig::AttributeValueContainer newValue);
    void on_btnUnRegisterCreateNotification_clicked();
    void on_btnRegisterAppConfigNotification_clicked();
    void on_btnRegisterAppDataNotification_clicked();
    void onNewNotification(QString strNotification);

private:
    struct HandlerGate;
    using HandlePtr =
        std::shared_ptr<Bramlet::Notification::Interfaces::NotificationHandleInterface>;

    void registerExaminers(
        const std::shared_ptr<Bramlet::Notification::Interfaces::NotificationInterface>
            &notification,
        const QString &repositoryName);
    void printNotification(const QString &line);

    std::unique_ptr<Ui::NotificationControlWidget> m_ui;
    std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> m_appConfig;
    std::shared_ptr<Bramlet::AppData::Interfaces::RepositoryInterface> m_appData;
    std::vector<HandlePtr> m_handles;
    std::shared_ptr<HandlerGate> m_gate;
};

} // namespace Widgets
