#include "WrappedAttributesQueryProvider.h"

#include <Bramlet/AppConfig/Attributes/AttributeReference.h>
#include <Bramlet/AppConfig/utils/AttributesQueryProvider.h>

#include <QReadWriteLock>

namespace Bramlet::AppConfig::utils {

WrappedAttributesQueryProvider::WrappedAttributesQueryProvider(
    const std::shared_ptr<AttributesQueryProvider> &provider,
    const std::shared_ptr<Shared::Localization::LocalizationInterface> &localization,
    QReadWriteLock *lock)
    : m_provider(provider), m_localization(localization), m_lock(lock)
{}

WrappedAttributesQueryProvider::~WrappedAttributesQueryProvider() = default;

QList<Interfaces::AttributeInterface::Ptr>
WrappedAttributesQueryProvider::queryAttributes(const QString &pathPattern)
{
    QReadLocker locker(m_lock);
    QList<Interfaces::AttributeInterface::Ptr> references;
    if (!m_provider)
        return references;
    for (const auto &found : m_provider->queryAttributes(pathPattern)) {
        if (const auto attribute = std::dynamic_pointer_cast<Attributes::Attribute>(found))
            references << std::make_shared<Attributes::AttributeReference>(
                Attributes::Attribute::WeakPtr(attribute), m_localization);
    }
    return references;
}

bool WrappedAttributesQueryProvider::readAttributeValue(const QString &path, QVariant &value,
                                                        const int &userType)
{
    QReadLocker locker(m_lock);
    if (!m_provider)
        return false;
    const std::shared_ptr<const AttributesQueryProvider> provider = m_provider;
    const auto attribute =
        std::dynamic_pointer_cast<const Attributes::Attribute>(provider->getAttribute(path));
    if (!attribute)
        return false;
    return Attributes::AttributeReference(Attributes::Attribute::ConstWeakPtr(attribute),
                                          m_localization)
        .readValue(value, userType);
}

Interfaces::AttributeInterface::Ptr
WrappedAttributesQueryProvider::getAttribute(const QString &path)
{
    QReadLocker locker(m_lock);
    const auto attribute =
        m_provider
            ? std::dynamic_pointer_cast<Attributes::Attribute>(m_provider->getAttribute(path))
            : nullptr;
    if (!attribute)
        return {};
    return std::make_shared<Attributes::AttributeReference>(
        Attributes::Attribute::WeakPtr(attribute), m_localization);
}

Interfaces::AttributeInterface::ConstPtr
WrappedAttributesQueryProvider::getAttribute(const QString &path) const
{
    QReadLocker locker(m_lock);
    const std::shared_ptr<const AttributesQueryProvider> provider = m_provider;
    const auto attribute =
        provider
            ? std::dynamic_pointer_cast<const Attributes::Attribute>(provider->getAttribute(path))
            : nullptr;
    if (!attribute)
        return {};
    return std::make_shared<Attributes::AttributeReference>(
        Attributes::Attribute::ConstWeakPtr(attribute), m_localization);
}

} // namespace Bramlet::AppConfig::utils
