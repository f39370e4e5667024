/*
 * Draws SVG text into an RGBA32 surface, splitting large pictures into horizontal bands drawn in
 * parallel. RasteriseSvg reads the root element's numbers, works out the final size, and gives
 * each band its own copy of the text whose height and viewBox cover only that band's rows. The
 * finished bands are copied into one shared surface, each into its own rows. Whenever the root
 * cannot be read, the picture is small or a band fails, the whole drawing goes through InOnePiece
 * instead.
 */
#include "engine/render/internal/SvgRaster.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace eng {

namespace {

constexpr int kBandedPixels = 640 * 320;  // smaller pictures are not worth the threads
constexpr int kMinBandRows = 64;
constexpr int kMaxBands = 8;

// The stream reads straight from the string's memory, so the text must stay alive until the close.
// The loader does not close the stream itself.
SDL_Surface* InOnePiece(const std::string& text, int w, int h) {
    SDL_RWops* mem = SDL_RWFromConstMem(text.data(), int(text.size()));
    if (!mem) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(mem, w, h);
    SDL_RWclose(mem);
    return s;
}

// Where an attribute's value sits in the text, and its numbers.
struct Value {
    // Offsets into the full text, quotes excluded, so that BandText can replace exactly these
    // characters.
    size_t begin = 0, end = 0;
    double n[4] = {0, 0, 0, 0};
};

// The root element's plain numeric width, height and viewBox.
struct Root {
    Value width, height, viewBox;
};

// Reads `count` plain numbers (no units) between begin and end.
bool Numbers(const std::string& text, size_t begin, size_t end, int count, double* out) {
    std::string v = text.substr(begin, end - begin);
    const char* p = v.c_str();
    for (int i = 0; i < count; ++i) {
        while (*p == ' ' || *p == ',' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
        char* stop = nullptr;
        out[i] = std::strtod(p, &stop);
        if (stop == p || !std::isfinite(out[i])) return false;
        p = stop;
    }
    if (count < 4 && std::strncmp(p, "px", 2) == 0) p += 2;
    while (*p == ' ') ++p;
    return *p == 0;
}

bool FindValue(const std::string& text, size_t tagBegin, size_t tagEnd, const char* name, int count, Value& out) {
    std::string key = std::string(name) + "=";
    for (size_t at = text.find(key, tagBegin); at != std::string::npos && at < tagEnd; at = text.find(key, at + 1)) {
        // The index cannot go below zero: the search starts at the tag's '<', which no key begins
        // with.
        char before = text[at - 1];
        if (before != ' ' && before != '\n' && before != '\t' && before != '\r') continue;  // stroke-width and such
        size_t q = at + key.size();
        if (q >= tagEnd || (text[q] != '"' && text[q] != '\'')) return false;
        size_t close = text.find(text[q], q + 1);
        if (close == std::string::npos || close > tagEnd) return false;
        out.begin = q + 1, out.end = close;
        // The first whole-word match decides; a value that does not parse is not searched past.
        return Numbers(text, out.begin, out.end, count, out.n);
    }
    return false;
}

bool ReadRoot(const std::string& text, Root& root) {
    size_t begin = text.find("<svg");
    if (begin == std::string::npos) return false;
    size_t end = text.find('>', begin);
    if (end == std::string::npos) return false;
    return FindValue(text, begin, end, "width", 1, root.width) && FindValue(text, begin, end, "height", 1, root.height) &&
           FindValue(text, begin, end, "viewBox", 4, root.viewBox) && root.width.n[0] > 0 && root.height.n[0] > 0 &&
           root.viewBox.n[2] > 0 && root.viewBox.n[3] > 0;
}

std::string Format(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

// The same drawing with its root element narrowed to the rows top..top+rows of the
// whole picture (in the picture's own units, y down).
std::string BandText(const std::string& text, const Root& root, double top, double rows) {
    // With height 100 and viewBox "0 0 50 200" a picture unit is 2 viewBox units, so top 25 and
    // rows 25 give height 25 and viewBox "0 50 50 50". Width keeps its value, which leaves the
    // scale the same in every band.
    const double* vb = root.viewBox.n;
    double perUnit = vb[3] / root.height.n[0];  // viewBox units per picture unit
    std::string viewBox = Format(vb[0]) + " " + Format(vb[1] + top * perUnit) + " " + Format(vb[2]) + " " +
                          Format(rows * perUnit);
    struct Edit {
        size_t begin, end;
        std::string with;
    } edits[] = {{root.width.begin, root.width.end, Format(root.width.n[0])},
                 {root.height.begin, root.height.end, Format(rows)},
                 {root.viewBox.begin, root.viewBox.end, viewBox}};
    // The attributes may stand in any order, and the splice below copies the text once from front
    // to back, so the edits must be in order of position.
    std::sort(std::begin(edits), std::end(edits), [](const Edit& a, const Edit& b) { return a.begin < b.begin; });
    std::string out;
    out.reserve(text.size() + 64);
    size_t from = 0;
    for (const Edit& e : edits) {
        out.append(text, from, e.begin - from);
        out += e.with;
        from = e.end;
    }
    out.append(text, from, std::string::npos);
    return out;
}

}  // namespace

SDL_Surface* RasteriseSvg(const std::string& text, int w, int h) {
    Root root;
    if (w <= 0 || h <= 0 || !ReadRoot(text, root)) return InOnePiece(text, w, h);
    // The rasteriser's own fit: one scale for both axes, the size rounded up.
    float W = float(root.width.n[0]), H = float(root.height.n[0]);
    // An 800x400 drawing asked for at 1600x1600 gets scale min(2, 4) = 2 and comes out as
    // 1600x800. With four hardware threads that makes min(8, 4, 800 / 64 = 12) = 4 bands.
    float scale = std::min(float(w) / W, float(h) / H);
    int outW = int(std::ceil(W * scale)), outH = int(std::ceil(H * scale));
    int threads = int(std::max(1u, std::thread::hardware_concurrency()));
    int bands = std::min({kMaxBands, threads, outH / kMinBandRows});
    if (outW <= 0 || outH <= 0 || outW * outH < kBandedPixels || bands < 2) return InOnePiece(text, w, h);

    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return InOnePiece(text, w, h);
    std::atomic<bool> failed{false};
    auto drawBand = [&](int b) {
        // Each band ends where the next begins, so no row is missed or drawn twice: 1000 rows in 3
        // bands split at 333 and 666. Dividing by the scale turns pixel rows back into picture
        // units.
        int y0 = outH * b / bands, y1 = outH * (b + 1) / bands;
        std::string band = BandText(text, root, y0 / double(scale), (y1 - y0) / double(scale));
        SDL_Surface* s = InOnePiece(band, outW, y1 - y0);
        // Rounding may make a band a pixel larger, never smaller; the extra is dropped.
        if (!s || s->w < outW || s->h < y1 - y0 || s->format->format != SDL_PIXELFORMAT_RGBA32) {
            failed = true;
        } else {
            // Bands write to separate rows of the shared surface, so the copy needs no lock.
            for (int y = y0; y < y1; ++y)
                std::memcpy(static_cast<Uint8*>(out->pixels) + size_t(y) * out->pitch,
                            static_cast<const Uint8*>(s->pixels) + size_t(y - y0) * s->pitch, size_t(outW) * 4);
        }
        if (s) SDL_FreeSurface(s);
    };
    std::vector<std::thread> workers;
    // Band 0 runs on the calling thread, so one thread fewer than the number of bands is started.
    for (int b = 1; b < bands; ++b) workers.emplace_back(drawBand, b);
    drawBand(0);
    // The workers hold references to locals of this function, so all must finish before the
    // surface is returned or freed.
    for (auto& t : workers) t.join();
    if (failed) {
        SDL_FreeSurface(out);
        return InOnePiece(text, w, h);
    }
    return out;
}

}  // namespace eng
