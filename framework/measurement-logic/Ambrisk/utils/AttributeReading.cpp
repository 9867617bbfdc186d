#include "AttributeReading.h"

#include <Ambrisk/utils/MeasurementLogicContextContainer.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <Shared/Logging/Log.h>

namespace Ambrisk::utils {

Bramlet::AppConfig::Interfaces::AttributesQueryInterface::Ptr
GetQueryInterface(const MeasurementLogicContextContainer &container)
{
    const auto repository = container.getRepository();
    return repository ? repository->getAttributesQueryInterface() : nullptr;
}

Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr
GetRequiredAttribute(const MeasurementLogicContextContainer &container, const QString &path,
                     const char *missingMessage)
{
    const auto query = GetQueryInterface(container);
    if (!query)
        return nullptr;
    const auto attribute = query->getAttribute(path);
    if (!attribute)
        MODULE_LOG().critical() << missingMessage << path;
    return attribute;
}

QVariant ReadAttributeValue(const MeasurementLogicContextContainer &container, const QString &path,
                            const int &userType)
{
    const auto query = GetQueryInterface(container);
    const auto attribute = query ? query->getAttribute(path) : nullptr;
    QVariant value;
    if (!attribute || !attribute->readValue(value, userType))
        return QVariant();
    return value;
}

QVariant ResolvedAttributes::read(const MeasurementLogicContextContainer &container,
                                  const QString &path, const int &userType) const
{
    Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr attribute;
    {
        QMutexLocker locker(&m_mutex);
        attribute = m_attributes.value(path);
    }
    QVariant value;
    if (attribute && attribute->readValue(value, userType))
        return value;
    const auto query = GetQueryInterface(container);
    attribute = query ? query->getAttribute(path) : nullptr;
    if (!attribute || !attribute->readValue(value, userType))
        return QVariant();
    QMutexLocker locker(&m_mutex);
    m_attributes.insert(path, attribute);
    return value;
}

QString JoinedPaths::get(const QStringList &elements, const std::function<QString()> &join) const
{
    {
        QMutexLocker locker(&m_mutex);
        const auto kept = m_paths.constFind(elements);
        if (kept != m_paths.constEnd())
            return kept.value();
    }
    const QString path = join();
    if (path.isEmpty())
        return path;
    QMutexLocker locker(&m_mutex);
    // Sub-executions and history slots come and go: what piles up is dropped now and then.
    if (m_paths.size() >= 4096)
        m_paths.clear();
    m_paths.insert(elements, path);
    return path;
}

QList<Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr>
QueryAttributes(const MeasurementLogicContextContainer &container, const QString &pattern)
{
    const auto query = GetQueryInterface(container);
    return query ? query->queryAttributes(pattern)
                 : QList<Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr>();
}

QStringList ReadChildNames(const MeasurementLogicContextContainer &container, const QString &path)
{
    const auto repository = container.getRepository();
    if (!repository)
        return QStringList();
    QStringList names;
    const QString pattern =
        repository->getPathFromPathElements({path, QStringLiteral("*"), QString()});
    for (const auto &attribute : QueryAttributes(container, pattern))
        names << attribute->getName();
    return names;
}

QVariantMap ReadAttributeSubtreeAsMap(const MeasurementLogicContextContainer &container,
                                      const QString &path)
{
    const auto repository = container.getRepository();
    const auto query = GetQueryInterface(container);
    if (!query)
        return QVariantMap();
    QVariantMap map;
    const QString pattern =
        repository->getPathFromPathElements({path, QStringLiteral("*"), QString()});
    for (const auto &child : query->queryAttributes(pattern)) {
        if (!child->isValid()) {
            const QVariantMap subtree = ReadAttributeSubtreeAsMap(container, child->getPath());
            map.insert(child->getName(), subtree.isEmpty() ? QVariant() : QVariant(subtree));
            continue;
        }
        // Read through the attribute found: its path would only lead back to it.
        QVariant value;
        if (child->readValue(value, 0))
            map.insert(child->getName(), value);
    }
    return map;
}

Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr FindAttributeByName(
    const QList<Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr> &attributes,
    const QString &name)
{
    for (const auto &attribute : attributes) {
        if (attribute && attribute->getName() == name)
            return attribute;
    }
    return nullptr;
}

QVariant ReadMetadataValue(const MeasurementLogicContextContainer &container, const QString &key)
{
    return ReadAttributeValue(container,
                              container.getAbsolutePath({QStringLiteral("metadata"), key}), 0);
}

} // namespace Ambrisk::utils
