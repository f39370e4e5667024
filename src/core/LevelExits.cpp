/*
 * Finds the scene's exits and calls one of them by name through a fixed table.
 */
#include "core/LevelExits.h"

#include "engine/core/BoundMethods.h"
#include "engine/core/Scene.h"

LevelExits* LevelExits::InScene() { return eng::FindObjectOfType<LevelExits>(); }

bool LevelExits::CallByName(std::string_view name) {
    static constexpr eng::BoundMethod<LevelExits> kBound[] = {
        {"GoToHome", &LevelExits::GoToHome},
        {"RestartLevel", &LevelExits::RestartLevel},
    };
    LevelExits* exits = InScene();
    // The null test comes first, as CallBound needs an object.
    return exits && eng::CallBound(*exits, kBound, name);
}
