#include "rewards/contest_prize.h"

#include <string>

#include "contest/contest.h"
#include "platform/class_registry.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/text.h"
#include "rewards/one_save.h"
#include "rewards/purse.h"

namespace velmora {

void ContestPrize::Bind(ClassBinder<ContestPrize>& b) {
    b.Field("names", &ContestPrize::names)
        .Field("prizes", &ContestPrize::prizes)
        .Field("coinsLine", &ContestPrize::coinsLine)
        .Field("plate", &ContestPrize::plate)
        .Field("awarded", &ContestPrize::awarded, Settable::No);
    b.Op("Award", &ContestPrize::Award);
}

void ContestPrize::Award() {
    // One prize a contest, however often the names arrive.
    if (awarded) return;
    static const char* const kPlaces[] = {"first", "second", "third"};
    for (size_t place = 0; place < names.size() && place < prizes.size() && place < 3; ++place) {
        if (!names[place] || names[place]->text != Contest::kYou) continue;
        // Not stored, not awarded: the line stays away and a later arrival of the names may try again.
        if (!SaveAsOne(engine(), [&] { Purse::Add(engine(), prizes[place]); })) return;
        awarded = true;
        if (coinsLine)
            coinsLine->SetText("+" + std::to_string(prizes[place]) + " coins for " + kPlaces[place] +
                               " place!");
        if (plate) plate->SetActive(true);
        return;
    }
}

}  // namespace velmora
