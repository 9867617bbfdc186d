// Density clustering on x: known answers, the neighbourhood query, and the indexed form matched
// id for id against a plain transcription of the algorithm on random point sets.
#include <Analysis/utils/DBSCAN.h>

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Analysis::utils::DBSCAN;
using Analysis::utils::DbscanPoint;

// Only x and the key are set. y, z and clusterId keep their defaults, and a clusterId of -1 is
// what lets a point start a cluster.
QVector<DbscanPoint> PointsAt(const QVector<double> &xs)
{
    QVector<DbscanPoint> points;
    for (const double x : xs) {
        DbscanPoint point;
        // Read before the append, so the key equals the point's position.
        point.key = quint64(points.size());
        point.x = x;
        points << point;
    }
    return points;
}

QVector<int> ClusterIds(const QVector<DbscanPoint> &points)
{
    QVector<int> ids;
    for (const DbscanPoint &point : points)
        ids << point.clusterId;
    return ids;
}

// The algorithm as written: every region query scans all points, the seed list grows as it is
// walked.
class PlainDbscan
{
public:
    PlainDbscan(const QVector<DbscanPoint> &points, const quint64 minimum, const double epsilon)
        : points(points), minimum(minimum), epsilon(epsilon)
    {}

    // The number moves on only after a cluster has formed, so noise leaves no gap in the ids. A
    // point that comes in marked -2 starts nothing, yet a later cluster can still take it in.
    void run()
    {
        int clusterId = 1;
        for (int index = 0; index < points.size(); ++index) {
            if (points.at(index).clusterId == -1 && expandCluster(index, clusterId) != -3)
                ++clusterId;
        }
    }

    QVector<DbscanPoint> points;

private:
    // The tolerance is relative: 1 and 1 + 2^-44 differ by about 5.7e-14, which times 1e12 is
    // 0.057 and below 1, so they are the same. Zero equals only zero.
    static bool same(const double a, const double b)
    {
        return std::fabs(a - b) * 1e12 <= std::min(std::fabs(a), std::fabs(b));
    }

    // Distance counts on x alone and includes epsilon itself. The point finds itself too, and
    // positions come out ascending. NaN fails the comparison, so it has no neighbours.
    QList<int> calculateCluster(const DbscanPoint &point) const
    {
        QList<int> found;
        for (int index = 0; index < points.size(); ++index) {
            if (std::fabs(point.x - points.at(index).x) <= epsilon)
                found << index;
        }
        return found;
    }

    int expandCluster(const int pointIndex, const int clusterId)
    {
        // A copy, because the first write through points[...] may detach the shared vector from
        // the storage a reference would point into.
        const DbscanPoint point = points.at(pointIndex);
        QList<int> seeds = calculateCluster(point);
        // The count includes the point itself, so a minimum of 1 makes every point with a numeric
        // x dense enough.
        if (quint64(seeds.size()) < minimum) {
            points[pointIndex].clusterId = -2;
            return -3;
        }
        int own = 0;
        // Each direct neighbour takes the new id even if it belongs to another cluster, which is
        // how a shared border point moves to the later one. own ends at the last seed equal to the
        // start.
        for (int position = 0; position < seeds.size(); ++position) {
            DbscanPoint &seed = points[seeds.at(position)];
            seed.clusterId = clusterId;
            if (same(seed.x, point.x) && same(seed.y, point.y) && same(seed.z, point.z))
                own = position;
        }
        seeds.removeAt(own);
        // The list grows inside the loop, so it is walked by position and its size is read anew
        // each time.
        for (int position = 0; position < seeds.size(); ++position) {
            const QList<int> neighbours = calculateCluster(points.at(seeds.at(position)));
            if (quint64(neighbours.size()) < minimum)
                continue;
            for (const int neighbour : neighbours) {
                int &id = points[neighbour].clusterId;
                // Unlike the first neighbours, points reached here keep the id of a cluster they
                // already have. Noise joins but is not queued, so nothing grows from it.
                if (id == -1 || id == -2) {
                    // Must come before the id is overwritten, or no new point would be queued.
                    if (id == -1)
                        seeds << neighbour;
                    id = clusterId;
                }
            }
        }
        return 0;
    }

    quint64 minimum;
    double epsilon;
};

struct ClusterCase
{
    const char *name;
    QVector<DbscanPoint> points;
    quint64 minimum;
    double epsilon;
    QVector<int> expected;
};

// 1 + 2^-44 is the same point as 1 within the relative tolerance, yet 2 + 2^-44 lies exactly
// epsilon from it and just beyond epsilon from 1.
const double cTiny = std::ldexp(1.0, -44);

// With duplicateY 0 the start at 1 finds positions 0 and 1, and position 1 is dropped as its own
// duplicate. Position 2 is never reached and later forms cluster 2, taking position 1 along. With
// duplicateY 1 position 1 stays a seed and brings in position 2.
QVector<DbscanPoint> NearDuplicateOfStart(const double duplicateY)
{
    QVector<DbscanPoint> points = PointsAt({1.0, 1.0 + cTiny, 2.0 + cTiny});
    points[1].y = duplicateY;
    return points;
}

TEST(Dbscan, ClustersKnownPointSets)
{
    // In the border case, x = 0 has five neighbours and pulls in x = 1, which has only three and
    // extends nothing. x = 2 then starts cluster 2 and takes x = 1 over as a direct neighbour.
    const ClusterCase cases[] = {
        {"worked example", PointsAt({0, 0.5, 1, 5, 5.2, 9}), 3, 1.0, {1, 1, 1, -2, -2, -2}},
        {"empty", {}, 3, 1.0, {}},
        {"fewer points than the minimum are noise", PointsAt({0, 0, 0.1}), 4, 1.0, {-2, -2, -2}},
        {"minimum 1 leaves no noise", PointsAt({0, 5, 10, 5.5}), 1, 1.0, {1, 2, 3, 2}},
        {"groups within epsilon merge", PointsAt({0, 1, 2, 3, 4, 5}), 2, 1.0, {1, 1, 1, 1, 1, 1}},
        {"groups beyond epsilon stay apart",
         PointsAt({0, 1, 2, 3.5, 4.5, 5.5}),
         2,
         1.0,
         {1, 1, 1, 2, 2, 2}},
        {"a difference of exactly epsilon makes neighbours",
         PointsAt({0, 0.25, 0.5}),
         3,
         0.25,
         {1, 1, 1}},
        {"ids are numbered in the order of the points that start them",
         PointsAt({10, 10, 10, 0, 0, 0, 5, 20, 20, 20}),
         3,
         1.0,
         {1, 1, 1, 2, 2, 2, -2, 3, 3, 3}},
        {"noise joins a later cluster as a border point",
         PointsAt({0, 1, 1.5, 2}),
         3,
         1.0,
         {1, 1, 1, 1}},
        {"a border point of both clusters goes to the later one",
         PointsAt({-1, -1, -1, 0, 1, 2, 3, 3, 3}),
         4,
         1.0,
         {1, 1, 1, 1, 2, 2, 2, 2, 2}},
        {"the start's duplicate is not grown from", NearDuplicateOfStart(0.0), 2, 1.0, {1, 2, 2}},
        {"equal x with another y is grown from", NearDuplicateOfStart(1.0), 2, 1.0, {1, 1, 1}},
    };
    for (const ClusterCase &row : cases) {
        SCOPED_TRACE(row.name);
        DBSCAN clustering(row.points, row.minimum, row.epsilon);
        EXPECT_EQ(clustering.run(), 0);
        EXPECT_EQ(ClusterIds(clustering.points()), row.expected);
        for (int index = 0; index < row.points.size(); ++index)
            EXPECT_EQ(clustering.points().at(index).key, row.points.at(index).key);

        // The plain form has to give the hand-written ids as well, since the random test uses it
        // as the reference.
        PlainDbscan plain(row.points, row.minimum, row.epsilon);
        plain.run();
        EXPECT_EQ(ClusterIds(plain.points), row.expected);
    }
}

TEST(Dbscan, RegionQueryListsInclusiveNeighboursByPosition)
{
    QVector<DbscanPoint> points = PointsAt({3, 1, 2, 1, 5, 2, std::nan("")});
    // Position 3 now differs from position 1 in y only, and must still be listed below.
    points[3].y = 7.0;
    const DBSCAN clustering(points, 2, 1.0);
    EXPECT_EQ(clustering.calculateCluster(points.at(2)), QList<int>({0, 1, 2, 3, 5}));
    // The queried point need not belong to the set: 4 is not in it and finds 3 and 5.
    EXPECT_EQ(clustering.calculateCluster(PointsAt({4.0}).at(0)), QList<int>({0, 4}));
    EXPECT_TRUE(clustering.calculateCluster(points.at(6)).isEmpty());
}

TEST(Dbscan, ExpandingAgainReopensABorderPointMarkedNoise)
{
    DBSCAN clustering(PointsAt({0, 1, 2, 3}), 3, 1.0);
    clustering.run();
    ASSERT_EQ(ClusterIds(clustering.points()), QVector<int>({1, 1, 1, 1}));

    // The caller's copy of the points shares their storage until the clustering writes.
    const QVector<DbscanPoint> clustered = clustering.points();
    // Position 3 has only itself and position 2 within epsilon, so the call marks it noise
    // although it was in cluster 1.
    EXPECT_EQ(clustering.expandCluster(clustered.at(3), 2), DBSCAN::cFailure);
    EXPECT_EQ(ClusterIds(clustering.points()), QVector<int>({1, 1, 1, -2}));
    // Position 1 renumbers 0, 1 and 2 directly. Position 3 follows through 2 only because it is
    // now noise; with id 1 it would have stayed in cluster 1.
    EXPECT_EQ(clustering.expandCluster(clustering.points().at(1), 2), DBSCAN::cSuccess);
    EXPECT_EQ(ClusterIds(clustering.points()), QVector<int>({2, 2, 2, 2}));
}

// Clumps on a grid of quarters, so that exact-epsilon distances, equal x with other y and
// near-duplicates are common.
QVector<DbscanPoint> RandomPoints(QRandomGenerator &random)
{
    QVector<DbscanPoint> points(int(random.bounded(121)));
    const int clumps = 1 + int(random.bounded(4));
    QVector<double> centres;
    for (int clump = 0; clump < clumps; ++clump)
        centres << 0.25 * random.bounded(200);
    for (DbscanPoint &point : points) {
        point.key = random.generate64();
        // Centres run from 0 to 49.75 and offsets from -1.5 to 1.5, all in steps of 0.25 that
        // doubles hold exactly.
        point.x = centres.at(int(random.bounded(clumps))) + 0.25 * random.bounded(-6, 7);
        // Within the 1e-12 tolerance of equality, yet enough to push a distance of exactly epsilon
        // over the limit.
        if (random.bounded(10) == 0)
            point.x *= 1.0 + 1e-14;
        point.y = random.bounded(3);
        point.z = random.bounded(10) == 0 ? 1.0 : 0.0;
        if (random.bounded(20) == 0)
            point.clusterId = -2;
    }
    return points;
}

TEST(Dbscan, IndexedFormMatchesPlainTranscriptionOnRandomSets)
{
    // The fixed seed repeats the same sets on each run, so the set number in the trace is enough
    // to find a failure again.
    QRandomGenerator random(20240611u);
    const double epsilons[] = {0.0, 0.25, 0.5, 1.0, 1.7, 40.0};
    for (int set = 0; set < 1000; ++set) {
        const QVector<DbscanPoint> points = RandomPoints(random);
        const quint64 minimum = 1 + random.bounded(8);
        const double epsilon = epsilons[random.bounded(int(std::size(epsilons)))];
        SCOPED_TRACE(testing::Message()
                     << "set " << set << ", " << points.size() << " points, minimum " << minimum
                     << ", epsilon " << epsilon);
        DBSCAN clustering(points, minimum, epsilon);
        clustering.run();
        PlainDbscan plain(points, minimum, epsilon);
        plain.run();
        ASSERT_EQ(ClusterIds(clustering.points()), ClusterIds(plain.points));
    }
}

} // namespace
