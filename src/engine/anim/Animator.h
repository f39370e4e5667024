// Plays an animator controller on its object: parameters set by the game pick states
// through transitions; the current state's clip poses the object's child pieces and
// calls the object's behaviours at its event times. Evaluated after routines and
// tweens each frame (AnimatorSystem); frozen while the time scale is 0 unless it runs
// on unscaled time.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
// GetComponent<Animator>() needs the template bodies that live with SceneObject.
#include "engine/core/SceneObject.h"

namespace eng {

class AnimatorController;
class SceneObject;

class Animator : public Component {
    ROLLIVAN_COMPONENT(Animator)
public:
    static void Reflect(FieldTable<Animator>& t);

    AssetPath controller;      // "anims/<name>.json" (a bare name means that file)
    float speed = 1;           // multiplies every state's speed
    bool unscaledTime = false; // runs on real frame time, also while the game is paused

    Animator();
    Animator(const Animator& o);
    ~Animator() override;

    // Parameters. Unknown names are ignored (logged once per controller and name).
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;

    // Blends from what plays now to `state` (from its start) over `seconds`.
    void CrossFade(const std::string& state, float seconds);
    // Jumps to `state` at a normalised time, cancelling any blend.
    void Play(const std::string& state, float normalizedTime = 0);

    // The state playing now (during a blend: the one being left).
    bool IsInState(const std::string& state) const;
    std::string currentStateName() const;
    std::string nextStateName() const;  // empty unless blending
    bool IsInTransition() const;
    // Time of the current state in clip lengths (1.5 = halfway through the second pass).
    float normalizedTime() const;

    // Advances by `deltaTime` seconds (already scaled) and poses the pieces.
    void Evaluate(float deltaTime);
    // Back to the default state and parameter values; pieces are rebound.
    void Rebind();
    // The controller in use (loaded on first need), or null if none / unreadable.
    const AnimatorController* controllerData() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Impl;
    void BindPieces();
    void TryTransitions(bool sourceWasFresh);
    void FireEntryEvents();
    void FireEvent(const std::string& function);
    void ApplyPose();

    std::unique_ptr<Impl> impl_;
    Impl& impl() const;
};

// What the clips of `c` key that `root` lacks: child paths, components and fields, one
// line each (empty when everything is there). Data checks run it over the templates.
std::vector<std::string> FindMissingPieces(const SceneObject& root, const AnimatorController& c);

}  // namespace eng
