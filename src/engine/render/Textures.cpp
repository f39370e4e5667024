#include "engine/render/Textures.h"

#include <SDL_image.h>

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
    TexRect visible;      // the part that is not fully transparent
    bool opaque = false;  // no pixel has any transparency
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
    Coverage all{{0, 0, 1, 1}, false};
    // The rasterised SVGs already are RGBA: only other formats need a converted copy.
    bool own = s->format->format != SDL_PIXELFORMAT_RGBA32;
    SDL_Surface* rgba = own ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : s;
    if (!rgba) return all;
    int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
    bool opaque = true;
    for (int y = 0; y < rgba->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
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
    if (x1 < 0) return {{0, 0, 0, 0}, false};  // nothing visible at all
    x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1), x1 = std::min(w, x1 + 2), y1 = std::min(h, y1 + 2);
    return {{float(x0) / w, float(y0) / h, float(x1 - x0) / w, float(y1 - y0) / h}, opaque};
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

PixelSize Textures::SizeOf(Texture* t) {
    PixelSize s;
    if (t) SDL_QueryTexture(ToSdl(t), nullptr, nullptr, &s.w, &s.h);
    return s;
}

size_t Textures::CachedCount() { return TheCache().count; }

}  // namespace eng
