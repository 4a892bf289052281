/*
 * Builds test names from free text in one pass, holding each separator back until another word
 * follows.
 */
#include "support/case_name.h"

#include <cctype>

namespace velmora::testing {

std::string CaseName(std::string_view text) {
    auto alnum = [&](size_t i) {
        return i < text.size() && std::isalnum(static_cast<unsigned char>(text[i]));
    };
    auto digit = [&](size_t i) {
        return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
    };
    std::string out;
    bool gap = false;
    // Writes the pending '_' only before a further word, so none can end up at either end.
    auto word = [&](std::string_view w) {
        if (gap && !out.empty()) out += '_';
        gap = false;
        out += w;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (alnum(i)) {
            word(text.substr(i, 1));
        } else if (text[i] == '-' && digit(i + 1) && (i == 0 || !alnum(i - 1))) {
            // A '-' after a letter or digit is only a separator: "-12" gives "minus_12", but "a-1"
            // gives "a_1".
            gap = true;
            word("minus");
            gap = true;
        } else {
            gap = true;
        }
    }
    if (!out.empty()) return out;
    if (text.empty()) return "Empty";
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) return "Symbols";
    return "Blank";
}

std::string CaseName(size_t index, std::string_view text) {
    return std::to_string(index) + "_" + CaseName(text);
}

}  // namespace velmora::testing
