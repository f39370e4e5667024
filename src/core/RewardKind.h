// What a rewarded video grants. A screen asks for a video of one kind; once it is
// earned the store key of that kind ("Odul1".."Odul11") holds 1 until the screen's
// reward check grants it. The numbers are the ones in those keys.
#pragma once
#include <string>

enum class RewardKind : int {
    ShopCoins = 1,         // 2500 coins, from a shop item
    FreeTrySkin = 2,       // a free try of a ball skin, from a shop item
    SkipLevel = 3,         // skip to the next level, from the failure panel
    MenuHealth = 4,        // 2 health, from the main menu
    MenuCoins = 5,         // 1000 coins, from the main menu
    LevelPickup = 6,       // health or coins, from the in-level reward pickup
    MenuSkipLevel = 7,     // skip the current level, from the main menu
    Revive = 8,            // revive the ball, from the revive panel
    BossDoubleHealth = 9,  // double health against a boss
    BossDoubleDamage = 10, // double damage against a boss
    WheelSpin = 11,        // one more spin of the reward wheel
};

inline constexpr RewardKind kLastRewardKind = RewardKind::WheelSpin;
inline constexpr int kRewardKindCount = static_cast<int>(kLastRewardKind);

inline constexpr int RewardNumber(RewardKind k) { return static_cast<int>(k); }

// Every kind, in the order of their numbers (clearing every pending reward walks them).
inline constexpr RewardKind kRewardKinds[] = {
    RewardKind::ShopCoins,     RewardKind::FreeTrySkin, RewardKind::SkipLevel,        RewardKind::MenuHealth,
    RewardKind::MenuCoins,     RewardKind::LevelPickup, RewardKind::MenuSkipLevel,    RewardKind::Revive,
    RewardKind::BossDoubleHealth, RewardKind::BossDoubleDamage, RewardKind::WheelSpin,
};
