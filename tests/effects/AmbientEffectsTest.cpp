// The level backgrounds' ambient effects: where the sun sits and how it turns, how
// often it rains, the background that scrolls with the ball, parallax layers that
// repeat, and the spinning and bobbing decorations.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/AutoRotate.h"
#include "effects/FloatBehavior.h"
#include "effects/Parallax.h"
#include "effects/RainEffect.h"
#include "effects/ScrollingBackground.h"
#include "effects/SunEffect.h"
#include "engine/TestWorld.h"
#include "engine/camera/CameraView.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"

using namespace eng;

namespace {

class AmbientEffects : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        CameraView::Main().center = {0, 0};
    }
    void FrameAt(double dt) { Engine::Get().Frame(dt); }
    // Private fields the templates set, written the way a template does.
    template <class T, class C>
    static T& FieldOf(C* c, const char* name) {
        const FieldInfo* fi = c->type().fields->Find(name);
        EXPECT_NE(fi, nullptr) << name;
        return *static_cast<T*>(fi->access(c));
    }
};

TEST_F(AmbientEffects, SunLiesInItsSkyBandOnEitherSideAndTurnsAFixedStepPerFrame) {
    int right = 0, left = 0;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        Engine::Get().ResetWorld();
        Random::SetSeed(seed);
        SceneObject* o = scene().CreateObject("Sun");
        o->AddComponent<SunEffect>();
        Frames(1);
        Vec3 p = o->transform().localPosition();
        if (p.x > 0) {
            ++right;
            ASSERT_GE(p.x, 3.5f);
            ASSERT_LE(p.x, 9.0f);
        } else {
            ++left;
            ASSERT_GE(p.x, -6.0f);
            ASSERT_LE(p.x, -1.57f);
        }
        ASSERT_GE(p.y, 3.55f);
        ASSERT_LE(p.y, 4.16f);
        ASSERT_EQ(p.z, 13);
    }
    EXPECT_GT(right, 60);  // both sides come up
    EXPECT_GT(left, 60);

    // One second at 60 and at 30 frames a second: the turn counts frames, not seconds.
    for (int fps : {60, 30}) {
        Engine::Get().ResetWorld();
        SceneObject* o = scene().CreateObject("Sun");
        o->AddComponent<SunEffect>()->TurnSpeed = 1;
        for (int i = 0; i < fps; ++i) FrameAt(1.0 / fps);
        EXPECT_NEAR(o->transform().localRotation(), float(fps), 1e-3f) << fps << " fps";
    }
}

TEST_F(AmbientEffects, RainShowsInAboutOneLoadOutOfFiveAndOnlyThen) {
    int rainy = 0;
    const int loads = 1000;
    for (uint32_t seed = 1; seed <= loads; ++seed) {
        Engine::Get().ResetWorld();
        Random::SetSeed(seed);
        SceneObject* rain = scene().CreateObject("Rain");
        rain->SetActive(false);
        SceneObject* o = scene().CreateObject("RainControl");
        o->SetActive(false);
        auto* fx = o->AddComponent<RainEffect>();
        fx->RainEffectObj = rain;
        o->SetActive(true);  // wakes now, as a scene object with its link set
        int draw = FieldOf<int>(fx, "value");
        ASSERT_GE(draw, 0);
        ASSERT_LE(draw, 4);
        ASSERT_EQ(rain->activeSelf(), draw == 3);
        rainy += draw == 3;
    }
    EXPECT_NEAR(rainy / double(loads), 0.2, 0.04);
}

class ScrollingBackgroundTest : public AmbientEffects {
protected:
    SpriteRenderer* bg = nullptr;
    Rigidbody* body = nullptr;
    ScrollingBackground* scroll = nullptr;
    void Make(bool withBall) {
        SceneObject* back = scene().CreateObject("Background");
        bg = back->AddComponent<SpriteRenderer>();
        bg->sprite = {"art/props/coin.svg"};
        scroll = back->AddComponent<ScrollingBackground>();
        scroll->bgRend = bg;
        if (!withBall) return;
        SceneObject* ball = scene().CreateObject("Ball");
        body = ball->AddComponent<Rigidbody>();
        body->gravityScale = 0;
        FieldOf<Ref<Rigidbody>>(scroll, "PlayerRb") = body;
    }
};

TEST_F(ScrollingBackgroundTest, OffsetFollowsTheBallsSpeedAndDirection) {
    Make(true);
    struct Case { float speed, perSecond; } cases[] = {{10, 0.1f}, {0, 0}, {-4, -0.04f}, {0.5f, 0.005f}};
    for (const Case& c : cases) {
        body->setVelocity({c.speed, 0});
        float before = bg->material().mainTextureOffset.x;
        Frames(60);
        EXPECT_NEAR(bg->material().mainTextureOffset.x - before, c.perSecond, 2e-4f) << "speed " << c.speed;
        EXPECT_NEAR(scroll->playerSpeed, c.speed * 0.01f, 1e-5f);
        EXPECT_EQ(bg->material().mainTextureOffset.y, 0);
    }
}

TEST_F(ScrollingBackgroundTest, WithoutABallTheBackgroundStandsStill) {
    Make(false);
    Frames(30);
    EXPECT_EQ(bg->material().mainTextureOffset.x, 0);
    EXPECT_EQ(scroll->playerSpeed, 0);
}

class ParallaxTest : public AmbientEffects {
protected:
    SceneObject* camObj = nullptr;
    SceneObject* layer = nullptr;
    // A layer 8 units wide (a sprite scaled to that width) at x = 0.
    Parallax* Make(float effect, bool withSprite = true) {
        camObj = scene().CreateObject("Camera");
        layer = scene().CreateObject("Hills");
        if (withSprite) {
            auto* r = layer->AddComponent<SpriteRenderer>();
            r->sprite = {"art/props/coin.svg"};
            float w = r->bounds().size().x;
            EXPECT_GT(w, 0);
            layer->transform().setLocalScale({8 / w, 1, 1});
        }
        auto* p = layer->AddComponent<Parallax>();
        p->cam = camObj;
        p->parallaxEffect = effect;
        Frames(1);
        return p;
    }
    void CameraTo(float x) {
        camObj->transform().setPosition(Vec3{x, 0, -10});
        Frames(1);
    }
};

TEST_F(ParallaxTest, LayerFollowsAFractionOfTheCameraAndJumpsByItsWidth) {
    Parallax* p = Make(0.75f);
    EXPECT_NEAR(FieldOf<float>(p, "length"), 8, 1e-3f);
    CameraTo(4);
    EXPECT_NEAR(layer->transform().position().x, 3, 1e-4f);  // 4 × 0.75
    // The camera passes the layer's repeat: once c × 0.25 exceeds 8 the start moves on by 8.
    CameraTo(36);  // temp 9 > 0 + 8
    CameraTo(36);
    EXPECT_NEAR(FieldOf<float>(p, "startpos"), 8, 1e-4f);
    EXPECT_NEAR(layer->transform().position().x, 8 + 27, 1e-4f);
    CameraTo(-36);  // temp −9: back one width past the start, then one more
    CameraTo(-36);
    EXPECT_LE(FieldOf<float>(p, "startpos"), -8 + 1e-4f);
}

TEST_F(ParallaxTest, AJumpOfManyWidthsCatchesUpAtOnceAndAWidthlessLayerNeverRepeats) {
    Parallax* p = Make(0.5f);
    CameraTo(400);  // temp 200: 25 widths of 8
    float start = FieldOf<float>(p, "startpos");
    EXPECT_LE(200 - start, 8 + 1e-3f);
    EXPECT_GE(200 - start, -8 - 1e-3f);

    Engine::Get().ResetWorld();
    Parallax* bare = Make(0.5f, false);
    CameraTo(400);  // must not hang nor move its start
    EXPECT_EQ(FieldOf<float>(bare, "startpos"), 0);
    EXPECT_NEAR(layer->transform().position().x, 200, 1e-3f);
}

TEST_F(AmbientEffects, DecorationsSpinByDegreesPerSecondAndBobAboutTheirStart) {
    SceneObject* leaf = scene().CreateObject("Leaf");
    leaf->AddComponent<AutoRotate>()->speed = 90;
    SceneObject* cloud = scene().CreateObject("Cloud");
    cloud->transform().setPosition(Vec3{2, 5, 0});
    cloud->AddComponent<FloatBehavior>()->floatStrength = 0.5f;
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 60 * 7; ++i) {
        Frames(1);
        float y = cloud->transform().position().y;
        lo = std::min(lo, y);
        hi = std::max(hi, y);
        ASSERT_EQ(cloud->transform().position().x, 2);
    }
    EXPECT_NEAR(leaf->transform().localRotation(), 90 * 7, 0.05f);
    EXPECT_NEAR(hi, 5.5f, 1e-3f);
    EXPECT_NEAR(lo, 4.5f, 1e-3f);
}

}  // namespace

// The shipped templates wire their parts together: a template whose link is lost
// would silently do nothing (no rain, a background that never scrolls).
namespace {
class ShippedEffectTemplates : public AmbientEffects {};

TEST_F(ShippedEffectTemplates, EachTemplateCarriesItsEffectWithItsLinksSet) {
    SceneObject* rain = scene().Instantiate("prefabs/effects/Rain.json", Vec3{0, 0, 0}, 0);
    ASSERT_NE(rain, nullptr);
    auto* fx = rain->GetComponent<RainEffect>();
    ASSERT_NE(fx, nullptr);
    ASSERT_TRUE(fx->RainEffectObj);
    EXPECT_EQ(fx->RainEffectObj->transform().parent(), &rain->transform());
    EXPECT_EQ(fx->RainEffectObj->activeSelf(), FieldOf<int>(fx, "value") == 3);

    SceneObject* clouds = scene().Instantiate("prefabs/effects/DriftingClouds.json", Vec3{0, 0, 0}, 0);
    auto* scroll = clouds->GetComponent<ScrollingBackground>();
    ASSERT_NE(scroll, nullptr);
    ASSERT_TRUE(scroll->bgRend);
    EXPECT_FALSE(scroll->bgRend->sprite.empty());

    SceneObject* sun = scene().Instantiate("prefabs/effects/Sun.json", Vec3{0, 0, 0}, 0);
    ASSERT_NE(sun->GetComponentInChildren<SunEffect>(), nullptr);
    SceneObject* hills = scene().Instantiate("prefabs/effects/ParallaxHills.json", Vec3{0, 0, 0}, 0);
    ASSERT_NE(hills->GetComponent<Parallax>(), nullptr);
    Frames(2);
    // The sun follows the view (its root) and sits on the sky's layer behind the clouds.
    auto* disc = sun->GetComponentInChildren<SpriteRenderer>();
    EXPECT_EQ(disc->sortingLayerName, "Background");
    EXPECT_GT(disc->gameObject()->transform().position().z, 9);  // behind the clouds layer
    // The hills repeat every sprite width: the middle copy's width.
    EXPECT_NEAR(FieldOf<float>(hills->GetComponent<Parallax>(), "length"), 24, 1e-3f);
}
}  // namespace
