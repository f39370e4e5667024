/*
 * Starts the engine's systems in a fixed order, shuts four of them down again, and serves a run's
 * input script, recording, screenshot and reminder list. InstallSystems has to succeed before the
 * calls that fetch the renderer or input system through Get(). PlanDrawing sets the renderer's
 * drawing flag ahead of a frame, and TakeScreenshot reads that flag to see whether a picture
 * exists.
 */
#include "core/AppSystems.h"

#include <algorithm>
#include <cstdio>

#include "engine/data/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/services/Notifications.h"
#include "engine/render/Renderer.h"
#include "engine/render/TileLayerRenderer.h"
#include "engine/data/TiledMap.h"
#include "engine/core/Time.h"
#include "engine/ui/UISystem.h"

bool InstallSystems(bool headless, int width, int height, bool fullscreen, GameWindow& window) {
    // Chosen before any system is installed, so that each install below already finds the headless
    // drivers.
    if (headless) eng::app::UseHeadlessDrivers();
    eng::tiled::Install();
    eng::PhysicsSystem::Install();
    eng::TileLayerRenderer::InstallHook();
    eng::RenderOptions render;
    render.headless = headless;
    render.width = width;
    render.height = height;
    render.fullscreen = fullscreen;
    // On failure the UI, input and audio systems have not been installed yet.
    if (!eng::Renderer::Install(render)) {
        std::fprintf(stderr, "rollivan: cannot open the %s\n", headless ? "offscreen renderer" : "game window (try --headless)");
        return false;
    }
    eng::UISystem::Install();
    eng::InputSystem::Install();
    // Headless runs mix nothing: the audio model still tracks what plays.
    eng::AudioSystem::Install(headless ? eng::AudioDevice::None : eng::AudioDevice::Auto);
    return true;
}

// The renderer goes last, after the three systems that were installed on top of it.
void ShutdownSystems() {
    eng::InputSystem::Shutdown();
    eng::UISystem::Shutdown();
    eng::AudioSystem::Shutdown();
    eng::Renderer::Shutdown();
}

bool LoadInputScript(const std::string& path) {
    try {
        // Load runs first: when it throws, PlayScript is never reached.
        eng::InputSystem::Get().PlayScript(eng::InputScript::Load(path));
    } catch (const eng::DataError& e) {
        std::fprintf(stderr, "rollivan: %s\n", e.what());
        return false;
    }
    return true;
}

bool StartRecording(const std::string& path) {
    try {
        eng::InputSystem::Get().Record(path);
    } catch (const eng::DataError& e) {
        std::fprintf(stderr, "rollivan: %s\n", e.what());
        return false;
    }
    return true;
}

bool TakeScreenshot(const std::string& path) {
    eng::Renderer& r = eng::Renderer::Get();
    // A run that ended unforeseen (a quit) did not draw its last frame: draw it now.
    if (!r.drawing()) {
        // Drawing stays on afterwards, until PlanDrawing sets it again.
        r.SetDrawing(true);
        r.Render();
    }
    return r.Screenshot(path);
}

void PlanDrawing(bool headless, bool always, bool pictureWanted, double secondsLeft, long framesLeft) {
    // Three frames of game time ahead, at the current time scale.
    constexpr int kFramesAhead = 3;
    // At time scale 1 this is 0.05 s, at 2 it is 0.1 s; slower scales still count as 1.
    double ahead = kFramesAhead / 60.0 * std::max(1.0, double(eng::Time::timeScale()));
    // Either limit is enough, and 1e-9 absorbs rounding in the clock.
    bool due = pictureWanted && (secondsLeft <= ahead + 1e-9 || framesLeft <= kFramesAhead);
    eng::Renderer::Get().SetDrawing(!headless || always || due);
}

int ListReminders() {
    auto reminders = eng::Notifications::Recorded();
    if (reminders.empty()) {
        std::printf("no reminders recorded in %s\n", eng::Notifications::RecordFile().c_str());
        // An empty list is no failure, so the status is 0 here too.
        return 0;
    }
    for (const auto& r : reminders)
        std::printf("%s  [%s] %s: %s\n", eng::FormatLocalTime(r.fireTime).c_str(), r.channel.c_str(),
                    r.title.c_str(), r.text.c_str());
    return 0;
}
