#include "ConnectionEditorBase.h"

#include <CommonDRELM/ConfigurationAttributes.h>
#include <CommonDRELM/Connections/ConnectionInfo.h>

#include <Shared/Logging/Log.h>

#include <Utilities/AttributeLists.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/Notification/NotificationPoints.h>

namespace CommonDRELM::Widgets::Connection {

ConnectionEditorBase::ConnectionEditorBase(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QString &classIdentification, const QString &seriesIdentification, QWidget *parent)
    : Shared::Localization::TranslatableWidget(parent, [this] { retranslateUi(); })
    , Utilities::GuiContextVisitor(context)
    , m_classIdentification(classIdentification)
    , m_seriesIdentification(seriesIdentification)
{
    m_activeConnectionsCounter =
        ConfigurationAttributes::ReadValue(ConfigurationAttributes::AppConfigOf(*this),
                                           classPath(QStringLiteral("active_connections")))
            .value<Connections::ActiveConnectionsCounterPtr>();
    if (m_activeConnectionsCounter)
        connect(m_activeConnectionsCounter.get(),
                &Connections::ActiveConnectionsCounter::connectionsChanged, this,
                &ConnectionEditorBase::onConnectionsChanged);
}

ConnectionEditorBase::~ConnectionEditorBase() = default;

bool ConnectionEditorBase::connectToDevice(const QString &url)
{
    if (url.isEmpty()) {
        MODULE_LOG().debug() << "ConnectionEditorBase::connectToDevice() the provided scheme is "
                                "empty";
        return false;
    }
    const auto appConfig = ConfigurationAttributes::AppConfigOf(*this);
    return appConfig &&
           appConfig->getAttributesManipulationInterface()->writeAttributeValue(
               classPath(QStringLiteral("connect")), QVariant(url),
               Bramlet::Notification::AnyUpdatePoint) == Bramlet::Notification::UpdateSucceeded;
}

QString ConnectionEditorBase::getClassIdentification() const
{
    return m_classIdentification;
}

QString ConnectionEditorBase::getSeriesIdentification() const
{
    return m_seriesIdentification;
}

void ConnectionEditorBase::retranslateUi()
{}

QString ConnectionEditorBase::getSchemeIdentification() const
{
    const QString schemes = ConfigurationAttributes::ReadText(
        ConfigurationAttributes::AppConfigOf(*this), classPath(QStringLiteral("schemes")));
    return schemes.split(Utilities::GetApplicationConfigListSeparator(QStringLiteral(";")))
        .constFirst();
}

QUrl ConnectionEditorBase::getUrlFromConnectionId(const QString &connectionId) const
{
    return ConfigurationAttributes::ReadValue(
               ConfigurationAttributes::AppConfigOf(*this),
               Connections::ConnectionInfo::ConnectionPath(*this, connectionId,
                                                           Connections::ConnectionInfo::UrlName))
        .toUrl();
}

Connections::ActiveConnectionsCounterConstPtr
ConnectionEditorBase::getActiveConnectionsCounter() const
{
    return m_activeConnectionsCounter;
}

void ConnectionEditorBase::onConnectionsChanged(const Connections::ConnectionStatusList &)
{
    if (m_activeConnectionsCounter)
        onActiveConnectionsChanged();
}

QString ConnectionEditorBase::classPath(const QString &name) const
{
    return getAttributePath(Shared::GuiContexts::Modules,
                            QStringList{QStringLiteral("classes"), m_classIdentification,
                                        m_seriesIdentification, name});
}

} // namespace CommonDRELM::Widgets::Connection
