// The small rules of a level's flow that are pure arithmetic or text: how coins turn
// into icons and credits, how a balance is written, what a level's caption says and
// how a counting label steps. Kept apart so they can be checked without a scene.
#pragma once
#include <string>

namespace flow {

// Coins credited per flying icon on the completion panel, and the cap on icons.
inline constexpr int kCoinsPerIcon = 50;
inline constexpr int kMaxCoinIcons = 25;

// Whole 50-coin packs in a level's tally; the remainder is dropped.
inline int CoinPacks(int tally) { return tally > 0 ? tally / kCoinsPerIcon : 0; }

// Icons flown for c packs: all of them below 16, else 25, never more than c.
int CoinIconCount(int packs);

// A balance as the panel shows it: a space, then at least two digits with a comma
// between thousands (" 05", " 700", " 1,250", " -1,000").
std::string FormatCoinBalance(int coins);

// Signboard caption of a level: bonus levels have their own.
std::string SignboardCaption(int buildIndex);
// Caption of a stand-alone level label: bonus and boss levels have their own.
std::string LevelLabelCaption(int buildIndex);

// One frame of a counting label: the next number shown on the way to `target`.
int CountStep(int current, int target, float deltaTime, float speed);

}  // namespace flow
