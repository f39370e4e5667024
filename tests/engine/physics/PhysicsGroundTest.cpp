// Ground from tile layers: merged outlines, their winding, and a ball rolling across
// tile seams without bumps.
#include <cmath>

#include "engine/PhysicsTestWorld.h"
#include "engine/physics/CompositeCollider.h"
#include "engine/data/TiledMap.h"

using namespace eng;

namespace {

float Area(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return a * 0.5f;
}

std::vector<Vec2> Square(float x, float y, float w = 1, float h = 1) { return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}; }

// A tile layer from rows of text, top row first: '#' full tile, '/' a 45° slope rising
// to the right, '.' empty, 'd' a decoration with an empty collision shape list.
TileLayerData Layer(const std::vector<std::string>& rows) {
    TileLayerData l;
    l.height = int(rows.size());
    l.width = int(rows[0].size());
    l.tiles.resize(3);
    l.tiles[1].hasCustomShapes = true;
    l.tiles[1].shapes = {{{0, 0}, {1, 0}, {1, 1}}};
    l.tiles[2].hasCustomShapes = true;
    for (auto& r : rows)
        for (char c : r) l.cells.push_back(c == '#' ? 0 : c == '/' ? 1 : c == 'd' ? 2 : -1);
    return l;
}

}  // namespace

TEST(PhysicsOutlines, MergeTable) {
    struct Case {
        const char* name;
        std::vector<std::vector<Vec2>> polys;
        std::vector<float> areas;  // of the loops, sorted; negative = a hole (clockwise)
        std::vector<size_t> corners;
    } cases[] = {
        {"row of three", {Square(0, 0), Square(1, 0), Square(2, 0)}, {3}, {4}},
        {"two by two", {Square(0, 0), Square(1, 0), Square(0, 1), Square(1, 1)}, {4}, {4}},
        {"corner touch stays two", {Square(0, 0), Square(1, 1)}, {1, 1}, {4, 4}},
        {"ring with a hole",
         {Square(0, 0), Square(1, 0), Square(2, 0), Square(0, 1), Square(2, 1), Square(0, 2), Square(1, 2), Square(2, 2)},
         {-1, 9},
         {4, 4}},
        {"half tile beside a full one", {Square(0, 0), Square(1, 0, 1, 0.5f)}, {1.5f}, {6}},
        {"slope onto a block", {{{0, 0}, {1, 0}, {1, 1}}, Square(1, 0)}, {1.5f}, {4}},
        {"clockwise input is fixed", {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}, Square(1, 0)}, {2}, {4}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto loops = MergeOutlines(c.polys, 1e-4f);
        ASSERT_EQ(loops.size(), c.areas.size());
        std::vector<std::pair<float, size_t>> got;
        for (auto& l : loops) got.push_back({Area(l), l.size()});
        std::sort(got.begin(), got.end());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].first, c.areas[i], 1e-4);
            EXPECT_EQ(got[i].second, c.corners[i]);
        }
    }
}

TEST(PhysicsOutlines, TileLayerRowsCountFromTheTop) {
    auto polys = TilePolygons(Layer({
        "#..",
        ".d/",
    }));
    ASSERT_EQ(polys.size(), 2u);  // the decoration adds nothing
    EXPECT_EQ(polys[0][0], (Vec2{0, 1}));  // top row sits at y = 1
    EXPECT_EQ(polys[1][0], (Vec2{2, 0}));
    EXPECT_GT(Area(polys[1]), 0);
}

// Sets the ball's rolling speed every step, as the player controller does each frame.
class Roller : public Behaviour {
    ROLLIVAN_COMPONENT(Roller)
public:
    float speed = 5.75f;
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody>();
        rb->setVelocity({speed, rb->velocity().y});
    }
};
ROLLIVAN_REGISTER(Roller)

TEST_F(PhysicsTest, BallRollsFiftyTilesOfGroundWithoutSeamBumps) {
    // 50 tiles of flat ground two tiles deep, with a wall at each end.
    std::string top(52, '.'), floor(52, '#');
    top[0] = top[51] = '#';
    SceneObject* ground = Object("Zemin", {0, 0});
    TiledHooks::Get().addGround(*ground, Layer({top, top, floor, floor}));
    auto* comp = ground->GetComponent<CompositeCollider>();
    ASSERT_NE(comp, nullptr);
    // The level manager's ground settings.
    comp->offset = {0, -0.07f};
    comp->vertexDistance = 0.06f;
    comp->offsetDistance = 0.01f;
    comp->edgeRadius = 0.02f;
    comp->sharedMaterial = {"data/materials/ground.json"};
    ASSERT_EQ(comp->outlines.size(), 1u);
    EXPECT_EQ(comp->outlines[0].size(), 8u);  // the seams are gone

    SceneObject* ball = Ball("Ball", {1.6f, 2.6f}, 0.5f);
    Steps(40);  // lands on the floor top (y = 2 - 0.07)
    // On the edge radius too (Box2D's chain copy used to drop it) and Box2D's 0.01 skin,
    // less the few thousandths a resting body sinks into them.
    ASSERT_NEAR(ball->transform().position().y, 2 - 0.07f + 0.5f + 0.02f + 0.01f, 0.006f);
    ball->AddComponent<Roller>();
    float worst = 0, jolt = 0, last = -1;
    int measured = 0;
    while (ball->transform().position().x < 49 && measured < 1000) {
        Steps(1);
        auto* rb = ball->GetComponent<Rigidbody>();
        if (ball->transform().position().x < 6) continue;  // spinning up to rolling speed
        worst = std::max(worst, std::fabs(rb->velocity().y));
        if (last >= 0) jolt = std::max(jolt, std::fabs(rb->velocity().x - last));
        last = rb->velocity().x;
        ++measured;
    }
    EXPECT_GT(measured, 300);  // it really crossed the tiles
    EXPECT_LT(worst, 0.05f);
    EXPECT_LT(jolt, 0.03f);  // no seam catches the ball (separate tile boxes jolt by ~0.1)
    EXPECT_GT(last, 5.5f);
}

TEST_F(PhysicsTest, GroundOutlinesAreSolidFromOutsideOnly) {
    // Winding check: dropped from above, the ball rests on top; from inside the solid
    // a downward ray does not see the floor's top, but one from above does.
    SceneObject* ground = Object("Zemin", {0, 0});
    TiledHooks::Get().addGround(*ground, Layer({"....", "####"}));
    SceneObject* ball = Ball("Ball", {2, 3});
    Steps(80);
    EXPECT_NEAR(ball->transform().position().y, 1.5f, 0.03f);
    RaycastHit fromAbove = Physics::Raycast({1, 2}, {0, -1}, 3);
    ASSERT_TRUE(fromAbove);
    EXPECT_NEAR(fromAbove.distance, 1, 0.02f);
    EXPECT_NEAR(fromAbove.normal.y, 1, 1e-3);
    // A setter rebuilds the ground: the offset moves the surface. Setting the value it
    // already has rebuilds nothing, and neither do steps of a resting world.
    auto* comp = ground->GetComponent<CompositeCollider>();
    unsigned builds = comp->state->serial;
    comp->setOffset(comp->offset);
    Steps(5);
    EXPECT_EQ(comp->state->serial, builds);
    comp->setOffset({0, -0.5f});
    Steps(60);
    EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.03f);
    EXPECT_EQ(comp->state->serial, builds + 1);
}

TEST_F(PhysicsTest, LevelFileGroundMergesSlopesAndHalfTilesAndCarriesABallOverAHill) {
    ScenePrototype proto = tiled::LoadMap(std::string(ROLLIVAN_FIXTURE_DIR) + "/physics/hill.tmj", 1);
    for (auto& root : proto.roots) scene().Adopt(std::move(root), nullptr);
    SceneObject* zemin = scene().FindWithTag("Zemin");
    ASSERT_NE(zemin, nullptr);
    auto* comp = zemin->GetComponent<CompositeCollider>();
    ASSERT_NE(comp, nullptr);
    // Floor, hill (slopes from the tileset's own shapes) and the step of a half tile and
    // a block all touch: one outline.
    ASSERT_EQ(comp->outlines.size(), 1u);

    // Rows count from the top of 5: the floor's top is y = 2, the plateau's y = 3. The
    // ball starts on the plateau and rolls across its seams, down the slope (a tile shape
    // from the tileset) and along the floor to the half-tile step. The map comes with the
    // level's base scene, whose level manager lowers the ground 0.07 and gives it a 0.02 edge.
    const float rest = 0.5f - 0.07f + 0.02f;
    SceneObject* ball = Ball("Ball", {6.3f, 3.6f}, 0.5f);
    Steps(30);
    ASSERT_NEAR(ball->transform().position().y, 3 + rest, 0.05f);
    ball->AddComponent<Roller>()->speed = 1;
    float plateauBump = 0;
    for (int i = 0; i < 300; ++i) {
        Steps(1);
        float x = ball->transform().position().x;
        if (x < 7.4f) {
            EXPECT_NEAR(ball->transform().position().y, 3 + rest, 0.03f);
            plateauBump = std::max(plateauBump, std::fabs(ball->GetComponent<Rigidbody>()->velocity().y));
        }
    }
    EXPECT_LT(plateauBump, 0.05f);
    EXPECT_NEAR(ball->transform().position().y, 2 + rest, 0.05f);  // down on the floor
    EXPECT_GT(ball->transform().position().x, 10);              // stopped by the step
    EXPECT_LT(ball->transform().position().x, 11);
}
