#pragma once
// ParticleScaler: carries a scale factor for a particle effect. ImageHolderForParticles: the textures a
// particle effect picks from (the prince's hearts use the first four).
#include <vector>

#include "platform/content/assets.h"
#include "platform/object/component.h"
#include "shell/game_interfaces.h"

namespace velmora {
template <class T>
class ClassBinder;

class ParticleScaler : public Component {
    VELMORA_COMPONENT(ParticleScaler)
  public:
    static void Bind(ClassBinder<ParticleScaler>& b);

    float particleScale = 1;
    bool alsoScaleGameobject = true;  // a setting nothing reads

    void OnFirstFrame() override { prevScale = particleScale; }

    // Not content-callable. Trail widths on this object and its active descendants scale by the factor;
    // the particle systems themselves are drawn at their own sizes, so the other two have no effect.
    void ScaleShurikenSystems(float scaleFactor);
    void ScaleLegacySystems(float scaleFactor);
    void ScaleTrailRenderers(float scaleFactor);

  private:
    float prevScale = 0;
};

class ImageHolderForParticles : public Component, public ParticleTextureList {
    VELMORA_COMPONENT(ImageHolderForParticles)
  public:
    static void Bind(ClassBinder<ImageHolderForParticles>& b);
    std::vector<const SpriteAsset*> ImagesForParticle;
    const std::vector<const SpriteAsset*>& ParticleTextures() const override { return ImagesForParticle; }
};
}  // namespace velmora
