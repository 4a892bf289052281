/*
 * Scores the recorded look against the day's theme in whole stars and lays the row of stars under
 * the player's plate. OnCreated fixes the theme as an index into Themes and Today turns that index
 * back into an entry, so judging finds a theme only after OnCreated has run. Judge feeds WornLook
 * into StarsFor, which rates each item through Fit by setting its Matches against BestMatches of
 * its category. The result stays in stars, where ShowStars picks it up, judging first if that has
 * not happened yet.
 */
#include "contest/contest_theme.h"

#include <algorithm>

#include "contest/contest.h"
#include "core/global_variables.h"
#include "dressup/item_colours.h"
#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/ui/image.h"

namespace velmora {

using T = ContestTheme;

void ContestTheme::Bind(ClassBinder<ContestTheme>& b) {
    b.Field("Themes", &T::Themes);
    b.Field("HairTags", &T::HairTags).Field("DressTags", &T::DressTags).Field("ShirtTags", &T::ShirtTags);
    b.Field("PantsTags", &T::PantsTags).Field("PamPamTags", &T::PamPamTags);
    b.Field("SockTags", &T::SockTags).Field("ShoeTags", &T::ShoeTags);
    b.Field("HairColourTags", &T::HairColourTags).Field("DressColourTags", &T::DressColourTags);
    b.Field("ShirtColourTags", &T::ShirtColourTags).Field("PantsColourTags", &T::PantsColourTags);
    b.Field("PamPamColourTags", &T::PamPamColourTags).Field("SockColourTags", &T::SockColourTags);
    b.Field("ShoeColourTags", &T::ShoeColourTags);
    b.Field("Leaderboard", &T::Leaderboard).Field("Plates", &T::Plates);
    b.Field("StarsRow", &T::StarsRow).Field("Stars", &T::Stars);
    b.Field("StarOn", &T::StarOn).Field("StarOff", &T::StarOff).Field("StarsBelow", &T::StarsBelow);
    b.Field("theme", &T::theme, Settable::No).Field("stars", &T::stars, Settable::No);
    b.Op("ShowStars", &T::ShowStars);
}

void ContestTheme::OnCreated() {
    // The theme is fixed for this contest when it begins, even if midnight passes while she is judged.
    if (const ThemeEntry* entry = TodaysTheme(engine(), Themes)) {
        // TodaysTheme returns the address of an element of the vector it was given, so the
        // subtraction yields its index. Keeping the index rather than the pointer leaves today_
        // usable if Themes reallocates.
        today_ = static_cast<int>(entry - Themes.data());
        theme = entry->name;
    }
}

const ThemeEntry* ContestTheme::Today() const {
    // The range test covers both the initial -1, left when there was no theme to pick, and an
    // index past a list that has become shorter.
    return today_ >= 0 && today_ < static_cast<int>(Themes.size()) ? &Themes[static_cast<size_t>(today_)]
                                                                   : nullptr;
}

std::vector<ContestTheme::WornItem> ContestTheme::WornLook() {
    using G = GlobalVariables;
    using I = ItemColours;
    // The numbers given to Of follow the order of Category: a dress reads 1, a shirt and pants
    // read 2 and 3, and the pompoms keep 4 whichever branch is taken.
    std::vector<WornItem> look = {{Category::Hair, G::currentHair, I::Of(0)}};
    if (G::DressActive) {
        look.push_back({Category::Dress, G::currentDress, I::Of(1)});
    } else {
        look.push_back({Category::Shirt, G::currentShirt, I::Of(2)});
        look.push_back({Category::Pants, G::currentPants, I::Of(3)});
    }
    look.push_back({Category::PamPam, G::currentPamPam, I::Of(4)});
    look.push_back({Category::Socks, G::currentSocks, I::Of(5)});
    look.push_back({Category::Shoes, G::currentShoes, I::Of(6)});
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
    // Only a value outside the enumerators gets here; the function returns a reference, so it must
    // still name some list.
    return HairTags;
}

int ContestTheme::Matches(const ThemeEntry& entry, Category category, int number, int colour) const {
    const TagLists& lists = TagsOf(category);
    // An item without tags (a number past the list, the empty item) fits nothing, in any colour.
    if (number < 0 || static_cast<size_t>(number) >= lists.size()) return 0;
    const std::vector<std::string>& tags = lists[static_cast<size_t>(number)];
    if (tags.empty()) return 0;
    // A static empty list lets colourTags below be a plain reference on both branches, without
    // copying a list.
    static const std::vector<std::string> kNone;
    // The category is cast to an index into this array, so its order must stay that of the
    // Category enumerators.
    const TagLists* colourLists[] = {&HairColourTags,   &DressColourTags, &ShirtColourTags, &PantsColourTags,
                                     &PamPamColourTags, &SockColourTags,  &ShoeColourTags};
    const TagLists& byColour = *colourLists[static_cast<int>(category)];
    // Colour 1 reads entry 0. Colour 0, a negative one or one past the list adds no tags, which
    // leaves the item with its own.
    const std::vector<std::string>& colourTags = colour >= 1 && static_cast<size_t>(colour) <= byColour.size()
                                                     ? byColour[static_cast<size_t>(colour - 1)]
                                                     : kNone;
    auto has = [](const std::vector<std::string>& list, const std::string& tag) {
        return std::find(list.begin(), list.end(), tag) != list.end();
    };
    // The count runs over the theme's tags, not the item's, so a tag carried by both the item and
    // its colour counts once. For a theme liking "party" and "pink", an item tagged "party" in a
    // colour tagged "party" and "pink" gives 2.
    return static_cast<int>(
        std::count_if(entry.tags.begin(), entry.tags.end(),
                      [&](const std::string& liked) { return has(tags, liked) || has(colourTags, liked); }));
}

int ContestTheme::BestMatches(const ThemeEntry& entry, Category category) const {
    int best = 0;
    const int n = static_cast<int>(TagsOf(category).size());
    // No colour is passed, so the default 0 applies and the best rests on the items' own tags
    // alone. An empty list leaves it at 0.
    for (int i = 0; i < n; ++i) best = std::max(best, Matches(entry, category, i));
    return best;
}

int ContestTheme::Fit(const ThemeEntry& entry, WornItem item) const {
    const int matches = Matches(entry, item.category, item.number, item.colour);
    // This has to come before the comparison: in a category whose best is 0, an item without a
    // match would otherwise pass 0 >= 0 and earn 2.
    if (matches == 0) return 0;
    // The test is >= because a colour can carry an item past the best. With a best of 2, an item
    // matching 1 tag itself and 2 more through its colour reaches 3 and still earns 2 points.
    return matches >= BestMatches(entry, item.category) ? 2 : 1;
}

int ContestTheme::StarsFor(const ThemeEntry& entry, const std::vector<WornItem>& look) const {
    int points = 0, counted = 0;
    for (const WornItem& item : look) {
        if (BestMatches(entry, item.category) == 0) continue;  // nothing of this kind fits the theme
        ++counted;
        points += Fit(entry, item);
    }
    // Guards the division below against a zero divisor. For the rounding, 3 points over 2
    // categories give (30 + 4) / 8 = 4 for an exact 3.75, and 1 point over 1 category gives (10 +
    // 2) / 4 = 3 for an exact 2.5.
    if (counted == 0) return 0;
    // 5 x points / (2 x counted), halves rounded up, in whole numbers.
    return (10 * points + 2 * counted) / (4 * counted);
}

int ContestTheme::Judge() {
    const ThemeEntry* entry = Today();
    // Without a theme this stores 0, not -1, so the look counts as judged from then on.
    stars = entry ? StarsFor(*entry, WornLook()) : 0;
    return stars;
}

void ContestTheme::ShowStars() {
    if (!Today() || !StarsRow) return;
    // A result already stored by Judge is reused, so the row shows the same stars the judges'
    // cards were based on.
    if (stars < 0) Judge();
    // Without a leaderboard the place becomes 0, which the next test rejects, and the row stays as
    // it was.
    const int place = Leaderboard ? Leaderboard->PlaceDrawn() : 0;
    if (place < 1 || place > static_cast<int>(Plates.size()) || !Plates[static_cast<size_t>(place - 1)])
        return;
    GameObject& plate = *Plates[static_cast<size_t>(place - 1)];
    StarsRow->rect().anchoredPosition = plate.rect().anchoredPosition - Vec2{0, StarsBelow};
    // With 3 stars, images 0 to 2 get StarOn and the others StarOff.
    for (size_t i = 0; i < Stars.size(); ++i)
        if (Stars[i]) Stars[i]->sprite = static_cast<int>(i) < stars ? StarOn : StarOff;
    // The row is switched on last, when its position and sprites are already set.
    StarsRow->SetActive(true);
}

}  // namespace velmora
