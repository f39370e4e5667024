#include "engine/render/Renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>
#include <cstdlib>

#include "engine/camera/CameraView.h"
#include "engine/core/Log.h"
#include "engine/render/Textures.h"

namespace eng {

Renderer& Renderer::Get() {
    static Renderer r;
    return r;
}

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
    options_ = o;
    width_ = std::max(1, o.width), height_ = std::max(1, o.height);
    IMG_Init(IMG_INIT_PNG);
    if (o.headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) {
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
        window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_, flags);
        if (!window_) {
            LogError(std::string("cannot open a window: ") + SDL_GetError());
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return false;
        }
        if (!o.driver.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, o.driver.c_str());
        Uint32 rflags = SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer_ = SDL_CreateRenderer(window_, -1, rflags);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            LogError(std::string("cannot create a renderer for the window: ") + SDL_GetError());
            Close();
            return false;
        }
        fullscreen_ = o.fullscreen;
        SDL_SetWindowMinimumSize(window_, 320, 180);
        SDL_AddEventWatch(&Renderer::WatchEvent, this);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ++generation_;
    UpdateOutputSize();
    return true;
}

void Renderer::Close() {
    Textures::Clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) {
        SDL_DelEventWatch(&Renderer::WatchEvent, this);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    renderer_ = nullptr, surface_ = nullptr, window_ = nullptr;
    queue_.clear();
    lastFrame_.clear();
}

void Renderer::UpdateOutputSize() {
    if (renderer_) {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) width_ = w, height_ = h;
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

void Renderer::Submit(DrawItem item) {
    if (item.vertices.empty()) return;
    Get().queue_.push_back(std::move(item));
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
    auto& v = Get().sources_;
    v.erase(std::remove(v.begin(), v.end(), s), v.end());
}

void Renderer::Render() {
    if (!renderer_) {
        queue_.clear();
        return;
    }
    // Sources may unregister while drawing (a sprite destroys itself): walk a copy.
    std::vector<RenderSource*> sources = sources_;
    for (RenderSource* s : sources)
        if (std::find(sources_.begin(), sources_.end(), s) != sources_.end()) s->SubmitDraws();
    std::stable_sort(queue_.begin(), queue_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.depth > b.depth;
    });
    lastFrame_.swap(queue_);
    queue_.clear();
    GroupRuns();
    DrawFrame();
    if (window_) SDL_RenderPresent(renderer_);
}

static bool SameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

namespace {

struct Box {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    void Add(const Box& o) { x0 = std::min(x0, o.x0), y0 = std::min(y0, o.y0), x1 = std::max(x1, o.x1), y1 = std::max(y1, o.y1); }
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box BoxOf(const DrawItem& it) {
    Box b;
    for (const SDL_Vertex& v : it.vertices) b.Add({v.position.x, v.position.y, v.position.x, v.position.y});
    return b;
}

}  // namespace

// Moves items back to join an earlier run of the same texture and clip when nothing
// drawn in between overlaps them on screen: the picture is the same (overlapping items
// keep their order), but a level's coins, enemies and props of a few kinds of art
// become a few draw calls instead of one per sprite.
void Renderer::GroupRuns() {
    constexpr int kLookBack = 32;
    struct Run {
        SDL_Texture* texture;
        std::optional<SDL_Rect> clip;
        Box box;
        std::vector<int> items;
    };
    std::vector<Run> runs;
    runs.reserve(lastFrame_.size());
    for (int i = 0; i < int(lastFrame_.size()); ++i) {
        const DrawItem& it = lastFrame_[i];
        Box b = BoxOf(it);
        int target = -1;
        for (int r = int(runs.size()) - 1, n = 0; r >= 0 && n < kLookBack; --r, ++n) {
            if (runs[r].texture == it.texture && SameClip(runs[r].clip, it.clip)) {
                target = r;
                break;
            }
            if (runs[r].box.Overlaps(b)) break;  // it must stay above this run
        }
        if (target < 0) {
            runs.push_back({it.texture, it.clip, Box{}, {}});
            target = int(runs.size()) - 1;
        }
        runs[target].box.Add(b);
        runs[target].items.push_back(i);
    }
    if (runs.size() == lastFrame_.size()) return;  // nothing moved
    std::vector<DrawItem> grouped;
    grouped.reserve(lastFrame_.size());
    for (Run& r : runs)
        for (int i : r.items) grouped.push_back(std::move(lastFrame_[i]));
    lastFrame_.swap(grouped);
}

void Renderer::FlushBatch() {
    if (batchVerts_.empty()) return;
    if (batchClip_) SDL_RenderSetClipRect(renderer_, &*batchClip_);
    SDL_RenderGeometry(renderer_, batchTex_, batchVerts_.data(), int(batchVerts_.size()), batchIdx_.data(),
                       int(batchIdx_.size()));
    if (batchClip_) SDL_RenderSetClipRect(renderer_, nullptr);
    batchVerts_.clear();
    batchIdx_.clear();
}

void Renderer::DrawFrame() {
    Color bg = CameraView::Main().background;
    SDL_Color c = ToSDLColor(bg);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
    drawCalls_ = 0;
    // Merge runs of items that share a texture and clip into one geometry call.
    // Draw calls count runs of one texture and clip: what a GPU renderer batches (the
    // software path copies rectangles one by one, but that costs no state change).
    const DrawItem* prev = nullptr;
    for (const DrawItem& it : lastFrame_) {
        if (!prev || it.texture != prev->texture || !SameClip(it.clip, prev->clip)) ++drawCalls_;
        prev = &it;
        if (surface_ && CopyAlignedQuads(it)) continue;
        if (!batchVerts_.empty() && (it.texture != batchTex_ || !SameClip(it.clip, batchClip_))) FlushBatch();
        batchTex_ = it.texture;
        batchClip_ = it.clip;
        int base = int(batchVerts_.size());
        batchVerts_.insert(batchVerts_.end(), it.vertices.begin(), it.vertices.end());
        if (it.indices.empty())
            for (int i = 0; i < int(it.vertices.size()); ++i) batchIdx_.push_back(base + i);
        else
            for (int i : it.indices) batchIdx_.push_back(base + i);
    }
    FlushBatch();
    lastItems_ = int(lastFrame_.size());
    for (size_t i = 0; i < overlays_.size(); ++i) overlays_[i].draw();
    SDL_RenderSetClipRect(renderer_, nullptr);
    lastDrawCalls_ = drawCalls_;
}

namespace {

bool Close(float a, float b) { return std::fabs(a - b) < 1e-3f; }
bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Six vertices in the order AppendTexturedQuad writes them (bl, br, tr, bl, tr, tl)
// forming an unrotated, unflipped rectangle of one colour.
bool IsAlignedQuad(const SDL_Vertex* v) {
    const SDL_Vertex &bl = v[0], &br = v[1], &tr = v[2], &tl = v[5];
    if (!Close(v[3].position.x, bl.position.x) || !Close(v[3].position.y, bl.position.y) ||
        !Close(v[4].position.x, tr.position.x) || !Close(v[4].position.y, tr.position.y))
        return false;
    bool square = Close(bl.position.y, br.position.y) && Close(tl.position.y, tr.position.y) &&
                  Close(bl.position.x, tl.position.x) && Close(br.position.x, tr.position.x);
    bool uv = Close(bl.tex_coord.x, tl.tex_coord.x) && Close(br.tex_coord.x, tr.tex_coord.x) &&
              Close(bl.tex_coord.y, br.tex_coord.y) && Close(tl.tex_coord.y, tr.tex_coord.y);
    bool upright = br.position.x > bl.position.x && tl.position.y < bl.position.y &&
                   br.tex_coord.x > bl.tex_coord.x && tl.tex_coord.y < bl.tex_coord.y;
    for (int i = 1; i < 6; ++i)
        if (!SameColor(v[i].color, bl.color)) return false;
    return square && uv && upright;
}

}  // namespace

// SDL's software renderer fills triangles slowly but blits rectangles fast: upright
// textured quads (most sprites and every tile chunk) are copied as rectangles instead.
bool Renderer::CopyAlignedQuads(const DrawItem& it) {
    if (!it.texture || !it.indices.empty() || it.vertices.empty() || it.vertices.size() % 6 != 0) return false;
    for (size_t i = 0; i < it.vertices.size(); i += 6)
        if (!IsAlignedQuad(&it.vertices[i])) return false;
    FlushBatch();
    int tw = 0, th = 0;
    SDL_QueryTexture(it.texture, nullptr, nullptr, &tw, &th);
    if (it.clip) SDL_RenderSetClipRect(renderer_, &*it.clip);
    for (size_t i = 0; i < it.vertices.size(); i += 6) {
        const SDL_Vertex &bl = it.vertices[i], &tr = it.vertices[i + 2];
        SDL_SetTextureColorMod(it.texture, bl.color.r, bl.color.g, bl.color.b);
        SDL_SetTextureAlphaMod(it.texture, bl.color.a);
        int x0 = int(std::lround(bl.tex_coord.x * tw)), x1 = int(std::lround(tr.tex_coord.x * tw));
        int y0 = int(std::lround(tr.tex_coord.y * th)), y1 = int(std::lround(bl.tex_coord.y * th));
        SDL_Rect src{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
        // Round the edges, not the size, so neighbouring pieces meet without a gap.
        int l = int(std::lround(bl.position.x)), r = int(std::lround(tr.position.x));
        int t = int(std::lround(tr.position.y)), b = int(std::lround(bl.position.y));
        if (r <= l || b <= t) continue;
        SDL_Rect dst{l, t, r - l, b - t};
        SDL_RenderCopy(renderer_, it.texture, &src, &dst);
    }
    if (it.clip) SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetTextureColorMod(it.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(it.texture, 255);
    return true;
}

void Renderer::DrawNow(const DrawItem& item) {
    if (!renderer_ || item.vertices.empty()) return;
    // Overlays (the UI) get the same rectangle copies as the world queue.
    if (surface_ && CopyAlignedQuads(item)) {
        ++drawCalls_;
        return;
    }
    if (item.clip) SDL_RenderSetClipRect(renderer_, &*item.clip);
    SDL_RenderGeometry(renderer_, item.texture, item.vertices.data(), int(item.vertices.size()),
                       item.indices.empty() ? nullptr : item.indices.data(), int(item.indices.size()));
    if (item.clip) SDL_RenderSetClipRect(renderer_, nullptr);
    ++drawCalls_;
}

SDL_Surface* Renderer::ReadFrame() {
    if (!renderer_) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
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
    if (!renderer_) {
        LogError(path + ": no renderer is open, no screenshot taken");
        return false;
    }
    // A window's back buffer is undefined after present: draw the last frame again.
    if (window_) DrawFrame();
    SDL_Surface* s = ReadFrame();
    if (!s) return false;
    std::string problem;
    bool ok = WritePng(s, path, problem);
    if (!ok) LogError(path + ": cannot write the screenshot (" + problem + ")");
    SDL_FreeSurface(s);
    return ok;
}

void Renderer::SetFullscreen(bool on) {
    if (!window_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
    UpdateOutputSize();
}

int Renderer::WatchEvent(void* self, SDL_Event* e) {
    static_cast<Renderer*>(self)->HandleEvent(*e);
    return 1;
}

void Renderer::HandleEvent(const SDL_Event& e) {
    int detail = e.type == SDL_WINDOWEVENT ? e.window.event : e.type == SDL_KEYDOWN ? int(e.key.keysym.sym) : 0;
    if (e.common.timestamp != 0 && e.type == lastType_ && e.common.timestamp == lastStamp_ && detail == lastDetail_)
        return;
    lastType_ = e.type, lastStamp_ = e.common.timestamp, lastDetail_ = detail;
    switch (e.type) {
        case SDL_QUIT: pending_.quit = true; break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) pending_.toggleFullscreen = !pending_.toggleFullscreen;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: pending_.resized = true; break;
                case SDL_WINDOWEVENT_FOCUS_LOST: pending_.focus.push_back(false); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: pending_.focus.push_back(true); break;
                case SDL_WINDOWEVENT_CLOSE: pending_.quit = true; break;
            }
            break;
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
    if (!window_) return;
    // The input system drains the queue each frame; a run without one must not let the
    // queue fill up (the watch has seen every event already).
    SDL_PumpEvents();
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 1000)
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace eng
