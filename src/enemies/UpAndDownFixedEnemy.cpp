/*
 * Shows one of six trap bodies and sets it swinging up and down, then waits for the ball to pass.
 * Start does the choosing and starts an endless tween, so Update has only the optional removal to
 * look after.
 */
#include "enemies/UpAndDownFixedEnemy.h"

#include "engine/core/EaseField.h"
#include "engine/core/Scene.h"
#include "engine/core/TransformTweens.h"

ROLLIVAN_REGISTER(UpAndDownFixedEnemy)

namespace {
constexpr float kPassedBy = 15;  // units the ball must be to the right before the trap goes
}

void UpAndDownFixedEnemy::Reflect(eng::FieldTable<UpAndDownFixedEnemy>& t) {
    t.FIELD(OdunUfakAgizli).FIELD(OdunGenisAgizli).FIELD(TasSivriOdun_Kahverengi).FIELD(TasSivriOdun_Cool)
        .FIELD(TasDikenli_Kahverengi).FIELD(TasDikenli_Cool).FIELD(IlerlemeHizi).FIELD(IlerlemeMesafesi)
        .FIELD(HareketModu).FIELD(Tuzaklar).FIELD(KarakterBeniGecerseYokEt).FIELD(player);
}

int UpAndDownFixedEnemy::SelectedVariant() const {
    // The order is the contract with Tuzaklar: entry i is the body for switch i, so reordering
    // either one shows the wrong trap.
    const bool on[] = {OdunUfakAgizli, OdunGenisAgizli, TasSivriOdun_Kahverengi,
                       TasSivriOdun_Cool, TasDikenli_Kahverengi, TasDikenli_Cool};
    for (int i = 0; i < 6; ++i)
        if (on[i]) return i;
    return -1;
}

void UpAndDownFixedEnemy::Start() {
    player = eng::Scene::Current().FindWithTag("Player");
    int v = SelectedVariant();
    // With no switch set, a list too short or an empty entry, no body is shown.
    if (v < 0 || v >= int(Tuzaklar.size()) || !Tuzaklar[v]) return;
    eng::SceneObject* body = Tuzaklar[v].get();
    body->SetActive(true);
    // The tween moves the child body's local y, and Yoyo sends it back to where it started on
    // every second stroke.
    eng::tween::LocalMoveY(body, IlerlemeMesafesi, IlerlemeHizi).Ease(HareketModu).Loops(-1, eng::LoopType::Yoyo);
}

void UpAndDownFixedEnemy::Update() {
    if (!KarakterBeniGecerseYokEt) return;
    // Looks again while there is no player, in case it was not in the scene at Start.
    if (!player) player = eng::Scene::Current().FindWithTag("Player");
    // A trap at x 40 goes once the ball is beyond x 55; a ball to the left never removes it.
    if (player && player->transform().position().x > transform()->position().x + kPassedBy)
        eng::Destroy(gameObject());
}
