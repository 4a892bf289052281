// The translation lookup: plural rules, the PO reader, the lookup of plain and composed texts, the game's
// own catalogues, and how a language is chosen.
#include "platform/text/translations.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/driver_run.h"
#include "support/temp_dir.h"

namespace velmora {
namespace {

// Form 0 is for numbers ending in 1 except 11, form 1 for endings 2 to 4 except 12 to 14, and form
// 2 for the rest. The n%100 tests make the exceptions: 24 has remainder 24, which is at least 20,
// and gets form 1, while 14 is neither below 10 nor at least 20 and falls through to form 2.
constexpr const char* kRussianRule =
    "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);";

TEST(PluralForms, PicksEachLanguagesForm) {
    struct Case {
        const char* rule;
        int64_t n;
        int form;
    };
    // The two-form rules differ at zero: "n > 1" gives 0 the singular form 0, "n != 1" gives it
    // form 1. In the last rows, 7 is cut down to form 1, the highest of two, and both the quotient
    // and the remainder by zero count as 0.
    const Case cases[] = {
        {kRussianRule, 1, 0},
        {kRussianRule, 21, 0},
        {kRussianRule, 11, 2},
        {kRussianRule, 3, 1},
        {kRussianRule, 24, 1},
        {kRussianRule, 14, 2},
        {kRussianRule, 230, 2},
        {kRussianRule, 0, 2},
        {"nplurals=2; plural=(n > 1);", 0, 0},
        {"nplurals=2; plural=(n > 1);", 2, 1},
        {"nplurals=2; plural=(n != 1);", 0, 1},
        {"nplurals=2; plural=(n != 1);", 1, 0},
        {"nplurals=1; plural=0;", 5, 0},
        // A rule that answers past its forms gets the last one; dividing by zero is no crash.
        {"nplurals=2; plural=n;", 7, 1},
        {"nplurals=2; plural=n/0 + n%0;", 3, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        std::optional<PluralForms> forms = PluralForms::Parse(c.rule, &error);
        // Must stop the test on failure, because the next line dereferences the result.
        ASSERT_TRUE(forms) << c.rule << ": " << error;
        EXPECT_EQ(forms->FormFor(c.n), c.form) << c.rule << " n=" << c.n;
    }
}

TEST(PluralForms, RefusesRulesThatDoNotRead) {
    // Balanced brackets around a plain n, so the rule is refused for its 500 levels and not for
    // its grammar.
    const std::string deep =
        "nplurals=2; plural=" + std::string(500, '(') + "n" + std::string(500, ')') + ";";
    // "plural=n" is a valid expression, so the first rule fails for its missing count and the one
    // with nplurals=9 for a count that is too high. The others break off or carry a stray token.
    for (const std::string& rule :
         {std::string("plural=n;"), std::string("nplurals=2; plural=(n != 1;"),
          std::string("nplurals=2; plural=n ? 1;"), std::string("nplurals=9; plural=n;"),
          std::string("nplurals=2; plural=n x 1;"), deep}) {
        std::string error;
        EXPECT_FALSE(PluralForms::Parse(rule, &error)) << rule.substr(0, 60);
        EXPECT_FALSE(error.empty());
    }
}

TEST(PoFile, ReadsHeaderEntriesPluralsAndContinuations) {
    // In a raw string the \n and \" stay as two characters each, so it is the reader that has to
    // resolve them. The entry with the empty msgid is the header: its text supplies the language
    // and the plural rule.
    const PoFile po = PoFile::Parse(R"(# a comment
msgid ""
msgstr ""
"Language: ru\n"
"Plural-Forms: nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\n"

#: content/scenes/Main.json
msgid "Back to the "
"main menu?"
msgstr "Вернуться в \"меню\"?"

msgid "Two\nlines"
msgstr ""
"Две\n"
"строки"

#, fuzzy
msgid "Shop"
msgstr "Магазин"

msgid "{n} coin"
msgid_plural "{n} coins"
msgstr[0] "{n} монета"
msgstr[1] "{n} монеты"
msgstr[2] "{n} монет"

#~ msgid "Old"
#~ msgstr "Старое"
)");
    EXPECT_EQ(po.language, "ru");
    EXPECT_EQ(po.plural.count(), 3);
    // The header and the "#~" entry are not counted. The fuzzy one is kept, but does not pass as
    // translated.
    ASSERT_EQ(po.entries.size(), 4u);
    EXPECT_EQ(po.entries[0].msgid, "Back to the main menu?");
    EXPECT_EQ(po.entries[0].msgstr[0], "Вернуться в \"меню\"?");
    EXPECT_EQ(po.entries[1].msgid, "Two\nlines");
    EXPECT_EQ(po.entries[1].msgstr[0], "Две\nстроки");
    EXPECT_FALSE(po.entries[2].Translated());  // fuzzy
    EXPECT_EQ(po.entries[3].msgidPlural, "{n} coins");
    EXPECT_EQ(po.entries[3].msgstr.size(), 3u);
}

TEST(PoFile, NamesTheLineOfWhatItCannotRead) {
    // Each text is paired with the place its error must name, file and line, counted from 1. The
    // faults are an unclosed quote, a plural index out of range, a string with no keyword before
    // it, an unknown escape and an unknown keyword.
    const std::pair<const char*, const char*> cases[] = {
        {"msgid \"a\"\nmsgstr \"b\n", "x.po:2"},
        {"msgid \"a\"\nmsgstr[9] \"b\"\n", "x.po:2"},
        {"\"orphan\"\n", "x.po:1"},
        {"msgid \"a\"\nmsgstr \"\\q\"\n", "x.po:2"},
        {"msgid \"a\"\nmsgtxt \"b\"\n", "x.po:2"},
    };
    for (const auto& [text, where] : cases) {
        // Caught by hand because the message matters as well as the type. If nothing is thrown,
        // the failure line after the call reports it.
        try {
            PoFile::Parse(text, "x.po");
            ADD_FAILURE() << "read " << text;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << e.what();
        }
    }
}

// The raw string is split to insert kRussianRule, so the rule has a single definition. The \n that
// opens the second piece is still an escape within the quoted header line. The last entry has an
// empty msgstr and stands for a text nobody has translated yet.
PoFile Russian() {
    return PoFile::Parse(std::string(R"(msgid ""
msgstr ""
"Language: ru\n"
"Plural-Forms: )") + kRussianRule +
                         R"(\n"

msgid "Shop"
msgstr "Магазин"

msgid "{n} more coin needed"
msgid_plural "{n} more coins needed"
msgstr[0] "Не хватает {n} монеты"
msgstr[1] "Не хватает {n} монет"
msgstr[2] "Не хватает {n} монет"

msgid "The judges loved your {s}!"
msgstr "Жюри в восторге: {s}!"

msgid "pink hair"
msgstr "розовые волосы"

msgid "{s} in {s}"
msgstr "{s}, цвет: {s}"

msgid "Pink tutu"
msgstr "Розовая пачка"

msgid "Mint"
msgstr "Мята"

msgid "Untranslated"
msgstr ""
)");
}

TEST(Translations, ShowsPlainAndComposedTextsInTheLanguage) {
    Translations t;
    t.UseCatalogue("ru", Russian());
    // Shown receives the finished English string and must find its way back to the entry and the
    // filled-in values. With 1 the rule picks form 0, with 230 form 2 and with 3 form 1, whose
    // wording here equals form 2. "more coins needed" is only the tail of an entry and must not
    // match it.
    const std::pair<std::string, std::string> cases[] = {
        {"Shop", "Магазин"},
        {PlayerPlural("{n} more coin needed", "{n} more coins needed", 1), "Не хватает 1 монеты"},
        {PlayerPlural("{n} more coin needed", "{n} more coins needed", 230), "Не хватает 230 монет"},
        {PlayerPlural("{n} more coin needed", "{n} more coins needed", 3), "Не хватает 3 монет"},
        {PlayerFormat("The judges loved your {s}!", "pink hair"), "Жюри в восторге: розовые волосы!"},
        // An inner text with no entry is shown as it is, inside the translated sentence.
        {PlayerFormat("The judges loved your {s}!", "hat"), "Жюри в восторге: hat!"},
        // Two texts in one: each takes its place in order, each translated.
        {PlayerFormat("{s} in {s}", "Pink tutu", "Mint"), "Розовая пачка, цвет: Мята"},
        // No entry, no translation yet, no letters: the text as the game has it.
        {"Untranslated", "Untranslated"},
        {"Nobody knows this", "Nobody knows this"},
        {"+230", "+230"},
        {"more coins needed", "more coins needed"},
    };
    for (const auto& [english, shown] : cases) EXPECT_EQ(t.Shown(english), shown) << english;
}

TEST(Translations, EnglishIsTheGamesOwnTextAndAnUnknownLanguageChangesNothing) {
    Translations t;
    t.UseCatalogue("ru", Russian());
    // Neither refusal below may move this number or the language in use.
    const uint64_t before = t.revision();
    std::string error;
    EXPECT_FALSE(t.SetLanguage("xx", &error));
    EXPECT_EQ(t.language(), "ru");
    EXPECT_NE(error.find("xx"), std::string::npos);
    EXPECT_FALSE(t.SetLanguage("de", &error));  // no folder to read it from
    EXPECT_EQ(t.language(), "ru");
    EXPECT_EQ(t.revision(), before);
    // Works without a folder, unlike "de" above: English needs no catalogue.
    ASSERT_TRUE(t.SetLanguage("en"));
    const std::string shop = "Shop";
    // Compares addresses, not contents: in English, Shown returns a reference to its own argument.
    // A caller must therefore keep the string alive as long as the result is used, which is why
    // this one has a name.
    EXPECT_EQ(&t.Shown(shop), &shop);
    EXPECT_GT(t.revision(), before);
}

TEST(Translations, ReadsTheLanguageFromTheSystem) {
    // A null pointer stands for a variable that is not set.
    struct Case {
        const char *all, *messages, *lang;
        const char* code;
    };
    // The first argument outranks the second, and the second the third: "C" in first place means
    // English although the third says German. Encoding, region and "@" suffix are dropped, but
    // Portuguese comes out as pt_BR even from pt_PT. A language the game lacks, such as Japanese,
    // falls back to English.
    const Case cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", "de"}, {nullptr, "pt_BR.UTF-8", "de_DE.UTF-8", "pt_BR"},
        {"C", nullptr, "de_DE.UTF-8", "en"},     {nullptr, nullptr, "pt_PT.UTF-8", "pt_BR"},
        {nullptr, nullptr, "ja_JP.UTF-8", "en"}, {nullptr, nullptr, nullptr, "en"},
        {"", "", "tr_TR@latin", "tr"},           {nullptr, nullptr, "ru", "ru"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Translations::FromEnvironment(c.all, c.messages, c.lang), c.code)
            << (c.lang ? c.lang : "-");
    const std::array<std::string, 3> browser = {"ja", "fr-CA", "de"};
    // The first preference the game can serve wins: "ja" is passed over, "fr-CA" matches as "fr",
    // and "de" is not needed.
    EXPECT_EQ(Translations::FromPreferred(browser), "fr");
    // Letter case and the dash of browser tags are brought to the form the catalogues use.
    EXPECT_EQ(Translations::Normalize("PT-br"), "pt_BR");
}

// The shipped catalogues: each reads, says its own language, and translates every text of the template.
TEST(Translations, EveryShippedCatalogueReadsAndTranslatesTheTemplate) {
    const std::filesystem::path dir = std::filesystem::path(VELMORA_CONTENT_DIR) / "lang";
    std::ifstream in(dir / "velmora.pot");
    std::stringstream text;
    text << in.rdbuf();
    const PoFile pot = PoFile::Parse(text.str(), "velmora.pot");
    // A template that could not be opened gives an empty text; without this check the loops below
    // would then pass with nothing tested.
    ASSERT_FALSE(pot.entries.empty());
    for (const LanguageInfo& l : Translations::Languages()) {
        Translations t(dir);
        std::string error;
        ASSERT_TRUE(t.SetLanguage(l.code, &error)) << error;
        for (const PoEntry& e : pot.entries) {
            // A number stands in every "{n}", with or without plural forms.
            const std::string english =
                PlayerPlural(e.msgid, e.msgidPlural.empty() ? e.msgid : e.msgidPlural, 5);
            // Sentences with "{s}" need an inner text, which the template cannot supply, so they
            // are left out here.
            if (english.find("{s}") != std::string::npos) continue;
            const std::string& shown = t.Shown(english);
            if (l.code == std::string_view("en")) {
                EXPECT_EQ(shown, english);
            } else if (english.size() > 8) {  // short words ("Closet", "Message") may be the same
                EXPECT_NE(shown, english) << l.code << ": " << english;
            }
            // A brace that survives is a placeholder the translation did not get filled.
            EXPECT_EQ(shown.find('{'), std::string::npos) << l.code << ": " << shown;
        }
    }
}

// Texts of the code that stand side by side in a list are each their own entry, not one text's singular
// and plural: each place of the contest reads as its own place, with the theme's bonus after it.
TEST(Translations, EachPlaceOfThePrizeLineReadsAsItsOwnPlaceInEveryLanguage) {
    const std::filesystem::path dir = std::filesystem::path(VELMORA_CONTENT_DIR) / "lang";
    const char* const places[] = {"+50 for first place", "+50 for second place", "+50 for third place"};
    for (const LanguageInfo& l : Translations::Languages()) {
        // The checks below look for leftover English, so English itself has to be skipped.
        if (l.code == std::string_view(Translations::kEnglish)) continue;
        Translations t(dir);
        ASSERT_TRUE(t.SetLanguage(l.code));
        std::vector<std::string> shown;
        for (const char* place : places) {
            // PlayerFormat fills only the "{s}", and PlayerPlural then puts 10 in for "{n}". The
            // first line becomes "+50 for first place, +10 for the theme!". It has a single
            // wording, hence the same text as singular and plural.
            const std::string line = PlayerFormat("{s}, +{n} for the theme!", place);
            shown.push_back(t.Shown(PlayerPlural(line, line, 10)));
            EXPECT_NE(shown.back().find("50"), std::string::npos) << l.code << ": " << shown.back();
            EXPECT_NE(shown.back().find("10"), std::string::npos) << l.code << ": " << shown.back();
            // Both halves of the English line contain " for ", so finding it means that at least
            // one half stayed untranslated.
            EXPECT_EQ(shown.back().find(" for "), std::string::npos) << l.code << ": " << shown.back();
        }
        // All three pairs are compared, since the first and third could still agree when both
        // differ from the second.
        EXPECT_NE(shown[0], shown[1]) << l.code;
        EXPECT_NE(shown[1], shown[2]) << l.code;
        EXPECT_NE(shown[0], shown[2]) << l.code;
    }
}

// Headless runs are English whatever the system says; --lang holds for its run only; the player's choice
// is stored under "Language" and the next launch starts in it.
TEST(Translations, AHeadlessRunIsEnglishUnlessToldAndTheChoiceIsKept) {
    testing::TempDir dir;
    const char* old = std::getenv("LANG");
    // Copied before setenv, which may invalidate the pointer from getenv. Afterwards the pointer
    // serves only to tell whether the variable was set at all.
    const std::string saved = old ? old : "";
    setenv("LANG", "de_DE.UTF-8", 1);
    const std::string script =
        "until-scene Main\n"
        "dump Canvas/PopUps/PopUpLanguage/AnimationHolder/Body/HeaderHolder/TextHeader Text\n"
        "dump Canvas/MainMenu/LanguageButton/Caption Text\n";
    // The four runs share one folder and their order matters. The last has no --lang, so its
    // French can only come from the choice stored by the third.
    testing::DriverResult english = testing::RunDriver(script, dir.path());
    testing::DriverResult russian = testing::RunDriver(script, dir.path(), {"--lang", "ru"});
    testing::DriverResult chosen = testing::RunDriver(
        "until-scene Main\ncall Canvas/MainMenu/LanguageButton LanguageChoice Choose fr\nprefs\n",
        dir.path());
    testing::DriverResult after = testing::RunDriver(script, dir.path());
    // Restored before the first ASSERT, which would leave the test early and let later tests run
    // with a German system.
    if (old)
        setenv("LANG", saved.c_str(), 1);
    else
        unsetenv("LANG");
    // The script dumps two objects, and the caption is the second, at index 1. A run that printed
    // less makes at() throw instead of reading past the end.
    auto caption = [](const testing::DriverResult& r) {
        return r.json.at(1)["components"][0]["fields"]["text"].get<std::string>();
    };
    ASSERT_EQ(english.exitCode, 0) << english.err;
    EXPECT_EQ(caption(english), "EN");
    // The label keeps its English text; only what is drawn is Russian.
    EXPECT_EQ(russian.json.at(0)["components"][0]["fields"]["text"], "Language");
    EXPECT_EQ(caption(russian), "RU");
    ASSERT_EQ(chosen.exitCode, 0) << chosen.err;
    EXPECT_EQ(chosen.json.at(0)["Language"], nlohmann::json({{"string", "fr"}}));
    EXPECT_EQ(caption(after), "FR");
}

}  // namespace
}  // namespace velmora
