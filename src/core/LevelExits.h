// The ways out of a level: home to the main menu, or the same level again. The pause menu
// owns them; the store's level skip and the panels' buttons use them.
#pragma once
#include <string_view>

class LevelExits {
public:
    // The pause menu of the scene, or null.
    static LevelExits* InScene();
    // A panel button named in data that is one of these ("GoToHome", "RestartLevel"):
    // passes it on to the scene's pause menu. False when the name is neither or the scene
    // has no pause menu.
    static bool CallByName(std::string_view name);

    virtual ~LevelExits() = default;
    virtual void GoToHome() = 0;
    virtual void RestartLevel() = 0;
};
