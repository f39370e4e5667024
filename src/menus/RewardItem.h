// One slice of the reward wheel as its data file describes it: the icon it shows, how many
// coins or how much health it is worth, and what kind of prize it is.
#pragma once
#include "engine/core/Reflection.h"
#include "menus/RewardType.h"

struct RewardItem {
    eng::AssetPath rewardSprite;
    int rewardQuantity = 0;
    RewardType rewardType = RewardType::Coin1;
};
