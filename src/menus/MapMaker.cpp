/*
 * Flattens the map's sections into one list, keeping section order and then child order, since a
 * button's place gives its level number.
 */
#include "menus/MapMaker.h"

#include "engine/core/SceneObject.h"
#include "menus/LevelButton.h"

ROLLIVAN_REGISTER(MapMaker)

void MapMaker::Reflect(eng::FieldTable<MapMaker>& t) { t.FIELD(biomes); }

std::vector<LevelButton*> MapMaker::LevelButtons() const {
    std::vector<LevelButton*> out;
    for (const auto& biome : biomes)
        if (biome)
            for (LevelButton* b : biome->GetComponentsInChildren<LevelButton>(true)) out.push_back(b);
    return out;
}
