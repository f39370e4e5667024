#include "flow/DisplayBall.h"

#include "core/StoreKeys.h"
#include "engine/core/Log.h"
#include "engine/data/Prefabs.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/data/Store.h"
#include "flow/PanelBall.h"
#include "player/BallLook.h"

namespace flow {

namespace {
// UI elements write their layout into their transforms lazily; bring the anchor's
// chain up to date (parents first) before reading its world position.
void SyncLayoutChain(eng::Transform* t) {
    if (!t) return;
    SyncLayoutChain(t->parent());
    if (auto* rt = t->gameObject()->GetComponent<eng::RectTransform>()) rt->anchoredPosition();
}

// Parts of a live ball that must not run on a copy shown on a panel.
const std::vector<std::string> kLiveParts = {
    "Player", "PlayerHealth", "CheckPoint", "VibrateManager", "CameraFollow", "CameraAddDelTarget", "Rigidbody",
    "CircleCollider", "BoxCollider", "PolygonCollider", "EdgeCollider", "CompositeCollider"};
}  // namespace

const eng::AssetPath* SelectedBallTemplate(const std::vector<eng::AssetPath>& balls) {
    if (balls.empty()) return nullptr;
    int id = eng::Store::Get().GetInt(keys::selectedball);
    if (id < 0 || id >= int(balls.size())) {
        // An old save or a skin the level does not list: show the first skin rather than none.
        eng::LogError("selectedball " + std::to_string(id) + " is not in this level's Balls list; using skin 0");
        id = 0;
    }
    return &balls[id];
}

eng::SceneObject* CreateDisplayBall(const std::vector<eng::AssetPath>& balls, eng::Transform* anchor,
                                    eng::Transform* parent, int sortingOrder) {
    const eng::AssetPath* path = SelectedBallTemplate(balls);
    if (!path) return nullptr;
    std::string error;
    const eng::SceneObject* proto = eng::Prefabs::Get(path->path, &error);
    if (!proto) {
        eng::LogError(path->path + ": " + error);
        return nullptr;
    }
    SyncLayoutChain(anchor ? anchor : parent);
    eng::Vec3 at = anchor ? anchor->position() : (parent ? parent->position() : eng::Vec3{});
    auto copy = eng::CloneObjectTree(*proto);
    copy->StripComponents(kLiveParts);  // before anything on it wakes
    copy->tag = "Untagged";
    if (parent) copy->transform().SetParent(parent, false);
    copy->transform().setPosition(at);
    copy->transform().setRotation(0);
    eng::SceneObject* ball = eng::Scene::Current().Adopt(std::move(copy), nullptr);
    balllook::SetSorting(ball, "UI", sortingOrder);
    balllook::RemoveMasking(ball);
    // Drawn in the panel's space above the UI, not by the world pass.
    ball->AddComponent<PanelBall>()->Adopt();
    return ball;
}

}  // namespace flow
