// A body of water: its buoyancy surface rises and falls gently, bodies falling in splash,
// and the ball and the enemies that sink below the drowning line drown, each once.
// Bodies that float above the line stay alive.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/BuoyancyEffector.h"
#include "objects/WaterSplash.h"

class Water2DEffects : public eng::Behaviour {
    ROLLIVAN_COMPONENT(Water2DEffects)
public:
    eng::AssetPath SplashFXTemplate;
    int SplashFXPrecache = 30;
    float SplashFXPowerScale = 0.1f;
    float SplashFXPowerThreshold = 0.1f;
    float SplashFXOffset = 0.2f;
    std::vector<eng::AssetPath> SplashFXSounds;
    float SplashFXPowerToVolume = 1;
    float SplashFXPowerToPitch = 1;
    eng::Ref<eng::SceneObject> WaterLevel;  // its Y is the drowning line
    float FloatingSpeed = 1;                // surface oscillations a second
    float FloatingRange = 1;                // depth of the oscillation
    // The drawn water: kept with its top on the moving surface.
    eng::Ref<eng::SceneObject> Surface;
    eng::Ref<eng::SceneObject> SurfaceLine;  // the lighter top line, swaying a little

    eng::BuoyancyEffector* _buoyancyEffector2D = nullptr;
    float _surfaceLevel = 0;  // the top of the oscillation
    std::vector<eng::Ref<eng::SceneObject>> _splashCache;
    int _splash = 0;

    static void Reflect(eng::FieldTable<Water2DEffects>& t);
    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnTriggerEnter2D(eng::Collider* other) override;
    void OnTriggerStay2D(eng::Collider* other) override;

    // The surface's height above the water's position at time t.
    float SurfaceLevelAt(double t) const;
    // The splash a body of this mass entering at this velocity makes; below the threshold
    // (or entering upwards) there is none.
    float SplashPower(float mass, eng::Vec2 velocity) const;
    float DrowningLine() const;

private:
    void MakeSplashes();
    void PlaySplash(eng::Vec2 at, float power);
    void DrownBelowTheLine(eng::SceneObject* body);
    std::vector<eng::Ref<eng::SceneObject>> drowned_;  // each drowns once
};
