#include "rewards/reward_time.h"

#include <stdexcept>

namespace velmora {

namespace {
// The stored text as it may appear in a log line: quoted, control characters escaped (a line break in a
// hand-edited file must not split the log's line), and cut short when long.
std::string Quoted(std::string_view text) {
    constexpr size_t kMaxShown = 80;
    std::string out = "\"";
    for (size_t i = 0; i < text.size() && i < kMaxShown; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
            static const char* hex = "0123456789abcdef";
            out += c == '"' ? "\\\"" : c == '\\' ? "\\\\" : std::string{'\\', 'x', hex[c >> 4], hex[c & 15]};
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > kMaxShown) out += "...";
    return out + "\"";
}
}  // namespace

DateTime ReadStoredTime(const Culture& culture, std::string_view key, const std::string& text) {
    if (auto t = culture.Parse(text)) return *t;
    throw std::runtime_error("the stored \"" + std::string(key) + "\" " + Quoted(text) +
                             " is not a date and time the " + culture.Name() + " culture reads");
}

}  // namespace velmora
