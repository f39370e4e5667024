// Ray casts and overlaps: nearest hit under a mask, triggers count, inside = distance 0.
#include "engine/PhysicsTestWorld.h"
#include "engine/data/Assets.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/PolygonCollider.h"

#include <fstream>

using namespace eng;

namespace {

// One row of the ray table. An empty expect marks a ray that must miss, and its distance is then
// never read.
struct RayCase {
    const char* name;
    Vec2 origin, dir;
    float length;
    int mask;
    const char* expect;  // object name, or "" for no hit
    // Measured in world units whatever the length of dir. Zero stands for a ray that starts inside
    // the shape, and the normal and point checks are skipped for it.
    float distance;
};

}  // namespace

// Layout along the x axis: a wall on layer 8 at x = 3..4, a trigger on layer 4 at
// x = 5..6, a wall on layer 9 at x = 7..8.
TEST_F(PhysicsTest, RaycastTable) {
    Physics::gravity = {0, 0};
    Box("Wall8", {3.5f, 0}, {1, 1})->layer = 8;
    SceneObject* water = Box("Water4", {5.5f, 0}, {1, 1});
    water->layer = 4;
    water->GetComponent<BoxCollider>()->isTrigger = true;
    Box("Wall9", {7.5f, 0}, {1, 1})->layer = 9;
    const int all = ~0, m8 = LayerMask(8), m4 = LayerMask(4), m9 = LayerMask(9);
    // Wall8's near face is at 3, so a length of 2.9 just falls short. From 4.5 heading right Wall8
    // lies behind, and from 3.5 with Wall8 masked out the ray goes on to Wall9's face at 7, a
    // distance of 3.5.
    const RayCase cases[] = {
        {"nearest of all", {0, 0}, {1, 0}, 10, all, "Wall8", 3},
        {"mask skips the nearer wall", {0, 0}, {1, 0}, 10, m9, "Wall9", 7},
        {"mask leaves nothing ahead", {4.5f, 0}, {1, 0}, 10, m8, "", 0},
        {"trigger on a masked layer counts", {0, 0}, {1, 0}, 10, m4 | m9, "Water4", 5},
        {"too short", {0, 0}, {1, 0}, 2.9f, all, "", 0},
        {"unnormalised direction", {0, 0}, {5, 0}, 10, m9, "Wall9", 7},
        {"from inside: distance 0", {3.5f, 0}, {1, 0}, 10, all, "Wall8", 0},
        {"inside a trigger: distance 0", {5.5f, 0}, {-1, 0}, 0.1f, m4, "Water4", 0},
        {"inside but masked out: next hit", {3.5f, 0}, {1, 0}, 10, m9, "Wall9", 3.5f},
        {"backwards misses", {0, 0}, {-1, 0}, 10, all, "", 0},
        {"zero length inside", {7.5f, 0.2f}, {0, -1}, 0, all, "Wall9", 0},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit = Physics::Raycast(c.origin, c.dir, c.length, c.mask);
        if (!*c.expect) {
            EXPECT_FALSE(hit);
            continue;
        }
        // ASSERT rather than EXPECT: on a miss the test ends here, before hit.object is
        // dereferenced below.
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.object->name, c.expect);
        EXPECT_EQ(hit.collider->gameObject(), hit.object);
        EXPECT_NEAR(hit.distance, c.distance, 0.02f);
        // Each row with a positive distance casts to the right along y = 0, so it meets a left
        // face: the normal is -1 in x and the hit point is the origin moved right by the distance.
        if (c.distance > 0) {
            EXPECT_NEAR(hit.normal.x, -1, 1e-4);
            EXPECT_NEAR(hit.point.x, c.origin.x + c.distance, 0.02f);
        }
    }
    // No mask is passed, so the trigger between the two walls is counted too. Index 0 must be the
    // nearest shape and index 2 the farthest.
    auto hits = Physics::RaycastAll({0, 0}, {1, 0}, 10);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].object->name, "Wall8");
    EXPECT_EQ(hits[2].object->name, "Wall9");
}

TEST_F(PhysicsTest, RaysSeeObjectsCreatedThisFrameAndNotDisabledOnes) {
    SceneObject* box = Box("Box", {0, -1}, {1, 1});
    // The box spans y from -1.5 to -0.5 and the ray runs from 1 down to -2, so only the state of
    // the box can make it miss.
    EXPECT_TRUE(Physics::Raycast({0, 1}, {0, -1}, 3));  // no step needed
    box->GetComponent<BoxCollider>()->setEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 1}, {0, -1}, 3));
    // The collider goes back on first, so that the inactive object is the only reason left for the
    // next miss.
    box->GetComponent<BoxCollider>()->setEnabled(true);
    box->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 1}, {0, -1}, 3));
}

// Whether a ray starts inside a collider is answered from the solid shapes on the
// ray's layers: the answer follows moves, layer changes, bodies leaving the world and
// removals, and two shapes at the point both count.
TEST_F(PhysicsTest, RaysStartingInsideSeeTheShapesAsTheyAreNow) {
    Physics::gravity = {0, 0};
    SceneObject* box = Box("Box", {0, 0}, {1, 1});
    // A ray of 0.1 barely leaves its origin, so here it answers whether the point is inside a
    // shape.
    auto inside = [](Vec2 at, int mask = ~0) { return Physics::Raycast(at, {1, 0}, 0.1f, mask).object; };
    EXPECT_EQ(inside({0, 0}), box);
    box->transform().setPosition(Vec2{5, 0});
    EXPECT_EQ(inside({0, 0}), nullptr);
    EXPECT_EQ(inside({5, 0}), box);
    box->layer = 3;
    EXPECT_EQ(inside({5, 0}, ~LayerMask(3)), nullptr);
    EXPECT_EQ(inside({5, 0}, LayerMask(3)), box);
    // The ball covers x from 4.7 to 5.7 and the box from 4.5 to 5.5, so 5.2 lies inside both.
    SceneObject* ball = Ball("Ball", {5.2f, 0}, 0.5f);
    auto both = Physics::RaycastAll({5.2f, 0}, {1, 0}, 0.1f);
    ASSERT_EQ(both.size(), 2u);
    // Distances are not negative, so a sum of zero means that both are zero, in whichever order
    // the hits come.
    EXPECT_EQ(both[0].distance + both[1].distance, 0);
    ball->GetComponent<Rigidbody>()->setSimulated(false);
    EXPECT_EQ(Physics::RaycastAll({5.2f, 0}, {1, 0}, 0.1f).size(), 1u);
    EXPECT_EQ(Physics::OverlapPoint({5.2f, 0}), box->GetComponent<BoxCollider>());
    box->GetComponent<BoxCollider>()->setEnabled(false);
    EXPECT_EQ(inside({5, 0}), nullptr);
    EXPECT_EQ(Physics::OverlapPoint({5.2f, 0}), nullptr);
}

// Rays look at the shapes near them: a body that flew far in its steps, a static box
// moved by hand far away and a ground wider than the level's strips are all seen where
// they are now.
TEST_F(PhysicsTest, RaysSeeShapesWhereTheyAreAfterStepsAndMoves) {
    Physics::gravity = {0, 0};
    SceneObject* ball = Ball("Ball", {0, 0}, 0.5f);
    // Ten steps of 0.02 s at 50 units/s carry the ball 10 units. Without gravity it stays at y =
    // 0.
    ball->GetComponent<Rigidbody>()->setVelocity({50, 0});
    SceneObject* crate = Box("Crate", {0, 5}, {1, 1});
    Ground({0, -10}, {200, 1});
    // The ray reaches 2 units down: from 1.2 it ends at -0.8 and passes the ball's top at 0.5,
    // while the crate at y = 5 is above its start.
    auto down = [](Vec2 from) { return Physics::Raycast(from, {0, -1}, 2).object; };
    EXPECT_EQ(down({0, 1.2f}), ball);
    Steps(10);  // ten metres on
    EXPECT_EQ(down({0, 1.2f}), nullptr);
    EXPECT_EQ(down({ball->transform().position().x, 1.2f}), ball);
    crate->transform().setPosition(Vec2{-30, 5});
    EXPECT_EQ(down({0, 6.2f}), nullptr);
    EXPECT_EQ(down({-30, 6.2f}), crate);
    EXPECT_EQ(down({70, -8.7f})->name, "Ground");
}

TEST_F(PhysicsTest, OverlapsAndBounds) {
    Physics::gravity = {0, 0};
    SceneObject* box = Box("Box", {2, 0}, {2, 1});
    box->layer = 3;
    SceneObject* ball = Ball("Ball", {-2, 0}, 0.5f);
    // The box starts at x = 1. A circle of radius 0.5 reaches 1.1 from 0.6 and overlaps it, but
    // only 0.9 from 0.4.
    EXPECT_EQ(Physics::OverlapCircle({0.6f, 0}, 0.5f), box->GetComponent<BoxCollider>());
    EXPECT_EQ(Physics::OverlapCircle({0.4f, 0}, 0.5f), nullptr);
    EXPECT_EQ(Physics::OverlapCircle({0.6f, 0}, 0.5f, ~LayerMask(3)), nullptr);
    EXPECT_EQ(Physics::OverlapPoint({-2.3f, 0.2f}), ball->GetComponent<CircleCollider>());
    // 4.2 is the full width, so the query covers x from -2.1 to 2.1 and touches both the ball and
    // the box.
    EXPECT_EQ(Physics::OverlapBox({0, 0}, {4.2f, 0.5f}, 0) != nullptr, true);
    EXPECT_EQ(Physics::OverlapCircleAll({0, 0}, 2.0f).size(), 2u);
    Bounds b = box->GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(b.min.x, 1, 0.02f);
    EXPECT_NEAR(b.max.x, 3, 0.02f);
    EXPECT_NEAR(b.center().y, 0, 1e-4);
    // Scale reaches the shapes.
    box->transform().setLocalScale({2, 1, 1});
    Steps(1);
    b = box->GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(b.size().x, 4, 0.05f);
}

TEST_F(PhysicsTest, LayerFileNamesLayersAndBadFilesNameTheProblem) {
    std::string dir = ::testing::TempDir();
    // The temporary stream closes at the end of its statement, so the text is on disk before the
    // path is handed to the loader.
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir + name) << text;
        return dir + name;
    };
    // The ignore pair mixes a name with a number, so both ways of writing a layer are read.
    Physics::LoadLayerMatrix(write("layers_ok.json", R"({"layers": {"8": "Ground", "10": "Player"}, "ignore": [["Ground", 10]]})"));
    EXPECT_EQ(Physics::NameToLayer("Player"), 10);
    // Asked in the opposite order to the file's pair: ignoring works both ways round.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(10, 10));
    EXPECT_EQ(Physics::GetMask({"Ground", "Player"}), LayerMask(8) | LayerMask(10));

    // In turn: cut-off JSON, a layer number out of range, a name that no layer was given, and a
    // pair with one member.
    struct Bad { const char* text; const char* says; } bad[] = {
        {"{", "not valid JSON"},
        {R"({"layers": {"40": "X"}})", "not a layer number"},
        {R"({"ignore": [["Nope", 1]]})", "unknown layer"},
        {R"({"ignore": [[1]]})", "two layers"},
    };
    for (auto& b : bad) {
        std::string path = write("layers_bad.json", b.text);
        try {
            Physics::LoadLayerMatrix(path);
            // Reached only when nothing was thrown. The message of a DataError must name both the
            // file and the reason.
            ADD_FAILURE() << b.text << " was accepted";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(b.says), std::string::npos) << e.what();
        }
    }
    // A rejected file leaves the last good matrix in place.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 8));
    // The shipped file loads.
    Physics::LoadLayerMatrix();
    EXPECT_EQ(Physics::NameToLayer("Player"), 10);
}

TEST(PhysicsShapes, ConvexPiecesCoverTheOutline) {
    // Shoelace sum, with the modulo joining the last corner to the first. It is signed: a unit
    // square gives 1 counter-clockwise and -1 clockwise.
    auto area = [](const std::vector<Vec2>& p) {
        float a = 0;
        for (size_t i = 0; i < p.size(); ++i) a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
        return a * 0.5f;
    };
    // maxPieces is an upper limit, not an exact count. The L is 2 x 1 plus 1 x 1, so 3. The
    // ten-sided circle is ten triangles of sin(36°) / 2, so 2.9389. The flat line encloses nothing
    // and must give no pieces.
    struct Case { const char* name; std::vector<Vec2> outline; float area; size_t maxPieces; } cases[] = {
        {"square stays one piece", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1},
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, 1},
        {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3, 4},
        {"ten-sided circle", [] {
             std::vector<Vec2> v;
             for (int i = 0; i < 10; ++i) v.push_back(Rotate({1, 0}, 36.0f * float(i)));
             return v;
         }(), 2.9389f, 8},
        {"flat line", {{0, 0}, {1, 0}, {2, 0}}, 0, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto pieces = ConvexPieces(c.outline);
        EXPECT_LE(pieces.size(), c.maxPieces);
        float total = 0;
        for (auto& p : pieces) {
            // Box2D polygons hold at most 8 corners by default, so the ten-sided outline has to be
            // split although it is convex.
            EXPECT_LE(p.size(), 8u);
            EXPECT_GT(area(p), 0);  // counter-clockwise
            total += area(p);
        }
        // Each piece has a positive area, so a piece that is lost or counted twice shows up in the
        // sum.
        EXPECT_NEAR(total, c.area, 1e-3);
    }
}

TEST_F(PhysicsTest, ConcavePolygonAndEdgeCollidersHoldABall) {
    SceneObject* l = Object("L", {0, 0});
    // The lower arm's top is at y = 1, so a ball of radius 0.5 rests at 1.5. Were the notch filled
    // in as a convex hull, the surface at x = 3 would be at about 1.67 and hold the ball higher.
    l->AddComponent<PolygonCollider>()->points = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};
    SceneObject* ballOnL = Ball("OnL", {3, 2});
    SceneObject* edge = Object("Edge", {10, 0});
    // The points are local to the object at x = 10, so the dip's lowest point is (10, -0.2). A
    // ball on top settles near -0.2 + 0.5 = 0.3, and one pressed up from below stops near -0.2 -
    // 0.5 = -0.7.
    edge->AddComponent<EdgeCollider>()->points = {{-2, 0}, {0, -0.2f}, {2, 0}};
    SceneObject* ballOnEdge = Ball("OnEdge", {10, 1});
    SceneObject* under = Ball("Under", {10, -1});
    under->GetComponent<Rigidbody>()->gravityScale = -1;  // rises into the edge from below
    Steps(100);
    EXPECT_NEAR(ballOnL->transform().position().y, 1.5f, 0.03f);
    EXPECT_NEAR(ballOnEdge->transform().position().y, 0.3f, 0.05f);  // in the dip
    EXPECT_NEAR(under->transform().position().y, -0.7f, 0.05f);      // two-sided
}
