#include "BindingWrapper.h"

#include "Utilities/CoreLibrary.h"

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

namespace Utilities {

BindingWrapper::BindingWrapper(const QList<AttributeData> &attributes) : QObject(nullptr)
{
    const auto appConfig = GetAppConfigRepositoryInterface();
    m_attributes = BindingAttributeWrapper::Ptr(
        new BindingAttributeWrapper(appConfig),
        [](BindingAttributeWrapper *registry) { registry->deleteLater(); });
    m_notifications = BindingNotificationWrapper::Ptr(
        new BindingNotificationWrapper(appConfig),
        [](BindingNotificationWrapper *registry) { registry->deleteLater(); });
    connect(m_notifications.get(), &BindingNotificationWrapper::updateSuccessful, this,
            &BindingWrapper::updateSuccessful);
    connect(m_notifications.get(), &BindingNotificationWrapper::updateFailed, this,
            &BindingWrapper::updateFailed);
    for (const AttributeData &data : attributes)
        addNewBinding(data);
}

BindingWrapper::~BindingWrapper() = default;

bool BindingWrapper::addNewBinding(const AttributeData &data)
{
    if (data.attributePath.isEmpty() || data.name.isEmpty())
        return false;
    if (data.notifyOnUpdate)
        m_notifications->addBinding(QVariant(data.name), data.attributePath);
    if (data.bindAttribute)
        m_attributes->addBinding(data.name, data.attributePath,
                                 Bramlet::Notification::AnyUpdatePoint);

    // Both calls wait for the outcome, so that the caller learns whether the attribute holds
    // its initial value.
    const auto appConfig = GetAppConfigRepositoryInterface();
    const auto query = appConfig ? appConfig->getAttributesQueryInterface() : nullptr;
    const auto manipulation = appConfig ? appConfig->getAttributesManipulationInterface() : nullptr;
    if (!query || !manipulation)
        return false;
    if (!query->getAttribute(data.attributePath)) {
        return manipulation->createAttribute(data.attributePath, data.initialValue,
                                             Bramlet::Notification::PostCreate,
                                             Bramlet::AppConfig::ReadWriteAccess);
    }
    if (data.overwriteExisting) {
        return manipulation->writeAttributeValue(data.attributePath, data.initialValue,
                                                 Bramlet::Notification::PostUpdate) ==
               Bramlet::Notification::UpdateSucceeded;
    }
    return true;
}

bool BindingWrapper::addNewBinding(const QString &name, const QString &attributePath,
                                   const QVariant &initialValue, const bool &notifyOnUpdate,
                                   const bool &bindAttribute, const bool &overwriteExisting)
{
    return addNewBinding({name, attributePath.isEmpty() ? name : attributePath, initialValue,
                          notifyOnUpdate, bindAttribute, overwriteExisting});
}

} // namespace Utilities
