/*
 * Makes the contest's classes known to the class registry; a new class in this folder needs its
 * own Register line here, with its header included above, to be registered along with them.
 */
#include "contest/register_contest.h"

#include "contest/contest.h"
#include "contest/contest_theme.h"
#include "contest/judges_cards.h"
#include "contest/podium_colours.h"
#include "contest/theme_badge.h"
#include "contest/theme_banner.h"
#include "platform/object/class_registry.h"

namespace velmora {
void RegisterContestClasses(ClassRegistry& registry) {
    registry.Register<Contest>();
    registry.Register<PodiumColours>();
    registry.Register<JudgesCards>();
    registry.Register<ContestTheme>();
    registry.Register<ThemeBanner>();
    registry.Register<ThemeBadge>();
}
}  // namespace velmora
