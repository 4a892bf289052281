#pragma once
// UnlockedItems: which locked clothes (and the video prince) the player has unlocked, kept in the
// preference store as the text "UnlockedItems": a comma-separated list of category:number, for example
// "dress:14,shoes:9,prince:3". A number is the item's position in its wardrobe list (the prince's in the
// prince display), so the list means the same item in every scene.
#include <cstdint>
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

class UnlockedItems {
  public:
    static constexpr const char* kKey = "UnlockedItems";
    // The categories an entry may name: the wardrobe's seven, and the prince.
    static constexpr const char* kCategories[] = {"hair",   "dress", "shirt", "pants",
                                                  "pompom", "socks", "shoes", "prince"};
    static constexpr int kMaxNumber = 9999;

    // One entry, "category:number"; nothing when it is not one (unknown category, a number that is not
    // plain decimal digits or above kMaxNumber, spaces, anything more).
    static std::optional<ItemId> ParseEntry(std::string_view text);
    // The whole list: the entries that read well, in order and without repeats; the others go to
    // `dropped` when given. An empty text is an empty list.
    static std::vector<ItemId> Parse(std::string_view text, std::vector<std::string>* dropped = nullptr);
    static std::string Format(const std::vector<ItemId>& items);

    // The stored list; each dropped entry is logged with the key's name.
    static std::vector<ItemId> Read(Engine& engine);
    static bool IsUnlocked(Engine& engine, const ItemId& item);
    // Adds the item and stores and saves the list (dropped entries leave it then). False when it was
    // unlocked already (nothing is written).
    static bool Unlock(Engine& engine, const ItemId& item);

    // Counts the unlocks of this run, so the padlocks on screen know to look again.
    static inline uint64_t changes = 0;
};

}  // namespace velmora
