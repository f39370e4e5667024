// The buttons on level 3 as it ships: every pushable piece the game has, set down on each
// kind of button where the level's own floor button sits, and what a release sounds like.
#include <string>

#include "flow/ShippedLevel.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/Rigidbody.h"
#include "objects/PhysicsButon.h"
#include "objects/PhysicsButonRotation.h"
#include "objects/PhysicsValueRotation.h"
#include "player/Player.h"

namespace {

class ShippedButtons : public ShippedLevel {
protected:
    // Level 3 with a button of template `button` in place of its floor button.
    eng::SceneObject* LoadWithButton(const std::string& button) {
        Load(3);
        eng::SceneObject* shipped = eng::FindObjectOfType<PhysicsButon>()->gameObject();
        eng::Vec3 at = shipped->transform().position();
        if (button == "PhysicsButon") return shipped;
        shipped->SetActive(false);
        return scene().Instantiate("prefabs/objects/" + button + ".json", at, 0);
    }
    // Sets the piece down just above the button: a template copy, or the level's own ball.
    void SetDown(const std::string& piece, eng::Vec3 button) {
        eng::Vec3 above = button + eng::Vec3{0, 0.8f, 0};
        if (piece != "ball") {
            ASSERT_NE(scene().Instantiate("prefabs/objects/" + piece + ".json", above, 0), nullptr) << piece;
            return;
        }
        ASSERT_NE(Player::player, nullptr);
        Player::player->GetComponent<eng::Rigidbody>()->setPosition(above.xy());
    }
    static bool Pressed(eng::SceneObject* button) {
        if (auto* b = button->GetComponent<PhysicsButon>()) return b->isActive;
        if (auto* b = button->GetComponent<PhysicsButonRotation>()) return b->isActive;
        if (auto* b = button->GetComponent<PhysicsValueRotation>()) return b->isActive;
        return false;
    }
};

TEST_F(ShippedButtons, EveryPushablePiecePressesEveryKindOfButton) {
    // The pushable pieces: the ball and the templates of the boxes (AddForce is a box that
    // shoves itself now and then).
    const char* pieces[] = {"ball", "Boxes", "MetalBox", "AddForce"};
    const char* buttons[] = {"PhysicsButon", "PhysicsButonRotation", "PhysicsValueRotation"};
    for (const char* piece : pieces) {
        for (const char* kind : buttons) {
            eng::Engine::Get().ResetWorld();
            eng::Store::Open("");
            eng::SceneObject* button = LoadWithButton(kind);
            ASSERT_NE(button, nullptr) << kind;
            SetDown(piece, button->transform().position());
            RealFor(2.5);  // a floor button locks itself for the level's first 1.35 s
            EXPECT_TRUE(Pressed(button)) << piece << " on " << kind;
        }
    }
}

// The release stopped the button's audio source right after its click started, so the
// click was never heard; only a loop of the source's own may be stopped.
TEST_F(ShippedButtons, TheReleaseClickOfAFloorButtonIsHeard) {
    eng::SceneObject* button = LoadWithButton("PhysicsButon");
    eng::SceneObject* box = scene().Instantiate("prefabs/objects/Boxes.json", button->transform().position() + eng::Vec3{0, 0.8f, 0}, 0);
    RealFor(2.5);
    ASSERT_TRUE(Pressed(button));
    box->SetActive(false);  // the box leaves the button
    Frames(2);
    ASSERT_FALSE(Pressed(button));
    auto* source = button->GetComponent<eng::AudioSource>();
    bool clicking = false;
    for (const eng::PlayingSound& s : eng::AudioSystem::Get().Playing())
        if (s.source == source && s.clip == "audio/button_release.wav") clicking = true;
    EXPECT_TRUE(clicking) << "the release click plays on";
}

}  // namespace
