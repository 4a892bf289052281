#include "rewards/contest_prize.h"

#include <algorithm>
#include <string>

#include "contest/contest.h"
#include "contest/contest_theme.h"
#include "contest/theme_record.h"
#include "platform/class_registry.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/preference_store.h"
#include "platform/ui/text.h"
#include "rewards/one_save.h"
#include "rewards/purse.h"

namespace velmora {

void ContestPrize::Bind(ClassBinder<ContestPrize>& b) {
    b.Field("names", &ContestPrize::names)
        .Field("prizes", &ContestPrize::prizes)
        .Field("coinsLine", &ContestPrize::coinsLine)
        .Field("plate", &ContestPrize::plate)
        .Field("theme", &ContestPrize::theme)
        .Field("bonusPerStar", &ContestPrize::bonusPerStar)
        .Field("awarded", &ContestPrize::awarded, Settable::No);
    b.Op("Award", &ContestPrize::Award);
}

void ContestPrize::Award() {
    // One prize a contest, however often the names arrive.
    if (awarded) return;
    static const char* const kPlaces[] = {"first", "second", "third"};
    for (size_t place = 0; place < names.size() && place < prizes.size() && place < 3; ++place) {
        if (!names[place] || names[place]->text != Contest::kYou) continue;
        const ThemeEntry* today = theme ? theme->Today() : nullptr;
        const int prize = prizes[place];
        // The look is judged the same however often it is asked, so these are the stars she was shown.
        const int stars = today ? theme->Judge() : 0;
        const int bonus = std::max(0, stars) * std::max(0, bonusPerStar);
        // The prize, the bonus and the record are one write: a crash keeps all of them or none. Not stored,
        // not awarded: the line stays away and a later arrival of the names may try again.
        if (!SaveAsOne(engine(), [&] {
                Purse::Add(engine(), prize + bonus);
                if (today) ThemeRecord::Keep(engine(), today->id, stars);
            }))
            return;
        awarded = true;
        if (coinsLine) {
            if (!today)
                coinsLine->SetText("+" + std::to_string(prize) + " coins for " + kPlaces[place] + " place!");
            else
                coinsLine->SetText(
                    "+" + std::to_string(prize) + " for " + kPlaces[place] + " place, " +
                    (bonus > 0 ? "+" + std::to_string(bonus) + " for the theme!" : "no theme bonus"));
        }
        if (plate) plate->SetActive(true);
        return;
    }
}

}  // namespace velmora
