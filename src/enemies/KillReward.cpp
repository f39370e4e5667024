#include "enemies/KillReward.h"

#include <string>

#include "core/PlayerBilgiler.h"
#include "effects/EntityRenderer.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"

namespace enemies {

namespace {

constexpr float kDeathVolume = 0.55f;  // as loud as the walkers' death

// Writes `text` into the text component of a spawned popup (any component with a
// string field "text"), so the popup may be a UI text or a world text.
void SetPopupText(eng::SceneObject* popup, const std::string& text) {
    if (!popup) return;
    // The text sits on the popup's first child.
    eng::Transform* child = popup->transform().GetChild(0);
    eng::SceneObject* holder = child ? child->gameObject() : popup;
    for (auto& c : holder->components()) {
        const eng::FieldInfo* f = c->type().fields->Find("text");
        if (f && f->kind == eng::FieldKind::String) {
            *static_cast<std::string*>(f->access(c.get())) = text;
            return;
        }
    }
}

}  // namespace

void VanishAndDestroy(eng::Behaviour& enemy, eng::AudioSource* source, const eng::AssetPath& clip, float after) {
    if (auto* r = enemy.GetComponent<EntityRenderer>()) r->setEnabled(false);
    if (auto* c = enemy.GetComponent<eng::Collider>()) c->setEnabled(false);
    enemy.setEnabled(false);
    if (source) source->PlayOneShot(clip, kDeathVolume);
    eng::Destroy(enemy.gameObject(), after);
}

void PayKillReward(int coins, const eng::AssetPath& popup, eng::Vec3 at, float rotation) {
    if (PlayerBilgiler::playerbilgisi) PlayerBilgiler::playerbilgisi->bolumdetoplanancoin += coins;
    if (popup.empty()) return;
    SetPopupText(eng::Scene::Current().Instantiate(popup.path, at, rotation), "+" + std::to_string(coins));
}

}  // namespace enemies
