#pragma once

#include <Bramlet/AppConfig/Interfaces/AttributesQueryInterface.h>

class QReadWriteLock;

namespace Shared::Localization {
class LocalizationInterface;
}

namespace Bramlet::AppConfig::utils {

class AttributesQueryProvider;

// The query interface modules receive: every call under the read lock, every attribute handed
// out as a reference that reads through the core's localization.
class WrappedAttributesQueryProvider : public Interfaces::AttributesQueryInterface
{
public:
    WrappedAttributesQueryProvider(
        const std::shared_ptr<AttributesQueryProvider> &provider,
        const std::shared_ptr<Shared::Localization::LocalizationInterface> &localization,
        QReadWriteLock *lock);
    ~WrappedAttributesQueryProvider() override;

    QList<Interfaces::AttributeInterface::Ptr> queryAttributes(const QString &pathPattern) override;
    // Reads through a reference, so a text converts to a number in the localization's locales.
    bool readAttributeValue(const QString &path, QVariant &value, const int &userType) override;
    Interfaces::AttributeInterface::Ptr getAttribute(const QString &path) override;
    Interfaces::AttributeInterface::ConstPtr getAttribute(const QString &path) const override;
    quint64 getStructureVersion() const override;

private:
    const std::shared_ptr<AttributesQueryProvider> m_provider;
    const std::shared_ptr<Shared::Localization::LocalizationInterface> m_localization;
    QReadWriteLock *const m_lock;
};

} // namespace Bramlet::AppConfig::utils
