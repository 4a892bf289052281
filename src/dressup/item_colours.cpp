/*
 * Keeps the colour chosen for each worn item, paints it on the figure and runs the swatch row that
 * changes it. SetColour either records a colour the player has through Set, or stores the asked
 * one and runs onLocked. Paint and ShowSwatches read the choice back through Of, which drops it
 * once another item is worn. The switches, lists and arrays here depend on one category order, 0
 * to 6, so a change to it has to reach them all.
 */
#include "dressup/item_colours.h"

#include <algorithm>
#include <stdexcept>

#include "core/global_variables.h"
#include "dressup/dress_up_logic.h"
#include "dressup/owned_items.h"
#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/object/game_object.h"
#include "platform/os/random.h"
#include "platform/text/translations.h"
#include "platform/ui/image.h"

namespace velmora {

void LookColours::Bind(ClassBinder<LookColours>& b) {
    using L = LookColours;
    b.Field("hairColours", &L::hairColours).Field("dressColours", &L::dressColours);
    b.Field("shirtColours", &L::shirtColours).Field("pantsColours", &L::pantsColours);
    b.Field("pompomColours", &L::pompomColours).Field("socksColours", &L::socksColours);
    b.Field("shoesColours", &L::shoesColours);
    b.Field("hair", &L::hair).Field("dress", &L::dress).Field("shirt", &L::shirt).Field("pants", &L::pants);
    b.Field("pompoms", &L::pompoms).Field("socks", &L::socks).Field("shoes", &L::shoes);
    b.Field("player", &L::player).Field("colours", &L::colours);
}

// The default takes category 6 and also any number out of range, so a caller has to rule out the
// -1 of Category() first.
const std::vector<Color>& LookColours::Palette(int category) const {
    switch (category) {
        case 0:
            return hairColours;
        case 1:
            return dressColours;
        case 2:
            return shirtColours;
        case 3:
            return pantsColours;
        case 4:
            return pompomColours;
        case 5:
            return socksColours;
        default:
            return shoesColours;
    }
}

const std::vector<Handle<Image>>& LookColours::Images(int category) const {
    switch (category) {
        case 0:
            return hair;
        case 1:
            return dress;
        case 2:
            return shirt;
        case 3:
            return pants;
        case 4:
            return pompoms;
        case 5:
            return socks;
        default:
            return shoes;
    }
}

Color LookColours::Recolour(int category, int colour) const {
    const std::vector<Color>& palette = Palette(category);
    // With three palette entries, colour 2 reads entry 1, while 0 and 4 both give the transparent
    // colour that leaves the item as it is.
    if (colour <= 0 || colour > static_cast<int>(palette.size())) return Color{0, 0, 0, 0};
    Color c = palette[static_cast<size_t>(colour - 1)];
    // Alpha 0 means "no recolouring", so a palette entry is made opaque whatever alpha the content
    // gave it.
    c.a = 1;
    return c;
}

void LookColours::Paint() {
    for (int category = 0; category < kCategories; ++category) {
        // Stays 0 for a rival whose `colours` list is shorter than the categories, so those items
        // show their own colours.
        int colour = 0;
        if (player)
            colour = ItemColours::Of(category);
        else if (category < static_cast<int>(colours.size()))
            colour = colours[static_cast<size_t>(category)];
        const Color c = Recolour(category, colour);
        // The transparent colour is written too: an image keeps its last recolour, and skipping 0
        // would leave the former item's colour on the new one.
        for (const Handle<Image>& image : Images(category))
            if (Image* i = image.get()) i->recolour = c;
    }
}

void LookColours::DrawColours(Random& random) {
    colours.assign(kCategories, 0);
    // The order of the draws decides which category gets which number from the generator. A
    // category with an empty palette still counts one colour, so its range is never empty.
    for (int category = 0; category < kCategories; ++category)
        colours[static_cast<size_t>(category)] = random.Range(0, ColourCount(category));
    // Has to come before Paint, which would otherwise show the player's colours instead of the
    // ones just drawn.
    player = false;
    Paint();
}

std::vector<std::string> LookColours::SpriteNames() const {
    std::vector<std::string> names;
    // A missing image is skipped, but an image without a sprite adds an empty name.
    for (int category = 0; category < kCategories; ++category)
        for (const Handle<Image>& image : Images(category))
            if (const Image* i = image.get()) names.push_back(i->sprite ? i->sprite->name : "");
    return names;
}

// ---------------------------------------------------------------- the swatch row

void ItemColours::Bind(ClassBinder<ItemColours>& b) {
    using I = ItemColours;
    b.Static("hairColour", &hairColour);
    b.Static("dressColour", &dressColour);
    b.Static("shirtColour", &shirtColour);
    b.Static("pantsColour", &pantsColour);
    b.Static("pompomColour", &pompomColour);
    b.Static("socksColour", &socksColour);
    b.Static("shoesColour", &shoesColour);
    // The colours are class-wide, so neither creating nor destroying a component puts them back;
    // this hands the binder the function that does.
    b.Reset(&I::RestoreInitialValues);
    b.Field("Wardrobe", &I::Wardrobe).Field("Figure", &I::Figure).Field("Swatches", &I::Swatches);
    b.Field("Padlocks", &I::Padlocks).Field("Chosen", &I::Chosen).Field("onLocked", &I::onLocked);
    b.Field("EmptyIcon", &I::EmptyIcon);
    b.Field("hairIcons", &I::hairIcons).Field("dressIcons", &I::dressIcons);
    b.Field("shirtIcons", &I::shirtIcons).Field("pantsIcons", &I::pantsIcons);
    b.Field("pompomIcons", &I::pompomIcons).Field("socksIcons", &I::socksIcons);
    b.Field("shoesIcons", &I::shoesIcons);
    b.Field("hairColourNames", &I::hairColourNames).Field("dressColourNames", &I::dressColourNames);
    b.Field("shirtColourNames", &I::shirtColourNames).Field("pantsColourNames", &I::pantsColourNames);
    b.Field("pompomColourNames", &I::pompomColourNames).Field("socksColourNames", &I::socksColourNames);
    b.Field("shoesColourNames", &I::shoesColourNames);
    b.Field("hairNames", &I::hairNames)
        .Field("dressNames", &I::dressNames)
        .Field("shirtNames", &I::shirtNames);
    b.Field("pantsNames", &I::pantsNames).Field("pompomNames", &I::pompomNames);
    b.Field("socksNames", &I::socksNames).Field("shoesNames", &I::shoesNames);
    b.Op("SetColour", &I::SetColour);
}

// Resets the static fields only; a new one has to be added here or it keeps its value through a
// reset.
void ItemColours::RestoreInitialValues() {
    hairColour = dressColour = shirtColour = pantsColour = pompomColour = socksColour = shoesColour = 0;
    colouredItem_.fill(0);
    asked_ = {};
    askedIcon_ = nullptr;
    askedName_.clear();
}

namespace {
uint32_t PackRgb(const Color& c) {
    // Clamps, then rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128, so the colour (1,
    // 0.5, 0) packs to 0xFF8000.
    auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// Returns a reference, so that Of can clear and Set can write the very field that is bound by
// name.
int& Field(int category) {
    using I = ItemColours;
    switch (category) {
        case 0:
            return I::hairColour;
        case 1:
            return I::dressColour;
        case 2:
            return I::shirtColour;
        case 3:
            return I::pantsColour;
        case 4:
            return I::pompomColour;
        case 5:
            return I::socksColour;
        default:
            return I::shoesColour;
    }
}
}  // namespace

int ItemColours::ItemNumber(int category) {
    using G = GlobalVariables;
    switch (category) {
        case 0:
            return G::currentHair;
        case 1:
            return G::currentDress;
        case 2:
            return G::currentShirt;
        case 3:
            return G::currentPants;
        case 4:
            return G::currentPamPam;
        case 5:
            return G::currentSocks;
        default:
            return G::currentShoes;
    }
}

// Reading can write: a colour chosen for hair 4 is cleared by the first read while hair 11 is
// worn, and going back to hair 4 does not bring it back.
int ItemColours::Of(int category) {
    if (category < 0 || category >= LookColours::kCategories) return 0;
    int& colour = Field(category);
    // The colour was chosen for another item: the one worn now comes in its own.
    if (colour != 0 && colouredItem_[static_cast<size_t>(category)] != ItemNumber(category)) colour = 0;
    return colour;
}

void ItemColours::Set(int category, int colour) {
    if (category < 0 || category >= LookColours::kCategories) return;
    Field(category) = colour;
    // Records the item along with the colour. A colour put into the field without this is dropped
    // at the next Of unless the recorded number happens to match.
    colouredItem_[static_cast<size_t>(category)] = ItemNumber(category);
}

std::array<int, LookColours::kCategories> ItemColours::All() {
    std::array<int, LookColours::kCategories> all{};
    // Goes through Of rather than the fields, so a colour left over from an earlier item is not
    // passed on.
    for (int c = 0; c < LookColours::kCategories; ++c) all[static_cast<size_t>(c)] = Of(c);
    return all;
}

const std::vector<const SpriteAsset*>& ItemColours::Icons(int category) const {
    switch (category) {
        case 0:
            return hairIcons;
        case 1:
            return dressIcons;
        case 2:
            return shirtIcons;
        case 3:
            return pantsIcons;
        case 4:
            return pompomIcons;
        case 5:
            return socksIcons;
        default:
            return shoesIcons;
    }
}

int ItemColours::Category() const {
    // The wardrobe numbers its categories from 1 (hair) to 7 (shoes), in the colours' order.
    const int open = Wardrobe ? Wardrobe->currentCategory : 0;
    // A missing wardrobe counts as 0 and so gives -1 as well; SetColour and ShowSwatches then do
    // nothing.
    return open >= 1 && open <= LookColours::kCategories ? open - 1 : -1;
}

void ItemColours::SetColour(int colour) {
    const int category = Category();
    if (category < 0 || !Figure) return;
    if (colour < 0 || colour >= Figure->ColourCount(category)) {
        engine().LogLine("ItemColours: no colour " + std::to_string(colour) + " of " +
                         OwnedItems::kCategories[category]);
        return;
    }
    const ColourId id{OwnedItems::kCategories[category], ItemNumber(category), colour};
    // A colour the player does not have is only asked for: this branch returns before Set, so the
    // worn colour stays.
    if (!OwnedItems::HasColour(engine(), id)) {
        asked_ = id;
        // Both are unsigned, so a negative item number or colour 0 wraps to a huge value and fails
        // the size checks below instead of indexing a list.
        const size_t n = static_cast<size_t>(id.number), k = static_cast<size_t>(colour - 1);
        // The rows follow the category order, colour names first and item names second, because
        // `category` indexes them directly.
        const std::vector<std::string>* lists[][2] = {
            {&hairColourNames, &hairNames},     {&dressColourNames, &dressNames},
            {&shirtColourNames, &shirtNames},   {&pantsColourNames, &pantsNames},
            {&pompomColourNames, &pompomNames}, {&socksColourNames, &socksNames},
            {&shoesColourNames, &shoesNames}};
        const auto& colourNames = *lists[category][0];
        const auto& itemNames = *lists[category][1];
        const std::string itemName = n < itemNames.size() ? itemNames[n] : std::string();
        askedName_ = k < colourNames.size() ? PlayerFormat(PlayerText("{s} in {s}"), itemName, colourNames[k])
                                            : itemName;
        const std::vector<const SpriteAsset*>& icons = Icons(category);
        // PackRgb leaves the top byte empty, so full alpha is added here.
        askedIcon_ = n < icons.size() && icons[n]
                         ? icons[n]->InColour(0xFF000000u | PackRgb(Figure->Recolour(category, colour)))
                         : nullptr;
        // The asked colour, name and icon are set by now, since the calls read them through
        // Asked(), AskedName() and AskedIcon().
        RunningBinding running(*this, "onLocked");
        if (!running.entered()) return;
        // Runs from a copy, so a call that changes onLocked does not disturb the loop; the object
        // is looked up through its handle again for each call.
        const std::vector<BoundCall> calls = onLocked;
        Handle<GameObject> self = gameObject().handle();
        for (const BoundCall& c : calls) c.Invoke(engine(), self.get());
        return;
    }
    Set(category, colour);
    ShowSwatches();
}

void ItemColours::ShowSwatches() {
    const int category = Category();
    if (category < 0 || !Figure) return;
    const int count = Figure->ColourCount(category);
    const int worn = ItemNumber(category);
    const std::vector<const SpriteAsset*>& icons = Icons(category);
    // Without an icon, because the number is out of range or the item is the empty one, the ring
    // and all swatches go off.
    const SpriteAsset* icon =
        worn >= 0 && worn < static_cast<int>(icons.size()) ? icons[static_cast<size_t>(worn)] : nullptr;
    if (icon && icon == EmptyIcon) icon = nullptr;
    if (Chosen) Chosen->SetActive(icon != nullptr);
    const int chosen = Of(category);
    for (size_t i = 0; i < Swatches.size(); ++i) {
        Image* swatch = Swatches[i].get();
        if (!swatch) continue;
        const int colour = static_cast<int>(i);
        // With three palette entries the count is 4, so swatches 0 to 3 show and a fifth is
        // switched off.
        const bool shown = colour < count && icon;
        swatch->gameObject().SetActive(shown);
        if (!shown) continue;
        swatch->sprite = icon;
        swatch->recolour = Figure->Recolour(category, colour);
        // Padlocks pair with swatches by index, and the list may be shorter or have gaps.
        if (i < Padlocks.size() && Padlocks[i])
            Padlocks[i]->SetActive(
                !OwnedItems::HasColour(engine(), {OwnedItems::kCategories[category], worn, colour}));
        // The ring goes round the swatch (the picture's parent, which carries the button).
        GameObject* holder = swatch->gameObject().parent();
        if (colour == chosen && Chosen && holder)
            Chosen->rect().anchoredPosition = holder->rect().anchoredPosition;
    }
}

}  // namespace velmora
