/*
 * Checks a transform that computes (value + offset) * scale, its inverse and its copy. A scale
 * that is practically zero is replaced by one, both in the constructor and in setScale.
 */
#include <Shared/ScaleTransform.h>

#include <gtest/gtest.h>

#include <memory>

TEST(ScaleTransform, TransformsBothWaysAndNeverScalesByZero)
{
    struct Case
    {
        const char *name;
        double scale;
        double offset;
        double value;
        double transformed;
        double inverted; // invTransform(transformed)
    };
    // In the second row (3 + 1) * 2 = 8, and back 8 / 2 - 1 = 3. The third row does not survive
    // the round trip: -5 becomes 0, but 0 maps back to 0.
    const Case cases[] = {
        {"zero scale becomes one", 0.0, 5.0, 1.0, 6.0, 1.0},
        {"scale and offset", 2.0, 1.0, 3.0, 8.0, 3.0},
        {"zero maps back to zero, not minus the offset", 1.0, 5.0, -5.0, 0.0, 0.0},
        {"tiny scale below the fuzzy bound", 1e-13, 0.0, 4.0, 4.0, 4.0},
        {"tiny scale above it", 1e-9, 0.0, 4.0, 4e-9, 4.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Shared::ScaleTransform transform(c.scale, c.offset);
        EXPECT_DOUBLE_EQ(transform.transform(c.value), c.transformed);
        EXPECT_DOUBLE_EQ(transform.invTransform(c.transformed), c.inverted);
        const std::unique_ptr<Shared::ScaleTransform> copy(transform.copy());
        EXPECT_DOUBLE_EQ(copy->transform(c.value), c.transformed);
    }

    Shared::ScaleTransform transform(2.0, 0.0);
    transform.setScale(1e-13);
    EXPECT_DOUBLE_EQ(transform.transform(3.0), 3.0);
    transform.setScale(1e-9);
    transform.setOffset(1.0);
    // The offset is added before scaling: (3 + 1) * 1e-9 = 4e-9.
    EXPECT_DOUBLE_EQ(transform.transform(3.0), 4e-9);
}
