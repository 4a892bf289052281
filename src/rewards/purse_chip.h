#pragma once
// PurseChip: the purse on screen, a coin and the balance on a chip. When coins arrive it counts up to the
// new balance with a coin sound; a purchase shows the lower balance at once. Once a count ends the chip
// always shows the stored balance.
#include <cstdint>

#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace velmora {
template <class T>
class ClassBinder;
class Text;
class AudioSource;

class PurseChip : public Component {
    VELMORA_COMPONENT(PurseChip)
  public:
    static void Bind(ClassBinder<PurseChip>& b);

    void OnFirstFrame() override;
    void OnFrame() override;

    // The label that shows the balance, and the coin sound played as a count starts.
    Handle<Text> label;
    Handle<AudioSource> coinSound;
    // "+N" beside the chip while a count runs (its object is off otherwise).
    Handle<Text> gain;
    // How long a count up takes, in seconds.
    float countSeconds = 0.8f;

    // What the label shows now, and the balance a running count ends at.
    int shown = 0;
    int target = 0;

  private:
    void Show(int coins);
    void ShowGain(int coins);

    int countFrom = 0;
    float counted = 0;  // seconds into the running count
    uint64_t seenChanges = 0;
};

}  // namespace velmora
