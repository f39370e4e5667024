// The shortest turn between two angles, which the tweens' rotations and the physics
// bodies' rotations both go through.
#include <gtest/gtest.h>

#include "engine/core/Math.h"

using namespace eng;

namespace {

TEST(MathTest, DeltaAngleIsTheShortestTurnAndAHalfTurnIsAlwaysPlus180) {
    struct Case {
        float from, to, turn;
    };
    const Case cases[] = {
        {0, 90, 90},      {90, 0, -90},     {350, 10, 20},   {10, 350, -20},
        {0, 180, 180},    {180, 0, 180},    {0, -180, 180},  {-90, 90, 180},
        {0, 540, 180},    {0, -540, 180},   {0, 720, 0},     {45, 45 + 3600, 0},
        {0, 179.5f, 179.5f}, {0, -179.5f, -179.5f}, {0, 180.5f, -179.5f}, {-720, 30, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        float d = DeltaAngle(c.from, c.to);
        EXPECT_NEAR(d, c.turn, 1e-4f);
        EXPECT_GT(d, -180.0f);
        EXPECT_LE(d, 180.0f);
    }
}

}  // namespace
