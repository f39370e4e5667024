// The render system: a window (or an offscreen surface when headless) with a
// graphics device, a queue of world draw items sorted by sorting layer, order and depth,
// and overlay callbacks drawn above the world (the UI's canvases).
//
// Coordinates: world units are metres, y up; screen pixels have y down. The camera
// view (CameraView::Main(), written by the camera rig) decides the mapping:
// pixelsPerUnit = outputHeight / (2 * orthographicSize), i.e. 64 px per unit at 720p
// with orthographicSize 5.625, scaled by window height / 720 and by camera zoom.
//
// Drawing costs nothing when no picture is wanted: with drawing off (headless runs
// between screenshots) no source submits, nothing is sorted or rasterised and the
// overlays are not called, while everything game logic reads stays the same.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/DrawTypes.h"

namespace eng {

// One piece of world geometry: a triangle list in screen pixels.
struct DrawItem {
    int layer = 0;      // sorting layer index (SortingLayers::IndexOf)
    int order = 0;      // sorting order inside the layer
    float depth = 0;    // world z: a greater z is further from the camera and draws first
    Texture* texture = nullptr;      // null draws plain vertex colours
    bool opaque = false;             // every pixel it covers is fully opaque: drawn without blending
    std::vector<Vertex> vertices;
    std::vector<int> indices;        // optional; empty means vertices are a triangle list
    // Optional, one per six vertices of upright quads: the quad shows only fully opaque
    // pixels, so whatever is drawn before it under it can be left out.
    std::vector<uint8_t> solid;
    std::optional<PixelRect> clip;   // pixel clip rectangle
};

// Window events the renderer acts on at the start of the next frame.
enum class WindowEvent { Quit, ToggleFullscreen, Resized, FocusLost, FocusGained };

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
    std::string icon = "art/icon/rollivan.svg";  // the window's icon, an SVG under assets/; empty = none
    std::string driver;         // render driver name ("opengl", "software"); empty = the platform's choice
};

class Renderer : public System {
public:
    static Renderer& Get();

    // Opens the output and joins the frame loop; false (and a log line) on failure.
    static bool Install(const RenderOptions& options);
    static void Shutdown();

    bool isOpen() const;
    // Grows each time the output is (re)opened: textures made before belong to a gone renderer.
    int generation() const { return generation_; }
    bool headless() const { return options_.headless; }
    bool hasWindow() const;
    // True for the headless software target (its pictures are the reference ones).
    bool rastersInSoftware() const;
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

    // Whether frames are drawn (on unless switched off). Off, Render() only keeps the
    // output alive: sources are not asked for items and overlays are not called.
    bool drawing() const { return drawing_; }
    void SetDrawing(bool on) { drawing_ = on; }

    // A cleared item of this frame's world queue, storage reused from earlier frames;
    // sorted and drawn in Render(). Only valid until the next NewItem().
    static DrawItem& NewItem();
    // Adds a finished item to the queue (NewItem() avoids the copy).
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

    // Window events: resize, F11 fullscreen, focus, quit. A window watches the platform's
    // event queue itself (whoever drains it), so nothing needs to forward events. The
    // effects apply at the start of the next frame, outside the event pump.
    void QueueWindowEvent(WindowEvent e);
    void SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }

    // Items drawn last frame, and the runs of one texture and clip they made.
    int lastItemCount() const { return lastItems_; }
    int lastDrawCalls() const { return lastDrawCalls_; }

    // Frame loop hooks.
    void BeginFrame() override;
    void Render() override;
    void EndFrame() override;
    void SceneUnloaded() override {}

    // Resizes the headless surface (tests).
    bool ResizeOutput(int width, int height);

    // The graphics device behind the renderer, for the engine's own drawing code
    // (render/internal/RenderDevice.h); opaque to everyone else.
    struct Device;
    Device& device() const { return *device_; }

private:
    Renderer();
    ~Renderer() override;
    static Device& TheDevice();
    bool Open(const RenderOptions& o);
    void Close();
    void UpdateOutputSize();
    // Clears, draws the kept queue and the overlays (no present).
    void DrawFrame();
    void FlushBatch();
    void SortQueue();
    void SkipCovered();
    void DropCoveredQuads(DrawItem& item);
    void GroupRuns();
    bool CopyAlignedQuads(const DrawItem& item);
    bool CopyTurnedQuad(const DrawItem& item);
    void DrawItemsOf(const DrawItem& item);

    // Window events waiting for the next frame.
    struct Pending {
        bool toggleFullscreen = false, resized = false, quit = false;
        std::vector<bool> focus;  // focus changes in the order they came
    } pending_;
    RenderOptions options_;
    // In static storage, never freed: a run that exits early (bad data, exit 2) leaves the
    // graphics device's handles reachable rather than reported as leaked.
    Device* device_;
    int width_ = 1280, height_ = 720;
    int generation_ = 0;
    bool fullscreen_ = false;
    bool drawing_ = true;
    bool walkingSources_ = false;
    bool coveredFull_ = false;  // an opaque item of the last frame hides the whole output
    // The world queue: items_[0..used_) are this frame's so far, drawn_[0..drawnCount_)
    // the last frame's; the items past those keep their storage for later frames.
    std::vector<DrawItem> items_, drawn_;
    size_t used_ = 0, drawnCount_ = 0;
    std::vector<int> order_;      // the drawing order of drawn_
    struct Overlay { int id; int order; std::function<void()> draw; };
    std::vector<Overlay> overlays_;
    int nextOverlayId_ = 1;
    std::vector<RenderSource*> sources_;
    std::vector<RenderSource*> sourcesWalk_;  // the copy walked while sources submit
    int lastItems_ = 0, lastDrawCalls_ = 0;
    int drawCalls_ = 0;
};

}  // namespace eng
