/*
 * Fills the caller's registry in one pass, handing it to each area's own register function and
 * then adding two classes directly.
 */
#include "app/game_classes.h"

#include "ads/register_ads.h"
#include "app/bench_mover.h"
#include "backends/sim/simulated_ad_control.h"
#include "contest/register_contest.h"
#include "core/register_core.h"
#include "dressup/register_dressup.h"
#include "pictures/register_pictures.h"
#include "platform/object/class_registry.h"
#include "platform/ui/engine_classes.h"
#include "rewards/register_rewards.h"
#include "shell/register_shell.h"

namespace velmora {
void RegisterAllClasses(ClassRegistry& registry) {
    RegisterEngineClasses(registry);
    RegisterCoreClasses(registry);
    RegisterShellClasses(registry);
    RegisterDressUpClasses(registry);
    RegisterContestClasses(registry);
    RegisterPicturesClasses(registry);
    RegisterRewardsClasses(registry);
    RegisterAdsClasses(registry);
    // No register function called above takes these two in here, so each needs its own line; the
    // headless script's find and statics reject a class name the registry lacks.
    registry.Register<BenchMover>();
    registry.Register<SimulatedAdControl>();
}
}  // namespace velmora
