// Every label of every scene and pop-up, in every language, drawn with the game's font: no text is cut,
// wraps out of its box or shrinks below a readable size. Labels whose text the code writes are checked
// with the texts the code writes there.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "backends/sdl/text_cache.h"
#include "contest/judges_cards.h"
#include "contest/theme_banner.h"
#include "platform/text/translations.h"
#include "platform/ui/text.h"
#include "rewards/random_unlock.h"
#include "support/test_world.h"

namespace velmora {
namespace {

// A label may shrink to fit (the title ribbons do), down to this share of its size and never below
// kReadablePixels on the 1080 x 1920 canvas.
constexpr float kShrinkFloor = 0.6f;
// The larger of the two limits decides: a 40 px label may shrink to 28, since its 60 percent would
// be 24, while a 60 px label may shrink only to 36.
constexpr int kReadablePixels = 28;

// A copy of what the check needs, taken from either text class, so that the same check serves
// both.
struct Label {
    std::string path;
    RectF box;  // at scale 1: a pop-up's label is checked as it stands open
    float fontSize;
    bool bold, wrap, bestFit;
};

// The scenes players see; the test and benchmark scenes are not among them.
const char* const kScenes[] = {"Intro",         "Splash",  "Main",         "LoadingTransition",
                               "GirlSelection", "DressUp", "BoySelection", "Contest"};

// Tells texts worth checking from bare numbers: "+300" has no letter. Bytes from 0x80 up belong to
// UTF-8 characters outside ASCII and count as letters. The cast is needed because isalpha is
// undefined for negative char values.
bool HasLetter(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x80 || std::isalpha(static_cast<unsigned char>(c));
    });
}

// Divides the world rectangle by the world scale to get the size the text is laid out in: 300 px
// wide at scale 0.5 gives 600.
Label LabelOf(const GameObject& o, float fontSize, bool bold, bool wrap, bool bestFit) {
    const RectTransform::World w = o.rect().ComputeWorld();
    // A closed pop-up may stand at scale 0, where dividing would give an infinite box, so 1 is
    // used instead. The absolute value keeps a mirrored label's width positive.
    const float sx = std::fabs(w.scale.x) > 1e-4f ? std::fabs(w.scale.x) : 1.f;
    const float sy = std::fabs(w.scale.y) > 1e-4f ? std::fabs(w.scale.y) : 1.f;
    return {o.Path(), {w.rect.x, w.rect.y, w.rect.w / sx, w.rect.h / sy}, fontSize, bold, wrap, bestFit};
}

// Goes depth first, each parent before its children, with the starting object included.
void WalkLabels(const GameObject& o, const std::function<void(const GameObject&)>& visit) {
    visit(o);
    for (const auto& child : o.children()) WalkLabels(*child, visit);
}

// What is wrong with the text in the label, or "".
std::string Problem(TextCache& font, const Label& l, const std::string& shown) {
    const int px = static_cast<int>(std::lround(l.fontSize));
    // Rounded down, so a part of a pixel never counts as room.
    const int w = static_cast<int>(std::floor(l.box.w)), h = static_cast<int>(std::floor(l.box.h));
    std::ostringstream why;
    // A word wider than the box is cut (or broken between its letters) whatever the label does.
    std::istringstream words(shown);
    // Splits at any white space, line breaks included. A text without words passes this loop and
    // goes on to the check of the whole.
    for (std::string word; words >> word;) {
        // The huge height leaves width as the only limit, and wrapping is off so that the word
        // cannot be broken to make it fit.
        const int fit = font.FittingSize(word, px, l.bold, w, 1 << 20, false);
        const int floor = std::max(kReadablePixels, static_cast<int>(std::ceil(px * kShrinkFloor)));
        // A label that shrinks fails only below the floor; one of fixed size fails as soon as its
        // word would need a smaller size at all.
        if (l.bestFit ? fit < floor : fit < px) {
            why << "the word \"" << word << "\" is wider than the box (" << w << " px)";
            return why.str();
        }
    }
    // Now the whole text, with the real height and the label's own wrapping: words that fit one by
    // one can still need too many lines.
    const int fit = font.FittingSize(shown, px, l.bold, w, h, l.wrap);
    if (!l.bestFit && fit < px) {
        why << (l.wrap ? "wraps out of its box " : "runs out of its box ") << w << " x " << h << " at " << px
            << " px";
        return why.str();
    }
    // Both limits apply here too: at 40 px a fit of 26 passes the 60 percent share but fails the
    // readable size.
    if (l.bestFit && (fit < px * kShrinkFloor || fit < kReadablePixels)) {
        why << "shrinks to " << fit << " px of " << px << " in its box " << w << " x " << h;
        return why.str();
    }
    return "";
}

// Texts the code writes into a label, with numbers and items as large as the game shows.
struct CodeWritten {
    // Must equal a name in kScenes, or the entry is skipped without a word.
    std::string scene;
    std::string path;
    std::vector<std::string> texts;
};

// These are copies of the game's texts, in English as the translations expect them. A text changed
// in the game has to be changed here too, or the old one goes on being checked.
std::vector<CodeWritten> CodeTexts() {
    const std::string message =
        "Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage";
    const std::string title = "Canvas/PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader";
    const std::vector<std::string> messages = {
        "The game could not store this. Nothing has changed.",
        "Every item of the wardrobe is unlocked already.",
        PlayerFormat("Your {s} is waiting in the wardrobe.", "new hairstyle"),
        PlayerFormat("Your {s} is waiting in the wardrobe.", "new trousers"),
        "Your look could not be saved.",
        "Picture is saved to your galery folder",
        "Galery folder could not be found."};
    const std::vector<std::string> titles = {"Not saved",    "All yours!",    "Unlocked!",        "Closet",
                                             "Save Picture", "PICTURE SAVED", "PICTURE NOT SAVED"};
    std::vector<CodeWritten> out;
    // The same pop-up path is looked up in each of these scenes, so every one gets the full set of
    // messages and titles.
    for (const char* scene : {"Main", "DressUp", "BoySelection"}) {
        out.push_back({scene, message, messages});
        out.push_back({scene, title, titles});
    }
    const std::vector<std::string> questions = {"Your closet is full.\nLet the oldest look go to make room?",
                                                "Let this look go\nfrom your closet?"};
    for (const char* scene : {"DressUp", "BoySelection"})
        out.push_back({scene, "Canvas/PopUps/PopUpClosetQuestion/AnimationHolder/Body/Question", questions});
    std::vector<std::string> missing;
    // 1 takes the singular pattern. Languages such as Russian use different plural forms for
    // numbers ending in 1, 4 and 9, so 21, 24 and 1999 bring out each of them.
    for (int n : {1, 21, 24, 1999})
        missing.push_back(PlayerPlural("{n} more coin needed", "{n} more coins needed", n));
    out.push_back({"DressUp", "Canvas/PopUpUnlock/AnimationHolder/Body/Message", missing});
    std::vector<std::string> prizes;
    // Every amount is crossed with every place, nine lines in all, so the longest pairing is among
    // them.
    for (int n : {100, 50, 25})
        for (const char* place : {"first", "second", "third"})
            prizes.push_back(PlayerPlural(std::string("+{n} coin for ") + place + " place!",
                                          std::string("+{n} coins for ") + place + " place!", n));
    // With a theme, the place's part and the theme's bonus (or none) in one line.
    for (const char* place : {"+100 for first place", "+50 for second place", "+25 for third place"}) {
        prizes.push_back(PlayerFormat("{s}, no theme bonus", place));
        for (int bonus : {10, 250}) {
            // Filled in two steps: the place goes in first and {n} stays for the plural call,
            // giving "+100 for first place, +250 for the theme!". The pattern is passed as both
            // singular and plural because no word in it depends on the number.
            const std::string themed = PlayerFormat("{s}, +{n} for the theme!", place);
            prizes.push_back(PlayerPlural(themed, themed, bonus));
        }
    }
    out.push_back({"Contest", "Canvas/PrizeLine/Text", prizes});
    std::vector<std::string> surprises = {PlayerPlural("+{n} coin", "+{n} coins", 300)};
    // Every caption the surprise can show: each category's, and each kind of bottom the names tell.
    for (const char* item : {"hair:0", "dress:0", "shirt:0", "pompom:0", "socks:0", "shoes:0", "bag:0"})
        surprises.push_back(RandomUnlock::Caption(item));
    for (const char* bottom : {"Blue jeans", "Pink pleated skirt", "Lilac shorts", "Mint trousers",
                               "Navy leggings", "Pink tutu", ""})
        surprises.push_back(RandomUnlock::Caption("pants:0", bottom));
    out.push_back({"Main", "Day6/Surprise/Text", surprises});
    return out;
}

// The judges' line names one thing the player wears, any of the words the contest knows.
std::vector<std::string> LovedLines(testing::TestWorld& world) {
    std::vector<std::string> lines;
    GameObject* judges = nullptr;
    for (Scene* s : world.engine().LoadedScenes())
        for (const auto& root : s->roots())
            WalkLabels(*root, [&](const GameObject& o) {
                // If several objects carry the class, the last one visited is used. The cast only
                // undoes the const that the walk adds.
                if (o.Get<JudgesCards>()) judges = const_cast<GameObject*>(&o);
            });
    // Without judges the list is empty, which the caller catches by asking for more than 50 lines.
    if (!judges) return lines;
    const JudgesCards& j = *judges->Get<JudgesCards>();
    for (const auto* words : {&j.HairWords, &j.DressWords, &j.ShirtWords, &j.PantsWords, &j.PamPamWords,
                              &j.SockWords, &j.ShoeWords})
        for (const std::string& w : *words)
            if (!w.empty()) lines.push_back(PlayerFormat("The judges loved your {s}!", w));
    return lines;
}

TEST(TextFit, EveryLabelFitsInEveryLanguage) {
    TextCache font(nullptr);
    ASSERT_TRUE(font.ok()) << font.error();
    const std::filesystem::path langDir = std::filesystem::path(VELMORA_CONTENT_DIR) / "lang";
    std::vector<std::string> problems;
    int checked = 0;
    const std::vector<CodeWritten> written = CodeTexts();
    for (const char* scene : kScenes) {
        // A new world for each scene, so a path lookup cannot find an object left from the scene
        // before.
        testing::TestWorld world;
        world.Load(scene);
        // The labels are read after two frames, so texts and boxes that components set in those
        // frames are the ones measured.
        world.Frames(2);
        // Gathered once in English and then checked in every language. One label can be listed
        // twice: with the text it holds now, and with the texts the code may write there.
        std::vector<std::pair<Label, std::vector<std::string>>> labels;
        for (Scene* s : world.engine().LoadedScenes())
            for (const auto& root : s->roots())
                WalkLabels(*root, [&](const GameObject& o) {
                    // An object that carries both text classes adds an entry for each.
                    if (const Text* t = o.Get<Text>())
                        labels.push_back({LabelOf(o, t->fontSize, t->bold, t->wrap, t->bestFit), {t->text}});
                    // A TextMesh is measured as bold, on one line and without shrinking, so any
                    // size below its own is a problem.
                    if (const TextMesh* t = o.Get<TextMesh>())
                        labels.push_back({LabelOf(o, t->fontSize, true, false, false), {t->text}});
                });
        for (const CodeWritten& w : written) {
            if (w.scene != scene) continue;
            GameObject* o = world.engine().FindAny(w.path);
            // A path that no longer exists stops the test; skipping it would leave its texts
            // unchecked.
            ASSERT_NE(o, nullptr) << scene << ": " << w.path;
            const Text* t = o->Get<Text>();
            ASSERT_NE(t, nullptr) << w.path;
            labels.push_back({LabelOf(*o, t->fontSize, t->bold, t->wrap, t->bestFit), w.texts});
        }
        if (std::string_view(scene) == "Contest") {
            const GameObject& line = world.At("Stage/PrincessHolder/LovedLine");
            const Text& t = *line.Get<Text>();
            labels.push_back({LabelOf(line, t.fontSize, t.bold, t.wrap, t.bestFit), LovedLines(world)});
            EXPECT_GT(labels.back().second.size(), 50u);
        }
        // Today's theme, whichever day it is: its title and its line.
        if (GameObject* o = world.engine().FindAny("Canvas/ThemeBanner"); o && o->Get<ThemeBanner>()) {
            const ThemeBanner& banner = *o->Get<ThemeBanner>();
            std::vector<std::string> titles, lines;
            // Goes through the whole list instead of the theme on show, so the result does not
            // change with the day the test runs.
            for (const ThemeEntry& theme : banner.Themes) {
                titles.push_back(PlayerFormat("Today's theme: {s}", theme.name));
                lines.push_back(theme.line);
            }
            for (const auto& [t, texts] :
                 {std::pair{banner.Title.get(), titles}, std::pair{banner.Line.get(), lines}}) {
                // The banner's title or line may be unset; the other is still checked.
                if (!t) continue;
                labels.push_back(
                    {LabelOf(t->gameObject(), t->fontSize, t->bold, t->wrap, t->bestFit), texts});
            }
        }
        for (const LanguageInfo& language : Translations::Languages()) {
            Translations translations(langDir);
            ASSERT_TRUE(translations.SetLanguage(language.code));
            for (const auto& [label, texts] : labels)
                for (const std::string& english : texts) {
                    // Texts without letters are neither measured nor counted.
                    if (!HasLetter(english)) continue;
                    const std::string& shown = translations.Shown(english);
                    ++checked;
                    // Problems are collected, not asserted one by one, so a single run lists every
                    // text that does not fit. Each text reports only its first problem.
                    if (std::string why = Problem(font, label, shown); !why.empty())
                        problems.push_back(std::string(scene) + " " + std::string(language.code) + " " +
                                           label.path + ": \"" + shown + "\" " + why);
                }
        }
    }
    // Guards against passing because nothing was found to check.
    EXPECT_GT(checked, 0);
    std::ostringstream all;
    for (const std::string& p : problems) all << "\n  " << p;
    EXPECT_TRUE(problems.empty()) << problems.size() << " labels do not fit:" << all.str();
}

}  // namespace
}  // namespace velmora
