// The camera in the game itself: a shot taken through the headless driver leaves a picture of the screen's
// size with the pixels of the frame that was drawn, the controls left out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/codecs/png_codec.h"
#include "support/driver_run.h"
#include "support/test_world.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

DecodedImage DecodeShot(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    DecodedImage image;
    std::string error;
    EXPECT_TRUE(DecodePng(bytes, image, &error)) << file << ": " << error;
    return image;
}

// The data folder as given on the command line: the device's folders are formed from it either way.
struct DataFolderCase {
    const char* name;
    bool relative;  // given relative to the working folder
};

void PrintTo(const DataFolderCase& c, std::ostream* os) {
    *os << c.name;
}

class CameraInTheGame : public ::testing::TestWithParam<DataFolderCase> {};

TEST_P(CameraInTheGame, AShotThroughTheDriverIsTheDrawnFrameWithoutTheControls) {
    testing::TempDir data;
    const fs::path given = GetParam().relative ? fs::relative(data.path()) : data.path();
    ASSERT_EQ(given.is_relative(), GetParam().relative) << given;
    const fs::path before = data.path() / "before.png", drawn = data.path() / "drawn.png";
    // The frame is read 0.2 seconds after the shot starts; until the message comes 0.2 seconds later the
    // screen stays as it was read.
    testing::DriverResult run = testing::RunDriver(
        "frames 60\n"
        "screenshot \"" +
            before.string() +
            "\"\n"
            "call Canvas/Camera TakeScreenShotAndSave TakeShot\n"
            "frames 18\n"
            "screenshot \"" +
            drawn.string() +
            "\"\n"
            "wait 1.5\n"
            "dump Canvas/Camera TakeScreenShotAndSave\n",
        given, {"--scene", "BoySelection", "--offline"});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::vector<fs::path> shots;
    for (auto& e : fs::directory_iterator(data.path()))
        if (e.path().filename().string().rfind("Screenshot_", 0) == 0) shots.push_back(e.path());
    ASSERT_EQ(shots.size(), 1u) << run.log;
    const DecodedImage shot = DecodeShot(shots[0]), frame = DecodeShot(drawn),
                       withControls = DecodeShot(before);
    EXPECT_EQ(shot.width, 1080);
    EXPECT_EQ(shot.height, 1920);
    EXPECT_TRUE(shot.pixels == frame.pixels);
    EXPECT_FALSE(shot.pixels == withControls.pixels);

    // The same picture reached the pictures folder and the album under the data folder, not the real ones.
    ASSERT_FALSE(run.json.empty());
    const std::string fileName = run.json.back()["components"][0]["fields"]["fileName"].get<std::string>();
    const fs::path pictures = data.path() / "device" / "Pictures";
    EXPECT_TRUE(fs::is_regular_file(pictures / shots[0].filename()));
    EXPECT_TRUE(fs::is_regular_file(pictures / "Velmora Camera" / fileName)) << fileName;
    EXPECT_TRUE(fs::is_regular_file(data.path() / "Velmora Camera" / fileName));
    EXPECT_EQ(run.log.find("not saved"), std::string::npos) << run.log;
}

INSTANTIATE_TEST_SUITE_P(DataFolder, CameraInTheGame,
                         ::testing::Values(DataFolderCase{"Absolute", false},
                                           DataFolderCase{"Relative", true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace velmora
