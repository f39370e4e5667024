// Writes what the player presses as an input script (docs/input-scripts.md), so that a
// level's author can record a solution by playing it and replay the file headless.
//
// It follows the first level of the run (the scene the run starts in, or the first level
// opened from the menu). Each new start of that level (a restart) begins a new take that
// replaces the last one; once another scene loads the recording ends and the file keeps
// the last take. Times are the input script's clock: seconds since the level started.
//
// Each frame, after the input is latched, it compares what the game sees with what the
// script has pressed so far and writes the difference:
// - every key by its code, whoever pressed it (keyboard, a gamepad's A and Start, the
//   on-screen jump and pause buttons, another script);
// - the horizontal axis set by a stick, a d-pad or the on-screen controls, as the arrow
//   keys held while it is pushed at least half way (the script format is digital);
// - the "Cancel" button (a gamepad's B) as the Escape key, which means the same to the game;
// - pointer presses that land on the interface, not on an on-screen control, as taps at
//   the frame the interface took them. Drags cannot be tapped: they become comments.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace eng {

class InputRecorder {
public:
    // Starts recording into `path` (the file is written at once); throws DataError naming
    // the file when it cannot be written.
    void Start(const std::string& path);
    bool active() const { return !path_.empty(); }

    // A scene was put into the world: the recorded level's take begins or ends.
    void SceneStarted(int buildIndex);
    // A pointer report as it arrives, its point on the 1920x1080 reference canvas, and
    // whether its press landed on an on-screen control (whose keys are recorded instead).
    void NotePointer(const PointerSample& s, Vec2 reference, bool onScreenControl);
    // After the frame's input is latched, with the script clock of this frame.
    void Observe(double clock);
    // Writes the file a last time and stops.
    void Finish();

    // The script as it stands.
    std::string Text() const;

private:
    struct Press {
        Vec2 at, last;
        bool onScreenControl = false;
        bool scripted = false;  // an input script's tap: the interface took it whole at its press
        bool dragged = false;
    };
    struct PointerNote {
        PointerSample sample;
        Vec2 reference;
        bool onScreenControl;
    };

    // What a script must hold for each key so that the game sees what it sees now.
    static std::map<int, bool> ScriptKeys();
    void RecordKeys(double clock);
    void RecordPointers(double clock);
    void Add(double clock, const std::string& action);
    void BeginTake();
    void Write();

    std::string path_;
    int level_ = -1;  // the level being recorded, -1 until the first level starts
    int take_ = 0;
    bool taking_ = false, ended_ = false, dirty_ = false, writeFailed_ = false;
    double lastClock_ = 0;
    std::map<int, bool> held_;
    std::map<int, Press> presses_;
    std::vector<PointerNote> notes_;
    std::vector<std::string> lines_;
};

// A script time for a frame at `clock` whose previous frame was at `previousClock`: short
// (milliseconds, rounded down) yet never reached before this frame.
std::string ScriptTime(double clock, double previousClock);

}  // namespace eng
