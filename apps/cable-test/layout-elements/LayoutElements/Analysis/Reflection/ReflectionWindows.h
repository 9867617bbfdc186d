#pragma once

#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisResponseV1.h>

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QListWidgetItem;

namespace LayoutElements::Analysis {

// One reflection window: a candidate that the reflection search found in a shot, and where it
// lies on the cable.
struct ReflectionDataContainer
{
    using ReflectionCandidate =
        CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1::ReflectionCandidate;

    ReflectionDataContainer(const QString &shotUuid = QString(),
                            const ReflectionCandidate &candidate = ReflectionCandidate());

    QString uuid;
    QString shotUuid; // empty: the invalid container
    ReflectionCandidate candidate;
    QString coreName;
    double location = 0.0;
    quint64 locationSample = 0;
    double amplitude = 0.0;
    double targetVoltage = 0.0;
    qint64 shotIndex = 0;
    QListWidgetItem *item = nullptr;
    int clusterId = -1;
    // The activation the item holds, kept beside it for the passes over all windows.
    bool active = true;
};

// A window as the location mapping draws it.
struct MappingPoint
{
    double location = 0.0;
    double amplitude = 0.0;
    QListWidgetItem *item = nullptr;
    int clusterId = -1;
    bool active = false;
};

// The windows of the reflection view with their list items, and the cores they lie on.
struct ReflectionWindows
{
    using Comparator =
        std::function<bool(const ReflectionDataContainer &, const ReflectionDataContainer &)>;
    using Filter = std::function<bool(const ReflectionDataContainer &)>;

    // The listed container of the item, or the invalid one.
    ReflectionDataContainer &find(const QListWidgetItem *item);
    // Lists the container under its core unless its item is listed already.
    void append(const ReflectionDataContainer &container);
    QStringList coreNames() const;
    // Deletes the items and empties the list and the core names.
    void clear();

    // The windows of each core of coreNames(), in list order.
    QVector<QVector<const ReflectionDataContainer *>> byCore() const;
    // The windows of the core (all for an empty name) in "point" order, ascending when less.
    QVector<const ReflectionDataContainer *> inPointOrder(const QString &coreName, bool less) const;

    // The order of the sort type ("shot_index", "location", "point", "target_voltage",
    // "core_name"; any other orders by uuid), ascending when less.
    static Comparator comparator(const QString &type, bool less);
    // The windows of the core (all for an empty name) in the comparator's order that pass the
    // filter.
    static QList<MappingPoint> mappingPoints(const QList<ReflectionDataContainer> &containers,
                                             const QString &coreName, const Comparator &comparator,
                                             const Filter &filter);
    static MappingPoint mappingPoint(const ReflectionDataContainer &container);
    // Listed and a signal event.
    static bool isActive(const ReflectionDataContainer &container);

    QList<ReflectionDataContainer> list;
    ReflectionDataContainer invalid;
    QSet<QString> cores;
    // The position in list of each listed item.
    QHash<const QListWidgetItem *, int> indexByItem;
};

// The position of the core name among the view's few core names, or -1.
int ReflectionCoreIndex(const QStringList &cores, const QString &coreName);

} // namespace LayoutElements::Analysis
