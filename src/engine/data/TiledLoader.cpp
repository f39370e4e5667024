// Reads Tiled JSON maps (Tiled 1.8 writes an object's class as "type", 1.9+ as "class").
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <unordered_map>

#include "engine/data/Assets.h"
#include "engine/data/NumberLimits.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/data/TiledMap.h"

namespace eng {

using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Groups inside groups deeper than this are refused (a broken file, not a level).
constexpr int kMaxGroupDepth = 16;
// Largest tile layer we accept, in cells.
constexpr int64_t kMaxLayerCells = 4'000'000;

// Tiled keeps orientation flags in the top four bits of a cell's gid, so a raw gid must be masked
// before it is compared or used as an index. For example 0x80000005 is tile 5 flipped left to
// right.
constexpr uint32_t kFlipX = 0x80000000u, kFlipY = 0x40000000u, kFlipDiagonal = 0x20000000u, kHexRotate = 0x10000000u;

// Every refusal in this file's readers ends here as a DataError whose text starts with the place
// in the map. It never returns, so the callers go on with the checked value and need no else
// branch.
[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw DataError(where + ": " + what); }

// Map sizes we accept: tiles per side, pixels per tile, and gids.
constexpr int kMaxMapTiles = 10000;
// Bounds tile sides, margins and spacing, and also the pixel coordinates of collision shapes drawn
// on a tile.
constexpr int kMaxTilePixels = 4096;
// Bounds the sides of a sheet or of a single tile image, and the number of columns in a tileset.
constexpr int kMaxImagePixels = 65536;
// The largest value left once the four flag bits are cleared. It fits an int, so masked gids and
// object ids can be held as signed numbers.
constexpr int kMaxGid = 0x0fffffff;

// A number of the map: finite and at most `magnitude` either way; `fallback` when absent.
double NumberAt(const json& o, const char* key, double fallback, double magnitude, const std::string& where) {
    // A node that is not an object counts as one without the key, so the fallback comes back
    // instead of a JSON exception.
    if (!o.is_object() || !o.contains(key)) return fallback;
    const json& v = o[key];
    if (!v.is_number()) Fail(where, std::string("'") + key + "': expected a number, got " + v.dump());
    double d = v.get<double>();
    // JSON numbers can be far larger than a float or a world position can hold, so the limit is
    // tested on the double, before the callers narrow it.
    if (!limits::Within(d, magnitude)) Fail(where, std::string("'") + key + "': " + limits::OutOfRange(d, magnitude));
    return d;
}

// A whole number of the map in [lo, hi]; `fallback` when absent.
int WholeAt(const json& o, const char* key, int fallback, int lo, int hi, const std::string& where) {
    if (!o.is_object() || !o.contains(key)) return fallback;
    const json& v = o[key];
    // NAN stands for a value that is not a number: it fails both comparisons in the next test, so
    // the text "12" is refused by the same message as 3.5 or an out-of-range number.
    double d = v.is_number() ? v.get<double>() : NAN;
    // The range is tested with a negated condition because NAN makes every comparison false. A
    // value such as 3.0 passes, since only a fractional part is refused, and the cast to int comes
    // after the range is known.
    if (!(d >= lo && d <= hi) || d != std::floor(d))
        Fail(where, std::string("'") + key + "': expected a whole number " + std::to_string(lo) + ".." + std::to_string(hi) +
                        ", got " + v.dump());
    return int(d);
}

// A whole number written as text in a layer property ("sortingOrder": "12").
int WholeText(const std::string& text, int lo, int hi, const std::string& where, const std::string& key) {
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so an old error would otherwise make a
    // good number fail.
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    // Refuses overflow, text with no digits, trailing characters ("12px") and values outside [lo,
    // hi]. Leading spaces are accepted, because strtoll skips them.
    if (errno || end == text.c_str() || *end || v < lo || v > hi)
        Fail(where, "property '" + key + "': expected a whole number " + std::to_string(lo) + ".." + std::to_string(hi) +
                        ", got \"" + text + "\"");
    return int(v);
}

// Paths in a map are relative to the map file; we keep them relative to assets/.
// Lexically, not through links: a linked folder inside assets/ still counts as inside.
std::string ToAssetPath(const fs::path& file) {
    fs::path abs = fs::absolute(file).lexically_normal();
    fs::path root = fs::absolute(Assets::Root()).lexically_normal();
    // With the root at /game/assets, the file /game/assets/levels/../art/a.png normalises to
    // /game/assets/art/a.png and gives "art/a.png". A result that starts with ".." lies outside
    // the root, and such a file keeps its absolute path, as happens for a map stored elsewhere
    // with its images beside it.
    auto rel = abs.lexically_relative(root);
    if (!rel.empty() && rel.native().rfind("..", 0) != 0) return rel.generic_string();
    return abs.generic_string();
}

// A file a map names must be under assets/ or beside the map.
void RequireDataPath(const fs::path& file, const std::string& where) {
    // The path is normalised first, so a name with ".." in the middle is judged by where it ends
    // up. CheckDataPath answers with the reason for a refusal, or an empty string when the path is
    // accepted.
    if (std::string why = Assets::CheckDataPath(fs::absolute(file).lexically_normal().string()); !why.empty())
        Fail(where, why);
}

// The path goes along with the text so that a syntax error can name the file.
json ParseJsonFile(const std::string& path) { return loader::ParseJsonText(Assets::ReadText(path), path); }

// An empty "class" does not hide a filled "type". An empty result means the object has no class,
// which ReadObject refuses.
std::string ClassOf(const json& o) {
    if (o.contains("class") && o["class"].is_string() && !o["class"].get<std::string>().empty()) return o["class"];
    if (o.contains("type") && o["type"].is_string()) return o["type"];
    return "";
}

// Tiled colours are "#AARRGGBB" (or "#RRGGBB"); ours are "#RRGGBBAA".
std::string TiledColor(const std::string& c) {
    // "#80FF0000" becomes "#" + "FF0000" + "80", that is "#FF000080". Text of another length is
    // handed back as it is, so a caller that needs a valid colour must check it.
    if (c.size() == 9 && c[0] == '#') return "#" + c.substr(3) + c.substr(1, 2);
    return c;
}

// One tileset, embedded in the map or read from its own file. Its tiles are either cut from the
// one sheet in `image`, counted row by row over `columns`, or each has an image of its own in
// `tiles`. MakeTile looks for the tile's own image first.
struct Tileset {
    int firstGid = 1;
    int tileCount = 0, columns = 0, tileWidth = 0, tileHeight = 0, margin = 0, spacing = 0;
    std::string image;  // sheet, under assets/
    int imageWidth = 0, imageHeight = 0;
    // Holds only tiles that carry extra data, such as an image or collision shapes, so a missing
    // id is normal. If an id is listed twice the later entry stays.
    std::map<int, json> tiles;  // per-tile data by local id
    fs::path dir;               // folder of the tileset file (for per-tile images)
};

// Turns one map file into a ScenePrototype. The steps share the parsed map, the tile size and the
// scene under construction, and run in a fixed order: properties, base scene, background,
// tilesets, layers, references, markers. Any failure throws, so a half-built scene never leaves
// the reader.
class MapReader {
public:
    // Only stores the path; the file is opened by Read.
    explicit MapReader(const std::string& path) : path_(path) {}

    // Meant to be called once per reader: the finished scene is moved out at the end, and the id
    // table and pending list still point at objects the caller then owns.
    ScenePrototype Read() {
        map_ = ParseJsonFile(path_);
        if (!map_.is_object()) Fail(path_, "not a Tiled map");
        if (map_.value("orientation", "orthogonal") != "orthogonal") Fail(path_, "only orthogonal maps are supported");
        if (map_.value("infinite", false)) Fail(path_, "infinite maps are not supported: save a fixed-size map");
        // The presence check comes first because WholeAt would otherwise turn an absent key into
        // its fallback of 0 and report a confusing range error.
        if (!map_.contains("tilewidth") || !map_.contains("tileheight") || !map_.contains("height"))
            Fail(path_, "map needs width, height, tilewidth and tileheight");
        // The lower bound of 1 matters: every conversion from pixels to world units below divides
        // by these two sizes.
        tileW_ = WholeAt(map_, "tilewidth", 0, 1, kMaxTilePixels, path_);
        tileH_ = WholeAt(map_, "tileheight", 0, 1, kMaxTilePixels, path_);
        mapH_ = WholeAt(map_, "height", 0, 1, kMaxMapTiles, path_);
        // Used only to decide how far the background stretches. Tile layers bring their own width
        // and height.
        mapW_ = WholeAt(map_, "width", 0, 0, kMaxMapTiles, path_);
        mapDir_ = fs::path(Assets::Resolve(path_)).parent_path();
        // Created before the first file the map names is checked, and kept as a named local so
        // that it lasts until Read returns; a temporary would be gone before the tileset, image
        // and file checks run.
        Assets::AllowFolder ownFolder(mapDir_.string());

        scene_.path = path_;
        // Must run first: the base scene, background and music steps all look up their names in
        // these properties.
        ReadMapProperties();
        AddBaseScene();
        AddBackground();
        CheckMusic();
        // The tilesets have to be complete and sorted before any layer is read, since each filled
        // cell is looked up in them.
        ReadTilesets();
        if (!map_.contains("layers") || !map_["layers"].is_array()) Fail(path_, "map has no layers");
        for (auto& layer : map_["layers"]) ReadLayer(layer, 0);
        // Waits for all layers, and comes before the marker check because a "tag" property applied
        // here can be what makes an object a start or a finish.
        ResolveReferences();
        CheckMarkers();
        return std::move(scene_);
    }

private:
    // Values that are not text are kept as their JSON spelling, so true is stored as "true" and 3
    // as "3". A name that appears twice keeps the later value.
    void ReadMapProperties() {
        if (!map_.contains("properties")) return;
        for (auto& p : map_["properties"]) {
            std::string name = p.value("name", "");
            const json& v = p["value"];
            scene_.properties[name] = v.is_string() ? v.get<std::string>() : v.dump();
        }
    }

    // The level's managers and interface come from a shared scene file.
    void AddBaseScene() {
        // The shared file is a default. If the map did not ask for it and it does not exist, the
        // level loads without a base; a file the map names itself must exist. "none" or an empty
        // value switches the base off.
        std::string base = "scenes/level_base.json";
        if (auto it = scene_.properties.find("base"); it != scene_.properties.end()) base = it->second;
        if (base.empty() || base == "none") return;
        // The base scene is one of ours: a scene file under assets/, never a path elsewhere.
        if (fs::path(base).is_absolute() || base.find("..") != std::string::npos || fs::path(base).extension() != ".json")
            Fail(path_, "map property 'base' must name a scene file under assets/ (\"scenes/....json\"), got \"" + base + "\"");
        if (!Assets::Exists(base)) {
            if (scene_.properties.count("base")) Fail(path_, "map property 'base': no scene file " + base);
            return;
        }
        ScenePrototype proto;
        try {
            // An error inside the base scene is thrown again with the map's path in front, so the
            // message shows which level pulled it in.
            proto = loader::LoadSceneFile(base);
        } catch (const DataError& e) {
            Fail(path_, std::string("base scene: ") + e.what());
        }
        // The base objects come before those of the map in the root list. They also take part in
        // CheckMarkers, so a start or finish tag in the base scene counts.
        for (auto& r : proto.roots) scene_.roots.push_back(std::move(r));
    }

    // "background": a folder of art/backgrounds/ whose layers (sky, clouds, far and near
    // hills) are repeated across the map, scaled to its height, behind everything.
    void AddBackground() {
        auto it = scene_.properties.find("background");
        if (it == scene_.properties.end() || it->second.empty() || it->second == "none") return;
        const std::string& name = it->second;
        // Refusing slashes and dots keeps the name to a single folder, since it is pasted straight
        // into a path.
        if (name.find_first_of("/\\.") != std::string::npos)
            Fail(path_, "map property 'background' must be a folder name of art/backgrounds/, got \"" + name + "\"");
        std::string dir = "art/backgrounds/" + name + "/";
        static const char* layers[] = {"sky", "clouds", "hills_far", "hills_near"};
        // The size of one piece of art in world units: 1024 by 512 pixels at 64 pixels per unit is
        // 16 by 8.
        constexpr float kArtW = 1024 / 64.0f, kArtH = 512 / 64.0f;
        auto [left, right] = DrawnColumns();
        float mapW = right - left, mapH = float(mapH_);
        // A map 20 units high gives a scale of 2.5 and pieces of 40 by 20. A map lower than 8
        // units keeps scale 1, so the art is never shrunk.
        float scale = std::max(1.0f, mapH / kArtH);
        float w = kArtW * scale, h = kArtH * scale;
        auto root = std::make_unique<SceneObject>("Background");
        // The root sits at the left end of the drawn columns, so the pieces below are placed from
        // 0 rightwards.
        root->transform().setLocalPosition({left, 0, 0});
        int order = 0, found = 0;
        for (const char* layer : layers) {
            std::string file = dir + layer + ".svg";
            // A folder need not hold all four layers. A missing one takes no sorting order, so the
            // layers that exist stay numbered without gaps; only a folder with none of them is an
            // error.
            if (!Assets::Exists(file)) continue;
            ++found;
            // Runs one piece past the map's right end. With pieces 40 wide and 100 units to cover,
            // i goes from 0 to 3 and the copies reach 160.
            for (int i = 0; i * w < mapW + w; ++i) {
                auto piece = std::make_unique<SceneObject>(std::string(layer) + "_" + std::to_string(i));
                // Pieces are placed by their centre, hence the half width and half height. Each
                // later layer lies one unit lower in z and one higher in sorting order than the
                // layer before it.
                piece->transform().setLocalPosition({w * (i + 0.5f), h / 2, 10.0f - order});
                auto* sr = static_cast<SpriteRenderer*>(piece->AddComponentByName("SpriteRenderer"));
                sr->sprite.path = file;
                sr->size = {w + 0.02f, h};  // a hair wider, so no seam shows between copies
                sr->sortingLayerName = "Background";
                sr->sortingOrder = order;
                // The unique_ptr has to let go here, or it would delete a piece that is still part
                // of the root's tree. Only the root itself is put in the scene's list.
                piece.release()->transform().SetParent(&root->transform(), false);
            }
            ++order;
        }
        if (!found) Fail(path_, "map property 'background': no art in " + dir);
        scene_.roots.push_back(std::move(root));
    }

    // The columns the map's layers cover, in world units: the map's own width, widened by
    // any layer shifted sideways (an arena built left of the map's origin). Offsets that are
    // not sound numbers are left to the layer reader, which names them.
    std::pair<float, float> DrawnColumns() const {
        // For a map 50 tiles wide with 32-pixel tiles, a layer with offsetx -320 starts at -10, so
        // the result is -10 to 50. The map's own range is always included.
        float left = 0, right = float(mapW_);
        if (!map_.contains("layers") || !map_["layers"].is_array()) return {left, right};
        for (const auto& layer : map_["layers"]) {
            if (!layer.is_object() || !layer.contains("offsetx") || !layer["offsetx"].is_number()) continue;
            double ox = layer["offsetx"].get<double>() / tileW_;
            if (!std::isfinite(ox) || std::fabs(ox) > limits::kWorldExtent) continue;
            left = std::min(left, float(ox));
            right = std::max(right, float(ox) + float(mapW_));
        }
        return {left, right};
    }

    // "music": the clip the level's music player loops (kept in the scene's properties).
    void CheckMusic() {
        // Checked while loading so that a misspelt clip stops the level here, with the map named.
        // An absent or empty property means no music is asked for.
        auto it = scene_.properties.find("music");
        if (it == scene_.properties.end() || it->second.empty()) return;
        const std::string& clip = it->second;
        if (fs::path(clip).is_absolute() || clip.find("..") != std::string::npos || !Assets::Exists(clip))
            Fail(path_, "map property 'music': no sound file \"" + clip + "\" under assets/");
    }

    // Gathers embedded and external tilesets into one form. An embedded set uses the map's entry
    // as its data; an external one replaces that data with its file. Images are checked here,
    // before any cell refers to them.
    void ReadTilesets() {
        if (!map_.contains("tilesets")) return;
        for (auto& ts : map_["tilesets"]) {
            Tileset set;
            // Read from the map's entry, not from the tileset file: the first gid is given by the
            // map that uses the set, and two maps can give the same file different ones.
            set.firstGid = WholeAt(ts, "firstgid", 1, 1, kMaxGid, path_ + ": tileset");
            json data = ts;
            fs::path dir = mapDir_;
            if (ts.contains("source")) {
                std::string src = ts["source"];
                if (fs::path(src).extension() == ".tsx")
                    Fail(path_, "tileset " + src + " is XML: save tilesets as JSON (.tsj)");
                fs::path file = mapDir_ / src;
                RequireDataPath(file, path_ + ": tileset source");
                try {
                    data = ParseJsonFile(file.string());
                } catch (const DataError& e) {
                    Fail(path_, "tileset " + src + ": " + e.what());
                }
                // Image names in an external tileset are relative to that tileset's file, not to
                // the map, so the base folder moves with it.
                dir = file.parent_path();
            }
            std::string where = path_ + ": tileset '" + data.value("name", "?") + "'";
            set.tileCount = WholeAt(data, "tilecount", 0, 0, kMaxGid, where);
            set.columns = WholeAt(data, "columns", 0, 0, kMaxImagePixels, where);
            // The map's tile size is the fallback here and one line below, and 1 is the smallest
            // allowed, because shape coordinates are divided by these sizes.
            set.tileWidth = WholeAt(data, "tilewidth", tileW_, 1, kMaxTilePixels, where);
            set.tileHeight = WholeAt(data, "tileheight", tileH_, 1, kMaxTilePixels, where);
            set.margin = WholeAt(data, "margin", 0, 0, kMaxTilePixels, where);
            set.spacing = WholeAt(data, "spacing", 0, 0, kMaxTilePixels, where);
            set.dir = dir;
            if (data.contains("image")) {
                fs::path img = dir / data["image"].get<std::string>();
                RequireDataPath(img, where + ": image");
                if (!fs::exists(img)) Fail(where, "missing tileset image " + img.string());
                set.image = ToAssetPath(img);
                set.imageWidth = WholeAt(data, "imagewidth", 0, 0, kMaxImagePixels, where);
                set.imageHeight = WholeAt(data, "imageheight", 0, 0, kMaxImagePixels, where);
            }
            if (data.contains("tiles"))
                for (auto& t : data["tiles"]) {
                    int id = WholeAt(t, "id", 0, 0, kMaxGid, where);
                    if (t.contains("image")) {
                        fs::path img = dir / t["image"].get<std::string>();
                        RequireDataPath(img, where + ": tile image");
                        if (!fs::exists(img)) Fail(where, "missing tile image " + img.string());
                    }
                    // The whole JSON entry is copied, because `data` goes away at the end of this
                    // pass while MakeTile still needs the image and the shapes.
                    set.tiles[id] = t;
                }
            tilesets_.push_back(std::move(set));
        }
        // TilesetOf depends on this order, and a map may list its tilesets in another.
        std::sort(tilesets_.begin(), tilesets_.end(), [](auto& a, auto& b) { return a.firstGid < b.firstGid; });
    }

    // Picks the last set whose first gid is not above the tile. With sets starting at 1 and 101,
    // gid 150 belongs to the second. A gid below the first start gives null. The gid must already
    // be free of flag bits, or the cast to int could turn negative.
    const Tileset* TilesetOf(uint32_t gid) const {
        const Tileset* found = nullptr;
        for (auto& t : tilesets_)
            if (int(gid) >= t.firstGid) found = &t;
        return found;
    }

    // Resolves a raw cell value to an image, a source rectangle and collision shapes.
    // ReadTileLayer calls it once per distinct raw gid in a layer.
    TileRef MakeTile(uint32_t rawGid, const std::string& where) {
        uint32_t gid = rawGid & ~(kFlipX | kFlipY | kFlipDiagonal | kHexRotate);
        const Tileset* ts = TilesetOf(gid);
        if (!ts) Fail(where, "tile " + std::to_string(gid) + " belongs to no tileset");
        int local = int(gid) - ts->firstGid;
        // A set of separate images can have gaps in its ids, so a local id at or past the tile
        // count is still good when the tile has an entry of its own. A tile count of 0 means it
        // was not given and switches the check off.
        if (ts->tileCount > 0 && local >= ts->tileCount && !ts->tiles.count(local))
            Fail(where, "tile " + std::to_string(gid) + " is past the end of its tileset (" + std::to_string(ts->tileCount) +
                            " tiles from gid " + std::to_string(ts->firstGid) + ")");
        TileRef t;
        t.flipX = rawGid & kFlipX;
        t.flipY = rawGid & kFlipY;
        auto it = ts->tiles.find(local);
        if (it != ts->tiles.end() && it->second.contains("image")) {
            t.image = ToAssetPath(ts->dir / it->second["image"].get<std::string>());
            // A tile with its own image uses all of it, so the source rectangle has the size of
            // the image and starts at the default corner.
            t.imageWidth = t.sw = WholeAt(it->second, "imagewidth", ts->tileWidth, 1, kMaxImagePixels, where);
            t.imageHeight = t.sh = WholeAt(it->second, "imageheight", ts->tileHeight, 1, kMaxImagePixels, where);
        } else {
            // Columns must be above zero before the remainder and division below. A set without a
            // sheet can only supply tiles that have their own image.
            if (ts->image.empty() || ts->columns <= 0) Fail(where, "tile " + std::to_string(gid) + " has no image");
            t.image = ts->image;
            t.imageWidth = ts->imageWidth;
            t.imageHeight = ts->imageHeight;
            t.sw = ts->tileWidth;
            t.sh = ts->tileHeight;
            // With 16-pixel tiles, 4 columns, margin 1 and spacing 2, local id 6 is column 2 of
            // row 1, so sx is 1 + 2 * 18 = 37 and sy is 1 + 1 * 18 = 19.
            t.sx = ts->margin + (local % ts->columns) * (ts->tileWidth + ts->spacing);
            t.sy = ts->margin + (local / ts->columns) * (ts->tileHeight + ts->spacing);
        }
        if (it != ts->tiles.end() && it->second.contains("objectgroup")) {
            // Set even if no usable shape follows, so a tile with an empty shape group can be told
            // from a tile that has no group at all.
            t.hasCustomShapes = true;
            for (auto& o : it->second["objectgroup"].value("objects", json::array())) {
                const double px = kMaxTilePixels;
                float ox = float(NumberAt(o, "x", 0, px, where)), oy = float(NumberAt(o, "y", 0, px, where));
                std::vector<Vec2> poly;
                auto toUnit = [&](float px, float py) {
                    // Shapes are stored in units of one tile with y pointing up. In a 32-pixel
                    // tile the point (8, 8) becomes (0.25, 0.75).
                    return Vec2{px / ts->tileWidth, 1.0f - py / ts->tileHeight};
                };
                if (o.contains("polygon")) {
                    // Polygon points are relative to the object's own position, so that is added
                    // before the conversion.
                    for (auto& p : o["polygon"])
                        poly.push_back(toUnit(ox + float(NumberAt(p, "x", 0, px, where)), oy + float(NumberAt(p, "y", 0, px, where))));
                } else {
                    float w = float(NumberAt(o, "width", 0, px, where)), h = float(NumberAt(o, "height", 0, px, where));
                    // Listed from the bottom-left corner as seen with y up, going
                    // counter-clockwise, which is the order polygons are brought to below.
                    poly = {toUnit(ox, oy + h), toUnit(ox + w, oy + h), toUnit(ox + w, oy), toUnit(ox, oy)};
                }
                // Tiled is y-down; turning it y-up reverses the winding, so put it back.
                float area = 0;
                // Twice the signed area by the shoelace sum; it is negative when the points run
                // clockwise.
                for (size_t i = 0; i < poly.size(); ++i) {
                    Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
                    area += a.x * b.y - b.x * a.y;
                }
                if (area < 0) std::reverse(poly.begin(), poly.end());
                if (t.flipX) for (auto& p : poly) p.x = 1 - p.x;
                if (t.flipY) for (auto& p : poly) p.y = 1 - p.y;
                // One mirroring turns a counter-clockwise shape clockwise, so the order is
                // reversed again. Two mirrorings cancel out and need nothing.
                if ((t.flipX != t.flipY)) std::reverse(poly.begin(), poly.end());
                // Fewer than three points enclose no area, so such a shape is dropped without an
                // error.
                if (poly.size() >= 3) t.shapes.push_back(std::move(poly));
            }
        }
        return t;
    }

    // Groups are flattened: their layers are read in place, in file order, and land in the scene
    // as roots like any other. Layers of the map itself have depth 0, so sixteen groups may nest
    // and a seventeenth is refused.
    void ReadLayer(const json& layer, int depth) {
        std::string type = layer.value("type", "");
        std::string name = layer.value("name", "");
        std::string where = path_ + ": layer '" + name + "'";
        if (type == "group") {
            if (depth >= kMaxGroupDepth) Fail(where, "layer groups nest deeper than " + std::to_string(kMaxGroupDepth));
            for (auto& l : layer.value("layers", json::array())) ReadLayer(l, depth + 1);
        } else if (type == "tilelayer") {
            ReadTileLayer(layer, where);
        } else if (type == "objectgroup") {
            for (auto& o : layer.value("objects", json::array())) {
                try {
                    ReadObject(o, name);
                } catch (const json::exception& e) {
                    // Values of the wrong JSON type surface as exceptions from the JSON library,
                    // which know nothing of the map. This adds the layer and the object id; a
                    // DataError already names its object and passes through untouched.
                    Fail(where + ": object " + (o.is_object() ? o.value("id", json(0)).dump() : "?"), std::string("malformed object: ") + e.what());
                }
            }
        } else if (type == "imagelayer") {
            // Backgrounds come from the map's "background" property instead.
        } else {
            Fail(where, "unknown layer type '" + type + "'");
        }
    }

    // Gives the first property of that name as text, with numbers and booleans in their JSON
    // spelling. An absent property and an empty one both give "", which the callers treat as not
    // set.
    std::string LayerProperty(const json& layer, const std::string& key) const {
        for (auto& p : layer.value("properties", json::array()))
            if (p.value("name", "") == key) {
                json v = p.value("value", json());  // a missing value reads as null, never past the end
                return v.is_string() ? v.get<std::string>() : v.dump();
            }
        return "";
    }

    // Converts a layer to a table of distinct tiles plus one index per cell, then builds the
    // object that carries it. Drawing and ground are added through hooks, and a hook that is not
    // installed is simply skipped.
    void ReadTileLayer(const json& layer, const std::string& where) {
        if (layer.contains("chunks")) Fail(where, "infinite maps are not supported");
        if (layer.contains("encoding") && layer["encoding"] != "csv")
            Fail(where, "tile data must use the CSV layer format");
        if (!layer.contains("data") || !layer["data"].is_array()) Fail(where, "tile layer has no data");
        TileLayerData data;
        data.name = layer.value("name", "");
        data.width = WholeAt(layer, "width", 0, 0, kMaxMapTiles, where);
        data.height = WholeAt(layer, "height", 0, 0, kMaxMapTiles, where);
        data.opacity = float(NumberAt(layer, "opacity", 1, 1, where));
        if (layer.contains("tintcolor")) {
            const json& tint = layer["tintcolor"];
            std::string c = tint.is_string() ? TiledColor(tint.get<std::string>()) : "";
            // The length is checked after the conversion, which keeps the length, so the empty
            // text given for a value that is not a string fails here too.
            if (c.size() != 7 && c.size() != 9) Fail(where, "tintcolor must be \"#rrggbb\" or \"#aarrggbb\"");
            data.tint = Color::FromHex(c.c_str());
        }
        const json& cells = layer["data"];
        // The product is taken in 64 bits and compared with the limit before the cell table is
        // allocated. Two sides of 10000 pass their own checks but give 100,000,000 cells, which is
        // refused.
        if (data.width <= 0 || data.height <= 0 || int64_t(data.width) * data.height > kMaxLayerCells)
            Fail(where, "tile layer needs a width and height (at most " + std::to_string(kMaxLayerCells) + " cells)");
        if (int64_t(cells.size()) != int64_t(data.width) * data.height) Fail(where, "tile data does not match the layer size");
        std::string tag = LayerProperty(layer, "tag");
        // The layer's tag decides. The name counts only when no tag is given, so a layer named
        // "Zemin" with another tag is not ground.
        data.ground = tag == "Zemin" || (tag.empty() && data.name == "Zemin");
        if (std::string o = LayerProperty(layer, "sortingOrder"); !o.empty()) data.sortingOrder = WholeText(o, -32768, 32767, where, "sortingOrder");
        if (std::string l = LayerProperty(layer, "sortingLayer"); !l.empty()) data.sortingLayer = l;
        std::unordered_map<uint32_t, int> index;
        // -1 marks an empty cell; any other value is an index into data.tiles.
        data.cells.assign(cells.size(), -1);
        for (size_t i = 0; i < cells.size(); ++i) {
            if (!cells[i].is_number_unsigned() && !cells[i].is_number_integer()) Fail(where, "bad tile value");
            // Checked as a double before the conversion, since a negative or too large number
            // would wrap into some other gid.
            if (cells[i].get<double>() < 0 || cells[i].get<double>() > double(UINT32_MAX)) Fail(where, "bad tile value");
            uint32_t gid = cells[i].get<uint32_t>();
            if (gid == 0) continue;
            // The key is the raw gid with its flags, so a flipped tile gets an entry separate from
            // the plain one. The index is taken from the size before the push, which is where the
            // new tile lands. Cells 5, 5, 7 give two tiles and the indices 0, 0, 1.
            auto [it, fresh] = index.try_emplace(gid, int(data.tiles.size()));
            if (fresh) data.tiles.push_back(MakeTile(gid, where));
            data.cells[i] = it->second;
        }
        auto obj = std::make_unique<SceneObject>(data.name);
        if (data.ground) obj->tag = "Zemin";
        if (std::string l = LayerProperty(layer, "layer"); !l.empty()) obj->layer = WholeText(l, 0, 31, where, "layer");
        // Layer origin: the map's bottom-left corner is world (0, 0).
        float ox = float(NumberAt(layer, "offsetx", 0, limits::kWorldExtent * tileW_, where) / tileW_);
        // Tiled's offset grows downwards, so its sign changes: 64 pixels with 32-pixel tiles puts
        // the layer at y = -2.
        float oy = float(-NumberAt(layer, "offsety", 0, limits::kWorldExtent * tileH_, where) / tileH_);
        obj->transform().setLocalPosition({ox, oy, 0});
        // A hidden ground layer stays active so that it still works as ground, but it gets no
        // renderer. Any other hidden layer is switched off.
        obj->SetActive(layer.value("visible", true) || data.ground);
        auto& hooks = TiledHooks::Get();
        if (hooks.addTileRenderer && layer.value("visible", true)) hooks.addTileRenderer(*obj, data);
        if (data.ground && hooks.addGround) hooks.addGround(*obj, data);
        scene_.roots.push_back(std::move(obj));
    }

    // Where the object sits in the world; a position outside the world's limits is refused.
    Vec3 ObjectPosition(const json& o, const std::string& where) const {
        // The larger tile side gives one generous limit for both axes in pixels. With tiles that
        // are not square this can let too much through on the shorter side, so the result is
        // checked again in world units.
        const double px = limits::kWorldExtent * std::max(tileW_, tileH_);
        double x = NumberAt(o, "x", 0, px, where), y = NumberAt(o, "y", 0, px, where);
        double w = NumberAt(o, "width", 0, px, where), h = NumberAt(o, "height", 0, px, where);
        if (o.contains("gid")) y -= h;  // tile objects hang from their bottom-left corner
        // Objects are placed by their centre, while a point has no size to halve. With 32-pixel
        // tiles and a map 20 high, a rectangle at (64, 96) of 32 by 64 pixels has its centre at
        // (80, 128), which is world (2.5, 16).
        if (!o.value("point", false)) { x += w / 2; y += h / 2; }
        Vec3 p{float(x / tileW_), float(mapH_ - y / tileH_), 0};
        if (!limits::Within(p.x, limits::kWorldExtent) || !limits::Within(p.y, limits::kWorldExtent))
            Fail(where, "'x'/'y': the object lies outside the world (at most " + std::to_string(int(limits::kWorldExtent)) +
                            " units from the origin)");
        return p;
    }

    // Builds an object from its class, places it and puts it in the scene. Its custom properties
    // are only queued, except for flipX, which is part of the placement.
    void ReadObject(const json& o, const std::string& layerName) {
        int id = WholeAt(o, "id", 0, 0, kMaxGid, path_ + ": object");
        std::string cls = ClassOf(o);
        std::string name = o.value("name", "");
        std::string where = path_ + ": object " + std::to_string(id) + (name.empty() ? "" : " '" + name + "'") +
                            (cls.empty() ? "" : " (" + cls + ")");
        if (o.contains("template")) Fail(where, "object templates (.tx) are not supported: use a class");
        if (cls.empty()) Fail(where, "object has no class (set it to a template name)");
        std::unique_ptr<SceneObject> obj;
        // These classes are bare objects without a template. The start and finish classes also
        // become the tag that CheckMarkers looks for, while a "Marker" gets no tag.
        if (cls == "StartPosition" || cls == "FinishPosition" || cls == "Marker") {
            obj = std::make_unique<SceneObject>(name.empty() ? cls : name);
            if (cls != "Marker") obj->tag = cls;
        } else {
            std::string tpl = tiled::TemplateForClass(cls);
            if (tpl.empty()) Fail(where, "unknown class '" + cls + "' (no template prefabs/**/" + cls + ".json)");
            std::string err;
            const SceneObject* proto = Prefabs::Get(tpl, &err);
            if (!proto) Fail(where, err);
            // The prototype is shared by all objects of the class, so each gets its own copy and
            // changes to one do not reach the others.
            obj = CloneObjectTree(*proto);
            if (!name.empty()) obj->name = name;
        }
        obj->transform().setLocalPosition(ObjectPosition(o, where));
        // Tiled turns clockwise for positive angles because its y axis points down; with y up the
        // same turn is negative.
        if (float r = float(NumberAt(o, "rotation", 0, limits::kRotationMagnitude, where)); r != 0)
            obj->transform().setLocalRotation(-r);
        if (FlippedHorizontally(o, where)) {
            Vec3 s = obj->transform().localScale();
            // Negating keeps the size set in the template, and a template that is already mirrored
            // turns back the other way.
            obj->transform().setLocalScale({-s.x, s.y, s.z});
        }
        if (!o.value("visible", true)) obj->SetActive(false);
        // The pointer stays good when the unique_ptr moves into the root list, since only the
        // ownership moves. If an id is repeated, references lead to the later object.
        byId_[id] = obj.get();
        pendingProps_.push_back({obj.get(), o.value("properties", json::array()), where});
        scene_.roots.push_back(std::move(obj));
    }

    // A map mirrors a copy of its template left to right with Tiled's own horizontal flip
    // of a tile object (the flip bit of its gid) or with a bool property "flipX", which
    // wins over the flip bit. A walker starts walking the way it faces.
    bool FlippedHorizontally(const json& o, const std::string& where) const {
        // The flag is read from the raw gid. The JSON library stores non-negative integers as
        // unsigned, so a gid with its top bit set passes the type test.
        bool flip = o.contains("gid") && o["gid"].is_number_unsigned() && (o["gid"].get<uint32_t>() & kFlipX);
        for (const json& p : o.value("properties", json::array())) {
            if (p.value("name", "") != "flipX") continue;
            if (!p.contains("value") || !p["value"].is_boolean()) Fail(where + ": property 'flipX'", "must be a bool");
            flip = p["value"].get<bool>();
        }
        return flip;
    }

    // Properties go on after every object exists, so object references can point anywhere.
    void ResolveReferences() {
        // Answers null for anything it cannot find: an unknown id, an id out of range, or text
        // left after the number, as in "#12x".
        RefResolver resolve = [this](const std::string& p) -> SceneObject* {
            // "#12" is the map's object 12; "#12/Panel/Bar" a child of its copy, by path.
            if (p.size() > 1 && p[0] == '#') {
                char* end = nullptr;
                long long id = std::strtoll(p.c_str() + 1, &end, 10);
                // Tested before the cast to int. A number too long for strtoll comes back as its
                // largest value and is caught here too.
                if (id < 0 || id > kMaxGid) return nullptr;
                auto it = byId_.find(int(id));
                if (it == byId_.end()) return nullptr;
                // When the number is followed by the end of the text, the object itself is meant;
                // a slash starts a child path.
                if (!end || *end != '/') return *end ? nullptr : it->second;
                Transform* child = it->second->transform().Find(end + 1);
                return child ? child->gameObject() : nullptr;
            }
            return nullptr;
        };
        for (auto& pending : pendingProps_)
            for (auto& p : pending.props) {
                try {
                    ApplyProperty(*pending.obj, p, resolve, pending.where);
                } catch (const json::exception& e) {
                    Fail(pending.where, std::string("bad property: ") + e.what());
                }
            }
    }

    // Handles the names that belong to the object itself first, then looks for a component field.
    // A component field that shares one of those names can be reached only in the "Class.field"
    // form.
    void ApplyProperty(SceneObject& obj, const json& p, const RefResolver& resolve, const std::string& where) {
        std::string name = p.value("name", "");
        std::string type = p.value("type", "string");
        // A property without a value reads as null, which every use below refuses by name
        // (indexing a missing key of a const object would read freed memory).
        static const json kNoValue;
        const json& v = p.contains("value") ? p["value"] : kNoValue;
        std::string ctx = where + ": property '" + name + "'";
        if (name == "tag") { obj.tag = v.get<std::string>(); return; }
        if (name == "layer") {
            if (!v.is_number_integer() || v.get<double>() < 0 || v.get<double>() > 31) Fail(ctx, "layer must be 0..31");
            obj.layer = v.get<int>();
            return;
        }
        // Applied after the object's visibility, so this value replaces what a hidden object got
        // in ReadObject.
        if (name == "active") { obj.SetActive(v.get<bool>()); return; }
        if (name == "z") {
            Vec3 pos = obj.transform().localPosition();
            pos.z = float(NumberAt(p, "value", 0, limits::kWorldExtent, ctx));
            obj.transform().setLocalPosition(pos);
            return;
        }
        if (name == "flipX") return;  // applied with the object's placement
        if (name == "scale") {
            // Uniform, keeping a horizontal flip. A negative scale would turn the copy upside
            // down, not mirror it.
            float s = float(NumberAt(p, "value", 1, limits::kScaleMagnitude, ctx));
            if (s < 0) Fail(ctx, "scale must not be negative (mirror an object with flipX or Tiled's horizontal flip)");
            // Replaces the template's scale instead of multiplying it, and takes only the sign of
            // x from before. An object mirrored by flipX with scale 2 ends up at (-2, 2, 1).
            obj.transform().setLocalScale({obj.transform().localScale().x < 0 ? -s : s, s, 1});
            return;
        }

        // "Class.field" or "field" (the first component that has it).
        std::string compName, field = name;
        // Splits at the first dot, so everything after it is the field name.
        if (size_t dot = name.find('.'); dot != std::string::npos) {
            compName = name.substr(0, dot);
            field = name.substr(dot + 1);
        }
        Component* target = nullptr;
        for (auto& c : obj.components()) {
            // With a class name only the component's type is compared, and whether it has the
            // field is checked after the loop. Without one, the order of the components decides
            // which gets the value when several have the field.
            if (!compName.empty() ? c->type().name == compName : c->type().fields->Find(field) != nullptr) {
                target = c.get();
                break;
            }
        }
        if (!target) {
            if (!compName.empty()) Fail(ctx, "the object has no component " + compName);
            Fail(ctx, "unknown field '" + field + "' (no component of the object has it)");
        }
        const FieldInfo* info = target->type().fields->Find(field);
        if (!info) Fail(ctx, "unknown field '" + field + "' of " + target->type().name);
        json value;
        if (type == "object") {
            // Tiled writes 0 for an object property that points at nothing, which becomes null.
            // Object 12 becomes {"ref": "#12"}, the form the resolver understands.
            int ref = WholeAt(p, "value", 0, 0, kMaxGid, ctx);
            value = ref == 0 ? json(nullptr) : json{{"ref", "#" + std::to_string(ref)}};
        } else if (type == "color") {
            value = TiledColor(v.get<std::string>());
        } else if (type == "file") {
            // File values are relative to the map. From a map in assets/levels, "../art/a.png" is
            // stored as "art/a.png".
            value = v.get<std::string>().empty() ? "" : ToAssetPath(mapDir_ / v.get<std::string>());
            // Levels only point at the game's own assets (or, for a map of its own, beside it).
            if (std::string why = Assets::CheckDataPath(value.get<std::string>()); !why.empty())
                Fail(ctx, "file " + v.get<std::string>() + ": " + why);
        } else if (type == "string" && info->kind != FieldKind::String && info->kind != FieldKind::Asset &&
                   info->kind != FieldKind::Enum && info->kind != FieldKind::Color) {
            // Vectors and lists are written as JSON text: "[1, 2]".
            try {
                // Fields that hold text take it unchanged, as listed in the condition above. For
                // the others the text is parsed, so "true" can also fill a bool and "3" a number.
                value = json::parse(v.get<std::string>());
            } catch (const json::parse_error&) {
                Fail(ctx, "expected JSON text for " + field + ", got \"" + v.get<std::string>() + "\"");
            }
        } else {
            value = v;
        }
        // Every kind of property meets here as plain JSON, and the target field decides whether
        // the value fits.
        loader::SetField(*target, field, value, resolve, where);
    }

    // Walks whole trees, so a tag on a child of a template counts as well. More than one start or
    // finish is not an error.
    void CheckMarkers() {
        bool start = false, finish = false;
        std::function<void(SceneObject*)> visit = [&](SceneObject* o) {
            start = start || o->tag == "StartPosition";
            finish = finish || o->tag == "FinishPosition";
            for (Transform* c : o->transform().children()) visit(c->gameObject());
        };
        for (auto& r : scene_.roots) visit(r.get());
        if (!start) Fail(path_, "the level has no object tagged \"StartPosition\"");
        if (!finish) Fail(path_, "the level has no object tagged \"FinishPosition\"");
    }

    // Properties waiting for ResolveReferences. The object belongs to scene_.roots, and the
    // properties and the place name for error messages are copies.
    struct PendingProps {
        SceneObject* obj;
        json props;
        std::string where;
    };

    std::string path_;
    json map_;
    fs::path mapDir_;
    // Tile size in pixels and map size in tiles. The map's height is also what turns Tiled's
    // downward y into world y.
    int tileW_ = 0, tileH_ = 0, mapH_ = 0, mapW_ = 0;
    std::vector<Tileset> tilesets_;
    ScenePrototype scene_;
    // Map object ids to objects owned by scene_.roots; objects from the base scene are not in it.
    std::unordered_map<int, SceneObject*> byId_;
    std::vector<PendingProps> pendingProps_;
};

}  // namespace

namespace tiled {

// The scene manager numbers the scene itself; a map needs no build index to be read.
ScenePrototype LoadMap(const std::string& path, int /*buildIndex*/) {
    // Turns the exceptions of the JSON and filesystem libraries into DataError, the type the
    // callers of a load expect. A DataError thrown by the reader already has its place and is not
    // caught here.
    try {
        return MapReader(path).Read();
    } catch (const json::exception& e) {
        // A value of the wrong JSON type deep in the map.
        throw DataError(path + ": malformed map: " + e.what());
    } catch (const fs::filesystem_error& e) {
        throw DataError(path + ": bad file name in the map: " + e.what());
    }
}

// Has to run before the first map is loaded, because the scene manager finds the builder by the
// file's extension.
void Install() { SceneManager::RegisterBuilder(".tmj", LoadMap); }

std::string TemplateForClass(const std::string& className) {
    static std::unordered_map<std::string, std::string> index;
    static std::string indexedRoot;
    if (indexedRoot != Assets::Root()) {
        index.clear();
        indexedRoot = Assets::Root();
        std::error_code ec;
        fs::path root = fs::path(Assets::Root()) / "prefabs";
        // Errors go to ec instead of being thrown. A missing prefabs folder leaves the index
        // empty, and every class then counts as unknown.
        for (fs::recursive_directory_iterator it(root, fs::directory_options::follow_directory_symlink, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->path().extension() != ".json") continue;
            std::string rel = "prefabs/" + it->path().lexically_relative(root).generic_string();
            // The first file found under a name stays. The order of a directory walk is not
            // specified, so file names must be unique across all subfolders for the choice to be
            // predictable.
            index.try_emplace(it->path().stem().string(), rel);
        }
    }
    auto it = index.find(className);
    return it == index.end() ? "" : it->second;
}

}  // namespace tiled

}  // namespace eng
