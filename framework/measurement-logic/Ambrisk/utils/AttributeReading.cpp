/*
 * Reads configuration attributes for the measurement logic, either by a fresh look-up or through a
 * slot that the caller keeps between calls. Each path starts from the container's repository and
 * ends in an empty or invalid result when there is none. The kept variants compare the
 * repository's structure version with the one in the slot and search again only when it differs or
 * nothing usable is kept. The caller's mutex guards the slot but is not held during look-ups in
 * the repository. The map functions call each other recursively to turn a subtree into nested
 * maps.
 */
#include "AttributeReading.h"

#include <Ambrisk/utils/MeasurementLogicContextContainer.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <Shared/Logging/Log.h>

namespace Ambrisk::utils {

Bramlet::AppConfig::Interfaces::AttributesQueryInterface::Ptr
GetQueryInterface(const MeasurementLogicContextContainer &container)
{
    const auto &repository = container.getRepository();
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
    // A failed read returns a fresh invalid value, so whatever readValue() may have left in the
    // local variable does not reach the caller.
    if (!attribute || !attribute->readValue(value, userType))
        return QVariant();
    return value;
}

namespace {

// As KeptAttributeAt, through the query interface the caller has (null without one).
Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr
KeptAttributeThrough(const Bramlet::AppConfig::Interfaces::AttributesQueryInterface::Ptr &query,
                     const QString &path, KeptAttribute &kept, QMutex &mutex)
{
    // Read before the look-up: a change during it counts after.
    const quint64 version = query ? query->getStructureVersion() : 0;
    KeptAttribute found;
    {
        QMutexLocker locker(&mutex);
        // Only the version is compared here, not the path, so a slot must serve one path of one
        // repository; reused for a second path at an unchanged version, it would return the first
        // path's attribute. A slot without an attribute never matches, so a missing node is looked
        // up on each call.
        if (kept.attribute && query && kept.structureVersion == version)
            return kept.attribute;
        // Work goes on with a copy so that the mutex can be released before the repository is
        // asked.
        found = kept;
    }
    // A deleted attribute may live on for a while, detached: its path tells.
    if (!found.attribute || found.attribute->getPath() != path) {
        found.attribute = query ? query->getAttribute(path) : nullptr;
        found.name = found.attribute ? found.attribute->getName() : QString();
    }
    // If the version is 7 before the look-up and the tree changes to 8 meanwhile, 7 is stored; the
    // next call sees 8 and checks the path again. The version taken afterwards would hide that
    // change.
    found.structureVersion = version;
    QMutexLocker locker(&mutex);
    // Threads that got here together overwrite each other and the last one wins. An older version
    // stored this way costs one more check, because versions are compared for equality and not for
    // order.
    kept = found;
    return found.attribute;
}

} // namespace

Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr
KeptAttributeAt(const MeasurementLogicContextContainer &container, const QString &path,
                KeptAttribute &kept, QMutex &mutex)
{
    return KeptAttributeThrough(GetQueryInterface(container), path, kept, mutex);
}

QVariant ReadThroughKeptAttribute(const MeasurementLogicContextContainer &container,
                                  const QString &path, KeptAttribute &kept, QMutex &mutex,
                                  const int &userType)
{
    const auto attribute = KeptAttributeAt(container, path, kept, mutex);
    QVariant value;
    if (!attribute || !attribute->readValue(value, userType))
        return QVariant();
    return value;
}

Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr
GetRequiredKeptAttribute(const MeasurementLogicContextContainer &container, const QString &path,
                         KeptAttribute &kept, QMutex &mutex, const char *missingMessage)
{
    // Tested first so that a missing query interface returns null without the critical line, which
    // is meant for a missing attribute. The same interface then serves the look-up.
    const auto query = GetQueryInterface(container);
    if (!query)
        return nullptr;
    const auto attribute = KeptAttributeThrough(query, path, kept, mutex);
    if (!attribute)
        MODULE_LOG().critical() << missingMessage << path;
    return attribute;
}

QString GetRequiredKeptAttributeName(const MeasurementLogicContextContainer &container,
                                     const QString &path, KeptAttribute &kept, QMutex &mutex,
                                     const char *missingMessage)
{
    const auto attribute = GetRequiredKeptAttribute(container, path, kept, mutex, missingMessage);
    if (!attribute)
        return QString();
    QMutexLocker locker(&mutex);
    // Another thread may have replaced the slot since the call above, so the kept name is used
    // only while it belongs to the attribute just obtained; otherwise the attribute is asked
    // itself.
    return kept.attribute == attribute ? kept.name : attribute->getName();
}

QList<Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr>
QueryAttributes(const MeasurementLogicContextContainer &container, const QString &pattern)
{
    const auto query = GetQueryInterface(container);
    return query ? query->queryAttributes(pattern)
                 : QList<Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr>();
}

KeptMatches KeptQueryAttributes(const MeasurementLogicContextContainer &container,
                                const QString &pattern, KeptMatches &kept, QMutex &mutex)
{
    const auto query = GetQueryInterface(container);
    if (!query)
        return {};
    // Read before the query: a change during it counts after.
    const quint64 version = query->getStructureVersion();
    {
        QMutexLocker locker(&mutex);
        // The flag tells a kept empty match from a slot never filled, so a pattern without matches
        // is not queried again while the version stays. The pattern is not compared: each slot
        // must belong to one pattern.
        if (kept.found && kept.structureVersion == version)
            return kept;
    }
    KeptMatches found;
    found.found = true;
    found.structureVersion = version;
    found.attributes = query->queryAttributes(pattern);
    // A null attribute still adds an empty name, which keeps both lists the same length;
    // FindAttributeByName() uses one index for both.
    for (const auto &attribute : qAsConst(found.attributes))
        found.names << (attribute ? attribute->getName() : QString());
    QMutexLocker locker(&mutex);
    kept = found;
    // The caller gets its own copy, so a later refresh of the slot by another thread does not
    // change the lists it is walking through.
    return found;
}

QString ChildrenPattern(const MeasurementLogicContextContainer &container, const QString &path)
{
    const auto &repository = container.getRepository();
    return repository ? repository->getPathFromPathElements({path, QStringLiteral("*"), QString()})
                      : QString();
}

QStringList ReadChildNames(const MeasurementLogicContextContainer &container, const QString &path)
{
    if (!container.getRepository())
        return QStringList();
    QStringList names;
    for (const auto &attribute : QueryAttributes(container, ChildrenPattern(container, path)))
        names << attribute->getName();
    return names;
}

QVariantMap ReadAttributeSubtreeAsMap(const MeasurementLogicContextContainer &container,
                                      const QString &path)
{
    return ReadChildrenAsMap(container, ChildrenPattern(container, path));
}

QVariantMap ReadChildrenAsMap(const MeasurementLogicContextContainer &container,
                              const QString &childrenPattern)
{
    const auto query = GetQueryInterface(container);
    if (!query)
        return QVariantMap();
    return ReadChildrenAsMap(container, query->queryAttributes(childrenPattern));
}

QVariantMap
ReadChildrenAsMap(const MeasurementLogicContextContainer &container,
                  const QList<Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr> &children)
{
    QVariantMap map;
    for (const auto &child : children) {
        // Read once, through the attribute found: a valid value is what isValid() looks for.
        QVariant value;
        // A node with a value contributes only that value, and its children are not visited. With
        // a=1 and a valueless b that has a child c=2, the result is {a: 1, b: {c: 2}}.
        if (child->readValue(value, 0) && value.isValid()) {
            map.insert(child->getName(), value);
            continue;
        }
        const QVariantMap subtree = ReadAttributeSubtreeAsMap(container, child->getPath());
        // A node with neither value nor children stays in the map as an invalid value, so its name
        // is not lost. If two children share a name, the later one replaces the earlier.
        map.insert(child->getName(), subtree.isEmpty() ? QVariant() : QVariant(subtree));
    }
    return map;
}

Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr
FindAttributeByName(const KeptMatches &matches, const QString &name)
{
    for (int index = 0; index < matches.attributes.size(); ++index) {
        if (matches.attributes.at(index) && matches.names.at(index) == name)
            return matches.attributes.at(index);
    }
    return nullptr;
}

QVariant ReadMetadataValue(const MeasurementLogicContextContainer &container, const QString &key)
{
    return ReadAttributeValue(container,
                              container.getAbsolutePath({QStringLiteral("metadata"), key}), 0);
}

} // namespace Ambrisk::utils
