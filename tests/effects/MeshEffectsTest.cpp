// The game's mesh effects on real interface texts and images: the outlines' copies and
// where they sit, the gradient's colours, the star bar's fill and stars, and one drawn
// frame of a text with each effect.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <nlohmann/json.hpp>

#include "effects/BoxOutline.h"
#include "effects/CircleOutline.h"
#include "effects/Filler.h"
#include "effects/GradientST.h"
#include "effects/ListPool.h"
#include "effects/ModifiedShadow.h"
#include "effects/Outline8.h"
#include "engine/RenderCheck.h"
#include "engine/TestWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Prefabs.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "objects/SwitchBlock.h"

using namespace eng;

namespace {

// Builds texts and images on a canvas, adds a mesh effect and compares the vertices that mesh(1)
// returns with offsets and colours worked out in the test. The outline tests take the plain mesh
// first through WithEffect, then hand it to ExpectCopies with the expected offsets in drawing
// order. The star bar tests run frames instead, because the fill grows over time, and read widths,
// positions and lit stars. The last test draws one frame and compares it with a stored picture.
const Color32 kBlack{0, 0, 0, 255};

class MeshEffects : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // An output that already has this size is kept from test to test; it is opened again just
        // when it is closed or another test left a different size.
        if (!Renderer::Get().isOpen() || Renderer::Get().outputWidth() != 1280 || Renderer::Get().outputHeight() != 720)
            rendercheck::OpenOutput(1280, 720);
        CameraView::Main().background = {0.2f, 0.35f, 0.6f, 1};
        UISystem::Install();
        UISystem::Get().SetScreenSizeOverride({0, 0});
        canvas = scene().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    SceneObject* Element(const std::string& name, SceneObject* parent, Vec2 pos, Vec2 size) {
        SceneObject* o = scene().CreateObject(name, &parent->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        rt->setAnchoredPosition(pos);
        return o;
    }
    Text* Label(const std::string& s, Vec2 pos = {}, int fontSize = 80) {
        auto* t = Element("Label", canvas, pos, {1400, 160})->AddComponent<Text>();
        t->text = s;
        t->fontSize = fontSize;
        t->alignment = TextAnchor::MiddleCenter;
        return t;
    }
    Image* Box(Vec2 size) {
        auto* img = Element("Box", canvas, {}, size)->AddComponent<Image>();
        img->color = Color::Red();
        return img;
    }
    // The mesh without effects, then with `effect` added (a fresh build each time).
    template <class E>
    std::pair<std::vector<UIVertex>, E*> WithEffect(Graphic* g) {
        // Copied by value before the effect is added, so later rebuilds cannot change the
        // reference mesh.
        std::vector<UIVertex> plain = g->mesh(1);
        E* e = g->gameObject()->AddComponent<E>();
        e->effectColor = {0, 0, 0, 1};
        // The two distances differ so that an effect mixing up x and y would fail the comparison.
        e->effectDistance = {4, 3};
        return {plain, e};
    }
    SceneObject* canvas = nullptr;
};

// Block k of the outlined mesh is copy k: every vertex moved by offsets[k], in the effect colour.
void ExpectCopies(const std::vector<UIVertex>& plain, const std::vector<UIVertex>& mesh, const std::vector<Vec2>& offsets,
                  Color32 colour) {
    // Each copy has as many vertices as the plain mesh, so eight offsets must give 9 × n vertices.
    // The ASSERT macros here leave this helper, not the test that called it.
    const size_t n = plain.size();
    ASSERT_GT(n, 0u);
    ASSERT_EQ(mesh.size(), n * (offsets.size() + 1));
    for (size_t k = 0; k < offsets.size(); ++k)
        for (size_t i = 0; i < n; ++i) {
            const UIVertex& v = mesh[k * n + i];
            ASSERT_NEAR(v.position.x, plain[i].position.x + offsets[k].x, 1e-3) << "copy " << k;
            ASSERT_NEAR(v.position.y, plain[i].position.y + offsets[k].y, 1e-3) << "copy " << k;
            // Compared with its alpha, so the plain element must be opaque: with useGraphicAlpha a
            // faded one would give faded copies.
            ASSERT_EQ(v.color, colour) << "copy " << k;
            ASSERT_EQ(v.uv, plain[i].uv);
        }
    for (size_t i = 0; i < n; ++i) {  // the unshadowed element last, on top
        ASSERT_EQ(mesh[offsets.size() * n + i].position, plain[i].position);
        ASSERT_EQ(mesh[offsets.size() * n + i].color, plain[i].color);
    }
}

// The offsets of a grid of (2hx + 1) × (2hy + 1) points without its centre, where the element
// itself is drawn. Grid(2, 2, {4, 3}) steps by 2 and 1.5 and yields 24 points. The order, x
// outside and y inside, matters because ExpectCopies pairs block k with offset k. Both counts must
// be at least 1, since a zero would divide by zero.
std::vector<Vec2> Grid(int hx, int hy, Vec2 d) {
    std::vector<Vec2> out;
    for (int x = -hx; x <= hx; ++x)
        for (int y = -hy; y <= hy; ++y)
            if (x || y) out.push_back({d.x / hx * x, d.y / hy * y});
    return out;
}

TEST_F(MeshEffects, Outline8DrawsEightCopiesAroundTheTextAndBorrowsOneListForEveryRebuild) {
    Text* t = Label("Level 12");
    auto [plain, outline] = WithEffect<Outline8>(t);
    ExpectCopies(plain, t->mesh(1), Grid(1, 1, {4, 3}), kBlack);

    // Half-transparent white text: the copies take the text's alpha (useGraphicAlpha).
    t->color = {1, 1, 1, 0.5f};
    const auto& faded = t->mesh(1);
    // The first vertex belongs to the first copy: black from the effect, with alpha 0.5 × 255 =
    // 127.5 rounded to 128.
    EXPECT_EQ(faded.front().color, Color32(0, 0, 0, 128));
    outline->useGraphicAlpha = false;
    // useGraphicAlpha is a plain field, so writing it does not mark the mesh; without this call
    // the old vertices could be returned.
    outline->SetVerticesDirty();
    EXPECT_EQ(t->mesh(1).front().color, kBlack);

    // Read after the first builds, when the pool has already made its list; the five rebuilds
    // below must reuse it and leave none borrowed.
    const int made = ListPool<UIVertex>::Pool().countAll();
    for (int i = 0; i < 5; ++i) {
        outline->SetVerticesDirty();
        t->mesh(1);
    }
    EXPECT_EQ(ListPool<UIVertex>::Pool().countAll(), made);
    EXPECT_EQ(ListPool<UIVertex>::Pool().countActive(), 0);

    // Disabled, the text is drawn alone again.
    outline->setEnabled(false);
    // No SetVerticesDirty here: disabling the effect has to cause the rebuild by itself.
    EXPECT_EQ(t->mesh(1).size(), plain.size());
}

// ModifiedShadow is the shared base of the outlines; on its own it adds no copies and keeps the
// colours, so the copies come from the derived classes.
TEST_F(MeshEffects, ABareModifiedShadowLeavesTheMeshAsItIs) {
    Image* img = Box({100, 50});
    std::vector<UIVertex> plain = img->mesh(1);
    img->gameObject()->AddComponent<ModifiedShadow>();
    const auto& mesh = img->mesh(1);
    ASSERT_EQ(mesh.size(), plain.size());
    for (size_t i = 0; i < mesh.size(); ++i) EXPECT_EQ(mesh[i].color, plain[i].color);
}

TEST_F(MeshEffects, BoxOutlineFillsAGridSpanningTheDistanceAndClampsItsCounts) {
    Text* t = Label("Ab");
    auto [plain, box] = WithEffect<BoxOutline>(t);
    ExpectCopies(plain, t->mesh(1), Grid(1, 1, {4, 3}), kBlack);  // the same eight as Outline8

    // Two samples to each side halve the step, not the reach: the outermost copies still sit at 4
    // and 3.
    box->setHalfSampleCountX(2);
    box->setHalfSampleCountY(2);
    ExpectCopies(plain, t->mesh(1), Grid(2, 2, {4, 3}), kBlack);  // 24 copies on a 5 × 5 grid

    struct Case { int in, kept; };
    // Counts are held in 1..20. The lower bound keeps the step's division valid, and the upper one
    // limits the cost, as 20 on both axes already means 41 × 41 - 1 = 1680 copies.
    for (Case c : {Case{0, 1}, Case{-3, 1}, Case{20, 20}, Case{21, 20}, Case{7, 7}}) {
        box->setHalfSampleCountX(c.in);
        EXPECT_EQ(box->halfSampleCountX(), c.kept) << c.in;
        box->setHalfSampleCountY(c.in);
        EXPECT_EQ(box->halfSampleCountY(), c.kept) << c.in;
    }
    // A setter rebuilds the text's mesh.
    const int builds = t->rebuildCount();
    // The loop ended with 7, so 3 is a real change. The setter marks the mesh itself, and the next
    // mesh call must rebuild exactly once.
    box->setHalfSampleCountX(3);
    t->mesh(1);
    EXPECT_EQ(t->rebuildCount(), builds + 1);
}

TEST_F(MeshEffects, CircleOutlineDrawsAnInnerRingTurnedByHalfAStepAndAnOuterRingFromAngleZero) {
    Text* t = Label("Ab");
    auto [plain, circle] = WithEffect<CircleOutline>(t);
    std::vector<Vec2> offsets;
    const double pi = std::numbers::pi;
    // Ring 1 of 2 has half the distance, (2, 1.5). Four copies are 90° apart and start half a step
    // in, so the first is at 45°, about (1.41, 1.06).
    for (int k = 0; k < 4; ++k)  // inner ring: half the distance, at 45°, 135°, ...
        offsets.push_back({float(2 * std::cos(pi / 4 + k * pi / 2)), float(1.5 * std::sin(pi / 4 + k * pi / 2))});
    // The second ring has two copies more than the first, 4 + 2 = 6, and no half-step turn: its
    // first copy lies at (4, 0).
    for (int k = 0; k < 6; ++k)  // outer ring: the full distance, from 0° in steps of 60°
        offsets.push_back({float(4 * std::cos(k * pi / 3)), float(3 * std::sin(k * pi / 3))});
    ExpectCopies(plain, t->mesh(1), offsets, kBlack);

    struct Case { int in, circles, first, increment; };
    // The lower limits differ: one ring, two samples in the first ring, an increment of one. The
    // row of threes must stay last, because the vertex count checked after the loop relies on its
    // settings.
    for (Case c : {Case{0, 1, 2, 1}, Case{-5, 1, 2, 1}, Case{3, 3, 3, 3}}) {
        circle->setCircleCount(c.in);
        circle->setFirstSample(c.in);
        circle->setSampleIncrement(c.in);
        EXPECT_EQ(circle->circleCount(), c.circles) << c.in;
        EXPECT_EQ(circle->firstSample(), c.first) << c.in;
        EXPECT_EQ(circle->sampleIncrement(), c.increment) << c.in;
    }
    // Three rings of 3, 6 and 9 copies.
    EXPECT_EQ(t->mesh(1).size(), plain.size() * (3 + 6 + 9 + 1));
}

// The colour a vertex of the gradient box gets at height y (box 100 high, centred).
Color32 ColourAtY(const std::vector<UIVertex>& mesh, float y) {
    // The first vertex at that height will do, since a vertical gradient gives both ends of a row
    // the same colour.
    for (const UIVertex& v : mesh)
        if (std::abs(v.position.y - y) < 1e-3) return v.color;
    // A non-fatal failure, so a default colour is returned and the caller's comparison still runs.
    ADD_FAILURE() << "no vertex at y " << y;
    return {};
}

TEST_F(MeshEffects, GradientColoursTheCornersAndItsOffsetPushesTheBlendUp) {
    Image* img = Box({200, 100});
    auto* g = img->gameObject()->AddComponent<GradientST>();
    struct Case { float offset; Color32 top, bottom; };
    // The expected colours follow the height from 0 to 1 minus Offset, clamped to 0..1, as the
    // blend from black to white. With 0.5 the top gets 1 - 0.5 = 0.5, and 127.5 is cut to 127,
    // while the bottom's -0.5 clamps to black. With -0.5 the top's 1.5 clamps to white and the
    // bottom becomes grey. The box itself is red, so these values also show that the gradient
    // replaces the vertex colour instead of tinting it.
    const Case cases[] = {
        {0, {255, 255, 255, 255}, {0, 0, 0, 255}},
        {0.5f, {127, 127, 127, 255}, {0, 0, 0, 255}},  // the top only half-way to white
        {-0.5f, {255, 255, 255, 255}, {127, 127, 127, 255}},
        {1, {0, 0, 0, 255}, {0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        g->Offset = c.offset;
        g->SetVerticesDirty();
        const auto& mesh = img->mesh(1);
        EXPECT_EQ(ColourAtY(mesh, 50), c.top) << c.offset;
        EXPECT_EQ(ColourAtY(mesh, -50), c.bottom) << c.offset;
    }

    // Horizontal, with its own colours: the left end takes EndColor, the right StartColor.
    g->GradientType = GradientST::Type::Horizontal;
    // The loop left Offset at 1, which would give both ends EndColor.
    g->Offset = 0;
    g->StartColor = {1, 0, 0, 1};
    g->EndColor = {0, 0, 1, 0.5f};
    g->SetVerticesDirty();
    for (const UIVertex& v : img->mesh(1)) {
        // The box is centred on x = 0, so the sign of x tells the right corners from the left
        // ones. The end colours' alpha is used too: 0.5 becomes 128.
        if (v.position.x > 0) EXPECT_EQ(v.color, Color32(255, 0, 0, 255));
        else EXPECT_EQ(v.color, Color32(0, 0, 255, 128));
    }
}

TEST_F(MeshEffects, GradientOnATextRunsFromBlackAtItsLowestVertexToWhiteAtItsHighest) {
    Text* t = Label("Gy");
    t->gameObject()->AddComponent<GradientST>();
    const auto& mesh = t->mesh(1);
    ASSERT_FALSE(mesh.empty());
    // Glyph heights depend on the font, so the extremes are searched for instead of being written
    // down as in the box test.
    const UIVertex* low = &mesh[0];
    const UIVertex* high = &mesh[0];
    for (const UIVertex& v : mesh) {
        if (v.position.y < low->position.y) low = &v;
        if (v.position.y > high->position.y) high = &v;
    }
    EXPECT_EQ(low->color, kBlack);
    EXPECT_EQ(high->color, Color32(255, 255, 255, 255));
}

// Scene data names the effects and their fields as the classes do.
TEST_F(MeshEffects, EffectsAndTheirFieldsLoadFromSceneData) {
    const nlohmann::json node = loader::ParseJsonText(R"({
      "name": "Title",
      "components": [
        { "type": "RectTransform", "sizeDelta": [600, 100] },
        { "type": "Text", "text": "Rollivan" },
        { "type": "GradientST", "GradientType": "Horizontal", "Offset": 0.25, "StartColor": [1, 0, 0, 1] },
        { "type": "BoxOutline", "effectDistance": [2, 5], "useGraphicAlpha": false, "m_halfSampleCountX": 3 },
        { "type": "CircleOutline", "m_circleCount": 4, "m_firstSample": 6, "m_sampleIncrement": 3 },
        { "type": "Outline8", "effectColor": [0, 0, 1, 1] },
        { "type": "Filler", "size": 0.5, "starPositions": [0.2, 0.5, 0.9] }
      ]})", "title.json");
    // The returned object is owned by this test through the unique_ptr and goes away with it,
    // unlike the objects made by the scene.
    std::unique_ptr<SceneObject> o = loader::BuildObject(node, "title.json");
    ASSERT_NE(o, nullptr);
    auto* g = o->GetComponent<GradientST>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GradientType, GradientST::Type::Horizontal);
    EXPECT_FLOAT_EQ(g->Offset, 0.25f);
    EXPECT_EQ(Color32::From(g->StartColor), Color32(255, 0, 0, 255));
    auto* box = o->GetComponent<BoxOutline>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->effectDistance, Vec2(2, 5));
    EXPECT_FALSE(box->useGraphicAlpha);
    EXPECT_EQ(box->halfSampleCountX(), 3);
    // Absent from the data, so it keeps its default of 1 although its X partner was set.
    EXPECT_EQ(box->halfSampleCountY(), 1);
    auto* circle = o->GetComponent<CircleOutline>();
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->circleCount(), 4);
    EXPECT_EQ(circle->firstSample(), 6);
    EXPECT_EQ(circle->sampleIncrement(), 3);
    ASSERT_NE(o->GetComponent<Outline8>(), nullptr);
    EXPECT_EQ(o->GetComponent<Outline8>()->effectColor.b, 1.0f);
    auto* f = o->GetComponent<Filler>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->starPositions, (std::vector<float>{0.2f, 0.5f, 0.9f}));
}

// A bar with a fill image and three stars, each a SwitchBlock whose On child is the lit picture.
// The fill's width is minWidth + size × (maxWidth - minWidth), here 20 + 500 × size. The raw
// pointers kept here die with the world, so they must be renewed after each ResetWorld.
class StarBar : public MeshEffects {
protected:
    Filler* MakeBar(float size) {
        SceneObject* bar = Element("StarBar", canvas, {0, 0}, {600, 40});
        SceneObject* fill = Element("Fill", bar, {0, 0}, {10, 30});
        fill->AddComponent<Image>();
        for (int i = 0; i < 3; ++i) {
            // Stars start at x = 0 and are moved along the bar by the Filler; their height of 25
            // must survive that.
            SceneObject* star = Element("Star" + std::to_string(i), bar, {0, 25}, {40, 40});
            auto* s = star->AddComponent<SwitchBlock>();
            SceneObject* on = Element("On", star, {}, {40, 40});
            on->AddComponent<Image>()->color = {1, 0.85f, 0.1f, 1};
            s->stateOn = on;
            stars.push_back(s);
        }
        // Added after the stars exist. Just the fill image is linked, so the Filler has to find
        // the star blocks among its children.
        auto* f = bar->AddComponent<Filler>();
        f->size = size;
        f->minWidth = 20;
        f->maxWidth = 520;
        f->fillerImage = fill;
        fillRect = fill->GetComponent<RectTransform>();
        return f;
    }
    std::vector<bool> Lit() const {
        std::vector<bool> out;
        for (SwitchBlock* s : stars) out.push_back(s->stateOn->activeSelf());
        return out;
    }
    std::vector<SwitchBlock*> stars;
    RectTransform* fillRect = nullptr;
};

TEST_F(StarBar, PlacesItsStarsFillsToItsLevelAndLightsTheStarsItPasses) {
    struct Case { float size; std::vector<bool> lit; };
    // The stars stand at 0.3, 0.7 and 1 of the way. A level of 0.75 passes two of them, 1.0
    // reaches the last one too, and 0.2 stops before the first.
    for (const Case& c : {Case{0.75f, {true, true, false}}, Case{1.0f, {true, true, true}}, Case{0.2f, {false, false, false}}}) {
        // Each level needs a fresh bar. The reset destroys the old objects, SetUp makes a new
        // canvas for MakeBar to use, and the old star pointers have to be dropped before new ones
        // are added.
        Engine::Get().ResetWorld();
        SetUp();
        stars.clear();
        Filler* f = MakeBar(c.size);
        // One frame lets the Filler wake and place its stars before their positions are read.
        Frames(1);
        // 20 + 150 = 170, the width the fill has when it reaches 0.3, so a star lights as the
        // fill's end arrives at it.
        EXPECT_NEAR(stars[0]->transform()->localPosition().x, 20 + 500 * 0.3f, 1e-3);
        EXPECT_NEAR(stars[1]->transform()->localPosition().x, 20 + 500 * 0.7f, 1e-3);
        EXPECT_NEAR(stars[2]->transform()->localPosition().x, 520, 1e-3);
        EXPECT_FLOAT_EQ(stars[0]->transform()->localPosition().y, 25);
        Frames(150);  // 2.5 s: past the 1.67 s of a full fill
        EXPECT_EQ(Lit(), c.lit) << c.size;
        // It stops within one frame's step (0.6 / 60) past its level.
        EXPECT_GE(f->currentSize(), c.size);
        EXPECT_LE(f->currentSize(), c.size + 0.6f / 60 + 1e-4f);
        EXPECT_NEAR(fillRect->sizeDelta.x, 20 + f->currentSize() * 500, 1e-2);
    }
}

TEST_F(StarBar, TakesAboutOneAndTwoThirdSecondsFromEmptyToFull) {
    Filler* f = MakeBar(1);
    Frames(1);
    EXPECT_FLOAT_EQ(fillRect->sizeDelta.x, 20 + f->currentSize() * 500);
    Frames(60);  // one second more: 0.6 of the way
    // 61 frames of 0.01 each have run. The tolerance is just over one step, so a start one frame
    // earlier or later still passes.
    EXPECT_NEAR(f->currentSize(), 0.61f, 0.011f);
    EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false}));
    // 101 frames in all reach 1.01 at 0.01 each, which leaves one frame to spare.
    Frames(40);
    EXPECT_GE(f->currentSize(), 1.0f);
}

// One frame of a text with each effect; look at tests/fixtures/render/mesh_effects.png.
TEST_F(MeshEffects, EachEffectOnATextLooksAsItShould) {
    // Takes the shared base class, so the same helper sets up the three kinds of outline.
    auto style = [](ModifiedShadow* s, Color c, Vec2 d) {
        s->effectColor = c;
        s->effectDistance = d;
    };
    // The five rows are 180 apart, from 380 down to -340, so labels 160 high do not overlap.
    style(Label("Outline8", {0, 380}, 90)->gameObject()->AddComponent<Outline8>(), {0, 0, 0, 1}, {5, 5});
    style(Label("BoxOutline", {0, 200}, 90)->gameObject()->AddComponent<BoxOutline>(), {0.6f, 0.1f, 0.1f, 1}, {6, 6});
    style(Label("CircleOutline", {0, 20}, 90)->gameObject()->AddComponent<CircleOutline>(), {0.1f, 0.4f, 0.1f, 1},
          {7, 7});
    auto* grad = Label("GradientST", {0, -160}, 90)->gameObject()->AddComponent<GradientST>();
    grad->StartColor = {1, 0.9f, 0.2f, 1};
    grad->EndColor = {0.9f, 0.2f, 0.1f, 1};
    // A gradient text with an outline after it: the effects run in component order.
    Text* both = Label("Gradient + Outline8", {0, -340}, 90);
    // Added before the outline on purpose: in the other order the gradient would also run over the
    // outline's copies and replace their black.
    both->gameObject()->AddComponent<GradientST>();
    style(both->gameObject()->AddComponent<Outline8>(), {0, 0, 0, 1}, {4, 4});
    Frames(1);
    // Compares the whole drawn frame, so a change to the texts, sizes, positions or background
    // colour also needs a new reference picture.
    rendercheck::ExpectMatchesReference("mesh_effects");
}

}  // namespace
