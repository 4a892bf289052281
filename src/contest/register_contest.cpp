/*
 * Makes the contest's two components, the leaderboard and the judges' verdict, known to the class
 * registry.
 */
#include "contest/register_contest.h"

#include "contest/contest.h"
#include "contest/judges_cards.h"
#include "platform/class_registry.h"

namespace velmora {
void RegisterContestClasses(ClassRegistry& registry) {
    registry.Register<Contest>();
    registry.Register<JudgesCards>();
}
}  // namespace velmora
