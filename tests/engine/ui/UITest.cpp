// UI: layout across window sizes, image fills and texts drawn offscreen, pointer
// routing (clicks by method name, blocking panels, drags), scroll views, sliders,
// toggles and the mesh-modification hook.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/RenderCheck.h"
#include "engine/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/core/Log.h"
#include "engine/ui/MeshEffect.h"
#include "engine/core/MethodArgument.h"
#include "engine/ui/Outline.h"
#include "engine/data/Prefabs.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/core/Tween.h"
#include "engine/ui/UIDrawHook.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/internal/UIEvents.h"

using namespace eng;
using rendercheck::Frame;
using rendercheck::Near;
using rendercheck::Str;

// A menu behaviour whose methods buttons call by name.
class UITestMenu : public Behaviour, public MethodArgumentReceiver {
    ROLLIVAN_COMPONENT(UITestMenu)
public:
    int plays = 0;
    std::string starName;
    bool InvokeMethod(const std::string& n) override {
        if (n == "PlayButton") return ++plays, true;
        return false;
    }
    std::vector<bool> autoAim;
    bool InvokeMethodWithArgument(const std::string& n, const MethodArgument& a) override {
        if (n == "OtoAimToggleDegerDegis" && a.kind == MethodArgument::Kind::Bool) return autoAim.push_back(a.boolValue), true;
        if (n != "StarClicked" || a.kind != MethodArgument::Kind::Object || !a.object) return false;
        starName = a.object->name;
        return true;
    }
};
ROLLIVAN_REGISTER(UITestMenu)

// Moves every vertex and paints it, so a drawn frame shows whether the hook ran.
class UITestShift : public MeshEffect {
    ROLLIVAN_COMPONENT(UITestShift)
public:
    Vec2 by{200, 0};
    int calls = 0;
    void ModifyMesh(std::vector<UIVertex>& verts) override {
        ++calls;
        for (auto& v : verts) {
            v.position += by;
            v.color = {0, 0, 255, 255};
        }
    }
};
ROLLIVAN_REGISTER(UITestShift)

// An on-screen control: held while a pointer is down on it.
class UITestHold : public Behaviour, public PointerHandler {
    ROLLIVAN_COMPONENT(UITestHold)
public:
    int held = 0, drags = 0;
    unsigned pointerEvents() const override { return Down | Up | Drag; }
    void OnPointerDown(const PointerEvent&) override { ++held; }
    void OnPointerUp(const PointerEvent&) override { --held; }
    void OnDrag(const PointerEvent&) override { ++drags; }
};
ROLLIVAN_REGISTER(UITestHold)

// Draws a green 100×100 square (canvas units) at its object's origin.
class UITestSquare : public Behaviour, public UIDrawHook {
    ROLLIVAN_COMPONENT(UITestSquare)
public:
    void DrawUI(const UIDrawContext& ctx) override {
        DrawItem item;
        Color32 c{0, 255, 0, uint8_t(255 * ctx.alpha)};
        Vec2 p[4] = {ctx.localToScreen.Apply({-50, -50}), ctx.localToScreen.Apply({50, -50}),
                     ctx.localToScreen.Apply({50, 50}), ctx.localToScreen.Apply({-50, 50})};
        for (int i : {0, 1, 2, 0, 2, 3}) item.vertices.push_back({{p[i].x, p[i].y}, c, {0, 0}});
        item.clip = ctx.clip;
        Renderer::Get().DrawNow(item);
    }
};
ROLLIVAN_REGISTER(UITestSquare)

namespace {

const SDL_Color kBackground{0, 0, 0, 255};
const SDL_Color kRed{255, 0, 0, 255};

class UITest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        if (!Renderer::Get().isOpen() || Renderer::Get().outputWidth() != 1280 || Renderer::Get().outputHeight() != 720)
            rendercheck::OpenOutput(1280, 720);
        CameraView::Main().background = {0, 0, 0, 1};
        UISystem::Install();
        UISystem::Get().SetScreenSizeOverride({0, 0});
        UISystem::Get().CancelPointers();
        canvas = scene().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }

    // An element under `parent`: anchors, pivot, anchored position and size delta.
    SceneObject* Element(const std::string& name, SceneObject* parent, Vec2 aMin = {0.5f, 0.5f}, Vec2 aMax = {0.5f, 0.5f},
                         Vec2 pivot = {0.5f, 0.5f}, Vec2 pos = {}, Vec2 size = {100, 100}) {
        SceneObject* o = scene().CreateObject(name, &parent->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = aMin, rt->anchorMax = aMax, rt->pivot = pivot, rt->sizeDelta = size;
        rt->setAnchoredPosition(pos);
        return o;
    }
    Image* Box(const std::string& name, SceneObject* parent, Vec2 pos, Vec2 size, Color c = Color::Red()) {
        SceneObject* o = Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
        auto* img = o->AddComponent<Image>();
        img->color = c;
        return img;
    }
    // Screen pixel of a reference-canvas point (1920×1080, origin at the centre, y up).
    Vec2 Screen(Vec2 canvasPoint) {
        Vec2 s = UISystem::Get().screenSize();
        float k = s.x / 1920.0f;
        return {s.x * 0.5f + canvasPoint.x * k, s.y * 0.5f - canvasPoint.y * k};
    }
    SDL_Color PixelAt(const Frame& f, Vec2 canvasPoint) {
        Vec2 p = Screen(canvasPoint);
        return f.At(int(p.x), int(p.y));
    }
    void Click(Vec2 canvasPoint) {
        UISystem::Get().PointerDown(0, Screen(canvasPoint));
        UISystem::Get().PointerUp(0, Screen(canvasPoint));
    }

    SceneObject* canvas = nullptr;
};

// Element corners as fractions of the output, for comparing window sizes.
std::vector<Vec2> RelativeCorners(RectTransform* rt) {
    Vec2 c[4];
    rt->GetScreenCorners(c);
    Vec2 s = UISystem::Get().screenSize();
    std::vector<Vec2> out;
    for (auto& p : c) out.push_back({p.x / s.x, p.y / s.y});
    return out;
}

}  // namespace

TEST_F(UITest, LayoutLandsAtTheSameRelativePlacesAtTwoWindowSizes) {
    struct Case { const char* name; Vec2 aMin, aMax, pivot, pos, size; };
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-50, -50}, {200, 100}},
        {"bottom left, pivot low", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {300, 120}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -60}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 150}},
    };
    for (const Case& c : cases) {
        SceneObject* o = Element(c.name, canvas, c.aMin, c.aMax, c.pivot, c.pos, c.size);
        auto* rt = o->GetComponent<RectTransform>();
        UISystem::Get().SetScreenSizeOverride({1280, 720});
        canvas->GetComponent<Canvas>()->SyncTransform();
        auto small = RelativeCorners(rt);
        UISystem::Get().SetScreenSizeOverride({2560, 1440});
        canvas->GetComponent<Canvas>()->SyncTransform();
        auto big = RelativeCorners(rt);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(small[i].x, big[i].x, 1e-4f) << c.name << " corner " << i;
            EXPECT_NEAR(small[i].y, big[i].y, 1e-4f) << c.name << " corner " << i;
        }
    }
    // The top-right box at 1280×720: 2/3 scale, 50 reference px in from the corner.
    UISystem::Get().SetScreenSizeOverride({1280, 720});
    auto* rt = canvas->transform().Find("top right corner")->gameObject()->GetComponent<RectTransform>();
    Vec2 c[4];
    rt->GetScreenCorners(c);
    EXPECT_NEAR(c[2].x, 1280 - 50 * 2.0f / 3, 1e-3f);  // upper right
    EXPECT_NEAR(c[2].y, 50 * 2.0f / 3, 1e-3f);
    EXPECT_NEAR(c[0].x, 1280 - 250 * 2.0f / 3, 1e-3f);  // lower left
}

TEST_F(UITest, CanvasScaleMatchesWidthAndHeightOnALogScale) {
    auto* cv = canvas->GetComponent<Canvas>();
    UISystem::Get().SetScreenSizeOverride({1920, 1080});
    EXPECT_FLOAT_EQ(cv->scaleFactor(), 1);
    // A 4:3 output: width says 1280/1920, height says 960/1080; halfway between on a log scale.
    UISystem::Get().SetScreenSizeOverride({1280, 960});
    EXPECT_NEAR(cv->scaleFactor(), std::sqrt((1280.0f / 1920) * (960.0f / 1080)), 1e-5f);
    cv->matchWidthOrHeight = 0;
    EXPECT_NEAR(cv->scaleFactor(), 1280.0f / 1920, 1e-5f);
    EXPECT_NEAR(cv->size().x, 1920, 1e-2f);
}

TEST_F(UITest, TransformMovesAndAnchoredPositionStayInStep) {
    SceneObject* o = Element("Panel", canvas, {0, 1}, {0, 1}, {0, 1}, {20, -30}, {400, 300});
    auto* rt = o->GetComponent<RectTransform>();
    // Anchored to the top-left of a 1920×1080 canvas centred on the origin.
    EXPECT_EQ(o->transform().localPosition().xy(), Vec2(-960 + 20, 540 - 30));
    // A tween of the Transform's local position moves the panel's anchored position too.
    Transform* t = &o->transform();
    tween::To([t] { return t->localPosition(); }, [t](Vec3 p) { t->setLocalPosition(p); }, Vec3(-960 + 120, 540 - 30, 0), 0.5f);
    Frames(40);
    EXPECT_NEAR(rt->anchoredPosition().x, 120, 1e-3f);
    rt->setAnchoredPosition({0, 0});
    EXPECT_EQ(o->transform().localPosition().xy(), Vec2(-960, 540));
}

TEST_F(UITest, FillAmountsDrawTheRightPartOfTheImage) {
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        std::vector<Vec2> filled, empty;  // canvas offsets from the image centre (image is 400×400)
    };
    const Case cases[] = {
        {"horizontal half from the left", FillMethod::Horizontal, 0, true, 0.5f, {{-150, 0}, {-20, 150}}, {{20, 0}, {150, -150}}},
        {"horizontal quarter from the right", FillMethod::Horizontal, 1, true, 0.25f, {{120, 0}, {190, 0}}, {{80, 0}, {-150, 0}}},
        {"vertical half from the bottom", FillMethod::Vertical, 0, true, 0.5f, {{0, -150}, {150, -20}}, {{0, 20}, {-150, 150}}},
        {"radial quarter clockwise from the bottom", FillMethod::Radial360, 0, true, 0.25f, {{-100, -100}}, {{100, -100}, {-100, 100}, {100, 100}}},
        {"radial half clockwise from the bottom", FillMethod::Radial360, 0, true, 0.5f, {{-100, -100}, {-100, 100}}, {{100, -100}, {100, 100}}},
        {"radial three quarters anticlockwise from the top", FillMethod::Radial360, 2, false, 0.75f,
         {{-100, 100}, {-100, -100}, {100, -100}}, {{100, 100}}},
        {"radial one eighth clockwise from the right", FillMethod::Radial360, 1, true, 0.125f, {{150, -60}}, {{150, 60}, {60, -150}}},
        {"nothing at zero", FillMethod::Radial360, 0, true, 0.0f, {}, {{-100, -100}, {100, 100}}},
        {"all above one", FillMethod::Horizontal, 0, true, 1.5f, {{-190, 0}, {190, 0}}, {}},
    };
    Image* img = Box("Fill", canvas, {0, 0}, {400, 400});
    img->imageType = ImageType::Filled;
    for (const Case& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        img->fillAmount = c.amount;
        Frames(1);
        Frame f;
        for (Vec2 p : c.filled) EXPECT_TRUE(Near(PixelAt(f, p), kRed)) << c.name << " at " << p.x << "," << p.y << " is " << Str(PixelAt(f, p));
        for (Vec2 p : c.empty) EXPECT_TRUE(Near(PixelAt(f, p), kBackground)) << c.name << " at " << p.x << "," << p.y << " is " << Str(PixelAt(f, p));
    }
}

TEST_F(UITest, ButtonBoundInDataCallsItsMethodByName) {
    scene().Destroy(canvas);
    Frames(1);
    SceneObject* root = scene().Instantiate(std::string(ROLLIVAN_FIXTURE_DIR) + "/ui/menu.json", {0, 0, 0});
    ASSERT_NE(root, nullptr);
    Frames(1);
    auto* menu = root->transform().Find("Menu")->gameObject()->GetComponent<UITestMenu>();
    auto* play = root->transform().Find("Play")->gameObject()->GetComponent<Button>();
    ASSERT_TRUE(menu && play);
    int listened = 0;
    play->onClick.AddListener([&] { ++listened; });

    // Play sits 100 px in from the lower-left corner, 300×120 (reference pixels).
    Vec2 playCentre{-960 + 250, -540 + 160};
    Click(playCentre);
    EXPECT_EQ(menu->plays, 1);
    EXPECT_EQ(listened, 1);

    // Pressed on the button, released off it: no click.
    UISystem::Get().PointerDown(0, Screen(playCentre));
    UISystem::Get().PointerUp(0, Screen({0, 0}));
    EXPECT_EQ(menu->plays, 1);

    // Not interactable, on the button or through a canvas group: no click, and the dim look.
    play->interactable = false;
    Click(playCentre);
    Frames(1);
    EXPECT_EQ(menu->plays, 1);
    EXPECT_EQ(play->graphic()->tint, play->disabledColor);
    play->interactable = true;
    root->AddComponent<CanvasGroup>()->interactable = false;
    Click(playCentre);
    EXPECT_EQ(menu->plays, 1);
    root->GetComponent<CanvasGroup>()->interactable = true;
    Click(playCentre);
    EXPECT_EQ(menu->plays, 2);

    // A call with an object argument; a call to an unknown method logs and the rest still run.
    std::vector<std::string> lines;
    SetLogSink([&](const std::string& l) { lines.push_back(l); });
    Click({960 - 250, -540 + 160});
    SetLogSink({});
    EXPECT_EQ(menu->starName, "Rate");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("NoSuchMethod"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("Rate"), std::string::npos) << lines[0];
}

TEST_F(UITest, ARaycastTargetInFrontSwallowsThePress) {
    struct Case { const char* name; bool raycastTarget; bool groupBlocks; bool expectClick; };
    const Case cases[] = {
        {"blocking panel", true, true, false},
        {"panel that is not a raycast target", false, true, true},
        {"panel in a group that lets pointers through", true, false, true},
    };
    Image* target = Box("Button", canvas, {0, 0}, {200, 100});
    auto* button = target->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    for (const Case& c : cases) {
        // A full-screen loading panel drawn after (in front of) the button.
        SceneObject* panel = Element("Loading", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0});
        auto* img = panel->AddComponent<Image>();
        img->color = Color::Clear();
        img->raycastTarget = c.raycastTarget;
        panel->AddComponent<CanvasGroup>()->blocksRaycasts = c.groupBlocks;
        clicks = 0;
        Click({0, 0});
        EXPECT_EQ(clicks, c.expectClick ? 1 : 0) << c.name;
        EXPECT_EQ(UISystem::Get().IsPointerOverUI(Screen({0, 0})), true) << c.name;
        scene().Destroy(panel);
        Frames(1);
    }
    // A panel shrunk to nothing (scale 0, waiting to pop in) catches nothing.
    SceneObject* popup = Element("Popup", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0});
    popup->AddComponent<Image>();
    popup->transform().setLocalScale({0, 0, 1});
    clicks = 0;
    Click({0, 0});
    EXPECT_EQ(clicks, 1);
    // Nothing under the pointer at all.
    EXPECT_FALSE(UISystem::Get().IsPointerOverUI(Screen({700, 400})));
}

TEST_F(UITest, LaterCanvasesAreInFrontOfEarlierOnesBySortingOrder) {
    Image* low = Box("Low", canvas, {0, 0}, {300, 300}, Color::Red());
    SceneObject* top = scene().CreateObject("Top");
    top->AddComponent<Canvas>()->sortingOrder = 10;
    Image* high = Box("High", top, {0, 0}, {300, 300}, {0, 1, 0, 1});
    Frames(1);
    EXPECT_TRUE(Near(PixelAt(Frame(), {0, 0}), {0, 255, 0, 255}));
    EXPECT_EQ(UISystem::Get().Raycast(Screen({0, 0})).graphic, high);
    top->GetComponent<Canvas>()->sortingOrder = -1;
    Frames(1);
    EXPECT_TRUE(Near(PixelAt(Frame(), {0, 0}), kRed));
    EXPECT_EQ(UISystem::Get().Raycast(Screen({0, 0})).graphic, low);
}

TEST_F(UITest, ScrollViewClipsItsContentAndScrollsByDrag) {
    SceneObject* view = Element("View", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    view->AddComponent<Image>()->color = {0, 0, 0, 0};
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = ScrollMovement::Clamped;
    scroll->inertia = false;
    SceneObject* content = Element("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000});
    scroll->content = content->GetComponent<RectTransform>();
    int clicks = 0;
    for (int i = 0; i < 10; ++i) {
        SceneObject* row = Element("Row" + std::to_string(i), content, {0, 1}, {1, 1}, {0.5f, 1}, {0, -100.0f * i}, {-20, 90});
        row->AddComponent<Image>()->color = i % 2 ? Color{0, 1, 0, 1} : Color::Red();
        row->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    }
    Frames(1);
    // Rows 0 and 1 show; row 2 sits below the viewport and is clipped away.
    {
        Frame f;
        EXPECT_TRUE(Near(PixelAt(f, {0, 55}), kRed));
        EXPECT_TRUE(Near(PixelAt(f, {0, -45}), {0, 255, 0, 255}));
        EXPECT_TRUE(Near(PixelAt(f, {0, -130}), kBackground)) << Str(PixelAt(f, {0, -130}));
        EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    }
    // Nor does a clipped row take presses.
    Click({0, -130});
    EXPECT_EQ(clicks, 0);

    // Drag up by 300 reference px, starting on a row: the list scrolls, the row is not clicked.
    UISystem& ui = UISystem::Get();
    ui.PointerDown(0, Screen({0, -50}));
    for (int k = 1; k <= 10; ++k) ui.PointerMove(0, Screen({0, -50 + 30.0f * k}));
    ui.PointerUp(0, Screen({0, 250}));
    Frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(scroll->content->anchoredPosition().y, 300, 0.5f);
    EXPECT_TRUE(Near(PixelAt(Frame(), {0, 55}), {0, 255, 0, 255}));  // row 3 at the top now
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 300.0f / 800, 1e-3f);

    // Clamped: a long drag stops with the last row at the bottom of the view.
    ui.PointerDown(0, Screen({0, -90}));
    for (int k = 1; k <= 40; ++k) ui.PointerMove(0, Screen({0, -90 + 50.0f * k}));
    ui.PointerUp(0, Screen({0, 1910}));
    Frames(1);
    EXPECT_NEAR(scroll->content->anchoredPosition().y, 800, 0.5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-3f);

    scroll->setVerticalNormalizedPosition(1);
    EXPECT_NEAR(scroll->content->anchoredPosition().y, 0, 0.5f);
    // A click without moving still reaches the row.
    Click({0, 55});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, ScrollViewWithNothingToScrollReadsZero) {
    SceneObject* view = Element("View", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    auto* scroll = view->AddComponent<ScrollRect>();
    SceneObject* content = Element("Content", view, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100});
    scroll->content = content->GetComponent<RectTransform>();
    Vec2 n = scroll->normalizedPosition();
    EXPECT_EQ(n, Vec2(0, 0));
    scroll->setNormalizedPosition({0.5f, 0.5f});  // no scrollable range: no move, no NaN
    EXPECT_EQ(scroll->content->anchoredPosition(), Vec2(0, 0));
    Frames(3);
    EXPECT_FALSE(std::isnan(scroll->content->anchoredPosition().y));
}

TEST_F(UITest, SliderFollowsThePointerAndNotifiesChanges) {
    SceneObject* s = Element("Volume", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40});
    s->AddComponent<Image>()->color = {0.2f, 0.2f, 0.2f, 1};
    SceneObject* area = Element("Fill Area", s, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0});
    SceneObject* fill = Element("Fill", area, {0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {0, 0});
    fill->AddComponent<Image>()->color = Color::Red();
    auto* slider = s->AddComponent<Slider>();
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->minValue = -80, slider->maxValue = 0;
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    UISystem::Get().PointerDown(0, Screen({100, 0}));  // three quarters along
    UISystem::Get().PointerUp(0, Screen({100, 0}));
    EXPECT_NEAR(slider->value, -20, 1e-3f);
    ASSERT_EQ(seen.size(), 1u);
    Frames(1);
    EXPECT_TRUE(Near(PixelAt(Frame(), {90, 0}), kRed));
    EXPECT_TRUE(Near(PixelAt(Frame(), {110, 0}), {51, 51, 51, 255}));

    slider->setValue(5);  // clamped to the top of the range
    EXPECT_EQ(slider->value, 0);
    slider->setValue(0);  // no change, no event
    EXPECT_EQ(seen.size(), 2u);
    slider->SetValueWithoutNotify(-40);
    EXPECT_EQ(seen.size(), 2u);
    slider->value = -60;  // written directly: notified at the next late update
    Frames(1);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.back(), -60);
    slider->wholeNumbers = true;
    slider->setValue(-12.6f);
    EXPECT_EQ(slider->value, -13);
}

TEST_F(UITest, ToggleFlipsOnClickAndShowsItsMark) {
    Image* bg = Box("Music", canvas, {0, 0}, {100, 100}, {0.3f, 0.3f, 0.3f, 1});
    Image* mark = Box("Checkmark", bg->gameObject(), {0, 0}, {60, 60});
    mark->raycastTarget = false;
    auto* toggle = bg->gameObject()->AddComponent<Toggle>();
    toggle->graphic = mark;
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    Frames(1);
    EXPECT_TRUE(Near(PixelAt(Frame(), {0, 0}), kRed));
    Click({0, 0});
    Frames(1);
    EXPECT_FALSE(toggle->isOn);
    EXPECT_EQ(seen, std::vector<bool>{false});
    EXPECT_TRUE(Near(PixelAt(Frame(), {0, 0}), {77, 77, 77, 255})) << Str(PixelAt(Frame(), {0, 0}));
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(seen.size(), 1u);

    // Bound in data with the toggle's own new state passed along.
    auto* settings = canvas->AddComponent<UITestMenu>();
    PersistentCall call;
    call.target = canvas;
    call.method = "OtoAimToggleDegerDegis";
    call.mode = CallMode::Dynamic;
    toggle->onValueChanged.persistentCalls.push_back(call);
    Click({0, 0});
    Click({0, 0});
    EXPECT_EQ(settings->autoAim, (std::vector<bool>{false, true}));
}

TEST_F(UITest, MeshEffectsEditTheVerticesBeforeDrawing) {
    Image* img = Box("Box", canvas, {-300, 0}, {100, 100});
    Frames(1);
    EXPECT_TRUE(Near(PixelAt(Frame(), {-300, 0}), kRed));
    auto* shift = img->gameObject()->AddComponent<UITestShift>();
    Frames(1);
    {
        Frame f;
        EXPECT_TRUE(Near(PixelAt(f, {-300, 0}), kBackground));
        EXPECT_TRUE(Near(PixelAt(f, {-100, 0}), {0, 0, 255, 255})) << Str(PixelAt(f, {-100, 0}));
    }
    // Steady frames reuse the built mesh; disabling the effect rebuilds without it.
    int calls = shift->calls;
    Frames(3);
    EXPECT_EQ(shift->calls, calls);
    shift->setEnabled(false);
    Frames(1);
    EXPECT_TRUE(Near(PixelAt(Frame(), {-300, 0}), kRed));

    // The built-in outline: four shadow copies, the original vertices last.
    shift->setEnabled(false);
    auto* outline = img->gameObject()->AddComponent<Outline>();
    outline->effectColor = {0, 0, 0, 1};
    outline->effectDistance = {3, 3};
    const auto& mesh = img->mesh(1);
    ASSERT_EQ(mesh.size(), 6u * 5);
    for (size_t i = 24; i < 30; ++i) EXPECT_EQ(mesh[i].color, Color32(255, 0, 0, 255));
    for (size_t i = 0; i < 24; ++i) EXPECT_EQ(mesh[i].color, Color32(0, 0, 0, 255));
}

TEST_F(UITest, RichTextColourTagsColourTheirParts) {
    struct Case { const char* in; std::string plain; std::vector<Color32> colours; };
    const Color32 w{255, 255, 255, 255};
    const Case cases[] = {
        {"<color=#FF0000>ab</color>c", "abc", {{255, 0, 0}, {255, 0, 0}, w}},
        {"<color=#FFFFDE>a<color=#FFE01A>b<color=#FF3737>c", "abc", {{255, 255, 222}, {255, 224, 26}, {255, 55, 55}}},
        {"<color=#00ff0080>a</color>", "a", {{0, 255, 0, 128}}},
        {"<b>a</b><color=red>b</color>", "ab", {w, {255, 0, 0}}},
        {"1 < 2 <notatag>", "1 < 2 <notatag>", std::vector<Color32>(15, w)},
        {"<color=#12>x</color>", "<color=#12>x", std::vector<Color32>(12, w)},
    };
    for (const Case& c : cases) {
        auto chars = Text::Parse(c.in, true, w);
        std::string plain;
        for (auto& ch : chars) plain += char(ch.cp);
        EXPECT_EQ(plain, c.plain) << c.in;
        ASSERT_EQ(chars.size(), c.colours.size()) << c.in;
        for (size_t i = 0; i < chars.size(); ++i) EXPECT_EQ(chars[i].color, c.colours[i]) << c.in << " char " << i;
    }
    // Non-ASCII letters decode as one code point each (the heart of the rating prompt).
    auto heart = Text::Parse("\xE2\x99\xA5", true, w);
    ASSERT_EQ(heart.size(), 1u);
    EXPECT_EQ(heart[0].cp, U'\u2665');

    // Drawn: a red word on the left, a green one on the right.
    SceneObject* o = Element("Label", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1600, 200});
    auto* t = o->AddComponent<Text>();
    t->text = "<color=#FF0000>HHHHHH</color> <color=#00FF00>HHHHHH</color>";
    t->fontSize = 120;
    t->alignment = TextAnchor::MiddleCenter;
    Frames(1);
    Frame f;
    int red = 0, green = 0, redOnRight = 0;
    Vec2 lo = Screen({-800, 100}), hi = Screen({800, -100});
    for (int y = int(lo.y); y < int(hi.y); y += 2)
        for (int x = int(lo.x); x < int(hi.x); x += 2) {
            SDL_Color p = f.At(x, y);
            bool isRed = p.r > 200 && p.g < 60, isGreen = p.g > 200 && p.r < 60;
            red += isRed, green += isGreen;
            redOnRight += isRed && x > 640;
        }
    EXPECT_GT(red, 200);
    EXPECT_GT(green, 200);
    EXPECT_EQ(redOnRight, 0);
}

TEST_F(UITest, TextWrapsAlignsAndFallsBackForMissingGlyphsAndFonts) {
    SceneObject* o = Element("Label", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 400});
    auto* t = o->AddComponent<Text>();
    t->fontSize = 40;
    t->text = "one two three four";
    auto bounds = [&] {
        const auto& m = t->mesh(1);
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (auto& v : m) lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)}, hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
        return std::make_pair(lo, hi);
    };
    auto [lo, hi] = bounds();
    EXPECT_LE(hi.x, 150.5f);          // wrapped inside the 300-wide rect
    EXPECT_GE(lo.x, -150.5f);
    EXPECT_LT(lo.y, 200 - 2 * 40);    // onto more than one line
    EXPECT_GT(hi.y, 200 - 45);        // starting at the top (UpperLeft)
    t->alignment = TextAnchor::LowerRight;
    auto [lo2, hi2] = bounds();
    EXPECT_LT(lo2.y, -200 + 15);
    EXPECT_GT(hi2.x, 150 - 15);

    // The heart is not in the UI font: it comes from the fallback font.
    t->text = "\xE2\x99\xA5";
    EXPECT_EQ(t->mesh(1).size(), 6u);

    std::vector<std::string> lines;
    SetLogSink([&](const std::string& l) { lines.push_back(l); });
    t->font = {"fonts/NoSuchFont.ttf"};
    t->text = "ok";
    EXPECT_EQ(t->mesh(1).size(), 12u);
    SetLogSink({});
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("fonts/NoSuchFont.ttf"), std::string::npos);
}

TEST_F(UITest, BestFitShrinksTextUntilItFits) {
    SceneObject* o = Element("Label", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 60});
    auto* t = o->AddComponent<Text>();
    t->text = "A rather long caption";
    t->bestFit = true;
    t->resizeTextMinSize = 8;
    t->resizeTextMaxSize = 80;
    t->mesh(1);
    EXPECT_LT(t->usedFontSize(), 40);
    EXPECT_GE(t->usedFontSize(), 8);
    t->text = "A";
    t->mesh(1);
    EXPECT_GT(t->usedFontSize(), 40);
    // One long word: shrunk until it fits on its line whole, rather than cut in two.
    t->text = "BUTTON";
    o->GetComponent<RectTransform>()->sizeDelta = {200, 120};  // room for two short lines
    const auto& m = t->mesh(1);
    float lowest = 1e9f, highest = -1e9f;
    for (auto& v : m) lowest = std::min(lowest, v.position.y), highest = std::max(highest, v.position.y);
    EXPECT_LT(highest - lowest, t->usedFontSize() * 1.3f) << "one line";
    EXPECT_LT(t->usedFontSize(), 60);
}

TEST_F(UITest, TouchAndMouseEventsPressButtons) {
    Image* img = Box("Button", canvas, {0, 0}, {200, 100});
    int clicks = 0;
    img->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    UISystem& ui = UISystem::Get();
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 1, e.tfinger.fingerId = 7, e.tfinger.x = 0.5f, e.tfinger.y = 0.5f;
    EXPECT_TRUE(ui::HandleEvent(e));
    e.type = SDL_FINGERUP;
    ui::HandleEvent(e);
    EXPECT_EQ(clicks, 1);
    // SDL's mouse copy of a touch must not press a second time.
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.which = SDL_TOUCH_MOUSEID, m.button.button = SDL_BUTTON_LEFT, m.button.x = 640, m.button.y = 360;
    EXPECT_FALSE(ui::HandleEvent(m));
    m.button.which = 0;
    ui::HandleEvent(m);
    m.type = SDL_MOUSEBUTTONUP;
    ui::HandleEvent(m);
    EXPECT_EQ(clicks, 2);
    // A scripted tap at the reference centre.
    ui.Tap({960, 540});
    EXPECT_EQ(clicks, 3);
}

TEST_F(UITest, ShippedTemplatesLoadWithTheirReferences) {
    for (const char* name : {"Canvas", "Button", "IconButton", "Label", "Panel", "Blocker", "Slider", "Toggle", "ScrollView"}) {
        std::string err;
        EXPECT_NE(Prefabs::Get(std::string("prefabs/ui/") + name + ".json", &err), nullptr) << name << ": " << err;
    }
    SceneObject* slider = scene().Instantiate("prefabs/ui/Slider.json", {0, 0, 0}, 0, &canvas->transform());
    SceneObject* toggle = scene().Instantiate("prefabs/ui/Toggle.json", {0, 0, 0}, 0, &canvas->transform());
    SceneObject* view = scene().Instantiate("prefabs/ui/ScrollView.json", {0, 0, 0}, 0, &canvas->transform());
    ASSERT_TRUE(slider && toggle && view);
    // References inside a template point at the copy's own children.
    auto* s = slider->GetComponent<Slider>();
    EXPECT_EQ(s->fillRect.get(), slider->transform().Find("Fill Area/Fill")->gameObject()->GetComponent<RectTransform>());
    EXPECT_EQ(toggle->GetComponent<Toggle>()->graphic.get(),
              toggle->transform().Find("On")->gameObject()->GetComponent<Image>());
    EXPECT_EQ(view->GetComponent<ScrollRect>()->content.get(),
              view->transform().Find("Viewport/Content")->gameObject()->GetComponent<RectTransform>());
    s->setValue(0.25f);
    EXPECT_FLOAT_EQ(s->fillRect->anchorMax.x, 0.25f);
}

// A checked-in picture of a star at radial fill 0.5, a bar at horizontal fill 0.5 and an
// outlined two-colour caption (ROLLIVAN_UPDATE_REFERENCES=1 rewrites it; look before
// checking it in).
TEST_F(UITest, FillsAndTextMatchTheReferencePicture) {
    SceneObject* star = Element("Star", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-400, 150}, {360, 360});
    auto* s = star->AddComponent<Image>();
    s->sprite = {"art/ui/star_full.svg"};
    s->preserveAspect = true;
    s->imageType = ImageType::Filled;
    s->fillMethod = FillMethod::Radial360;
    s->fillAmount = 0.5f;
    Image* frame = Box("Bar", canvas, {300, 150}, {700, 80}, {0.25f, 0.25f, 0.3f, 1});
    Image* fill = Box("Fill", frame->gameObject(), {0, 0}, {680, 60}, {0.2f, 0.8f, 0.3f, 1});
    fill->imageType = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 0.5f;
    SceneObject* label = Element("Caption", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -250}, {1600, 200});
    auto* t = label->AddComponent<Text>();
    t->text = "LEVEL <color=#FFE01A>12</color> \xE2\x99\xA5";
    t->fontSize = 110;
    t->alignment = TextAnchor::MiddleCenter;
    auto* outline = label->AddComponent<Outline>();
    outline->effectColor = {0.6f, 0.1f, 0.1f, 1};
    outline->effectDistance = {4, 4};
    Frames(1);
    rendercheck::ExpectMatchesReference("ui_fill_text");
}

TEST_F(UITest, ACopyPlacedAtAWorldPositionStaysThereAndOneWithoutKeepsItsLayout) {
    // UI world positions are screen pixels (y up): a coin icon flies from a marker.
    SceneObject* marker = Element("Marker", canvas, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-300, -200}, {10, 10});
    Frames(1);
    Vec3 at = marker->transform().position();
    SceneObject* icon = scene().Instantiate("prefabs/ui/IconButton.json", at, 0, &canvas->transform());
    ASSERT_NE(icon, nullptr);
    Frames(1);
    auto* rt = icon->GetComponent<RectTransform>();
    Vec2 expect = marker->GetComponent<RectTransform>()->LocalToScreen().Apply({0, 0});
    Vec2 got = rt->LocalToScreen().Apply({0, 0});
    EXPECT_NEAR(got.x, expect.x, 0.01f);
    EXPECT_NEAR(got.y, expect.y, 0.01f);
    EXPECT_NEAR(rt->anchoredPosition().x, 960 - 300, 0.01f);  // centre anchors: offset from the centre
    // Its icon child kept the template's layout inside it.
    EXPECT_EQ(icon->transform().Find("Icon")->gameObject()->GetComponent<RectTransform>()->anchoredPosition(), Vec2(0, 0));

    const SceneObject* proto = Prefabs::Get("prefabs/ui/IconButton.json");
    ASSERT_NE(proto, nullptr);
    SceneObject* plain = scene().Instantiate(*proto, &canvas->transform());
    Frames(1);
    EXPECT_EQ(plain->GetComponent<RectTransform>()->anchoredPosition(), Vec2(0, 0));
}

TEST_F(UITest, CanvasGroupAlphaFadesItsWholeBranch) {
    SceneObject* panel = Element("Panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400});
    auto* group = panel->AddComponent<CanvasGroup>();
    Box("Inner", panel, {0, 0}, {200, 200});
    Image* outside = Box("Outside", canvas, {500, 0}, {100, 100});
    group->alpha = 0.5f;
    Frames(1);
    {
        Frame f;
        EXPECT_TRUE(Near(PixelAt(f, {0, 0}), {128, 0, 0, 255}, 3)) << Str(PixelAt(f, {0, 0}));
        EXPECT_TRUE(Near(PixelAt(f, {500, 0}), kRed));  // not below the group
    }
    // Nested groups multiply; alpha 0 hides the branch but it still takes presses.
    Box("Deeper", panel, {-200, 0}, {100, 100})->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Frames(1);
    EXPECT_TRUE(Near(PixelAt(Frame(), {-200, 0}), {64, 0, 0, 255}, 3));
    group->alpha = 0;
    Frames(1);
    EXPECT_TRUE(Near(PixelAt(Frame(), {0, 0}), kBackground));
    EXPECT_EQ(UISystem::Get().Raycast(Screen({0, 0})).object, canvas->transform().Find("Panel/Inner")->gameObject());
    (void)outside;
}

TEST_F(UITest, SlicedImagesKeepTheirCornersAndStretchTheMiddle) {
    // The green pill is 320×120 in its own pixels; 60-pixel corners keep its round ends.
    Image* pill = Box("Pill", canvas, {0, 0}, {900, 160});
    pill->color = Color::White();
    pill->sprite = {"art/ui/button_pill_green.svg"};
    pill->imageType = ImageType::Sliced;
    pill->sliceBorder = 60;
    const auto& m = pill->mesh(1);
    ASSERT_EQ(m.size(), 9u * 6);
    // The lower-left corner quad: 60 canvas units square, the sprite's first 60 pixels.
    EXPECT_EQ(m[0].position, Vec2(-450, -80));
    EXPECT_EQ(m[2].position, Vec2(-390, -20));
    EXPECT_NEAR(m[2].uv.x, 60.0f / 320, 1e-6f);
    EXPECT_NEAR(m[2].uv.y, 0.5f, 1e-6f);
    // Smaller than its corners: the corners shrink to meet in the middle.
    pill->gameObject()->GetComponent<RectTransform>()->sizeDelta = {80, 160};
    const auto& small = pill->mesh(1);
    for (auto& v : small) EXPECT_LE(std::fabs(v.position.x), 40.0f);
    Frames(1);
    EXPECT_TRUE(Near(PixelAt(Frame(), {0, 0}), {98, 193, 52, 255}, 40)) << Str(PixelAt(Frame(), {0, 0}));
}

TEST_F(UITest, TextStillDrawsAfterTheRendererReopens) {
    SceneObject* o = Element("Label", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1200, 300});
    auto* t = o->AddComponent<Text>();
    t->text = "HHHH";
    t->fontSize = 200;
    t->alignment = TextAnchor::MiddleCenter;
    auto whitePixels = [&] {
        Frame f;
        int n = 0;
        for (int y = 0; y < f.s->h; y += 2)
            for (int x = 0; x < f.s->w; x += 2) n += f.At(x, y).r > 200;
        return n;
    };
    Frames(1);
    int before = whitePixels();
    EXPECT_GT(before, 1000);
    // A new output (window recreated, tests resizing): the glyph atlas is made again.
    rendercheck::OpenOutput(1280, 720);
    CameraView::Main().background = {0, 0, 0, 1};
    Frames(1);
    EXPECT_NEAR(whitePixels(), before, before * 0.02);
}

TEST_F(UITest, ACanvasBelowAPlainObjectStillPutsUIWorldPositionsInScreenPixels) {
    SceneObject* manager = scene().CreateObject("LoadingManager");
    manager->transform().setLocalPosition({100, 50, 0});
    manager->transform().setLocalScale({2, 2, 1});
    SceneObject* c = scene().CreateObject("Canvas", &manager->transform());
    c->AddComponent<Canvas>();
    SceneObject* e = Element("Corner", c, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-96, -54}, {10, 10});
    Frames(1);
    // 1280×720: the element's centre is 64 px in from the right and 36 px down from the top.
    Vec3 p = e->transform().position();
    EXPECT_NEAR(p.x, 1280 - 64, 0.01f);
    EXPECT_NEAR(p.y, 720 - 36, 0.01f);
    Vec2 screen = e->GetComponent<RectTransform>()->LocalToScreen().Apply({0, 0});
    EXPECT_NEAR(screen.x, 1280 - 64, 0.01f);
    EXPECT_NEAR(screen.y, 36, 0.01f);
}

TEST_F(UITest, PreserveAspectFitsTheSpriteCentredInItsRect) {
    Image* img = Box("Square", canvas, {0, 0}, {400, 200}, Color::White());
    img->sprite = {std::string(ROLLIVAN_FIXTURE_DIR) + "/render/square_red.svg"};
    img->preserveAspect = true;
    UIRect r = img->DrawnRect();
    EXPECT_EQ(r.size, Vec2(200, 200));
    EXPECT_EQ(r.min, Vec2(-100, -100));
    Frames(1);
    Frame f;
    EXPECT_TRUE(Near(PixelAt(f, {0, 0}), {224, 32, 32, 255})) << Str(PixelAt(f, {0, 0}));
    EXPECT_TRUE(Near(PixelAt(f, {-150, 0}), kBackground));  // the rect's sides stay empty
    img->preserveAspect = false;
    Frames(1);
    EXPECT_TRUE(Near(PixelAt(Frame(), {-150, 0}), {224, 32, 32, 255}));
}

TEST_F(UITest, ElasticScrollSpringsBackAndInertiaGlidesOn) {
    SceneObject* view = Element("View", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    view->AddComponent<Image>()->color = Color::Clear();
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    SceneObject* content = Element("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000});
    scroll->content = content->GetComponent<RectTransform>();
    RectTransform* c = scroll->content.get();
    UISystem& ui = UISystem::Get();

    // Pulled down past the top by 300: it follows less than the finger, then springs back.
    ui.PointerDown(0, Screen({0, 50}));
    for (int k = 1; k <= 10; ++k) {
        ui.PointerMove(0, Screen({0, 50 - 30.0f * k}));
        Frames(1);
    }
    float pulled = c->anchoredPosition().y;
    EXPECT_LT(pulled, -60) << pulled;  // about 90 for a 300 pull of a 200-high view
    EXPECT_GT(pulled, -300);
    ui.PointerUp(0, Screen({0, -250}));
    Frames(60);
    EXPECT_NEAR(c->anchoredPosition().y, 0, 0.5f);

    // A quick flick upwards keeps gliding after the release and slows to a stop.
    ui.PointerDown(0, Screen({0, -80}));
    for (int k = 1; k <= 4; ++k) {
        ui.PointerMove(0, Screen({0, -80 + 40.0f * k}));
        Frames(1);
    }
    ui.PointerUp(0, Screen({0, 80}));
    float released = c->anchoredPosition().y;
    Frames(10);
    float later = c->anchoredPosition().y;
    EXPECT_GT(later, released + 20) << released << " -> " << later;
    Frames(400);
    EXPECT_EQ(scroll->velocity(), Vec2(0, 0));
    EXPECT_LE(c->anchoredPosition().y, 800.5f);  // never left past the bottom end
}

TEST_F(UITest, LayoutGroupsPlaceRowsColumnsAndGrids) {
    // Upper-left corner of a child in its parent's space (y up), from its rect.
    auto corner = [](SceneObject* o) {
        auto* rt = o->GetComponent<RectTransform>();
        Vec2 lp = o->transform().localPosition().xy();
        return Vec2{lp.x + rt->rect().min.x, lp.y + rt->rect().max().y};
    };
    // A shop list: rows of different heights, the content grows to hold them.
    SceneObject* list = Element("List", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 0}, {600, 10});
    auto* v = list->AddComponent<VerticalLayoutGroup>();
    v->paddingTop = 20, v->paddingLeft = 10, v->spacing = 5, v->fitContent = true;
    v->childAlignment = TextAnchor::UpperCenter;
    SceneObject* a = Element("A", list, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100});
    SceneObject* hidden = Element("Hidden", list, {}, {}, {0.5f, 0.5f}, {}, {200, 300});
    hidden->SetActive(false);
    SceneObject* b = Element("B", list, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {}, {100, 50});
    v->ArrangeNow();
    EXPECT_FLOAT_EQ(list->GetComponent<RectTransform>()->size().y, 20 + 100 + 5 + 50);
    // The widest row (200) is centred in the 590-wide inner area: starts at 10 + 195.
    EXPECT_EQ(corner(a), Vec2(-300 + 10 + 195, -20));
    EXPECT_EQ(corner(b), Vec2(-300 + 10 + 195 + 50, -20 - 100 - 5));

    // A grid with as many columns as fit: 3 cells of 100 with 10 between in 340.
    SceneObject* grid = Element("Grid", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {340, 10});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->spacing = {10, 10}, g->fitContent = true;
    std::vector<SceneObject*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(Element("C" + std::to_string(i), grid, {}, {}, {0.5f, 0.5f}, {}, {30, 30}));
    Frames(1);  // laid out in the late update
    EXPECT_FLOAT_EQ(grid->GetComponent<RectTransform>()->size().y, 3 * 100 + 2 * 10);
    EXPECT_EQ(cells[4]->GetComponent<RectTransform>()->size(), Vec2(100, 100));
    EXPECT_EQ(corner(cells[4]), Vec2(110, -110));
    EXPECT_EQ(corner(cells[6]), Vec2(0, -220));

    // A row centred both ways in a fixed box.
    SceneObject* row = Element("Row", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {500, 200});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 20, h->childAlignment = TextAnchor::MiddleCenter;
    SceneObject* l = Element("L", row, {}, {}, {0.5f, 0.5f}, {}, {100, 100});
    SceneObject* r = Element("R", row, {}, {}, {0.5f, 0.5f}, {}, {100, 60});
    h->ArrangeNow();
    EXPECT_EQ(corner(l), Vec2(-250 + 140, 50));
    EXPECT_EQ(corner(r), Vec2(-250 + 140 + 120, 30));
}

TEST_F(UITest, RowsAddedToTheScrollViewTemplateScrollOverExactlyTheirLength) {
    SceneObject* view = scene().Instantiate(*Prefabs::Get("prefabs/ui/ScrollView.json"), &canvas->transform());
    auto* scroll = view->GetComponent<ScrollRect>();
    ASSERT_TRUE(scroll && scroll->content);
    for (int i = 0; i < 12; ++i) Element("Row" + std::to_string(i), scroll->content->gameObject(), {}, {}, {0.5f, 0.5f}, {}, {800, 100});
    Frames(2);
    // 20 + 12 rows of 100 + 11 gaps of 16 + 20.
    EXPECT_FLOAT_EQ(scroll->content->size().y, 20 + 1200 + 176 + 20);
    scroll->setVerticalNormalizedPosition(0);
    Frames(1);
    EXPECT_NEAR(scroll->content->anchoredPosition().y, 1416 - 600, 0.5f);
}

TEST_F(UITest, ARootCanvasWithItsOwnRectTransformStaysWhereTheCanvasPutsIt) {
    // A failure screen: a canvas whose own full-screen image blocks the level below.
    SceneObject* owner = scene().CreateObject("LevelManager");
    SceneObject* c = scene().CreateObject("ReviveFailedCanvas", &owner->transform());
    c->AddComponent<Canvas>()->sortingOrder = 3;
    c->AddComponent<RectTransform>();
    c->AddComponent<Image>()->color = {0, 0, 1, 1};
    Image* below = Box("Below", canvas, {0, 0}, {200, 200});
    below->gameObject()->AddComponent<Button>();
    Frames(1);
    EXPECT_EQ(c->transform().position().xy(), Vec2(640, 360));
    Frame f;
    EXPECT_TRUE(Near(PixelAt(f, {0, 0}), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(f, {900, 500}), {0, 0, 255, 255}));
    EXPECT_EQ(UISystem::Get().Raycast(Screen({0, 0})).object, c);
}

TEST_F(UITest, TwoFingersHoldTwoControlsAtOnce) {
    auto* left = Box("Left", canvas, {-600, -300}, {200, 200})->gameObject()->AddComponent<UITestHold>();
    auto* jump = Box("Jump", canvas, {600, -300}, {200, 200})->gameObject()->AddComponent<UITestHold>();
    UISystem& ui = UISystem::Get();
    ui.PointerDown(1, Screen({-600, -300}));
    ui.PointerDown(2, Screen({600, -300}));
    EXPECT_EQ(left->held, 1);
    EXPECT_EQ(jump->held, 1);
    // The first finger slides (a drag on its own control); the jump finger lifts.
    for (int k = 1; k <= 5; ++k) ui.PointerMove(1, Screen({-600 + 10.0f * k, -300}));
    ui.PointerUp(2, Screen({600, -300}));
    EXPECT_EQ(left->held, 1);
    EXPECT_EQ(jump->held, 0);
    EXPECT_GT(left->drags, 0);
    EXPECT_EQ(jump->drags, 0);
    // Released off the control: it still gets its release.
    ui.PointerUp(1, Screen({0, 0}));
    EXPECT_EQ(left->held, 0);
}

TEST_F(UITest, DrawHooksDrawAtTheirPlaceInTheCanvasOrder) {
    Image* panel = Box("Panel", canvas, {0, 0}, {400, 400}, {0.3f, 0.3f, 0.3f, 1});
    panel->gameObject()->AddComponent<UITestSquare>();
    Box("InFront", canvas, {50, 0}, {100, 100}, Color::Red());  // a later sibling covers part of it
    Frames(1);
    {
        Frame f;
        EXPECT_TRUE(Near(PixelAt(f, {-30, 0}), {0, 255, 0, 255})) << Str(PixelAt(f, {-30, 0}));  // over its own panel
        EXPECT_TRUE(Near(PixelAt(f, {30, 0}), kRed));                                             // under the sibling
        EXPECT_TRUE(Near(PixelAt(f, {-150, 0}), {77, 77, 77, 255}));
    }
    // Faded with its panel's group, and hidden under a canvas in front.
    panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Frames(1);
    EXPECT_TRUE(Near(PixelAt(Frame(), {-30, 0}), {19, 147, 19, 255}, 8)) << Str(PixelAt(Frame(), {-30, 0}));
    SceneObject* cover = scene().CreateObject("Cover");
    cover->AddComponent<Canvas>()->sortingOrder = 50;
    Box("Sheet", cover, {0, 0}, {600, 600}, {0, 0, 1, 1});
    Frames(1);
    EXPECT_TRUE(Near(PixelAt(Frame(), {-30, 0}), {0, 0, 255, 255}));
}

TEST_F(UITest, TogglesInAGroupAreOneChoice) {
    auto* group = canvas->AddComponent<ToggleGroup>();
    std::vector<Toggle*> t;
    std::vector<std::string> events;
    for (int i = 0; i < 3; ++i) {
        auto* tg = Box("Choice" + std::to_string(i), canvas, {-300.0f + 300 * i, 0}, {150, 150})->gameObject()->AddComponent<Toggle>();
        tg->group = group;
        tg->isOn = i == 0 || i == 2;  // two on in the scene: the first wins
        tg->onValueChanged.AddListener([&events, i](bool on) { events.push_back(std::to_string(i) + (on ? " on" : " off")); });
        t.push_back(tg);
    }
    Frames(1);
    EXPECT_TRUE(t[0]->isOn);
    EXPECT_FALSE(t[2]->isOn);
    Click({0, 0});  // the second
    EXPECT_EQ(events, (std::vector<std::string>{"1 on", "0 off"}));
    Click({0, 0});  // picked again: stays the choice
    EXPECT_TRUE(t[1]->isOn);
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{t[1]});
    group->allowSwitchOff = true;
    Click({0, 0});
    EXPECT_TRUE(group->ActiveToggles().empty());
}
