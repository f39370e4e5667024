// A cracked platform that gives way under the ball: it falls, flies off a little at
// random, fades and is gone 0.8 s later.
#pragma once
#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"

class DropSinglePlatform : public eng::Behaviour {
    ROLLIVAN_COMPONENT(DropSinglePlatform)
public:
    eng::SpriteRenderer* Platform = nullptr;
    eng::Rigidbody* Rb = nullptr;
    bool brakeActive = false;

    static void Reflect(eng::FieldTable<DropSinglePlatform>& t);
    void Start() override;
    void OnCollisionEnter2D(const eng::Collision& c) override;

private:
    eng::Routine Break();
};
