#pragma once

#include "FrameworkGuiContextUser.h"

#include <Utilities/DataEntryMonitor.h>

#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QRegularExpression>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <functional>
#include <memory>

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}
namespace Bramlet::AppData::Interfaces {
class RepositoryInterface;
}
namespace Bramlet::Notification::Interfaces {
class NotificationHandleInterface;
}
namespace Utilities {
class NotificationWrapper;
}
namespace Data {
class SettingsKeyMonitor;
}

// The user preferences: the values of the persisted attributes (those of the default-settings
// resource and those registered below "gui.settings.keys"), kept as one element of the entry
// "preferences" in the SQLite storage "<config dir>/Ostrel.preferences". Restored when the entry
// has loaded, saved one second after the last change. Lives in the GUI thread.
class FrameworkGuiSettingsLoader : public QObject, public FrameworkGuiContextUser
{
    Q_OBJECT

public:
    using SplashFunction = std::function<void(const QString &message, const QString &status)>;

    FrameworkGuiSettingsLoader(const QString &defaultSettingsFile, const QString &name,
                               const SplashFunction &splash);
    ~FrameworkGuiSettingsLoader() override;

    // Opens the preferences storage and watches the entry; the storage creation's result.
    bool loadSettings();
    QVariant getSettingsValue(const QString &key, bool *found, bool *valid);
    // Registers the path as persisted; false when it is registered already.
    bool addSettingsPath(const QString &path);
    // The shut-down's last call, on the GUI thread: stops reacting and saves once more.
    void finishSettings();

    // The preferences file in the configuration directory.
    static QString StorageFilePath();

public Q_SLOTS:
    void onDataEntryLoadStatusChanged(Utilities::DataEntryMonitor::LoadStatus loadStatus);
    void onSettingsKeyAdded(QString key);
    void onSettingsKeyRemoved(QString key);
    void onSaveSettingsRequested();

private Q_SLOTS:
    void onStoredElementAdded();

private:
    using HandlePtr =
        std::shared_ptr<Bramlet::Notification::Interfaces::NotificationHandleInterface>;
    using MonitorPtr = std::shared_ptr<Data::SettingsKeyMonitor>;

    // Applies the stored element to the persisted attributes.
    void applyStoredSettings();
    MonitorPtr createMonitor(const MonitorPtr &monitor);
    // Whether a stored value may be written back to the path: a path that decides what the
    // program loads (anything below the settings context) never; others when they match a
    // default-settings line or are registered as persisted.
    bool isRestorable(const QString &path) const;
    QString registryPath(const QString &key) const;

    QString m_defaultSettingsFile;
    QString m_name;
    QList<HandlePtr> m_createHandles;
    QList<QRegularExpression> m_defaultPatterns;
    SplashFunction m_splash;
    std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> m_configuration;
    std::shared_ptr<Bramlet::AppData::Interfaces::RepositoryInterface> m_data;
    std::shared_ptr<Utilities::DataEntryMonitor> m_entryMonitor;
    std::shared_ptr<Utilities::NotificationWrapper> m_keysWrapper;
    QMap<QString, MonitorPtr> m_keyMonitors;
    // Stored values whose path is not registered (yet): applied when it is, and saved again.
    QMap<QString, QPair<QString, QVariant>> m_pending;
    QMutex m_mutex;
    QTimer m_saveTimer;
    bool m_awaitingElement = false;
    // The time of this run's first save; 0 before it.
    quint64 m_savedSince = 0;
};
