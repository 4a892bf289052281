#pragma once
// ContestTheme: the day's theme at the contest, and how well the player's look fits it. Every wardrobe item
// carries tags ("party", "rain", ...) and the theme likes a few. Once the leaderboard stands the look is
// judged, category by category as she wears it (hair; a dress, or a shirt and pants; pompoms; socks;
// shoes): an item that carries as many of the theme's tags as the best item of its category earns 2 points,
// one that carries fewer but some earns 1, any other 0; a category none of whose items fits the theme is
// left out. The stars are 5 x points / (2 x categories counted), rounded to the nearest whole star (halves
// up): the theme's best items make 5 stars, a look of nothing that fits makes 0. A made colour brings its
// own tags ("pastel", "bright") to the item it colours, which can lift the item up to its category's best but
// never past it: the best is the items', so a look in its own colours gets the stars it always got. Nothing
// here draws a random number; the same look always gets the same stars.
#include <string>
#include <vector>

#include "contest/daily_theme.h"
#include "platform/content/assets.h"
#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace velmora {
template <class T>
class ClassBinder;
class Contest;
class GameObject;
class Image;

class ContestTheme : public Component {
    VELMORA_COMPONENT(ContestTheme)
  public:
    static void Bind(ClassBinder<ContestTheme>& b);
    static constexpr int kMaxStars = 5;

    enum class Category { Hair, Dress, Shirt, Pants, PamPam, Socks, Shoes };
    struct WornItem {
        Category category;
        int number;
        int colour = 0;  // 0: the item's own
    };
    using TagLists = std::vector<std::vector<std::string>>;

    std::vector<ThemeEntry> Themes;
    // Each item's tags, by item number in the wardrobe's order.
    TagLists HairTags, DressTags, ShirtTags, PantsTags, PamPamTags, SockTags, ShoeTags;
    // Each made colour's tags, by colour number from 1 (entry 0 is colour 1).
    TagLists HairColourTags, DressColourTags, ShirtColourTags, PantsColourTags, PamPamColourTags,
        SockColourTags, ShoeColourTags;

    Handle<Contest> Leaderboard;  // whose place the stars stand under
    // The name plates of places 1, 2 and 3; the row of stars comes to stand under the player's.
    std::vector<Handle<GameObject>> Plates;
    Handle<GameObject> StarsRow;
    std::vector<Handle<Image>> Stars;
    const SpriteAsset* StarOn = nullptr;
    const SpriteAsset* StarOff = nullptr;
    float StarsBelow = 70;  // from the plate's centre to the row's

    void OnCreated() override;

    // The theme picked when the contest began (nothing without themes).
    const ThemeEntry* Today() const;
    // The categories of the recorded look as she wears them, in the judges' order.
    static std::vector<WornItem> WornLook();
    // How well one worn item fits a theme: 2 as well as its category's best, 1 somewhat, 0 not at all.
    int Fit(const ThemeEntry& theme, WornItem item) const;
    int StarsFor(const ThemeEntry& theme, const std::vector<WornItem>& look) const;
    // Judges the recorded look against today's theme and keeps the stars (0 without a theme).
    int Judge();
    // Shows the stars under the player's plate (the names' animation calls it as her plate arrives).
    void ShowStars();

    std::string theme;  // the day's theme name
    int stars = -1;     // -1 until the look is judged

  private:
    const TagLists& TagsOf(Category category) const;
    int Matches(const ThemeEntry& theme, Category category, int number, int colour = 0) const;
    int BestMatches(const ThemeEntry& theme, Category category) const;

    int today_ = -1;
};

}  // namespace velmora
