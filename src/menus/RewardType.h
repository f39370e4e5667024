// What a slice of the reward wheel pays: three coin prizes, three health prizes and the
// losing slice. The numbers are the ones the wheel's data file is written with.
#pragma once
#include "engine/core/Reflection.h"

enum class RewardType : int { Coin1, Coin2, Coin3, Try1, Health2, Health5, Health10 };

ROLLIVAN_ENUM_NAMES(RewardType, "Coin1", "Coin2", "Coin3", "Try1", "Health2", "Health5", "Health10")
