#include "flow/LevelRules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/LevelKinds.h"

namespace flow {

int CoinIconCount(int packs) {
    if (packs <= 0) return 0;
    int n = packs < 16 ? packs : kMaxCoinIcons;
    return std::min(n, packs);
}

std::string FormatCoinBalance(int coins) {
    // Digits of |coins| padded to two, grouped by threes from the right.
    long long v = std::llabs(static_cast<long long>(coins));
    std::string digits = std::to_string(v);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    std::string grouped;
    int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return std::string(" ") + (coins < 0 ? "-" : "") + grouped;
}

std::string SignboardCaption(int b) {
    if (levels::IsBonusLevel(b)) return "LEVEL BONUS";
    return "LEVEL " + std::to_string(b);
}

std::string LevelLabelCaption(int b) {
    if (levels::IsBonusLevel(b)) return "LEVEL BONUS";
    if (levels::IsBossLevel(b)) return "LEVEL BOSS";
    return "LEVEL " + std::to_string(b);
}

int CountStep(int current, int target, float deltaTime, float speed) {
    if (current == target) return current;
    // The step shrinks with the distance left, so the count slows down near the end;
    // once a step and a half would reach the target it lands on it. The step is taken
    // on the distance's size so a count downwards lands too instead of sticking at a
    // step of zero.
    int left = std::abs(target - current);
    int step = int(std::ceil(deltaTime * float(left) * speed));
    if (1.5f * float(step) >= float(left)) return target;
    return current + (target > current ? step : -step);
}

}  // namespace flow
