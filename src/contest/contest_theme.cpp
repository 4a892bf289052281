#include "contest/contest_theme.h"

#include <algorithm>

#include "contest/contest.h"
#include "core/global_variables.h"
#include "platform/class_registry.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/image.h"

namespace velmora {

using T = ContestTheme;

void ContestTheme::Bind(ClassBinder<ContestTheme>& b) {
    b.Field("Themes", &T::Themes);
    b.Field("HairTags", &T::HairTags).Field("DressTags", &T::DressTags).Field("ShirtTags", &T::ShirtTags);
    b.Field("PantsTags", &T::PantsTags).Field("PamPamTags", &T::PamPamTags);
    b.Field("SockTags", &T::SockTags).Field("ShoeTags", &T::ShoeTags);
    b.Field("Leaderboard", &T::Leaderboard).Field("Plates", &T::Plates);
    b.Field("StarsRow", &T::StarsRow).Field("Stars", &T::Stars);
    b.Field("StarOn", &T::StarOn).Field("StarOff", &T::StarOff).Field("StarsBelow", &T::StarsBelow);
    b.Field("theme", &T::theme, Settable::No).Field("stars", &T::stars, Settable::No);
    b.Op("ShowStars", &T::ShowStars);
}

void ContestTheme::OnCreated() {
    // The theme is fixed for this contest when it begins, even if midnight passes while she is judged.
    if (const ThemeEntry* entry = TodaysTheme(engine(), Themes)) {
        today_ = static_cast<int>(entry - Themes.data());
        theme = entry->name;
    }
}

const ThemeEntry* ContestTheme::Today() const {
    return today_ >= 0 && today_ < static_cast<int>(Themes.size()) ? &Themes[static_cast<size_t>(today_)]
                                                                   : nullptr;
}

std::vector<ContestTheme::WornItem> ContestTheme::WornLook() {
    using G = GlobalVariables;
    std::vector<WornItem> look = {{Category::Hair, G::currentHair}};
    if (G::DressActive) {
        look.push_back({Category::Dress, G::currentDress});
    } else {
        look.push_back({Category::Shirt, G::currentShirt});
        look.push_back({Category::Pants, G::currentPants});
    }
    look.push_back({Category::PamPam, G::currentPamPam});
    look.push_back({Category::Socks, G::currentSocks});
    look.push_back({Category::Shoes, G::currentShoes});
    return look;
}

const ContestTheme::TagLists& ContestTheme::TagsOf(Category category) const {
    switch (category) {
        case Category::Hair:
            return HairTags;
        case Category::Dress:
            return DressTags;
        case Category::Shirt:
            return ShirtTags;
        case Category::Pants:
            return PantsTags;
        case Category::PamPam:
            return PamPamTags;
        case Category::Socks:
            return SockTags;
        case Category::Shoes:
            return ShoeTags;
    }
    return HairTags;
}

int ContestTheme::Matches(const ThemeEntry& entry, Category category, int number) const {
    const TagLists& lists = TagsOf(category);
    // An item without tags (a number past the list, the empty item) fits nothing.
    if (number < 0 || static_cast<size_t>(number) >= lists.size()) return 0;
    const std::vector<std::string>& tags = lists[static_cast<size_t>(number)];
    return static_cast<int>(std::count_if(
        entry.tags.begin(), entry.tags.end(),
        [&](const std::string& liked) { return std::find(tags.begin(), tags.end(), liked) != tags.end(); }));
}

int ContestTheme::BestMatches(const ThemeEntry& entry, Category category) const {
    int best = 0;
    const int n = static_cast<int>(TagsOf(category).size());
    for (int i = 0; i < n; ++i) best = std::max(best, Matches(entry, category, i));
    return best;
}

int ContestTheme::Fit(const ThemeEntry& entry, WornItem item) const {
    const int matches = Matches(entry, item.category, item.number);
    if (matches == 0) return 0;
    return matches >= BestMatches(entry, item.category) ? 2 : 1;
}

int ContestTheme::StarsFor(const ThemeEntry& entry, const std::vector<WornItem>& look) const {
    int points = 0, counted = 0;
    for (const WornItem& item : look) {
        if (BestMatches(entry, item.category) == 0) continue;  // nothing of this kind fits the theme
        ++counted;
        points += Fit(entry, item);
    }
    if (counted == 0) return 0;
    // 5 x points / (2 x counted), halves rounded up, in whole numbers.
    return (10 * points + 2 * counted) / (4 * counted);
}

int ContestTheme::Judge() {
    const ThemeEntry* entry = Today();
    stars = entry ? StarsFor(*entry, WornLook()) : 0;
    return stars;
}

void ContestTheme::ShowStars() {
    if (!Today() || !StarsRow) return;
    if (stars < 0) Judge();
    const int place = Leaderboard ? Leaderboard->PlaceDrawn() : 0;
    if (place < 1 || place > static_cast<int>(Plates.size()) || !Plates[static_cast<size_t>(place - 1)])
        return;
    GameObject& plate = *Plates[static_cast<size_t>(place - 1)];
    StarsRow->rect().anchoredPosition = plate.rect().anchoredPosition - Vec2{0, StarsBelow};
    for (size_t i = 0; i < Stars.size(); ++i)
        if (Stars[i]) Stars[i]->sprite = static_cast<int>(i) < stars ? StarOn : StarOff;
    StarsRow->SetActive(true);
}

}  // namespace velmora
