/*
 * Finds what a player reads for an English text. Shown answers from the current catalogue's cache
 * and calls Lookup on a miss, which tries whole texts first and then templates. A template hit
 * yields the values behind its placeholders, which are put into the chosen plural form, inner
 * texts being looked up in turn. SetLanguage and UseCatalogue decide which catalogue current_
 * points at; loaded_ owns the catalogues, and a null current_ means English.
 */
#include "platform/text/translations.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>

namespace velmora {
namespace {
// Normalize returns "pt_BR" as a literal of its own, so that code must stay the same in both
// places.
constexpr LanguageInfo kLanguages[] = {
    {"en", "English", "en"},  {"es", "Español", "es"}, {"pt_BR", "Português (Brasil)", "pt-BR"},
    {"fr", "Français", "fr"}, {"de", "Deutsch", "de"}, {"ru", "Русский", "ru"},
    {"tr", "Türkçe", "tr"},
};

// A template's pieces: literal text, "{n}" (a whole number) and "{s}" (another text).
struct Piece {
    enum class Kind { Literal, Number, Inner } kind;
    std::string text;
};

// "{n} more coins needed" becomes a Number and the literal " more coins needed". Adjacent literal
// bytes are gathered into one piece.
std::vector<Piece> Split(std::string_view pattern) {
    std::vector<Piece> pieces;
    std::string literal;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const std::string_view rest = pattern.substr(i);
        if (rest.substr(0, 3) == "{n}" || rest.substr(0, 3) == "{s}") {
            if (!literal.empty()) pieces.push_back({Piece::Kind::Literal, std::move(literal)});
            // A moved-from string has no specified content, so it is emptied before more bytes are
            // added to it.
            literal.clear();
            pieces.push_back({rest[1] == 'n' ? Piece::Kind::Number : Piece::Kind::Inner, ""});
            // Together with the loop's own step this passes the three bytes of the placeholder.
            i += 2;
        } else {
            literal += pattern[i];
        }
    }
    if (!literal.empty()) pieces.push_back({Piece::Kind::Literal, std::move(literal)});
    return pieces;
}

bool HasPlaceholder(std::string_view s) {
    return s.find("{n}") != std::string_view::npos || s.find("{s}") != std::string_view::npos;
}

// Matches s against pieces[k...], filling in what the placeholders stand for; the shortest inner text that
// lets the rest match wins.
bool Match(const std::vector<Piece>& pieces, size_t k, std::string_view s, std::vector<std::string>& values) {
    // A match has to use up the whole text: bytes left after the last piece make the caller try
    // another split.
    if (k == pieces.size()) return s.empty();
    const Piece& p = pieces[k];
    if (p.kind == Piece::Kind::Literal) {
        // substr shortens itself at the end of s, so a text shorter than the literal compares
        // unequal instead of throwing.
        if (s.substr(0, p.text.size()) != p.text) return false;
        return Match(pieces, k + 1, s.substr(p.text.size()), values);
    }
    if (p.kind == Piece::Kind::Number) {
        // A minus may come first, then 1 to 12 digits taken in one go. The limit keeps the number
        // within int64_t when Lookup converts it; a 13th digit is left for the next piece.
        size_t n = (!s.empty() && s[0] == '-') ? 1 : 0;
        const size_t first = n;
        while (n < s.size() && std::isdigit(static_cast<unsigned char>(s[n])) && n - first < 12) ++n;
        if (n == first) return false;
        values.emplace_back(s.substr(0, n));
        if (Match(pieces, k + 1, s.substr(n), values)) return true;
        // A failed attempt takes back its value, so the caller's list is as it was before the next
        // attempt.
        values.pop_back();
        return false;
    }
    // Starts at one byte, so "{s}" does not match an empty text.
    for (size_t len = 1; len <= s.size(); ++len) {
        values.emplace_back(s.substr(0, len));
        if (Match(pieces, k + 1, s.substr(len), values)) return true;
        values.pop_back();
    }
    return false;
}

// Replaces each occurrence of key and does not search the inserted value again. The key must not
// be empty, or i would stop advancing.
std::string Replace(std::string_view pattern, std::string_view key, std::string_view value) {
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        if (pattern.substr(i, key.size()) == key) {
            out += value;
            i += key.size();
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

// Each "{s}" of the pattern replaced by the next of `values`; one without a value is left as it is.
std::string ReplaceInOrder(std::string_view pattern, const std::vector<std::string>& values) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < pattern.size();) {
        // An inserted value is not searched again, so a "{s}" inside it does not use up the next
        // value.
        if (next < values.size() && pattern.substr(i, 3) == "{s}") {
            out += values[next++];
            i += 3;
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

bool HasLetter(const std::string& s) {
    // Any byte of a multi-byte letter counts too: only digits, signs and spaces are left as they are.
    return std::any_of(s.begin(), s.end(), [](char c) {
        // isalpha needs a value in the unsigned char range; a plain char can be negative.
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x80 || std::isalpha(u);
    });
}
}  // namespace

// The templates point into entries, so entries must not grow or be replaced once the constructor
// has run.
struct Translations::Catalogue {
    PluralForms plural;
    std::unordered_map<std::string, std::string> exact;
    struct Template {
        std::vector<Piece> english;
        const PoEntry* entry;
    };
    std::vector<PoEntry> entries;
    std::vector<Template> templates;
    std::unordered_map<std::string, std::string> shown;  // what Lookup found, as labels ask every frame

    explicit Catalogue(PoFile file) : plural(file.plural), entries(std::move(file.entries)) {
        for (const PoEntry& e : entries) {
            if (!e.Translated()) continue;
            if (e.msgidPlural.empty() && !HasPlaceholder(e.msgid)) {
                // emplace keeps what is there: of two entries with the same msgid, the first wins.
                exact.emplace(e.msgid, e.msgstr[0]);
                continue;
            }
            // Singular and plural become two templates of one entry, so "1 coin" and "5 coins"
            // both lead to its list of plural forms.
            templates.push_back({Split(e.msgid), &e});
            if (!e.msgidPlural.empty()) templates.push_back({Split(e.msgidPlural), &e});
        }
    }
};

std::span<const LanguageInfo> Translations::Languages() {
    return kLanguages;
}

// Compares codes exactly, so "pt-BR" finds nothing until Normalize has made it "pt_BR". The
// pointer leads into the static table and stays valid.
const LanguageInfo* Translations::Find(std::string_view code) {
    for (const LanguageInfo& l : kLanguages)
        if (l.code == code) return &l;
    return nullptr;
}

std::string Translations::Normalize(std::string_view locale) {
    // "pt_BR.UTF-8@euro" -> "pt_BR"; "pt-br" -> "pt_BR"
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::string lang, region;
    size_t i = 0;
    for (; i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])); ++i)
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(locale[i])));
    if (i < locale.size() && (locale[i] == '_' || locale[i] == '-'))
        for (++i; i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])); ++i)
            region += static_cast<char>(std::toupper(static_cast<unsigned char>(locale[i])));
    // Has to come before the Find below, as the table has no plain "pt". "pt_PT" also ends here.
    if (lang == "pt") return "pt_BR";  // the one Portuguese the game speaks
    if (lang.empty() || lang == "c" || lang == "posix") return "";
    return Find(lang) ? lang : "";
}

std::string Translations::FromEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
    // The first one set decides, as for every program: LC_ALL=C means C even when LANG says German.
    for (const char* v : {lcAll, lcMessages, lang}) {
        // An empty variable counts as unset and the next one is asked.
        if (!v || !*v) continue;
        const std::string code = Normalize(v);
        return code.empty() ? kEnglish : code;
    }
    return kEnglish;
}

// Unlike FromEnvironment, this passes over languages the table lacks: "ja", "de-AT" gives "de".
std::string Translations::FromPreferred(std::span<const std::string> preferred) {
    for (const std::string& p : preferred)
        if (std::string code = Normalize(p); !code.empty()) return code;
    return kEnglish;
}

Translations::Translations(std::filesystem::path langDir) : langDir_(std::move(langDir)) {}
// Defined here because destroying the unique_ptrs in loaded_ needs the complete Catalogue, which
// the header only declares.
Translations::~Translations() = default;

// The members that make up the current language are changed after the catalogue is in hand, so
// each failure leaves language, catalogue and revision as they were.
bool Translations::SetLanguage(std::string_view code, std::string* error) {
    const LanguageInfo* info = Find(code);
    if (!info) {
        if (error) *error = "the game does not speak \"" + std::string(code) + "\"";
        return false;
    }
    if (info->code == language_) return true;
    if (info->code == kEnglish) {
        language_ = kEnglish;
        current_ = nullptr;
        ++revision_;
        return true;
    }
    // A catalogue read once stays in loaded_ with its cache, so switching back to it does not read
    // the file again.
    auto it = loaded_.find(std::string(info->code));
    if (it == loaded_.end()) {
        const std::filesystem::path file = langDir_ / (std::string(info->code) + ".po");
        std::ifstream in(file, std::ios::binary);
        // With an empty folder the path would be a bare "de.po" in the working directory, so that
        // case is refused even if such a file opens.
        if (langDir_.empty() || !in) {
            if (error) *error = "cannot read " + file.string();
            return false;
        }
        std::ostringstream text;
        text << in.rdbuf();
        try {
            // Parse runs before anything is inserted; when it throws, loaded_ has no entry for the
            // code and a later call reads the file again.
            it = loaded_
                     .emplace(std::string(info->code),
                              std::make_unique<Catalogue>(PoFile::Parse(text.str(), file.string())))
                     .first;
        } catch (const std::invalid_argument& e) {
            if (error) *error = e.what();
            return false;
        }
    }
    language_ = info->code;
    // The map holds pointers, so growing it does not move the catalogue that current_ points at.
    current_ = it->second.get();
    ++revision_;
    return true;
}

// Replaces a catalogue already held for the code, which also ends the references Shown gave out
// from it. The code is not checked against the language table.
void Translations::UseCatalogue(std::string_view code, PoFile catalogue) {
    auto& slot = loaded_[std::string(code)];
    slot = std::make_unique<Catalogue>(std::move(catalogue));
    language_ = code;
    current_ = slot.get();
    ++revision_;
}

// The result refers either to the argument or to the cache. A later call may empty the cache, so a
// caller that needs the text for longer must copy it.
const std::string& Translations::Shown(const std::string& english) {
    if (!current_ || english.empty() || !HasLetter(english)) return english;
    auto cached = current_->shown.find(english);
    if (cached != current_->shown.end()) return cached->second;
    std::optional<std::string> found = Lookup(english, 0);
    if (current_->shown.size() >= 4096) current_->shown.clear();  // texts that change every frame
    // A text without a translation is cached as its English, so the templates are not tried again
    // for it each frame.
    return current_->shown.emplace(english, found ? std::move(*found) : english).first->second;
}

// Templates are tried at depths 0 to 2, below that exact texts alone. A template that is just
// "{s}" matches any text and hands the same text on, so without the limit the recursion would not
// end.
std::optional<std::string> Translations::Lookup(const std::string& english, int depth) {
    if (auto it = current_->exact.find(english); it != current_->exact.end()) return it->second;
    if (depth > 2) return std::nullopt;
    std::vector<std::string> values;
    // Templates are tried in catalogue order and the first match decides.
    for (const Catalogue::Template& t : current_->templates) {
        values.clear();
        if (!Match(t.english, 0, english, values)) continue;
        const PoEntry& e = *t.entry;
        std::string number;
        std::vector<std::string> inners;
        size_t v = 0;
        // Match stored one value per placeholder in the order of the pieces, so v moves in step
        // with them.
        for (const Piece& p : t.english) {
            if (p.kind == Piece::Kind::Number) number = values[v++];
            if (p.kind == Piece::Kind::Inner) inners.push_back(values[v++]);
        }
        size_t form = 0;
        if (!e.msgidPlural.empty()) {
            int64_t n = 0;
            // The sign is skipped: "-3" takes the form for 3, while the shown number keeps its
            // minus.
            for (char c : number)
                if (std::isdigit(static_cast<unsigned char>(c))) n = n * 10 + (c - '0');
            form = static_cast<size_t>(current_->plural.FormFor(n));
            // The plural rule may name a form the entry lacks; form 2 with two translations
            // becomes 1, the last.
            if (form >= e.msgstr.size()) form = e.msgstr.size() - 1;
        }
        // Numbers go in before the inner texts, so a "{n}" inside an inner text is left alone.
        std::string out = Replace(e.msgstr[form], "{n}", number);
        // Each "{s}" of the translation takes the English's texts in their order, each shown translated.
        for (std::string& inner : inners)
            if (std::optional<std::string> innerShown = Lookup(inner, depth + 1))
                inner = std::move(*innerShown);
        return ReplaceInOrder(out, inners);
    }
    return std::nullopt;
}

// This is the English rule whatever language is shown. Lookup reads the number back out of the
// finished text to choose the translation's form.
std::string PlayerPlural(std::string_view one, std::string_view many, int64_t n) {
    return Replace(n == 1 ? one : many, "{n}", std::to_string(n));
}

std::string PlayerFormat(std::string_view pattern, std::string_view inner) {
    return Replace(pattern, "{s}", inner);
}

std::string PlayerFormat(std::string_view pattern, std::string_view first, std::string_view second) {
    return ReplaceInOrder(pattern, {std::string(first), std::string(second)});
}

}  // namespace velmora
