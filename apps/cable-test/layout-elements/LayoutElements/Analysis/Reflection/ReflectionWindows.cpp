/*
 * Keeps the reflection windows in one list, with a hash from list item to position and a set of
 * core names beside it. The hash and the set are filled in append and emptied in clear, so windows
 * have to enter and leave through these two. byCore and inPointOrder hand out pointers into the
 * list, which must not be used after the list has changed. mappingPoints works on a container list
 * given by the caller and returns copies for drawing.
 */
#include "ReflectionWindows.h"

#include "ReflectionPointOrder.h"

#include <QListWidgetItem>
#include <QUuid>

#include <algorithm>
#include <cstdint>

namespace LayoutElements::Analysis {

// The first match wins: among "L1" and "L2" the name "L2" gives 1. The sizes are compared first,
// so std::equal never reads past the end of either string. Strings that share their data are
// recognised by the pointer without looking at a character.
int ReflectionCoreIndex(const QStringList &cores, const QString &coreName)
{
    // Names are short: their characters are compared in place, once per window.
    const int size = coreName.size();
    for (int i = 0; i < cores.size(); ++i) {
        const QString &core = cores.at(i);
        if (core.size() == size &&
            (core.constData() == coreName.constData() ||
             std::equal(core.constData(), core.constData() + size, coreName.constData())))
            return i;
    }
    return -1;
}

ReflectionDataContainer::ReflectionDataContainer(const QString &shotUuid,
                                                 const ReflectionCandidate &candidate)
    : uuid(QUuid::createUuid().toString()), shotUuid(shotUuid), candidate(candidate)
{}

// The reference leads to the listed window itself, or to the shared invalid container for a null
// or unlisted item. Callers must not write to the latter, since its empty shotUuid is what marks
// it. Changing item or coreName through the reference updates neither indexByItem nor cores.
ReflectionDataContainer &ReflectionWindows::find(const QListWidgetItem *item)
{
    const auto index = item ? indexByItem.constFind(item) : indexByItem.constEnd();
    return index != indexByItem.constEnd() ? list[index.value()] : invalid;
}

void ReflectionWindows::append(const ReflectionDataContainer &container)
{
    // Duplicates are recognised by the item alone; containers without an item are listed each
    // time.
    if (container.item && indexByItem.contains(container.item))
        return;
    cores.insert(container.coreName);
    // The size before the append is the position the window gets: with three windows listed, the
    // fourth is stored as 3. Removing a single window from the middle would shift the later ones
    // and make their stored positions wrong.
    if (container.item)
        indexByItem.insert(container.item, list.size());
    list.append(container);
}

QStringList ReflectionWindows::coreNames() const
{
    // The order is that of a hash set and not sorted; it can differ after a name has been added.
    return QStringList(cores.begin(), cores.end());
}

void ReflectionWindows::clear()
{
    cores.clear();
    indexByItem.clear();
    for (ReflectionDataContainer &container : list) {
        // A QListWidgetItem takes itself out of its list widget when deleted, so the widget needs
        // no separate clearing.
        delete container.item;
        container.item = nullptr;
    }
    list.clear();
}

QVector<QVector<const ReflectionDataContainer *>> ReflectionWindows::byCore() const
{
    const QStringList names = coreNames();
    QVector<QVector<const ReflectionDataContainer *>> ofCores(names.size());
    // Room for the whole list is reserved per core, so the loop below does not reallocate even
    // when one core holds all windows.
    for (QVector<const ReflectionDataContainer *> &ofCore : ofCores)
        ofCore.reserve(list.size());
    for (const ReflectionDataContainer &container : list) {
        const int core = ReflectionCoreIndex(names, container.coreName);
        // The index is -1 when a window's coreName was changed after append, because cores still
        // holds the earlier name.
        if (core >= 0)
            ofCores[core] << &container;
    }
    return ofCores;
}

// With less, windows at (location, amplitude) (10, 2), (10, 1) and (5, 9) come out as (5, 9), (10,
// 1), (10, 2); without it the order is the exact reverse. The result must agree with
// comparator("point", less), so a change to one has to be made in the other.
QVector<const ReflectionDataContainer *> ReflectionWindows::inPointOrder(const QString &coreName,
                                                                         const bool less) const
{
    // The "point" comparator, without the function object. Sorted as compact keys; the uuid is
    // looked at only when location and amplitude tie. The numbers become unsigned keys in the
    // order in which ReflectionPointLess orders them.
    struct PointKey
    {
        std::uint64_t location;
        std::uint64_t amplitude;
        const ReflectionDataContainer *window;
    };
    QVector<PointKey> keys;
    keys.reserve(list.size());
    for (const ReflectionDataContainer &container : list)
        if (coreName.isEmpty() || container.coreName == coreName)
            keys.append({ReflectionOrderKey(container.location),
                         ReflectionOrderKey(container.amplitude), &container});
    const auto pointLess = [](const PointKey &a, const PointKey &b) {
        if (a.location != b.location)
            return a.location < b.location;
        if (a.amplitude != b.amplitude)
            return a.amplitude < b.amplitude;
        return a.window->uuid < b.window->uuid;
    };
    if (less)
        std::sort(keys.begin(), keys.end(), pointLess);
    else
        std::sort(keys.begin(), keys.end(),
                  [&pointLess](const PointKey &a, const PointKey &b) { return pointLess(b, a); });
    QVector<const ReflectionDataContainer *> ordered;
    ordered.reserve(keys.size());
    for (const PointKey &key : qAsConst(keys))
        ordered << key.window;
    return ordered;
}

ReflectionWindows::Comparator ReflectionWindows::comparator(const QString &type, const bool less)
{
    using C = ReflectionDataContainer;
    // Builds both directions from one key function. Descending swaps the operands instead of
    // negating the result, so that equal keys compare false both ways, as std::sort requires.
    const auto ordered = [less](auto key) -> Comparator {
        if (less)
            return [key](const C &a, const C &b) { return key(a) < key(b); };
        return [key](const C &a, const C &b) { return key(b) < key(a); };
    };
    if (type == QLatin1String("shot_index"))
        return ordered([](const C &c) { return quint64(c.shotIndex); });
    if (type == QLatin1String("location"))
        return ordered([](const C &c) { return c.location; });
    if (type == QLatin1String("point")) {
        // Location, then amplitude, then the uuid: a strict weak ordering that keeps every pair
        // ordered by both location and amplitude.
        if (less)
            return [](const C &a, const C &b) {
                return ReflectionPointLess(a.location, a.amplitude, a.uuid, b.location, b.amplitude,
                                           b.uuid);
            };
        return [](const C &a, const C &b) {
            return ReflectionPointLess(b.location, b.amplitude, b.uuid, a.location, a.amplitude,
                                       a.uuid);
        };
    }
    if (type == QLatin1String("target_voltage"))
        return ordered([](const C &c) { return c.targetVoltage; });
    if (type == QLatin1String("core_name"))
        return ordered([](const C &c) { return c.coreName; });
    return [](const C &a, const C &b) { return a.uuid < b.uuid; };
}

QList<MappingPoint>
ReflectionWindows::mappingPoints(const QList<ReflectionDataContainer> &containers,
                                 const QString &coreName, const Comparator &comparator,
                                 const Filter &filter)
{
    // The windows are sorted by reference: their candidates are large to copy.
    QVector<const ReflectionDataContainer *> chosen;
    chosen.reserve(containers.size());
    for (const ReflectionDataContainer &container : containers)
        if (coreName.isEmpty() || container.coreName == coreName)
            chosen << &container;
    // Without a comparator the windows stay in the order of the given list. std::sort is not
    // stable, so windows with equal keys, such as two of the same shot index, may come out in
    // either order.
    if (comparator)
        std::sort(chosen.begin(), chosen.end(),
                  [&comparator](const ReflectionDataContainer *a,
                                const ReflectionDataContainer *b) { return comparator(*a, *b); });
    QList<MappingPoint> points;
    points.reserve(chosen.size());
    for (const ReflectionDataContainer *window : qAsConst(chosen)) {
        // Filtering comes after sorting, so the filter is called in the order in which the points
        // are returned.
        if (filter && !filter(*window))
            continue;
        points.append(mappingPoint(*window));
    }
    return points;
}

MappingPoint ReflectionWindows::mappingPoint(const ReflectionDataContainer &container)
{
    return {container.location, container.amplitude, container.item, container.clusterId,
            isActive(container)};
}

bool ReflectionWindows::isActive(const ReflectionDataContainer &container)
{
    // A window without a list item is inactive whatever its flag says; the flag starts as true.
    return container.item && container.active;
}

} // namespace LayoutElements::Analysis
