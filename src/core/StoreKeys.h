// Every key the game keeps in the store (eng::Store), by name. Absent keys read as 0, 0.0 or "".
// Use these instead of string literals so a typo is a compile error, not a lost save.
#pragma once
#include <string>

#include "core/RewardKind.h"

namespace keys {

// ---- progress -------------------------------------------------------------------------------

// int: highest level reached, the one the play button opens; 1 is written when absent.
inline constexpr const char* currentLevel = "currentLevel";
// int: the coin balance.
inline constexpr const char* Coins = "Coins";
// int: total of stars collected.
inline constexpr const char* Stars = "Stars";
// int: number of lives; the main menu writes 3 when absent and turns a stored 0 into 1.
inline constexpr const char* HealthCount = "HealthCount";

// Stars shown on a level's map button (int; every finished level shows 3): "<level>_stars_".
inline std::string LevelStars(int level) { return std::to_string(level) + "_stars_"; }

// ---- ball skins -----------------------------------------------------------------------------

// int: id of the selected ball skin.
inline constexpr const char* selectedball = "selectedball";
// string: the default skin's ownership key; every skin's key is its `ballismi`.
inline constexpr const char* Pellino = "Pellino";
// Values of a skin's key: owned, or on a free try. An absent key means not owned.
inline constexpr const char* isbuying = "isbuying";
inline constexpr const char* isfreetry = "isfreetry";

// ---- rewarded videos ------------------------------------------------------------------------

// int: 1 = the reward of this kind was earned and not yet granted: "Odul<number>", the
// kind's number in decimal. The mere presence of "Odul11" (the wheel spin) also means the
// reward wheel's free first spin has been used.
inline std::string Odul(RewardKind kind) { return "Odul" + std::to_string(RewardNumber(kind)); }

// ---- settings -------------------------------------------------------------------------------

// int: auto-aim, 1 = on; the settings screen writes 1 when absent.
inline constexpr const char* otoaim = "otoaim";
// int: on-screen control layout, 1 = buttons, 2 = joystick; absent until chosen.
inline constexpr const char* Butoncontrol = "Butoncontrol";
// float: music volume in decibels, the value of the mixer parameter "musicVol".
inline constexpr const char* musicVolume = "musicVolume";
// float: effects volume in decibels, the value of the mixer parameter "sfxVol".
inline constexpr const char* sfxVolume = "sfxVolume";
// int: music on (1) or off (0); absent means on.
inline constexpr const char* MusicOnOff = "MusicOnOff";
// int: sound effects on (1) or off (0); absent means on.
inline constexpr const char* SoundOnOff = "SoundOnOff";
// int: vibration on (1) or off (0); the pause menu writes 1 when absent.
inline constexpr const char* vibrateOnOff = "vibrateOnOff";

// Movable on-screen controls: Buton1 the joystick set's, Buton2 the button set's, as many
// as the settings screen lists. Their places are canvas positions (reference units from
// the canvas centre, y up), written by the layout editor's drags and its reset and read
// by the level's controls.
// float: x / y of control i of Buton1 ("Buton1x<i>", "Buton1y<i>").
inline std::string Buton1x(int i) { return "Buton1x" + std::to_string(i); }
inline std::string Buton1y(int i) { return "Buton1y" + std::to_string(i); }
// float: x / y of control i of Buton2 ("Buton2x<i>", "Buton2y<i>").
inline std::string Buton2x(int i) { return "Buton2x" + std::to_string(i); }
inline std::string Buton2y(int i) { return "Buton2y" + std::to_string(i); }

// ---- rating and reminders -------------------------------------------------------------------

// int: main-menu starts since the last rating prompt; 1 at the first start.
inline constexpr const char* rateCount = "rateCount";
// int: present once the player has sent a rating; the prompt no longer opens.
inline constexpr const char* rateYes = "rateYes";
// int: reminders scheduled so far, back to 0 when it reaches 15.
inline constexpr const char* notiCount = "notiCount";

}  // namespace keys
