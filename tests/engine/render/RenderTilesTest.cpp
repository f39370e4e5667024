// Tile layers drawn through cached chunk textures: tile placement and flips, a
// screen of tiles in a handful of draws, chunk reuse, zoom changes and the map hook.
#include "engine/RenderCheck.h"
#include "engine/TestWorld.h"
#include "engine/camera/CameraView.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TileLayerRenderer.h"

using namespace eng;
using rendercheck::Frame;
using rendercheck::Near;
using rendercheck::Str;

namespace {

const SDL_Color kRed{0xe0, 0x20, 0x20, 255}, kBlue{0x20, 0x50, 0xe0, 255}, kGreen{0x20, 0xb0, 0x40, 255},
    kYellow{0xf0, 0xd0, 0x20, 255}, kBlack{0, 0, 0, 255};

// A layer on the fixture sheet: tile 0 red, 1 blue, 2 green-left / yellow-right.
TileLayerData Layer(int w, int h) {
    TileLayerData d;
    d.name = "Zemin";
    d.width = w, d.height = h;
    d.cells.assign(size_t(w) * h, -1);
    for (int i = 0; i < 3; ++i) {
        TileRef t;
        t.image = rendercheck::Fixture("tiles2.svg");
        t.imageWidth = 192, t.imageHeight = 64;
        t.sx = 64 * i, t.sw = t.sh = 64;
        d.tiles.push_back(t);
    }
    TileRef flipped = d.tiles[2];
    flipped.flipX = true;
    d.tiles.push_back(flipped);  // index 3
    return d;
}

// Row 0 is the top of the map.
void Put(TileLayerData& d, int col, int rowFromTop, int tile) { d.cells[size_t(rowFromTop) * d.width + col] = tile; }

class TilesTest : public WorldTest {
protected:
    void TearDown() override {
        WorldTest::TearDown();
        Renderer::Shutdown();
    }
    TileLayerRenderer* Add(const TileLayerData& d, Vec2 origin = {0, 0}) {
        SceneObject* o = scene().CreateObject(d.name);
        o->transform().setPosition(Vec3(origin, 0));
        auto* r = o->AddComponent<TileLayerRenderer>();
        r->SetLayer(d);
        return r;
    }
    SDL_Color At(const Frame& f, Vec2 world) {
        Vec2 p = Renderer::Get().WorldToScreen(world);
        return f.At(int(p.x), int(p.y));
    }
};

TEST_F(TilesTest, TilesLandInTheirCellsWithFlipsAndGaps) {
    rendercheck::OpenOutput();  // 16 px per unit, the view spans x -10..10, y -5.6..5.6
    TileLayerData d = Layer(6, 3);
    Put(d, 0, 2, 0);  // bottom-left: red
    Put(d, 1, 2, 1);  // blue beside it
    Put(d, 2, 0, 2);  // top row: green | yellow
    Put(d, 3, 0, 3);  // the same, mirrored: yellow | green
    Put(d, 5, 1, 0);
    Add(d, {-3, -1});  // the map's bottom-left corner
    Frames(1);
    Frame f;
    struct Probe { Vec2 world; SDL_Color want; const char* what; };
    const Probe probes[] = {
        {{-2.5f, -0.5f}, kRed, "column 0, bottom row"},
        {{-1.5f, -0.5f}, kBlue, "column 1, bottom row"},
        {{-0.75f, 1.5f}, kGreen, "left half of tile 2"},
        {{-0.25f, 1.5f}, kYellow, "right half of tile 2"},
        {{0.25f, 1.5f}, kYellow, "flipped: yellow on the left"},
        {{0.75f, 1.5f}, kGreen, "flipped: green on the right"},
        {{2.5f, 0.5f}, kRed, "column 5, middle row"},
        {{-0.5f, -0.5f}, kBlack, "an empty cell shows what is behind"},
        {{-3.5f, -0.5f}, kBlack, "left of the map"},
        {{-2.5f, 2.5f}, kBlack, "above the map"},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(Near(At(f, p.world), p.want)) << p.what << ": got " << Str(At(f, p.world));
    rendercheck::ExpectMatchesReference("tiles");
}

TEST_F(TilesTest, AScreenOfTilesIsAHandfulOfDrawsAndChunksAreReused) {
    rendercheck::OpenOutput(1280, 720);  // 64 px per unit: a chunk is 16 tiles
    TileLayerData d = Layer(200, 14);
    for (int c = 0; c < 200; ++c)
        for (int r = 0; r < 14; ++r) Put(d, c, r, (c + r) % 3);
    TileLayerRenderer* tiles = Add(d);
    CameraView::Main().center = {24, 7};
    Frames(1);
    // The 20 × 11.25 unit view (x 14..34) meets three chunk columns of the one chunk row.
    EXPECT_EQ(Renderer::Get().lastItemCount(), 3);
    EXPECT_EQ(Renderer::Get().lastDrawCalls(), 3);
    int built = tiles->chunksBuilt();
    Frames(5);
    EXPECT_EQ(tiles->chunksBuilt(), built) << "standing still paints nothing new";
    {
        Frame f;
        // Tile (c, rowFromTop) sits at x c..c+1, y 13-r..14-r; its left quarter is
        // one colour for every tile (tile 2 is green on the left).
        auto tileAt = [&](int c, int r) { return At(f, {c + 0.25f, 13.5f - r}); };
        const SDL_Color colours[3] = {kRed, kBlue, kGreen};
        for (int c : {15, 16, 31, 32}) EXPECT_TRUE(Near(tileAt(c, 5), colours[(c + 5) % 3])) << "column " << c;
        EXPECT_TRUE(Near(tileAt(16, 2), colours[(16 + 2) % 3])) << "a tile on a chunk edge";
    }

    // Scrolling along the whole level keeps only a few chunks.
    for (float x = 0; x <= 200; x += 2) {
        CameraView::Main().center = {x, 7};
        Frames(1);
        ASSERT_LE(tiles->cachedChunks(), 16);
    }
    // A new zoom paints the chunks again at the new size (more tiles per chunk).
    CameraView::Main().orthographicSize = Renderer::kReferenceOrthoSize * 2;
    Frames(1);
    EXPECT_LE(tiles->chunksBuilt(), 4);
    EXPECT_GE(tiles->chunksBuilt(), 1);
    CameraView::Main().orthographicSize = Renderer::kReferenceOrthoSize;
}

TEST_F(TilesTest, ScatteredTilesAreAllDrawnWhenOnlyTheirBlocksAre) {
    // At 64 px per unit a chunk is drawn only where its 4 × 4 tile blocks hold tiles.
    rendercheck::OpenOutput(1280, 720);
    TileLayerData d = Layer(18, 10);
    struct Cell { int col, rowFromTop, tile; SDL_Color want; };
    const Cell cells[] = {
        {0, 9, 0, kRed}, {3, 9, 1, kBlue}, {4, 9, 0, kRed},  // a block edge in the bottom row
        {7, 5, 1, kBlue}, {8, 4, 0, kRed},                   // diagonal neighbours across blocks
        {15, 0, 1, kBlue}, {16, 1, 0, kRed},                 // across the chunk edge at 16
        {17, 9, 1, kBlue},
    };
    for (const Cell& c : cells) Put(d, c.col, c.rowFromTop, c.tile);
    Add(d);
    CameraView::Main().center = {9, 5};
    Frames(1);
    Frame f;
    for (const Cell& c : cells) {
        Vec2 w{c.col + 0.5f, 9.5f - c.rowFromTop};
        EXPECT_TRUE(Near(At(f, w), c.want)) << "cell " << c.col << "," << c.rowFromTop << ": " << Str(At(f, w));
    }
    for (Vec2 empty : {Vec2{1.5f, 0.5f}, Vec2{12.5f, 4.5f}, Vec2{16.5f, 9.5f}})
        EXPECT_TRUE(Near(At(f, empty), kBlack)) << empty.x << "," << empty.y;
}

TEST_F(TilesTest, MapHookGivesEachTileLayerARendererWithItsSortingAndOpacity) {
    auto saved = TiledHooks::Get().addTileRenderer;
    TileLayerRenderer::InstallHook();
    TileLayerData d = Layer(2, 2);
    d.sortingLayer = "Background";
    d.sortingOrder = -4;
    d.opacity = 0.5f;
    SceneObject* o = scene().CreateObject("Deco");
    TiledHooks::Get().addTileRenderer(*o, d);
    TiledHooks::Get().addTileRenderer = saved;
    auto* r = o->GetComponent<TileLayerRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sortingLayerName, "Background");
    EXPECT_EQ(r->sortingOrder, -4);
    EXPECT_FLOAT_EQ(r->color.a, 0.5f);
    ASSERT_NE(r->layer(), nullptr);
    EXPECT_EQ(r->layer()->width, 2);
    // Copies of the layer object share the tiles.
    SceneObject* copy = scene().Instantiate(*o);
    EXPECT_EQ(copy->GetComponent<TileLayerRenderer>()->layer(), r->layer());
}

}  // namespace
