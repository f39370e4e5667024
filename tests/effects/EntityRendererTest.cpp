// A figure of several sprite pieces acting as one renderer: orders (flat and spread by
// depth), layers, hiding, shop masking, and which pieces a refresh collects.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/EntityRenderer.h"
#include "effects/SortingOrderUpdater.h"
#include "engine/render/Renderer.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteMask.h"
#include "engine/TestWorld.h"

using namespace eng;

namespace {

class EntityRendererTest : public WorldTest {
protected:
    // A ball-like figure: body on the root, an eye below it, a mouth under the eye
    // (inactive, as an expression that is off), and a shadow with no updater.
    struct Figure {
        SceneObject* root;
        SpriteRenderer *body, *eye, *mouth, *shadow;
        EntityRenderer* er;
    };
    Figure MakeFigure(bool depthOrder, bool withUpdaters = true) {
        Figure f{};
        f.root = scene().CreateObject("Ball");
        auto piece = [&](SceneObject* o, float z) {
            o->transform().setLocalPosition({0, 0, z});
            auto* r = o->AddComponent<SpriteRenderer>();
            r->sprite = {"art/props/coin.svg"};
            r->sortingOrder = 7;
            if (withUpdaters) o->AddComponent<SortingOrderUpdater>();
            return r;
        };
        f.body = piece(f.root, 0);
        SceneObject* eye = scene().CreateObject("Eye", &f.root->transform());
        f.eye = piece(eye, -0.01f);
        SceneObject* mouth = scene().CreateObject("Mouth", &eye->transform());
        f.mouth = piece(mouth, 0.02f);
        mouth->SetActive(false);
        SceneObject* shadow = scene().CreateObject("Shadow", &f.root->transform());
        shadow->transform().setLocalPosition({0, 0, 0.005f});
        f.shadow = shadow->AddComponent<SpriteRenderer>();
        f.er = f.root->AddComponent<EntityRenderer>();
        SetDepthOrder(f.er, depthOrder);
        f.er->RefreshRenders();  // as a template that has the flag set before it wakes
        return f;
    }
    static void SetDepthOrder(EntityRenderer* er, bool on) {
        // The flag is template data: set it the way a template does.
        const FieldInfo* fi = er->type().fields->Find("applyDepthZOrder");
        ASSERT_NE(fi, nullptr);
        *static_cast<bool*>(fi->access(er)) = on;
    }
};

TEST_F(EntityRendererTest, FlatOrderAndLayerReachEveryPieceInactiveOnesIncluded) {
    Figure f = MakeFigure(false, false);
    EXPECT_EQ(f.er->Renderers().size(), 4u) << "the inactive mouth is collected too";
    f.er->SortingOrder(51);
    for (SpriteRenderer* r : {f.body, f.eye, f.mouth, f.shadow}) EXPECT_EQ(r->sortingOrder, 51);
    EXPECT_EQ(f.er->SortingOrder(), 51);

    // A copy placed under a UI parent keeps its old layer until told otherwise, and
    // drives its own pieces, not the original's.
    SceneObject* panel = scene().CreateObject("Panel");
    SceneObject* copy = scene().Instantiate(*f.root, &panel->transform());
    auto* cer = copy->GetComponent<EntityRenderer>();
    cer->RefreshRenders();
    ASSERT_EQ(cer->Renderers().size(), 4u);
    for (auto& r : cer->Renderers()) {
        EXPECT_EQ(r->sortingLayerName, "Default");
        EXPECT_TRUE(r->gameObject()->transform().IsChildOf(&panel->transform()));
    }
    cer->SortingLayerName("UI");
    cer->SortingOrder(303);
    for (auto& r : cer->Renderers()) EXPECT_EQ(r->sortingLayerName, "UI");
    for (auto& r : cer->Renderers()) EXPECT_EQ(r->sortingOrder, 303);
    EXPECT_EQ(f.body->sortingLayerName, "Default");
    EXPECT_EQ(f.body->sortingOrder, 51);

    // Pieces added later join only at the next refresh.
    SceneObject* hat = scene().CreateObject("Hat", &f.root->transform());
    auto* hatR = hat->AddComponent<SpriteRenderer>();
    f.er->SortingOrder(20);
    EXPECT_EQ(hatR->sortingOrder, 0);
    f.er->RefreshRenders();
    f.er->SortingOrder(20);
    EXPECT_EQ(hatR->sortingOrder, 20);
}

TEST_F(EntityRendererTest, DepthOrderSpreadsPiecesByTheirLocalZ) {
    Figure f = MakeFigure(true);
    // Three pieces carry updaters (the shadow does not): base − 3 + trunc(−1000 z).
    ASSERT_EQ(f.er->Updaters().size(), 3u);
    for (auto& u : f.er->Updaters()) EXPECT_EQ(u->SpriteCount(), 3);
    // Set before any frame has run the updaters' own depth check.
    f.er->SortingOrder(25);
    EXPECT_EQ(f.body->sortingOrder, 22);
    EXPECT_EQ(f.eye->sortingOrder, 32);    // nearer: in front
    EXPECT_EQ(f.mouth->sortingOrder, 2);   // further back
    EXPECT_EQ(f.shadow->sortingOrder, 0);  // no updater: untouched
    Frames(1);
    EXPECT_EQ(f.eye->sortingOrder, 32);

    // An animation moves the eye behind the body: its order follows next frame.
    f.eye->transform()->setLocalPosition({0, 0, 0.0004f});
    Frames(1);
    EXPECT_EQ(f.eye->sortingOrder, 22);  // trunc(−0.4) is 0, toward zero
    f.eye->transform()->setLocalPosition({0, 0, 0.0123f});
    Frames(1);
    EXPECT_EQ(f.eye->sortingOrder, 25 - 3 - 12);
    // The inactive mouth is ordered when the figure's order is set, even unseen.
    f.er->SortingOrder(76);
    EXPECT_EQ(f.mouth->sortingOrder, 76 - 3 - 20);
}

TEST_F(EntityRendererTest, DisablingHidesEveryPieceAndEnablingShowsThemAgain) {
    RenderOptions o;
    o.width = 320, o.height = 180;
    ASSERT_TRUE(Renderer::Install(o));
    Figure f = MakeFigure(false);
    Frames(1);
    EXPECT_EQ(Renderer::Get().lastItemCount(), 2) << "body and eye are drawn (mouth inactive, shadow has no art)";
    f.er->setEnabled(false);
    for (SpriteRenderer* r : {f.body, f.eye, f.mouth, f.shadow}) EXPECT_FALSE(r->enabled());
    Frames(1);
    EXPECT_EQ(Renderer::Get().lastItemCount(), 0);
    f.er->setEnabled(true);
    for (SpriteRenderer* r : {f.body, f.eye, f.mouth, f.shadow}) EXPECT_TRUE(r->enabled());
    Frames(1);
    EXPECT_EQ(Renderer::Get().lastItemCount(), 2);
    Renderer::Shutdown();
}

TEST_F(EntityRendererTest, ShopMaskingShowsPiecesOnlyInsideTheListAndRemovalUndoesIt) {
    RenderOptions o;
    o.width = 320, o.height = 180;
    ASSERT_TRUE(Renderer::Install(o));
    Figure f = MakeFigure(false);
    f.er->SortingOrder(51);
    f.er->ShopIcinMaskele();
    for (auto& r : f.er->Renderers()) EXPECT_EQ(r->maskInteraction, SpriteMaskInteraction::VisibleInsideMask);
    Frames(1);
    EXPECT_EQ(Renderer::Get().lastItemCount(), 0) << "no list window yet: nothing shows";

    SceneObject* window = scene().CreateObject("ShopList");
    window->AddComponent<SpriteMask>()->size = {0.5f, 0.5f};
    Frames(1);
    EXPECT_EQ(Renderer::Get().lastItemCount(), 2);
    window->SetActive(false);
    f.er->MaskelemeyiKaldir();
    for (auto& r : f.er->Renderers()) EXPECT_EQ(r->maskInteraction, SpriteMaskInteraction::None);
    Frames(1);
    EXPECT_EQ(Renderer::Get().lastItemCount(), 2);
    // The pieces carry order updaters, but a flat figure keeps exactly the order set.
    for (SpriteRenderer* r : {f.body, f.eye, f.mouth, f.shadow}) EXPECT_EQ(r->sortingOrder, 51);
    Renderer::Shutdown();
}

TEST_F(EntityRendererTest, DestroyedPiecesAreSkipped) {
    Figure f = MakeFigure(true);
    scene().Destroy(f.eye->gameObject());
    Frames(1);
    f.er->SortingOrder(30);
    f.er->SortingLayerName("UI");
    f.er->setEnabled(false);
    EXPECT_EQ(f.body->sortingOrder, 27);
    EXPECT_FALSE(f.body->enabled());
    f.er->RefreshRenders();  // the eye went with the mouth below it
    EXPECT_EQ(f.er->Renderers().size(), 2u);
    EXPECT_EQ(f.er->Updaters().size(), 1u);
    EXPECT_EQ(f.er->Updaters()[0]->SpriteCount(), 1);
}

}  // namespace
