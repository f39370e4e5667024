// The game's progress numbers as read from the store, each kept in its sensible range: an
// edited or damaged save ("currentLevel" -3, "Coins" -5, "rateCount" at the int limit) can
// neither stall the menu nor overflow a counter.
#pragma once

namespace stored {

// The level the play button opens: 1 up to the scene count (one past the last level means
// every level is done); 1 when absent.
int CurrentLevel();
// The level reached as the menu's caption and progress bar show it: at least 1, and free to
// run past the levels built (the bar counts toward levels still to come).
int LevelReached();
// A stored count (coins, stars, lives, starts, reminders): never below 0; `fallback` when absent.
int Count(const char* key, int fallback = 0);
// A volume the settings' slider keeps ("musicVolume", "sfxVolume"), in decibels from the
// mixer's silence (-80) to full (0); 0 when absent or not a number. Where a switch turns
// the sound on, it comes back at this level, not louder.
float Volume(const char* key);
// a + b held inside [0, INT_MAX]: a counter stops at the top instead of wrapping round.
int AddCount(int a, int b);
// a + b held inside the int range, negative results kept (a balance the shop lets go below 0).
int AddSaturating(int a, int b);

}  // namespace stored
