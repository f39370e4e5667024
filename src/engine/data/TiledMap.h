// Levels are Tiled maps (.tmj). This turns one into a scene: tile layers become drawn
// layers (and ground where tagged "Zemin"), objects become copies of the template their
// class names, with custom properties overriding the template's fields.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/Prefabs.h"

namespace eng {

// One tile as the level file describes it, resolved to its tileset.
struct TileRef {
    std::string image;   // tileset image (whole sheet) or the tile's own image, under assets/
    int imageWidth = 0, imageHeight = 0;
    int sx = 0, sy = 0, sw = 0, sh = 0;   // source rectangle in the image, in pixels
    bool flipX = false, flipY = false;
    // Collision outline in tile units (0..1, y up), empty = full square.
    std::vector<std::vector<Vec2>> shapes;
    bool hasCustomShapes = false;
};

// A tile layer: a grid of tiles, row 0 at the top of the map.
struct TileLayerData {
    std::string name;
    int width = 0, height = 0;
    float opacity = 1;
    Color tint;                      // Tiled's layer tint colour (white = none)
    std::vector<int> cells;          // index into `tiles`, −1 = empty
    std::vector<TileRef> tiles;      // distinct tiles used by the layer
    bool ground = false;             // tagged "Zemin"
    int sortingOrder = 0;
    std::string sortingLayer = "Default";
};

// Hooks that the physics and rendering layers fill in (so this loader needs neither).
struct TiledHooks {
    // Draws a tile layer on the given object.
    std::function<void(SceneObject&, const TileLayerData&)> addTileRenderer;
    // Gives a "Zemin" layer its composite ground collider.
    std::function<void(SceneObject&, const TileLayerData&)> addGround;
    static TiledHooks& Get() {
        static TiledHooks h;
        return h;
    }
};

namespace tiled {
// Reads a map file (path under assets/ or absolute). Throws DataError naming the file and object.
ScenePrototype LoadMap(const std::string& path, int buildIndex);
// Registers the ".tmj" scene builder with the scene manager.
void Install();
// The template file of a class name ("Coin" -> "prefabs/objects/Coin.json"), or "".
std::string TemplateForClass(const std::string& className);
}  // namespace tiled

}  // namespace eng
