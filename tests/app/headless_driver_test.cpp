// The headless driver on the smoke scene: each command's effect, its JSON output, and its exit statuses.
#include "app/headless_driver.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/app.h"
#include "platform/audio_device.h"
#include "platform/engine.h"
#include "platform/renderer.h"
#include "platform/texture.h"
#include "support/driver_run.h"
#include "support/test_world.h"

namespace velmora {
namespace {

using testing::RunDriver;
using testing::TempDir;

TEST(ScriptLine, SplitsWordsQuotesAndComments) {
    struct Case {
        std::string line;
        std::vector<std::string> words;
    } cases[] = {
        {"frames 10", {"frames", "10"}},
        {"  call A/B Text SetText \"two words\"  # note", {"call", "A/B", "Text", "SetText", "two words"}},
        {"call A Text SetText \"\"", {"call", "A", "Text", "SetText", ""}},
        {R"(call A Text SetText "say \"hi\"")", {"call", "A", "Text", "SetText", "say \"hi\""}},
        {"# only a comment", {}},
        {"", {}},
    };
    for (auto& c : cases) EXPECT_EQ(SplitScriptLine(c.line), c.words) << c.line;
    EXPECT_THROW(SplitScriptLine("call A \"open"), std::invalid_argument);
}

// Counts the frames drawn; a capture is a one-pixel picture.
class CountingRenderer : public NullRenderer {
  public:
    int frames = 0;
    void BeginFrame(Color) override { ++frames; }
    bool CaptureFrame(Texture& out) override {
        out.Reinitialize(1, 1, Texture::Format::RGB24);
        return true;
    }
};

TEST(HeadlessDriver, DrawsOnlyTheFramesAScreenshotReadsUnlessToldToDrawEveryFrame) {
    for (bool every : {false, true}) {
        TempDir data;
        AppOptions o;
        o.headless = true;
        o.scene = "Smoke";
        o.dataDir = data.path();
        o.offline = true;
        o.drawEveryFrame = every;
        CountingRenderer renderer;
        NullAudioDevice audio;
        App app(o, &renderer, &audio);
        app.Boot();
        DriverHooks hooks;
        hooks.offscreen = &renderer;
        std::istringstream script("wait 1\nscreenshot " + (data.path() / "shot.png").string() +
                                  "\nframes 5\n");
        std::ostringstream out, err;
        ASSERT_EQ(RunHeadless(app, script, "script", out, err, hooks), 0) << err.str();
        EXPECT_EQ(renderer.frames, every ? 60 + 1 + 5 : 1) << "drawing every frame: " << every;
        EXPECT_TRUE(std::filesystem::is_regular_file(data.path() / "shot.png"));
    }
}

TEST(HeadlessDriver, TapReachesTheButtonAndDumpShowsTheResult) {
    TempDir data;
    auto r = RunDriver(
        "frames 2\n"
        "dump Canvas/Label Text\n"
        "tap Canvas/Button/Caption\n"
        "dump Canvas/Label Text\n"
        "wait 0.6\n"
        "dump Canvas/Pulse Text\n"
        "find Text\n"
        "scene\n",
        data.path(), {"--scene", "Smoke"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.json.size(), 5u);
    EXPECT_EQ(r.json[0]["components"][0]["fields"]["text"], "Not yet");
    // The caption has no hit graphic of its own: the tap reaches the button's image under it.
    EXPECT_EQ(r.json[1]["components"][0]["fields"]["text"], "Clicked");
    // The animation event at the end of the pulse fired once.
    EXPECT_EQ(r.json[2]["components"][0]["fields"]["text"], "pulsed");
    EXPECT_EQ(r.json[3]["paths"], nlohmann::json({"Canvas/Label", "Canvas/Button/Caption", "Canvas/Pulse"}));
    EXPECT_EQ(r.json[4]["scene"], "Smoke");
}

TEST(HeadlessDriver, CallAndHiddenObjectsAndPrefs) {
    TempDir data;
    auto r = RunDriver(
        "call Canvas/Label Text SetText \"set by call\"\n"
        "dump Canvas/Label Text\n"
        "dump Canvas/Hidden\n"
        "prefs\n",
        data.path(), {"--scene", "Smoke"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.json[0]["components"][0]["fields"]["text"], "set by call");
    EXPECT_EQ(r.json[1]["activeSelf"], false);
    EXPECT_TRUE(r.json[2].is_object());
}

TEST(HeadlessDriver, ALineThatCannotRunStopsWithStatusTwoAndNamesTheLine) {
    struct Case {
        std::string line, message;
    } cases[] = {
        {"bogus", "unknown command"},
        {"dump Canvas/Nowhere", "no object at \"Canvas/Nowhere\""},
        {"call Canvas/Label Text NoSuchOp", "has no operation \"NoSuchOp\""},
        {"call Canvas/Label Image SetSprite ui/none", "has no Image"},
        {"frames many", "must be a number"},
        {"call Canvas/Label Text SetText", "takes a text"},
        {"tap Canvas/OffScreen", "off the screen"},
    };
    for (auto& c : cases) {
        TempDir data;
        auto r = RunDriver("frames 1\n" + c.line + "\nscene\n", data.path(), {"--scene", "Smoke"});
        EXPECT_EQ(r.exitCode, 2) << c.line;
        EXPECT_NE(r.err.find(":2: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.json.empty()) << c.line;  // nothing after the bad line ran
    }
}

TEST(HeadlessDriver, UntilSceneTimesOutWithStatusOne) {
    TempDir data;
    auto r = RunDriver("until-scene Main 0.1\n", data.path(), {"--scene", "Smoke"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("timeout"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace velmora
