// Rasterised art on disk: what a later run reads back, what it refuses, and a folder
// it cannot write. Big SVGs drawn in bands must match the picture drawn in one piece.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/render/internal/ArtCache.h"
#include "engine/data/Assets.h"
#include "engine/render/internal/SvgRaster.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

SDL_Surface* Pattern(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * 4; ++x) static_cast<Uint8*>(s->pixels)[y * s->pitch + x] = Uint8(x * 7 + y * 13);
    return s;
}

bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch, static_cast<Uint8*>(b->pixels) + y * b->pitch,
                        size_t(a->w) * 4))
            return false;
    return true;
}

struct ArtCacheTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("rollivan-art-cache-test-" + std::to_string(getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        ArtCache::SetFolder(dir.string());
    }
    void TearDown() override {
        ArtCache::SetFolder("");
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
};

TEST_F(ArtCacheTest, EntryReadsBackOnlyForItsContentAndSize) {
    SDL_Surface* s = Pattern(37, 21);
    ArtCache::Write(42, 40, 21, s);
    SDL_Surface* back = ArtCache::Read(42, 40, 21);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(SamePixels(s, back));
    EXPECT_EQ(ArtCache::Read(43, 40, 21), nullptr);  // other content
    EXPECT_EQ(ArtCache::Read(42, 41, 21), nullptr);  // other size asked
    ArtCache::Clear();
    EXPECT_EQ(ArtCache::Read(42, 40, 21), nullptr);
    SDL_FreeSurface(back);
    SDL_FreeSurface(s);
}

TEST_F(ArtCacheTest, DamagedEntriesAreRefused) {
    SDL_Surface* s = Pattern(16, 8);
    std::string path = ArtCache::EntryPath(7, 16, 8);
    auto damage = [&](auto edit) {
        ArtCache::Write(7, 16, 8, s);
        std::string bytes;
        {
            std::ifstream in(path, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        ASSERT_EQ(bytes.size(), 48u + 16 * 8 * 4);
        edit(bytes);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        SDL_Surface* back = ArtCache::Read(7, 16, 8);
        EXPECT_EQ(back, nullptr);
        if (back) SDL_FreeSurface(back);
    };
    damage([](std::string& b) { b.resize(b.size() - 1); });       // cut short
    damage([](std::string& b) { b += 'x'; });                      // trailing bytes
    damage([](std::string& b) { b[100] ^= 1; });                   // one pixel bit flipped
    damage([](std::string& b) { b[0] = 'X'; });                    // not an entry
    damage([](std::string& b) { b[24] = 99; });                    // claims another width
    damage([](std::string& b) { b.assign("garbage"); });           // a stray file
    SDL_FreeSurface(s);
}

TEST_F(ArtCacheTest, UnwritableOrMissingFolderMeansNoCache) {
    SDL_Surface* s = Pattern(8, 8);
    fs::create_directories(dir);
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    ArtCache::Write(1, 8, 8, s);  // silently skipped
    if (geteuid() != 0) EXPECT_EQ(ArtCache::Read(1, 8, 8), nullptr);
    ArtCache::SetFolder("");
    ArtCache::Write(1, 8, 8, s);
    EXPECT_EQ(ArtCache::Read(1, 8, 8), nullptr);
    ArtCache::Clear();  // nothing to clear, nothing breaks
    SDL_FreeSurface(s);
}

// The backgrounds are the pictures drawn in bands; a seam or a shifted band would show
// as rows that differ from the picture drawn whole.
TEST(SvgRasterTest, BandsMatchThePictureDrawnWhole) {
    for (const char* file : {"art/backgrounds/forest/hills_near.svg", "art/backgrounds/forest/sky.svg"})
        for (SDL_Point size : {SDL_Point{1024, 512}, SDL_Point{1723, 862}, SDL_Point{1000, 700}}) {
            SCOPED_TRACE(std::string(file) + " " + std::to_string(size.x) + "x" + std::to_string(size.y));
            std::string text = Assets::ReadText(file);
            SDL_Surface* banded = RasteriseSvg(text, size.x, size.y);
            SDL_RWops* mem = SDL_RWFromConstMem(text.data(), int(text.size()));
            SDL_Surface* whole = IMG_LoadSizedSVG_RW(mem, size.x, size.y);
            SDL_RWclose(mem);
            ASSERT_TRUE(banded && whole);
            ASSERT_EQ(banded->w, whole->w);
            ASSERT_EQ(banded->h, whole->h);
            long off = 0;
            for (int y = 0; y < whole->h; ++y)
                for (int x = 0; x < whole->w * 4; ++x) {
                    int d = std::abs(static_cast<Uint8*>(banded->pixels)[y * banded->pitch + x] -
                                     static_cast<Uint8*>(whole->pixels)[y * whole->pitch + x]);
                    off += d > 8;
                }
            // Curves flatten and edge subsamples round a little differently in a band; a
            // missing, doubled or shifted row would differ all along it.
            EXPECT_LE(off, whole->w * whole->h * 4 / 2000);
            SDL_FreeSurface(banded);
            SDL_FreeSurface(whole);
        }
}

}  // namespace
