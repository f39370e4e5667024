/*
 * Keeps one shared table of which feed holds which key, button and axis, and answers the game's
 * queries from it. Press and Release change the holders at once but only count edges; LatchFrame
 * turns the counts into the down and up flags that the edge queries read. Feeds are known by their
 * address alone, and a feed's destructor withdraws it. There is no locking, so the calls belong on
 * one thread.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace eng {

namespace {

// One key or virtual button: who holds it, and the edges counted since the last latch.
struct Control {
    // Each feed appears at most once. The pointers are not owned; ~InputFeed removes them.
    std::vector<InputFeed*> holders;
    int presses = 0, releases = 0;
    bool down = false, up = false;
};

struct State {
    std::unordered_map<int, Control> keys;
    std::map<std::string, Control> buttons;
    std::map<std::string, std::map<InputFeed*, float>> axes;
    std::vector<PointerSample> pointers;
    Vec2 mouse{0, 0};
    bool byKeys = false;  // the last input came from a keyboard or gamepad
    std::function<void(const PointerSample&)> pointerObserver;
};

// Never destroyed: feeds that are themselves statics release into it at exit.
State& S() {
    static State* s = new State;
    return *s;
}

// Only the first holder counts a press and only the last to let go counts a release. If a keyboard
// and a gamepad both hold Space, the game sees one press and, after both are up, one release.
void Press(Control& c, InputFeed* feed) {
    if (std::find(c.holders.begin(), c.holders.end(), feed) != c.holders.end()) return;
    if (c.holders.empty()) ++c.presses;
    c.holders.push_back(feed);
}

void Release(Control& c, InputFeed* feed) {
    auto it = std::find(c.holders.begin(), c.holders.end(), feed);
    if (it == c.holders.end()) return;
    c.holders.erase(it);
    if (c.holders.empty()) ++c.releases;
}

// Resetting the counts makes each edge last until the next latch.
void Latch(Control& c) {
    c.down = c.presses > 0;
    c.up = c.releases > 0;
    c.presses = c.releases = 0;
}

const Control* FindKey(int code) {
    auto it = S().keys.find(code);
    return it == S().keys.end() ? nullptr : &it->second;
}

const Control* FindButton(const std::string& name) {
    auto it = S().buttons.find(name);
    return it == S().buttons.end() ? nullptr : &it->second;
}

// The key each virtual button also answers to.
int ButtonKey(const std::string& name) {
    if (name == "Cancel") return KeyCode::Escape;
    if (name == "Jump") return KeyCode::Space;
    if (name == "Submit") return KeyCode::Return;
    return 0;
}

template <class F>
bool ReleaseWhere(F pick) {
    bool any = false;
    auto drop = [&](Control& c) {
        // Backwards, because Release erases the holder at this index. Going through Release also
        // counts the release edge, which erasing directly would lose.
        for (size_t i = c.holders.size(); i-- > 0;) {
            InputFeed* f = c.holders[i];
            if (!pick(f)) continue;
            Release(c, f);
            any = true;
        }
    };
    for (auto& [code, c] : S().keys) drop(c);
    for (auto& [name, c] : S().buttons) drop(c);
    for (auto& [axis, values] : S().axes)
        std::erase_if(values, [&](auto& kv) { return pick(kv.first); });
    return any;
}

}  // namespace

// The derived part is already gone here, which works because ReleaseAll only compares addresses
// and calls nothing on the feed.
InputFeed::~InputFeed() { Input::ReleaseAll(this); }

// Each direction adds 1 however many of its keys are down, and opposite keys cancel. Right held
// with a stick at -0.4 gives 0.6; with the stick at 0.5 the sum 1.5 is cut to 1.
float Input::GetAxisRaw(const std::string& axis) {
    float sum = 0;
    // The arrow keys and A/D (W/S) count for whichever feed holds them.
    if (axis == "Horizontal") {
        if (GetKey(KeyCode::RightArrow) || GetKey(KeyCode::D)) sum += 1;
        if (GetKey(KeyCode::LeftArrow) || GetKey(KeyCode::A)) sum -= 1;
    } else if (axis == "Vertical") {
        if (GetKey(KeyCode::UpArrow) || GetKey(KeyCode::W)) sum += 1;
        if (GetKey(KeyCode::DownArrow) || GetKey(KeyCode::S)) sum -= 1;
    }
    if (auto it = S().axes.find(axis); it != S().axes.end())
        for (auto& [feed, v] : it->second) sum += v;
    return Clamp(sum, -1.0f, 1.0f);
}

bool Input::GetKey(int code) {
    const Control* c = FindKey(code);
    return c && !c->holders.empty();
}

bool Input::GetKeyDown(int code) {
    const Control* c = FindKey(code);
    return c && c->down;
}

bool Input::GetKeyUp(int code) {
    const Control* c = FindKey(code);
    return c && c->up;
}

bool Input::GetButton(const std::string& name) {
    const Control* c = FindButton(name);
    int key = ButtonKey(name);
    return (c && !c->holders.empty()) || (key && GetKey(key));
}

bool Input::GetButtonDown(const std::string& name) {
    const Control* c = FindButton(name);
    int key = ButtonKey(name);
    return (c && c->down) || (key && GetKeyDown(key));
}

bool Input::GetButtonUp(const std::string& name) {
    const Control* c = FindButton(name);
    int key = ButtonKey(name);
    return (c && c->up) || (key && GetKeyUp(key));
}

bool Input::anyKeyDown() {
    for (auto& [code, c] : S().keys)
        if (c.down) return true;
    for (auto& [name, c] : S().buttons)
        if (c.down) return true;
    return false;
}

void Input::ResetControls() {
    // Collect first: a feed's reset hook may call back into Input.
    std::vector<InputFeed*> feeds;
    auto note = [&](InputFeed* f) {
        if (f->releasedByReset() && std::find(feeds.begin(), feeds.end(), f) == feeds.end()) feeds.push_back(f);
    };
    for (auto& [code, c] : S().keys) for (InputFeed* f : c.holders) note(f);
    for (auto& [name, c] : S().buttons) for (InputFeed* f : c.holders) note(f);
    for (auto& [axis, values] : S().axes) for (auto& kv : values) note(kv.first);
    // Released before the hooks run, so a hook finds its controls already let go. The feeds had to
    // be noted earlier, as this call takes them out of the holder lists.
    ReleaseWhere([](InputFeed* f) { return f->releasedByReset(); });
    for (InputFeed* f : feeds) f->OnControlsReset();
}

Vec2 Input::mousePosition() { return S().mouse; }
const std::vector<PointerSample>& Input::pointerSamples() { return S().pointers; }
bool Input::keysInUse() { return S().byKeys; }

void Input::PressKey(InputFeed* feed, int code) { Press(S().keys[code], feed); }
void Input::ReleaseKey(InputFeed* feed, int code) { Release(S().keys[code], feed); }

// Both edges show after the next latch, though the tap leaves nothing held. If another feed holds
// the key, the tap counts no edge.
void Input::TapKey(InputFeed* feed, int code) {
    Control& c = S().keys[code];
    Press(c, feed);
    Release(c, feed);
}

void Input::PressButton(InputFeed* feed, const std::string& name) { Press(S().buttons[name], feed); }
void Input::ReleaseButton(InputFeed* feed, const std::string& name) { Release(S().buttons[name], feed); }

void Input::SetAxis(InputFeed* feed, const std::string& axis, float value) {
    auto& values = S().axes[axis];
    // A feed at rest has no entry, so ResetControls does not take it for one that is pushing the
    // axis.
    if (value == 0) values.erase(feed);
    else values[feed] = Clamp(value, -1.0f, 1.0f);
}

void Input::ReleaseAll(InputFeed* feed) {
    ReleaseWhere([feed](InputFeed* f) { return f == feed; });
}

void Input::AddPointerSample(const PointerSample& s) {
    // The observer runs before the sample is stored. Only id -1 moves the mouse; touches and
    // scripted taps leave it.
    if (S().pointerObserver) S().pointerObserver(s);
    S().pointers.push_back(s);
    if (s.pointerId == -1) S().mouse = s.position;
}

std::vector<int> Input::KeyCodes() {
    std::vector<int> codes;
    for (auto& [code, c] : S().keys) codes.push_back(code);
    std::sort(codes.begin(), codes.end());
    return codes;
}

bool Input::GetVirtualButton(const std::string& name) {
    const Control* c = FindButton(name);
    return c && !c->holders.empty();
}

float Input::FeedAxis(const std::string& axis) {
    float sum = 0;
    if (auto it = S().axes.find(axis); it != S().axes.end())
        for (auto& [feed, v] : it->second) sum += v;
    return Clamp(sum, -1.0f, 1.0f);
}

void Input::SetPointerObserver(std::function<void(const PointerSample&)> observer) {
    S().pointerObserver = std::move(observer);
}

void Input::SetMousePosition(Vec2 p) { S().mouse = p; }
void Input::SetKeysInUse(bool on) { S().byKeys = on; }

// Call once a frame: a second call would find the counts at zero and wipe the edges before game
// code reads them.
void Input::LatchFrame() {
    for (auto& [code, c] : S().keys) Latch(c);
    for (auto& [name, c] : S().buttons) Latch(c);
}

void Input::ClearPointerSamples() { S().pointers.clear(); }

// Drops holders without counting releases, so no up edge follows. The mouse position and the
// pointer observer are kept.
void Input::Clear() {
    State& s = S();
    s.keys.clear();
    s.buttons.clear();
    s.axes.clear();
    s.pointers.clear();
    s.byKeys = false;
}

}  // namespace eng
