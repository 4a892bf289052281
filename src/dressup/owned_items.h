#pragma once
// OwnedItems: the reading of which locked clothes (and the video prince) the player has unlocked, kept in
// the preference store as the text "UnlockedItems": a comma-separated list of category:number, for example
// "dress:11,shoes:9,prince:3". A number is the item's position in its wardrobe list (the prince's in the
// prince display), so the list means the same item in every scene.
//
// Every reader (the wardrobe's random look here; the padlocks, the prince's badge and the random unlock
// through UnlockedItems, which adds the unlock itself) goes through Read and IsUnlocked, so they all agree
// on what an entry means. It lives beside the wardrobe so that the dressing tools can read it too.
#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {
class Engine;

struct ItemId {
    std::string category;
    int number = 0;
    bool operator==(const ItemId&) const = default;
    // "dress:14"
    std::string ToString() const;
};

// A colour of one item: "dress:3:4" is colour 4 of dress 3 (colour 0 is the item's own).
struct ColourId {
    std::string category;
    int number = 0;
    int colour = 0;
    bool operator==(const ColourId&) const = default;
    std::string ToString() const;
};

class OwnedItems {
  public:
    static constexpr const char* kKey = "UnlockedItems";
    // The categories an entry may name: the wardrobe's seven, and the prince.
    static constexpr const char* kCategories[] = {"hair",   "dress", "shirt", "pants",
                                                  "pompom", "socks", "shoes", "prince"};
    static constexpr size_t kCategoryCount = std::size(kCategories);
    // How many items each category's list holds (content/wardrobe.json, the prince display): an entry
    // names one of them or nothing. A test holds these to the wardrobe's lists.
    static constexpr int kItemCounts[kCategoryCount] = {16, 12, 10, 12, 19, 19, 18, 4};
    static constexpr int kMostItems = 32;  // the bits kept per category
    // How many dropped entries one reading names in the log; the rest are counted in one more line.
    static constexpr size_t kLoggedDrops = 5;

    // One entry, "category:number": a category above and a number in decimal digits (leading zeros
    // allowed, "socks:0016" is "socks:16") within that category's list. Nothing when it is not one.
    static std::optional<ItemId> ParseEntry(std::string_view text);

    // A parsed list: the entries that read well, in order and without repeats, and which items they are.
    struct List {
        std::vector<ItemId> items;
        std::array<std::bitset<kMostItems>, kCategoryCount> has{};
        bool Has(const ItemId& item) const;
    };
    // The whole list, in one pass over the text; the entries that do not read go to `dropped` when given.
    // An empty text is an empty list.
    static List ParseList(std::string_view text, std::vector<std::string>* dropped = nullptr);
    static std::vector<ItemId> Parse(std::string_view text, std::vector<std::string>* dropped = nullptr) {
        return ParseList(text, dropped).items;
    }
    static std::string Format(const std::vector<ItemId>& items);

    // The stored list, parsed once for each text the store holds (a frame's padlocks all read the same
    // one). The reading that parses it logs the entries it drops, and a value that is not a text (which
    // reads as no unlocks), naming the key. A game without a store has unlocked nothing. The list holds
    // until the next Read of another text.
    static const List& Read(Engine& engine);
    static bool IsUnlocked(Engine& engine, const ItemId& item);
    // Forgets the last parse, so a new game (a test's world) logs what it reads again.
    static void ForgetReading();

    // The colours bought beyond those that come with every item, kept as the text "UnlockedColours":
    // comma-separated category:number:colour entries, read by the same parse as the items.
    static constexpr const char* kColourKey = "UnlockedColours";
    // How many colours an item of each wardrobe category comes in (its own among them; the palettes of
    // content/colours.json, which a test holds these to); the prince has none.
    static constexpr int kColourCounts[kCategoryCount] = {7, 7, 7, 7, 4, 7, 7, 0};
    static constexpr int kMostColours = 8;
    // The colours every item comes with: its own and the first made one.
    static constexpr int kOwnColours = 2;
    static std::optional<ColourId> ParseColourEntry(std::string_view text);
    struct ColourList {
        std::vector<ColourId> colours;
        std::array<std::array<std::bitset<kMostColours>, kMostItems>, kCategoryCount> has{};
        bool Has(const ColourId& colour) const;
    };
    static ColourList ParseColourList(std::string_view text, std::vector<std::string>* dropped = nullptr);
    static std::string FormatColours(const std::vector<ColourId>& colours);
    // The stored colours, parsed once for each text the store holds, as Read does for the items.
    static const ColourList& ReadColours(Engine& engine);
    // Whether the player may wear the colour: one of the two every item comes with, or one bought.
    static bool HasColour(Engine& engine, const ColourId& colour);
};

}  // namespace velmora
