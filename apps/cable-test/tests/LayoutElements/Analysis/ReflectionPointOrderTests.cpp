// The "point" order of reflection windows, sorted by the checked standard library
// (_GLIBCXX_DEBUG), which rejects comparators that are no strict weak ordering.
#include <LayoutElements/Analysis/Reflection/ReflectionPointOrder.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

namespace ReflectionPointOrderTests {
namespace {

using LayoutElements::Analysis::ReflectionOrderKey;
using LayoutElements::Analysis::ReflectionPointDominates;
using LayoutElements::Analysis::ReflectionPointLess;

struct OrderWindow
{
    double location;
    double amplitude;
    int key;
};

bool OrderWindowLess(const OrderWindow &a, const OrderWindow &b)
{
    return ReflectionPointLess(a.location, a.amplitude, a.key, b.location, b.amplitude, b.key);
}

#ifndef _GLIBCXX_DEBUG
#error "this test is built with the checked standard library"
#endif

TEST(ReflectionPointOrderTest, ThousandRandomWindowsSortAndKeepThePartialOrder)
{
    std::mt19937 random(20261218);
    // Few distinct values: many windows share a location or an amplitude, so that many pairs
    // are unordered by the partial order.
    std::uniform_int_distribution<int> coarse(0, 20);
    std::vector<OrderWindow> windows;
    for (int i = 0; i < 1000; ++i)
        windows.push_back({coarse(random) * 50.0, coarse(random) * 10.0, i});
    windows[3].location = std::numeric_limits<double>::quiet_NaN();
    windows[7].amplitude = std::numeric_limits<double>::quiet_NaN();

    std::sort(windows.begin(), windows.end(), OrderWindowLess);
    ASSERT_TRUE(std::is_sorted(windows.begin(), windows.end(), OrderWindowLess));
    for (std::size_t i = 0; i < windows.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            ASSERT_FALSE(ReflectionPointDominates(windows[i].location, windows[i].amplitude,
                                                  windows[j].location, windows[j].amplitude))
                << "a window below another in location and amplitude comes first";
}

TEST(ReflectionPointOrderTest, TiesAndUnorderedPairsFollowLocationThenAmplitudeThenKey)
{
    const struct
    {
        OrderWindow a;
        OrderWindow b;
        bool less;
    } rows[] = {
        {{1.0, 5.0, 0}, {2.0, 1.0, 1}, true},  // unordered pair: the smaller location first
        {{2.0, 1.0, 0}, {2.0, 3.0, 1}, true},  // equal location: amplitude
        {{2.0, 3.0, 5}, {2.0, 3.0, 4}, false}, // equal point: the key
        {{2.0, 3.0, 4}, {2.0, 3.0, 4}, false}, // irreflexive
        {{std::numeric_limits<double>::quiet_NaN(), 0.0, 0}, {1e300, 0.0, 1}, false},
    };
    for (const auto &row : rows)
        EXPECT_EQ(OrderWindowLess(row.a, row.b), row.less)
            << row.a.location << "/" << row.a.amplitude << " vs " << row.b.location << "/"
            << row.b.amplitude;
}

TEST(ReflectionPointOrderTest, OrderKeysRankNumbersAsThePointOrderDoes)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double numbers[] = {-inf, -1e300, -1.0,  -1e-300, -0.0, 0.0, 1e-300,
                              0.5,  1.0,    1e300, inf,     nan,  -nan};
    for (const double a : numbers)
        for (const double b : numbers) {
            SCOPED_TRACE(::testing::Message() << a << " against " << b);
            // Equal numbers with different keys as the tie-break: the numbers decide.
            EXPECT_EQ(ReflectionOrderKey(a) < ReflectionOrderKey(b),
                      ReflectionPointLess(a, 0.0, 0, b, 0.0, 0));
            EXPECT_EQ(ReflectionOrderKey(a) == ReflectionOrderKey(b),
                      !ReflectionPointLess(a, 0.0, 0, b, 0.0, 0) &&
                          !ReflectionPointLess(b, 0.0, 0, a, 0.0, 0));
        }
}

} // namespace
} // namespace ReflectionPointOrderTests
