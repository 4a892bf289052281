// The sound manager and the sound button: the stored switch across launches, the icon, the music across
// scene changes, silence while off, the screen kept awake.
#include <gtest/gtest.h>

#include <functional>

#include "platform/storage/preference_store.h"
#include "platform/ui/audio_source.h"
#include "platform/ui/image.h"
#include "shell/shell_world.h"
#include "shell/sound_manager.h"
#include "shell/sound_settings.h"

namespace velmora {
namespace {

using testing::LaunchToMain;
using testing::TestWorld;

constexpr const char* kSoundButton = "Canvas/MainMenu/SoundButton";

// Holds only the world and looks everything up afresh on each call, so one Launched stays usable
// across Relaunch and scene changes, when earlier references may be gone. The lookups are not
// checked for null: sound() needs a live manager, and button() and icon() need the main menu to be
// present, so call them after LaunchToMain.
struct Launched {
    TestWorld& world;
    SoundManager& sound() { return *SoundManager::Instance(world.engine()); }
    AudioSource& music() { return *sound().gameplayMusic; }
    SoundSettings& button() { return *world.At(kSoundButton).Get<SoundSettings>(); }
    std::string icon() {
        const SpriteAsset* s = world.At(std::string(kSoundButton) + "/Icon").Get<Image>()->sprite;
        return s ? s->name : "";
    }
};

// Opens a second store on the same file, so the answer is what has been written out, not what the
// running game holds in memory. A missing key gives -1, which differs from both stored states, 0
// and 1.
int SoundStoredOnDisk(TestWorld& world) {
    PreferenceStore onDisk(world.prefs->File(), *world.log_);
    return onDisk.GetInt(SoundManager::kSoundOnKey, -1);
}

TEST(Sound, TheSwitchIsStoredAndHoldsAcrossLaunches) {
    TestWorld world;
    Launched game{world};
    LaunchToMain(world);
    // First launch: no stored switch, the music plays, the icon is the content's sound-on sprite.
    EXPECT_FALSE(world.prefs->HasKey(SoundManager::kSoundOnKey));
    EXPECT_TRUE(game.music().isPlaying());
    EXPECT_EQ(game.icon(), "ui/icon_sound_on");

    game.button().SoundOnOff();
    EXPECT_FALSE(game.music().isPlaying());
    EXPECT_EQ(SoundManager::soundOn, 0);
    EXPECT_EQ(game.icon(), "ui/icon_sound_off");
    EXPECT_EQ(SoundStoredOnDisk(world), 0);  // saved at once

    world.Relaunch();
    LaunchToMain(world);
    EXPECT_EQ(SoundManager::soundOn, 0);
    EXPECT_FALSE(game.music().isPlaying());
    // A count of 0 is stronger than not playing: it also rules out music that was started in this
    // launch and then stopped.
    EXPECT_EQ(game.music().playCount(), 0);
    EXPECT_EQ(game.icon(), "ui/icon_sound_off");

    // Taken while the sound is still off. Turning it on must itself be heard as one click, so the
    // count goes up by exactly one.
    long long clicks = game.sound().buttonClick->playCount();
    game.button().SoundOnOff();
    EXPECT_EQ(SoundManager::soundOn, 1);
    EXPECT_EQ(game.sound().buttonClick->playCount(), clicks + 1);
    EXPECT_TRUE(game.music().isPlaying());
    EXPECT_EQ(game.icon(), "ui/icon_sound_on");
    EXPECT_EQ(SoundStoredOnDisk(world), 1);

    world.Relaunch();
    LaunchToMain(world);
    EXPECT_TRUE(game.music().isPlaying());
    EXPECT_EQ(game.icon(), "ui/icon_sound_on");
}

TEST(Sound, WhileOffNothingPlaysAndTheMusicStopDoesNothing) {
    TestWorld world;
    Launched game{world};
    LaunchToMain(world);
    SoundManager& s = game.sound();
    // Set directly rather than through the button, so the music already playing is left running.
    // The second half of the test depends on that.
    SoundManager::soundOn = 0;
    std::vector<long long> before;
    for (auto* src : {&s.buttonClick, &s.gameplayMusic, &s.changeCloath, &s.photoShutter,
                      &s.categorySelection, &s.specialOffer, &s.successful})
        before.push_back((*src)->playCount());
    // Each play call is made once with the switch at 0. The counts are compared rather than
    // isPlaying, because the music is playing anyway and a restart would otherwise go unnoticed.
    s.Play_ButtonClick();
    s.Play_GameplayMusic();
    s.Play_ChangeCloath();
    s.Play_PhotoShutter();
    s.Play_CategorySelection();
    s.Play_SpecialOffer();
    s.Play_Successful();
    size_t i = 0;
    // Must list the sources in the same order as the loop that filled the counts, since they are
    // matched by position through i.
    for (auto* src : {&s.buttonClick, &s.gameplayMusic, &s.changeCloath, &s.photoShutter,
                      &s.categorySelection, &s.specialOffer, &s.successful})
        EXPECT_EQ((*src)->playCount(), before[i++]);
    ASSERT_TRUE(game.music().isPlaying());  // it was playing when the switch changed behind its back
    // Stopping obeys the switch too: at 0 the call leaves the music running, at 1 it stops it.
    // Code that turns the sound off through this call therefore has to stop the music before it
    // clears the switch.
    s.Stop_GameplayMusic();
    EXPECT_TRUE(game.music().isPlaying());
    SoundManager::soundOn = 1;
    s.Stop_GameplayMusic();
    EXPECT_FALSE(game.music().isPlaying());
}

TEST(Sound, TheMusicPlaysOnAcrossSceneChangesAndStartsAgainInMain) {
    TestWorld world;
    Launched game{world};
    LaunchToMain(world);
    // The baseline for both scene changes: an equal count later means the same playback went on, a
    // higher one means it was started again. isPlaying alone could not tell these apart.
    long long starts = game.music().playCount();
    ASSERT_GE(starts, 1);
    testing::Menus(world).LoadSceneForward(1);
    ASSERT_TRUE(testing::RunUntilScene(world, "GirlSelection", 4));
    world.Seconds(1);
    EXPECT_TRUE(game.music().isPlaying());
    EXPECT_EQ(game.music().playCount(), starts);  // not restarted
    testing::Menus(world).LoadSceneBackward(0);
    ASSERT_TRUE(testing::RunUntilScene(world, "Main", 4));
    // RunUntilScene returns as soon as the scene is current, so two more frames give Main time to
    // ask for its music before the count is read.
    world.Frames(2);
    EXPECT_GT(game.music().playCount(), starts);  // from the beginning
    EXPECT_TRUE(game.music().isPlaying());
}

TEST(Sound, SevenSourcesWithClipsAndTheScreenKeptAwake) {
    TestWorld world;
    // Checked before anything is loaded, so that the same setting found after Intro is known to
    // come from the launch.
    EXPECT_NE(world.engine().screen().sleepTimeout, Screen::kNeverSleep);
    world.Load("Intro");
    world.Frames(1);
    EXPECT_EQ(world.engine().screen().sleepTimeout, Screen::kNeverSleep);
    SoundManager* s = SoundManager::Instance(world.engine());
    ASSERT_NE(s, nullptr);
    // The manager's object lives in the surviving scene, not in Intro, which is how it and its
    // music outlast scene changes.
    EXPECT_EQ(s->gameObject().scene(), &world.engine().SurvivingScene());
    EXPECT_EQ(s->gameObject().childCount(), 7u);
    for (auto* src : {&s->buttonClick, &s->gameplayMusic, &s->changeCloath, &s->photoShutter,
                      &s->categorySelection, &s->specialOffer, &s->successful}) {
        // Has to come first and end the test on failure, because the next lines dereference the
        // source.
        ASSERT_TRUE(*src);
        EXPECT_NE((*src)->clip, nullptr) << (*src)->gameObject().name();
        EXPECT_EQ((*src)->gameObject().parent(), &s->gameObject());
    }
    EXPECT_TRUE(s->gameplayMusic->loop);
}

TEST(Sound, MuteAndUnmuteEveryChild) {
    TestWorld world;
    world.Load("Intro");
    world.Frames(1);
    SoundManager& s = *SoundManager::Instance(world.engine());
    s.MuteAllSounds();
    // Get is used unchecked, so every child of the manager must carry an AudioSource. A child
    // added for another purpose would break this loop.
    for (auto& c : s.gameObject().children()) EXPECT_TRUE(c->Get<AudioSource>()->mute()) << c->name();
    s.UnmuteAllSounds();
    for (auto& c : s.gameObject().children()) EXPECT_FALSE(c->Get<AudioSource>()->mute()) << c->name();
}

TEST(Sound, InstanceFindsTheLiveManagerAgainAfterItsObjectIsGone) {
    TestWorld world;
    world.Load("Intro");
    world.Frames(1);
    SoundManager* first = SoundManager::Instance(world.engine());
    ASSERT_NE(first, nullptr);
    world.engine().Destroy(first->gameObject());
    world.Frames(1);
    // Instance must notice that its object has been destroyed and give null, not the old pointer.
    // From here on first must not be dereferenced.
    EXPECT_EQ(SoundManager::Instance(world.engine()), nullptr);
    world.Load("Intro");
    // Asked for without running a frame: the new manager has to be available as soon as Load
    // returns.
    SoundManager* second = SoundManager::Instance(world.engine());
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsAlive());
}

// A stored switch that is not 0 or 1 (an older build, an edited file) is read once as on or off, so that the
// icon and the sound always agree: any whole number but 0 is on, and a value of another type counts as no
// stored switch at all (on).
TEST(Sound, AnyStoredSwitchReadsAsOnOrOffAndTheIconAgreesWithTheSound) {
    struct Case {
        const char* name;
        std::function<void(PreferenceStore&)> store;
        bool on;
    } cases[] = {
        {"7", [](PreferenceStore& p) { p.SetInt(SoundManager::kSoundOnKey, 7); }, true},
        {"-1", [](PreferenceStore& p) { p.SetInt(SoundManager::kSoundOnKey, -1); }, true},
        {"0", [](PreferenceStore& p) { p.SetInt(SoundManager::kSoundOnKey, 0); }, false},
        {"text on", [](PreferenceStore& p) { p.SetString(SoundManager::kSoundOnKey, "on"); }, true},
        {"float 0", [](PreferenceStore& p) { p.SetFloat(SoundManager::kSoundOnKey, 0.f); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        Launched game{world};
        // Stored before the launch, because the switch is read while the game starts. A value
        // written later would not test that reading.
        c.store(*world.prefs);
        LaunchToMain(world);
        // The value is normalised, not just tested for truth. With 7 stored, soundOn must be 1;
        // the press below makes it 0, and 0 is what the file then holds. The float 0 also gives 1,
        // since its type counts and not its value.
        EXPECT_EQ(SoundManager::soundOn, c.on ? 1 : 0);
        EXPECT_EQ(game.icon(), c.on ? "ui/icon_sound_on" : "ui/icon_sound_off");
        EXPECT_EQ(game.music().isPlaying(), c.on);
        const long long clicks = game.sound().buttonClick->playCount();
        game.sound().Play_ButtonClick();
        EXPECT_EQ(game.sound().buttonClick->playCount(), clicks + (c.on ? 1 : 0));
        // One press turns it the other way, and the store holds a plain 0 or 1 from then on.
        game.button().SoundOnOff();
        EXPECT_EQ(SoundManager::soundOn, c.on ? 0 : 1);
        EXPECT_EQ(game.music().isPlaying(), !c.on);
        EXPECT_EQ(SoundStoredOnDisk(world), c.on ? 0 : 1);
    }
}

TEST(Sound, AStoredOffSwitchIsInForceBeforeMainAsksForTheMusic) {
    TestWorld world;
    world.prefs->SetInt(SoundManager::kSoundOnKey, 0);
    world.Load("Intro");
    // One frame of Intro is enough for the stored 0 to be in force, well before Main loads. Were
    // it read later, Main could start the music first, and the final count of 0 would fail even if
    // the music were stopped at once.
    world.Frames(1);
    EXPECT_EQ(SoundManager::soundOn, 0);
    ASSERT_TRUE(testing::RunUntilScene(world, "Main"));
    EXPECT_EQ(SoundManager::Instance(world.engine())->gameplayMusic->playCount(), 0);
}

}  // namespace
}  // namespace velmora
