// Draws a level's tile layer. Tiles never move, so they are painted once into large
// chunk textures (about 1024 px square at the current zoom) and a screen of tiles
// costs a handful of textured quads. Chunks are built when they first come near the
// view, rebuilt when the zoom changes, and the least recently seen are dropped.
//
// Layout: each tile is one world unit; the layer object's position is the map's
// bottom-left corner; row 0 of the cells is the top row.
#pragma once
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/render/Renderer.h"
#include "engine/data/TiledMap.h"

namespace eng {

class TileLayerRenderer : public Component, public RenderSource {
    ROLLIVAN_COMPONENT(TileLayerRenderer)
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    Color color = Color::White();  // tint; the layer's opacity is its alpha

    static void Reflect(FieldTable<TileLayerRenderer>& t);

    // Sets the tiles to draw (shared, not copied, by copies of the object).
    void SetLayer(const TileLayerData& data);
    const TileLayerData* layer() const { return data_.get(); }

    // Registers with the map loader so every visible tile layer gets one of these.
    static void InstallHook();

    // Chunk edge in tiles at a pixel size of one tile (1024 px worth, at least 1).
    static int ChunkTiles(int tilePixels);
    // Chunk textures kept now (for tests and the benchmark).
    int cachedChunks() const { return int(chunks_.size()); }
    // Chunk textures painted since the last zoom change.
    int chunksBuilt() const { return built_; }

    TileLayerRenderer() = default;
    TileLayerRenderer(const TileLayerRenderer& o);
    ~TileLayerRenderer() override;
    void OnEnable() override;
    void OnDisable() override;
    void SubmitDraws() override;

private:
    // Rectangles of a chunk that hold tiles, in tiles from its bottom-left: only these
    // are drawn, so the empty sky above the ground costs no fill.
    struct Piece { int col, row, cols, rows; };
    struct Chunk {
        Texture* texture = nullptr;  // null: no tiles in this chunk
        std::vector<Piece> pieces;
        std::list<long long>::iterator lru;
    };
    // Paints one chunk (cx, cy counted from the map's bottom-left, in chunks).
    Texture* Build(int cx, int cy, std::vector<Piece>& pieces);
    void DropChunks();
    Chunk& ChunkAt(int cx, int cy);

    std::shared_ptr<const TileLayerData> data_;
    std::map<long long, Chunk> chunks_;
    std::list<long long> lru_;   // most recently drawn first
    int tilePixels_ = 0;         // pixel size of a tile the chunks were painted at
    int generation_ = -1;        // renderer generation the chunks belong to
    int built_ = 0;
    int layerIndex_ = -1;
    std::string layerName_;
};

}  // namespace eng
