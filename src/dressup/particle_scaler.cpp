/*
 * Multiplies the start and end widths of the trails under a game object by a factor, walking down
 * its tree, and binds the fields of both components.
 */
#include "dressup/particle_scaler.h"

#include "platform/object/class_registry.h"
#include "platform/object/game_object.h"
#include "platform/ui/particle_system.h"

namespace velmora {

void ParticleScaler::Bind(ClassBinder<ParticleScaler>& b) {
    // Bound as not settable, because OnFirstFrame fills prevScale from particleScale.
    b.Field("particleScale", &ParticleScaler::particleScale)
        .Field("alsoScaleGameobject", &ParticleScaler::alsoScaleGameobject)
        .Field("prevScale", &ParticleScaler::prevScale, Settable::No);
}

void ParticleScaler::ScaleShurikenSystems(float) {}
void ParticleScaler::ScaleLegacySystems(float) {}

namespace {
void ScaleTrails(GameObject& o, float f) {
    for (auto& c : o.components())
        if (auto* t = dynamic_cast<TrailRenderer*>(c.get()); t && t->IsAlive()) {
            // The width is changed in place, so calls compound: width 2 scaled by 1.5 twice ends
            // at 4.5, and a factor of 0 cannot be scaled back.
            t->startWidth *= f;
            t->endWidth *= f;
        }
    // An inactive child is skipped with its whole subtree, so trails below it keep their widths;
    // the starting object's own active state is not checked.
    for (auto& child : o.children())
        if (child->activeSelf()) ScaleTrails(*child, f);
}
}  // namespace

void ParticleScaler::ScaleTrailRenderers(float scaleFactor) {
    ScaleTrails(gameObject(), scaleFactor);
}

void ImageHolderForParticles::Bind(ClassBinder<ImageHolderForParticles>& b) {
    b.Field("ImagesForParticle", &ImageHolderForParticles::ImagesForParticle);
}

}  // namespace velmora
