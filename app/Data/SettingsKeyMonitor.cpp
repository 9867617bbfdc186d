#include "Data/SettingsKeyMonitor.h"

#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/Notification/Interfaces/NotificationHandleInterface.h>
#include <Bramlet/Notification/Interfaces/NotificationInterface.h>

#include <QCryptographicHash>

namespace Data {

QString SettingsKeyOfPath(const QString &path)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha512).toHex());
}

SettingsKeyMonitor::SettingsKeyMonitor(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context, const QString &key)
    : Utilities::GuiContextVisitor(context)
    , m_repository(Utilities::GetAppConfigRepositoryInterface())
{
    if (!m_repository)
        return;
    const auto query = m_repository->getAttributesQueryInterface();
    const auto registry =
        query->getAttribute(getAttributePath(Shared::GuiContexts::Settings, "keys", key));
    m_fullPath = registry ? registry->getValue<QString>(QString()) : QString();
    if (m_fullPath.isEmpty())
        return;

    m_notificationWrapper =
        std::make_shared<Utilities::NotificationWrapper>(m_repository, m_fullPath, true, false);
    watch();
    if (query->getAttribute(m_fullPath)) {
        QVariant value;
        const bool read = query->readAttributeValue(m_fullPath, value, 0);
        const QMutexLocker locker(&m_mutex);
        m_value = value;
        m_hasValue = read;
    }
    registerUpdateExaminer();
}

SettingsKeyMonitor::SettingsKeyMonitor(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context, const QString &fullPath,
    const QVariant &value)
    : Utilities::GuiContextVisitor(context)
    , m_repository(Utilities::GetAppConfigRepositoryInterface())
    , m_hasValue(true)
    , m_value(value)
    , m_fullPath(fullPath)
{
    if (!m_repository || m_fullPath.isEmpty())
        return;
    m_notificationWrapper =
        std::make_shared<Utilities::NotificationWrapper>(m_repository, m_fullPath, true, false);

    const auto query = m_repository->getAttributesQueryInterface();
    const auto manipulation = m_repository->getAttributesManipulationInterface();
    const QString registryPath =
        getAttributePath(Shared::GuiContexts::Settings, "keys", SettingsKeyOfPath(m_fullPath));
    if (!query->getAttribute(registryPath)) {
        manipulation->createAttribute(registryPath, m_fullPath,
                                      Bramlet::Notification::AnyCreatePoint,
                                      Bramlet::AppConfig::ReadWriteAccess);
    }
    watch();

    if (query->getAttribute(m_fullPath)) {
        const QMutexLocker locker(&m_mutex);
        manipulation->writeAttributeValue(m_fullPath, m_value, Bramlet::Notification::PostUpdate);
    } else {
        // Applied once, when the attribute appears.
        m_createHandle = m_repository->getNotificationInterface()->registerCreateExaminer(
            m_fullPath,
            [this](const QString &path, const Bramlet::Notification::CreatePoint &, const bool &) {
                // Fires once; the handle stays until destruction, which waits for this call.
                if (!m_createApplied.testAndSetOrdered(0, 1))
                    return;
                if (m_hasValue) {
                    m_repository->getAttributesManipulationInterface()->writeAttributeValue(
                        path, m_value, Bramlet::Notification::AnyUpdatePoint);
                }
            },
            Bramlet::Notification::PostCreate);
    }
    registerUpdateExaminer();
}

SettingsKeyMonitor::~SettingsKeyMonitor()
{
    m_createHandle.reset();
    m_updateHandle.reset();
}

void SettingsKeyMonitor::watch()
{
    connect(m_notificationWrapper.get(), &Utilities::NotificationWrapper::pathDeleted, this,
            &SettingsKeyMonitor::onElementPathRemoved);
    m_notificationWrapper->setActive(true);
}

void SettingsKeyMonitor::registerUpdateExaminer()
{
    m_updateHandle = m_repository->getNotificationInterface()->registerUpdateExaminer(
        m_fullPath,
        [this](const QString &, const Bramlet::Notification::UpdatePoint &,
               const Bramlet::Notification::UpdateResult &, const QVariant &,
               const QVariant &) { Q_EMIT settingsKeyChanged(); },
        Bramlet::Notification::PostUpdate);
}

QString SettingsKeyMonitor::getFullPath() const
{
    return m_fullPath;
}

QVariant SettingsKeyMonitor::getValue(bool *ok) const
{
    if (m_notificationWrapper && m_notificationWrapper->isValid() && m_repository) {
        QVariant value;
        if (m_repository->getAttributesQueryInterface()->readAttributeValue(m_fullPath, value, 0)) {
            if (ok)
                *ok = true;
            return value;
        }
    }
    const QMutexLocker locker(&m_mutex);
    if (ok)
        *ok = m_removed || m_hasValue;
    return m_removed ? m_lastValue : m_value;
}

bool SettingsKeyMonitor::hasValue() const
{
    if (m_fullPath.isEmpty())
        return false;
    bool ok = false;
    getValue(&ok);
    return ok;
}

void SettingsKeyMonitor::onElementPathRemoved(QString strFullPath, QVariant lastValue)
{
    if (strFullPath != m_fullPath)
        return;
    const QMutexLocker locker(&m_mutex);
    m_removed = true;
    m_lastValue = lastValue;
}

} // namespace Data
