/*
 * Reads PO text line by line into entries, then takes the language and plural rule from the entry
 * with an empty msgid. Keyword lines fill the current entry, and a line holding only a quoted
 * string is appended to whichever field was set last. An entry is closed by the next msgctxt or
 * msgid after its msgstr, or by the end of the text, not by a blank line. The header is read after
 * the loop, when its continuation lines have all been joined. Malformed input throws with the
 * given name and a line number.
 */
#include "platform/text/po_file.h"

#include <stdexcept>

namespace velmora {
namespace {
// The quoted string that starts at s[i] ('"'), unescaped.
std::string Unquote(std::string_view s, const std::string& where) {
    if (s.size() < 2 || s.front() != '"' || s.back() != '"')
        throw std::invalid_argument(where + ": a quoted string expected");
    std::string out;
    // Runs from after the opening quote to before the closing one.
    for (size_t i = 1; i + 1 < s.size(); ++i) {
        char c = s[i];
        if (c == '"') throw std::invalid_argument(where + ": a '\"' inside a string must be escaped");
        if (c != '\\') {
            out += c;
            continue;
        }
        // The only character left is the final quote, so the backslash escapes it and the string
        // has no end.
        if (i + 2 >= s.size()) throw std::invalid_argument(where + ": the string ends in a '\\'");
        switch (s[++i]) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                throw std::invalid_argument(where + ": unknown escape \\" + std::string(1, s[i]));
        }
    }
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The value of "Key: value" in the header's lines.
std::string HeaderField(const std::string& header, std::string_view key) {
    size_t at = 0;
    while (at < header.size()) {
        size_t end = header.find('\n', at);
        if (end == std::string::npos) end = header.size();
        std::string_view line(header.data() + at, end - at);
        // The colon must follow the key at once, so "Language" does not match a "Language-Team:"
        // line. The first match wins, and a missing field reads the same as an empty one.
        if (line.substr(0, key.size()) == key && line.size() > key.size() && line[key.size()] == ':')
            return std::string(Trim(line.substr(key.size() + 1)));
        at = end + 1;
    }
    return "";
}
}  // namespace

// One empty form is enough to make the entry untranslated. That includes gaps Parse() leaves when,
// say, msgstr[1] is given without msgstr[0].
bool PoEntry::Translated() const {
    if (fuzzy || msgstr.empty()) return false;
    for (const std::string& s : msgstr)
        if (s.empty()) return false;
    return true;
}

PoFile PoFile::Parse(std::string_view text, std::string_view name) {
    PoFile file;
    std::vector<PoEntry> entries;
    PoEntry current;
    bool open = false, pendingFuzzy = false;
    std::string* target = nullptr;  // the string a continuation line adds to
    int lineNo = 0;
    // Stores the open entry, if there is one, and starts afresh. The target is cleared because it
    // points into the entry that was just moved away.
    auto finish = [&] {
        if (open) entries.push_back(std::move(current));
        current = PoEntry{};
        open = false;
        target = nullptr;
    };
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = Trim(text.substr(at, end - at));
        // Moves on before the line is examined, so every continue below already points at the next
        // line.
        at = end + 1;
        ++lineNo;
        const std::string where = std::string(name) + ":" + std::to_string(lineNo);
        if (line.empty()) {
            target = nullptr;
            if (end == text.size()) break;
            continue;
        }
        if (line[0] == '#') {
            // The flag comes before its entry, so it is held until the next msgctxt or msgid opens
            // one. Obsolete lines start with '#' as well and end here unread.
            if (line.substr(0, 2) == "#," && line.find("fuzzy") != std::string_view::npos)
                pendingFuzzy = true;
            target = nullptr;
            continue;
        }
        if (line[0] == '"') {
            if (!target) throw std::invalid_argument(where + ": a string with no keyword before it");
            *target += Unquote(line, where);
            continue;
        }
        const size_t space = line.find_first_of(" \t");
        if (space == std::string_view::npos)
            throw std::invalid_argument(where + ": a keyword and a string expected");
        std::string_view keyword = line.substr(0, space);
        std::string value = Unquote(Trim(line.substr(space)), where);
        if (keyword == "msgctxt" || keyword == "msgid") {
            // Only an entry that already has a msgstr is closed. A msgid right after its msgctxt
            // therefore joins the same entry, whose line number is that of the msgctxt.
            if (open && !current.msgstr.empty()) finish();
            if (!open) {
                open = true;
                current.line = lineNo;
                current.fuzzy = pendingFuzzy;
                pendingFuzzy = false;
            }
            if (keyword == "msgctxt") {
                target = nullptr;  // contexts are not used by the game
                continue;
            }
            current.msgid = std::move(value);
            target = &current.msgid;
        } else if (keyword == "msgid_plural") {
            if (!open) throw std::invalid_argument(where + ": msgid_plural with no msgid");
            current.msgidPlural = std::move(value);
            target = &current.msgidPlural;
        } else if (keyword == "msgstr" || keyword.substr(0, 7) == "msgstr[") {
            if (!open) throw std::invalid_argument(where + ": msgstr with no msgid");
            size_t index = 0;
            if (keyword != "msgstr") {
                // Nine characters are "msgstr[", one digit and ']'. The digits 0 to 5 match the
                // limit of six forms in PluralForms::Parse.
                if (keyword.size() != 9 || keyword[8] != ']' || keyword[7] < '0' || keyword[7] > '5')
                    throw std::invalid_argument(where + ": msgstr[N] with N from 0 to 5 expected");
                index = static_cast<size_t>(keyword[7] - '0');
            }
            // Grows to fit the index, leaving skipped forms empty. The target is set only
            // afterwards, since growing may move the strings.
            if (current.msgstr.size() <= index) current.msgstr.resize(index + 1);
            current.msgstr[index] = std::move(value);
            target = &current.msgstr[index];
        } else {
            throw std::invalid_argument(where + ": unknown keyword " + std::string(keyword));
        }
        if (end == text.size()) break;
    }
    finish();
    for (PoEntry& e : entries) {
        // An entry with text is a translation; the header entry is used below and never reaches
        // file.entries.
        if (!e.msgid.empty()) {
            file.entries.push_back(std::move(e));
            continue;
        }
        const std::string header = e.msgstr.empty() ? "" : e.msgstr[0];
        file.language = HeaderField(header, "Language");
        const std::string rule = HeaderField(header, "Plural-Forms");
        // Without a rule, file.plural keeps the English one it was built with.
        if (!rule.empty()) {
            std::string error;
            std::optional<PluralForms> forms = PluralForms::Parse(rule, &error);
            // The line given is where the header entry starts, not that of the Plural-Forms field
            // itself.
            if (!forms)
                throw std::invalid_argument(std::string(name) + ":" + std::to_string(e.line) +
                                            ": Plural-Forms: " + error);
            file.plural = *forms;
        }
    }
    return file;
}

}  // namespace velmora
