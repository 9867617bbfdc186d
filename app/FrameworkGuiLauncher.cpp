#include "FrameworkGuiLauncher.h"

#include "ColorWidgets/ColorWidgetsTranslationResourceLoader.h"
#include "Data/SettingsKeyMonitor.h"
#include "FrameworkGuiApplicationLoader.h"
#include "ProjectInformationProxy.h"
#include <Utilities/AttributeLists.h>

#include <Shared/Localization/TranslationResourceLoader.h>

#include <Utilities/AttributeLists.h>
#include <Utilities/AttributeWrapper.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QMutex>
#include <QMutexLocker>
#include <QTimer>

namespace {

// The element list of the layout-elements factory is changed by one handler at a time.
QMutex &LauncherElementAddMutex()
{
    static QMutex mutex;
    return mutex;
}

QMutex &LauncherElementRemoveMutex()
{
    static QMutex mutex;
    return mutex;
}

template<typename T> std::shared_ptr<T> LauncherDeletedLater(T *object)
{
    return std::shared_ptr<T>(object, [](T *released) { released->deleteLater(); });
}

} // namespace

FrameworkGuiLauncher::FrameworkGuiLauncher(const QPixmap &pixmap, int alignment,
                                           const QColor &color,
                                           const QStringList &translationDirectories)
    : QSplashScreen(pixmap)
    , m_translationLoader(LauncherDeletedLater(new Shared::Localization::TranslationResourceLoader(
          this, translationDirectories, QStringLiteral("FrameworkGui"), QStringLiteral("_"),
          QString())))
    , m_repository(Utilities::GetAppConfigRepositoryInterface())
    , m_applicationLoader(std::make_shared<FrameworkGuiApplicationLoader>(
          [this](const QString &message, const QString &status) {
              showSplashMessage(message, status);
          }))
    , m_factory(std::make_shared<Shared::Layout::LayoutElementsFactory>())
    , m_status(std::make_shared<Utilities::AttributeWrapper>(
          getAttributePath(Shared::GuiContexts::Type(0), QStringLiteral("status")),
          Bramlet::Notification::AnyUpdatePoint))
    , m_language(
          std::make_shared<Utilities::NotificationWrapper>(getCurrentLanguagePath(), true, false))
    , m_alignment(alignment)
    , m_color(color)
    , m_defaultProjectInformation(CreateDefaultProjectInformation())
{
    connect(this, &FrameworkGuiLauncher::newSplashMessageRequested, this,
            &QSplashScreen::showMessage);
    connect(this, &FrameworkGuiLauncher::periodicSplashMessagesStarted, this,
            &FrameworkGuiLauncher::onStartPeriodicSplashMessages);
    connect(this, &FrameworkGuiLauncher::periodicSplashMessagesStopped, this,
            &FrameworkGuiLauncher::onStopPeriodicSplashMessages);
    connect(m_factory.get(), &Shared::Layout::LayoutElementsFactory::newLayoutElementRegistered,
            this, &FrameworkGuiLauncher::onLayoutElementRegistered);
    connect(m_factory.get(),
            &Shared::Layout::LayoutElementsFactory::existingLayoutElementUnRegistered, this,
            &FrameworkGuiLauncher::onLayoutElementUnregistered);

    if (m_repository) {
        const auto manipulation = m_repository->getAttributesManipulationInterface();
        manipulation->writeAttributeValue(getCurrentLanguagePath(), QString(),
                                          Bramlet::Notification::AnyUpdatePoint);
        QStringList languages;
        for (const QLocale &locale : m_translationLoader->getSupportedLocales())
            languages.append(locale.bcp47Name());
        manipulation->createAttribute(
            getAttributePath(Shared::GuiContexts::Type(0), QStringLiteral("supported_languages")),
            languages.join(Utilities::GetApplicationConfigListSeparator(QStringLiteral(";"))),
            Bramlet::Notification::AnyCreatePoint, Bramlet::AppConfig::ReadAccess);
    }
    const auto translations = m_translationLoader;
    m_language->connectUpdateHandler<QString>([translations](const QString &language) {
        translations->changeLanguage(QLocale(language));
    });
    m_language->setActive(true);
}

FrameworkGuiLauncher::~FrameworkGuiLauncher() = default;

void FrameworkGuiLauncher::showSplashMessage(const QString &message, const QString &status)
{
    if (!status.isEmpty())
        m_status->setValue(status);
    Q_EMIT newSplashMessageRequested(message, m_alignment, m_color);
}

void FrameworkGuiLauncher::startPeriodicSplashMessages(const QStringList &messages, int interval)
{
    if (messages.isEmpty() || interval <= 0)
        return;
    {
        const QMutexLocker locker(&m_periodicMutex);
        m_periodicMessages = messages;
        m_interval = interval;
        m_index = -1;
    }
    Q_EMIT periodicSplashMessagesStarted();
}

void FrameworkGuiLauncher::onStartPeriodicSplashMessages()
{
    if (!m_timer) {
        m_timer = std::make_shared<QTimer>();
        connect(m_timer.get(), &QTimer::timeout, this,
                &FrameworkGuiLauncher::onPeriodicSplashMessage);
    }
    onPeriodicSplashMessage();
    const QMutexLocker locker(&m_periodicMutex);
    m_timer->start(m_interval);
}

void FrameworkGuiLauncher::onStopPeriodicSplashMessages()
{
    if (m_timer)
        m_timer->stop();
    const QMutexLocker locker(&m_periodicMutex);
    m_periodicMessages.clear();
    m_index = -1;
}

void FrameworkGuiLauncher::onPeriodicSplashMessage()
{
    if (!m_timer || !m_timer->isActive())
        return;
    QString message;
    {
        const QMutexLocker locker(&m_periodicMutex);
        if (m_periodicMessages.isEmpty())
            return;
        if (++m_index >= m_periodicMessages.size())
            m_index = 0;
        message = m_periodicMessages.at(m_index);
    }
    showSplashMessage(message, QString());
}

bool FrameworkGuiLauncher::setCurrentLanguage(const QString &language)
{
    if (!m_repository)
        return false;
    return m_repository->getAttributesManipulationInterface()->writeAttributeValue(
               getCurrentLanguagePath(), language, Bramlet::Notification::AnyUpdatePoint) ==
           Bramlet::Notification::UpdateSucceeded;
}

QString FrameworkGuiLauncher::getCurrentLanguagePath() const
{
    return getAttributePath(Shared::GuiContexts::Type(0), QStringLiteral("current_language"));
}

QString FrameworkGuiLauncher::getCurrentLanguageKey() const
{
    return Data::SettingsKeyOfPath(getCurrentLanguagePath());
}

void FrameworkGuiLauncher::installColorWidgetsTranslations()
{
    m_ownedTranslations.append(
        LauncherDeletedLater<Shared::Localization::TranslationResourceLoader>(
            new ColorWidgets::ColorWidgetsTranslationResourceLoader()));
}

std::shared_ptr<Utilities::BindingNotificationWrapper>
FrameworkGuiLauncher::getApplicationBindings()
{
    return m_applicationLoader ? m_applicationLoader->getApplicationBindings() : nullptr;
}

Shared::ProjectInformation::ProjectInformationInterface::ConstPtr
FrameworkGuiLauncher::getProjectInformation() const
{
    return std::make_shared<ProjectInformationProxy>(m_defaultProjectInformation,
                                                     m_customProjectInformation);
}

void FrameworkGuiLauncher::onLayoutElementRegistered(const QString &name)
{
    const QMutexLocker locker(&LauncherElementAddMutex());
    const QString list =
        getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("layouts"), "elements");
    if (m_repository) {
        m_repository->getAttributesManipulationInterface()->createAttribute(
            getAttributePath(Shared::GuiContexts::Modules,
                             QStringList{QStringLiteral("layouts"), "elements", name}),
            name, Bramlet::Notification::PostCreate, Bramlet::AppConfig::ReadWriteAccess);
    }
    Utilities::AppendElementsToAttributeList(list, {name}, Bramlet::Notification::PostUpdate);
}

void FrameworkGuiLauncher::onLayoutElementUnregistered(const QString &name)
{
    const QMutexLocker locker(&LauncherElementRemoveMutex());
    const QString list =
        getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("layouts"), "elements");
    Utilities::RemoveElementsFromAttributeList(list, {name}, Bramlet::Notification::PostUpdate);
    if (m_repository) {
        m_repository->getAttributesManipulationInterface()->deleteAttribute(
            getAttributePath(Shared::GuiContexts::Modules,
                             QStringList{QStringLiteral("layouts"), "elements", name}),
            Bramlet::Notification::AnyDeletePoint);
    }
}
