/*
 * Times moves, pattern queries, child removals and path look-ups on hierarchy nodes with Google
 * Benchmark. The removals and look-ups have a counterpart that does the same work on plain Qt
 * hashes, registered with the same arguments so that the rows can be compared directly. Trees and
 * paths are built before the timed loop or while timing is paused.
 */
#include <Shared/Hierarchy/HierarchyNodeInstance.h>

#include <QHash>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using Shared::Hierarchy::HierarchyNode;
using Shared::Hierarchy::HierarchyNodeInstance;
using Shared::Hierarchy::HierarchyStringPath;

// The shared pointer gets HierarchyNode::Release as its deleter, so the last owner calls that
// instead of delete.
HierarchyNode::Ptr HierarchyBenchNode(const QString &id)
{
    return HierarchyNode::Ptr(new HierarchyNodeInstance(id), &HierarchyNode::Release);
}

// Path objects alone: moving the second level between two parents, then reading the text of
// the path eight levels deep (rebuilt lazily on that read).
void HierarchyPathDeepTextAfterMove(benchmark::State &state)
{
    const auto root = std::make_shared<HierarchyStringPath>(nullptr, ".", "root");
    const HierarchyStringPath::Ptr parents[] = {
        std::make_shared<HierarchyStringPath>(root, ".", "left"),
        std::make_shared<HierarchyStringPath>(root, ".", "right")};
    const auto moved = std::make_shared<HierarchyStringPath>(parents[0], ".", "moved");
    HierarchyStringPath::Ptr deepest = moved;
    // The root is level 1, left and right are level 2 and moved is level 3, so five more paths
    // reach level 8.
    for (int level = 4; level <= 8; ++level)
        deepest =
            std::make_shared<HierarchyStringPath>(deepest, ".", QStringLiteral("n%1").arg(level));
    int side = 0;
    for (auto _ : state) {
        // moved starts under parents[0] and side becomes 1 first, so every iteration changes the
        // parent; setting the same parent again would leave the path as it was.
        side = 1 - side;
        moved->setPathParent(parents[side]);
        benchmark::DoNotOptimize(deepest->getFullPath());
    }
}
BENCHMARK(HierarchyPathDeepTextAfterMove);

// Nodes: the same move through setParent, which also runs the pathChanged cascade over the
// moved subtree (state.range(0) siblings on each level below the moved node).
void HierarchyNodeDeepTextAfterMove(benchmark::State &state)
{
    const auto root = HierarchyBenchNode("root");
    const HierarchyNode::Ptr parents[] = {HierarchyBenchNode("left"), HierarchyBenchNode("right")};
    for (const auto &parent : parents)
        root->addChild(parent, nullptr);
    const auto moved = HierarchyBenchNode("moved");
    parents[0]->addChild(moved, nullptr);
    HierarchyNode::Ptr deepest = moved;
    for (int level = 4; level <= 8; ++level) {
        // The chain node added below counts as one of the siblings, hence the start at 1: an
        // argument of 10 gives 9 leaves and one chain node per level, 50 nodes below moved in all.
        for (int sibling = 1; sibling < state.range(0); ++sibling)
            deepest->addChild(HierarchyBenchNode(QStringLiteral("s%1").arg(sibling)), nullptr);
        const auto next = HierarchyBenchNode(QStringLiteral("n%1").arg(level));
        deepest->addChild(next, nullptr);
        deepest = next;
    }
    int side = 0;
    for (auto _ : state) {
        side = 1 - side;
        // The node is handed to the other parent while still attached to the current one; no
        // separate removal is timed.
        parents[side]->addChild(moved, nullptr);
        benchmark::DoNotOptimize(deepest->getNodePath()->getFullPath());
    }
}
BENCHMARK(HierarchyNodeDeepTextAfterMove)->Arg(1)->Arg(10);

// A tree of 100,100 nodes below the root: 100 + 100 x 100 + 100 x 100 x 9, ids "n<i>".
struct HierarchyBenchTree
{
    // Ids repeat across the tree and are unique only among the children of one parent.
    HierarchyBenchTree()
    {
        for (int i = 0; i < 100; ++i) {
            const auto first = HierarchyBenchNode(QStringLiteral("n%1").arg(i));
            root->addChild(first, nullptr);
            for (int j = 0; j < 100; ++j) {
                const auto second = HierarchyBenchNode(QStringLiteral("n%1").arg(j));
                first->addChild(second, nullptr);
                for (int k = 0; k < 9; ++k)
                    second->addChild(HierarchyBenchNode(QStringLiteral("n%1").arg(k)), nullptr);
            }
        }
    }
    // Default member initialisers run before the constructor body, so root exists when the loops
    // above add to it.
    HierarchyNode::Ptr root = HierarchyBenchNode("root");
};

void HierarchyQueryChildren(benchmark::State &state, const QString &pattern)
{
    // Built on the first call, before its timed loop, and then shared by both patterns, so a
    // benchmark that uses it must not change it.
    static const HierarchyBenchTree tree;
    const HierarchyNode::ConstPtr root = tree.root;
    qint64 hits = 0;
    for (auto _ : state) {
        const auto matches = root->queryChildren<HierarchyNode>(pattern);
        hits = matches.size();
        benchmark::DoNotOptimize(matches);
    }
    // Shows how many nodes the last query found, so that a pattern that stops matching is noticed
    // and not taken for a fast one.
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK_CAPTURE(HierarchyQueryChildren, EveryNode, QStringLiteral("*"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HierarchyQueryChildren, ThirdLevelByPattern, QStringLiteral("*.n?5.n[0-3]"))
    ->Unit(benchmark::kMillisecond);

// Removing every child of one node one by one, as deleting an entry removes its elements:
// state.range(0) children, taken from the front (1) or from the back (0). Reported per child.
void HierarchyRemoveChildrenOneByOne(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    const bool fromFront = state.range(1) == 1;
    // Declared outside the loop so that removed nodes stay owned here until clear runs in the
    // paused part; their release then stays out of the timed removals.
    std::vector<HierarchyNode::Ptr> children;
    for (auto _ : state) {
        // The removals empty the parent, so each iteration needs a new one, built off the clock.
        state.PauseTiming();
        const auto parent = HierarchyBenchNode("parent");
        children.clear();
        for (int i = 0; i < count; ++i) {
            children.push_back(HierarchyBenchNode(QStringLiteral("c%1").arg(i)));
            parent->addChild(children.back(), nullptr);
        }
        state.ResumeTiming();
        // With 1000 children taken from the back, i = 0 picks index 999 and i = 999 picks index 0.
        for (int i = 0; i < count; ++i)
            children[size_t(fromFront ? i : count - 1 - i)]->setDeleteFlag();
        benchmark::DoNotOptimize(parent->getNumberOfChildren());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
// Three counts times two directions give six rows.
BENCHMARK(HierarchyRemoveChildrenOneByOne)
    ->ArgsProduct({{1000, 10000, 100000}, {1, 0}})
    ->Unit(benchmark::kMicrosecond);

// The substrate: the same removals from a hash of the children by id.
void HierarchyRemoveChildrenFromHash(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    const bool fromFront = state.range(1) == 1;
    // The ids are made once up front, so the timed part formats no strings. Front and back refer
    // to this list, as a QHash has no order of its own.
    QStringList ids;
    for (int i = 0; i < count; ++i)
        ids << QStringLiteral("c%1").arg(i);
    for (auto _ : state) {
        state.PauseTiming();
        QHash<QString, std::shared_ptr<int>> children;
        for (const QString &id : ids)
            children.insert(id, std::make_shared<int>(0));
        state.ResumeTiming();
        // The hash is the only owner of its values, so each removal also frees one, within the
        // timed part.
        for (int i = 0; i < count; ++i)
            children.remove(ids.at(fromFront ? i : count - 1 - i));
        benchmark::DoNotOptimize(children.size());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(HierarchyRemoveChildrenFromHash)
    ->ArgsProduct({{1000, 10000, 100000}, {1, 0}})
    ->Unit(benchmark::kMicrosecond);

// A chain of state.range(0) nodes "n0.n1...", looked up from its root by the whole path.
void HierarchyFindByRelativePath(benchmark::State &state)
{
    const int depth = static_cast<int>(state.range(0));
    const auto root = HierarchyBenchNode("root");
    HierarchyNode::Ptr last = root;
    QStringList elements;
    for (int level = 0; level < depth; ++level) {
        const auto next = HierarchyBenchNode(QStringLiteral("n%1").arg(level));
        last->addChild(next, nullptr);
        last = next;
        elements << next->getId();
    }
    // The path leaves out the root's own id: a depth of 8 gives "n0.n1" and so on up to "n7".
    const QString path = elements.join(QLatin1Char('.'));
    for (auto _ : state) {
        const HierarchyNode::Ptr found = root->findChildByRelativePath(path);
        // A failed look-up could stop early and seem fast, so it is reported as an error.
        if (found != last)
            state.SkipWithError("path not found");
        benchmark::DoNotOptimize(found.get());
    }
    state.counters["depth"] = depth;
}
// Runs the depths 8, 16, 32 and 64.
BENCHMARK(HierarchyFindByRelativePath)->RangeMultiplier(2)->Range(8, 64);

// The substrate: splitting the same path and one hash look-up per level.
void HierarchyFindInNestedHashes(benchmark::State &state)
{
    const int depth = static_cast<int>(state.range(0));
    std::vector<QHash<QString, int>> levels(size_t(depth) + 1);
    QStringList elements;
    for (int level = 0; level < depth; ++level) {
        elements << QStringLiteral("n%1").arg(level);
        // Each hash holds one id and maps it to the index of the next hash, so a full walk of
        // depth 8 ends with level at 8.
        levels[size_t(level)].insert(elements.last(), level + 1);
    }
    const QString path = elements.join(QLatin1Char('.'));
    for (auto _ : state) {
        int level = 0;
        // Splitting is timed on purpose, as part of the look-up. A missing id gives 0, which leads
        // back to the first hash; the later ids are not in it, so the walk cannot end at depth.
        for (const QString &id : path.split(QLatin1Char('.')))
            level = levels[size_t(level)].value(id, 0);
        if (level != depth)
            state.SkipWithError("path not found");
        benchmark::DoNotOptimize(level);
    }
    state.counters["depth"] = depth;
}
BENCHMARK(HierarchyFindInNestedHashes)->RangeMultiplier(2)->Range(8, 64);

} // namespace
