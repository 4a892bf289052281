#pragma once
// AnimEvents: receives the loading curtain's animation events. The closing animation ("Arrival") ends by
// opening the transition scene; the opening one ("Departing") ends by switching the curtain off. In the
// contest, the judges' animation ends its scoring by showing the leaderboard.
#include "platform/object/component.h"

namespace velmora {
template <class T>
class ClassBinder;

class AnimEvents : public Component {
    VELMORA_COMPONENT(AnimEvents)
  public:
    static void Bind(ClassBinder<AnimEvents>& b);
    // Loads "LoadingTransition" (plain load).
    void LoadScene();
    // Switches off the parent of this object (the receiver sits on "LoadingMenu/AnimationHolder").
    void LoadingTurnOffObject();
    // Builds the leaderboard: GenerateLeaderBoard of the Contest on "Canvas/Bg" (the shell knows it as a
    // LeaderBoardBuilder).
    void ShowLeaderBoard();
};

}  // namespace velmora
