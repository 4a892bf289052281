/*
 * Turns animation events into scene and object changes: it opens the transition scene, switches
 * off the curtain and has the leaderboard built. The handlers are bound by name and share no
 * state.
 */
#include "shell/anim_events.h"

#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "shell/game_interfaces.h"

namespace velmora {

void AnimEvents::Bind(ClassBinder<AnimEvents>& b) {
    b.Op("LoadScene", &AnimEvents::LoadScene).Op("LoadingTurnOffObject", &AnimEvents::LoadingTurnOffObject);
    b.Op("ShowLeaderBoard", &AnimEvents::ShowLeaderBoard);
}

void AnimEvents::LoadScene() {
    engine().LoadScene("LoadingTransition");
}

void AnimEvents::LoadingTurnOffObject() {
    GameObject* parent = gameObject().parent();
    // An object at the scene root has no parent to switch off.
    if (!parent)
        throw MissingReference("the curtain's animated object \"" + gameObject().Path() + "\" has no parent");
    parent->SetActive(false);
}

void AnimEvents::ShowLeaderBoard() {
    GameObject* bg = engine().Find("Canvas/Bg");
    // A missing "Canvas/Bg" and one without a builder end in the same exception.
    LeaderBoardBuilder* contest = bg ? bg->Get<LeaderBoardBuilder>() : nullptr;
    if (!contest) throw MissingReference("no active \"Canvas/Bg\" with a Contest for the leaderboard");
    contest->GenerateLeaderBoard();
}

}  // namespace velmora
