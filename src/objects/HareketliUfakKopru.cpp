#include "objects/HareketliUfakKopru.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TransformTweens.h"

ROLLIVAN_REGISTER(HareketliUfakKopru)

void HareketliUfakKopru::Reflect(eng::FieldTable<HareketliUfakKopru>& t) {
    t.FIELD(islemTamam).FIELD(timer);
}

// Every touch starts a new tip, so the bridge stands at 90 degrees a second after the last.
void HareketliUfakKopru::OnCollisionEnter2D(const eng::Collision& c) {
    if (islemTamam || !c.gameObject || !c.gameObject->CompareTag("Player")) return;
    eng::Ref<HareketliUfakKopru> self(this);
    eng::tween::Rotate(gameObject(), 90, 1).OnComplete([self] {
        if (self) self->islemTamam = true;
    });
}

void HareketliUfakKopru::OnCollisionExit2D(const eng::Collision& c) {
    if (c.gameObject && c.gameObject->CompareTag("Player")) timer = 3;
}

// The timer runs from the start of the level too, so a bridge still under the ball when
// it reaches 90 degrees tips back at once.
void HareketliUfakKopru::Update() {
    if (timer > 0) {
        timer -= eng::Time::deltaTime();
        return;
    }
    if (!islemTamam || back_.IsActive()) return;
    eng::Ref<HareketliUfakKopru> self(this);
    back_ = eng::tween::Rotate(gameObject(), 0, 1.3f).OnComplete([self] {
        if (self) self->islemTamam = false;
    });
}
