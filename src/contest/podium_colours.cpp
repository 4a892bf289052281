/*
 * Colours the podium figures: the one in the player's slot is marked as hers and painted, and the
 * others draw from a generator seeded by a hash of the sprite names on all the figures.
 */
#include "contest/podium_colours.h"

#include "dressup/item_colours.h"
#include "platform/object/class_registry.h"
#include "platform/os/random.h"

namespace velmora {

void PodiumColours::Bind(ClassBinder<PodiumColours>& b) {
    b.Field("Figures", &PodiumColours::Figures);
}

void PodiumColours::Dress(int place) {
    if (place < 1 || place > 3) return;
    // What the figures wear now is what the leaderboard drew for them.
    uint64_t seed = 1469598103934665603ull;
    // Each character is mixed in by xor and multiply, so the order of figures and names matters.
    // The cast to unsigned char keeps the seed the same whether or not plain char is signed.
    for (const Handle<LookColours>& figure : Figures)
        if (const LookColours* f = figure.get())
            for (const std::string& name : f->SpriteNames())
                for (char c : name) seed = (seed ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    Random random(seed);
    for (size_t i = 0; i < Figures.size(); ++i) {
        LookColours* figure = Figures[i].get();
        if (!figure) continue;
        if (static_cast<int>(i) + 1 == place) {
            figure->player = true;
            figure->Paint();
        } else {
            // The rivals share one generator, so the colours of a later slot depend on the draws
            // made for earlier ones.
            figure->DrawColours(random);
        }
    }
}

}  // namespace velmora
