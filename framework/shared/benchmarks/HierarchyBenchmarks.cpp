#include <Shared/Hierarchy/HierarchyNodeInstance.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using Shared::Hierarchy::HierarchyNode;
using Shared::Hierarchy::HierarchyNodeInstance;
using Shared::Hierarchy::HierarchyStringPath;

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
    for (int level = 4; level <= 8; ++level)
        deepest =
            std::make_shared<HierarchyStringPath>(deepest, ".", QStringLiteral("n%1").arg(level));
    int side = 0;
    for (auto _ : state) {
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
        for (int sibling = 1; sibling < state.range(0); ++sibling)
            deepest->addChild(HierarchyBenchNode(QStringLiteral("s%1").arg(sibling)), nullptr);
        const auto next = HierarchyBenchNode(QStringLiteral("n%1").arg(level));
        deepest->addChild(next, nullptr);
        deepest = next;
    }
    int side = 0;
    for (auto _ : state) {
        side = 1 - side;
        parents[side]->addChild(moved, nullptr);
        benchmark::DoNotOptimize(deepest->getNodePath()->getFullPath());
    }
}
BENCHMARK(HierarchyNodeDeepTextAfterMove)->Arg(1)->Arg(10);

// A tree of 100,100 nodes below the root: 100 + 100 x 100 + 100 x 100 x 9, ids "n<i>".
struct HierarchyBenchTree
{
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
    HierarchyNode::Ptr root = HierarchyBenchNode("root");
};

void HierarchyQueryChildren(benchmark::State &state, const QString &pattern)
{
    static const HierarchyBenchTree tree;
    const HierarchyNode::ConstPtr root = tree.root;
    qint64 hits = 0;
    for (auto _ : state) {
        const auto matches = root->queryChildren<HierarchyNode>(pattern);
        hits = matches.size();
        benchmark::DoNotOptimize(matches);
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK_CAPTURE(HierarchyQueryChildren, EveryNode, QStringLiteral("*"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HierarchyQueryChildren, ThirdLevelByPattern, QStringLiteral("*.n?5.n[0-3]"))
    ->Unit(benchmark::kMillisecond);

} // namespace
