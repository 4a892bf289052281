#pragma once
// ContestPrize: the contest's coins. When the leaderboard's names have arrived it reads the player's place
// from the plates ("YOU" is hers), puts the place's coins into the purse once a contest and says so on the
// line under the podium.
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"

namespace velmora {
template <class T>
class ClassBinder;
class GameObject;
class Text;

class ContestPrize : public Component {
    VELMORA_COMPONENT(ContestPrize)
  public:
    static void Bind(ClassBinder<ContestPrize>& b);

    // The animation event at the end of the names' arrival.
    void Award();

    // The name plates of first, second and third place.
    std::vector<Handle<Text>> names;
    // Coins for first, second and third place.
    std::vector<int> prizes{100, 50, 25};
    Handle<Text> coinsLine;
    // Shown with the line.
    Handle<GameObject> plate;
    bool awarded = false;
};

}  // namespace velmora
