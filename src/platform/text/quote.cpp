#include "platform/text/quote.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace velmora {

namespace {

// At most `limit` bytes of the text, backed off so that no UTF-8 character is split.
size_t CutAt(std::string_view text, size_t limit) {
    if (text.size() <= limit) return text.size();
    size_t n = limit;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return n;
}

// Control characters are always escaped, so content cannot start a line of its own in a log.
void AppendEscaped(std::string& out, std::string_view text, bool quoted = true) {
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (quoted && c == '"')
            out += "\\\"";
        else if (quoted && c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else if (c < 0x20 || c == 0x7f) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", c);
            out += code;
        } else {
            out += ch;
        }
    }
}

// Writes a JSON value until the output holds about `limit` bytes. Every level writes at least one
// character, so however deep the value, no more than `limit` levels are entered.
class BoundedWriter {
  public:
    BoundedWriter(std::string& out, size_t limit) : out_(out), limit_(limit) {}

    // False once the output was cut.
    bool Write(const nlohmann::json& v) {
        if (out_.size() >= limit_) return false;
        switch (v.type()) {
            case nlohmann::json::value_t::object: {
                out_ += '{';
                bool first = true;
                for (auto it = v.begin(); it != v.end(); ++it) {
                    if (!first) out_ += ", ";
                    first = false;
                    if (!Text(it.key())) return false;
                    out_ += ": ";
                    if (!Write(it.value())) return false;
                }
                out_ += '}';
                return true;
            }
            case nlohmann::json::value_t::array: {
                out_ += '[';
                bool first = true;
                for (const auto& e : v) {
                    if (!first) out_ += ", ";
                    first = false;
                    if (!Write(e)) return false;
                }
                out_ += ']';
                return true;
            }
            case nlohmann::json::value_t::string:
                return Text(v.get_ref<const std::string&>());
            default:
                out_ += v.dump();  // a number, true, false or null: short
                return true;
        }
    }

  private:
    bool Text(std::string_view text) {
        const size_t room = out_.size() < limit_ ? limit_ - out_.size() : 0;
        const size_t n = CutAt(text, room);
        out_ += '"';
        AppendEscaped(out_, text.substr(0, n));
        if (n < text.size()) return false;
        out_ += '"';
        return true;
    }

    std::string& out_;
    size_t limit_;
};

}  // namespace

std::string Quote(std::string_view text) {
    return Quote(text, kQuotedChars);
}

std::string Quote(std::string_view text, size_t maxBytes) {
    const size_t n = CutAt(text, maxBytes);
    std::string out = "\"";
    AppendEscaped(out, text.substr(0, n));
    if (n < text.size()) return out + "…\" (" + std::to_string(text.size()) + " bytes)";
    return out + '"';
}

std::string QuoteJson(const nlohmann::json& value) {
    if (value.is_string()) return Quote(value.get_ref<const std::string&>());
    std::string out;
    BoundedWriter writer(out, kQuotedChars);
    if (!writer.Write(value)) out += "… (cut)";
    return out;
}

std::string Clip(std::string_view text) {
    const size_t n = CutAt(text, kQuotedChars);
    std::string out;
    AppendEscaped(out, text.substr(0, n), false);
    if (n < text.size()) out += "…";
    return out;
}

std::string ClipMiddle(std::string_view text) {
    if (text.size() <= kQuotedChars) return Clip(text);
    const size_t head = CutAt(text, kQuotedChars / 2);
    // The end starts after a whole character: skip continuation bytes forwards.
    size_t tail = text.size() - kQuotedChars / 2;
    while (tail < text.size() && (static_cast<unsigned char>(text[tail]) & 0xC0) == 0x80) ++tail;
    std::string out;
    AppendEscaped(out, text.substr(0, head), false);
    out += "…";
    AppendEscaped(out, text.substr(tail), false);
    return out;
}

}  // namespace velmora
