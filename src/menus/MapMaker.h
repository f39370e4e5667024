// The level map's layout: its sections (one per world's look), left to right. Each
// section holds its level buttons as children, in level order, so the map's n-th button
// (counting from 1) is level n.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class LevelButton;

class MapMaker : public eng::Behaviour {
    ROLLIVAN_COMPONENT(MapMaker)
public:
    std::vector<eng::Ref<eng::SceneObject>> biomes;

    static void Reflect(eng::FieldTable<MapMaker>& t);

    // Every level button of every section, in level order (hidden ones included).
    std::vector<LevelButton*> LevelButtons() const;
};
