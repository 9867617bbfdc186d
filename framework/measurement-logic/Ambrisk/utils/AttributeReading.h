#pragma once

#include <Bramlet/AppConfig/Interfaces/AttributesQueryInterface.h>

#include <QHash>
#include <QList>
#include <QMutex>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace Ambrisk::utils {

class MeasurementLogicContextContainer;

// The repository's query interface; null without one.
Bramlet::AppConfig::Interfaces::AttributesQueryInterface::Ptr
GetQueryInterface(const MeasurementLogicContextContainer &container);

// The attribute at the path. When there is none (but a query interface), the CRITICAL line
// missingMessage followed by the path is logged.
Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr
GetRequiredAttribute(const MeasurementLogicContextContainer &container, const QString &path,
                     const char *missingMessage);

// The value of the attribute at the path, converted to the type unless it is 0; invalid when
// there is no attribute or it cannot be read so.
QVariant ReadAttributeValue(const MeasurementLogicContextContainer &container, const QString &path,
                            const int &userType);

// Attributes read again and again (the step loop's control and count attributes): each is
// looked up by its path once and read through the attribute found from then on; one that
// cannot be read so (gone, or not there yet) is looked up again. Reads as ReadAttributeValue
// does; safe from any thread.
class ResolvedAttributes
{
public:
    QVariant read(const MeasurementLogicContextContainer &container, const QString &path,
                  const int &userType) const;

private:
    mutable QMutex m_mutex;
    mutable QHash<QString, Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr> m_attributes;
};

// Paths joined from their elements, kept by the elements: the step loop joins the same few
// paths (its records, counts and scopes) at every pass. A join that gives no path is not kept.
// Safe from any thread.
class JoinedPaths
{
public:
    QString get(const QStringList &elements, const std::function<QString()> &join) const;

private:
    mutable QMutex m_mutex;
    mutable QHash<QStringList, QString> m_paths;
};

// The attributes that the pattern matches; empty without a query interface.
QList<Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr>
QueryAttributes(const MeasurementLogicContextContainer &container, const QString &pattern);

// The node names of the direct children of the node at the path.
QStringList ReadChildNames(const MeasurementLogicContextContainer &container, const QString &path);

// The subtree below the path as nested maps: a child without value becomes the map of its own
// children (invalid when that is empty), a child with value its value.
QVariantMap ReadAttributeSubtreeAsMap(const MeasurementLogicContextContainer &container,
                                      const QString &path);

// The first attribute of the list with that node name; null when none has it.
Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr FindAttributeByName(
    const QList<Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr> &attributes,
    const QString &name);

// The value of <container>.metadata.<key>; invalid when absent or not a plain value.
QVariant ReadMetadataValue(const MeasurementLogicContextContainer &container, const QString &key);

} // namespace Ambrisk::utils
