/*
 * Pays a coin out once and replaces it with its effects. Trigger contacts, filtered by layer or
 * tag, and direct CoinProcess calls both end in Collect, which adds to the tally, spawns popup and
 * sparkle and destroys the coin. Update works apart from this: in boss levels it measures the
 * distance to the player and, while magnetActive is set, pulls the coin closer.
 */
#include "flow/CoinScript.h"

#include <cmath>

#include "core/LevelHost.h"
#include "core/PlayerBilgiler.h"
#include "flow/PopupStack.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "engine/core/Time.h"

ROLLIVAN_REGISTER(CoinScript)

void CoinScript::Reflect(eng::FieldTable<CoinScript>& t) {
    t.FIELD(CoinToAdd)
        .FIELD(starsParticle)
        .FIELD(OdulText)
        .FIELD(magnetActive)
        .FIELD(player)
        .FIELD(bossActive)
        .FIELD(dist);
}

void CoinScript::Start() {
    player = eng::Scene::Current().FindWithTag("Player");
    bossActive = LevelHost::BossLevelInScene();
}

void CoinScript::Update() {
    if (!bossActive) return;  // outside boss levels a coin never moves nor measures
    // Searches again when Start found no player or the reference has since become null.
    if (!player) player = eng::Scene::Current().FindWithTag("Player");
    if (!player) return;
    eng::Vec3 here = transform()->position(), ball = player->transform().position();
    dist = eng::Vec3::Distance(ball, here);
    if (magnetActive) MoveTowardsPlayer();
}

void CoinScript::MoveTowardsPlayer() {
    if (!player) return;
    eng::Vec3 here = transform()->position(), ball = player->transform().position();
    // A share of the remaining gap, so the pull slows as the coin nears: a 0.02 s frame covers 16%
    // of it. The clamp prevents overshooting on frames longer than 0.125 s.
    float k = eng::Clamp01(eng::Time::deltaTime() * 8);
    transform()->setPosition(here + (ball - here) * k);
}

void CoinScript::OnTriggerEnter2D(eng::Collider* other) {
    if (!other) return;
    eng::SceneObject* o = other->gameObject();
    if (o->layer != kBallLayer && !o->CompareTag("Araba")) return;
    Collect(o);
}

// Unlike the trigger, this checks neither layer nor tag.
void CoinScript::CoinProcess(eng::Collider* other) {
    if (other) Collect(other->gameObject());
}

void CoinScript::Collect(eng::SceneObject* collector) {
    // Destroy waits for the end of the frame; a second contact meanwhile must not pay twice.
    if (collected_) return;
    collected_ = true;
    // Without a PlayerBilgiler only the tally is skipped; the coin is still used up.
    if (PlayerBilgiler::playerbilgisi) PlayerBilgiler::playerbilgisi->bolumdetoplanancoin += CoinToAdd;
    eng::Scene& scene = eng::Scene::Current();
    eng::Vec3 at = transform()->position();
    if (!OdulText.empty()) {
        eng::Vec3 popupAt = PopupStack::Place(at, eng::Time::time());
        if (eng::SceneObject* popup = scene.Instantiate(OdulText.path, popupAt, transform()->rotation())) {
            // The popup shows this coin's own value, whatever the template says.
            for (auto* t : popup->GetComponentsInChildren<eng::Text>(true)) t->text = "+" + std::to_string(CoinToAdd);
            PopupStack::Add(popup, popupAt, eng::Time::time());
        }
    }
    if (!starsParticle.empty()) scene.Instantiate(starsParticle.path, at, collector->transform().rotation());
    eng::Destroy(gameObject());
}
