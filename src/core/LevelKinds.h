// What kind of level a build index is. Scene 0 is the main menu and scene N is level N;
// a few levels are bonus levels and a few are boss levels, each with its own boss.
#pragma once
#include <algorithm>
#include <array>

namespace levels {

inline constexpr std::array<int, 3> kBonusLevels = {10, 20, 30};
inline constexpr std::array<int, 3> kBossLevels = {14, 27, 40};

inline constexpr bool IsBonusLevel(int buildIndex) {
    return std::find(kBonusLevels.begin(), kBonusLevels.end(), buildIndex) != kBonusLevels.end();
}
inline constexpr bool IsBossLevel(int buildIndex) {
    return std::find(kBossLevels.begin(), kBossLevels.end(), buildIndex) != kBossLevels.end();
}

// The boss music keeps playing in the boss levels and in scene 80, which the level
// manager's music rule has always named beside them.
inline constexpr int kBossMusicExtraScene = 80;
inline constexpr bool KeepsBossMusic(int buildIndex) {
    return IsBossLevel(buildIndex) || buildIndex == kBossMusicExtraScene;
}

// The milestones of the main menu's progress bar: every bonus and boss level, in order.
inline constexpr std::array<int, 6> Milestones() {
    std::array<int, 6> m{};
    std::copy(kBonusLevels.begin(), kBonusLevels.end(), m.begin());
    std::copy(kBossLevels.begin(), kBossLevels.end(), m.begin() + 3);
    std::sort(m.begin(), m.end());
    return m;
}

}  // namespace levels
