// The render system: a window (or an offscreen surface when headless) with an
// SDL_Renderer, a queue of world draw items sorted by sorting layer, order and depth,
// and overlay callbacks drawn above the world (the UI's canvases).
//
// Coordinates: world units are metres, y up; screen pixels have y down. The camera
// view (CameraView::Main(), written by the camera rig) decides the mapping:
// pixelsPerUnit = outputHeight / (2 * orthographicSize), i.e. 64 px per unit at 720p
// with orthographicSize 5.625, scaled by window height / 720 and by camera zoom.
#pragma once
#include <SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace eng {

// One piece of world geometry: a triangle list in screen pixels.
struct DrawItem {
    int layer = 0;      // sorting layer index (SortingLayers::IndexOf)
    int order = 0;      // sorting order inside the layer
    float depth = 0;    // world z: a greater z is further from the camera and draws first
    SDL_Texture* texture = nullptr;  // null draws plain vertex colours
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;        // optional; empty means vertices are a triangle list
    std::optional<SDL_Rect> clip;    // pixel clip rectangle
};

// Something that draws into the world queue each frame (sprites, particles, tiles).
class RenderSource {
public:
    virtual ~RenderSource() = default;
    virtual void SubmitDraws() = 0;
};

struct RenderOptions {
    bool headless = true;       // software renderer on an offscreen surface, no window
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Rollivan";
    std::string driver;         // SDL render driver name ("opengl", "software"); empty = SDL's choice
};

class Renderer : public System {
public:
    static Renderer& Get();

    // Opens the output and joins the frame loop; false (and a log line) on failure.
    static bool Install(const RenderOptions& options);
    static void Shutdown();

    bool isOpen() const { return renderer_ != nullptr; }
    // Grows each time the output is (re)opened: textures made before belong to a gone renderer.
    int generation() const { return generation_; }
    bool headless() const { return options_.headless; }
    SDL_Renderer* sdl() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    int outputWidth() const { return width_; }
    int outputHeight() const { return height_; }
    // Output height / 720: how much bigger than the 720p reference the output is.
    float windowScale() const { return height_ / 720.0f; }

    // Art is drawn at 64 px per world unit at 720p with the reference camera.
    static constexpr float kArtPixelsPerUnit = 64.0f;
    static constexpr float kReferenceOrthoSize = 360.0f / kArtPixelsPerUnit;  // 5.625
    // Screen pixels per world unit with the current camera view.
    float pixelsPerUnit() const;
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;

    // World geometry for this frame; sorted and drawn in Render().
    static void Submit(DrawItem item);
    // Drawn after the world, lowest order first; the callback draws at once (DrawNow).
    // Returns an id for RemoveOverlay.
    static int AddOverlay(int order, std::function<void()> draw);
    static void RemoveOverlay(int id);
    // Sprites and other sources register while enabled.
    static void AddSource(RenderSource* s);
    static void RemoveSource(RenderSource* s);

    // Draws one item immediately with its clip rectangle (overlays use this).
    void DrawNow(const DrawItem& item);

    // Writes the last frame as a PNG; false (and a log line) on failure.
    bool Screenshot(const std::string& path);
    // The last frame's pixels as an RGBA32 surface (caller frees), or null.
    SDL_Surface* ReadFrame();

    // Window events: resize, F11 fullscreen, focus, quit. A window watches SDL's event
    // queue itself (whoever drains it), so nothing needs to forward events; one that does
    // is harmless, as an event seen twice counts once. The effects apply at the start of
    // the next frame, outside SDL's event pump.
    void HandleEvent(const SDL_Event& e);
    void SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }

    // Items drawn last frame (after batching: the number of SDL_RenderGeometry calls).
    int lastItemCount() const { return lastItems_; }
    int lastDrawCalls() const { return lastDrawCalls_; }

    // Frame loop hooks.
    void BeginFrame() override;
    void Render() override;
    void EndFrame() override;
    void SceneUnloaded() override {}

    // Resizes the headless surface (tests).
    bool ResizeOutput(int width, int height);

private:
    Renderer() = default;
    bool Open(const RenderOptions& o);
    void Close();
    void UpdateOutputSize();
    // Clears, draws the kept queue and the overlays (no present).
    void DrawFrame();
    void FlushBatch();
    void GroupRuns();
    bool CopyAlignedQuads(const DrawItem& item);
    static int WatchEvent(void* self, SDL_Event* e);

    // Window events waiting for the next frame.
    struct Pending {
        bool toggleFullscreen = false, resized = false, quit = false;
        std::vector<bool> focus;  // focus changes in the order they came
    } pending_;
    // The last event handled: the watch and a forwarding input system may both pass it.
    Uint32 lastType_ = 0, lastStamp_ = 0;
    int lastDetail_ = 0;

    RenderOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    int width_ = 1280, height_ = 720;
    int generation_ = 0;
    bool fullscreen_ = false;
    std::vector<DrawItem> queue_;
    std::vector<DrawItem> lastFrame_;
    struct Overlay { int id; int order; std::function<void()> draw; };
    std::vector<Overlay> overlays_;
    int nextOverlayId_ = 1;
    std::vector<RenderSource*> sources_;
    int lastItems_ = 0, lastDrawCalls_ = 0;
    // The batch being merged: consecutive items with one texture and clip.
    std::vector<SDL_Vertex> batchVerts_;
    std::vector<int> batchIdx_;
    SDL_Texture* batchTex_ = nullptr;
    std::optional<SDL_Rect> batchClip_;
    int drawCalls_ = 0;
};

inline SDL_Color ToSDLColor(Color c) {
    auto b = [](float v) { return Uint8(Clamp01(v) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace eng
