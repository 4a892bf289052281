#pragma once
// ItemColours: the row of colour swatches under the wardrobe. It shows the colours of the item worn in the
// open category, each swatch the item's own icon in that colour, and `SetColour(n)` gives the worn item
// colour n (0 is the item's own). The chosen colours are class-wide fields beside the look's item numbers,
// so every later scene finds them as it finds the numbers; a colour belongs to the item it was chosen for,
// and another item in that category comes in its own colour.
//
// LookColours paints a figure: each frame it gives the figure's images the colours of its look (the
// player's, from ItemColours, or a rival's own), through the images' `recolour`. The palettes are content.
#include <array>
#include <string>
#include <vector>

#include "dressup/owned_items.h"
#include "platform/content/assets.h"
#include "platform/object/bound_call.h"
#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/object/math.h"

namespace velmora {
template <class T>
class ClassBinder;
class DressUpLogic;
class GameObject;
class Image;
class Random;

class LookColours : public Component {
    VELMORA_COMPONENT(LookColours)
  public:
    static void Bind(ClassBinder<LookColours>& b);
    static constexpr int kCategories = 7;  // hair, dress, shirt, pants, pompoms, socks, shoes

    // The colours an item of each category can take besides its own: colour n is entry n - 1.
    std::vector<Color> hairColours, dressColours, shirtColours, pantsColours, pompomColours, socksColours,
        shoesColours;
    // The figure's images of each category (both sides of a pair, front and back hair).
    std::vector<Handle<Image>> hair, dress, shirt, pants, pompoms, socks, shoes;
    // True: the figure wears the player's colours; false: `colours`, one per category (a rival's).
    bool player = true;
    std::vector<int> colours;

    void OnFirstFrame() override { Paint(); }
    void OnFrame() override { Paint(); }
    void Paint();

    const std::vector<Color>& Palette(int category) const;
    // How many colours an item of the category comes in, its own among them.
    int ColourCount(int category) const { return static_cast<int>(Palette(category).size()) + 1; }
    // What colour n of the category paints with; fully transparent for the item's own (and for a number
    // with no colour, which is logged).
    Color Recolour(int category, int colour) const;
    // A rival's colours, one draw per category in category order, each below that category's count.
    void DrawColours(Random& random);
    // The names of the sprites the figure's images show, category by category.
    std::vector<std::string> SpriteNames() const;

  private:
    const std::vector<Handle<Image>>& Images(int category) const;
};

class ItemColours : public Component {
    VELMORA_COMPONENT(ItemColours)
  public:
    static void Bind(ClassBinder<ItemColours>& b);
    static void RestoreInitialValues();
    static constexpr int kOwnColours = 2;  // the colours that come with an item

    // The chosen colour of the worn item of each category; 0 is the item's own.
    static inline int hairColour = 0;
    static inline int dressColour = 0;
    static inline int shirtColour = 0;
    static inline int pantsColour = 0;
    static inline int pompomColour = 0;
    static inline int socksColour = 0;
    static inline int shoesColour = 0;

    // The colour of category c (0 hair ... 6 shoes) as it holds for the item worn now: a colour chosen for
    // an item that has since been changed reads (and is put back to) 0.
    static int Of(int category);
    // Gives the worn item of category c colour n.
    static void Set(int category, int colour);
    static std::array<int, LookColours::kCategories> All();
    static int ItemNumber(int category);  // the worn item's number, from GlobalVariables

    Handle<DressUpLogic> Wardrobe;
    Handle<LookColours> Figure;  // the wardrobe's girl: her palettes
    // The swatches, left to right: each an image (the worn item's icon, in the swatch's colour) with a
    // button that calls SetColour with its place; a swatch beyond the item's colours is switched off.
    std::vector<Handle<Image>> Swatches;
    // Over each swatch, shown while the colour is not the player's.
    std::vector<Handle<GameObject>> Padlocks;
    // Marks the chosen swatch.
    Handle<GameObject> Chosen;
    // The empty item's icon (no pompoms, no socks): nothing to colour, so no swatches.
    const SpriteAsset* EmptyIcon = nullptr;
    // The icons of each category's items, in item order.
    std::vector<const SpriteAsset*> hairIcons, dressIcons, shirtIcons, pantsIcons, pompomIcons, socksIcons,
        shoesIcons;
    // What a tap on a colour that is not the player's yet calls (the unlock pop-up, for the colour, which
    // finds the colour in Asked()).
    std::vector<BoundCall> onLocked;
    static const ColourId& Asked() { return asked_; }
    // The worn item's icon in the asked colour, and the colour's name with the item's, for the pop-up.
    static const SpriteAsset* AskedIcon() { return askedIcon_; }
    static const std::string& AskedName() { return askedName_; }
    // The names of the made colours, per category (colour n is entry n - 1), and of the items.
    std::vector<std::string> hairColourNames, dressColourNames, shirtColourNames, pantsColourNames,
        pompomColourNames, socksColourNames, shoesColourNames;
    std::vector<std::string> hairNames, dressNames, shirtNames, pantsNames, pompomNames, socksNames,
        shoesNames;

    void OnFrame() override { ShowSwatches(); }
    // The worn item of the open category takes colour n.
    void SetColour(int colour);
    // The category the row stands for: the wardrobe's open one (0 hair ... 6 shoes), -1 for none.
    int Category() const;
    void ShowSwatches();

  private:
    static inline std::array<int, LookColours::kCategories> colouredItem_{};
    static inline ColourId asked_;
    static inline const SpriteAsset* askedIcon_ = nullptr;
    static inline std::string askedName_;
    const std::vector<const SpriteAsset*>& Icons(int category) const;
};

}  // namespace velmora
