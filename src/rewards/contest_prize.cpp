#include "rewards/contest_prize.h"

#include <string>

#include "contest/contest.h"
#include "platform/class_registry.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/translations.h"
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
    // Whole lines, so that each language can say the place its own way.
    static const char* const kLines[][2] = {
        {PlayerText("+{n} coin for first place!"), PlayerText("+{n} coins for first place!")},
        {PlayerText("+{n} coin for second place!"), PlayerText("+{n} coins for second place!")},
        {PlayerText("+{n} coin for third place!"), PlayerText("+{n} coins for third place!")},
    };
    for (size_t place = 0; place < names.size() && place < prizes.size() && place < 3; ++place) {
        if (!names[place] || names[place]->text != Contest::kYou) continue;
        // Not stored, not awarded: the line stays away and a later arrival of the names may try again.
        if (!SaveAsOne(engine(), [&] { Purse::Add(engine(), prizes[place]); })) return;
        awarded = true;
        if (coinsLine) coinsLine->SetText(PlayerPlural(kLines[place][0], kLines[place][1], prizes[place]));
        if (plate) plate->SetActive(true);
        return;
    }
}

}  // namespace velmora
