// Headless drawing for tests: a small offscreen output, pixel reads and comparison
// with reference PNGs in tests/fixtures/render/. Run with ROLLIVAN_UPDATE_REFERENCES=1
// to write the references (then look at each one before checking it in).
#pragma once
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/camera/CameraView.h"
#include "engine/render/Renderer.h"
#include "engine/render/internal/SdlBridge.h"

namespace rendercheck {

inline std::string Fixture(const std::string& name) { return std::string(ROLLIVAN_FIXTURE_DIR) + "/render/" + name; }

// Opens (or reopens) a w×h offscreen output and puts the camera at the origin,
// 16 px per unit at 320×180.
inline void OpenOutput(int w = 320, int h = 180) {
    eng::RenderOptions o;
    o.headless = true;
    o.width = w, o.height = h;
    ASSERT_TRUE(eng::Renderer::Install(o));
    auto& cam = eng::CameraView::Main();
    cam.center = {0, 0};
    cam.orthographicSize = eng::Renderer::kReferenceOrthoSize;
    cam.background = {0, 0, 0, 1};
}

struct Frame {
    SDL_Surface* s = nullptr;
    Frame() : s(eng::ReadFrame()) {}
    explicit Frame(SDL_Surface* surf) : s(surf) {}
    ~Frame() { if (s) SDL_FreeSurface(s); }
    Frame(const Frame&) = delete;
    SDL_Color At(int x, int y) const {
        if (x < 0 || y < 0 || x >= s->w || y >= s->h) {
            ADD_FAILURE() << "pixel (" << x << "," << y << ") is outside the frame";
            return {0, 0, 0, 0};
        }
        const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

inline bool Near(SDL_Color a, SDL_Color b, int tol = 12) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

inline std::string Str(SDL_Color c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// The last frame matches the reference: at most `maxBadShare` of the pixels differ by
// more than `tol` in a channel (rasteriser rounding moves edges by a pixel).
inline void ExpectMatchesReference(const std::string& name, int tol = 24, double maxBadShare = 0.004) {
    Frame f;
    ASSERT_NE(f.s, nullptr);
    std::string ref = Fixture(name + ".png");
    if (const char* u = std::getenv("ROLLIVAN_UPDATE_REFERENCES"); u && *u == '1') {
        ASSERT_EQ(IMG_SavePNG(f.s, ref.c_str()), 0) << ref;
        return;
    }
    SDL_Surface* loaded = IMG_Load(ref.c_str());
    ASSERT_NE(loaded, nullptr) << ref << ": " << IMG_GetError();
    Frame r(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(loaded);
    ASSERT_EQ(r.s->w, f.s->w);
    ASSERT_EQ(r.s->h, f.s->h);
    int bad = 0;
    for (int y = 0; y < f.s->h; ++y)
        for (int x = 0; x < f.s->w; ++x) bad += !Near(f.At(x, y), r.At(x, y), tol);
    double share = double(bad) / (f.s->w * f.s->h);
    if (share > maxBadShare) {
        std::string out = ::testing::TempDir() + name + ".actual.png";
        IMG_SavePNG(f.s, out.c_str());
        ADD_FAILURE() << name << ": " << bad << " pixels differ from " << ref << "; this frame is in " << out;
    }
}

}  // namespace rendercheck
