/*
 * Moves a buoyancy surface on a sine wave and reacts to bodies through trigger callbacks. Awake
 * records the effector's level as the top of the wave and fills a pool of splash objects.
 * FixedUpdate then writes the moving level into the effector, and LateUpdate reads it back to
 * place the drawn water. An entering body takes the next pooled splash if its power reaches the
 * threshold, while bodies that stay inside are checked against the drowning line at each callback.
 */
#include "objects/Water2DEffects.h"

#include <algorithm>
#include <cmath>

#include "enemies/EnemyContract.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "player/PlayerHealth.h"

ROLLIVAN_REGISTER(Water2DEffects)

namespace {
constexpr float kTwoPi = 6.28318530718f;
constexpr float kLineSway = 0.12f;  // units the top line drifts to each side
}

void Water2DEffects::Reflect(eng::FieldTable<Water2DEffects>& t) {
    t.FIELD(SplashFXTemplate)
        .FIELD(SplashFXPrecache)
        .FIELD(SplashFXPowerScale)
        .FIELD(SplashFXPowerThreshold)
        .FIELD(SplashFXOffset)
        .FIELD(SplashFXSounds)
        .FIELD(SplashFXPowerToVolume)
        .FIELD(SplashFXPowerToPitch)
        .FIELD(WaterLevel)
        .FIELD(FloatingSpeed)
        .FIELD(FloatingRange)
        .FIELD(Surface)
        .FIELD(SurfaceLine)
        .FIELD(_surfaceLevel)
        .FIELD(_splash);
}

void Water2DEffects::Awake() {
    _buoyancyEffector2D = GetComponent<eng::BuoyancyEffector>();
    // Read before FixedUpdate first overwrites the effector's level, so the wave hangs from the
    // height set there; without an effector the reflected value stands.
    if (_buoyancyEffector2D) _surfaceLevel = _buoyancyEffector2D->surfaceLevel;
    MakeSplashes();
}

// All splashes are made now, so none is created or destroyed while the level plays.
void Water2DEffects::MakeSplashes() {
    if (SplashFXTemplate.empty() || SplashFXPrecache <= 0) return;
    eng::Scene& scene = eng::Scene::Current();
    eng::SceneObject* container = scene.CreateObject("Splash Container");
    for (int i = 0; i < SplashFXPrecache; ++i) {
        eng::SceneObject* fx = scene.Instantiate(SplashFXTemplate.path, transform()->position(), 0, &container->transform());
        // The splashes made so far stay in the pool; if there are none, PlaySplash does nothing.
        if (!fx) return;  // the loader has already named the missing template
        _splashCache.emplace_back(fx);
    }
}

float Water2DEffects::SurfaceLevelAt(double t) const {
    float wave = std::sin(kTwoPi * FloatingSpeed * float(t));
    // wave + 1 runs from 0 to 2, so with a positive range the level swings between _surfaceLevel -
    // FloatingRange and _surfaceLevel. With level 2 and range 1, a wave of 0 gives 1.5 and a wave
    // of -1 gives 2.
    return _surfaceLevel - FloatingRange * 0.5f * (wave + 1);
}

void Water2DEffects::FixedUpdate() {
    if (_buoyancyEffector2D) _buoyancyEffector2D->surfaceLevel = SurfaceLevelAt(eng::Time::time());
}

// The drawn water follows the surface the bodies feel.
void Water2DEffects::LateUpdate() {
    float level = _buoyancyEffector2D ? _buoyancyEffector2D->surfaceLevel : _surfaceLevel;
    if (Surface) {
        eng::Vec3 p = Surface->transform().position();
        // The level is relative to this object, so its own y is added to get a world height.
        Surface->transform().setPosition(eng::Vec3(p.x, transform()->position().y + level, p.z));
    }
    if (SurfaceLine) {
        eng::Vec3 local = SurfaceLine->transform().localPosition();
        local.x = kLineSway * std::sin(float(eng::Time::time()) * 1.3f);
        SurfaceLine->transform().setLocalPosition(local);
    }
}

float Water2DEffects::SplashPower(float mass, eng::Vec2 velocity) const {
    // The dot product with straight down keeps only the falling speed: mass 2 at velocity (3, -5)
    // with scale 0.1 gives 2 * 0.1 * 5 = 1. A rising body gets a negative power.
    return mass * SplashFXPowerScale * eng::Vec2::Dot(velocity, {0, -1});
}

void Water2DEffects::OnTriggerEnter2D(eng::Collider* other) {
    if (!other || !other->gameObject()) return;
    auto* body = other->gameObject()->GetComponent<eng::Rigidbody>();
    if (!body) return;
    float power = SplashPower(body->currentMass(), body->velocity());
    // With a positive threshold this also keeps PlaySplash from dividing by a zero power.
    if (power < SplashFXPowerThreshold) return;
    eng::Bounds b = other->bounds();
    PlaySplash({b.center().x, b.min.y - SplashFXOffset}, power);
}

// The next splash in turn, so a burst of more splashes than were made reuses the oldest.
void Water2DEffects::PlaySplash(eng::Vec2 at, float power) {
    if (_splashCache.empty()) return;
    // _splash is a reflected field, so a loaded value may exceed this pool's size; the modulo
    // brings it back before it is used as an index.
    _splash %= int(_splashCache.size());
    eng::SceneObject* fx = _splashCache[size_t(_splash)].get();
    _splash = (_splash + 1) % int(_splashCache.size());
    if (!fx) return;
    fx->transform().setPosition(eng::Vec3(at, 0));
    eng::AssetPath sound;
    if (!SplashFXSounds.empty()) sound = SplashFXSounds[size_t(eng::Random::Range(0, int(SplashFXSounds.size())))];
    // Stronger splashes are louder and lower: with both factors 1, power 2 asks for volume 2 and
    // pitch 0.5, and WaterSplash then limits the volume to 1.
    if (auto* splash = fx->GetComponent<WaterSplash>())
        splash->Play(power, sound, power * SplashFXPowerToVolume, SplashFXPowerToPitch / power);
}

float Water2DEffects::DrowningLine() const {
    // The fallback uses the top of the wave, not its current height, so the line does not move
    // with the oscillation.
    return WaterLevel ? WaterLevel->transform().position().y : transform()->position().y + _surfaceLevel;
}

void Water2DEffects::OnTriggerStay2D(eng::Collider* other) {
    if (other && other->gameObject()) DrownBelowTheLine(other->gameObject());
}

void Water2DEffects::DrownBelowTheLine(eng::SceneObject* body) {
    if (body->transform().position().y >= DrowningLine()) return;
    if (body->CompareTag("Player")) {
        PlayerHealth* health = body->GetComponent<PlayerHealth>();
        if (!health) health = PlayerHealth::playerHealth;
        // The callback repeats while the ball stays in the water, so isDrown keeps the drowning
        // from being set off again.
        if (!health || health->isDrown) return;
        health->isDrown = true;
        health->isDrownValue = 1;
        return;
    }
    for (auto& d : drowned_)
        if (d.get() == body) return;
    // Only a body that DrownEnemy accepts is remembered; a refused one is offered again at the
    // next callback.
    if (enemies::DrownEnemy(body, *this)) drowned_.emplace_back(body);
}
