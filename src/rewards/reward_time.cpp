/*
 * Reads stored date text back into a time and writes date-times and cultures out as JSON text,
 * while refusing to set either from content.
 */
#include "rewards/reward_time.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/text/quote.h"

namespace velmora {

DateTime ReadStoredTime(const Culture& culture, std::string_view key, const std::string& text) {
    // Parse gives an empty result for text it cannot read, so a caller either gets a real time or
    // leaves by the exception.
    if (auto t = culture.Parse(text)) return *t;
    // Quoted and cut short: a hand-edited file must not split the log's line or flood it.
    throw std::runtime_error("the stored " + Quote(key) + " " + Quote(text) + " is not a date and time the " +
                             culture.Name() + " culture reads");
}

void Codec<DateTime>::Set(DateTime&, const nlohmann::json&, ContentContext& ctx) {
    ctx.Fail("a date-time is not set in content");
}
void Codec<DateTime>::Get(const DateTime& t, nlohmann::json& out) {
    out = t.ToIsoString();
}

void Codec<const Culture*>::Set(const Culture*&, const nlohmann::json&, ContentContext& ctx) {
    ctx.Fail("a culture is not set in content");
}
// A culture not fetched yet is a null pointer and is written as JSON null.
void Codec<const Culture*>::Get(const Culture* c, nlohmann::json& out) {
    out = c ? nlohmann::json(c->Name()) : nlohmann::json();
}

}  // namespace velmora
