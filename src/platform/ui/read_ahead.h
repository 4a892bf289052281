#pragma once
// ReadAhead: when its object comes on, the pictures that the listed objects' components name (theirs and
// their children's) start being read, so that showing them a moment later waits for no page. The contest's
// judges panel carries one for the leaderboard's lists: it shows three seconds before the leaderboard is
// built from them.
#include <vector>

#include "platform/object/component.h"

namespace velmora {
template <class T>
class ClassBinder;

class ReadAhead : public Component {
    VELMORA_COMPONENT(ReadAhead)
  public:
    static void Bind(ClassBinder<ReadAhead>& b);
    std::vector<Handle<GameObject>> objects;

    void OnEnabled() override;
};
}  // namespace velmora
