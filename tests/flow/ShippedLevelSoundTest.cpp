// What a player hears in level 1 as it ships: the map's music loop, and the star and the
// coins the ball picks up, each at a pitch of its own.
#include <set>

#include "ShippedLevel.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/Rigidbody.h"
#include "flow/CoinScript.h"
#include "flow/StarScript.h"
#include "player/Player.h"

namespace {

class ShippedLevelSound : public ShippedLevel {
protected:
    // The ball dropped onto a pickup's spot.
    void PutBallAt(eng::Vec3 at) {
        Player::player->Rb->setPosition(at.xy());
        Player::player->Rb->setVelocity({0, 0});
        Frames(3);
    }
    std::multiset<std::string> Heard() {
        for (const auto& p : eng::AudioSystem::Get().Playing()) {
            heard.insert(p.clip);
            if (p.clip == "audio/coin.wav") coinPitches.insert(p.pitch);
        }
        return heard;
    }
    std::multiset<std::string> heard;
    std::set<float> coinPitches;
};

TEST_F(ShippedLevelSound, TheLevelsMusicPlaysAndEveryPickupIsHeard) {
    Load(1);
    Frames(10);
    ASSERT_NE(Player::player, nullptr);
    EXPECT_EQ(Heard().count("audio/music_level.wav"), 1u) << "the map's music property plays";
    EXPECT_EQ(Heard().count("audio/music_menu.wav"), 0u);

    auto* star = eng::FindObjectOfType<StarScript>();
    ASSERT_NE(star, nullptr);
    PutBallAt(star->transform()->position());
    EXPECT_GE(Heard().count("audio/star.wav"), 1u) << "the star's pickup rings";

    std::vector<eng::Vec3> coins;
    for (auto* c : eng::FindObjectsOfType<CoinScript>()) coins.push_back(c->transform()->position());
    ASSERT_GE(coins.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        PutBallAt(coins[i]);
        Heard();
    }
    EXPECT_GE(coinPitches.size(), 2u) << "four coins, not all at one pitch";
}

}  // namespace
