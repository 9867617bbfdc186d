#pragma once

#include <Bramlet/AppConfig/Interfaces/AttributesQueryInterface.h>

#include <QList>
#include <QMutex>
#include <QStringList>
#include <QVariantMap>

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

// An attribute kept by KeptAttributeAt, with the repository's structure version at which it was
// last known to be at its path, and its node name (a node keeps the name it was made with).
struct KeptAttribute
{
    Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr attribute;
    quint64 structureVersion = 0;
    QString name;
};

// The attribute at the path for what is read again and again (the step loop's control values
// and counts, a step's type, a sequence's name): the one kept from an earlier call while it
// still has that path (without asking it while the repository's tree keeps its shape);
// otherwise (gone, moved, or not there before) the one found by the path now, which is kept
// instead. Null when there is none. The mutex guards the kept attribute.
Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr
KeptAttributeAt(const MeasurementLogicContextContainer &container, const QString &path,
                KeptAttribute &kept, QMutex &mutex);
// Its value, read as ReadAttributeValue reads.
QVariant ReadThroughKeptAttribute(const MeasurementLogicContextContainer &container,
                                  const QString &path, KeptAttribute &kept, QMutex &mutex,
                                  const int &userType);
// As GetRequiredAttribute, through the kept attribute.
Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr
GetRequiredKeptAttribute(const MeasurementLogicContextContainer &container, const QString &path,
                         KeptAttribute &kept, QMutex &mutex, const char *missingMessage);
// The node name of that attribute, as kept with it; empty when there is none.
QString GetRequiredKeptAttributeName(const MeasurementLogicContextContainer &container,
                                     const QString &path, KeptAttribute &kept, QMutex &mutex,
                                     const char *missingMessage);

// The attributes that the pattern matches; empty without a query interface.
QList<Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr>
QueryAttributes(const MeasurementLogicContextContainer &container, const QString &pattern);

// The attributes a pattern matched, kept by KeptQueryAttributes, and their node names (read
// once, with the query).
struct KeptMatches
{
    bool found = false;
    quint64 structureVersion = 0;
    QList<Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr> attributes;
    QStringList names;
};
// The attributes that the pattern matches, for what is read again and again (a step's
// transitions and type parameters): those kept from an earlier call while the repository's tree
// keeps its shape (its structure version stays), so that the pattern matches the
// same nodes; otherwise found by the pattern now, and kept instead. Their values are read
// through them, as after a query. The mutex guards the kept matches.
KeptMatches KeptQueryAttributes(const MeasurementLogicContextContainer &container,
                                const QString &pattern, KeptMatches &kept, QMutex &mutex);

// The node names of the direct children of the node at the path.
QStringList ReadChildNames(const MeasurementLogicContextContainer &container, const QString &path);

// The pattern that matches the direct children of the node at the path; empty without a
// repository.
QString ChildrenPattern(const MeasurementLogicContextContainer &container, const QString &path);

// The subtree below the path as nested maps: a child without value becomes the map of its own
// children (invalid when that is empty), a child with value its value.
QVariantMap ReadAttributeSubtreeAsMap(const MeasurementLogicContextContainer &container,
                                      const QString &path);
// The same for the children that the pattern (ChildrenPattern of the path) matches.
QVariantMap ReadChildrenAsMap(const MeasurementLogicContextContainer &container,
                              const QString &childrenPattern);

// The same for the children found.
QVariantMap
ReadChildrenAsMap(const MeasurementLogicContextContainer &container,
                  const QList<Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr> &children);

// The first attribute of the matches with that node name; null when none has it.
Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr
FindAttributeByName(const KeptMatches &matches, const QString &name);

// The value of <container>.metadata.<key>; invalid when absent or not a plain value.
QVariant ReadMetadataValue(const MeasurementLogicContextContainer &container, const QString &key);

} // namespace Ambrisk::utils
