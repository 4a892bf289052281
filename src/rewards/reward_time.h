#pragma once
// What the daily reward, the countdown and the away time share: reading back a stored local time with the
// device's culture, and the date-time fields' form in dumps.
#include <string>
#include <string_view>

#include "platform/content/content_codec.h"
#include "platform/text/culture.h"
#include "platform/text/date_time.h"

namespace velmora {

// Reads a time this game stored as text in the culture's forms. A text the culture cannot read (the device's
// culture changed since it was written, or the file was edited) throws std::runtime_error naming the key,
// the text and the culture; the step that needed it ends there.
DateTime ReadStoredTime(const Culture& culture, std::string_view key, const std::string& text);

// Date-times and cultures are shown by dumps (ISO text, the culture's name); content cannot set them.
template <>
struct Codec<DateTime> {
    static std::string TypeName() { return "date-time"; }
    static void Set(DateTime&, const nlohmann::json&, ContentContext& ctx);
    static void Get(const DateTime& t, nlohmann::json& out);
};
template <>
struct Codec<const Culture*> {
    static std::string TypeName() { return "culture"; }
    static void Set(const Culture*&, const nlohmann::json&, ContentContext& ctx);
    static void Get(const Culture* c, nlohmann::json& out);
};

}  // namespace velmora
