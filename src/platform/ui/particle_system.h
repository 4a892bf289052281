#pragma once
// ParticleSystem: simple sprite particles (the hearts effect) with a renderer material texture.
// TrailRenderer: a trail's start and end width.
#include <vector>

#include "platform/content/assets.h"
#include "platform/object/component.h"
#include "platform/object/math.h"
#include "platform/ui/drawable.h"

namespace velmora {
template <class T>
class ClassBinder;

class ParticleSystem : public Drawable {
    VELMORA_COMPONENT(ParticleSystem)
  public:
    static void Bind(ClassBinder<ParticleSystem>& b);
    // Each particle around the object's pivot, fading out over the last fifth of its life.
    bool Draw(DrawContext& context) override;
    RectF Bounds(const DrawContext& context) const override;
    void Needs(DrawNeeds& needs) const override { needs.Sprite(texture); }
    bool playOnAwake = false;
    bool looping = true;
    float duration = 2;
    float rate = 8;  // particles per second
    float lifetime = 2.5f;
    float startSize = 80;
    float startSpeed = 220;
    float spread = 60;    // degrees either side of straight up
    float gravity = -40;  // canvas pixels per second squared (negative: down)
    Color startColor{1, 1, 1, 1};
    const SpriteAsset* texture = nullptr;  // the renderer's material texture

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    void Simulate(float dt, float random01a, float random01b);

    struct Particle {
        Vec2 pos, vel;
        float age = 0, life = 1, size = 1;
    };
    const std::vector<Particle>& particles() const { return particles_; }
    void OnCreated() override;
    void OnLateFrame() override;

  private:
    RectF ParticleBox(const DrawContext& context, const Particle& p) const;
    bool playing_ = false;
    float emitTime_ = 0, carry_ = 0;
    std::vector<Particle> particles_;
};

class TrailRenderer : public Component {
    VELMORA_COMPONENT(TrailRenderer)
  public:
    static void Bind(ClassBinder<TrailRenderer>& b);
    float startWidth = 1;
    float endWidth = 0;
};
}  // namespace velmora
