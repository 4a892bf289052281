#pragma once
// The one translation lookup: every text a player reads is keyed by its English text (a PO file's msgid),
// whether it comes from content or from code. Labels ask it for what they show, so the game's objects,
// its log lines and what it stores keep the English texts; only what is drawn (and read out) changes.
//
// Texts the code composes are composed in English from a template (PlayerPlural, PlayerFormat), and the
// lookup recognises them by the same template: "230 more coins needed" is the catalogue's
// "{n} more coins needed" with n = 230, shown in the language's plural form for 230; a "{s}" holds
// another catalogue text, itself shown translated.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/text/po_file.h"

namespace velmora {

struct LanguageInfo {
    std::string_view code;        // the PO file's name and the stored "Language" value: "pt_BR"
    std::string_view nativeName;  // the language named in itself: "Português (Brasil)"
    std::string_view tag;         // for a page's lang attribute: "pt-BR"
};

class Translations {
  public:
    static constexpr const char* kEnglish = "en";
    static constexpr const char* kLanguageKey = "Language";

    // The seven languages in the order the language list shows them, English first.
    static std::span<const LanguageInfo> Languages();
    static const LanguageInfo* Find(std::string_view code);
    // One of Languages()' codes for a locale or language name ("de_DE.UTF-8", "pt-BR", "PT", "tr"), or ""
    // for one the game does not speak.
    static std::string Normalize(std::string_view locale);
    // The system's language as POSIX reads it (LC_ALL, then LC_MESSAGES, then LANG), English when it is
    // none of the seven. The arguments are the variables' values or nullptr.
    static std::string FromEnvironment(const char* lcAll, const char* lcMessages, const char* lang);
    // The first of a browser's preferred languages that the game speaks.
    static std::string FromPreferred(std::span<const std::string> preferred);

    // The catalogues are read from langDir/<code>.po when a language is first chosen; an empty folder
    // leaves only English.
    explicit Translations(std::filesystem::path langDir = {});
    ~Translations();

    // Switches to a language; false (keeping the current one) for a code the game does not speak or a
    // catalogue that cannot be read, with the reason in *error.
    bool SetLanguage(std::string_view code, std::string* error = nullptr);
    // A catalogue given directly (tests, tools); it becomes the current language.
    void UseCatalogue(std::string_view code, PoFile catalogue);
    const std::string& language() const { return language_; }
    // Changes whenever the language does: what depends on the shown texts knows to look again.
    uint64_t revision() const { return revision_; }

    // What a player reads for an English text: the current language's translation, or the English when
    // the language is English or the catalogue has none.
    const std::string& Shown(const std::string& english);

  private:
    struct Catalogue;
    std::optional<std::string> Lookup(const std::string& english, int depth);

    std::filesystem::path langDir_;
    std::string language_ = kEnglish;
    uint64_t revision_ = 0;
    std::unordered_map<std::string, std::unique_ptr<Catalogue>> loaded_;
    Catalogue* current_ = nullptr;
};

// Marks an English text of the code as one a player reads, for the catalogue's extraction; it is the text.
constexpr const char* PlayerText(const char* english) {
    return english;
}
// An English text with a count: `one` for 1, `many` otherwise, "{n}" replaced by the number.
std::string PlayerPlural(std::string_view one, std::string_view many, int64_t n);
// An English text with another text in it: "{s}" replaced by `inner` (itself a catalogue text).
std::string PlayerFormat(std::string_view pattern, std::string_view inner);
// Two texts in it: the first "{s}" takes `first`, the second `second`; a translation keeps that order.
std::string PlayerFormat(std::string_view pattern, std::string_view first, std::string_view second);

}  // namespace velmora
