/*
 * Finds bosses by searching the scene on each call, caching nothing.
 */
#include "core/Boss.h"

#include "engine/core/Scene.h"

Boss* Boss::InScene() { return eng::FindObjectOfType<Boss>(); }

bool Boss::FirstBossInScene() {
    for (Boss* b : eng::FindObjectsOfType<Boss>())
        if (b->BossNumber() == 1) return true;
    return false;
}
