#include "engine/render/Renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>
#include <cstdlib>
#include <cstring>

#include "engine/camera/CameraView.h"
#include "engine/core/Log.h"
#include "engine/render/Textures.h"
#include "engine/data/Assets.h"
#include "engine/render/internal/RenderDevice.h"
#include "engine/render/internal/SvgRaster.h"

namespace eng {

namespace {
// The window's icon, rasterised from the game's SVG icon; a missing icon is only logged.
void SetWindowIcon(SDL_Window* window, const std::string& icon) {
    if (icon.empty()) return;
    if (!Assets::Exists(icon)) {
        LogError(icon + ": the window icon is missing");
        return;
    }
    std::string text;
    try {
        text = Assets::ReadText(icon);
    } catch (const std::exception& e) {
        LogError(std::string("cannot read the window icon: ") + e.what());
        return;
    }
    if (SDL_Surface* s = RasteriseSvg(text, 64, 64)) {
        SDL_SetWindowIcon(window, s);
        SDL_FreeSurface(s);
    } else {
        LogError(icon + ": cannot draw the window icon: " + SDL_GetError());
    }
}
}  // namespace

namespace {
int WatchEvent(void*, SDL_Event* e) {
    HandleWindowEvent(*e);
    return 1;
}

// True when the renderer draws through OpenGL that rasterises on the CPU (Mesa's
// llvmpipe, softpipe, swrast: a machine without a GPU, a virtual display).
bool OnSoftwareGl(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    return name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") || std::strstr(name, "swrast"));
}

// SDL's own software renderer, for a window.
SDL_Renderer* SoftwareRendererFor(SDL_Window* w) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "software") == 0)
            return SDL_CreateRenderer(w, i, 0);
    }
    return nullptr;
}
}  // namespace

Renderer::Device& Renderer::TheDevice() {
    static Device device;
    return device;
}

Renderer::Renderer() : device_(&TheDevice()) {}
Renderer::~Renderer() = default;

Renderer& Renderer::Get() {
    static Renderer r;
    return r;
}

bool Renderer::isOpen() const { return device_->renderer != nullptr; }
bool Renderer::hasWindow() const { return device_->window != nullptr; }
bool Renderer::rastersInSoftware() const { return device_->software; }

SDL_Renderer* SdlRenderer() { return Renderer::Get().device().renderer; }
SDL_Window* SdlWindow() { return Renderer::Get().device().window; }

bool Renderer::Install(const RenderOptions& options) {
    Renderer& r = Get();
    if (r.isOpen()) r.Close();
    if (!r.Open(options)) {
        if (options.headless) return false;
        // No display (or no usable renderer): keep going headless rather than fail.
        Log("no window could be opened; drawing offscreen instead");
        RenderOptions h = options;
        h.headless = true;
        if (!r.Open(h)) return false;
    }
    Engine::Get().AddSystem(&r);
    return true;
}

void Renderer::Shutdown() {
    Renderer& r = Get();
    Engine::Get().RemoveSystem(&r);
    r.Close();
}

bool Renderer::Open(const RenderOptions& o) {
    Device& d = *device_;
    options_ = o;
    width_ = std::max(1, o.width), height_ = std::max(1, o.height);
    IMG_Init(IMG_INIT_PNG);
    if (o.headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        d.surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
        if (d.surface) d.renderer = SDL_CreateSoftwareRenderer(d.surface);
        if (!d.renderer) {
            LogError(std::string("cannot create the offscreen renderer: ") + SDL_GetError());
            Close();
            return false;
        }
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            LogError(std::string("cannot start video: ") + SDL_GetError());
            return false;
        }
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        d.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_, flags);
        if (!d.window) {
            LogError(std::string("cannot open a window: ") + SDL_GetError());
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return false;
        }
        if (!o.driver.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, o.driver.c_str());
        Uint32 rflags = SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        d.renderer = SDL_CreateRenderer(d.window, -1, rflags);
        // OpenGL rasterised on the CPU spreads a frame over every core and costs about
        // three times the CPU of SDL's software renderer, which copies upright sprites as
        // rectangles: without a GPU the window draws in software (unless a driver is asked for).
        if (d.renderer && o.driver.empty() && OnSoftwareGl(d.renderer)) {
            SDL_DestroyRenderer(d.renderer);
            // The window's pixels go to the display as they are, not through GL again.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            d.renderer = SoftwareRendererFor(d.window);
            if (d.renderer) Log("no GPU: the window draws with the software renderer");
            else d.renderer = SDL_CreateRenderer(d.window, -1, rflags);
        }
        if (!d.renderer) d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_SOFTWARE);
        if (!d.renderer) {
            LogError(std::string("cannot create a renderer for the window: ") + SDL_GetError());
            Close();
            return false;
        }
        fullscreen_ = o.fullscreen;
        SDL_SetWindowMinimumSize(d.window, 320, 180);
        SetWindowIcon(d.window, o.icon);
        SDL_AddEventWatch(&WatchEvent, nullptr);
    }
    SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    d.software = d.surface || (SDL_GetRendererInfo(d.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE));
    ++generation_;
    UpdateOutputSize();
    return true;
}

void Renderer::Close() {
    Device& d = *device_;
    Textures::Clear();
    if (d.renderer) SDL_DestroyRenderer(d.renderer);
    if (d.surface) SDL_FreeSurface(d.surface);
    if (d.window) {
        SDL_DelEventWatch(&WatchEvent, nullptr);
        SDL_DestroyWindow(d.window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    d.renderer = nullptr, d.surface = nullptr, d.window = nullptr;
    d.software = false;
    used_ = 0;
    order_.clear();
}

void Renderer::UpdateOutputSize() {
    if (SDL_Renderer* r = device_->renderer) {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(r, &w, &h) == 0 && w > 0 && h > 0) width_ = w, height_ = h;
    }
    CameraView::Main().aspect = float(width_) / float(height_);
}

bool Renderer::ResizeOutput(int width, int height) {
    if (!headless() || !isOpen()) return false;
    RenderOptions o = options_;
    o.width = width, o.height = height;
    Close();
    return Open(o);
}

float Renderer::pixelsPerUnit() const {
    float ortho = CameraView::Main().orthographicSize;
    if (ortho <= 1e-4f) ortho = kReferenceOrthoSize;
    return height_ / (2.0f * ortho);
}

Vec2 Renderer::WorldToScreen(Vec2 world) const {
    Vec2 c = CameraView::Main().center;
    float ppu = pixelsPerUnit();
    return {width_ * 0.5f + (world.x - c.x) * ppu, height_ * 0.5f - (world.y - c.y) * ppu};
}

Vec2 Renderer::ScreenToWorld(Vec2 screen) const {
    Vec2 c = CameraView::Main().center;
    float ppu = pixelsPerUnit();
    return {c.x + (screen.x - width_ * 0.5f) / ppu, c.y - (screen.y - height_ * 0.5f) / ppu};
}


DrawItem& Renderer::NewItem() {
    Renderer& r = Get();
    if (r.used_ == r.items_.size()) r.items_.emplace_back();
    DrawItem& it = r.items_[r.used_++];
    it.layer = 0, it.order = 0, it.depth = 0;
    it.texture = nullptr;
    it.opaque = false;
    it.vertices.clear();
    it.solid.clear();
    it.indices.clear();
    it.clip.reset();
    return it;
}

void Renderer::Submit(DrawItem item) {
    if (item.vertices.empty() || !Get().drawing_) return;
    DrawItem& slot = NewItem();
    std::swap(slot, item);  // the slot's old storage goes with `item`
}

int Renderer::AddOverlay(int order, std::function<void()> draw) {
    Renderer& r = Get();
    int id = r.nextOverlayId_++;
    r.overlays_.push_back({id, order, std::move(draw)});
    std::stable_sort(r.overlays_.begin(), r.overlays_.end(), [](auto& a, auto& b) { return a.order < b.order; });
    return id;
}

void Renderer::RemoveOverlay(int id) {
    auto& v = Get().overlays_;
    v.erase(std::remove_if(v.begin(), v.end(), [id](auto& o) { return o.id == id; }), v.end());
}

void Renderer::AddSource(RenderSource* s) {
    auto& v = Get().sources_;
    if (std::find(v.begin(), v.end(), s) == v.end()) v.push_back(s);
}

void Renderer::RemoveSource(RenderSource* s) {
    Renderer& r = Get();
    auto& v = r.sources_;
    v.erase(std::remove(v.begin(), v.end(), s), v.end());
    // A source gone while the sources submit (a sprite destroys itself) is skipped.
    if (r.walkingSources_) std::replace(r.sourcesWalk_.begin(), r.sourcesWalk_.end(), s, static_cast<RenderSource*>(nullptr));
}

void Renderer::Render() {
    if (!isOpen() || !drawing_) {
        used_ = 0;
        return;
    }
    sourcesWalk_.assign(sources_.begin(), sources_.end());
    walkingSources_ = true;
    for (size_t i = 0; i < sourcesWalk_.size(); ++i)
        if (RenderSource* s = sourcesWalk_[i]) s->SubmitDraws();
    walkingSources_ = false;
    // Drop empty items, then this frame's queue becomes the drawn one.
    size_t kept = 0;
    for (size_t i = 0; i < used_; ++i)
        if (!items_[i].vertices.empty()) {
            if (kept != i) std::swap(items_[kept], items_[i]);
            ++kept;
        }
    items_.swap(drawn_);
    drawnCount_ = kept;
    used_ = 0;
    SortQueue();
    SkipCovered();
    GroupRuns();
    DrawFrame();
    if (device_->window) SDL_RenderPresent(device_->renderer);
}

void Renderer::SortQueue() {
    order_.resize(drawnCount_);
    for (size_t i = 0; i < drawnCount_; ++i) order_[i] = int(i);
    std::stable_sort(order_.begin(), order_.end(), [this](int ia, int ib) {
        const DrawItem &a = drawn_[ia], &b = drawn_[ib];
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.depth > b.depth;
    });
}

static bool SameClip(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || *a == *b;
}

namespace {

using Box = ScreenBox;

Box BoxOf(const DrawItem& it) {
    Box b;
    for (const Vertex& v : it.vertices) b.Add({v.position.x, v.position.y, v.position.x, v.position.y});
    return b;
}

bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// Six vertices in the order AppendTexturedQuad writes them (bl, br, tr, bl, tr, tl)
// forming an unrotated, unflipped rectangle of one colour.
bool IsAlignedQuad(const Vertex* v) {
    const Vertex &bl = v[0], &br = v[1], &tr = v[2], &tl = v[5];
    if (!Near(v[3].position.x, bl.position.x) || !Near(v[3].position.y, bl.position.y) ||
        !Near(v[4].position.x, tr.position.x) || !Near(v[4].position.y, tr.position.y))
        return false;
    bool square = Near(bl.position.y, br.position.y) && Near(tl.position.y, tr.position.y) &&
                  Near(bl.position.x, tl.position.x) && Near(br.position.x, tr.position.x);
    bool uv = Near(bl.uv.x, tl.uv.x) && Near(br.uv.x, tr.uv.x) && Near(bl.uv.y, br.uv.y) && Near(tl.uv.y, tr.uv.y);
    bool upright = br.position.x > bl.position.x && tl.position.y < bl.position.y && br.uv.x > bl.uv.x &&
                   tl.uv.y < bl.uv.y;
    for (int i = 1; i < 6; ++i)
        if (v[i].color != bl.color) return false;
    return square && uv && upright;
}

Box QuadBox(const Vertex* v) {
    Box b;
    for (int i = 0; i < 6; ++i) b.Add({v[i].position.x, v[i].position.y, v[i].position.x, v[i].position.y});
    return b;
}

// True when `r` lies inside the union of covers[from..]: what one cover leaves of it
// (up to four strips) must lie inside the rest. Gives up (false) past a few levels.
bool Covered(const Box& r, const std::vector<Box>& covers, size_t from, int depth = 0) {
    if (r.x1 <= r.x0 || r.y1 <= r.y0) return true;
    if (depth > 6) return false;
    for (size_t i = from; i < covers.size(); ++i) {
        const Box& c = covers[i];
        if (!r.Overlaps(c)) continue;
        if (r.Inside(c)) return true;
        float midY0 = std::max(r.y0, c.y0), midY1 = std::min(r.y1, c.y1);
        Box strips[4] = {{r.x0, r.y0, r.x1, c.y0},           // above the cover
                         {r.x0, c.y1, r.x1, r.y1},           // below
                         {r.x0, midY0, c.x0, midY1},         // left, beside it
                         {c.x1, midY0, r.x1, midY1}};        // right
        for (Box& s : strips) s = {s.x0, s.y0, std::min(s.x1, r.x1), std::min(s.y1, r.y1)};
        for (const Box& s : strips)
            if (!Covered(s, covers, i + 1, depth + 1)) return false;
        return true;
    }
    return false;
}

// Moves one edge of an upright quad (AppendTexturedQuad's vertex order) to `at`,
// its texture coordinates following: the rest of the quad draws exactly as before.
void MoveEdge(Vertex* v, bool horizontal, bool low, float at) {
    // Vertices on each edge: top (tr, tr, tl), bottom (bl, br, bl), left (bl, bl, tl), right (br, tr, tr).
    static constexpr int kTop[] = {2, 4, 5}, kBottom[] = {0, 1, 3}, kLeft[] = {0, 3, 5}, kRight[] = {1, 2, 4};
    const int* moved = horizontal ? (low ? kTop : kBottom) : (low ? kLeft : kRight);
    const int* fixed = horizontal ? (low ? kBottom : kTop) : (low ? kRight : kLeft);
    float from = horizontal ? v[moved[0]].position.y : v[moved[0]].position.x;
    float to = horizontal ? v[fixed[0]].position.y : v[fixed[0]].position.x;
    float uvFrom = horizontal ? v[moved[0]].uv.y : v[moved[0]].uv.x;
    float uvTo = horizontal ? v[fixed[0]].uv.y : v[fixed[0]].uv.x;
    float t = (at - from) / (to - from);
    float uv = uvFrom + (uvTo - uvFrom) * t;
    for (int i = 0; i < 3; ++i) {
        Vertex& m = v[moved[i]];
        (horizontal ? m.position.y : m.position.x) = at;
        (horizontal ? m.uv.y : m.uv.x) = uv;
    }
}

// Cuts off the bands of an upright quad that covers spanning its whole width (or height)
// hide, keeping a pixel under each cover so the edge never shows a gap.
void TrimUnderCovers(Vertex* v, const std::vector<Box>& covers) {
    Box b = QuadBox(v);
    for (const Box& c : covers) {
        if (!b.Overlaps(c)) continue;
        b = QuadBox(v);  // as an earlier cut left it
        if (c.x0 <= b.x0 && c.x1 >= b.x1) {
            if (c.y0 <= b.y0 && c.y1 - 1 > b.y0 && c.y1 - 1 < b.y1) MoveEdge(v, true, true, c.y1 - 1);
            else if (c.y1 >= b.y1 && c.y0 + 1 < b.y1 && c.y0 + 1 > b.y0) MoveEdge(v, true, false, c.y0 + 1);
        } else if (c.y0 <= b.y0 && c.y1 >= b.y1) {
            if (c.x0 <= b.x0 && c.x1 - 1 > b.x0 && c.x1 - 1 < b.x1) MoveEdge(v, false, true, c.x1 - 1);
            else if (c.x1 >= b.x1 && c.x0 + 1 < b.x1 && c.x0 + 1 > b.x0) MoveEdge(v, false, false, c.x0 + 1);
        }
    }
}

// Joins covers that meet edge to edge with the same extent across (the pieces of one
// big opaque quad come column by column), so a quad under several of them is seen to
// be under their union: neighbours in a column first, then neighbouring columns.
void MergeCovers(std::vector<Box>& covers, size_t from) {
    auto near = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    auto pass = [&](auto joins) {
        size_t out = from;
        for (size_t i = from; i < covers.size(); ++i) {
            if (out > from && joins(covers[out - 1], covers[i])) covers[out - 1].Add(covers[i]);
            else covers[out++] = covers[i];
        }
        covers.resize(out);
    };
    pass([&](const Box& a, const Box& b) { return near(a.x0, b.x0) && near(a.x1, b.x1) && (near(a.y1, b.y0) || near(b.y1, a.y0)); });
    pass([&](const Box& a, const Box& b) { return near(a.y0, b.y0) && near(a.y1, b.y1) && (near(a.x1, b.x0) || near(b.x1, a.x0)); });
}

}  // namespace

// Quads of the item that lie wholly under opaque quads drawn after it are taken out;
// on a GPU the bands of the others that covers hide are cut off too (the software
// path keeps its quads whole, so its pictures stay the same to the pixel).
void Renderer::DropCoveredQuads(DrawItem& it) {
    const auto& covers = device_->covers;
    auto& near = device_->nearCovers;
    bool flags = it.solid.size() * 6 == it.vertices.size();
    bool trim = !device_->software;
    size_t kept = 0;
    for (size_t q = 0; q * 6 < it.vertices.size(); ++q) {
        Box b = QuadBox(&it.vertices[q * 6]);
        // A pixel more on every side: whatever the quad's edges round to stays inside.
        Box wide{b.x0 - 1, b.y0 - 1, b.x1 + 1, b.y1 + 1};
        near.clear();
        for (const Box& c : covers)
            if (wide.Overlaps(c)) near.push_back(c);
        if (!near.empty()) {
            if (Covered(wide, near, 0)) continue;
            if (trim && IsAlignedQuad(&it.vertices[q * 6])) TrimUnderCovers(&it.vertices[q * 6], near);
        }
        if (kept != q) {
            std::copy_n(&it.vertices[q * 6], 6, &it.vertices[kept * 6]);
            if (flags) it.solid[kept] = it.solid[q];
        }
        ++kept;
    }
    it.vertices.resize(kept * 6);
    if (flags) it.solid.resize(kept);
}

// Leaves out what lies wholly under opaque quads drawn later (the sky behind the hills'
// solid ground, a background behind a full-screen one): it would cost fill and change
// no pixel. Upright quads of art known to be opaque there are the covers.
void Renderer::SkipCovered() {
    constexpr size_t kMaxCovers = 256;
    auto& covers = device_->covers;
    covers.clear();
    size_t kept = order_.size();
    for (size_t k = order_.size(); k-- > 0;) {
        DrawItem& it = drawn_[order_[k]];
        bool quads = it.indices.empty() && !it.vertices.empty() && it.vertices.size() % 6 == 0;
        if (!covers.empty()) {
            if (quads) {
                DropCoveredQuads(it);
                if (it.vertices.empty()) continue;
            } else {
                Box b = BoxOf(it);
                if (Covered({b.x0 - 1, b.y0 - 1, b.x1 + 1, b.y1 + 1}, covers, 0)) continue;
            }
        }
        order_[--kept] = order_[k];
        if (!quads || it.clip) continue;
        bool flags = it.solid.size() * 6 == it.vertices.size();
        size_t first = covers.size();
        for (size_t q = 0; q * 6 < it.vertices.size() && covers.size() < kMaxCovers; ++q) {
            const Vertex* v = &it.vertices[q * 6];
            bool solid = (flags ? it.solid[q] != 0 : it.opaque) && v[0].color.a == 255;
            if (solid && IsAlignedQuad(v)) covers.push_back(QuadBox(v));
        }
        MergeCovers(covers, first);
    }
    order_.erase(order_.begin(), order_.begin() + std::ptrdiff_t(kept));
    coveredFull_ = Covered({0, 0, float(width_), float(height_)}, covers, 0);
}

// Moves items back to join an earlier run of the same texture and clip when nothing
// drawn in between overlaps them on screen: the picture is the same (overlapping items
// keep their order), but a level's coins, enemies and props of a few kinds of art
// become a few draw calls instead of one per sprite.
void Renderer::GroupRuns() {
    constexpr int kLookBack = 32;
    Device& d = *device_;
    d.runs.clear();
    d.nextInRun.assign(order_.size(), -1);
    for (int k = 0; k < int(order_.size()); ++k) {
        const DrawItem& it = drawn_[order_[k]];
        Box b = BoxOf(it);
        int target = -1;
        for (int r = int(d.runs.size()) - 1, n = 0; r >= 0 && n < kLookBack; --r, ++n) {
            const DrawItem& head = drawn_[order_[d.runs[r].first]];
            if (head.texture == it.texture && head.opaque == it.opaque && SameClip(head.clip, it.clip)) {
                target = r;
                break;
            }
            if (d.runs[r].box.Overlaps(b)) break;  // it must stay above this run
        }
        if (target < 0) {
            d.runs.push_back({k, k, Box{}});
            target = int(d.runs.size()) - 1;
        } else {
            d.nextInRun[d.runs[target].last] = k;
            d.runs[target].last = k;
        }
        d.runs[target].box.Add(b);
    }
    if (d.runs.size() == order_.size()) return;  // nothing moved
    d.grouped.clear();
    for (const auto& r : d.runs)
        for (int k = r.first; k >= 0; k = d.nextInRun[k]) d.grouped.push_back(order_[k]);
    order_.swap(d.grouped);
}

void Renderer::FlushBatch() {
    Device& d = *device_;
    if (d.batchVerts.empty()) return;
    SDL_Rect clip;
    if (d.batchClip) clip = ToSdl(*d.batchClip), SDL_RenderSetClipRect(d.renderer, &clip);
    SDL_Texture* tex = ToSdl(d.batchTex);
    if (tex && d.batchOpaque) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(d.renderer, tex, ToSdl(d.batchVerts.data()), int(d.batchVerts.size()), d.batchIdx.data(),
                       int(d.batchIdx.size()));
    if (tex && d.batchOpaque) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    if (d.batchClip) SDL_RenderSetClipRect(d.renderer, nullptr);
    d.batchVerts.clear();
    d.batchIdx.clear();
}

void Renderer::DrawFrame() {
    Device& d = *device_;
    SDL_RenderSetClipRect(d.renderer, nullptr);
    // An opaque item over the whole output leaves nothing of the clear colour to see.
    if (!coveredFull_) {
        Color32 c = VertexColor(CameraView::Main().background);
        SDL_SetRenderDrawColor(d.renderer, c.r, c.g, c.b, 255);
        SDL_RenderClear(d.renderer);
    }
    drawCalls_ = 0;
    // Merge runs of items that share a texture and clip into one geometry call.
    // Draw calls count runs of one texture and clip: what a GPU renderer batches (the
    // software path copies rectangles one by one, but that costs no state change).
    const DrawItem* prev = nullptr;
    for (int i : order_) {
        const DrawItem& it = drawn_[i];
        if (!prev || it.texture != prev->texture || !SameClip(it.clip, prev->clip)) ++drawCalls_;
        prev = &it;
        DrawItemsOf(it);
    }
    FlushBatch();
    lastItems_ = int(order_.size());
    for (size_t i = 0; i < overlays_.size(); ++i) overlays_[i].draw();
    SDL_RenderSetClipRect(d.renderer, nullptr);
    lastDrawCalls_ = drawCalls_;
}

// Adds an item of the world queue to the batch (or copies its rectangles at once).
void Renderer::DrawItemsOf(const DrawItem& it) {
    Device& d = *device_;
    if (d.software && CopyAlignedQuads(it)) return;
    if (!d.batchVerts.empty() && (it.texture != d.batchTex || it.opaque != d.batchOpaque || !SameClip(it.clip, d.batchClip)))
        FlushBatch();
    d.batchTex = it.texture;
    d.batchClip = it.clip;
    d.batchOpaque = it.opaque && it.texture;
    int base = int(d.batchVerts.size());
    d.batchVerts.insert(d.batchVerts.end(), it.vertices.begin(), it.vertices.end());
    if (it.indices.empty())
        for (int i = 0; i < int(it.vertices.size()); ++i) d.batchIdx.push_back(base + i);
    else
        for (int i : it.indices) d.batchIdx.push_back(base + i);
}

// SDL's software renderer fills triangles slowly but blits rectangles fast: upright
// textured quads (most sprites and every tile chunk) are copied as rectangles instead.
// A turned sprite (the rolling ball) is one quad at an angle. Drawn as triangles, the
// software renderer samples its art without filtering and its outline comes out jagged;
// its rotating copy filters like the texture asks, so the edge stays smooth.
bool Renderer::CopyTurnedQuad(const DrawItem& it) {
    if (!it.texture || !it.indices.empty() || it.vertices.size() != 6 || it.clip) return false;
    const Vertex *v = it.vertices.data(), &bl = v[0], &br = v[1], &tr = v[2], &tl = v[5];
    auto same = [](Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; };
    if (!same(v[3].position, bl.position) || !same(v[4].position, tr.position)) return false;
    for (int i = 1; i < 6; ++i)
        if (v[i].color != bl.color) return false;
    Vec2 right = br.position - bl.position, up = tl.position - bl.position;
    float w = right.Length(), h = up.Length();
    if (w < 1 || h < 1 || std::fabs(right.x * up.x + right.y * up.y) > 1e-3f * w * h) return false;  // not a rectangle
    if (!same(tr.position, bl.position + right + up)) return false;
    if (right.x * up.y - right.y * up.x >= 0) return false;  // mirrored: left to the triangles
    // Texture coordinates of an upright, unmirrored sub-rectangle.
    if (!(Near(bl.uv.x, tl.uv.x) && Near(br.uv.x, tr.uv.x) && Near(bl.uv.y, br.uv.y) && Near(tl.uv.y, tr.uv.y) &&
          br.uv.x > bl.uv.x && tl.uv.y < bl.uv.y))
        return false;
    FlushBatch();
    SDL_Texture* tex = ToSdl(it.texture);
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    int x0 = int(std::lround(bl.uv.x * tw)), x1 = int(std::lround(br.uv.x * tw));
    int y0 = int(std::lround(tl.uv.y * th)), y1 = int(std::lround(bl.uv.y * th));
    SDL_Rect src{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
    Vec2 c = bl.position + (right + up) * 0.5f;
    SDL_FRect dst{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    double degrees = std::atan2(double(right.y), double(right.x)) * 180.0 / 3.14159265358979323846;
    SDL_SetTextureColorMod(tex, bl.color.r, bl.color.g, bl.color.b);
    SDL_SetTextureAlphaMod(tex, bl.color.a);
    SDL_RenderCopyExF(device_->renderer, tex, &src, &dst, degrees, nullptr, SDL_FLIP_NONE);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    return true;
}

bool Renderer::CopyAlignedQuads(const DrawItem& it) {
    if (!it.texture || !it.indices.empty() || it.vertices.empty() || it.vertices.size() % 6 != 0) return false;
    for (size_t i = 0; i < it.vertices.size(); i += 6)
        if (!IsAlignedQuad(&it.vertices[i])) return CopyTurnedQuad(it);
    FlushBatch();
    SDL_Renderer* sdl = device_->renderer;
    SDL_Texture* tex = ToSdl(it.texture);
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    SDL_Rect clip;
    if (it.clip) clip = ToSdl(*it.clip), SDL_RenderSetClipRect(sdl, &clip);
    if (it.opaque) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    for (size_t i = 0; i < it.vertices.size(); i += 6) {
        const Vertex &bl = it.vertices[i], &tr = it.vertices[i + 2];
        SDL_SetTextureColorMod(tex, bl.color.r, bl.color.g, bl.color.b);
        SDL_SetTextureAlphaMod(tex, bl.color.a);
        int x0 = int(std::lround(bl.uv.x * tw)), x1 = int(std::lround(tr.uv.x * tw));
        int y0 = int(std::lround(tr.uv.y * th)), y1 = int(std::lround(bl.uv.y * th));
        SDL_Rect src{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
        // Round the edges, not the size, so neighbouring pieces meet without a gap.
        int l = int(std::lround(bl.position.x)), r = int(std::lround(tr.position.x));
        int t = int(std::lround(tr.position.y)), b = int(std::lround(bl.position.y));
        if (r <= l || b <= t) continue;
        SDL_Rect dst{l, t, r - l, b - t};
        SDL_RenderCopy(sdl, tex, &src, &dst);
    }
    if (it.opaque) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    if (it.clip) SDL_RenderSetClipRect(sdl, nullptr);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    return true;
}

void Renderer::DrawNow(const DrawItem& item) {
    Device& d = *device_;
    if (!d.renderer || item.vertices.empty()) return;
    // Overlays (the UI) get the same rectangle copies as the world queue.
    if (d.software && CopyAlignedQuads(item)) {
        ++drawCalls_;
        return;
    }
    SDL_Rect clip;
    if (item.clip) clip = ToSdl(*item.clip), SDL_RenderSetClipRect(d.renderer, &clip);
    SDL_Texture* tex = ToSdl(item.texture);
    if (tex && item.opaque) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(d.renderer, tex, ToSdl(item.vertices.data()), int(item.vertices.size()),
                       item.indices.empty() ? nullptr : item.indices.data(), int(item.indices.size()));
    if (tex && item.opaque) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    if (item.clip) SDL_RenderSetClipRect(d.renderer, nullptr);
    ++drawCalls_;
}

SDL_Surface* ReadFrame() {
    Renderer& r = Renderer::Get();
    SDL_Renderer* sdl = r.device().renderer;
    if (!sdl) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, r.outputWidth(), r.outputHeight(), 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
        LogError(std::string("cannot read the frame back: ") + SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

namespace {

// An SDL stream that appends what it is given to a byte vector.
SDL_RWops* VectorStream(std::vector<unsigned char>& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->hidden.unknown.data1 = &bytes;
    rw->write = [](SDL_RWops* ctx, const void* p, size_t size, size_t n) -> size_t {
        auto* out = static_cast<std::vector<unsigned char>*>(ctx->hidden.unknown.data1);
        out->insert(out->end(), static_cast<const unsigned char*>(p), static_cast<const unsigned char*>(p) + size * n);
        return n;
    };
    rw->close = [](SDL_RWops* ctx) { SDL_FreeRW(ctx); return 0; };
    return rw;
}

// Encodes in memory, then writes and closes the file with every step checked: a full disk or a
// missing folder is an error, never a short file passed off as a picture.
bool WritePng(SDL_Surface* s, const std::string& path, std::string& problem) {
    std::vector<unsigned char> png;
    SDL_RWops* rw = VectorStream(png);
    if (!rw || IMG_SavePNG_RW(s, rw, 1) != 0) {
        problem = IMG_GetError();
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(png.data(), 1, png.size(), f) == png.size();
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) problem = std::strerror(errno);
    return ok;
}

}  // namespace

bool Renderer::Screenshot(const std::string& path) {
    if (!isOpen()) {
        LogError(path + ": no renderer is open, no screenshot taken");
        return false;
    }
    // A window's back buffer is undefined after present: draw the last frame again.
    if (device_->window) DrawFrame();
    SDL_Surface* s = ReadFrame();
    if (!s) return false;
    std::string problem;
    bool ok = WritePng(s, path, problem);
    if (!ok) LogError(path + ": cannot write the screenshot (" + problem + ")");
    SDL_FreeSurface(s);
    return ok;
}

void Renderer::SetFullscreen(bool on) {
    SDL_Window* w = device_->window;
    if (!w) return;
    if (SDL_SetWindowFullscreen(w, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
    UpdateOutputSize();
}

void HandleWindowEvent(const SDL_Event& e) {
    Renderer& r = Renderer::Get();
    Renderer::Device& d = r.device();
    int detail = e.type == SDL_WINDOWEVENT ? e.window.event : e.type == SDL_KEYDOWN ? int(e.key.keysym.sym) : 0;
    // An event seen twice (the watch and a forwarding input system) counts once.
    if (e.common.timestamp != 0 && e.type == d.lastType && e.common.timestamp == d.lastStamp && detail == d.lastDetail)
        return;
    d.lastType = e.type, d.lastStamp = e.common.timestamp, d.lastDetail = detail;
    switch (e.type) {
        case SDL_QUIT: r.QueueWindowEvent(WindowEvent::Quit); break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) r.QueueWindowEvent(WindowEvent::ToggleFullscreen);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: r.QueueWindowEvent(WindowEvent::Resized); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: r.QueueWindowEvent(WindowEvent::FocusLost); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: r.QueueWindowEvent(WindowEvent::FocusGained); break;
                case SDL_WINDOWEVENT_CLOSE: r.QueueWindowEvent(WindowEvent::Quit); break;
            }
            break;
    }
}

void Renderer::QueueWindowEvent(WindowEvent e) {
    switch (e) {
        case WindowEvent::Quit: pending_.quit = true; break;
        case WindowEvent::ToggleFullscreen: pending_.toggleFullscreen = !pending_.toggleFullscreen; break;
        case WindowEvent::Resized: pending_.resized = true; break;
        case WindowEvent::FocusLost: pending_.focus.push_back(false); break;
        case WindowEvent::FocusGained: pending_.focus.push_back(true); break;
    }
}

void Renderer::BeginFrame() {
    Pending p = std::move(pending_);
    pending_ = {};
    if (p.toggleFullscreen) SetFullscreen(!fullscreen_);
    if (p.resized) UpdateOutputSize();
    for (bool focused : p.focus) Engine::Get().ApplicationFocus(focused);
    if (p.quit) Engine::Get().quitRequested = true;
}

void Renderer::EndFrame() {
    if (!device_->window) return;
    // The input system drains the queue each frame; a run without one must not let the
    // queue fill up (the watch has seen every event already).
    SDL_PumpEvents();
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 1000)
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace eng
