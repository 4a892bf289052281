// The headless driver's screenshot is the real picture: in "Main" the play button shows its own sprite's
// colours where the scene's layout puts it, and the frame around it shows something else.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/codecs/png_codec.h"
#include "support/driver_run.h"
#include "support/sprite_pixels.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace velmora {
namespace {

DecodedImage Decode(const std::filesystem::path& p) {
    DecodedImage img;
    std::string error;
    EXPECT_TRUE(DecodePng(testing::ReadBytes(p), img, &error)) << p << ": " << error;
    return img;
}

TEST(HeadlessScreenshot, MainShowsThePlayButtonWhereTheSceneHasIt) {
    testing::TempDir dir;
    std::ofstream(dir.path() / "script.txt") << "wait 3\n"
                                                "dump Canvas/MainMenu\n"
                                                "dump Canvas/MainMenu/PlayButton Image\n"
                                                "screenshot shot.png\n";
    std::string cmd = "cd '" + dir.path().string() +
                      "' && '" VELMORA_EXE
                      "' --headless --scene Main --script script.txt --data-dir data --offline --log log.txt"
                      " > out.txt 2> err.txt";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << std::ifstream(dir.path() / "err.txt").rdbuf();
    std::ifstream out(dir.path() / "out.txt");
    std::string menuLine, buttonLine;
    std::getline(out, menuLine);
    std::getline(out, buttonLine);
    auto menu = nlohmann::json::parse(menuLine), button = nlohmann::json::parse(buttonLine);
    // The menu fills the canvas, so the button's offsets are canvas pixels (y up).
    ASSERT_EQ(menu["rect"]["anchorMin"], (nlohmann::json{0.0, 0.0}));
    ASSERT_EQ(menu["rect"]["anchorMax"], (nlohmann::json{1.0, 1.0}));
    ASSERT_EQ(button["rect"]["anchorMin"], button["rect"]["anchorMax"]);
    float ax = button["rect"]["anchorMin"][0].get<float>() * 1080,
          ay = button["rect"]["anchorMin"][1].get<float>() * 1920;
    float x0 = ax + button["rect"]["offsetMin"][0].get<float>(),
          y0 = ay + button["rect"]["offsetMin"][1].get<float>();
    float x1 = ax + button["rect"]["offsetMax"][0].get<float>(),
          y1 = ay + button["rect"]["offsetMax"][1].get<float>();
    std::string spriteName = button["components"][0]["fields"]["sprite"];

    DecodedImage shot = Decode(dir.path() / "shot.png");
    ASSERT_EQ(shot.width, 1080);
    ASSERT_EQ(shot.height, 1920);

    // The sprite's pixels, from its atlas page.
    testing::SpritePixels art;
    std::string error;
    ASSERT_TRUE(art.Load(VELMORA_CONTENT_DIR, spriteName, &error)) << error;
    int checked = 0, differentOutside = 0;
    for (float fx : {0.3f, 0.5f, 0.7f})
        for (float fy : {0.35f, 0.5f, 0.65f}) {
            auto want = art.At(static_cast<int>(fx * art.width()), static_cast<int>(fy * art.height()));
            if (want[3] != 255) continue;
            int x = static_cast<int>(x0 + fx * (x1 - x0)), y = static_cast<int>(1920 - y1 + fy * (y1 - y0));
            const uint8_t* got = &shot.pixels[(static_cast<size_t>(y) * shot.width + x) * 4];
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], 24) << "at " << fx << ", " << fy;
            ++checked;
            // The same point of the sprite, 300 pixels higher on screen, is not the button any more.
            const uint8_t* above = &shot.pixels[(static_cast<size_t>(y - 300) * shot.width + x) * 4];
            if (std::abs(above[0] - want[0]) + std::abs(above[1] - want[1]) + std::abs(above[2] - want[2]) >
                30)
                ++differentOutside;
        }
    EXPECT_GE(checked, 3);
    EXPECT_GE(differentOutside, checked / 2);
}

// A screenshot over an existing picture replaces it whole or not at all: when the disk fills up part way,
// the old picture is still there and no half-written file is left beside it.
TEST(HeadlessScreenshot, AWriteThatFailsLeavesTheOldPicture) {
    testing::TempDir dir;
    const std::filesystem::path shot = dir.path() / "shot.png";
    const std::vector<uint8_t> old(4096, 'o');  // stands for the earlier picture
    std::ofstream(shot, std::ios::binary).write(reinterpret_cast<const char*>(old.data()), 4096);

    // A limit on file sizes (which the driver inherits) fails a write past 16 KB as a full disk does; the
    // picture of a frame is far larger.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 16 << 10;
    auto* previous = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const testing::DriverResult r = testing::RunDriver("frames 2\nscreenshot " + shot.string() + "\n",
                                                       dir.path() / "data", {"--scene", "Main", "--offline"});
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);

    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find(shot.string()), std::string::npos) << r.err;
    EXPECT_EQ(testing::ReadBytes(shot), old);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"data", "shot.png"}));
}

}  // namespace
}  // namespace velmora
