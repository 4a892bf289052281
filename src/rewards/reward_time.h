#pragma once
// What the daily reward, the countdown and the away time share: reading back a stored local time with the
// device's culture, and the date-time fields' form in dumps.
#include <string>
#include <string_view>

#include "platform/content_codec.h"
#include "platform/culture.h"
#include "platform/date_time.h"

namespace velmora {

// Reads a time this game stored as text in the culture's forms. A text the culture cannot read (the device's
// culture changed since it was written, or the file was edited) throws std::runtime_error naming the key,
// the text and the culture; the step that needed it ends there.
DateTime ReadStoredTime(const Culture& culture, std::string_view key, const std::string& text);

// Date-times and cultures are shown by dumps (ISO text, the culture's name); content cannot set them.
template <>
struct Codec<DateTime> {
    static std::string TypeName() { return "date-time"; }
    static void Set(DateTime&, const nlohmann::json&, ContentContext& ctx) {
        ctx.Fail("a date-time is not set in content");
    }
    static nlohmann::json Get(const DateTime& t) { return t.ToIsoString(); }
};
template <>
struct Codec<const Culture*> {
    static std::string TypeName() { return "culture"; }
    static void Set(const Culture*&, const nlohmann::json&, ContentContext& ctx) {
        ctx.Fail("a culture is not set in content");
    }
    static nlohmann::json Get(const Culture* c) { return c ? nlohmann::json(c->Name()) : nlohmann::json(); }
};

}  // namespace velmora
