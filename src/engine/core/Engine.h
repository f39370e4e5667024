// The frame loop. Subsystems (input, physics, animation, camera, audio, rendering)
// plug in as Systems; the loop calls them at their place in the frame:
//   scene activation -> input -> physics steps (fixed update, step, contacts)
//   -> after physics (where bodies are drawn) -> update
//   -> routines -> tweens -> animation -> late update (camera) -> render
//   -> end-of-frame routines -> destroys
#pragma once
#include <vector>

namespace eng {

class System {
public:
    virtual ~System() = default;
    virtual void BeginFrame() {}    // input: poll devices and scripts
    virtual void PhysicsStep() {}   // one fixed step of the world and its contact callbacks
    virtual void AfterPhysics() {}  // once a frame after its physics steps (however many)
    virtual void AfterUpdate() {}   // animators (after routines and tweens)
    virtual void LateUpdate() {}    // camera, after the behaviours' late update
    virtual void Render() {}
    virtual void EndFrame() {}
    virtual void SceneUnloaded() {}
};

class Engine {
public:
    static Engine& Get();
    void AddSystem(System* s);
    void RemoveSystem(System* s);

    // One frame of the given real duration (headless passes 1/60).
    void Frame(double unscaledSeconds);
    // Application events, sent to every behaviour.
    void ApplicationQuit();
    void ApplicationFocus(bool focused);
    // Drops every object, routine and tween and resets the clocks (tests).
    void ResetWorld();

    bool headless = true;
    bool quitRequested = false;

private:
    std::vector<System*> systems_;
};

}  // namespace eng
