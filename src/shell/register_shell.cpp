/*
 * Hands the class registry the behaviours of this folder, one Register call per class.
 */
#include "shell/register_shell.h"

#include "platform/object/class_registry.h"
#include "shell/anim_events.h"
#include "shell/button_script.h"
#include "shell/intro_loading.h"
#include "shell/language_choice.h"
#include "shell/loading.h"
#include "shell/menu.h"
#include "shell/menu_manager.h"
#include "shell/offer_wall_tile.h"
#include "shell/pop_up_stack.h"
#include "shell/rate.h"
#include "shell/sound_manager.h"
#include "shell/sound_settings.h"
#include "shell/splash_scene.h"

namespace velmora {
// A behaviour is listed even when it has nothing to expose: the Bind of PopUpStack names no fields
// or operations, yet the class has its line here. Each class listed needs its header included
// above, since Register takes the type itself.
void RegisterShellClasses(ClassRegistry& registry) {
    registry.Register<IntroLoading>();
    registry.Register<SplashScene>();
    registry.Register<Loading>();
    registry.Register<AnimEvents>();
    registry.Register<Menu>();
    registry.Register<LanguageChoice>();
    registry.Register<MenuManager>();
    registry.Register<OfferWallTile>();
    registry.Register<PopUpStack>();
    registry.Register<Rate>();
    registry.Register<ButtonScript>();
    registry.Register<SoundManager>();
    registry.Register<SoundSettings>();
}
}  // namespace velmora
