#pragma once

#include "FrameworkGuiContextUser.h"

#include <Shared/Layout/LayoutElementsFactory.h>
#include <Shared/ProjectInformation/ProjectInformationInterface.h>

#include <QColor>
#include <QList>
#include <QMutex>
#include <QSplashScreen>
#include <QStringList>

#include <functional>
#include <memory>

class FrameworkGuiApplicationLoader;
class QTimer;

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}
namespace Shared::Localization {
class TranslationResourceLoader;
}
namespace Utilities {
class AttributeWrapper;
class BindingNotificationWrapper;
class NotificationWrapper;
} // namespace Utilities

// The splash screen of the start-up and the shut-down, and the owner of what the launch needs:
// the program's translations and languages, the layout-elements factory, the application loader,
// the status attribute "gui.status" and the project information. Lives in the GUI thread;
// showSplashMessage and startPeriodicSplashMessages may be called from any thread.
class FrameworkGuiLauncher : public QSplashScreen, public FrameworkGuiContextUser
{
    Q_OBJECT

public:
    using ProjectInformationPtr = Shared::ProjectInformation::ProjectInformationInterface::Ptr;

    FrameworkGuiLauncher(const QPixmap &pixmap, int alignment, const QColor &color,
                         const QStringList &translationDirectories);
    ~FrameworkGuiLauncher() override;

    // Writes a non-empty status to "gui.status" and shows the message.
    void showSplashMessage(const QString &message, const QString &status);
    // Shows the messages in turn, one per interval, from the first timeout on.
    void startPeriodicSplashMessages(const QStringList &messages, int interval);
    bool setCurrentLanguage(const QString &language);
    QString getCurrentLanguagePath() const;
    QString getCurrentLanguageKey() const;
    void installColorWidgetsTranslations();
    std::shared_ptr<Utilities::BindingNotificationWrapper> getApplicationBindings();
    // A proxy over the default and the custom project information as they are now.
    Shared::ProjectInformation::ProjectInformationInterface::ConstPtr getProjectInformation() const;

    // Loads the layout plug-ins, resource files, project information and application modules,
    // then removes stale temporary files.
    void launch();

public Q_SLOTS:
    // Unloads the installed applications; on the GUI thread, where they own widgets.
    void cleanup();
    void onStartPeriodicSplashMessages();
    void onStopPeriodicSplashMessages();
    void onPeriodicSplashMessage();

Q_SIGNALS:
    void newSplashMessageRequested(const QString &message, int alignment, const QColor &color);
    void periodicSplashMessagesStarted();
    void periodicSplashMessagesStopped();

private:
    void createLaunchAttributes();
    void loadLayoutPlugins();
    void loadResourceFiles();
    void createProjectInformationAttributes();
    void onLayoutElementRegistered(const QString &name);
    void onLayoutElementUnregistered(const QString &name);

    std::shared_ptr<Shared::Localization::TranslationResourceLoader> m_translationLoader;
    std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> m_repository;
    std::shared_ptr<FrameworkGuiApplicationLoader> m_applicationLoader;
    Shared::Layout::LayoutElementsFactoryPtr m_factory;
    std::shared_ptr<Utilities::AttributeWrapper> m_status;
    std::shared_ptr<Utilities::NotificationWrapper> m_language;
    int m_alignment;
    QColor m_color;
    std::shared_ptr<QTimer> m_timer;
    // Guards the periodic messages, set from any thread and shown in the GUI thread.
    mutable QMutex m_periodicMutex;
    QStringList m_periodicMessages;
    int m_interval = 0;
    int m_index = -1;
    ProjectInformationPtr m_defaultProjectInformation;
    ProjectInformationPtr m_customProjectInformation;
    QList<std::shared_ptr<Shared::Localization::TranslationResourceLoader>> m_ownedTranslations;
};
