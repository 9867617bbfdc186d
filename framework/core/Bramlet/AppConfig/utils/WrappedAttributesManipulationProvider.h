#pragma once

#include <Bramlet/AppConfig/Interfaces/AttributesManipulationInterface.h>

class QReadWriteLock;

namespace Shared::Localization {
class LocalizationInterface;
}

namespace Bramlet::AppConfig::utils {

class AttributesManipulationProvider;

// The manipulation interface modules receive: the lock is held only while a task is started
// (for reading where the start changes nothing: creates, writes of existing attributes); the
// caller waits for the task with the lock released. Its kept paths read values converted in the
// localization, as the query interface's attributes do.
class WrappedAttributesManipulationProvider : public Interfaces::AttributesManipulationInterface
{
public:
    using LocalizationWeakPtr = std::weak_ptr<Shared::Localization::LocalizationInterface>;

    WrappedAttributesManipulationProvider(
        const std::shared_ptr<AttributesManipulationProvider> &provider, QReadWriteLock *lock,
        const LocalizationWeakPtr &localization = LocalizationWeakPtr());
    ~WrappedAttributesManipulationProvider() override;

    bool createAttribute(const QString &path, const QVariant &value,
                         const Notification::CreatePoint &point, const int &accessMode) override;
    bool createCustomAttribute(const QString &path, const QVariant &value,
                               const Interfaces::CustomAttributeDataInterface::Ptr &customData,
                               const Notification::CreatePoint &point,
                               const int &accessMode) override;
    Notification::UpdateResult writeAttributeValue(const QString &path, const QVariant &value,
                                                   const Notification::UpdatePoint &point) override;
    bool deleteAttribute(const QString &path, const Notification::DeletePoint &point) override;
    Interfaces::KeptPathInterface::Ptr keepPath(const QString &path) override;

private:
    const std::shared_ptr<AttributesManipulationProvider> m_provider;
    QReadWriteLock *const m_lock;
    const LocalizationWeakPtr m_localization;
};

} // namespace Bramlet::AppConfig::utils
