#include "flow/DisplayBall.h"

#include "core/StoreKeys.h"
#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Prefabs.h"
#include "engine/Rigidbody.h"
#include "engine/Scene.h"
#include "engine/Store.h"
#include "player/BallLook.h"

namespace flow {

namespace {
// Parts of a live ball that must not run on a copy shown on a panel.
bool LivePart(const eng::Component* c) {
    static const char* names[] = {"Player", "PlayerHealth", "CheckPoint", "VibrateManager", "CameraFollow", "CameraAddDelTarget"};
    for (const char* n : names)
        if (c->type().name == n) return true;
    return dynamic_cast<const eng::Rigidbody*>(c) || dynamic_cast<const eng::Collider*>(c);
}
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
                                    eng::Transform* parent) {
    const eng::AssetPath* path = SelectedBallTemplate(balls);
    if (!path) return nullptr;
    std::string error;
    const eng::SceneObject* proto = eng::Prefabs::Get(path->path, &error);
    if (!proto) {
        eng::LogError(path->path + ": " + error);
        return nullptr;
    }
    eng::Vec3 at = anchor ? anchor->position() : (parent ? parent->position() : eng::Vec3{});
    auto copy = eng::CloneObjectTree(*proto);
    copy->tag = "Untagged";
    copy->SetActive(false);  // nothing on it wakes before the live parts are gone
    if (parent) copy->transform().SetParent(parent, false);
    copy->transform().setPosition(at);
    copy->transform().setRotation(0);
    eng::SceneObject* ball = eng::Scene::Current().Adopt(std::move(copy), nullptr);
    for (auto* c : ball->GetComponentsInChildren<eng::Component>(true))
        if (LivePart(c)) eng::Destroy(c);
    return ball;
}

eng::Routine ShowDisplayBall(eng::Ref<eng::SceneObject> ball, int sortingOrder) {
    co_await eng::NextFrame();  // the stripped parts are freed at the end of the frame
    if (!ball) co_return;
    ball->SetActive(true);
    balllook::SetSorting(ball.get(), "UI", sortingOrder);
    balllook::RemoveMasking(ball.get());
}

}  // namespace flow
