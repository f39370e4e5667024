// svg_preview: rasterises SVG art through SDL2_image (the same nanosvg loader the
// game uses) and writes a PNG contact sheet over a checkerboard, so an artist can
// see exactly what the renderer will show.
//
//   svg_preview OUT.png [options] ITEM...
//     --cell N      fit every item into an N x N cell (default 160)
//     --scale F     rasterise at F x the native size instead of fitting a cell
//     --cols N      items per row (default 6)
//     --repeat N    draw each item N times side by side (checks horizontal tiling)
//     --bg KIND     checker (default), sky, dark, or a #rrggbb colour
//     --lint        also report features our renderer does not draw
//   ITEM is a file, or several files layered into one cell:
//     body.svg+eyes.svg@0,-5+mouth.svg@0,11
//   where @dx,dy moves a layer's centre from the cell centre, in SVG user units.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Layer {
    std::string path;
    float dx = 0, dy = 0;
};

struct Options {
    std::string out;
    int cell = 160;
    float scale = 0;  // 0: fit the cell
    int cols = 6;
    int repeat = 1;
    std::string bg = "checker";
    bool lint = false;
    std::vector<std::vector<Layer>> items;
};

struct Raster {
    SDL_Surface* surface = nullptr;
    float dx = 0, dy = 0;  // already scaled to pixels
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Returns the value of attribute `name` on the root <svg> element, or "".
std::string rootAttribute(const std::string& text, const std::string& name) {
    size_t svg = text.find("<svg");
    if (svg == std::string::npos) return {};
    size_t end = text.find('>', svg);
    std::string head = text.substr(svg, end - svg);
    std::string key = " " + name + "=\"";
    size_t at = head.find(key);
    if (at == std::string::npos) return {};
    at += key.size();
    return head.substr(at, head.find('"', at) - at);
}

// Reports what nanosvg would silently drop or misread, and size mismatches.
void lintFile(const std::string& path, const std::string& text) {
    const char* banned[] = {"<text", "<filter", "<mask", "<clipPath", "<use", "<style", "<image",
                            "<pattern", "<symbol", "href=\"http", "rgba("};
    for (const char* tag : banned)
        if (text.find(tag) != std::string::npos)
            std::printf("lint %s: contains %s, which the renderer does not draw\n", path.c_str(), tag);
    std::string vb = rootAttribute(text, "viewBox");
    float x = 0, y = 0, w = 0, h = 0;
    if (std::sscanf(vb.c_str(), "%f %f %f %f", &x, &y, &w, &h) != 4) {
        std::printf("lint %s: no viewBox\n", path.c_str());
        return;
    }
    float aw = std::strtof(rootAttribute(text, "width").c_str(), nullptr);
    float ah = std::strtof(rootAttribute(text, "height").c_str(), nullptr);
    if (x != 0 || y != 0) std::printf("lint %s: viewBox does not start at 0 0\n", path.c_str());
    if (aw != w || ah != h)
        std::printf("lint %s: width/height (%g x %g) differ from the viewBox (%g x %g)\n", path.c_str(), aw,
                    ah, w, h);
    // A gradient without userSpaceOnUse is read in bounding-box units only when
    // its coordinates are percentages; plain numbers would be taken as pixels.
    size_t at = 0;
    while ((at = text.find("Gradient ", at)) != std::string::npos) {
        size_t end = text.find('>', at);
        std::string tag = text.substr(at, end - at);
        if (tag.find("userSpaceOnUse") == std::string::npos && tag.find("%") == std::string::npos &&
            (tag.find("x1=") != std::string::npos || tag.find("cx=") != std::string::npos))
            std::printf("lint %s: gradient with unitless bounding-box coordinates\n", path.c_str());
        at = end;
    }
}

// Rasterises one SVG; `fit` > 0 fits it into fit x fit, otherwise `scale` x native.
SDL_Surface* rasterise(const std::string& path, int fit, float scale, float* pxPerUnit) {
    std::string text = readFile(path);
    if (text.empty()) {
        std::fprintf(stderr, "svg_preview: cannot read %s\n", path.c_str());
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* native = IMG_LoadSizedSVG_RW(rw, 0, 0);
    SDL_RWclose(rw);
    if (!native) {
        std::fprintf(stderr, "svg_preview: %s: %s\n", path.c_str(), IMG_GetError());
        return nullptr;
    }
    int nw = native->w, nh = native->h;
    SDL_FreeSurface(native);
    float s = scale > 0 ? scale : std::min(float(fit) / nw, float(fit) / nh);
    if (pxPerUnit) *pxPerUnit = s;
    rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* out = IMG_LoadSizedSVG_RW(rw, std::max(1, int(std::lround(nw * s))),
                                           std::max(1, int(std::lround(nh * s))));
    SDL_RWclose(rw);
    if (!out) std::fprintf(stderr, "svg_preview: %s: %s\n", path.c_str(), IMG_GetError());
    return out;
}

void fillBackground(SDL_Surface* sheet, const std::string& bg) {
    auto rgb = [&](int r, int g, int b) { return SDL_MapRGBA(sheet->format, r, g, b, 255); };
    if (bg == "checker") {
        const int sq = 12;
        for (int y = 0; y < sheet->h; y += sq)
            for (int x = 0; x < sheet->w; x += sq) {
                SDL_Rect r{x, y, sq, sq};
                bool odd = ((x / sq) + (y / sq)) % 2;
                SDL_FillRect(sheet, &r, odd ? rgb(200, 200, 205) : rgb(236, 236, 240));
            }
        return;
    }
    Uint32 colour = rgb(120, 196, 240);
    if (bg == "dark") colour = rgb(40, 44, 56);
    unsigned r, g, b;
    if (bg.size() == 7 && bg[0] == '#' && std::sscanf(bg.c_str() + 1, "%02x%02x%02x", &r, &g, &b) == 3)
        colour = rgb(int(r), int(g), int(b));
    SDL_FillRect(sheet, nullptr, colour);
}

std::vector<Layer> parseItem(const std::string& arg) {
    std::vector<Layer> layers;
    std::stringstream ss(arg);
    std::string part;
    while (std::getline(ss, part, '+')) {
        Layer layer;
        size_t at = part.rfind('@');
        if (at != std::string::npos && part.find(".svg", at) == std::string::npos) {
            std::sscanf(part.c_str() + at + 1, "%f,%f", &layer.dx, &layer.dy);
            part = part.substr(0, at);
        }
        layer.path = part;
        layers.push_back(layer);
    }
    return layers;
}

bool parseArgs(int argc, char** argv, Options& o) {
    if (argc < 3) return false;
    o.out = argv[1];
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "--cell" && hasValue) o.cell = std::atoi(argv[++i]);
        else if (a == "--scale" && hasValue) o.scale = std::strtof(argv[++i], nullptr);
        else if (a == "--cols" && hasValue) o.cols = std::max(1, std::atoi(argv[++i]));
        else if (a == "--repeat" && hasValue) o.repeat = std::max(1, std::atoi(argv[++i]));
        else if (a == "--bg" && hasValue) o.bg = argv[++i];
        else if (a == "--lint") o.lint = true;
        else if (a.rfind("--", 0) == 0) return false;
        else o.items.push_back(parseItem(a));
    }
    return !o.items.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseArgs(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: svg_preview OUT.png [--cell N] [--scale F] [--cols N] [--repeat N] "
                     "[--bg checker|sky|dark|#rrggbb] [--lint] ITEM...\n");
        return 2;
    }
    if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "svg_preview: SDL start failed: %s\n", SDL_GetError());
        return 1;
    }
    // Rasterise every layer; the first layer of an item sets the item's scale.
    std::vector<std::vector<Raster>> items;
    int cellW = o.scale > 0 ? 0 : o.cell, cellH = cellW;
    int failures = 0;
    for (const auto& layers : o.items) {
        std::vector<Raster> rasters;
        float px = o.scale;
        for (size_t i = 0; i < layers.size(); ++i) {
            const Layer& layer = layers[i];
            if (o.lint) lintFile(layer.path, readFile(layer.path));
            float used = 0;
            SDL_Surface* s = i == 0 ? rasterise(layer.path, o.cell, o.scale, &used)
                                    : rasterise(layer.path, 0, px, nullptr);
            if (i == 0) px = used;
            if (!s) {
                ++failures;
                continue;
            }
            rasters.push_back({s, layer.dx * px, layer.dy * px});
            if (o.scale > 0) {  // the cell holds every layer where it is moved to
                int halfW = int(std::ceil(std::fabs(layer.dx * px) + s->w / 2.0f));
                int halfH = int(std::ceil(std::fabs(layer.dy * px) + s->h / 2.0f));
                cellW = std::max(cellW, (i == 0 ? s->w * o.repeat : 2 * halfW));
                cellH = std::max(cellH, 2 * halfH);
            }
        }
        items.push_back(rasters);
    }
    if (o.scale <= 0) cellW *= o.repeat;
    const int pad = 8;
    int cols = std::min<int>(o.cols, int(items.size()));
    int rows = (int(items.size()) + cols - 1) / cols;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, cols * (cellW + pad) + pad,
                                                        rows * (cellH + pad) + pad, 32, SDL_PIXELFORMAT_RGBA32);
    fillBackground(sheet, o.bg);
    for (size_t n = 0; n < items.size(); ++n) {
        int cx = pad + int(n % cols) * (cellW + pad) + cellW / 2;
        int cy = pad + int(n / cols) * (cellH + pad) + cellH / 2;
        for (Raster& r : items[n]) {
            SDL_SetSurfaceBlendMode(r.surface, SDL_BLENDMODE_BLEND);
            int total = r.surface->w * o.repeat;
            for (int k = 0; k < o.repeat; ++k) {
                SDL_Rect dst{cx - total / 2 + k * r.surface->w + int(std::lround(r.dx)),
                             cy - r.surface->h / 2 + int(std::lround(r.dy)), r.surface->w, r.surface->h};
                SDL_BlitSurface(r.surface, nullptr, sheet, &dst);
            }
            SDL_FreeSurface(r.surface);
        }
        std::printf("%zu (row %zu, col %zu): %s%s\n", n, n / cols, n % cols, o.items[n][0].path.c_str(),
                    o.items[n].size() > 1 ? " + layers" : "");
    }
    if (IMG_SavePNG(sheet, o.out.c_str()) != 0) {
        std::fprintf(stderr, "svg_preview: cannot write %s: %s\n", o.out.c_str(), IMG_GetError());
        return 1;
    }
    SDL_FreeSurface(sheet);
    IMG_Quit();
    SDL_Quit();
    return failures ? 1 : 0;
}
