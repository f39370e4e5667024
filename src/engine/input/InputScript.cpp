/*
 * Parses timed script lines into actions sorted by time and plays them into Input as one more
 * feed. Load reads the text, Parse splits it into lines, and ParseAction's problem texts gain the
 * file name and line number on the way out. Advance takes the script clock: it sends the finger
 * lifts owed from the last call, moves the running drags, then starts the actions now due. Keys
 * and taps go straight to Input, whereas drags reach only dragHandler.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/data/Assets.h"

namespace eng {

namespace {

// The whole word must be a number: "1.5x" fails because the parse stops at x, and "inf" or "nan"
// fail the finite test. `out` may be written even on failure.
bool ReadNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

// Goes through a double, so "32.0" and "1e2" (100) also pass; fractions, negatives and values
// above 100000 do not.
bool ReadInt(const std::string& word, int& out) {
    double v;
    if (!ReadNumber(word, v) || v != std::floor(v) || v < 0 || v > 100000) return false;
    out = int(v);
    return true;
}

// One line's words after the time; throws the problem text (the caller adds file and line).
InputAction ParseAction(const std::vector<std::string>& w) {
    auto need = [&](size_t n) {
        if (w.size() != n) throw std::string("'" + w[0] + "' takes " + std::to_string(n - 1) + " argument(s)");
    };
    auto edge = [&](const std::string& e, bool allowTap) {
        if (e == "down") return InputAction::Kind::KeyDown;
        if (e == "up") return InputAction::Kind::KeyUp;
        if (allowTap && e == "tap") return InputAction::Kind::KeyTap;
        throw std::string("expected down" + std::string(allowTap ? ", up or tap" : " or up") + ", got '" + e + "'");
    };
    InputAction a;
    const std::string& act = w[0];
    if (act == "left" || act == "right") {
        need(2);
        a.kind = edge(w[1], false);
        a.code = act == "left" ? KeyCode::LeftArrow : KeyCode::RightArrow;
    } else if (act == "jump" || act == "pause") {
        need(1);
        a.kind = InputAction::Kind::KeyTap;
        a.code = act == "jump" ? KeyCode::Space : KeyCode::Escape;
    } else if (act == "key") {
        need(3);
        if (!ReadInt(w[1], a.code) || a.code == 0) throw std::string("bad key code '" + w[1] + "'");
        a.kind = edge(w[2], true);
    } else if (act == "tap") {
        need(3);
        double x, y;
        if (!ReadNumber(w[1], x) || !ReadNumber(w[2], y)) throw std::string("tap needs two numbers <x> <y>");
        if (x < 0 || x > 1920 || y < 0 || y > 1080) throw std::string("tap point is outside the 1920x1080 canvas");
        a.kind = InputAction::Kind::PointerTap;
        a.point = {float(x), float(y)};
    } else if (act == "drag") {
        need(6);
        double v[5];
        for (int i = 0; i < 5; ++i)
            if (!ReadNumber(w[i + 1], v[i])) throw std::string("drag needs <x1> <y1> <x2> <y2> <seconds>");
        // Even indices are x, checked against 1920, and odd ones y, against 1080.
        for (int i = 0; i < 4; ++i)
            if (v[i] < 0 || v[i] > (i % 2 ? 1080 : 1920)) throw std::string("drag point is outside the 1920x1080 canvas");
        // Zero must be refused because StepDrags divides by this time.
        if (v[4] <= 0 || v[4] > 60) throw std::string("drag time must be above 0 and at most 60 seconds");
        a.kind = InputAction::Kind::PointerDrag;
        a.point = {float(v[0]), float(v[1])};
        a.to = {float(v[2]), float(v[3])};
        a.seconds = v[4];
    } else {
        throw std::string("unknown action '" + act + "'");
    }
    return a;
}

}  // namespace

InputScript InputScript::Load(const std::string& path) {
    // A path as given (the command line's, from the working folder), else one under assets/.
    std::string file = std::filesystem::exists(path) ? path : Assets::Resolve(path);
    // On some systems a folder opens as a stream without an error, so the test after opening would
    // not catch it.
    if (std::filesystem::exists(file) && !Assets::IsRegularFile(file))
        throw DataError(path + ": not a regular file, cannot read the input script");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(path + ": cannot read the input script");
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

InputScript InputScript::Parse(const std::string& text, const std::string& name) {
    InputScript s;
    s.name_ = name;
    // Editors on some systems start files with a byte-order mark; it is not part of line 1.
    std::istringstream in(text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) { throw DataError(name + ":" + std::to_string(number) + ": " + why); };
        double t;
        if (!ReadNumber(w[0], t)) fail("expected a time in seconds, got '" + w[0] + "'");
        if (t < 0) fail("time must not be negative");
        if (w.size() < 2) fail("missing action after the time");
        try {
            InputAction a = ParseAction({w.begin() + 1, w.end()});
            a.time = t;
            a.line = number;
            s.actions_.push_back(a);
        } catch (const std::string& why) {
            fail(why);
        }
    }
    // Lines may be out of order in the file. The stable sort keeps equal times in file order, so
    // an up and a down of one key at the same second replay as written.
    std::stable_sort(s.actions_.begin(), s.actions_.end(), [](auto& a, auto& b) { return a.time < b.time; });
    return s;
}

// Stops first, so keys held by the previous script do not stay down under the new one.
void InputScriptPlayer::Play(InputScript script) {
    Stop();
    script_ = std::move(script);
    next_ = 0;
    playing_ = true;
}

void InputScriptPlayer::Stop() {
    Input::ReleaseAll(this);
    pendingReleases_.clear();
    drags_.clear();
    playing_ = false;
}

void InputScriptPlayer::Advance(double clock, int outputWidth, int outputHeight) {
    if (!playing_) return;
    // A tap's lift is sent one call after its press, so the two never share a call.
    for (auto& up : pendingReleases_) Input::AddPointerSample(up);
    pendingReleases_.clear();
    // Before the new actions, so a drag begun in this call makes its first move in the next.
    StepDrags(clock);
    // A small tolerance: sums of 1/60 s steps land a hair under round times.
    const auto& acts = script_.actions();
    // Catches up after a long frame: if the clock jumps from 1.0 to 1.5, actions at 1.2 and 1.4
    // both run now, in order.
    while (next_ < acts.size() && acts[next_].time <= clock + 1e-6) {
        const InputAction& a = acts[next_++];
        switch (a.kind) {
            case InputAction::Kind::KeyDown:
                Input::PressKey(this, a.code);
                Input::SetKeysInUse(true);
                break;
            case InputAction::Kind::KeyUp: Input::ReleaseKey(this, a.code); break;
            case InputAction::Kind::KeyTap:
                Input::TapKey(this, a.code);
                Input::SetKeysInUse(true);
                break;
            case InputAction::Kind::PointerDrag: {
                // Each drag or tap takes a new id, so overlapping ones are not mixed up.
                Drag d{a, nextPointer_++};
                Input::SetKeysInUse(false);
                if (dragHandler) dragHandler(PointerSample::Phase::Down, d.pointerId, a.point);
                drags_.push_back(d);
                break;
            }
            case InputAction::Kind::PointerTap: {
                PointerSample s;
                s.pointerId = nextPointer_++;
                s.phase = PointerSample::Phase::Down;
                s.position = ReferenceToScreen(a.point, outputWidth, outputHeight);
                Input::AddPointerSample(s);
                s.phase = PointerSample::Phase::Up;
                pendingReleases_.push_back(s);
                Input::SetKeysInUse(false);
                // The handler gets canvas units, while the sample above is in screen pixels.
                if (tapHandler) tapHandler(a.point);
                break;
            }
        }
    }
}

// Each call moves every drag's finger to where its straight line is at this time; the
// finger comes up at the end point in the first call past the drag's time.
void InputScriptPlayer::StepDrags(double clock) {
    for (size_t i = 0; i < drags_.size();) {
        const InputAction& a = drags_[i].action;
        // The share of the drag done: started at 2 and lasting 0.5, at clock 2.25 it is 0.5, so
        // from x 100 to 300 the finger is at 200.
        double k = (clock - a.time) / a.seconds;
        if (k < 1) {
            Vec2 at = a.point + (a.to - a.point) * float(k < 0 ? 0 : k);
            if (dragHandler) dragHandler(PointerSample::Phase::Move, drags_[i].pointerId, at);
            ++i;
            continue;
        }
        if (dragHandler) {
            // Reaches the exact end before lifting, as the last step may have stopped short of it.
            dragHandler(PointerSample::Phase::Move, drags_[i].pointerId, a.to);
            dragHandler(PointerSample::Phase::Up, drags_[i].pointerId, a.to);
        }
        // The next drag slides into index i, so i stays.
        drags_.erase(drags_.begin() + long(i));
    }
}

// The axes scale separately: on a 960x540 output, (960, 540) becomes (480, 270). Without a
// positive width and height the point is returned unchanged.
Vec2 ReferenceToScreen(Vec2 ref, int w, int h) {
    if (w <= 0 || h <= 0) return ref;
    return {ref.x * w / 1920.0f, ref.y * h / 1080.0f};
}

}  // namespace eng
