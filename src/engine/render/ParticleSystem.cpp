#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Textures.h"
#include "engine/core/Time.h"

namespace eng {

ROLLIVAN_REGISTER(ParticleSystem)

namespace {

// World gravity in units per second squared (the physics world uses the same).
constexpr float kGravity = -9.81f;

// Each system gets its own stream, seeded from the run's seed and its creation order,
// so a run draws the same particles every time without touching the game's draws.
uint64_t NextSeed() {
    static uint32_t n = 0;
    return Random::DerivedSeed(Random::kParticleStream, ++n);
}

// Value of evenly spaced keys at t in 0..1.
template <class T, class L>
T Sample(const std::vector<T>& keys, float t, L lerp) {
    if (keys.size() == 1) return keys[0];
    float x = Clamp01(t) * float(keys.size() - 1);
    size_t i = std::min(size_t(x), keys.size() - 2);
    return lerp(keys[i], keys[i + 1], x - float(i));
}

}  // namespace

void ParticleSystem::Reflect(FieldTable<ParticleSystem>& t) {
    t.FIELD(playOnAwake)
        .FIELD(looping)
        .FIELD(duration)
        .FIELD(useUnscaledTime)
        .FIELD(maxParticles)
        .FIELD(startLifetime)
        .FIELD(startSpeed)
        .FIELD(startSize)
        .FIELD(startRotation)
        .FIELD(rotationSpeed)
        .FIELD(startColor)
        .FIELD(rateOverTime)
        .FIELD(bursts)
        .FIELD(direction)
        .FIELD(spread)
        .FIELD(shapeRadius)
        .FIELD(gravityModifier)
        .FIELD(drag)
        .FIELD(colorOverLifetime)
        .FIELD(sizeOverLifetime)
        .FIELD(sprite)
        .FIELD(sortingLayerName)
        .FIELD(sortingOrder);
}

ParticleSystem::ParticleSystem() : rng_(NextSeed()) {}

// A copy takes the settings, not the live particles or the play state.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Component(o), RenderSource(o), playOnAwake(o.playOnAwake), looping(o.looping), duration(o.duration),
      useUnscaledTime(o.useUnscaledTime), maxParticles(o.maxParticles), startLifetime(o.startLifetime),
      startSpeed(o.startSpeed), startSize(o.startSize), startRotation(o.startRotation),
      rotationSpeed(o.rotationSpeed), startColor(o.startColor), rateOverTime(o.rateOverTime), bursts(o.bursts),
      direction(o.direction), spread(o.spread), shapeRadius(o.shapeRadius), gravityModifier(o.gravityModifier),
      drag(o.drag), colorOverLifetime(o.colorOverLifetime), sizeOverLifetime(o.sizeOverLifetime), sprite(o.sprite),
      sortingLayerName(o.sortingLayerName), sortingOrder(o.sortingOrder), rng_(NextSeed()) {}

ParticleSystem::~ParticleSystem() { Renderer::RemoveSource(this); }

void ParticleSystem::OnEnable() {
    Renderer::AddSource(this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() { Renderer::RemoveSource(this); }

void ParticleSystem::Play() {
    playing_ = true;
    cycleTime_ = 0;
    rateCarry_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

float ParticleSystem::Pick(Vec2 range) {
    if (range.x == range.y) return range.x;
    return range.x + (range.y - range.x) * rng_.Range(0.0f, 1.0f);
}

void ParticleSystem::Spawn() {
    if (int(particles_.size()) >= std::max(0, maxParticles) || !gameObject()) return;
    const Transform& t = *transform();
    Particle p;
    p.position = t.position().xy();
    if (shapeRadius > 0) {
        // Uniform over the disc: the radius goes with the square root.
        float a = Pick({0, 2 * kPi}), r = shapeRadius * std::sqrt(Pick({0, 1}));
        p.position += Vec2{std::cos(a), std::sin(a)} * r;
    }
    float angle = direction + t.rotation() + Pick({-spread * 0.5f, spread * 0.5f});
    p.velocity = Rotate({1, 0}, angle) * Pick(startSpeed);
    p.lifetime = std::max(1e-3f, Pick(startLifetime));
    p.size = Pick(startSize);
    p.rotation = Pick(startRotation);
    p.spin = Pick(rotationSpeed);
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Age and move the live particles; the dead ones go.
    float keep = drag > 0 ? std::max(0.0f, 1.0f - drag * dt) : 1.0f;
    size_t alive = 0;
    for (Particle& p : particles_) {
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity.y += kGravity * gravityModifier * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        particles_[alive++] = p;
    }
    particles_.resize(alive);
    if (!playing_) return;

    // Bursts whose time falls in [from, to) of the cycle, across cycle wraps. Cycle time
    // is a double, and a remainder below a microsecond is rounding, not time: so a burst
    // at a cycle's start fires in the frame that starts the cycle, not one early.
    double cycle = std::max(duration, 1e-3f);
    double from = cycleTime_, left = dt;
    for (int guard = 0; left > 1e-6 && playing_ && guard < 64; ++guard) {
        double to = std::min(cycle, from + left);
        for (const ParticleBurst& b : bursts)
            if (b.time >= from && b.time < to) Emit(b.count);
        rateCarry_ += rateOverTime * (to - from);
        int n = int(rateCarry_ + 1e-6);
        rateCarry_ -= n;
        Emit(n);
        left -= to - from;
        from = to;
        if (from >= cycle - 1e-6) {
            from = 0;
            if (!looping) playing_ = false;  // one cycle only: emission ends
        }
    }
    cycleTime_ = from;
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    Color c = p.color;
    if (!colorOverLifetime.empty()) {
        Color k = Sample(colorOverLifetime, p.age / p.lifetime, [](Color a, Color b, float t) { return Color::Lerp(a, b, t); });
        c = {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
    }
    return c;
}

float ParticleSystem::SizeOf(const Particle& p) const {
    if (sizeOverLifetime.empty()) return p.size;
    return p.size * Sample(sizeOverLifetime, p.age / p.lifetime, [](float a, float b, float t) { return Lerp(a, b, t); });
}

void ParticleSystem::SubmitDraws() {
    if (particles_.empty() || !gameObject() || !gameObject()->activeInHierarchy()) return;
    Renderer& r = Renderer::Get();
    float ppu = r.pixelsPerUnit();

    // One texture for the whole system, rasterised at the largest particle's size.
    Texture* tex = nullptr;
    float aspect = 1;  // height / width of the art
    if (!sprite.empty()) {
        PixelSize n = Textures::NaturalSize(sprite.path);
        aspect = n.w > 0 ? float(n.h) / float(n.w) : 1.0f;
        float biggest = 0;
        for (const Particle& p : particles_) biggest = std::max(biggest, SizeOf(p));
        int px = std::max(4, int(std::exp2(std::ceil(std::log2(std::max(1.0f, biggest * ppu))))));
        tex = Textures::Svg(sprite.path, px, std::max(1, int(px * aspect)));
    }

    if (layerIndex_ < 0 || layerName_ != sortingLayerName) {
        layerName_ = sortingLayerName;
        layerIndex_ = SortingLayers::IndexOf(sortingLayerName);
    }
    DrawItem& item = Renderer::NewItem();
    item.layer = layerIndex_;
    item.order = sortingOrder;
    item.depth = transform()->position().z;
    item.texture = tex;
    item.vertices.reserve(particles_.size() * 4);
    item.indices.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        Color c = ColorOf(p);
        float s = SizeOf(p);
        if (c.a <= 0 || s <= 0) continue;
        Color32 col = VertexColor(c);
        Vec2 centre = r.WorldToScreen(p.position);
        // Screen y points down: a positive world rotation turns the other way on screen.
        Vec2 ax = Rotate({s * ppu * 0.5f, 0}, -p.rotation), ay = Rotate({0, s * aspect * ppu * 0.5f}, -p.rotation);
        int base = int(item.vertices.size());
        auto vert = [&](Vec2 q, float u, float v) { item.vertices.push_back({{q.x, q.y}, col, {u, v}}); };
        vert(centre - ax - ay, 0, 0);
        vert(centre + ax - ay, 1, 0);
        vert(centre + ax + ay, 1, 1);
        vert(centre - ax + ay, 0, 1);
        for (int i : {0, 1, 2, 0, 2, 3}) item.indices.push_back(base + i);
    }
}

}  // namespace eng
