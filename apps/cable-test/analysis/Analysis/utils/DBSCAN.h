#pragma once

#include <QList>
#include <QVector>

#include <QtGlobal>

#include <utility>

namespace Analysis::utils {

// One point to cluster. Only x places it; x, y and z together recognise the point itself.
struct DbscanPoint
{
    quint64 key = 0; // the caller's identification, carried along unread
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    int clusterId = -1; // -1 unclassified, -2 noise, 1, 2, ... cluster number
};

// Density clustering on the x coordinate: two points are neighbours when their x values differ
// by at most epsilon; a point with at least the minimum number of neighbours (itself included)
// is a core point, and clusters grow from core points through their neighbourhoods.
class DBSCAN
{
public:
    static constexpr int cUnclassified = -1;
    static constexpr int cNoise = -2;
    static constexpr int cSuccess = 0;
    static constexpr int cFailure = -3;

    DBSCAN(const QVector<DbscanPoint> &points, quint64 minimumPoints, double epsilon);

    // Clusters every unclassified point, numbering the clusters 1, 2, ... in the order of the
    // points that start them. Returns 0.
    int run();

    // The positions, ascending, of all points whose x lies within epsilon of the point's x.
    QList<int> calculateCluster(const DbscanPoint &point) const;

    // Grows cluster clusterId from the point; 0, or -3 when the point is no core point (it is
    // then marked noise when it is one of this object's points).
    int expandCluster(const DbscanPoint &point, int clusterId);

    const QVector<DbscanPoint> &points() const { return m_points; }
    quint64 minimumPoints() const { return m_minimumPoints; }
    double epsilon() const { return m_epsilon; }

private:
    // The positions [first, last) in m_order of the points within epsilon of x.
    std::pair<int, int> neighbourRange(double x) const;
    // The first position in m_order at or after orderPosition whose point is unclassified or
    // noise (m_order's size when none is).
    int nextOpenOrderPosition(int orderPosition);
    void rebuildOpenLinks();
    // The position of the point in m_points when it is one of them, else -1.
    int indexOf(const DbscanPoint &point) const;

    QVector<DbscanPoint> m_points;
    quint64 m_minimumPoints = 0;
    double m_epsilon = 0.0;

    QVector<int> m_order;          // positions of the points sorted by x (ties by position)
    QVector<int> m_nextOpen;       // skip links along m_order past points already in a cluster
    bool m_openLinksStale = false; // a clustered point was marked noise again
};

} // namespace Analysis::utils
