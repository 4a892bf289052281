/*
 * Hands the component classes of the dress-up scenes to the class registry it is given, one
 * Register call per type, and keeps no state of its own.
 */
#include "dressup/register_dressup.h"

#include "dressup/character_body.h"
#include "dressup/character_set_up.h"
#include "dressup/dress_up_logic.h"
#include "dressup/dynamic_content_size.h"
#include "dressup/fps_counter.h"
#include "dressup/girl_selection.h"
#include "dressup/item_colours.h"
#include "dressup/look_closet.h"
#include "dressup/look_tools.h"
#include "dressup/particle_scaler.h"
#include "dressup/scroll_rect_snap_controller.h"
#include "platform/object/class_registry.h"

namespace velmora {
// The type is the only thing passed, so a class added here also needs the header that declares it
// among the includes above.
void RegisterDressUpClasses(ClassRegistry& registry) {
    registry.Register<DressUpLogic>();
    registry.Register<LookTools>();
    registry.Register<ItemColours>();
    registry.Register<LookColours>();
    registry.Register<LookCloset>();
    registry.Register<GirlSelection>();
    registry.Register<CharacterSetUp>();
    registry.Register<ScrollRectSnapController>();
    registry.Register<DynamicContentSize>();
    registry.Register<FPS_Counter>();
    registry.Register<ParticleScaler>();
    // Declared in particle_scaler.h together with ParticleScaler, but a component class of its
    // own, so registering the other does not cover it.
    registry.Register<ImageHolderForParticles>();
    registry.Register<CharacterBody>();
    registry.Register<WardrobeLook>();
    registry.Register<TintChildren>();
}
}  // namespace velmora
