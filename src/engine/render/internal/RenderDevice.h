// What the renderer keeps of SDL: the window, the SDL renderer, the offscreen surface
// and the batch being merged. Internal to the engine's drawing code.
#pragma once
#include <SDL.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/internal/SdlBridge.h"

namespace eng {

// A screen-space box, grown point by point from an empty one.
struct ScreenBox {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    void Add(const ScreenBox& o) {
        x0 = std::min(x0, o.x0), y0 = std::min(y0, o.y0), x1 = std::max(x1, o.x1), y1 = std::max(y1, o.y1);
    }
    bool Overlaps(const ScreenBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool Inside(const ScreenBox& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
};

struct Renderer::Device {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // headless target
    bool software = false;           // SDL's software renderer draws (headless, or a window without a GPU)
    // The last event handled: the watch and a forwarding input system may both pass it.
    Uint32 lastType = 0, lastStamp = 0;
    int lastDetail = 0;
    // The batch being merged: consecutive items with one texture, clip and blending.
    std::vector<Vertex> batchVerts;
    std::vector<int> batchIdx;
    Texture* batchTex = nullptr;
    std::optional<PixelRect> batchClip;
    bool batchOpaque = false;
    // Scratch of the grouping pass, kept between frames: runs of one texture and clip
    // (their items chained through nextInRun, by place in the sorted order).
    struct Run {
        int first, last;
        ScreenBox box;  // of the run's items
    };
    std::vector<Run> runs;
    std::vector<int> nextInRun, grouped;
    // Screen boxes of fully opaque quads drawn later than the item looked at.
    std::vector<ScreenBox> covers;
    std::vector<ScreenBox> nearCovers;  // the covers overlapping the quad looked at
};

}  // namespace eng
