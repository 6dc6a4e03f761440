// Counters that stop at the type's limits: a balance at its maximum stays
// there when more is earned, and never wraps round to a negative one.

#include "engine/core/Saturating.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(Saturating, SumsAndProductsStopAtTheLimits) {
    struct Case {
        int a, b, sum, product;
    };
    const Case cases[] = {
        {2, 3, 5, 6},
        {INT_MAX, 1, INT_MAX, INT_MAX},
        {INT_MAX - 4, 6, INT_MAX, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {1073741824, 3, 1073741827, INT_MAX},
        {INT_MIN, -1, INT_MIN, INT_MAX},
        {-1073741824, 3, -1073741821, INT_MIN},
        {INT_MAX, -1, INT_MAX - 1, -INT_MAX},
        {0, INT_MAX, INT_MAX, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(engine::saturatingMul(c.a, c.b), c.product) << c.a << " * " << c.b;
    }
    static_assert(engine::saturatingAdd(INT_MAX, 5) == INT_MAX);
}

}  // namespace
