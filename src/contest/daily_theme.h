#pragma once
// The contest's theme of the day. The themes come from content (content/themes.json, through the scene
// generators) in a fixed order, and the local date alone picks one: the same date gives every player the
// same theme, the next day the next one in the list. Nothing here draws from the game's random generator,
// so the leaderboard's draws stay exactly as they were.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/text/date_time.h"

namespace velmora {
class Engine;
template <class T>
class RecordBinder;

struct ThemeEntry {
    static constexpr const char* kTypeName = "ThemeEntry";
    static void BindRecord(RecordBinder<ThemeEntry>& b);
    std::string id;                 // stable, for the stored record of the player's best
    std::string name;               // what the player reads: "Garden party"
    std::string line;               // a short line under the name
    std::vector<std::string> tags;  // what the theme likes
};

// The position in a list of `count` themes for a local date (its time of day does not matter); 0 for an
// empty list.
size_t ThemeIndexFor(const DateTime& localDate, size_t count);

// Today's theme by the device's clock, or nothing when the list is empty.
const ThemeEntry* TodaysTheme(Engine& engine, const std::vector<ThemeEntry>& themes);

}  // namespace velmora
