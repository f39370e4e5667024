// Wires the engine's systems (input, physics, animation, audio, rendering, UI) into
// the frame loop for a window or a headless run.
#pragma once
#include <string>

#include "engine/core/App.h"

// Real or fixed frame time, and pacing to the target frame rate.
using GameWindow = eng::FramePacer;

bool InstallSystems(bool headless, int width, int height, bool fullscreen, GameWindow& window);
void ShutdownSystems();
// Feeds an input script (see docs/input-scripts.md) into the input system; false on a bad file.
bool LoadInputScript(const std::string& path);
// Records what the player presses as an input script into `path`; false when it cannot be written.
bool StartRecording(const std::string& path);
bool TakeScreenshot(const std::string& path);
// Whether the coming frame is drawn. A window draws every frame; a headless run draws
// only the few frames before a picture is due (in `secondsLeft` of the run's clock or
// `framesLeft` frames), as nothing else of it is ever seen, unless `always`. What the
// game reads is the same either way.
void PlanDrawing(bool headless, bool always, bool pictureWanted, double secondsLeft, long framesLeft);
// Prints the reminders the desktop notification backend has recorded; the exit status.
int ListReminders();
