/*
 * Keeps finished RGBA pixels on disk, one file for each combination of art content and asked size.
 * Hash turns the art's bytes into the content key, EntryPath turns key and size into a file name,
 * Read gives back a surface only if header, length and checksum agree, and Write stores one
 * through a part file and a rename. The folder comes from the environment unless SetFolder has
 * replaced it, and an empty folder makes Read, Write and Clear return at once.
 */
#include "engine/render/internal/ArtCache.h"

#include <SDL_image.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[4] = {'R', 'V', 'A', 'C'};
constexpr std::uint32_t kFormat = 1;  // bump when the entry layout changes
constexpr int kMaxSide = 4096;        // no raster is larger (Textures caps requests)

// Written and read as raw bytes, so the layout is the file format. The unused word puts the
// checksum at offset 40, on an 8-byte boundary, which leaves no hidden padding in the 48 bytes.
struct Header {
    char magic[4];
    std::uint32_t format;
    std::uint64_t content;
    std::int32_t askW, askH;  // the size asked for
    std::int32_t w, h;        // the size the rasteriser made (aspect kept)
    std::uint32_t rasteriser; // SDL_image version: a new one may draw differently
    std::uint32_t unused;
    std::uint64_t checksum;   // of the pixels
};
static_assert(sizeof(Header) == 48);

// Packs the linked version into one comparable number: major 1, minor 2, patch 3 gives 0x010203.
std::uint32_t RasteriserVersion() {
    const SDL_version* v = IMG_Linked_Version();
    return std::uint32_t(v->major) << 16 | std::uint32_t(v->minor) << 8 | v->patch;
}

// Words at a time: the pixels of a background are megabytes, read at every start.
std::uint64_t Checksum(const Uint8* p, size_t n) {
    // The length is mixed into the seed, so a run of zero bytes hashes differently at different
    // lengths. For 20 bytes, two 8-byte words go through the first loop and the last four bytes
    // through the second.
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
    }
    for (; i < n; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
    return h;
}

// An unset optional means the environment decides, while a set but empty string means the cache is
// off; a plain string could not tell the two apart.
std::optional<std::string>& Override() {
    static std::optional<std::string> folder;
    return folder;
}

std::string DefaultFolder() {
    // Taken as it stands, even when empty, whereas the two fallbacks below count only when they
    // hold an absolute path.
    if (const char* env = std::getenv("ROLLIVAN_ART_CACHE")) return env;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/rollivan/art";
    if (const char* home = std::getenv("HOME"); home && *home == '/') return std::string(home) + "/.cache/rollivan/art";
    return "";
}

struct File {
    std::FILE* f = nullptr;
    explicit File(std::FILE* file) : f(file) {}
    ~File() {
        if (f) std::fclose(f);
    }
};

}  // namespace

const std::string& ArtCache::Folder() {
    // The environment is looked at once, on the first call; later changes to it have no effect,
    // but SetFolder still does.
    static std::string fromEnv = DefaultFolder();
    return Override() ? *Override() : fromEnv;
}

void ArtCache::SetFolder(const std::string& folder) { Override() = folder; }

std::uint64_t ArtCache::Hash(const void* data, size_t size) {
    // FNV-1a: a handful of kilobytes of SVG text per file.
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (size_t i = 0; i < size; ++i) h = (h ^ static_cast<const Uint8*>(data)[i]) * 0x100000001B3ull;
    return h;
}

// Content 0xab asked at 640x360 becomes "00000000000000ab-640x360.rgba". Callers check for an
// empty folder first, since the path would otherwise start at the root directory.
std::string ArtCache::EntryPath(std::uint64_t content, int w, int h) {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.rgba", static_cast<unsigned long long>(content), w, h);
    return Folder() + "/" + name;
}

SDL_Surface* ArtCache::Read(std::uint64_t content, int w, int h) {
    if (Folder().empty()) return nullptr;
    File in(std::fopen(EntryPath(content, w, h).c_str(), "rb"));
    if (!in.f) return nullptr;
    Header hd{};
    if (std::fread(&hd, sizeof hd, 1, in.f) != 1) return nullptr;
    // The stored size is bounded before the surface is allocated, so a damaged header can ask for
    // at most 4096 x 4096 x 4 bytes, which is 64 MiB.
    if (std::memcmp(hd.magic, kMagic, 4) != 0 || hd.format != kFormat || hd.content != content || hd.askW != w ||
        hd.askH != h || hd.rasteriser != RasteriserVersion() || hd.w < 1 || hd.h < 1 || hd.w > kMaxSide ||
        hd.h > kMaxSide)
        return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, hd.w, hd.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    size_t row = size_t(hd.w) * 4;
    bool ok = true;
    for (int y = 0; ok && y < hd.h; ++y)
        ok = std::fread(static_cast<Uint8*>(s->pixels) + size_t(y) * s->pitch, 1, row, in.f) == row;
    ok = ok && std::fgetc(in.f) == EOF;  // nothing after the pixels either
    if (ok) {
        std::uint64_t sum = 0x9E3779B97F4A7C15ull;
        if (size_t(s->pitch) == row) sum = Checksum(static_cast<const Uint8*>(s->pixels), row * hd.h);
        else
            for (int y = 0; y < hd.h; ++y) sum ^= Checksum(static_cast<const Uint8*>(s->pixels) + size_t(y) * s->pitch, row) + y;
        ok = sum == hd.checksum;
    }
    if (!ok) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

void ArtCache::Write(std::uint64_t content, int w, int h, SDL_Surface* s) {
    // Read always creates RGBA32 surfaces, so pixels in another format are not stored rather than
    // converted.
    if (Folder().empty() || !s || s->format->format != SDL_PIXELFORMAT_RGBA32) return;
    if (s->w < 1 || s->h < 1 || s->w > kMaxSide || s->h > kMaxSide) return;
    std::error_code ec;
    fs::create_directories(Folder(), ec);
    if (ec) return;
    size_t row = size_t(s->w) * 4;
    Header hd{};
    std::memcpy(hd.magic, kMagic, 4);
    hd.format = kFormat, hd.content = content, hd.askW = w, hd.askH = h, hd.w = s->w, hd.h = s->h;
    hd.rasteriser = RasteriserVersion();
    hd.checksum = 0x9E3779B97F4A7C15ull;
    if (size_t(s->pitch) == row) hd.checksum = Checksum(static_cast<const Uint8*>(s->pixels), row * s->h);
    else
        for (int y = 0; y < s->h; ++y) hd.checksum ^= Checksum(static_cast<const Uint8*>(s->pixels) + size_t(y) * s->pitch, row) + y;
    // Written aside and renamed into place, so a reader never sees half an entry.
    std::string path = EntryPath(content, w, h);
    // The process id and a counter keep two writers (threads or runs) off each other's part file.
    static std::atomic<unsigned> partCount{0};
    std::string part = path + ".part" + std::to_string(getpid()) + "-" + std::to_string(++partCount);
    bool ok = false;
    {
        File out(std::fopen(part.c_str(), "wb"));
        if (out.f) {
            ok = std::fwrite(&hd, sizeof hd, 1, out.f) == 1;
            for (int y = 0; ok && y < s->h; ++y)
                ok = std::fwrite(static_cast<const Uint8*>(s->pixels) + size_t(y) * s->pitch, 1, row, out.f) == row;
            // The flush comes before "&& ok" so that it runs in either case, and a full disk shows
            // up here, before the rename. The enclosing block then closes the file.
            ok = std::fflush(out.f) == 0 && ok;
        }
    }
    if (ok) fs::rename(part, path, ec);
    // Covers a failed write as well as a failed rename, so the part file does not stay behind.
    if (!ok || ec) fs::remove(part, ec);
}

void ArtCache::Clear() {
    if (Folder().empty()) return;
    std::error_code ec;
    // Part files left by an interrupted run go too; other files in the folder stay. A failed
    // removal does not end the walk, because increment resets ec before the loop tests it.
    for (fs::directory_iterator it(Folder(), ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".rgba" || it->path().string().find(".rgba.part") != std::string::npos)
            fs::remove(it->path(), ec);
}

}  // namespace eng
