// What an earned rewarded video sets, by reward kind: the pending key "Odul<kind>" and the
// flag of the screen that asked. Granting is the screens' own reward checks' work.
#pragma once
#include "core/RewardKind.h"
#include "core/VideoRequester.h"

namespace ads {

struct VideoRewardRow {
    RewardKind kind;
    bool raisesFlag;               // false: only the key is set (the in-level pickup watches it itself)
    VideoRequesterRole requester;  // whose flag, when raisesFlag
    // A revive earned while the level's flag is already up grants nothing (one level
    // reward at a time).
    bool onlyWhileFlagDown;
    // The level's two rewards exclude each other: setting one clears the other's key
    // (a kind's number; 0 = none).
    int clearsKey;
};

inline constexpr VideoRewardRow kVideoRewards[] = {
    {RewardKind::ShopCoins, true, VideoRequesterRole::Shop, false, 0},
    {RewardKind::FreeTrySkin, true, VideoRequesterRole::Shop, false, 0},
    {RewardKind::SkipLevel, true, VideoRequesterRole::Level, false, RewardNumber(RewardKind::Revive)},
    {RewardKind::MenuHealth, true, VideoRequesterRole::Shop, false, 0},
    {RewardKind::MenuCoins, true, VideoRequesterRole::Shop, false, 0},
    {RewardKind::LevelPickup, false, VideoRequesterRole::Level, false, 0},
    {RewardKind::MenuSkipLevel, true, VideoRequesterRole::MainMenu, false, 0},
    {RewardKind::Revive, true, VideoRequesterRole::Level, true, RewardNumber(RewardKind::SkipLevel)},
    {RewardKind::BossDoubleHealth, true, VideoRequesterRole::BossLevel, false, 0},
    {RewardKind::BossDoubleDamage, true, VideoRequesterRole::BossLevel, false, 0},
    {RewardKind::WheelSpin, true, VideoRequesterRole::Wheel, false, 0},
};
static_assert(sizeof(kVideoRewards) / sizeof(kVideoRewards[0]) == kRewardKindCount, "one row per reward kind");

// The row of a reward kind's number, or null for a number that names no kind.
inline const VideoRewardRow* FindVideoReward(int kind) {
    for (const VideoRewardRow& row : kVideoRewards)
        if (RewardNumber(row.kind) == kind) return &row;
    return nullptr;
}

}  // namespace ads
