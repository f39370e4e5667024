/*
 * Starts up to two endless rotation tweens on physics bodies and needs no per-frame update of its
 * own. Start asks SelectedVariant which entry of Tuzaklar to show and turn, then treats the handle
 * Sap the same way if isSapliDonme is set; both go through Turn with their own settings.
 */
#include "enemies/RotationFixedEnemy.h"

#include "engine/core/EaseField.h"
#include "engine/core/Tween.h"

ROLLIVAN_REGISTER(RotationFixedEnemy)

void RotationFixedEnemy::Reflect(eng::FieldTable<RotationFixedEnemy>& t) {
    t.FIELD(UcluKahverengiTas).FIELD(GriSilindir).FIELD(KahverengiSilindir).FIELD(DortluKahverengiTas)
        .FIELD(DortluGriTas).FIELD(KahverenegiYarimSilindir).FIELD(Tuzaklar).FIELD(Sap).FIELD(SurekliDonsun)
        .FIELD(Aci).FIELD(DonmeHizi).FIELD(DonmeModu).FIELD(isSapliDonme).FIELD(SapDonmeModu)
        .FIELD(SapSurekliMiDonsun).FIELD(SapDonmeHizi).FIELD(SapAci);
}

int RotationFixedEnemy::SelectedVariant() const {
    // The order here is the order of Tuzaklar; with the second and fourth switches set the result
    // is 1.
    const bool on[] = {UcluKahverengiTas, GriSilindir,  KahverengiSilindir,
                       DortluKahverengiTas, DortluGriTas, KahverenegiYarimSilindir};
    for (int i = 0; i < 6; ++i)
        if (on[i]) return i;
    return -1;
}

void RotationFixedEnemy::Start() {
    int v = SelectedVariant();
    // No switch, a short list or an empty slot leaves the body out, and the handle can still turn.
    if (v >= 0 && v < int(Tuzaklar.size()) && Tuzaklar[v]) {
        Tuzaklar[v]->gameObject()->SetActive(true);
        Turn(Tuzaklar[v].get(), Aci, DonmeHizi, DonmeModu, SurekliDonsun);
    }
    if (isSapliDonme && Sap) {
        Sap->gameObject()->SetActive(true);
        Turn(Sap.get(), SapAci, SapDonmeHizi, SapDonmeModu, SapSurekliMiDonsun);
    }
}

// To `angle` and, for ever, either on by the same change again (a steady spin) or back
// to the start angle and out again (a swing).
void RotationFixedEnemy::Turn(eng::Rigidbody* rb, float angle, float seconds, eng::Ease ease, bool continuous) {
    eng::Ref<eng::Rigidbody> body(rb);
    // From 30 degrees to an angle of 90, a continuous body goes on to 150 and 210, while a
    // swinging one returns to 30.
    eng::tween::To([body] { return body ? body->rotation() : 0.0f; },
                   [body](float r) {
                       if (body) body->MoveRotation(r);
                   },
                   angle, seconds)
        .Ease(ease)
        .Loops(-1, continuous ? eng::LoopType::Incremental : eng::LoopType::Yoyo)
        .Target(rb->gameObject())
        .Link(rb->gameObject()->lifetime());
}
