#include "rewards/contest_prize.h"

#include <algorithm>
#include <string>

#include "contest/contest.h"
#include "contest/contest_theme.h"
#include "contest/theme_record.h"
#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/storage/preference_store.h"
#include "platform/text/translations.h"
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

namespace {
// Whole lines, so that each language can say the place its own way; with a theme, the place's part is a
// text of its own inside the theme's line. `bonus` is -1 without a theme.
std::string CoinsLine(size_t place, int prize, int bonus) {
    static const char* const kLines[][2] = {
        {PlayerText("+{n} coin for first place!"), PlayerText("+{n} coins for first place!")},
        {PlayerText("+{n} coin for second place!"), PlayerText("+{n} coins for second place!")},
        {PlayerText("+{n} coin for third place!"), PlayerText("+{n} coins for third place!")},
    };
    static const char* const kPlaces[] = {PlayerText("+{n} for first place"),
                                          PlayerText("+{n} for second place"),
                                          PlayerText("+{n} for third place")};
    // These name no coin, so they need no plural forms: the number only takes the place of "{n}".
    static const char* const kThemed = PlayerText("{s}, +{n} for the theme!");
    if (bonus < 0) return PlayerPlural(kLines[place][0], kLines[place][1], prize);
    const std::string placed = PlayerPlural(kPlaces[place], kPlaces[place], prize);
    if (bonus == 0) return PlayerFormat(PlayerText("{s}, no theme bonus"), placed);
    return PlayerFormat(PlayerPlural(kThemed, kThemed, bonus), placed);
}
}  // namespace

void ContestPrize::Award() {
    // One prize a contest, however often the names arrive.
    if (awarded) return;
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
        if (coinsLine) coinsLine->SetText(CoinsLine(place, prize, today ? bonus : -1));
        if (plate) plate->SetActive(true);
        return;
    }
}

}  // namespace velmora
