// What the screen reader is told: the focused control by its name in the player's language, the scene's
// title when it comes in, and messages as they appear or change, never a button's caption on its own.
#include "platform/ui/announcer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/text/translations.h"
#include "platform/ui/accessible_name.h"
#include "platform/ui/text.h"
#include "rewards/item_lock.h"
#include "support/test_world.h"

namespace velmora {
namespace {

// Reads a language's .po file from the game's own content folder, so the tests expect the wording
// the game ships: "ru" gives lang/ru.po. A file that cannot be opened raises no error here; the
// parser then gets an empty text.
PoFile ShippedCatalogue(const char* code) {
    std::ifstream in(std::filesystem::path(VELMORA_CONTENT_DIR) / "lang" / (std::string(code) + ".po"));
    std::stringstream text;
    text << in.rdbuf();
    return PoFile::Parse(text.str(), code);
}

struct Heard {
    std::vector<std::string> said, languages;
};

// Both callbacks keep a reference to heard, so it has to stay alive while the world runs frames.
// Call this before Load when the scene's title should be heard.
void Listen(testing::TestWorld& world, Heard& heard) {
    InstallAnnouncer(world.engine(),
                     {.say = [&](const std::string& t) { heard.said.push_back(t); },
                      .language = [&](const std::string& t) { heard.languages.push_back(t); }});
}

void PressKey(testing::TestWorld& world, Key key) {
    world.engine().input().PressKey(key);
    // The frame lets the key take effect, so callers can look at heard.said straight away.
    world.Frames(1);
}

TEST(Announcer, ReadsTheSceneTitleAndTheFocusInThePlayersLanguage) {
    testing::TestWorld world;
    // The language is chosen before the announcer is installed and the scene loads, so "ru" is the
    // one language it reports.
    world.engine().Require<Translations>().UseCatalogue("ru", ShippedCatalogue("ru"));
    Heard heard;
    Listen(world, heard);
    world.Load("GirlSelection");
    world.Frames(2);
    ASSERT_FALSE(heard.said.empty());
    // The title has to come first, so this checks front(); what follows it is left open here.
    EXPECT_EQ(heard.said.front(), "Выбери девочку");
    EXPECT_EQ(heard.languages, (std::vector<std::string>{"ru"}));
    world.Seconds(1.5f);  // the curtain opens
    PressKey(world, Key::Tab);
    EXPECT_EQ(heard.said.back(), "Главное меню");  // the home button, by its name
    PressKey(world, Key::Tab);
    EXPECT_EQ(heard.said.back(), "Следующая девочка");
    // Nothing new, nothing said.
    const size_t before = heard.said.size();
    // The focus stays put for 30 frames; an announcer that repeated it each frame would make the
    // list grow.
    world.Frames(30);
    EXPECT_EQ(heard.said.size(), before);
}

TEST(Announcer, ReadsAMessageAsItAppearsButNotTheCaptionsOfItsButtons) {
    testing::TestWorld world;
    Heard heard;
    Listen(world, heard);
    world.Load("DressUp");
    world.Frames(2);
    // Drops what was said while the scene loaded, so the count below is the pop-up's alone.
    heard.said.clear();
    Text& title =
        *world.At("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader").Get<Text>();
    Text& message =
        *world.At("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage")
             .Get<Text>();
    // Both texts are set before the pop-up is shown, so its first reading already has the final
    // words.
    title.SetText("Not saved");
    message.SetText("The game could not store this. Nothing has changed.");
    world.At("Canvas/PopUps/PopUpMessage").SetActive(true);
    world.Frames(2);
    // Title and message arrive as one string joined by ". ". A button's caption would add an entry
    // or lengthen this one.
    ASSERT_EQ(heard.said.size(), 1u);
    EXPECT_EQ(heard.said[0], "Not saved. The game could not store this. Nothing has changed.");
    // The same pop-up saying something else is read again.
    message.SetText(PlayerPlural("{n} more coin needed", "{n} more coins needed", 230));
    world.Frames(1);
    // Only the changed message is read, without the title again; 230 picks the plural form and
    // fills in {n}.
    EXPECT_EQ(heard.said.back(), "230 more coins needed");
}

TEST(Announcer, ALockedItemSaysItsPrice) {
    testing::TestWorld world;
    world.Load("DressUp");
    world.Frames(2);
    ControlNames names(VELMORA_CONTENT_DIR);
    const ItemLock* locked = nullptr;
    for (Scene* scene : world.engine().LoadedScenes())
        for (const auto& root : scene->roots()) {
            std::vector<GameObject*> stack{root.get()};
            // Once a lock is found no further object is examined, so the first match stays,
            // although the outer loops go on over the other roots.
            while (!stack.empty() && !locked) {
                GameObject* o = stack.back();
                stack.pop_back();
                if (const ItemLock* l = o->Get<ItemLock>(); l && !l->unlocked && l->category == "dress")
                    locked = l;
                for (const auto& child : o->children()) stack.push_back(child.get());
            }
        }
    ASSERT_NE(locked, nullptr);
    const AccessibleLabel* label = locked->gameObject().Get<AccessibleLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->label.empty());
    const std::string english = names.EnglishName(locked->gameObject());
    EXPECT_EQ(english, label->label + ", locked, " + std::to_string(locked->price) + " coins");
    Translations ru;
    ru.UseCatalogue("ru", ShippedCatalogue("ru"));
    // Without a Russian text for the label, the check below could pass on an English name.
    ASSERT_NE(ru.Shown(label->label), label->label);
    EXPECT_EQ(ru.Shown(english),
              ru.Shown(label->label) + ", закрыто, " + std::to_string(locked->price) + " монет");
}

}  // namespace
}  // namespace velmora
