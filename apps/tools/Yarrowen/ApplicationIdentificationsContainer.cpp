#include "ApplicationIdentificationsContainer.h"

ApplicationIdentificationsContainer &ApplicationIdentificationsContainer::Instance()
{
    static ApplicationIdentificationsContainer container;
    return container;
}

bool ApplicationIdentificationsContainer::registerApplication(const QString &identification,
                                                              const Creator &creator,
                                                              const Releaser &releaser)
{
    if (m_creators.contains(identification) || m_releasers.contains(identification))
        return false;
    m_creators.insert(identification, creator);
    m_releasers.insert(identification, releaser);
    return true;
}

QStringList ApplicationIdentificationsContainer::getIdentifications() const
{
    return m_creators.keys();
}

ApplicationIdentificationsContainer::Creator
ApplicationIdentificationsContainer::getCreator(const QString &identification) const
{
    return m_creators.value(identification);
}

ApplicationIdentificationsContainer::Releaser
ApplicationIdentificationsContainer::getReleaser(const QString &identification) const
{
    return m_releasers.value(identification);
}
