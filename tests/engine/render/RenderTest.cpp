// Drawing: sorting layers, orders and depth; masks; transforms and tint; texture
// offset; missing art; screenshots; batching. Pixels are checked at known places and
// whole frames against reference PNGs.
#include <SDL_image.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/RenderCheck.h"
#include "engine/TestWorld.h"
#include "engine/camera/CameraView.h"
#include "engine/core/Log.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Textures.h"
#include "engine/render/TileLayerRenderer.h"
#include "engine/render/internal/SdlBridge.h"

using namespace eng;
using rendercheck::Fixture;
using rendercheck::Frame;
using rendercheck::Near;
using rendercheck::Str;

namespace {

const SDL_Color kBlack{0, 0, 0, 255}, kRed{0xe0, 0x20, 0x20, 255}, kGreen{0x20, 0xb0, 0x40, 255},
    kBlue{0x20, 0x50, 0xe0, 255}, kYellow{0xf0, 0xd0, 0x20, 255}, kPurple{0x90, 0x30, 0xc0, 255},
    kWhite{255, 255, 255, 255};

class RenderTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        rendercheck::OpenOutput();
    }
    void TearDown() override {
        WorldTest::TearDown();
        Renderer::Shutdown();
    }

    SpriteRenderer* Sprite(const std::string& art, Vec3 pos, Vec2 size = {0, 0}, const std::string& layer = "Default",
                           int order = 0) {
        SceneObject* o = scene().CreateObject(art);
        o->transform().setPosition(pos);
        auto* s = o->AddComponent<SpriteRenderer>();
        s->sprite = {Fixture(art)};
        s->size = size;
        s->sortingLayerName = layer;
        s->sortingOrder = order;
        return s;
    }
    SDL_Color At(const Frame& f, Vec2 world) {
        Vec2 p = Renderer::Get().WorldToScreen(world);
        return f.At(int(p.x), int(p.y));
    }
    void ExpectColor(const Frame& f, Vec2 world, SDL_Color want, int tol = 12) {
        SDL_Color got = At(f, world);
        EXPECT_TRUE(Near(got, want, tol)) << "at (" << world.x << "," << world.y << ") got " << Str(got) << " want "
                                          << Str(want);
    }
};

TEST_F(RenderTest, LayersThenOrdersThenDepthDecideWhatIsInFront) {
    Sprite("square_blue.svg", {0, 0, 0}, {8, 6}, "Background", 100);
    Sprite("square_red.svg", {-1, 0, 0}, {4, 4}, "Default", 5);
    Sprite("square_green.svg", {-2, 0, 0}, {4, 4}, "Default", 0);
    // Same order: the nearer one (smaller z) is in front whatever the creation order.
    Sprite("square_purple.svg", {4, 1, 0}, {3, 3}, "Default", 7);
    Sprite("square_yellow.svg", {3, 0, 1}, {3, 3}, "Default", 7);
    Sprite("square_white.svg", {0.5f, -1.5f, 0}, {2, 2}, "UI", -50);
    Frames(1);

    Frame f;
    ExpectColor(f, {0, 2.5f}, kBlue);        // background only
    ExpectColor(f, {-3.5f, 0}, kGreen);      // green only
    ExpectColor(f, {-2, 0}, kRed);           // red's higher order covers green
    ExpectColor(f, {3.5f, 0.5f}, kPurple);   // purple is nearer than yellow
    ExpectColor(f, {2, -1}, kYellow);
    ExpectColor(f, {0.5f, -1.5f}, kWhite);   // the UI layer is above any Default order
    ExpectColor(f, {9, 5}, kBlack);          // the camera's background
    rendercheck::ExpectMatchesReference("sorting");
}

TEST_F(RenderTest, SpriteInsideMaskShowsOnlyWithinTheMaskAreas) {
    auto* masked = Sprite("square_red.svg", {0, 0, 0}, {8, 8});
    masked->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    Sprite("square_green.svg", {-6, 0, 0}, {2, 2});  // not masked
    auto mask = [&](Vec2 at, Vec2 size) {
        SceneObject* o = scene().CreateObject("mask");
        o->transform().setPosition(Vec3(at, 0));
        auto* m = o->AddComponent<SpriteMask>();
        m->size = size;
        return m;
    };
    SpriteMask* a = mask({1, 0}, {2, 2});
    SpriteMask* b = mask({-2, 2}, {1, 1});
    Frames(1);
    {
        Frame f;
        ExpectColor(f, {1, 0}, kRed);        // inside the first mask
        ExpectColor(f, {-2, 2}, kRed);       // inside the second
        ExpectColor(f, {-2, -2}, kBlack);    // on the sprite but outside both masks
        ExpectColor(f, {2.5f, 0}, kBlack);
        ExpectColor(f, {-6, 0}, kGreen);     // unmasked sprites ignore masks
        rendercheck::ExpectMatchesReference("mask");
    }
    // No mask at all: a sprite that is visible only inside masks is not visible.
    a->setEnabled(false);
    b->gameObject()->SetActive(false);
    Frames(1);
    Frame f;
    ExpectColor(f, {1, 0}, kBlack);
    ExpectColor(f, {-6, 0}, kGreen);
}

TEST_F(RenderTest, RotatedScaledTintedAndFlippedSprites) {
    // The arrow art is 2×1 units, pointing right with a dark tail.
    auto* up = Sprite("arrow.svg", {0, 0, 0});
    up->transform()->setLocalRotation(90);
    up->transform()->setLocalScale({2, 1.5f, 1});  // 4 units long, 1.5 thick
    up->color = {1, 0.5f, 0.25f, 1};
    auto* left = Sprite("arrow.svg", {-6, 3, 0});
    left->flipX = true;
    Frames(1);

    Frame f;
    const SDL_Color tinted{255, 128, 64, 255};
    ExpectColor(f, {0, 1.6f}, tinted);       // near the tip, which now points up
    ExpectColor(f, {0, -0.5f}, tinted);      // the shaft
    ExpectColor(f, {0, -1.85f}, {32, 16, 8, 255});  // the tail is at the bottom
    ExpectColor(f, {1.2f, -1}, kBlack);      // beside the shaft
    ExpectColor(f, {-6.8f, 3}, kWhite);      // the flipped arrow's tip is on the left
    ExpectColor(f, {-5.1f, 3}, {32, 32, 32, 255});
    rendercheck::ExpectMatchesReference("transform");
}

TEST_F(RenderTest, UprightSpritesKeepTheirTintAndTransparency) {
    // Upright sprites take the software output's rectangle copy: tint and alpha must
    // survive it as they do in the triangle path (the turned one below).
    struct Case { Vec2 at; Color tint; float turn; SDL_Color want; };
    const Case cases[] = {
        {{-6, 0}, {1, 0.5f, 0.25f, 1}, 0, {255, 128, 64, 255}},
        {{-2, 0}, {1, 1, 1, 0.5f}, 0, {128, 128, 128, 255}},
        {{2, 0}, {0.2f, 0.4f, 1, 0.5f}, 0, {26, 51, 128, 255}},
        {{6, 0}, {0.2f, 0.4f, 1, 0.5f}, 45, {26, 51, 128, 255}},
    };
    for (const Case& c : cases) {
        auto* s = Sprite("square_white.svg", Vec3(c.at, 0), {2, 2});
        s->color = c.tint;
        s->transform()->setLocalRotation(c.turn);
    }
    Frames(1);
    Frame f;
    for (const Case& c : cases) ExpectColor(f, c.at, c.want, 3);
}

TEST_F(RenderTest, TransparentMarginsAreLeftOutWithoutMovingTheArt) {
    // The art is red then blue across x 0.25..0.75 of its width, in its lower half.
    Sprite("margin.svg", {-5, 0, 0}, {4, 4});
    auto* flipped = Sprite("margin.svg", {0, 0, 0}, {4, 4});
    flipped->flipX = true;
    auto* scrolled = Sprite("margin.svg", {5, 0, 0}, {4, 4});
    scrolled->material().mainTextureOffset = {0.5f, 0};  // repeats across: only the height is cut
    Frames(1);
    TexRect part = Textures::ContentRect(Textures::Svg(Fixture("margin.svg"), 64, 64));
    EXPECT_NEAR(part.x, 15 / 64.0f, 1e-4);
    EXPECT_NEAR(part.y, 31 / 64.0f, 1e-4);
    EXPECT_NEAR(part.x + part.w, 49 / 64.0f, 1e-4);
    EXPECT_NEAR(part.y + part.h, 1, 1e-4);
    Frame f;
    struct Probe { Vec2 at; SDL_Color want; };
    const Probe probes[] = {
        {{-5.5f, -1}, kRed}, {{-4.5f, -1}, kBlue}, {{-5.5f, 1}, kBlack}, {{-6.5f, -1}, kBlack},
        {{-0.5f, -1}, kBlue}, {{0.5f, -1}, kRed},    // mirrored
        {{5.5f, -1}, kBlack}, {{6.5f, -1}, kRed}, {{3.5f, -1}, kBlue}, {{5.5f, 1}, kBlack},  // shifted half a width
    };
    for (const Probe& p : probes) ExpectColor(f, p.at, p.want);
}

TEST_F(RenderTest, TextureOffsetScrollsTheArtAcrossASeamlessRepeat) {
    // Four vertical stripes across the whole 320 px wide output, 80 px each.
    auto* bg = Sprite("stripes.svg", {0, 0, 0}, {20, 11.25f});
    auto draw = [&](Vec2 offset, Vec2 tiling = {1, 1}) {
        bg->material().mainTextureOffset = offset;
        bg->material().mainTextureScale = tiling;
        Frames(1);
    };
    const SDL_Color stripes[4] = {{0xe0, 0x40, 0x40, 255}, {0x40, 0xa0, 0x40, 255}, {0x40, 0x60, 0xe0, 255},
                                  {0xe0, 0xc0, 0x40, 255}};
    struct Case { Vec2 offset; Vec2 tiling; int first; int width; };
    const Case cases[] = {
        {{0, 0}, {1, 1}, 0, 80},
        {{0.25f, 0}, {1, 1}, 1, 80},   // one stripe to the left
        {{1.25f, 0}, {1, 1}, 1, 80},   // whole repeats change nothing
        {{-0.25f, 0}, {1, 1}, 3, 80},
        {{0.5f, 0.3f}, {1, 1}, 2, 80}, // a vertical offset keeps vertical stripes
        {{0, 0}, {2, 1}, 0, 40},       // tiling twice: eight stripes
    };
    for (const Case& c : cases) {
        draw(c.offset, c.tiling);
        Frame f;
        SCOPED_TRACE("offset " + std::to_string(c.offset.x) + " tiling " + std::to_string(c.tiling.x));
        for (int x = 0; x < 320; ++x) {
            // Away from stripe edges every column is exactly its stripe, top to bottom:
            // a gap or a smear at the seam would show here.
            if (x % c.width < 2 || x % c.width > c.width - 3) continue;
            SDL_Color want = stripes[(c.first + x / c.width) % 4];
            for (int y : {1, 90, 178}) {
                SDL_Color got = f.At(x, y);
                if (!Near(got, want)) {
                    ADD_FAILURE() << "column " << x << " row " << y << " got " << Str(got) << " want " << Str(want);
                    return;
                }
            }
        }
        // No column anywhere shows the background through the quad.
        for (int x = 0; x < 320; ++x) ASSERT_FALSE(Near(f.At(x, 90), kBlack, 40)) << "gap at column " << x;
    }
    draw({0.375f, 0});
    rendercheck::ExpectMatchesReference("offset");
}

TEST_F(RenderTest, MissingOrBrokenArtLogsTheFileAndDrawsThePlaceholder) {
    std::vector<std::string> logs;
    SetLogSink([&](const std::string& l) { logs.push_back(l); });
    Sprite("no_such_file.svg", {-3, 0, 0}, {4, 4});
    Sprite("broken.svg", {3, 0, 0}, {4, 4});
    Frames(2);
    SetLogSink(nullptr);

    auto logged = [&](const std::string& what) {
        int n = 0;
        for (auto& l : logs) n += l.find(what) != std::string::npos;
        return n;
    };
    EXPECT_EQ(logged("no_such_file.svg: cannot open file"), 1) << "logged once, not every frame";
    EXPECT_EQ(logged("broken.svg: not a readable image"), 1);
    Frame f;
    // The placeholder's top-left check is magenta, the one below it black.
    ExpectColor(f, {-4.5f, 1.5f}, {255, 0, 255, 255});
    ExpectColor(f, {-4.5f, -1.5f}, kBlack);
    ExpectColor(f, {1.5f, 1.5f}, {255, 0, 255, 255});
}

TEST_F(RenderTest, UnknownSortingLayerDrawsOnDefault) {
    std::vector<std::string> logs;
    SetLogSink([&](const std::string& l) { logs.push_back(l); });
    Sprite("square_red.svg", {0, 0, 0}, {4, 4}, "Default", 3);
    Sprite("square_green.svg", {0, 0, 0}, {4, 4}, "NoSuchLayer", 2);
    Sprite("square_blue.svg", {0, 0, 0}, {2, 2}, "NoSuchLayer", 4);
    Frames(1);
    SetLogSink(nullptr);
    Frame f;
    ExpectColor(f, {1.5f, 1.5f}, kRed);  // order 2 on Default is under order 3
    ExpectColor(f, {0, 0}, kBlue);
    ASSERT_FALSE(logs.empty());
    EXPECT_NE(logs[0].find("NoSuchLayer"), std::string::npos);
    EXPECT_EQ(SortingLayers::Names().front(), "Background");
    EXPECT_LT(SortingLayers::IndexOf("UI"), SortingLayers::IndexOf("Mainmen-spin"));
}

TEST_F(RenderTest, ScreenshotWritesTheLastFrameAsPng) {
    Sprite("square_yellow.svg", {2, 1, 0}, {3, 3});
    Frames(1);
    std::string path = ::testing::TempDir() + "shot.png";
    ASSERT_TRUE(Renderer::Get().Screenshot(path));
    SDL_Surface* img = IMG_Load(path.c_str());
    ASSERT_NE(img, nullptr);
    Frame png(SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(img);
    Frame now;
    ASSERT_EQ(png.s->w, 320);
    ASSERT_EQ(png.s->h, 180);
    Vec2 p = Renderer::Get().WorldToScreen({2, 1});
    EXPECT_TRUE(Near(png.At(int(p.x), int(p.y)), kYellow));
    EXPECT_TRUE(Near(png.At(5, 5), kBlack));
    // A folder that does not exist is an error, not a crash.
    std::vector<std::string> logs;
    SetLogSink([&](const std::string& l) { logs.push_back(l); });
    EXPECT_FALSE(Renderer::Get().Screenshot("/no/such/dir/shot.png"));
    SetLogSink(nullptr);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("/no/such/dir/shot.png"), std::string::npos);
}

TEST_F(RenderTest, SpritesSharingArtAndSortKeysDrawInOneCall) {
    for (int i = 0; i < 200; ++i) Sprite("square_green.svg", {float(i % 20) - 10, float(i / 20) - 5, 0}, {0.5f, 0.5f});
    Frames(1);
    EXPECT_EQ(Renderer::Get().lastItemCount(), 200);
    EXPECT_EQ(Renderer::Get().lastDrawCalls(), 1);
    // Interleaving two textures in sort order breaks the runs: red (order -1), the
    // greens and a red at order 0, then the reds at 0 and 1 merge again.
    for (int i = 0; i < 3; ++i) Sprite("square_red.svg", {0, 0, 0}, {1, 1}, "Default", i - 1);
    Frames(1);
    EXPECT_EQ(Renderer::Get().lastDrawCalls(), 3);
}

TEST_F(RenderTest, ApartSpritesOfMixedArtShareDrawsAndOverlapsKeepTheirOrder) {
    // A row of coins and stars in turn, apart from each other: two runs, not ten.
    for (int i = 0; i < 10; ++i)
        Sprite(i % 2 ? "square_red.svg" : "square_green.svg", {float(i) * 1.5f - 7, 3, 0}, {1, 1}, "Default", i);
    // Overlapping ones of the same kinds: blue over red over green, by order.
    Sprite("square_green.svg", {0, -2, 0}, {3, 3}, "Default", 20);
    Sprite("square_red.svg", {0.5f, -2, 0}, {2, 2}, "Default", 21);
    Sprite("square_green.svg", {1, -2, 0}, {1, 1}, "Default", 22);
    Frames(1);
    EXPECT_EQ(Renderer::Get().lastItemCount(), 13);
    // The row's two runs; the three overlapping ones are rasterised at other sizes
    // (other textures) and the small green may not move below the red it covers.
    EXPECT_EQ(Renderer::Get().lastDrawCalls(), 5);
    Frame f;
    ExpectColor(f, {-1, -2}, kGreen);
    ExpectColor(f, {0, -2}, kRed);
    ExpectColor(f, {1, -2}, kGreen);  // drawn after red although green already had a run
    for (int i = 0; i < 10; ++i) ExpectColor(f, {float(i) * 1.5f - 7, 3}, i % 2 ? kRed : kGreen);
}

TEST_F(RenderTest, DisabledOrInactiveSpritesAreNotDrawnAndArtIsRasterisedPerSize) {
    auto* s = Sprite("square_red.svg", {0, 0, 0}, {4, 4});
    Frames(1);
    EXPECT_EQ(Renderer::Get().lastItemCount(), 1);
    s->setEnabled(false);
    Frames(1);
    EXPECT_EQ(Renderer::Get().lastItemCount(), 0);
    s->setEnabled(true);
    s->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(Renderer::Get().lastItemCount(), 0);
    s->gameObject()->SetActive(true);

    // A small scale wobble reuses the texture; doubling the size makes a sharper one.
    // (64 px sits exactly on a raster step, so the wobble starts just above it.)
    s->transform()->setLocalScale({1.04f, 1.04f, 1});
    Frames(1);
    size_t before = Textures::CachedCount();
    s->transform()->setLocalScale({1.1f, 1.1f, 1});
    Frames(1);
    EXPECT_EQ(Textures::CachedCount(), before);
    s->transform()->setLocalScale({2, 2, 1});
    Frames(1);
    EXPECT_EQ(Textures::CachedCount(), before + 1);
    Texture* big = Textures::Svg(Fixture("square_red.svg"), 128, 128);
    EXPECT_EQ(Textures::SizeOf(big).w, 128);
    EXPECT_EQ(Textures::NaturalSize(Fixture("arrow.svg")).w, 128);
    EXPECT_EQ(Textures::NaturalSize(Fixture("arrow.svg")).h, 64);
}

struct FocusProbe : Behaviour {
    ROLLIVAN_COMPONENT(FocusProbe)
    std::vector<bool> seen;
    void OnApplicationFocus(bool focused) override { seen.push_back(focused); }
};
ROLLIVAN_REGISTER(FocusProbe)

TEST_F(RenderTest, WindowEventsReachTheGameOnceAtTheNextFrame) {
    auto* probe = scene().CreateObject("probe")->AddComponent<FocusProbe>();
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    lost.window.timestamp = 1000;
    // The renderer's own watch and an input system forwarding events may both pass it.
    HandleWindowEvent(lost);
    HandleWindowEvent(lost);
    EXPECT_TRUE(probe->seen.empty()) << "applied in the frame, not inside the event pump";
    Frames(1);
    EXPECT_EQ(probe->seen, std::vector<bool>{false});
    SDL_Event gained = lost;
    gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    gained.window.timestamp = 1016;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    quit.quit.timestamp = 1017;
    HandleWindowEvent(gained);
    HandleWindowEvent(quit);
    Frames(1);
    EXPECT_EQ(probe->seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(Engine::Get().quitRequested);
    Engine::Get().quitRequested = false;
}

// Needs a display (run the tests under xvfb-run to include it); skipped without one.
TEST(RenderWindowTest, WindowDrawsReadsBackAndTogglesFullscreenOnF11) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    Engine::Get().ResetWorld();
    Renderer::Shutdown();
    RenderOptions o;
    o.headless = false;
    o.width = 640, o.height = 360;
    o.vsync = false;
    ASSERT_TRUE(Renderer::Install(o));
    ASSERT_NE(SdlWindow(), nullptr);
    EXPECT_TRUE(SDL_GetWindowFlags(SdlWindow()) & SDL_WINDOW_RESIZABLE);
    auto& cam = CameraView::Main();
    cam.center = {0, 0};
    cam.orthographicSize = Renderer::kReferenceOrthoSize;
    cam.background = {0, 0, 0, 1};
    SceneObject* obj = Scene::Current().CreateObject("red");
    auto* s = obj->AddComponent<SpriteRenderer>();
    s->sprite = {Fixture("square_red.svg")};
    s->size = {2, 2};
    // A row of tiles below it: chunks are render targets of the window's renderer.
    TileLayerData d;
    d.width = 4, d.height = 1;
    d.cells = {0, 1, 0, 1};
    for (int i = 0; i < 2; ++i) {
        TileRef t;
        t.image = Fixture("tiles2.svg");
        t.imageWidth = 192, t.imageHeight = 64;
        t.sx = 64 * i, t.sw = t.sh = 64;
        d.tiles.push_back(t);
    }
    SceneObject* ground = Scene::Current().CreateObject("ground");
    ground->transform().setPosition(Vec3(-2, -4, 0));
    ground->AddComponent<TileLayerRenderer>()->SetLayer(d);
    Engine::Get().Frame(1.0 / 60);
    {
        // After present the back buffer is undefined: the read-back redraws the frame.
        Frame f;
        ASSERT_NE(f.s, nullptr);
        auto at = [&](Vec2 w) {
            Vec2 p = Renderer::Get().WorldToScreen(w);
            return f.At(int(p.x), int(p.y));
        };
        EXPECT_TRUE(Near(at({0, 0}), kRed)) << Str(at({0, 0}));
        EXPECT_TRUE(Near(at({-1.5f, -3.5f}), kRed)) << "tile 0: " << Str(at({-1.5f, -3.5f}));
        EXPECT_TRUE(Near(at({-0.5f, -3.5f}), kBlue)) << "tile 1: " << Str(at({-0.5f, -3.5f}));
        EXPECT_TRUE(Near(at({0, 3}), kBlack)) << Str(at({0, 3}));
    }
    // F11 arrives through SDL's queue: nothing forwards it, the renderer sees it.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F11;
    key.key.timestamp = SDL_GetTicks();
    SDL_PushEvent(&key);
    SDL_PumpEvents();
    Engine::Get().Frame(1.0 / 60);
    EXPECT_TRUE(Renderer::Get().fullscreen());
    EXPECT_TRUE(SDL_GetWindowFlags(SdlWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    Engine::Get().ResetWorld();
    Renderer::Shutdown();
}

}  // namespace
