/*
 * Reads a ball template's object tree in place and dresses the badge's direct children from it,
 * pairing the two by object name; the static entry repeats this for each badge found in the scene.
 */
#include "flow/LivesBadgeFace.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Prefabs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

ROLLIVAN_REGISTER(LivesBadgeFace)

void LivesBadgeFace::Reflect(eng::FieldTable<LivesBadgeFace>&) {}

namespace {
// The first object named `name` in the tree under `root` (root included).
const eng::SceneObject* FindPiece(const eng::SceneObject& root, const std::string& name) {
    // Depth first, parent before children: if a name occurs twice, the match met first in child
    // order wins.
    if (root.name == name) return &root;
    for (const eng::Transform* ch : root.transform().children())
        if (const eng::SceneObject* hit = FindPiece(*ch->gameObject(), name)) return hit;
    return nullptr;
}
}  // namespace

bool LivesBadgeFace::ShowSkin(const eng::AssetPath& skin) {
    std::string error;
    const eng::SceneObject* proto = eng::Prefabs::Get(skin.path, &error);
    if (!proto) {
        eng::LogError("lives badge: no ball template " + skin.path + (error.empty() ? "" : ": " + error));
        return false;
    }
    for (eng::Transform* ch : transform()->children()) {
        eng::SceneObject* layer = ch->gameObject();
        auto* image = layer->GetComponent<eng::Image>();
        // Children without an image keep their state, whatever the skin.
        if (!image) continue;
        const eng::SceneObject* piece = FindPiece(*proto, layer->name);
        const auto* look = piece ? piece->GetComponent<eng::SpriteRenderer>() : nullptr;
        // Set both ways on each call, so a layer hidden by one skin returns with the next that has
        // it. A piece whose sprite is empty hides its layer too.
        layer->SetActive(look && !look->sprite.empty());
        if (!look) continue;
        image->sprite = look->sprite;
        image->color = look->color;
    }
    return true;
}

void LivesBadgeFace::ShowOnAllBadges(const eng::AssetPath& skin) {
    // Results are dropped: a template that fails to load logs once per badge.
    for (LivesBadgeFace* face : eng::Scene::Current().FindObjectsOfType<LivesBadgeFace>()) face->ShowSkin(skin);
}
