/*
 * Drives the scene, routines, tweens and registered systems through one frame in a fixed order,
 * and clears the world between runs. Systems are called within a stage in the order they were
 * added. The engine holds plain pointers and never deletes them, so a system must be removed
 * before it is destroyed.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/data/Prefabs.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"

namespace eng {

Engine& Engine::Get() {
    static Engine e;
    return e;
}

void Engine::AddSystem(System* s) {
    // A second add of the same system is ignored, so it is not called twice per stage.
    if (std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
}

void Engine::RemoveSystem(System* s) { systems_.erase(std::remove(systems_.begin(), systems_.end(), s), systems_.end()); }

void Engine::Frame(double unscaledSeconds) {
    Scene& scene = Scene::Current();
    SceneManager::Process();

    Time::BeginFrame(unscaledSeconds, Time::realtimeSinceStartup() + unscaledSeconds);
    // No system may be added or removed from inside these calls: changing the vector would
    // invalidate the loop walking it.
    for (System* s : systems_) s->BeginFrame();

    // Physics: as many fixed steps as the scaled time owes.
    scene.RunStarts();
    for (int steps = Time::TakeFixedSteps(); steps > 0; --steps) {
        Time::BeginFixedStep();
        // Repeated because the step before may have brought in new behaviours that need starting
        // before their first fixed update.
        scene.RunStarts();
        scene.RunFixedUpdate();
        for (System* s : systems_) s->PhysicsStep();
        Time::EndFixedStep();
    }
    for (System* s : systems_) s->AfterPhysics();

    scene.RunStarts();
    scene.RunUpdate();
    RoutineScheduler::Get().RunFramePhase();
    TweenManager::Get().Update(Time::deltaTime(), Time::unscaledDeltaTime());
    for (System* s : systems_) s->AfterUpdate();
    scene.RunLateUpdate();
    for (System* s : systems_) s->LateUpdate();

    for (System* s : systems_) s->Render();
    RoutineScheduler::Get().RunEndOfFramePhase();
    scene.ProcessDestroys();
    for (System* s : systems_) s->EndFrame();
}

void Engine::ApplicationQuit() { Scene::Current().BroadcastApplicationQuit(); }

void Engine::ApplicationFocus(bool focused) { Scene::Current().BroadcastApplicationFocus(focused); }

void Engine::ResetWorld() {
    Scene::Current().Clear();
    RoutineScheduler::Get().Clear();
    TweenManager::Get().KillAll();
    SceneManager::Reset();
    // The systems stay registered; they are only told, once the objects, routines and tweens have
    // been cleared.
    for (System* s : systems_) s->SceneUnloaded();
    Time::Reset();
}

}  // namespace eng
