#include "ApplicationStatusEventProvider.h"

#include "Utilities/CoreLibrary.h"
#include "Utilities/GuiContextVisitor.h"

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

namespace Utilities {

ApplicationStatusEventProvider::ApplicationStatusEventProvider(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : QObject(nullptr)
    , m_statusPath(GuiContextVisitor(context).getAttributePath(Shared::GuiContexts::Type(0),
                                                               QStringLiteral("status")))
{
    connect(this, &ApplicationStatusEventProvider::applicationStatusChanged, this,
            [this](const QString &status) { handleChangedApplicationStatus(status); });
    m_statusWatcher = std::make_shared<NotificationWrapper>(m_statusPath, true, false);
    m_statusWatcher->connectUpdateHandler<QString>(
        [this](const QString &status) { onApplicationStatusUpdated(status); });
    m_statusWatcher->setActive(true);
}

ApplicationStatusEventProvider::~ApplicationStatusEventProvider() = default;

void ApplicationStatusEventProvider::checkCurrentStatus()
{
    const auto appConfig = GetAppConfigRepositoryInterface();
    const auto query = appConfig ? appConfig->getAttributesQueryInterface() : nullptr;
    const auto attribute = query ? query->getAttribute(m_statusPath) : nullptr;
    onApplicationStatusUpdated(attribute ? attribute->getValue<QString>(QString()) : QString());
}

QString ApplicationStatusEventProvider::getCurrentStatus() const
{
    return m_currentStatus;
}

void ApplicationStatusEventProvider::handleChangedApplicationStatus(const QString &)
{}

void ApplicationStatusEventProvider::onApplicationStatusUpdated(const QString &status)
{
    if (status == m_currentStatus)
        return;
    m_currentStatus = status;
    Q_EMIT applicationStatusChanged(status);
}

} // namespace Utilities
