#include "engine/render/Textures.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <set>
#include <tuple>

#include "engine/render/internal/ArtCache.h"
#include "engine/data/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/internal/SdlBridge.h"
#include "engine/render/internal/SvgRaster.h"

namespace eng {

namespace {

constexpr int kLargeArt = 1024;  // own size (longer side, px) from which art counts as large
constexpr int kCachedPixels = 32 * 32;  // smaller art rasterises about as fast as a file opens

// What a texture's pixels showed when it was made.
struct Coverage {
    static constexpr int kGrid = 16;  // cells per side of the alpha grid
    TexRect visible;      // the part that is not fully transparent
    bool opaque = false;  // no pixel has any transparency
    int w = 0, h = 0;     // texture size, pixels
    // Per cell of a kGrid × kGrid grid over the texture: any visible pixel, any pixel
    // not fully opaque.
    std::array<bool, kGrid * kGrid> anyVisible{}, anySeeThrough{};
};

struct Cache {
    // path -> (w, h) -> texture; 0×0 is the own size. Looked up by the path as it stands,
    // so a frame's lookups copy no strings.
    std::map<std::string, std::map<std::pair<int, int>, SDL_Texture*>, std::less<>> textures;
    size_t count = 0;
    std::map<std::string, PixelSize> natural;
    std::set<std::string> broken;
    std::map<SDL_Texture*, Coverage> coverage;
    SDL_Texture* placeholder = nullptr;
};

Cache& TheCache() {
    static Cache c;
    return c;
}

bool IsSvgPath(const std::string& path) {
    return path.size() > 4 && SDL_strcasecmp(path.c_str() + path.size() - 4, ".svg") == 0;
}

void MarkBroken(const std::string& path, const std::string& problem) {
    if (TheCache().broken.insert(path).second) LogError(path + ": " + problem);
}

SDL_Texture* FromSurface(SDL_Surface* s) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(SdlRenderer(), s);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

// The root element's width and height when both are plain numbers (or "px"), which is
// what the rasteriser takes as the art's own size; false for anything else (units,
// percentages, a size left to the viewBox), which is then measured by rasterising.
bool RootSize(const std::string& text, PixelSize& out) {
    size_t open = text.find("<svg");
    if (open == std::string::npos) return false;
    size_t end = open + 4;
    for (char quote = 0; end < text.size() && (quote || text[end] != '>'); ++end)
        if (text[end] == '"' || text[end] == '\'') quote = quote == text[end] ? 0 : (quote ? quote : text[end]);
    if (end >= text.size()) return false;
    std::string tag = text.substr(open, end - open);
    auto number = [&](const char* name, int& v) {
        std::string key = std::string(" ") + name + "=";
        size_t at = tag.find(key);
        if (at == std::string::npos) {
            key[0] = '\n';
            at = tag.find(key);
        }
        if (at == std::string::npos || at + key.size() >= tag.size()) return false;
        char quote = tag[at + key.size()];
        if (quote != '"' && quote != '\'') return false;
        const char* start = tag.c_str() + at + key.size() + 1;
        char* stop = nullptr;
        double d = std::strtod(start, &stop);
        if (stop == start || !(d > 0) || d > 1e6) return false;
        if (std::strncmp(stop, "px", 2) == 0) stop += 2;
        if (*stop != quote) return false;
        v = int(std::ceil(d));
        return true;
    };
    return number("width", out.w) && number("height", out.h);
}

// The whole text of an SVG file, or false with the file marked broken.
bool ReadSvg(const std::string& path, std::string& text) {
    std::string full = Assets::Resolve(path);
    size_t size = 0;
    void* data = SDL_LoadFile(full.c_str(), &size);
    if (!data) {
        MarkBroken(path, "cannot open file");
        return false;
    }
    text.assign(static_cast<const char*>(data), size);
    SDL_free(data);
    // The SVG parser draws whatever it read of a cut-off file and calls it fine:
    // a file without its closing tag is refused here instead of drawn half empty.
    if (text.find("<svg") == std::string::npos || text.find("</svg>") == std::string::npos) {
        MarkBroken(path, "not a readable image (an SVG without its closing </svg> tag)");
        return false;
    }
    return true;
}

// Reads the file, or returns null with the file marked broken.
SDL_Surface* LoadSurface(const std::string& path, int w, int h) {
    SDL_Surface* s = nullptr;
    if (!Assets::IsRegularFile(Assets::Resolve(path))) {
        MarkBroken(path, "cannot open file (missing, or not a regular file)");
        return nullptr;
    }
    if (IsSvgPath(path)) {
        std::string text;
        if (!ReadSvg(path, text)) return nullptr;
        // Big rasters come from the disk cache when an earlier run already drew them.
        bool cached = w > 0 && h > 0 && w * h >= kCachedPixels;
        std::uint64_t key = cached ? ArtCache::Hash(text.data(), text.size()) : 0;
        if (cached && (s = ArtCache::Read(key, w, h))) return s;
        if (w > 0 && h > 0) {
            s = RasteriseSvg(text, w, h);
        } else {
            SDL_RWops* mem = SDL_RWFromConstMem(text.data(), int(text.size()));
            s = IMG_LoadSVG_RW(mem);
            SDL_RWclose(mem);
        }
        if (cached && s && s->w > 0 && s->h > 0) ArtCache::Write(key, w, h, s);
    } else {
        SDL_RWops* rw = SDL_RWFromFile(Assets::Resolve(path).c_str(), "rb");
        if (!rw) {
            MarkBroken(path, "cannot open file");
            return nullptr;
        }
        s = IMG_Load_RW(rw, 1);
    }
    if (!s || s->w <= 0 || s->h <= 0) {
        MarkBroken(path, std::string("not a readable image (") + IMG_GetError() + ")");
        if (s) SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

// Bounding box of the pixels with any alpha, padded by a texel for filtering, and
// whether every pixel is fully opaque.
Coverage CoverageOf(SDL_Surface* s) {
    Coverage all;
    all.anyVisible.fill(true);
    all.anySeeThrough.fill(true);
    // The rasterised SVGs already are RGBA: only other formats need a converted copy.
    bool own = s->format->format != SDL_PIXELFORMAT_RGBA32;
    SDL_Surface* rgba = own ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : s;
    if (!rgba) return all;
    int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
    bool opaque = true;
    Coverage cov;
    constexpr int G = Coverage::kGrid;
    for (int y = 0; y < rgba->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        int cy = y * G / rgba->h;
        for (int x = 0; x < rgba->w; ++x) {
            Uint8 a = row[x * 4 + 3];
            int cell = cy * G + x * G / rgba->w;
            cov.anyVisible[cell] = cov.anyVisible[cell] || a != 0;
            cov.anySeeThrough[cell] = cov.anySeeThrough[cell] || a != 255;
        }
        for (int x = 0; opaque && x < rgba->w; ++x) opaque = row[x * 4 + 3] == 255;
        // Only the first and last visible pixel of a row matter: an opaque row stops at once.
        int first = 0;
        while (first < rgba->w && !row[first * 4 + 3]) ++first;
        if (first == rgba->w) continue;
        int last = rgba->w - 1;
        while (!row[last * 4 + 3]) --last;
        x0 = std::min(x0, first), x1 = std::max(x1, last), y0 = std::min(y0, y), y1 = y;
    }
    int w = rgba->w, h = rgba->h;
    if (own) SDL_FreeSurface(rgba);
    cov.w = w, cov.h = h;
    cov.opaque = opaque;
    if (x1 < 0) {  // nothing visible at all
        cov.visible = {0, 0, 0, 0};
        return cov;
    }
    x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1), x1 = std::min(w, x1 + 2), y1 = std::min(h, y1 + 2);
    cov.visible = {float(x0) / w, float(y0) / h, float(x1 - x0) / w, float(y1 - y0) / h};
    return cov;
}

SDL_Texture* PlaceholderTexture();

SDL_Texture* Load(const std::string& path, int w, int h) {
    if (!Renderer::Get().isOpen()) return nullptr;
    Cache& c = TheCache();
    auto sizes = c.textures.find(path);
    if (sizes != c.textures.end())
        if (auto it = sizes->second.find({w, h}); it != sizes->second.end()) return it->second;
    if (c.broken.count(path)) return PlaceholderTexture();
    SDL_Surface* s = LoadSurface(path, w, h);
    if (!s) return PlaceholderTexture();
    SDL_Texture* t = FromSurface(s);
    if (t) c.coverage[t] = CoverageOf(s);
    SDL_FreeSurface(s);
    if (!t) {
        MarkBroken(path, std::string("cannot make a texture (") + SDL_GetError() + ")");
        return PlaceholderTexture();
    }
    c.textures[path][{w, h}] = t;
    ++c.count;
    return t;
}

}  // namespace

Texture* Textures::Svg(const std::string& path, int w, int h) {
    if (!IsSvgPath(path)) return Image(path);
    if (w <= 0 || h <= 0) {
        PixelSize n = NaturalSize(path);
        w = n.w, h = n.h;
    }
    // Large art (a background as wide as the screen) holds all its detail at its own
    // size and is soft: it is never rasterised above that size, and the texture filter
    // stretches it. Small art keeps following its drawn size, so it stays sharp.
    PixelSize n = NaturalSize(path);
    if (std::max(n.w, n.h) >= kLargeArt && (w > n.w || h > n.h)) {
        float k = std::min(float(n.w) / float(w), float(n.h) / float(h));
        w = std::max(1, int(std::lround(w * k))), h = std::max(1, int(std::lround(h * k)));
    }
    // Very large requests (a huge zoom) are capped; the GPU scales up the rest.
    w = std::min(w, 4096), h = std::min(h, 4096);
    return FromSdl(Load(path, w, h));
}

Texture* Textures::Image(const std::string& path) { return FromSdl(Load(path, 0, 0)); }

PixelSize Textures::NaturalSize(const std::string& path) {
    Cache& c = TheCache();
    if (auto it = c.natural.find(path); it != c.natural.end()) return it->second;
    PixelSize p{64, 64};
    std::string text;
    PixelSize root{};
    if (IsSvgPath(path) && !c.broken.count(path) && ReadSvg(path, text) && RootSize(text, root)) {
        p = root;  // read from the file: no need to rasterise it just to learn its size
    } else if (!c.broken.count(path)) {
        if (SDL_Surface* s = LoadSurface(path, 0, 0)) {
            p = {s->w, s->h};
            SDL_FreeSurface(s);
        }
    }
    c.natural[path] = p;
    return p;
}

bool Textures::IsBroken(const std::string& path) {
    NaturalSize(path);
    return TheCache().broken.count(path) > 0;
}

Texture* Textures::Placeholder() { return FromSdl(PlaceholderTexture()); }

namespace {
SDL_Texture* PlaceholderTexture() {
    Cache& c = TheCache();
    if (c.placeholder || !Renderer::Get().isOpen()) return c.placeholder;
    // Magenta and black checks, impossible to mistake for art.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            bool m = ((x / 8) + (y / 8)) % 2 == 0;
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
                SDL_MapRGBA(s->format, m ? 255 : 0, 0, m ? 255 : 0, 255);
        }
    c.placeholder = FromSurface(s);
    SDL_SetTextureScaleMode(c.placeholder, SDL_ScaleModeNearest);
    SDL_FreeSurface(s);
    return c.placeholder;
}
}  // namespace

void Textures::Clear() {
    Cache& c = TheCache();
    for (auto& [path, sizes] : c.textures)
        for (auto& [size, t] : sizes) SDL_DestroyTexture(t);
    c.textures.clear();
    c.count = 0;
    c.coverage.clear();
    if (c.placeholder) SDL_DestroyTexture(c.placeholder);
    c.placeholder = nullptr;
}

TexRect Textures::ContentRect(Texture* t) {
    auto& m = TheCache().coverage;
    auto it = m.find(ToSdl(t));
    return it != m.end() ? it->second.visible : TexRect{0, 0, 1, 1};
}

bool Textures::IsOpaque(Texture* t) {
    auto& m = TheCache().coverage;
    auto it = m.find(ToSdl(t));
    return it != m.end() && it->second.opaque;
}

Textures::Alpha Textures::AlphaOf(Texture* t, const TexRect& part, Vec2 drawnPixels) {
    auto& m = TheCache().coverage;
    auto it = m.find(ToSdl(t));
    if (it == m.end() || it->second.w <= 0 || it->second.h <= 0) return Alpha::Mixed;
    const Coverage& c = it->second;
    constexpr int G = Coverage::kGrid;
    // A pixel centre sits half a pixel inside the part's edge and the linear filter
    // reaches half a texel around it: on magnified art it reaches past the edge by the
    // difference. Then the texels touched, as grid cells.
    auto margin = [](float texels, float pixels) {
        return pixels > 0 ? std::max(0.0f, 0.5f - 0.5f * texels / pixels) + 0.01f : 1.0f;
    };
    float mx = margin(part.w * c.w, drawnPixels.x), my = margin(part.h * c.h, drawnPixels.y);
    int tx0 = int(std::floor(part.x * c.w - mx + 1e-3f)), tx1 = int(std::ceil((part.x + part.w) * c.w + mx - 1e-3f));
    int ty0 = int(std::floor(part.y * c.h - my + 1e-3f)), ty1 = int(std::ceil((part.y + part.h) * c.h + my - 1e-3f));
    tx0 = std::clamp(tx0, 0, c.w - 1), tx1 = std::clamp(tx1, 1, c.w);
    ty0 = std::clamp(ty0, 0, c.h - 1), ty1 = std::clamp(ty1, 1, c.h);
    int cx0 = tx0 * G / c.w, cx1 = (tx1 - 1) * G / c.w, cy0 = ty0 * G / c.h, cy1 = (ty1 - 1) * G / c.h;
    bool visible = false, seeThrough = false;
    for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx) {
            visible = visible || c.anyVisible[cy * G + cx];
            seeThrough = seeThrough || c.anySeeThrough[cy * G + cx];
        }
    if (!visible) return Alpha::Clear;
    return seeThrough ? Alpha::Mixed : Alpha::Solid;
}

void Textures::NoteCoverage(Texture* t, int w, int h, const std::vector<Alpha>& cells, int cols, int rows) {
    if (!t || w <= 0 || h <= 0 || cols <= 0 || rows <= 0 || cells.size() != size_t(cols) * size_t(rows)) return;
    constexpr int G = Coverage::kGrid;
    Coverage c;
    c.w = w, c.h = h;
    c.opaque = true;
    for (int gy = 0; gy < G; ++gy)
        for (int gx = 0; gx < G; ++gx) {
            // The cells under this grid cell (each grid cell touches at least one).
            int x0 = gx * cols / G, x1 = std::max(x0 + 1, ((gx + 1) * cols + G - 1) / G);
            int y0 = gy * rows / G, y1 = std::max(y0 + 1, ((gy + 1) * rows + G - 1) / G);
            bool visible = false, seeThrough = false;
            for (int y = y0; y < std::min(y1, rows); ++y)
                for (int x = x0; x < std::min(x1, cols); ++x) {
                    Alpha a = cells[size_t(y) * cols + x];
                    visible = visible || a != Alpha::Clear;
                    seeThrough = seeThrough || a != Alpha::Solid;
                }
            c.anyVisible[gy * G + gx] = visible;
            c.anySeeThrough[gy * G + gx] = seeThrough;
            c.opaque = c.opaque && !seeThrough;
        }
    TheCache().coverage[ToSdl(t)] = c;
}

void Textures::ForgetCoverage(Texture* t) { TheCache().coverage.erase(ToSdl(t)); }

PixelSize Textures::SizeOf(Texture* t) {
    PixelSize s;
    if (t) SDL_QueryTexture(ToSdl(t), nullptr, nullptr, &s.w, &s.h);
    return s;
}

size_t Textures::CachedCount() { return TheCache().count; }

}  // namespace eng
