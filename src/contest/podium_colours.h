#pragma once
// PodiumColours: the colours of the leaderboard's figures. Once the contest has dressed them, the player's
// figure wears her chosen colours and each rival random colours of what she wears. The rivals' colours come
// after every draw of the leaderboard, from a generator of their own seeded with what the leaderboard drew
// (the rivals' items): the shared generator's draws, the leaderboard's and the judges' after it, stay as
// they are, and the same draws dress the same rivals in the same colours.
#include <vector>

#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace velmora {
template <class T>
class ClassBinder;
class LookColours;

class PodiumColours : public Component {
    VELMORA_COMPONENT(PodiumColours)
  public:
    static void Bind(ClassBinder<PodiumColours>& b);
    // The figures of slots 1, 2 and 3.
    std::vector<Handle<LookColours>> Figures;
    // The player stands in slot `place`; the rivals draw their colours in slot order.
    void Dress(int place);
};

}  // namespace velmora
