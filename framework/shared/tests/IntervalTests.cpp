/*
 * Checks with a table of interval pairs that the overlap test and the computed overlap agree on
 * bounds and on the flags that exclude them, whichever interval comes first.
 */
#include <Shared/Interval.h>

#include <gtest/gtest.h>

TEST(Interval, IntersectionsKeepTheInnerBoundsAndTheirFlags)
{
    using Span = Shared::Interval<unsigned int>;
    constexpr qint32 L = Span::ExcludeLower;
    constexpr qint32 U = Span::ExcludeUpper;
    struct Case
    {
        const char *name;
        Span left;
        Span right;
        bool intersect;
        Span intersection;
    };
    // Intervals that touch share one point only if both include it: 0 to 10 and 10 to 20 give 10
    // to 10, but excluding either 10 leaves nothing. Where bounds are equal, the excluding flag
    // wins.
    const Case cases[] = {
        {"inside", {0, 120, 0}, {30, 60, 0}, true, {30, 60, 0}},
        {"reaching past the upper bound", {0, 120, 0}, {100, 300, 0}, true, {100, 120, 0}},
        {"beyond", {0, 120, 0}, {200, 300, 0}, false, {}},
        {"touching with both bounds included", {0, 10, 0}, {10, 20, 0}, true, {10, 10, 0}},
        {"touching, upper bound excluded", {0, 10, U}, {10, 20, 0}, false, {}},
        {"touching, lower bound excluded", {0, 10, 0}, {10, 20, L}, false, {}},
        {"equal lower bounds, the excluded one is later", {5, 10, 0}, {5, 20, L}, true, {5, 10, L}},
        {"equal upper bounds, one excluded", {0, 10, 0}, {5, 10, U}, true, {5, 10, U}},
        {"smaller upper bound keeps its flag", {0, 8, U}, {5, 10, 0}, true, {5, 8, U}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Shared::IntervalsIntersect(c.left, c.right), c.intersect);
        EXPECT_EQ(Shared::IntervalsIntersect(c.right, c.left), c.intersect);
        // Rows without an overlap carry an empty placeholder as their intersection, which is not
        // compared.
        if (!c.intersect)
            continue;
        EXPECT_EQ(Shared::IntervalIntersection(c.left, c.right), c.intersection);
        EXPECT_EQ(Shared::IntervalIntersection(c.right, c.left), c.intersection);
    }
}
