/*
 * Draws a tile map layer by painting square groups of tiles into render-target textures once and
 * then drawing those textures each frame. SubmitDraws finds the chunks under the view and asks
 * ChunkAt for each; a chunk not held yet is painted by Build from the shared, read-only layer
 * data, then kept in a map with a recently-used list beside it. The chunks belong to one tile
 * pixel size and one renderer generation, so a change of either drops them all. Coverage noted
 * with Textures tells drawing which parts are clear or solid.
 */
#include "engine/render/TileLayerRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Textures.h"
#include "engine/render/internal/SdlBridge.h"

namespace eng {

ROLLIVAN_REGISTER(TileLayerRenderer)

namespace {

constexpr int kChunkPixels = 1024;
// Enough for the chunks of a full screen plus the ring around it.
constexpr size_t kMinKeptChunks = 16;

// Going through unsigned keeps a negative cy from spreading its sign bits over cx. Key(1, 2) is
// 4294967298.
long long Key(int cx, int cy) { return (long long)(cx) << 32 | (unsigned)(cy); }

}  // namespace

void TileLayerRenderer::Reflect(FieldTable<TileLayerRenderer>& t) {
    t.FIELD(sortingLayerName)
        .FIELD(sortingOrder)
        .FIELD(color);
}

// The opacity is folded into the colour's alpha here, and the colour is applied to the quads when
// drawing, so changing it later repaints no chunk.
void TileLayerRenderer::InstallHook() {
    TiledHooks::Get().addTileRenderer = [](SceneObject& o, const TileLayerData& d) {
        auto* r = o.AddComponent<TileLayerRenderer>();
        r->sortingLayerName = d.sortingLayer;
        r->sortingOrder = d.sortingOrder;
        r->color = d.tint;
        r->color.a = d.tint.a * d.opacity;
        r->SetLayer(d);
    };
}

// Whole tiles only, and at least one: 32 px tiles give 32 per side, 48 px tiles give 21 (a 1008 px
// chunk), 2000 px tiles give 1.
int TileLayerRenderer::ChunkTiles(int tilePixels) { return std::max(1, kChunkPixels / std::max(1, tilePixels)); }

// The layer data is shared with the copy, but the chunks are not: each renderer destroys its own
// textures, so sharing them would free them twice.
TileLayerRenderer::TileLayerRenderer(const TileLayerRenderer& o)
    : Component(o), RenderSource(o), sortingLayerName(o.sortingLayerName), sortingOrder(o.sortingOrder),
      color(o.color), data_(o.data_) {}

TileLayerRenderer::~TileLayerRenderer() {
    Renderer::RemoveSource(this);
    DropChunks();
}

void TileLayerRenderer::OnEnable() { Renderer::AddSource(this); }
void TileLayerRenderer::OnDisable() { Renderer::RemoveSource(this); }

// Takes its own copy of the data, so later edits to the caller's have no effect; chunks painted
// from the old layer must go.
void TileLayerRenderer::SetLayer(const TileLayerData& data) {
    data_ = std::make_shared<const TileLayerData>(data);
    DropChunks();
}

void TileLayerRenderer::DropChunks() {
    // Textures of a closed renderer went with it; only live ones are freed here.
    bool live = Renderer::Get().isOpen() && generation_ == Renderer::Get().generation();
    for (auto& [k, c] : chunks_)
        if (live && c.texture) {
            // Coverage is keyed by the texture's address: an entry left behind could be taken for
            // that of a new texture at the same address.
            Textures::ForgetCoverage(c.texture);
            SDL_DestroyTexture(ToSdl(c.texture));
        }
    chunks_.clear();
    lru_.clear();
    built_ = 0;
}

TileLayerRenderer::Chunk& TileLayerRenderer::ChunkAt(int cx, int cy) {
    long long k = Key(cx, cy);
    auto it = chunks_.find(k);
    if (it != chunks_.end()) {
        // Splicing moves the list node without invalidating iterators, so the one stored in the
        // chunk stays good.
        lru_.splice(lru_.begin(), lru_, it->second.lru);
        return it->second;
    }
    // A chunk without a texture is kept as well, so an empty area is not scanned again on each
    // frame.
    Chunk c;
    c.texture = Build(cx, cy, c.pieces);
    lru_.push_front(k);
    c.lru = lru_.begin();
    return chunks_.emplace(k, c).first->second;
}

Texture* TileLayerRenderer::Build(int cx, int cy, std::vector<Piece>& pieces) {
    const TileLayerData& d = *data_;
    SDL_Renderer* sdl = SdlRenderer();
    const int T = tilePixels_, ct = ChunkTiles(T);
    // Columns left to right, rows counted from the bottom of the map.
    int c0 = cx * ct, c1 = std::min(d.width, c0 + ct);
    int r0 = cy * ct, r1 = std::min(d.height, r0 + ct);
    // Cells are stored top row first while rb counts from the bottom: with a height of 10, rb 0
    // reads stored row 9. A negative cell is empty.
    bool any = false;
    for (int rb = r0; rb < r1 && !any; ++rb)
        for (int c = c0; c < c1 && !any; ++c) any = d.cells[size_t(d.height - 1 - rb) * d.width + c] >= 0;
    if (!any) return nullptr;

    // Blocks of about 256 px; runs of non-empty blocks along a block row become pieces.
    const int block = std::max(1, 256 / T);
    auto blockHasTiles = [&](int bc, int br) {
        for (int rb = r0 + br; rb < std::min(r1, r0 + br + block); ++rb)
            for (int c = c0 + bc; c < std::min(c1, c0 + bc + block); ++c)
                if (d.cells[size_t(d.height - 1 - rb) * d.width + c] >= 0) return true;
        return false;
    };
    for (int br = 0; br < r1 - r0; br += block) {
        int rows = std::min(block, r1 - r0 - br);
        for (int bc = 0; bc < c1 - c0; bc += block) {
            if (!blockHasTiles(bc, br)) continue;
            int cols = std::min(block, c1 - c0 - bc);
            // Extends the last piece only if it ends where this block starts. With 8-tile blocks
            // filled at columns 0, 8 and 24, the row gives two pieces: 16 tiles wide at 0 and 8
            // wide at 24.
            if (!pieces.empty() && pieces.back().row == br && pieces.back().col + pieces.back().cols == bc)
                pieces.back().cols += cols;
            else
                pieces.push_back({bc, br, cols, rows});
        }
    }

    int w = (c1 - c0) * T, h = (r1 - r0) * T;
    SDL_Texture* target = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) {
        LogError("tile layer '" + d.name + "': cannot make a chunk texture (" + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(target, SDL_ScaleModeLinear);
    // Painting happens while a frame is being gathered, so the target in use is remembered and put
    // back at the end.
    SDL_Texture* before = SDL_GetRenderTarget(sdl);
    SDL_SetRenderTarget(sdl, target);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
    SDL_RenderClear(sdl);

    // Tile sheets rasterised so one tile is T pixels: tiles copy 1:1, no filtering seams.
    struct Sheet { SDL_Texture* tex; float kx, ky; };
    std::map<std::string, Sheet> sheets;
    auto sheetOf = [&](const TileRef& t) -> Sheet {
        auto it = sheets.find(t.image);
        if (it != sheets.end()) return it->second;
        int sw = std::max(1, t.sw), sh = std::max(1, t.sh);
        int iw = std::max(1, t.imageWidth), ih = std::max(1, t.imageHeight);
        SDL_Texture* tex = ToSdl(Textures::Svg(t.image, int(std::lround(float(iw) * T / sw)), int(std::lround(float(ih) * T / sh))));
        int tw = iw, th = ih;
        if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        // Replace blending: the chunk keeps the art's own alpha instead of darkening its edges.
        if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        // The scale is measured on the texture received, which may differ from the size asked for:
        // a PNG comes at its own size and large art is capped. A 256 px sheet of 16 px tiles at T
        // = 48 is asked for at 768 px, giving a scale of 3.
        Sheet s{tex, float(tw) / iw, float(th) / ih};
        if (Textures::IsBroken(t.image)) s = {tex, float(tw) / sw, float(th) / sh};  // the placeholder stands for one tile
        return sheets[t.image] = s;
    };
    // What each tile place of the chunk shows (top row first): drawing skips its empty
    // places and lets its solid ones hide the layers behind.
    const int cols = c1 - c0, rows = r1 - r0;
    // Places that are empty, or whose tile index is out of range, keep this Clear value.
    std::vector<Textures::Alpha> shown(size_t(cols) * size_t(rows), Textures::Alpha::Clear);
    for (int rb = r0; rb < r1; ++rb)
        for (int c = c0; c < c1; ++c) {
            int cell = d.cells[size_t(d.height - 1 - rb) * d.width + c];
            if (cell < 0 || cell >= int(d.tiles.size())) continue;
            const TileRef& t = d.tiles[cell];
            Sheet s = sheetOf(t);
            if (!s.tex) continue;
            bool whole = Textures::IsBroken(t.image);
            SDL_Rect src{whole ? 0 : int(std::lround(t.sx * s.kx)), whole ? 0 : int(std::lround(t.sy * s.ky)),
                         std::max(1, int(std::lround(t.sw * s.kx))), std::max(1, int(std::lround(t.sh * s.ky)))};
            int tw = 0, th = 0;
            SDL_QueryTexture(s.tex, nullptr, nullptr, &tw, &th);
            if (tw > 0 && th > 0 && !whole)
                shown[size_t(r1 - 1 - rb) * cols + (c - c0)] =
                    Textures::AlphaOf(FromSdl(s.tex), {float(src.x) / tw, float(src.y) / th, float(src.w) / tw, float(src.h) / th},
                                      {float(T), float(T)});
            else
                shown[size_t(r1 - 1 - rb) * cols + (c - c0)] = Textures::Alpha::Mixed;
            // The target's y runs down, so the chunk's bottom tile row lands at the texture's
            // lower edge.
            SDL_Rect dst{(c - c0) * T, (r1 - 1 - rb) * T, T, T};
            int flip = (t.flipX ? SDL_FLIP_HORIZONTAL : 0) | (t.flipY ? SDL_FLIP_VERTICAL : 0);
            SDL_RenderCopyEx(sdl, s.tex, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
        }
    // The sheets are shared through the texture cache, so blending must be restored for their
    // other users.
    for (auto& [k, s] : sheets)
        if (s.tex) SDL_SetTextureBlendMode(s.tex, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(sdl, before);
    Textures::NoteCoverage(FromSdl(target), w, h, shown, cols, rows);
    ++built_;
    return FromSdl(target);
}

void TileLayerRenderer::SubmitDraws() {
    if (!data_ || data_->width <= 0 || data_->height <= 0 || !gameObject() || !gameObject()->activeInHierarchy()) return;
    Renderer& r = Renderer::Get();
    if (!r.isOpen()) return;
    float ppu = r.pixelsPerUnit();
    int T = std::max(1, int(std::lround(ppu)));
    // DropChunks has to run before generation_ is updated: it compares the old value to tell
    // whether the textures still exist.
    if (T != tilePixels_ || generation_ != r.generation()) {
        DropChunks();  // a new zoom (or a new renderer) paints the chunks afresh
        tilePixels_ = T;
        generation_ = r.generation();
    }
    const TileLayerData& d = *data_;
    const int ct = ChunkTiles(T);
    Vec2 origin = transform()->position().xy();

    // Chunks under the view, clamped to the map.
    Vec2 a = r.ScreenToWorld({0, float(r.outputHeight())}) - origin;
    Vec2 b = r.ScreenToWorld({float(r.outputWidth()), 0}) - origin;
    int maxCx = (d.width - 1) / ct, maxCy = (d.height - 1) / ct;
    // With 32-tile chunks, a view from x = -5 to 70 covers chunks 0 to 2. A view wholly off the
    // map leaves the last index below the first, which ends the call further down.
    int cx0 = std::max(0, int(std::floor(a.x / ct))), cx1 = std::min(maxCx, int(std::floor(b.x / ct)));
    int cy0 = std::max(0, int(std::floor(a.y / ct))), cy1 = std::min(maxCy, int(std::floor(b.y / ct)));

    if (layerIndex_ < 0 || layerName_ != sortingLayerName) {
        layerName_ = sortingLayerName;
        layerIndex_ = SortingLayers::IndexOf(sortingLayerName);
    }
    Color32 tint = VertexColor(color);
    if (tint.a == 0 || cx1 < cx0 || cy1 < cy0) return;
    for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx) {
            Chunk& c = ChunkAt(cx, cy);
            if (!c.texture) continue;
            // Chunks at the right and top edges may be smaller, and their textures are too: a
            // 40-tile map with 32-tile chunks has 8 columns in its second. Texture fractions must
            // use this real size.
            int cols = std::min(d.width, (cx + 1) * ct) - cx * ct, rows = std::min(d.height, (cy + 1) * ct) - cy * ct;
            DrawItem& item = Renderer::NewItem();
            item.layer = layerIndex_;
            item.order = sortingOrder;
            item.depth = transform()->position().z;
            item.texture = c.texture;
            for (const Piece& p : c.pieces) {
                Vec2 bl = r.WorldToScreen(origin + Vec2{float(cx * ct + p.col), float(cy * ct + p.row)});
                // The texture's v runs up from the chunk's bottom edge, like the pieces' rows.
                Vec2 tiling{float(p.cols) / cols, float(p.rows) / rows};
                Vec2 offset{float(p.col) / cols, float(p.row) / rows};
                // Sized by the unrounded ppu, so neighbouring quads meet even though the chunk was
                // painted at whole pixels per tile. The upward edge is negative because screen y
                // runs down.
                AppendTexturedQuad(item.vertices, bl, {p.cols * ppu, 0}, {0, -p.rows * ppu}, tint, tiling, offset,
                                   c.texture, &item.solid);
            }
        }

    // Forget the chunks not seen for longest once there are more than a screen needs.
    size_t keep = std::max(kMinKeptChunks, size_t(cx1 - cx0 + 3) * size_t(cy1 - cy0 + 3));
    while (lru_.size() > keep) {
        auto it = chunks_.find(lru_.back());
        if (it->second.texture) {
            Textures::ForgetCoverage(it->second.texture);
            SDL_DestroyTexture(ToSdl(it->second.texture));
        }
        chunks_.erase(it);
        lru_.pop_back();
    }
}

}  // namespace eng
