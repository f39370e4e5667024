// A CPU particle system: dust behind the rolling ball, sparkles on pickups, death
// bursts, confetti, splashes. Particles are simulated in world space (moving the
// emitter leaves the live ones where they are) and drawn as one batch of quads.
//
// Emission: `rateOverTime` particles a second while playing, plus `bursts` at set times
// of each emission cycle of `duration` seconds (cycles repeat while `looping`).
// Each particle starts at the emitter (inside `shapeRadius`), with a lifetime, speed,
// size and rotation drawn from their [min, max] ranges, moving along `direction` ± half
// of `spread` degrees (in the emitter's rotated frame). Over its life it falls with
// `gravityModifier` × world gravity, slows with `drag`, and its colour and size follow
// the `colorOverLifetime` / `sizeOverLifetime` keys (evenly spaced, start to end).
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/render/Renderer.h"

namespace eng {

struct ParticleBurst {
    float time = 0;  // seconds into the emission cycle
    int count = 10;
    static void Reflect(FieldTable<ParticleBurst>& t) { t.FIELD(time).FIELD(count); }
};

class ParticleSystem : public Component, public RenderSource {
    ROLLIVAN_COMPONENT(ParticleSystem)
public:
    // Main settings.
    bool playOnAwake = true;       // plays whenever the object becomes active
    bool looping = true;
    float duration = 5;            // one emission cycle, seconds
    bool useUnscaledTime = false;  // keeps running while the game is paused
    int maxParticles = 1000;
    // Start values: [min, max] ranges, drawn per particle.
    Vec2 startLifetime{1, 1};
    Vec2 startSpeed{2, 2};
    Vec2 startSize{0.2f, 0.2f};    // world units
    Vec2 startRotation{0, 0};      // degrees
    Vec2 rotationSpeed{0, 0};      // degrees a second
    Color startColor = Color::White();
    // Emission and shape.
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    float direction = 90;          // degrees, 90 = up (turns with the emitter)
    float spread = 360;            // full cone width in degrees
    float shapeRadius = 0;         // particles start anywhere inside this circle
    // Forces over life.
    float gravityModifier = 0;
    float drag = 0;                // fraction of the speed lost per second
    std::vector<Color> colorOverLifetime;  // multiplies startColor; empty = constant
    std::vector<float> sizeOverLifetime;   // multiplies the start size; empty = constant
    // Drawing.
    AssetPath sprite;              // empty: plain coloured squares
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    static void Reflect(FieldTable<ParticleSystem>& t);

    // Starts (or restarts) emitting from the start of a cycle; live particles stay.
    void Play();
    // Stops emitting; live particles run out their lives. `clear` removes them at once.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits `count` particles now, whether playing or not.
    void Emit(int count);
    // Emitting: between Play() and Stop(), or a non-looping cycle's end.
    bool isPlaying() const { return playing_; }
    // Playing, or particles are still on screen.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }

    // Advances the simulation by dt seconds (Update calls it with the frame's time).
    void Simulate(float dt);

    struct Particle {
        Vec2 position, velocity;
        float age = 0, lifetime = 1;
        float size = 1, rotation = 0, spin = 0;
        Color color;
    };
    const std::vector<Particle>& particles() const { return particles_; }
    // The colour and size a particle has now, after the over-lifetime keys.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    ParticleSystem();
    ParticleSystem(const ParticleSystem& o);
    ~ParticleSystem() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void SubmitDraws() override;

private:
    void Spawn();
    float Pick(Vec2 range);

    std::vector<Particle> particles_;
    bool playing_ = false;
    double cycleTime_ = 0;    // seconds into the current emission cycle
    double rateCarry_ = 0;    // fraction of a particle owed by the rate
    RandomStream rng_;      // own stream: effects never shift the game's random draws
    int layerIndex_ = -1;
    std::string layerName_;
};

}  // namespace eng
