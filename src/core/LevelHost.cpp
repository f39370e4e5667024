/*
 * Picks the host that speaks for the level by searching the scene on each call.
 */
#include "core/LevelHost.h"

#include "engine/core/Scene.h"

LevelHost* LevelHost::Current() {
    LevelHost* level = nullptr;
    for (LevelHost* h : eng::FindObjectsOfType<LevelHost>()) {
        if (h->HostsBossLevel()) return h;
        // Only a fallback: a boss host found later still wins.
        if (!level) level = h;
    }
    return level;
}

bool LevelHost::BossLevelInScene() {
    for (LevelHost* h : eng::FindObjectsOfType<LevelHost>())
        if (h->HostsBossLevel()) return true;
    return false;
}

ReviveHost* ReviveHost::InScene() { return eng::FindObjectOfType<ReviveHost>(); }
