// Easing curves: how a tween's progress (0..1 in time) maps to progress in value.
#pragma once
#include <string_view>

namespace eng {

// Robert Penner's easings, plus the Flash family (the value blinks between start and
// end a few times before settling on the end). Names double as the data-file names.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
};

constexpr int kEaseCount = int(Ease::InOutFlash) + 1;
// Penner's classic Back overshoot (about 10% past the end).
constexpr float kDefaultOvershoot = 1.70158f;

// Eased progress for t01 in 0..1 (clamped); every curve maps 0 to 0 and 1 to 1.
// overshootOrAmplitude: Back's overshoot; Elastic's amplitude (below 1 counts as 1);
//   Flash's number of flashes (rounded up, at least 1).
// period: Elastic's period as a fraction of the duration (0 = the classic 0.3, or
//   0.45 for InOut); Flash's dip decay in -1..1 (0 = every dip back to the start,
//   1 = dips die out towards the end, -1 = dips grow towards the end).
float Evaluate(Ease ease, float t01, float overshootOrAmplitude = kDefaultOvershoot, float period = 0);

// Name lookup for data files; names are exactly the enumerator names ("OutBounce").
bool EaseFromName(std::string_view name, Ease& out);
const char* EaseName(Ease ease);

}  // namespace eng
