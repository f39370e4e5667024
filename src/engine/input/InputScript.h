// Input scripts: timed presses for replays and tests, one action a line (see
// docs/input-scripts.md):
//   <seconds> <action> [args]      # comment
// actions: left down|up, right down|up, jump, pause, key <code> down|up|tap, tap <x> <y>,
// drag <x1> <y1> <x2> <y2> <seconds>
// Seconds count game time from the scene's start; tap coordinates are pixels of the
// 1920x1080 reference canvas, from its top-left corner.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/core/Math.h"

namespace eng {

struct InputAction {
    enum class Kind { KeyDown, KeyUp, KeyTap, PointerTap, PointerDrag };
    double time = 0;
    Kind kind = Kind::KeyTap;
    int code = 0;      // key actions
    Vec2 point{0, 0};  // pointer taps and drag starts, reference canvas pixels
    Vec2 to{0, 0};     // where a drag ends
    double seconds = 0;  // how long a drag takes
    int line = 0;      // where it came from, for messages
};

class InputScript {
public:
    // Reads a script file; throws DataError "<file>:<line>: <problem>" on a bad line.
    static InputScript Load(const std::string& path);
    // The same from text; `name` stands for the file in messages.
    static InputScript Parse(const std::string& text, const std::string& name);

    // In time order (lines with equal times keep their file order).
    const std::vector<InputAction>& actions() const { return actions_; }
    const std::string& name() const { return name_; }

private:
    std::vector<InputAction> actions_;
    std::string name_;
};

// Plays a script into Input as its own feed, by a clock the caller advances.
class InputScriptPlayer : public InputFeed {
public:
    void Play(InputScript script);
    void Stop();
    // Fires every action due by `clock` seconds. Pointer taps press now and release at
    // the next call, so the UI sees a press in one frame and the release in the next;
    // their points are turned into pixels of an output of the given size.
    void Advance(double clock, int outputWidth = 1920, int outputHeight = 1080);
    bool finished() const { return next_ >= script_.actions().size() && pendingReleases_.empty() && drags_.empty(); }
    bool playing() const { return playing_; }
    // Also gets each pointer tap's reference point when set (the UI presses what is there).
    std::function<void(Vec2 reference)> tapHandler;
    // Gets the pointer of each drag as it goes down, moves (once a call) and comes up.
    std::function<void(PointerSample::Phase phase, int pointerId, Vec2 reference)> dragHandler;

private:
    InputScript script_;
    size_t next_ = 0;
    bool playing_ = false;
    // A drag under way: its finger moves a step at each call until its time is over.
    struct Drag {
        InputAction action;
        int pointerId;
    };
    void StepDrags(double clock);
    std::vector<PointerSample> pendingReleases_;
    std::vector<Drag> drags_;
    int nextPointer_ = 100;
};

// Reference canvas pixels (top-left origin, y down) to screen pixels of an output, each
// axis stretched to the output (as the UI maps scripted taps).
Vec2 ReferenceToScreen(Vec2 reference, int outputWidth, int outputHeight);

}  // namespace eng
