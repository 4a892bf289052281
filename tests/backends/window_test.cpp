// The game in a real window on a virtual display: it draws, goes to the background and back, and closing
// the window runs the quit hooks and saves the preference store. The window follows a test script of
// input (see app/window_main.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/codecs/png_codec.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace velmora {
namespace {

bool HaveXvfb() {
    return std::system("command -v xvfb-run > /dev/null 2>&1") == 0;
}

struct WindowRun {
    int status = -1;
    std::vector<nlohmann::json> lines;  // the window's reports, in order
    std::string err;
};

WindowRun RunWindow(const testing::TempDir& dir, const std::string& script, const std::string& args) {
    std::ofstream(dir.path() / "script.txt") << script;
    // The system bus and GL driver libraries keep a little memory to the end, which the leak checker of a
    // sanitized build would count against the window; our own code's leaks are checked in-process.
    std::string cmd =
        "cd '" + dir.path().string() + "' && HOME='" +
        dir.path().string() +  // a window keeps pictures in the user's pictures folder
        "' SDL_AUDIODRIVER=dummy VELMORA_WINDOW_TEST_SCRIPT=script.txt ASAN_OPTIONS=detect_leaks=0 " +
        "timeout 120 xvfb-run -a -s '-screen 0 1280x1024x24' '" VELMORA_EXE
        "' --data-dir data --offline --log log.txt " +
        args + " > out.txt 2> err.txt";
    WindowRun run;
    int rc = std::system(cmd.c_str());
    run.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    std::istringstream out(testing::ReadText(dir.path() / "out.txt"));
    for (std::string line; std::getline(out, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded()) run.lines.push_back(j);
    }
    run.err = testing::ReadText(dir.path() / "err.txt");
    return run;
}

TEST(Window, DrawsPausesResumesAndClosingSavesTheStore) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    testing::TempDir dir;
    // Escape is pressed during the intro, where the back key does nothing: in "Main" it quits the game.
    WindowRun run = RunWindow(dir, R"(frames 30
key escape
frames 210
capture shot.png
report
minimize
frames 3
report
restore
frames 3
report
close
frames 600
)",
                              "");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 4u) << run.err;
    // The mixer and the text library, opened when first needed, were found.
    EXPECT_EQ(run.err.find("playing without sound"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("no text will be drawn"), std::string::npos) << run.err;
    EXPECT_FALSE(run.lines[0]["paused"].get<bool>());
    EXPECT_TRUE(run.lines[1]["paused"].get<bool>());
    EXPECT_FALSE(run.lines[2]["paused"].get<bool>());
    EXPECT_EQ(run.lines[2]["backs"], 1);  // Escape reached the game once
    // While in the background no frames ran.
    EXPECT_EQ(run.lines[1]["frame"], run.lines[0]["frame"]);
    const nlohmann::json& end = run.lines[3];
    EXPECT_EQ(end["ended"], "close");
    EXPECT_TRUE(end["quitHooksRan"].get<bool>());

    // The captured frame is the canvas and shows a picture, not a blank.
    std::string png = testing::ReadText(dir.path() / "shot.png");
    DecodedImage img;
    std::string error;
    ASSERT_TRUE(DecodePng({reinterpret_cast<const uint8_t*>(png.data()), png.size()}, img, &error)) << error;
    EXPECT_EQ(img.width, 1080);
    EXPECT_EQ(img.height, 1920);
    std::set<uint32_t> colours;
    for (size_t i = 0; i < img.pixels.size(); i += 4 * 97)
        colours.insert(img.pixels[i] << 16 | img.pixels[i + 1] << 8 | img.pixels[i + 2]);
    EXPECT_GT(colours.size(), 50u);

    // The store was saved on the way out: the splash (reached by now) counts the launch without saving it.
    auto prefs = nlohmann::json::parse(testing::ReadText(dir.path() / "data" / "prefs.json"), nullptr, false);
    ASSERT_TRUE(prefs.is_object());
    EXPECT_EQ(prefs["appStartedNumber"]["int"], 1);
    // Going to the background and back ran the pause and resume hooks: the away time was measured against
    // the leaving time the pause recorded; closing recorded it again.
    std::string log = testing::ReadText(dir.path() / "log.txt");
    EXPECT_NE(log.find("\nDuration: 00:00:0"), std::string::npos) << log;
    EXPECT_NE(log.find("\nSati :00 Minuti: 00 Sekunde: 0"), std::string::npos) << log;
    EXPECT_EQ(prefs["CheckTime"]["int"], 1);
}

TEST(Window, ResizingKeepsTheCanvasLetterboxed) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    testing::TempDir dir;
    WindowRun run =
        RunWindow(dir, "frames 5\nresize 1000 500\nframes 5\nreport\nclose\nframes 600\n", "--scene Main");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.lines.size(), 1u) << run.err;
    const nlohmann::json& r = run.lines[0];
    EXPECT_EQ(r["output"], (nlohmann::json{1000, 500}));
    // 500 pixels high: the canvas is 281 wide, centred.
    EXPECT_EQ(r["view"], (nlohmann::json{359, 0, 281, 500}));
}

}  // namespace
}  // namespace velmora
