// The headless driver on the smoke scene: each command's effect, its JSON output, and its exit statuses.
#include "app/headless_driver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>

#include "app/app.h"
#include "platform/content/texture.h"
#include "platform/object/engine.h"
#include "platform/os/audio_device.h"
#include "platform/os/renderer.h"
#include "platform/text/quote.h"
#include "support/driver_run.h"
#include "support/loopback_http_server.h"
#include "support/test_pictures.h"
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
    // A quote left open at the end of the line throws instead of ending the word there. In a
    // script the same fault becomes exit status 2 with "unclosed quote", as the table of bad lines
    // further down shows.
    EXPECT_THROW(SplitScriptLine("call A \"open"), std::invalid_argument);
}

// Counts the frames drawn; a capture is a one-pixel picture.
class CountingRenderer : public NullRenderer {
  public:
    // Goes up once for each BeginFrame, so it counts frames begun, whether or not anything was
    // drawn into them.
    int frames = 0;
    void BeginFrame(Color) override { ++frames; }
    // Resizes the caller's texture and reports success, which lets `screenshot` write a real file
    // without a window or GPU. The colour of the pixel is not set here, so tests may check only
    // that the file exists.
    bool CaptureFrame(Texture& out) override {
        out.Reinitialize(1, 1, Texture::Format::RGB24);
        return true;
    }
};

// The smoke scene, headless and offline, with a data folder of the test's own.
AppOptions SmokeOptions(const std::filesystem::path& dataDir) {
    AppOptions o;
    o.headless = true;
    o.scene = "Smoke";
    o.dataDir = dataDir;
    o.offline = true;
    return o;
}

TEST(HeadlessDriver, DrawsOnlyTheFramesAScreenshotReadsUnlessToldToDrawEveryFrame) {
    for (bool every : {false, true}) {
        TempDir data;
        AppOptions o = SmokeOptions(data.path());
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

// frame-stats reports the frames since the last one by the wall clock; a fake clock makes each frame as
// long as the table says, so the median, an even count's median and the longest are known exactly.
TEST(HeadlessDriver, FrameStatsGivesTheFramesSinceTheLastLineWithTheirMedianAndLongest) {
    TempDir data;
    AppOptions o = SmokeOptions(data.path());
    NullRenderer renderer;
    NullAudioDevice audio;
    App app(o, &renderer, &audio);
    app.Boot();
    // Frame lengths in milliseconds, in the order the frames run: three, then four, then a tap's two.
    const double lengths[] = {1, 9, 2, 4, 40, 3, 1, 5, 7};
    size_t calls = 0;
    double now = 0;
    DriverHooks hooks;
    hooks.wallClock = [&] {
        // Called at the start and the end of each frame: the end moves the clock on by that frame's length.
        if (calls++ % 2 == 1) now += lengths[(calls / 2 - 1) % std::size(lengths)] / 1000;
        return now;
    };
    std::istringstream script(
        "frames 3\nframe-stats\nframes 4\nframe-stats\nframe-stats\n"
        "tap Canvas/Button\nframe-stats\n");
    std::ostringstream out, err;
    ASSERT_EQ(RunHeadless(app, script, "script", out, err, hooks), 0) << err.str();
    std::vector<nlohmann::json> lines;
    std::istringstream read(out.str());
    for (std::string line; std::getline(read, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 4u) << out.str();
    const nlohmann::json expected[] = {
        {{"frames", 3}, {"median_ms", 2.0}, {"max_ms", 9.0}},
        {{"frames", 4}, {"median_ms", 3.5}, {"max_ms", 40.0}},
        {{"frames", 0}, {"median_ms", 0.0}, {"max_ms", 0.0}},
        {{"frames", 2}, {"median_ms", 6.0}, {"max_ms", 7.0}},
    };
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i;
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
    // Only commands that report something add a JSON value: the eight lines give three dumps, one
    // `find` and one `scene`, while `frames`, `tap` and `wait` print nothing. The indexes below
    // count outputs, not script lines, so adding a `dump` in the middle shifts those after it.
    ASSERT_EQ(r.json.size(), 5u);
    EXPECT_EQ(r.json[0]["components"][0]["fields"]["text"], "Not yet");
    // The caption has no hit graphic of its own: the tap reaches the button's image under it.
    EXPECT_EQ(r.json[1]["components"][0]["fields"]["text"], "Clicked");
    // The animation event at the end of the pulse fired once.
    EXPECT_EQ(r.json[2]["components"][0]["fields"]["text"], "pulsed");
    // Compared as a JSON array, so the order of the paths matters as well as which ones are found.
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
    // An inactive object can still be reached by its path, and the dump reports it as inactive
    // instead of failing.
    EXPECT_EQ(r.json[1]["activeSelf"], false);
    EXPECT_TRUE(r.json[2].is_object());
}

TEST(HeadlessDriver, ALineThatCannotRunStopsWithStatusTwoAndNamesTheLine) {
    struct Case {
        std::string line, message;
        std::vector<std::string> args = {"--scene", "Smoke"};
    } cases[] = {
        {"bogus", "unknown command"},
        {"dump Canvas/Nowhere", "no object at \"Canvas/Nowhere\""},
        {"call Canvas/Label Text NoSuchOp", "has no operation \"NoSuchOp\""},
        {"call Canvas/Label Image SetSprite ui/none", "has no Image"},
        {"call Canvas/Label Text SetText", "takes a text"},
        {"call Canvas/Label Text SetText \"open", "unclosed quote"},
        {"tap Canvas/OffScreen", "off the screen"},
        // Every number a line gives is written in decimal and has bounds.
        {"frames many", "the frame count must be a whole number from 0 to 1000000, not \"many\""},
        {"frames 0x10", "not \"0x10\""},
        {"frames 1e3", "not \"1e3\""},
        {"frames 1000001", "not \"1000001\""},
        {"wait 1e300", "the seconds must be a number from 0 to 10000, not \"1e300\""},
        {"wait -1", "not \"-1\""},
        {"wait nan", "not \"nan\""},
        {"wait 0x1p3", "not \"0x1p3\""},
        {"until-scene Main 1e300", "the time limit must be a number from 0 to 10000"},
        {"drag Canvas/Button 1e300 0 0.5", "DX must be a number from -100000 to 100000"},
        {"drag Canvas/Button 0 -1e6 0.5", "DY must be a number"},
        {"drag Canvas/Button 10 0 1e300", "the seconds must be a number"},
        {"drag Canvas/Button 10 0 -1", "the seconds must be a number"},
        {"clock +-100", "the seconds must be a number from 0 to 316224000, not \"-100\""},
        {"clock +1e15", "not \"1e15\""},
        {"clock +0", "the clock only moves forward"},
        {"clock 100", "clock takes +SECONDS"},
        {"clock +172800",
         "the clock cannot move past the year 9999",
         {"--scene", "Smoke", "--clock", "9999-12-31T00:00:00"}},
        // The frames of a line move the clock too.
        {"frames 120",
         "the clock cannot move past the year 9999",
         {"--scene", "Smoke", "--clock", "9999-12-31T23:59:59"}},
        {"wait 2",
         "the clock cannot move past the year 9999",
         {"--scene", "Smoke", "--clock", "9999-12-31T23:59:59"}},
        // A tiny frame step cannot turn a short wait into an endless one.
        {"wait 10",
         "10 s at a frame step of 1e-06 s is more than 1000000 frames",
         {"--scene", "Smoke", "--fixed-dt", "0.000001"}},
        {"call Canvas MenuManager ChangePopUpType 2147483648",
         "the argument must be a whole number from -2147483648 to 2147483647",
         {"--scene", "Main"}},
        {"call Canvas MenuManager ChangePopUpType 0x10", "not \"0x10\"", {"--scene", "Main"}},
        // An operation that fails, itself or in the sequence it starts, stops the script too.
        {"call Canvas/Pulse Animator Play Nowhere",
         "Animator.Play failed (Animator.Play: Animator on \"Canvas/Pulse\" has no state \"Nowhere\")"},
        {"call Canvas MenuManager ClosePopUpMenu null",
         "MenuManager.ClosePopUpMenu failed (MenuManager sequence: ",
         {"--scene", "Main"}},
    };
    for (auto& c : cases) {
        TempDir data;
        auto r = RunDriver("frames 1\n" + c.line + "\nscene\n", data.path(), c.args);
        EXPECT_EQ(r.exitCode, 2) << c.line;
        EXPECT_NE(r.err.find(":2: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(" in: " + Quote(c.line)), std::string::npos) << r.err;
        EXPECT_TRUE(r.json.empty()) << c.line;  // nothing after the bad line ran
    }
}

// The counterpart of the table of refused numbers: the limits themselves are accepted, zero
// included. 316224000 s is 3660 days, and the 0.001 s step after it shows that the limit holds for
// each `clock` line, not for their sum.
TEST(HeadlessDriver, NumbersAtTheirBoundsRun) {
    struct Case {
        std::string lines;
        std::string scene = "Smoke";
    } cases[] = {
        {"frames 0\nwait 0\ndrag Canvas/Button -100000 100000 0\n"},
        {"clock +316224000\nclock +0.001\n"},
        {"call Canvas MenuManager ChangePopUpType -2147483648\n", "Main"},
        {"call Canvas MenuManager ChangePopUpType 2147483647\n", "Main"},
    };
    for (auto& c : cases) {
        TempDir data;
        auto r = RunDriver(c.lines + "scene\n", data.path(), {"--scene", c.scene});
        EXPECT_EQ(r.exitCode, 0) << c.lines << r.err;
        // Only the final `scene` prints, so exactly one value proves that every line before it
        // ran.
        EXPECT_EQ(r.json.size(), 1u) << c.lines;
    }
    // Exit status 0 shows only that the number was accepted. Reading the static back shows that
    // the lowest 32-bit value arrives whole, neither clamped nor wrapped.
    TempDir data;
    auto r = RunDriver("call Canvas MenuManager ChangePopUpType -2147483648\nstatics MenuManager\n",
                       data.path(), {"--scene", "Main"});
    ASSERT_EQ(r.json.size(), 1u) << r.err;
    // The LL suffix makes the literal 64 bits wide before the minus sign is applied, since
    // 2147483648 by itself does not fit a 32-bit int.
    EXPECT_EQ(r.json[0]["statics"]["popupType"], -2147483648LL) << r.json[0];
}

TEST(HeadlessDriver, AScriptThatCannotBeReadStopsWithStatusTwoBeforeTheGameStarts) {
    // One data folder serves both cases, so the check after the loop covers both runs. The second
    // folder holds the script paths, so they put nothing into the first.
    TempDir data, folder;
    struct Case {
        std::string script, message;
    } cases[] = {
        {folder.path().string(), "is a folder, not a file"},
        {(folder.path() / "missing.txt").string(), "cannot read the script"},
    };
    for (auto& c : cases) {
        // A later --script replaces the one the runner writes.
        auto r = RunDriver("scene\n", data.path(), {"--scene", "Smoke", "--script", c.script});
        EXPECT_EQ(r.exitCode, 2) << c.script;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // The message has to name the path as well as the reason, so the user can tell which
        // script was meant.
        EXPECT_NE(r.err.find(c.script), std::string::npos) << r.err;
        EXPECT_TRUE(r.json.empty());
    }
    // A game that had started could have left files in its data folder; an empty one shows that
    // the script was refused before anything was written.
    EXPECT_TRUE(std::filesystem::is_empty(data.path()));
}

// The scene stays "Smoke", so "Main" never arrives. Status 1 means that a wait ran out, as opposed
// to status 2 for a line that cannot run.
TEST(HeadlessDriver, UntilSceneTimesOutWithStatusOneAndSaysAfterHowLong) {
    struct Case {
        std::string line, after;
    } cases[] = {
        {"until-scene Main 2.5", "not loaded after 2.5 s"},
        {"until-scene Main", "not loaded after 30 s"},  // the default
    };
    for (auto& c : cases) {
        TempDir data;
        // The large step keeps the run short: 2.5 s is five frames of 0.5 s, and the default of 30
        // s is sixty.
        auto r = RunDriver(c.line + "\n", data.path(), {"--scene", "Smoke", "--fixed-dt", "0.5"});
        EXPECT_EQ(r.exitCode, 1) << c.line;
        EXPECT_NE(r.err.find("timeout: scene \"Main\" " + c.after), std::string::npos) << r.err;
    }
}

// Sound can be checked by script: whether a source plays, its clip, and how often it started in this scene.
TEST(HeadlessDriver, DumpOfAnAudioSourceShowsWhetherItPlaysItsClipAndItsStartsInTheScene) {
    TempDir data;
    // The same dump is taken four times, before and after each tap on the sound button and after
    // the scene change. With the click's dump in between, the music has indexes 0, 1, 2 and 4, and
    // the click has 3.
    const std::string music = "dump SoundManager/GameplayMusic AudioSource\n";
    auto r = RunDriver("until-scene Main 10\nwait 1\n" + music + "tap Canvas/MainMenu/SoundButton\n" +
                           music +                                        // off
                           "tap Canvas/MainMenu/SoundButton\n" + music +  // on again
                           "dump SoundManager/ButtonClick AudioSource\n"
                           "tap Canvas/MainMenu/PlayButton\nuntil-scene GirlSelection 10\n" +
                           music,
                       data.path(), {"--fixed-dt", "0.05"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.json.size(), 5u) << r.out;
    // Each dump names one component, so its fields are in the first entry.
    auto source = [&](size_t i) { return r.json[i]["components"][0]["fields"]; };
    struct Expect {
        bool playing;
        // Counted from the load of the current scene, not from the start of the run, which is how
        // the last row can be playing with no starts.
        int starts;
    } expected[] = {
        {true, 2},   // "Main" starts the music as it comes in, and the sound button's first frame again
        {false, 2},  // switched off
        {true, 3},   // on again: from the beginning
        {true, 1},   // the click of switching it on
        {true, 0},   // the music plays on into the next scene without starting again
    };
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(source(i)["isPlaying"], expected[i].playing) << i;
        // Checked together with `isPlaying` because neither is enough alone: a restart in the new
        // scene would also show as playing, and only the count of 0 tells it from music that
        // carried on.
        EXPECT_EQ(source(i)["startsSinceSceneLoad"], expected[i].starts) << i;
    }
    EXPECT_EQ(source(0)["clip"], "music");
    EXPECT_EQ(source(3)["clip"], "click");
}

// A refused line is echoed once, quoted and cut: control characters cannot forge the terminal's or the
// log's text, and a huge line (or a script with no line ends at all) is not read whole.
TEST(HeadlessDriverInput, ARefusedLineIsEchoedOnceQuotedAndCut) {
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {"control characters",
         "tap \x1b[2J\x1b[31mFAKE\rOK\n",
         {},
         R"(in: "tap \u001b[2J\u001b[31mFAKE\rOK")"},
        {"a long unknown command", std::string(100'000, 'x') + "\n", {}, "unknown command \"xxxx"},
        {"a line over 1 MiB",
         "frames 1\n" + std::string(2 << 20, 'y') + "\n",
         {},
         "script.txt:2: the line is longer than 1048576 bytes"},
        {"a script of NUL bytes and no line end",
         "",
         {"--script", "/dev/zero"},
         "/dev/zero:1: the line is longer than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir data;
        std::vector<std::string> args{"--scene", "Smoke"};
        // The case's own arguments come last, so a `--script` among them takes effect over the one
        // RunDriver supplies. That is how the case with an empty script reads /dev/zero, which
        // never ends and has no line breaks.
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto r = RunDriver(c.script, data.path(), args);
        // A line of 2 MiB is twice the limit of 1048576 bytes. The endless input must be given up
        // at that limit too, or the run would not return.
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << Quote(r.err);
        // Bounds the whole error text, so a line of 100,000 characters printed in full, or a
        // second echo of it, would fail here.
        EXPECT_LT(r.err.size(), 2000u) << Quote(r.err);  // about 200 bytes of the line, escaped
        // Looks for raw escape and carriage return bytes. The escaped forms expected above are
        // plain printable text and do not match.
        EXPECT_EQ(r.err.find_first_of("\x1b\r"), std::string::npos) << Quote(r.err);
        EXPECT_TRUE(r.json.empty());
    }
}

// A screenshot replaces a file, never what is not one.
TEST(HeadlessDriverInput, AScreenshotOntoSomethingThatIsNotAFileIsRefused) {
    TempDir data, where;
    const auto folder = where.path() / "folder", fifo = where.path() / "fifo",
               file = where.path() / "old.png";
    std::filesystem::create_directory(folder);
    // A plain open of a FIFO for writing blocks until a reader comes, and this test has none, so
    // the driver has to look at the type before it opens the target.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The temporary stream closes at the end of this statement, so the 14 bytes are on disk before
    // the driver runs.
    std::ofstream(file) << "an old picture";
    struct Case {
        std::filesystem::path target;
        int exitCode;
        std::filesystem::file_type after;
    } cases[] = {
        {folder, 2, std::filesystem::file_type::directory},
        {fifo, 2, std::filesystem::file_type::fifo},
        {file, 0, std::filesystem::file_type::regular},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.string());
        auto r =
            RunDriver("frames 1\nscreenshot " + c.target.string() + "\n", data.path(), {"--scene", "Smoke"});
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        // symlink_status reports on the entry itself without following links. The folder and the
        // FIFO must still be what they were, not removed or replaced by a picture.
        EXPECT_EQ(std::filesystem::symlink_status(c.target).type(), c.after);
        if (c.exitCode == 2) {
            EXPECT_NE(r.err.find("is not a regular file"), std::string::npos) << r.err;
        }
    }
    // The old content was only 14 bytes, so a size above 100 can come only from the new picture.
    EXPECT_GT(std::filesystem::file_size(file), 100u);  // the picture replaced the old file
}

// Headless frames run far ahead of the wall clock: `wait-web` waits by the wall clock for the web to
// answer, so a script sees what a slow server's document brings (the cross-promotion pop-up).
TEST(HeadlessDriverWeb, WaitWebRunsFramesUntilTheWebHasAnswered) {
    const auto picture = testing::SolidPng(48, 27, 0, 200, 0);
    struct Case {
        const char* what;
        std::string line;
        std::chrono::milliseconds delay;  // before the server answers the document
        int exitCode;
        bool popUp;
    } cases[] = {
        {"a slow server", "wait-web", std::chrono::milliseconds(1000), 0, true},
        {"a server slower than the limit", "wait-web 0.2", std::chrono::milliseconds(1000), 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The handler runs on the server's thread, which starts with the server: it asks the server for the
        // picture's address (known before that thread starts) instead of reading a text the test would
        // write once the server is running.
        testing::LoopbackHttpServer server([&](const std::string& path) {
            if (path == "/pic.png")
                return testing::LoopbackHttpServer::Response(200, std::string(picture.begin(), picture.end()),
                                                             "image/png");
            std::this_thread::sleep_for(c.delay);
            return testing::LoopbackHttpServer::Json(
                R"({"SendTraffic": true, "GameLink": "https://x.example/", )"
                R"("OneSignalSDK": "app-1", "GameImage": ")" +
                server.Url("/pic.png") + "\"}");
        });
        TempDir data;
        nlohmann::json settings;
        std::ifstream(std::filesystem::path(VELMORA_CONTENT_DIR) / "settings.json") >> settings;
        settings["remote_document_url"] = server.Url("/promo.json");
        settings["allow_loopback_http"] = true;
        const auto settingsFile = data.path() / "settings.json";
        std::ofstream(settingsFile) << settings.dump();

        auto r = RunDriver(c.line + "\ndump JsonManager/SendTraffic\n", data.path(),
                           {"--settings", settingsFile.string()}, false);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        if (c.exitCode == 1) {
            EXPECT_NE(r.err.find("timeout: 1 web request(s) still in flight after 0.2 s"), std::string::npos)
                << r.err;
            continue;
        }
        ASSERT_EQ(r.json.size(), 1u) << r.err;
        EXPECT_EQ(r.json[0]["activeSelf"], c.popUp) << r.json[0];
    }
}

// The README's table of script commands and --help both come from the driver's own table of commands.
TEST(HeadlessDriverCommands, TheReadmeAndHelpListEveryCommandTheDriverRuns) {
    // Sets are compared, so the README may list the commands in another order than the driver
    // does.
    std::set<std::string> known;
    for (const ScriptCommandInfo& c : ScriptCommands())
        for (const char* usage : c.usages) known.insert(usage);

    // The rows of the README's table under "Headless scripts": the command column's `forms`.
    std::ifstream readme(std::filesystem::path(VELMORA_SOURCE_DIR) / "README.md");
    std::set<std::string> documented;
    bool inSection = false, inTable = false;
    for (std::string line; std::getline(readme, line);) {
        // Any heading of this level sets the flag again, so the section ends at the next one.
        if (line.rfind("### ", 0) == 0) inSection = line == "### Headless scripts";
        if (!inSection) continue;
        // A command row begins with a backtick in its first cell. The table's header and its
        // separator row do not, so they are passed over before the first command; after it, the
        // first line that is not a command row ends the table.
        if (line.rfind("| `", 0) != 0) {
            if (inTable) break;
            continue;
        }
        inTable = true;
        // Cuts the row at the end of its first cell, so code words in the description are not
        // taken for commands. "| `scene` | prints it |" becomes "| `scene`".
        const std::string column = line.substr(0, line.find(" |", 1));
        // Takes the backticks in pairs, one pair for each form, and goes on after the closing one.
        // A cell therefore needs an even number of them.
        for (size_t open = column.find('`'); open != std::string::npos; open = column.find('`', open)) {
            const size_t close = column.find('`', open + 1);
            documented.insert(column.substr(open + 1, close - open - 1));
            open = close + 1;
        }
    }
    // Equality works both ways: a command missing from the README fails, and so does a row for a
    // command the driver no longer has.
    EXPECT_EQ(documented, known);

    const std::string help = ScriptCommandsHelp();
    for (const ScriptCommandInfo& c : ScriptCommands()) {
        std::string forms;
        for (const char* f : c.usages) forms += (forms.empty() ? "" : ", ") + std::string(f);
        // The line break and indent before the forms and the two spaces after them pin down the
        // whole entry, so a short form cannot match inside a longer one such as `wait` in
        // `wait-web`.
        EXPECT_NE(help.find("\n  " + forms + "  "), std::string::npos) << forms;
    }
}

}  // namespace
}  // namespace velmora
