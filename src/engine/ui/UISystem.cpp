/*
 * Keeps the list of canvases, draws it as a renderer overlay and turns pointer input into handler
 * calls. HandleEvent converts SDL events to output pixels and passes them to the pointer methods.
 * A press raycasts through the sorted root canvases, climbs from the hit object to a parent with a
 * matching handler and stores the result in pointers_; moves update that entry and the release
 * removes it. Handlers run inside these calls and may change the same state, so the order of
 * storing, sending and erasing matters.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/internal/UIDraw.h"
#include "engine/ui/internal/UIEvents.h"
#include "engine/render/internal/SdlBridge.h"

namespace eng {

UISystem& UISystem::Get() {
    static UISystem s;
    return s;
}

void UISystem::Install() {
    UISystem& s = Get();
    if (s.installed_) return;
    s.installed_ = true;
    Engine::Get().AddSystem(&s);
    // Above every other overlay the world uses (debug lines, fades draw below the UI).
    s.overlayId_ = Renderer::AddOverlay(1000, [] { UISystem::Get().DrawCanvases(); });
}

// Clearing installed_ lets a later Install join again. canvases_ is left as it is, so registered
// canvases stay registered.
void UISystem::Shutdown() {
    UISystem& s = Get();
    if (!s.installed_) return;
    s.installed_ = false;
    Engine::Get().RemoveSystem(&s);
    Renderer::RemoveOverlay(s.overlayId_);
    s.CancelPointers();
    Fonts::Clear();
}

Vec2 UISystem::screenSize() const {
    // An override counts only when both sides are positive, so a stored {0,0} falls through to the
    // renderer's size.
    if (screenOverride_ && screenOverride_->x > 0 && screenOverride_->y > 0) return *screenOverride_;
    Renderer& r = Renderer::Get();
    if (r.isOpen()) return {float(r.outputWidth()), float(r.outputHeight())};
    return {1920, 1080};
}

void UISystem::AddCanvas(Canvas* c) {
    // A canvas listed twice would be drawn twice and hit twice.
    for (auto& r : canvases_)
        if (r.get() == c) return;
    canvases_.emplace_back(c);
}

void UISystem::RemoveCanvas(Canvas* c) {
    // Entries whose Ref has become null are swept out in the same pass.
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(), [c](const Ref<Canvas>& r) { return !r || r.get() == c; }),
                    canvases_.end());
}

const std::vector<Canvas*>& UISystem::SortedCanvases() const {
    // Asked for several times a frame: the list's storage is kept.
    std::vector<Canvas*>& out = sorted_;
    out.clear();
    // A nested canvas is left out because the tree walk of its root already reaches it; listing it
    // as well would draw it twice.
    for (const Ref<Canvas>& r : canvases_)
        if (Canvas* c = r.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    auto before = [](Canvas* a, Canvas* b) {
        // Equal orders fall back to the enable serial, the lower one behind: (order 0, serial 7),
        // (0, 3), (-1, 9) sort to (-1, 9), (0, 3), (0, 7).
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableSerial() < b->enableSerial();
    };
    // A handful of canvases: an insertion sort keeps ties in order and needs no buffer.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && before(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
    return out;
}

void UISystem::LateUpdate() {
    for (Canvas* c : SortedCanvases()) {
        // The canvas comes first because SyncLayout reads the root's rectangle and hands it down
        // to the children.
        c->SyncTransform();
        ui::SyncLayout(*c->gameObject());
    }
}

void UISystem::DrawCanvases() {
    Renderer& r = Renderer::Get();
    if (!r.isOpen()) return;
    Fonts::CheckRenderer();
    // What a canvas draws may ask for the canvases again (a hook's raycast): walk a copy.
    drawing_.assign(SortedCanvases().begin(), SortedCanvases().end());
    for (Canvas* c : drawing_) {
        c->SyncTransform();
        ui::DrawCanvas(*c);
    }
}

// CollectHits appends in drawing order, canvas by canvas, so one reversal puts both canvases and
// siblings front first: a1, a2 from a lower canvas and b1 from a higher one become b1, a2, a1.
std::vector<UIRaycastHit> UISystem::RaycastAll(Vec2 screen) const {
    std::vector<UIRaycastHit> hits;
    for (Canvas* c : SortedCanvases()) {
        c->SyncTransform();
        ui::CollectHits(*c, screen, hits);
    }
    // Collected back to front; the caller wants the front first.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

UIRaycastHit UISystem::Raycast(Vec2 screen) const {
    auto hits = RaycastAll(screen);
    return hits.empty() ? UIRaycastHit{} : hits.front();
}

namespace {

// The nearest object from `o` up with an active handler of `kind`, and those handlers.
SceneObject* HandlerObject(SceneObject* o, unsigned kind, std::vector<PointerHandler*>* handlers = nullptr) {
    // A null start, as after a raycast that hit nothing, skips the loop and gives null, which Send
    // ignores.
    for (; o; o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr) {
        bool found = false;
        for (auto& c : o->components()) {
            if (!c->isActiveAndEnabled()) continue;
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            // pointerEvents() is a mask, so one component can answer to several kinds.
            if (h && (h->pointerEvents() & kind)) {
                found = true;
                if (handlers) handlers->push_back(h);
            }
        }
        if (found) return o;
    }
    return nullptr;
}

// Sends an event to the handlers of `kind` on exactly this object (if it still lives).
template <class F>
void Send(SceneObject* o, unsigned kind, F&& f) {
    if (!o || !o->activeInHierarchy()) return;
    // Handlers are gathered before the first call, since a handler may change the component list.
    std::vector<PointerHandler*> hs;
    for (auto& c : o->components()) {
        if (!c->isActiveAndEnabled()) continue;
        auto* h = dynamic_cast<PointerHandler*>(c.get());
        if (h && (h->pointerEvents() & kind)) hs.push_back(h);
    }
    // Handlers may destroy things; the object's lifetime guards the rest of the list.
    auto life = o->lifetime();
    for (PointerHandler* h : hs) {
        if (life.expired()) return;
        f(*h);
    }
}

}  // namespace

// The delta is passed in because a Pointer keeps only its latest position, already overwritten
// when PointerMove builds its event.
PointerEvent UISystem::EventOf(int id, const Pointer& p, Vec2 delta) const {
    PointerEvent e;
    e.pointerId = id;
    e.position = p.position;
    e.pressPosition = p.pressPosition;
    e.delta = delta;
    return e;
}

void UISystem::PointerDown(int id, Vec2 screen) {
    // A second press with a live id first finishes the earlier one, so its handlers still get
    // their release.
    if (pointers_.count(id)) PointerUp(id, screen);
    Pointer p;
    p.position = p.pressPosition = screen;
    UIRaycastHit hit = Raycast(screen);
    p.rawHit = hit.object;
    SceneObject* pressed = HandlerObject(hit.object, PointerHandler::Down);
    // An object that handles only clicks can own the press too; the Down event sent below then
    // finds no handler on it.
    if (!pressed) pressed = HandlerObject(hit.object, PointerHandler::Click);
    p.pressed = pressed;
    p.dragTarget = HandlerObject(hit.object, PointerHandler::Drag);
    p.eligibleForClick = pressed != nullptr;
    // Stored before the event goes out, so a handler that cancels the pointers also removes this
    // one.
    pointers_[id] = p;
    PointerEvent e = EventOf(id, p, {});
    Send(pressed, PointerHandler::Down, [&](PointerHandler& h) { h.OnPointerDown(e); });
}

void UISystem::BeginDragIfMoved(int id, Pointer& p, Vec2 delta) {
    if (p.dragging || !p.dragTarget) return;
    // Measured from the press, not per step: with a threshold of 10, going from (100,100) to
    // (106,108) is a distance of exactly 10 and starts the drag.
    if (Vec2::Distance(p.position, p.pressPosition) < dragThreshold) return;
    p.dragging = true;
    SceneObject* drag = p.dragTarget.get();
    // OnBeginDrag gets the whole travel since the press, while OnDrag gets only the latest step.
    PointerEvent begin = EventOf(id, p, p.position - p.pressPosition);
    Send(drag, PointerHandler::Drag, [&](PointerHandler& h) { h.OnBeginDrag(begin); });
    // A drag taken by another object (a scroll view under a button) ends the press.
    if (p.pressed && p.pressed.get() != drag) {
        PointerEvent up = EventOf(id, p, {});
        SceneObject* was = p.pressed.get();
        // Cleared before OnPointerUp is sent, so the real release later sends neither a second up
        // nor a click.
        p.pressed = nullptr;
        p.eligibleForClick = false;
        Send(was, PointerHandler::Up, [&](PointerHandler& h) { h.OnPointerUp(up); });
    }
}

void UISystem::PointerMove(int id, Vec2 screen) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;  // a hovering mouse: nothing to do
    Pointer& p = it->second;
    Vec2 delta = screen - p.position;
    p.position = screen;
    bool wasDragging = p.dragging;
    BeginDragIfMoved(id, p, delta);
    auto again = pointers_.find(id);  // a handler may have cancelled the pointers
    if (again == pointers_.end()) return;
    // The move that starts a drag also sends OnDrag, right after OnBeginDrag.
    if (wasDragging || again->second.dragging) {
        PointerEvent e = EventOf(id, again->second, delta);
        Send(again->second.dragTarget.get(), PointerHandler::Drag, [&](PointerHandler& h) { h.OnDrag(e); });
    }
}

void UISystem::PointerUp(int id, Vec2 screen) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // A release at a new place counts as a move first, so a press at (0,0) released at (50,0) over
    // a drag target still gets its begin and drag events before the up.
    if (screen != it->second.position) PointerMove(id, screen);
    it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // Copied and erased before any handler runs, so a handler that starts or cancels pointers
    // cannot disturb this release.
    Pointer p = it->second;
    pointers_.erase(it);
    PointerEvent e = EventOf(id, p, {});
    SceneObject* pressed = p.pressed.get();
    Send(pressed, PointerHandler::Up, [&](PointerHandler& h) { h.OnPointerUp(e); });
    // A click needs the release over the object that took the press.
    if (p.eligibleForClick && pressed && p.pressed) {
        // Raycast after OnPointerUp, so changes made by that handler count. Releasing over a child
        // still clicks when the climb from it ends at the pressed object.
        SceneObject* under = HandlerObject(Raycast(screen).object, PointerHandler::Click);
        if (under == pressed) Send(pressed, PointerHandler::Click, [&](PointerHandler& h) { h.OnPointerClick(e); });
    }
    // Comes after up and click. When the drag target also took the press, the click stays
    // possible, so one release can send all three.
    if (p.dragging) Send(p.dragTarget.get(), PointerHandler::Drag, [&](PointerHandler& h) { h.OnEndDrag(e); });
}

void UISystem::Scroll(Vec2 screen, float steps) {
    SceneObject* o = HandlerObject(Raycast(screen).object, PointerHandler::Scroll);
    PointerEvent e;
    e.pointerId = -1;
    e.position = e.pressPosition = screen;
    e.scrollDelta = steps;
    Send(o, PointerHandler::Scroll, [&](PointerHandler& h) { h.OnScroll(e); });
}

void UISystem::Tap(Vec2 referencePoint) {
    Vec2 s = screenSize();
    // Each axis scales on its own: on a 960×540 output the reference point (960,540) becomes
    // (480,270).
    Vec2 p{referencePoint.x * s.x / 1920.0f, referencePoint.y * s.y / 1080.0f};
    const int kTapId = 1000;
    PointerDown(kTapId, p);
    PointerUp(kTapId, p);
}

void UISystem::CancelPointers() { pointers_.clear(); }

namespace ui {

bool HandleEvent(const SDL_Event& e) {
    UISystem& s = UISystem::Get();
    static Vec2 mouse;  // last mouse position, for wheel events
    Vec2 size = s.screenSize();
    // Window pixels can differ from output pixels (high-DPI windows).
    auto fromWindow = [&](int x, int y) {
        int ww = 0, wh = 0;
        if (SDL_Window* w = SdlWindow()) SDL_GetWindowSize(w, &ww, &wh);
        // Without a usable window size the coordinates pass through unscaled. Otherwise, in a
        // 960×540 window with 1920×1080 output, (100,50) becomes (200,100).
        if (ww <= 0 || wh <= 0) return Vec2{float(x), float(y)};
        return Vec2{x * size.x / ww, y * size.y / wh};
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches reach us as finger events; SDL's mouse copies of them would press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            Vec2 p = fromWindow(e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN) s.PointerDown(-1, p);
            else s.PointerUp(-1, p);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            s.PointerMove(-1, fromWindow(e.motion.x, e.motion.y));
            // Recorded even when no button is down, because the wheel case scrolls at this
            // position.
            mouse = fromWindow(e.motion.x, e.motion.y);
            return true;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            s.Scroll(mouse, e.wheel.preciseY);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // These are SDL's finger copies of mouse events, which the mouse cases already handle.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
            // SDL gives finger positions as fractions of the window, so 0.5 across a 1920 wide
            // output is 960.
            Vec2 p{e.tfinger.x * size.x, e.tfinger.y * size.y};
            // Keeping the low 31 bits makes the id non-negative, so a finger never shares the
            // mouse's -1.
            int id = int(e.tfinger.fingerId & 0x7fffffff);
            if (e.type == SDL_FINGERDOWN) s.PointerDown(id, p);
            else if (e.type == SDL_FINGERUP) s.PointerUp(id, p);
            else s.PointerMove(id, p);
            return true;
        }
    }
    return false;
}

}  // namespace ui
}  // namespace eng
