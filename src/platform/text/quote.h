#pragma once
// Content quoted in error messages and log lines. A damaged or hostile file can hold a text of 200 MB or a
// value nested 100,000 levels deep; the message about it still shows at most about kQuotedChars
// characters of it, and making the message visits no more of the value than it shows.
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace velmora {

inline constexpr size_t kQuotedChars = 200;

// The text in double quotes, with quotes, backslashes and control characters escaped as JSON does. A
// longer text is cut after kQuotedChars bytes (never inside a UTF-8 character), followed by "…" and its
// whole length: "abc…" (209715200 bytes).
std::string Quote(std::string_view text);
// The same, cut after `maxBytes` bytes: names where a secret may have been pasted (a settings key).
std::string Quote(std::string_view text, size_t maxBytes);

// The value written as JSON and cut the same way; a text is quoted as above.
std::string QuoteJson(const nlohmann::json& value);

// Content shown without quotes (an object's name inside a place) or a message from a library that may
// hold content (a JSON parser's error quotes the token it stopped at): control characters escaped, cut
// after kQuotedChars bytes with "…".
std::string Clip(std::string_view text);

// The same for a place in a file built from many names (an object 256 levels down): its start and its end
// are kept, with "…" between them.
std::string ClipMiddle(std::string_view text);

}  // namespace velmora
