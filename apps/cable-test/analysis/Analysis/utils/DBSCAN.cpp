#include "DBSCAN.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Analysis::utils {

namespace {

// Equal within a relative tolerance of 1e-12 (exactly equal zeros included).
bool DbscanFuzzyEqual(const double a, const double b)
{
    return std::fabs(a - b) * 1e12 <= std::min(std::fabs(a), std::fabs(b));
}

bool DbscanSamePoint(const DbscanPoint &a, const DbscanPoint &b)
{
    return DbscanFuzzyEqual(a.x, b.x) && DbscanFuzzyEqual(a.y, b.y) && DbscanFuzzyEqual(a.z, b.z);
}

bool DbscanIsOpen(const int clusterId)
{
    return clusterId == DBSCAN::cUnclassified || clusterId == DBSCAN::cNoise;
}

} // namespace

DBSCAN::DBSCAN(const QVector<DbscanPoint> &points, const quint64 minimumPoints,
               const double epsilon)
    : m_points(points), m_minimumPoints(minimumPoints), m_epsilon(epsilon)
{
    // A point whose x is not a number is nobody's neighbour, not even its own.
    m_order.reserve(m_points.size());
    for (int index = 0; index < m_points.size(); ++index) {
        if (!std::isnan(m_points.at(index).x))
            m_order << index;
    }
    std::sort(m_order.begin(), m_order.end(), [this](const int a, const int b) {
        const double xa = m_points.at(a).x;
        const double xb = m_points.at(b).x;
        return xa < xb || (xa == xb && a < b);
    });
    rebuildOpenLinks();
}

int DBSCAN::run()
{
    int clusterId = 1;
    // One detach up front: the references handed to expandCluster stay valid.
    DbscanPoint *points = m_points.data();
    for (int index = 0; index < m_points.size(); ++index) {
        if (points[index].clusterId != cUnclassified)
            continue;
        if (expandCluster(points[index], clusterId) != cFailure)
            ++clusterId;
    }
    return cSuccess;
}

QList<int> DBSCAN::calculateCluster(const DbscanPoint &point) const
{
    QList<int> positions;
    const auto [first, last] = neighbourRange(point.x);
    positions.reserve(last - first);
    for (int orderPosition = first; orderPosition < last; ++orderPosition)
        positions << m_order.at(orderPosition);
    std::sort(positions.begin(), positions.end());
    return positions;
}

int DBSCAN::expandCluster(const DbscanPoint &point, const int clusterId)
{
    if (m_openLinksStale)
        rebuildOpenLinks();
    // Found before data() may detach the vector from a copy that the point lives in.
    const int pointIndex = indexOf(point);
    DbscanPoint *points = m_points.data();

    const auto [first, last] = neighbourRange(point.x);
    if (quint64(last - first) < m_minimumPoints) {
        if (pointIndex >= 0) {
            m_openLinksStale = m_openLinksStale || !DbscanIsOpen(points[pointIndex].clusterId);
            points[pointIndex].clusterId = cNoise;
        }
        return cFailure;
    }

    // The point's neighbourhood joins the cluster whatever it held before; every member but
    // the point itself (the last one equal to it, or the first member when none is) is grown
    // from. The order of growing does not change which points the cluster ends with.
    QVector<int> seeds;
    seeds.reserve(last - first);
    for (int orderPosition = first; orderPosition < last; ++orderPosition) {
        seeds << m_order.at(orderPosition);
        m_nextOpen[orderPosition] = orderPosition + 1;
    }
    std::sort(seeds.begin(), seeds.end());
    int ownSeed = 0;
    for (int position = 0; position < seeds.size(); ++position) {
        points[seeds.at(position)].clusterId = clusterId;
        if (DbscanSamePoint(points[seeds.at(position)], point))
            ownSeed = position;
    }
    if (!seeds.isEmpty())
        seeds.remove(ownSeed);

    // Core points take their unclassified and noise neighbours; only the unclassified ones
    // are grown from in turn (noise is never a core point).
    for (int position = 0; position < seeds.size(); ++position) {
        const auto [seedFirst, seedLast] = neighbourRange(points[seeds.at(position)].x);
        if (quint64(seedLast - seedFirst) < m_minimumPoints)
            continue;
        for (int orderPosition = nextOpenOrderPosition(seedFirst); orderPosition < seedLast;
             orderPosition = nextOpenOrderPosition(orderPosition + 1)) {
            const int neighbour = m_order.at(orderPosition);
            if (points[neighbour].clusterId == cUnclassified)
                seeds << neighbour;
            points[neighbour].clusterId = clusterId;
            m_nextOpen[orderPosition] = orderPosition + 1;
        }
    }
    return cSuccess;
}

std::pair<int, int> DBSCAN::neighbourRange(const double x) const
{
    // The differences are computed as the neighbour test computes them, so the range holds
    // exactly the points with |x - p.x| <= epsilon; both are monotonic along the order.
    const auto xAt = [this](const int index) { return m_points.at(index).x; };
    const auto first = std::partition_point(m_order.cbegin(), m_order.cend(), [&](const int index) {
        return !(std::fabs(x - xAt(index)) <= m_epsilon) && xAt(index) < x;
    });
    const auto last = std::partition_point(first, m_order.cend(), [&](const int index) {
        return std::fabs(x - xAt(index)) <= m_epsilon;
    });
    return {int(first - m_order.cbegin()), int(last - m_order.cbegin())};
}

int DBSCAN::nextOpenOrderPosition(const int orderPosition)
{
    int root = orderPosition;
    while (root < m_nextOpen.size() && m_nextOpen.at(root) != root)
        root = m_nextOpen.at(root);
    for (int position = orderPosition; position != root;) {
        const int next = m_nextOpen.at(position);
        m_nextOpen[position] = root;
        position = next;
    }
    return root;
}

void DBSCAN::rebuildOpenLinks()
{
    m_nextOpen.resize(m_order.size());
    for (int orderPosition = 0; orderPosition < m_order.size(); ++orderPosition) {
        m_nextOpen[orderPosition] = DbscanIsOpen(m_points.at(m_order.at(orderPosition)).clusterId)
                                        ? orderPosition
                                        : orderPosition + 1;
    }
    m_openLinksStale = false;
}

int DBSCAN::indexOf(const DbscanPoint &point) const
{
    const DbscanPoint *begin = m_points.constData();
    const DbscanPoint *end = begin + m_points.size();
    const std::less<const DbscanPoint *> before;
    if (before(&point, begin) || !before(&point, end))
        return -1;
    return int(&point - begin);
}

} // namespace Analysis::utils
