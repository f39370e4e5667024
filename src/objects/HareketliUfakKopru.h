// A small bridge that tips up to 90 degrees under the ball and rights itself 3 s after
// the ball has left.
#pragma once
#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/core/Tween.h"

class HareketliUfakKopru : public eng::Behaviour {
    ROLLIVAN_COMPONENT(HareketliUfakKopru)
public:
    bool islemTamam = false;  // standing tipped at 90 degrees
    float timer = 3;

    static void Reflect(eng::FieldTable<HareketliUfakKopru>& t);
    void Update() override;
    void OnCollisionEnter2D(const eng::Collision& c) override;
    void OnCollisionExit2D(const eng::Collision& c) override;

private:
    eng::Tween back_;
};
