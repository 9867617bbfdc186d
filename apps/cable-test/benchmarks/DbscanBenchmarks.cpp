// Clustering the reflection points of one analysis: 100 shots, three phase ranges, 50
// candidates each (15,000 points on a 1000 m cable, epsilon 10 m, minimum 10), against sorting
// their x values.
#include <Analysis/utils/DBSCAN.h>

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace DbscanBenchmarks {
namespace {

using Analysis::utils::DbscanPoint;

constexpr int cShots = 100;
constexpr int cRanges = 3;
constexpr int cCandidates = 50;
constexpr double cCableLength = 1000.0;
constexpr double cEpsilon = cCableLength / 100.0;
constexpr quint64 cMinimumPoints = 10;

// Two in five candidates lie within 2 m of a joint (250 m, 640 m) or the cable end; the rest
// are spread over the whole cable.
const QVector<DbscanPoint> &ReflectionPoints()
{
    static const QVector<DbscanPoint> points = [] {
        const double places[] = {250.0, 640.0, cCableLength};
        QRandomGenerator random(15000u);
        QVector<DbscanPoint> made;
        made.reserve(cShots * cRanges * cCandidates);
        for (int shot = 0; shot < cShots; ++shot) {
            for (int range = 0; range < cRanges; ++range) {
                for (int candidate = 0; candidate < cCandidates; ++candidate) {
                    DbscanPoint point;
                    point.key = quint64(made.size());
                    point.x = candidate % 5 < 2
                                  ? places[candidate % 3] + 4.0 * random.generateDouble() - 2.0
                                  : cCableLength * random.generateDouble();
                    point.y = shot;
                    point.z = range;
                    made << point;
                }
            }
        }
        return made;
    }();
    return points;
}

void ClusterReflectionPoints(benchmark::State &state)
{
    const QVector<DbscanPoint> &points = ReflectionPoints();
    for (auto _ : state) {
        Analysis::utils::DBSCAN clustering(points, cMinimumPoints, cEpsilon);
        clustering.run();
        benchmark::DoNotOptimize(clustering.points().constData());
    }
    state.SetItemsProcessed(state.iterations() * points.size());
}

void SortReflectionX(benchmark::State &state)
{
    const QVector<DbscanPoint> &points = ReflectionPoints();
    for (auto _ : state) {
        QVector<double> xs;
        xs.reserve(points.size());
        for (const DbscanPoint &point : points)
            xs << point.x;
        std::sort(xs.begin(), xs.end());
        benchmark::DoNotOptimize(xs.constData());
    }
    state.SetItemsProcessed(state.iterations() * points.size());
}

} // namespace

BENCHMARK(ClusterReflectionPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(SortReflectionX)->Unit(benchmark::kMillisecond);

} // namespace DbscanBenchmarks
