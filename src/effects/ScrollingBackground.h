// A background whose texture slides sideways with the ball's speed: it scrolls while the
// ball rolls and stands still while the ball does.
#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"

class Player;

class ScrollingBackground : public eng::Behaviour {
    ROLLIVAN_COMPONENT(ScrollingBackground)
public:
    eng::Ref<eng::SpriteRenderer> bgRend;
    float playerSpeed = 0;  // the last scroll speed, texture widths a second

    static void Reflect(eng::FieldTable<ScrollingBackground>& t);
    void Start() override;
    void Update() override;

private:
    eng::Ref<Player> player;  // kept for templates that name it; the body is what counts
    eng::Ref<eng::Rigidbody> PlayerRb;
};
