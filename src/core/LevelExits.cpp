#include "core/LevelExits.h"

#include "engine/core/Scene.h"

LevelExits* LevelExits::InScene() { return eng::FindObjectOfType<LevelExits>(); }

bool LevelExits::CallByName(std::string_view name) {
    if (name != "GoToHome" && name != "RestartLevel") return false;
    LevelExits* exits = InScene();
    if (!exits) return false;
    if (name == "GoToHome") exits->GoToHome();
    else exits->RestartLevel();
    return true;
}
