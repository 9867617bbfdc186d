#pragma once

#include <Utilities/GuiContextVisitor.h>

#include <QAtomicInt>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

namespace Bramlet::Notification::Interfaces {
class NotificationHandleInterface;
}
namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}
namespace Utilities {
class NotificationWrapper;
}

namespace Data {

// The settings key of a configuration path: its SHA-512 digest in lower-case hexadecimal.
QString SettingsKeyOfPath(const QString &path);

// Watches one persisted attribute: applies a restored value to it (now or when it is created),
// keeps its last value when it is deleted, and reports every update.
class SettingsKeyMonitor : public QObject, public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    // The attribute that the registry "<settings>.keys.<key>" names; inert when it names none.
    SettingsKeyMonitor(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                       const QString &key);
    // The attribute at the path, given the value to restore; registers the path's key.
    SettingsKeyMonitor(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                       const QString &fullPath, const QVariant &value);
    ~SettingsKeyMonitor() override;

    QString getFullPath() const;
    // The attribute's value, else the value kept; ok tells whether there is one.
    QVariant getValue(bool *ok = nullptr) const;
    bool hasValue() const;

Q_SIGNALS:
    void settingsKeyChanged();

public Q_SLOTS:
    void onElementPathRemoved(QString strFullPath, QVariant lastValue);

private:
    using HandlePtr =
        std::shared_ptr<Bramlet::Notification::Interfaces::NotificationHandleInterface>;

    void watch();
    void registerUpdateExaminer();

    std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> m_repository;
    mutable QMutex m_mutex;
    HandlePtr m_createHandle;
    QAtomicInt m_createApplied;
    HandlePtr m_updateHandle;
    std::shared_ptr<Utilities::NotificationWrapper> m_notificationWrapper;
    bool m_hasValue = false;
    QVariant m_value;
    bool m_removed = false;
    QVariant m_lastValue;
    QString m_fullPath;
};

} // namespace Data
