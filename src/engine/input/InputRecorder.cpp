#include "engine/input/InputRecorder.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/data/Assets.h"

namespace eng {

namespace {

// A stick or joystick pushed this far counts as the arrow key held.
constexpr float kAxisHeld = 0.5f;
// Reference pixels a pointer may wander and still be a tap.
constexpr float kDragDistance = 15;

std::string Trimmed(std::string number) {
    if (number.find('.') == std::string::npos) return number;
    while (number.back() == '0') number.pop_back();
    if (number.back() == '.') number.pop_back();
    return number;
}

std::string Fixed(double v, int decimals) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return Trimmed(buf);
}

// The script action for a key edge ("down", "up" or "tap"), by its plainest name.
std::string KeyAction(int code, const std::string& edge) {
    if (code == KeyCode::RightArrow && edge != "tap") return "right " + edge;
    if (code == KeyCode::LeftArrow && edge != "tap") return "left " + edge;
    if (code == KeyCode::Space && edge == "tap") return "jump";
    if (code == KeyCode::Escape && edge == "tap") return "pause";
    return "key " + std::to_string(code) + " " + edge;
}

}  // namespace

std::string ScriptTime(double clock, double previousClock) {
    // A script line fires in the first frame whose clock has reached it (less a 1e-6
    // tolerance): milliseconds rounded down stay inside this frame unless frames come
    // faster than a millisecond apart; then six decimals do.
    double ms = std::floor(clock * 1000 + 1e-9) / 1000;
    if (ms - 1e-6 > previousClock) return Fixed(ms, 3);
    return Fixed(clock, 6);
}

void InputRecorder::Start(const std::string& path) {
    *this = InputRecorder{};
    path_ = path;
    Write();
    if (writeFailed_) {
        path_.clear();
        throw DataError(path + ": cannot write the recording (" + std::strerror(errno) + ")");
    }
}

std::map<int, bool> InputRecorder::ScriptKeys() {
    std::map<int, bool> keys;
    for (int code : Input::KeyCodes()) keys[code] = Input::GetKey(code);
    float axis = Input::FeedAxis("Horizontal");
    keys[KeyCode::RightArrow] = Input::GetKey(KeyCode::RightArrow) || axis >= kAxisHeld;
    keys[KeyCode::LeftArrow] = Input::GetKey(KeyCode::LeftArrow) || axis <= -kAxisHeld;
    keys[KeyCode::Escape] = Input::GetKey(KeyCode::Escape) || Input::GetVirtualButton("Cancel");
    return keys;
}

void InputRecorder::SceneStarted(int buildIndex) {
    if (!active() || ended_) return;
    if (level_ < 0 && buildIndex < 1) return;  // the menu before the first level
    if (level_ < 0) level_ = buildIndex;
    if (buildIndex != level_) {
        // Another scene: the recorded level is over and the file keeps its last take.
        ended_ = true;
        taking_ = false;
        Write();
        return;
    }
    BeginTake();
}

void InputRecorder::BeginTake() {
    ++take_;
    taking_ = true;
    lines_.clear();
    presses_.clear();
    notes_.clear();
    lastClock_ = 0;
    // Keys still held when the level (re)starts are held from its start.
    for (auto& [code, held] : held_)
        if (held) lines_.push_back("0 " + KeyAction(code, "down"));
    dirty_ = true;
}

void InputRecorder::NotePointer(const PointerSample& s, Vec2 reference, bool onScreenControl) {
    if (taking_) notes_.push_back({s, reference, onScreenControl});
}

void InputRecorder::Observe(double clock) {
    if (!active() || ended_) return;
    if (taking_) RecordPointers(clock);
    RecordKeys(clock);  // also while not taking: a take starts with what is held then
    notes_.clear();
    lastClock_ = clock;
    if (dirty_) Write();
}

void InputRecorder::RecordKeys(double clock) {
    std::map<int, bool> now = ScriptKeys();
    for (auto& [code, held] : held_) now.try_emplace(code, false);
    for (auto& [code, isHeld] : now) {
        bool was = held_[code];
        // Cancel's edges count for Escape, as the script replays it as that key.
        bool down = code == KeyCode::Escape ? Input::GetButtonDown("Cancel") : Input::GetKeyDown(code);
        bool up = code == KeyCode::Escape ? Input::GetButtonUp("Cancel") : Input::GetKeyUp(code);
        held_[code] = isHeld;
        if (!taking_) continue;
        if (!was && isHeld) Add(clock, KeyAction(code, "down"));
        else if (was && !isHeld) Add(clock, KeyAction(code, "up"));
        else if (!was && down) Add(clock, KeyAction(code, "tap"));  // pressed and let go in one frame
        else if (was && down && up) {                                  // let go and pressed again
            Add(clock, KeyAction(code, "up"));
            Add(clock, KeyAction(code, "down"));
        }
    }
}

void InputRecorder::RecordPointers(double clock) {
    auto tap = [&](Vec2 p) {
        p = {std::fmin(std::fmax(p.x, 0.0f), 1920.0f), std::fmin(std::fmax(p.y, 0.0f), 1080.0f)};
        Add(clock, "tap " + Fixed(p.x, 1) + " " + Fixed(p.y, 1));
    };
    for (const PointerNote& n : notes_) {
        int id = n.sample.pointerId;
        switch (n.sample.phase) {
            case PointerSample::Phase::Down: {
                // Script taps use ids from 100; the interface takes them whole as they come.
                Press p{n.reference, n.reference, n.onScreenControl, id >= 100, false};
                presses_[id] = p;
                if (p.scripted && !p.onScreenControl) tap(p.at);
                break;
            }
            case PointerSample::Phase::Move: {
                auto it = presses_.find(id);
                if (it == presses_.end()) break;
                it->second.last = n.reference;
                Vec2 d = n.reference - it->second.at;
                if (std::sqrt(d.x * d.x + d.y * d.y) > kDragDistance) it->second.dragged = true;
                break;
            }
            case PointerSample::Phase::Up: {
                auto it = presses_.find(id);
                if (it == presses_.end()) break;
                Press p = it->second;
                presses_.erase(it);
                if (p.scripted || p.onScreenControl) break;
                if (!p.dragged) {
                    tap(p.at);  // a button clicks when the finger comes up
                } else {
                    lines_.push_back("# " + ScriptTime(clock, lastClock_) + " a drag from " + Fixed(p.at.x, 0) + "," +
                                     Fixed(p.at.y, 0) + " to " + Fixed(n.reference.x, 0) + "," + Fixed(n.reference.y, 0) +
                                     " is left out: scripts only tap");
                    dirty_ = true;
                }
                break;
            }
        }
    }
}

void InputRecorder::Add(double clock, const std::string& action) {
    lines_.push_back(ScriptTime(clock, lastClock_) + " " + action);
    dirty_ = true;
}

std::string InputRecorder::Text() const {
    std::string t = "# Recorded with rollivan --record";
    if (level_ < 0) {
        t += ". Nothing yet: the recording starts when a level starts.\n";
    } else {
        t += " while playing level " + std::to_string(level_) + " (take " + std::to_string(take_) + ").\n" +
             "# Seconds count from the level's start. Replay: rollivan --level " + std::to_string(level_) +
             " --input FILE\n";
    }
    for (const std::string& line : lines_) t += line + "\n";
    return t;
}

void InputRecorder::Write() {
    dirty_ = false;
    if (path_.empty()) return;
    // Written beside the file and renamed over it, so a killed game leaves a whole script.
    std::string temp = path_ + ".part";
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    bool ok = bool(out << Text());
    out.close();
    ok = ok && !out.fail();
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, path_, ec);
    if (ok && !ec) return;
    if (!writeFailed_ && active() && level_ >= 0)
        LogError("cannot write the recording " + path_ + ": " + (ec ? ec.message() : std::strerror(errno)));
    writeFailed_ = true;
    std::filesystem::remove(temp, ec);
}

void InputRecorder::Finish() {
    if (!active()) return;
    Write();
    path_.clear();
    taking_ = false;
}

}  // namespace eng
