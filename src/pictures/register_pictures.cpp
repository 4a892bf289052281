/*
 * Adds the four picture component types to the registry the caller passes in; it keeps no state,
 * and a further component type needs its own line here.
 */
#include "pictures/register_pictures.h"

#include "pictures/dialog_back_press_result.h"
#include "pictures/dialog_save_picture_manager.h"
#include "pictures/share.h"
#include "pictures/take_screen_shot_and_save.h"
#include "platform/object/class_registry.h"

namespace velmora {
void RegisterPicturesClasses(ClassRegistry& registry) {
    registry.Register<Share>();
    registry.Register<TakeScreenShotAndSave>();
    registry.Register<DialogSavePictureManager>();
    registry.Register<DialogBackPressResult>();
}
}  // namespace velmora
