// How a spin of the reward wheel is paid for: every spin after the free first one is
// bought with a rewarded video.
#pragma once
#include "engine/core/Reflection.h"

enum class TurnType : int { Rewarded = 0 };

ROLLIVAN_ENUM_NAMES(TurnType, "Rewarded")
