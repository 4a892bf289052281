#pragma once
// ThemeRecord: the player's best stars for each contest theme, kept in the preference store as the text
// "ThemeBestStars": comma-separated entries id:stars ("garden-party:5,rainy-day:3"), one per theme, in the
// order they were first judged. Main's badge counts the themes won with full stars.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {
class Engine;
class PreferenceStore;

class ThemeRecord {
  public:
    static constexpr const char* kKey = "ThemeBestStars";
    static constexpr int kFullStars = 5;

    struct Best {
        std::string id;
        int stars = 0;
        bool operator==(const Best&) const = default;
    };

    // The entries that read (an id of letters, digits and dashes, then ':' and one digit 0 to 5), each id
    // once (the first wins); the others go to `dropped` when given.
    static std::vector<Best> Parse(std::string_view text, std::vector<std::string>* dropped = nullptr);
    static std::string Format(const std::vector<Best>& record);

    // The stored record; entries that do not read are left out with a log line naming the key.
    static std::vector<Best> Read(Engine& engine);
    // Keeps `stars` for `id` when they beat the stored best, writing the key without saving the store: the
    // caller saves once for the whole of the player's action. Returns whether the best changed.
    static bool Keep(Engine& engine, const std::string& id, int stars);
    // The themes won with full stars.
    static int FullStarThemes(Engine& engine);
};

}  // namespace velmora
