/*
 * Picks a theme by counting whole days up to the local date and taking the remainder by the number
 * of themes, so the list repeats once it runs out.
 */
#include "contest/daily_theme.h"

#include "platform/object/class_registry.h"
#include "platform/object/engine.h"
#include "platform/os/clock.h"

namespace velmora {

void ThemeEntry::BindRecord(RecordBinder<ThemeEntry>& b) {
    b.Field("id", &ThemeEntry::id).Field("name", &ThemeEntry::name).Field("line", &ThemeEntry::line);
    b.Field("tags", &ThemeEntry::tags);
}

size_t ThemeIndexFor(const DateTime& localDate, size_t count) {
    if (count == 0) return 0;
    constexpr int64_t kDay = 86'400'000;
    // Days since 1 January of year 1: never negative, so the remainder is too.
    const auto day = static_cast<uint64_t>(localDate.MillisecondsSinceYearOne() / kDay);
    // With 5 themes, day 12 gives index 2 and day 15 starts again at 0.
    return static_cast<size_t>(day % count);
}

const ThemeEntry* TodaysTheme(Engine& engine, const std::vector<ThemeEntry>& themes) {
    // ThemeIndexFor answers 0 for an empty list too, so without this test the next line would
    // index past the end. The pointer returned points into the caller's vector and lasts only as
    // long as that element.
    if (themes.empty()) return nullptr;
    return &themes[ThemeIndexFor(engine.Require<Clock>().Now(), themes.size())];
}

}  // namespace velmora
