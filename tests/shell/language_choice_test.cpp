// Main's language list: it opens from its button and the back key closes it; a choice switches what the
// labels show at once, keeps their English texts, stores "Language" and closes the list.
#include "shell/language_choice.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/storage/preference_store.h"
#include "platform/text/translations.h"
#include "platform/ui/text.h"
#include "shell/menu.h"
#include "shell/menu_manager.h"
#include "shell/shell_world.h"

namespace velmora {
namespace {

using testing::TestWorld;

constexpr const char* kList = "Canvas/PopUps/PopUpLanguage";

void LoadCatalogue(TestWorld& world, const char* code) {
    std::ifstream in(std::filesystem::path(VELMORA_CONTENT_DIR) / "lang" / (std::string(code) + ".po"));
    std::stringstream text;
    text << in.rdbuf();
    Translations& t = world.engine().Require<Translations>();
    t.UseCatalogue(code, PoFile::Parse(text.str(), code));
    t.SetLanguage(Translations::kEnglish);  // known, not chosen yet
}

bool ListOpen(TestWorld& world) {
    GameObject& list = world.At(kList);
    return list.activeInHierarchy() && list.Get<Menu>()->IsOpen();
}

TEST(LanguageChoice, TheBackKeyClosesTheListAndNothingIsStored) {
    TestWorld world;
    testing::LaunchToMain(world);
    testing::Tap(world, "Canvas/MainMenu/LanguageButton");
    world.Seconds(0.5f);
    ASSERT_TRUE(ListOpen(world));
    EXPECT_EQ(MenuManager::popupType, LanguageChoice::kOpenState);
    world.engine().Step(1.f / 60, {}, true);
    world.Seconds(1.5f);
    EXPECT_FALSE(ListOpen(world));
    EXPECT_EQ(MenuManager::popupType, 1);
    EXPECT_FALSE(world.engine().quitHooksRan());
    EXPECT_FALSE(world.engine().Require<PreferenceStore>().HasKey(Translations::kLanguageKey));
}

TEST(LanguageChoice, AChoiceSwitchesEveryLabelAtOnceAndIsStored) {
    TestWorld world;
    LoadCatalogue(world, "de");
    testing::LaunchToMain(world);
    testing::Tap(world, "Canvas/MainMenu/LanguageButton");
    world.Seconds(0.5f);
    testing::Tap(world, std::string(kList) + "/AnimationHolder/Body/Language_de");
    world.Seconds(1.5f);
    EXPECT_FALSE(ListOpen(world));
    EXPECT_EQ(MenuManager::popupType, 1);
    Text& rate = *world.At("Canvas/MainMenu/RateButton/Caption").Get<Text>();
    EXPECT_EQ(rate.text, "Rate us");  // what the game compares and logs stays English
    EXPECT_EQ(rate.Shown(), "Bewerten");
    EXPECT_EQ(world.At("Canvas/MainMenu/LanguageButton/Caption").Get<Text>()->text, "DE");
    // Stored, and on the disk: the next launch starts in German.
    PreferenceStore reread(world.engine().Require<PreferenceStore>().File(), *world.log_);
    EXPECT_EQ(reread.GetString(Translations::kLanguageKey), "de");
}

}  // namespace
}  // namespace velmora
