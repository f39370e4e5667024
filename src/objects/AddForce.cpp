/*
 * Counts a random delay down each frame and, when it runs out, kicks the body and draws the next
 * delay.
 */
#include "objects/AddForce.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

ROLLIVAN_REGISTER(AddForce)

void AddForce::Reflect(eng::FieldTable<AddForce>& t) {
    t.FIELD(Timer).FIELD(Power).FIELD(DusukGucUygula);
}

void AddForce::Start() {
    Rb = GetComponent<eng::Rigidbody>();
    Timer = eng::Random::Range(8.0f, 22.0f);
    Power = DusukGucUygula ? eng::Random::Range(0.0f, 5.0f) : eng::Random::Range(9.0f, 25.0f);
}

void AddForce::Update() {
    if (Timer > 0) {
        Timer -= eng::Time::deltaTime();
        return;
    }
    // Equal x and y make a diagonal kick, so a Power of 10 gives a total impulse of about 14.1.
    if (Rb) Rb->AddForce({Power, Power}, eng::ForceMode::Impulse);
    Timer = eng::Random::Range(8.0f, 22.0f);
}
