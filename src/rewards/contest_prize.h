#pragma once
// ContestPrize: the contest's coins. When the leaderboard's names have arrived it reads the player's place
// from the plates ("YOU" is hers), puts the place's coins into the purse once a contest, with a bonus for
// each star her look earned on the day's theme, keeps her best stars for the theme, and says what was paid
// for what on the line under the podium. The coins and the best stars are saved together.
#include <vector>

#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace velmora {
template <class T>
class ClassBinder;
class ContestTheme;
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
    // The day's theme, when the contest has one, and the coins for each of its stars.
    Handle<ContestTheme> theme;
    int bonusPerStar = 20;
    Handle<Text> coinsLine;
    // Shown with the line.
    Handle<GameObject> plate;
    bool awarded = false;
};

}  // namespace velmora
