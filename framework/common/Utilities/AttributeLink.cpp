#include "AttributeLink.h"

#include "Utilities/CoreLibrary.h"

#include <Shared/Logging/Log.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/Notification/Interfaces/NotificationInterface.h>

namespace Utilities {
namespace {

int AttributeLinkUpdateTagType()
{
    static const int type = qRegisterMetaType<AttributeLink::AttributeLinkUpdateTag>(
        "Utilities::AttributeLink::AttributeLinkUpdateTag");
    return type;
}

} // namespace

AttributeLink::AttributeLink(const QString &localPath, const QString &linkedPath)
    : QObject(nullptr)
    , m_localPath(localPath)
    , m_linkedPath(linkedPath)
    , m_cachedTarget(findTarget())
    , m_targetWatcher(std::make_shared<NotificationWrapper>(linkedPath, true, false))
    , m_targetExchange(m_cachedTarget)
{
    AttributeLinkUpdateTagType();
    // Queued also when the write comes from the link's own thread: it arrives under the local
    // attribute's lock, and passing it on there would take the repository lock under it.
    connect(this, &AttributeLink::changeLinkedPath, this, &AttributeLink::onChangeLinkedPath,
            Qt::QueuedConnection);
    m_targetWatcher->connectUpdateHandler<QVariant>(
        [this](const QVariant &newValue) { onRemoteLinkUpdate(newValue); });
    m_targetWatcher->setActive(true);

    const auto appConfig = getAppConfig();
    const auto notifications = appConfig ? appConfig->getNotificationInterface() : nullptr;
    if (!notifications)
        return;
    // Looked up again on deletion too, rather than cleared: the report of a re-creation may have
    // come first.
    const auto lookUpTarget = [this](const char *change) {
        MODULE_LOG().log() << "AttributeLink::createEventHandler() received signal of " << change
                           << " associated attribute at path " << m_linkedPath;
        m_targetExchange.setValue(findTarget());
    };
    m_creationHandle = notifications->registerCreateExaminer(
        m_linkedPath,
        [lookUpTarget](const QString &, const Bramlet::Notification::CreatePoint &, const bool &) {
            lookUpTarget("creating");
        },
        Bramlet::Notification::PostCreate);
    if (m_creationHandle)
        m_creationHandle->setActive(true);
    m_deletionHandle = notifications->registerDeleteExaminer(
        m_linkedPath,
        [lookUpTarget](const QString &, const Bramlet::Notification::DeletePoint &, const bool &) {
            lookUpTarget("deleting");
        },
        Bramlet::Notification::PostDelete);
}

AttributeLink::~AttributeLink()
{
    // Each invalidation waits for a running report, which touches the exchange.
    for (HandlePtr *handle : {&m_creationHandle, &m_deletionHandle}) {
        if (*handle)
            (*handle)->invalidate();
        handle->reset();
    }
    m_targetWatcher.reset();
}

QString AttributeLink::getLocalPath() const
{
    return m_localPath;
}

QString AttributeLink::getLinkedPath() const
{
    return m_linkedPath;
}

bool AttributeLink::read(const QVariant &, QVariant &value) const
{
    {
        QMutexLocker lock(&m_reportLock);
        if (m_reportTaken && m_report) {
            value = *m_report;
            m_report.reset();
            m_reportTaken = false;
            return true;
        }
    }
    if (m_targetExchange.exchange()) {
        m_cachedTarget = m_targetExchange.value();
        m_targetExchange.release();
    }
    if (m_cachedTarget && !m_cachedTarget->isDeleteFlagSet())
        return m_cachedTarget->readValue(value, 0);
    MODULE_LOG().warning()
        << "AttributeLink::read() could not read link, because target attribute is not available: "
        << m_linkedPath;
    return false;
}

bool AttributeLink::write(QVariant &, const QVariant &requested) const
{
    if (requested.canConvert<AttributeLinkUpdateTag>()) {
        QMutexLocker lock(&m_reportLock);
        m_reportTaken = m_report.has_value();
        return true;
    }
    Q_EMIT changeLinkedPath(requested);
    return false;
}

void AttributeLink::onRemoteLinkUpdate(const QVariant &newValue)
{
    // The reported value, not the linked one now: a later change may have come meanwhile, and
    // the local observers hear of each.
    const auto appConfig = GetAppConfigRepositoryInterface();
    const auto manipulation = appConfig ? appConfig->getAttributesManipulationInterface() : nullptr;
    if (!manipulation)
        return;
    const auto holdReport = [this](std::optional<QVariant> report) {
        QMutexLocker lock(&m_reportLock);
        m_report = std::move(report);
        m_reportTaken = false;
    };
    holdReport(newValue);
    manipulation->writeAttributeValue(m_localPath, QVariant::fromValue(AttributeLinkUpdateTag()),
                                      Bramlet::Notification::AnyUpdatePoint);
    holdReport(std::nullopt);
}

void AttributeLink::onChangeLinkedPath(const QVariant &value)
{
    const auto appConfig = GetAppConfigRepositoryInterface();
    const auto manipulation = appConfig ? appConfig->getAttributesManipulationInterface() : nullptr;
    if (manipulation)
        manipulation->writeAttributeValue(m_linkedPath, value,
                                          Bramlet::Notification::AnyUpdatePoint);
}

AttributeLink::TargetPtr AttributeLink::findTarget()
{
    const auto appConfig = getAppConfig();
    const std::shared_ptr<const Bramlet::AppConfig::Interfaces::AttributesQueryInterface> query =
        appConfig ? appConfig->getAttributesQueryInterface() : nullptr;
    return query ? query->getAttribute(m_linkedPath) : nullptr;
}

} // namespace Utilities
