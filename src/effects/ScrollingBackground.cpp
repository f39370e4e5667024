/*
 * Start looks up the ball's body, Update tries again while there is none, and each frame then
 * shifts the texture offset by speed times frame time.
 */
#include "effects/ScrollingBackground.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "player/Player.h"

ROLLIVAN_REGISTER(ScrollingBackground)

void ScrollingBackground::Reflect(eng::FieldTable<ScrollingBackground>& t) {
    t.FIELD(bgRend).FIELD(playerSpeed).FIELD(player).FIELD(PlayerRb);
}

void ScrollingBackground::Start() {
    if (Player* ball = eng::FindObjectOfType<Player>()) PlayerRb = ball->Rb;
}

void ScrollingBackground::Update() {
    // Without a ball (the menu, or a ball created later) the background waits for one.
    if (!PlayerRb)
        if (Player* ball = eng::FindObjectOfType<Player>()) PlayerRb = ball->Rb;
    if (!PlayerRb || !bgRend) return;
    // A ball rolling at 5 units a second gives 0.05; rolling left makes it negative.
    playerSpeed = PlayerRb->velocity().x * 0.01f;
    eng::Material& own = bgRend->material();
    own.mainTextureOffset.x += playerSpeed * eng::Time::deltaTime();
}
