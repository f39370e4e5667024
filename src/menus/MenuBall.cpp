/*
 * Builds the menu's ball from a skin template in a fixed order: the template is cloned, stripped
 * and posed as a loose copy, and only then handed to the current scene, so the removed components
 * never enter it. The shared template itself stays unchanged. The lives badges switch to the skin
 * only after the ball has been placed.
 */
#include "menus/MenuBall.h"

#include "effects/EntityRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Prefabs.h"
#include "engine/physics/Rigidbody.h"
#include "flow/LivesBadgeFace.h"

namespace menus {

namespace {
// The menu's ball only rolls about; it must not steer, take hits or follow the camera.
const std::vector<std::string> kMenuBallStripped = {"Player", "PlayerHealth", "CameraFollow", "CameraAddDelTarget",
                                                    "CheckPoint", "VibrateManager"};
constexpr float kMenuBallScale = 1.6f;
constexpr int kMenuBallOrder = 20;
}  // namespace

eng::SceneObject* PlaceMenuBall(const eng::AssetPath& skin, eng::SceneObject* anchor) {
    if (!anchor) return nullptr;
    std::string error;
    const eng::SceneObject* proto = eng::Prefabs::Get(skin.path, &error);
    if (!proto) {
        eng::LogError("main menu: no ball template " + skin.path + (error.empty() ? "" : ": " + error));
        return nullptr;
    }
    auto copy = eng::CloneObjectTree(*proto);
    copy->StripComponents(kMenuBallStripped);
    copy->tag = "Untagged";
    eng::Transform& at = anchor->transform();
    copy->transform().SetParent(&at, false);
    copy->transform().setPosition(at.position());
    copy->transform().setRotation(0);
    // Local scale, so the anchor's own multiplies it: an anchor scaled by 2 gives 1.6 * 2 = 3.2
    // overall.
    copy->transform().setLocalScale({kMenuBallScale, kMenuBallScale, kMenuBallScale});
    if (auto* rb = copy->GetComponent<eng::Rigidbody>()) {
        rb->bodyType = eng::BodyType::Dynamic;
        rb->simulated = true;
    }
    // The move gives `copy` away, so the later steps must go through `ball`.
    eng::SceneObject* ball = eng::Scene::Current().Adopt(std::move(copy), &at);
    if (auto* r = ball->GetComponent<EntityRenderer>()) {
        r->SortingOrder(kMenuBallOrder);
        r->RefreshRenders();
    }
    LivesBadgeFace::ShowOnAllBadges(skin);
    return ball;
}

}  // namespace menus
