/*
 * Emits, moves and draws sprite particles held as offsets from the object's pivot, so live ones
 * follow the object when it moves. Play and Stop only switch emission, while OnLateFrame calls
 * Simulate each time to advance what is already in flight. Draw and Bounds both take their
 * rectangles from ParticleBox, so they agree on where a particle lies.
 */
#include "platform/ui/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/os/renderer.h"

namespace velmora {
void ParticleSystem::Bind(ClassBinder<ParticleSystem>& b) {
    b.Field("playOnAwake", &ParticleSystem::playOnAwake).Field("looping", &ParticleSystem::looping);
    b.Field("duration", &ParticleSystem::duration).Field("rate", &ParticleSystem::rate);
    b.Field("lifetime", &ParticleSystem::lifetime).Field("startSize", &ParticleSystem::startSize);
    b.Field("startSpeed", &ParticleSystem::startSpeed).Field("spread", &ParticleSystem::spread);
    b.Field("gravity", &ParticleSystem::gravity).Field("startColor", &ParticleSystem::startColor);
    b.Field("texture", &ParticleSystem::texture);
    b.Op("Play", &ParticleSystem::Play).Op("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::OnCreated() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    // Restarts the emission clock and drops the fractional particle, but keeps those still flying
    // from an earlier run.
    emitTime_ = 0;
    carry_ = 0;
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::Simulate(float dt, float ra, float rb) {
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so this frame's gravity already counts in the move.
        p.vel.y += gravity * dt;
        p.pos = p.pos + p.vel * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    // Checked after the ageing above, so particles finish their lives once emission stops.
    if (!playing_) return;
    emitTime_ += dt;
    if (!looping && emitTime_ >= duration) {
        playing_ = false;
        return;
    }
    // Carries fractions between frames: at rate 8 and 60 frames a second each adds about 0.133, so
    // the eighth frame emits one and keeps about 0.067.
    carry_ += rate * dt;
    while (carry_ >= 1.f) {
        carry_ -= 1.f;
        // With a spread of 60, ra 0 gives 30 degrees, 0.5 straight up and 1 gives 150.
        float angle = (90.f + (ra * 2.f - 1.f) * spread) * 3.14159265f / 180.f;
        float speed = startSpeed * (0.6f + 0.4f * rb);
        particles_.push_back({{(rb - 0.5f) * 40.f, 0},
                              {std::cos(angle) * speed, std::sin(angle) * speed},
                              0,
                              lifetime,
                              startSize * (0.7f + 0.3f * ra)});
        // Remixes both values so that several particles from one call do not coincide.
        ra = std::fmod(ra * 7.31f + 0.17f, 1.f);
        rb = std::fmod(rb * 3.77f + 0.41f, 1.f);
    }
}

void ParticleSystem::OnLateFrame() {
    // Particle jitter comes from the frame count, not the game's shared generator, so effects never
    // change the game's random draws.
    long long f = engine().time().frameCount;
    float a = std::fmod(static_cast<float>(f) * 0.618034f, 1.f),
          b = std::fmod(static_cast<float>(f) * 0.414214f, 1.f);
    Simulate(engine().time().deltaTime, a, b);
}

void TrailRenderer::Bind(ClassBinder<TrailRenderer>& b) {
    b.Field("startWidth", &TrailRenderer::startWidth).Field("endWidth", &TrailRenderer::endWidth);
}
RectF ParticleSystem::ParticleBox(const DrawContext& context, const Particle& p) const {
    const RectTransform::World& world = context.world();
    Vec2 c = world.pivot + p.pos * world.scale;
    // Size follows the horizontal scale alone, keeping particles square under uneven scaling.
    float s = p.size * world.scale.x;
    return context.ToScreen({c.x - s / 2, c.y - s / 2, s, s});
}

// Counts as drawn whenever it has a texture, even between bursts.
bool ParticleSystem::Draw(DrawContext& context) {
    if (!texture) return false;
    Renderer& renderer = context.renderer();
    for (const Particle& p : particles_) {
        float life = p.life > 0 ? p.age / p.life : 1;
        // Opaque until 80% of its life, then linear: at 90% alpha is 0.5. A zero lifetime counts
        // as fully aged, hence invisible.
        float a = life < 0.8f ? 1.f : (1.f - life) / 0.2f;
        renderer.DrawSprite(*texture, ParticleBox(context, p), context.Tint(startColor, a));
    }
    return true;
}

RectF ParticleSystem::Bounds(const DrawContext& context) const {
    // Without particles the infinities below would survive as the rectangle's edges.
    if (!texture || particles_.empty()) return {};
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Particle& p : particles_) {
        RectF b = ParticleBox(context, p);
        x0 = std::min(x0, b.x), y0 = std::min(y0, b.y);
        x1 = std::max(x1, b.x + b.w), y1 = std::max(y1, b.y + b.h);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace velmora
