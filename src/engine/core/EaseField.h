// Lets a behaviour keep an easing curve as a scene-set field: the value names are the
// curve names of Ease.h ("Linear", "OutBounce", ...).
#pragma once
#include "engine/core/Ease.h"
#include "engine/core/Reflection.h"

ROLLIVAN_ENUM_NAMES(eng::Ease, "Linear", "InSine", "OutSine", "InOutSine", "InQuad", "OutQuad", "InOutQuad", "InCubic",
                    "OutCubic", "InOutCubic", "InQuart", "OutQuart", "InOutQuart", "InQuint", "OutQuint", "InOutQuint",
                    "InExpo", "OutExpo", "InOutExpo", "InCirc", "OutCirc", "InOutCirc", "InElastic", "OutElastic",
                    "InOutElastic", "InBack", "OutBack", "InOutBack", "InBounce", "OutBounce", "InOutBounce", "Flash",
                    "InFlash", "OutFlash", "InOutFlash")
