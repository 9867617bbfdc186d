/*
 * Looks attributes up through the wrapped query provider under the repository lock, taken for
 * reading, and answers with references built from weak pointers and the localization instead of
 * the attributes themselves. Lists, single lookups and direct value reads share this path, so a
 * value read by path is converted as one read through a returned reference. Without a provider the
 * lookups come back empty and reads fail.
 */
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

// Every call keeps the attributes it finds until after the lock: an attribute deleted meanwhile
// ends with the last of them, and its end (custom data objects, which may release notification
// handles) must not run under the repository lock.
QList<Interfaces::AttributeInterface::Ptr>
WrappedAttributesQueryProvider::queryAttributes(const QString &pathPattern)
{
    // Declared before the locker because locals are destroyed in reverse order: the lock is
    // released first, then these pointers. Swapping the two lines would let a last pointer end its
    // attribute under the lock.
    QList<Interfaces::AttributeInterface::Ptr> found;
    QReadLocker locker(m_lock);
    QList<Interfaces::AttributeInterface::Ptr> references;
    if (!m_provider)
        return references;
    found = m_provider->queryAttributes(pathPattern);
    for (const auto &each : std::as_const(found)) {
        // Entries of another type are skipped, so the result can be shorter than the list found:
        // three found with one failing the cast give two references.
        if (const auto attribute = std::dynamic_pointer_cast<Attributes::Attribute>(each))
            references << std::make_shared<Attributes::AttributeReference>(
                Attributes::Attribute::WeakPtr(attribute), m_localization);
    }
    return references;
}

bool WrappedAttributesQueryProvider::readAttributeValue(const QString &path, QVariant &value,
                                                        const int &userType)
{
    std::shared_ptr<const Attributes::Attribute> attribute;
    QReadLocker locker(m_lock);
    if (!m_provider)
        return false;
    // The pointer to const selects the const overload of getAttribute, as a read needs no
    // modifiable attribute.
    const std::shared_ptr<const AttributesQueryProvider> provider = m_provider;
    attribute =
        std::dynamic_pointer_cast<const Attributes::Attribute>(provider->getAttribute(path));
    if (!attribute)
        return false;
    // The temporary reference does the conversion to userType, and the read still runs under the
    // lock.
    return Attributes::AttributeReference(Attributes::Attribute::ConstWeakPtr(attribute),
                                          m_localization)
        .readValue(value, userType);
}

Interfaces::AttributeInterface::Ptr
WrappedAttributesQueryProvider::getAttribute(const QString &path)
{
    std::shared_ptr<Attributes::Attribute> attribute;
    QReadLocker locker(m_lock);
    if (m_provider)
        attribute =
            std::dynamic_pointer_cast<Attributes::Attribute>(m_provider->getAttribute(path));
    // Empty for a missing provider, a path with no attribute and a failed cast alike.
    if (!attribute)
        return {};
    return std::make_shared<Attributes::AttributeReference>(
        Attributes::Attribute::WeakPtr(attribute), m_localization);
}

Interfaces::AttributeInterface::ConstPtr
WrappedAttributesQueryProvider::getAttribute(const QString &path) const
{
    std::shared_ptr<const Attributes::Attribute> attribute;
    QReadLocker locker(m_lock);
    const std::shared_ptr<const AttributesQueryProvider> provider = m_provider;
    if (provider)
        attribute =
            std::dynamic_pointer_cast<const Attributes::Attribute>(provider->getAttribute(path));
    if (!attribute)
        return {};
    return std::make_shared<Attributes::AttributeReference>(
        Attributes::Attribute::ConstWeakPtr(attribute), m_localization);
}

quint64 WrappedAttributesQueryProvider::getStructureVersion() const
{
    // Takes no repository lock, unlike the lookups above; 0 is the answer without a provider.
    return m_provider ? m_provider->getStructureVersion() : 0;
}

} // namespace Bramlet::AppConfig::utils
