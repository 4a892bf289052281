// The camera of "BoySelection": the shot's steps and waits, the frame it reads, the files it writes, how
// it fails, and its save confirmation and delete. The scene's drawing goes through a renderer that keeps
// its frames, and the writes run on their own thread as in the game; the tests step frames and wait only
// for that thread.
#include "pictures/take_screen_shot_and_save.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>

#include "core/global_variables.h"
#include "dressup/item_colours.h"
#include "pictures/dialog_save_picture_manager.h"
#include "platform/codecs/png_codec.h"
#include "platform/content/texture.h"
#include "platform/os/random.h"
#include "platform/sequences/off_thread.h"
#include "platform/text/culture.h"
#include "platform/text/date_time.h"
#include "platform/ui/audio_source.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/menu_manager.h"
#include "support/capturing_renderer.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kShootingMenu = {"Canvas/HomeButton", "Canvas/BackButton", "Canvas/NextButton",
                                                "Canvas/CameraButton"};
constexpr const char* kPopUpMessage = "Canvas/PopUps/PopUpMessage";

// The files of a folder whose names start with the prefix.
std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file() && e.path().filename().string().rfind(prefix, 0) == 0)
            out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

struct CameraTest : ::testing::Test {
    testing::CapturingRenderer renderer;
    testing::TestWorld world{{.renderer = &renderer}};
    fs::path pictures = world.data.path() / "sdcard" / "Pictures";
    fs::path gallery = world.data.path() / "sdcard" / "DCIM";

    void SetUp() override {
        world.device.platform = DevicePlatform::Android;
        world.device.picturesFolder = pictures.string();
        world.device.galleryFolder = gallery.string() + "/";
        world.android->picturesDirectory = pictures.string();
        world.android->galleryFolder = gallery.string() + "/";
        fs::create_directories(pictures);
        fs::create_directories(gallery);
    }
    // The scene, past its opening curtain.
    void Load() {
        world.Load("BoySelection");
        world.Seconds(1);
    }
    TakeScreenShotAndSave& camera() { return *world.At("Canvas/Camera").Get<TakeScreenShotAndSave>(); }
    std::vector<float> MenuAlphas() {
        std::vector<float> a;
        for (auto& path : kShootingMenu) a.push_back(world.At(path).Get<CanvasGroup>()->alpha);
        return a;
    }
    std::string MessageTitle() {
        return world.At(std::string(kPopUpMessage) + "/AnimationHolder/Body/HeaderHolder/TextHeader")
            .Get<Text>()
            ->text;
    }
    std::string MessageText() {
        return world.At(std::string(kPopUpMessage) + "/AnimationHolder/Body/ContentHolder/TextBG/TextMessage")
            .Get<Text>()
            ->text;
    }
    bool MessageShown() { return world.At(kPopUpMessage).activeInHierarchy(); }
    // A whole shot: its waits, and its writes finished.
    void Shoot() {
        camera().TakeShot();
        WorkerPool::Shared().WaitIdle();  // the picture's memory
        world.Seconds(0.45f);
        WorkerPool::Shared().WaitIdle();
        world.Seconds(0.3f);
    }
};

// The player leaves the scene while the picture is being written: the scene changes at once, without
// waiting for the files, and the picture is written all the same.
TEST_F(CameraTest, ASceneChangeWhileThePictureIsWrittenNeitherWaitsForItNorLosesIt) {
    Load();
    camera().TakeShot();
    WorkerPool::Shared().WaitIdle();  // the picture's memory
    world.Frames(13);
    ASSERT_EQ(renderer.captures(), 1);
    // Every worker held, so the writes wait on theirs when the scene changes.
    std::promise<void> open;
    std::shared_future<void> opened = open.get_future().share();
    for (int i = 0; i < WorkerPool::Shared().size(); ++i)
        WorkerPool::Shared().Submit([opened] { opened.wait_for(std::chrono::seconds(30)); });
    world.Seconds(0.25f);
    world.Load("Main");
    EXPECT_TRUE(FilesStartingWith(world.data.path(), "Screenshot_").empty());  // nothing waited for them
    open.set_value();
    WorkerPool::Shared().WaitIdle();
    EXPECT_EQ(FilesStartingWith(world.data.path(), "Screenshot_").size(), 1u);
    EXPECT_EQ(FilesStartingWith(pictures, "Screenshot_").size(), 1u);
}

TEST_F(CameraTest, TheSetUpFormsThePathsAndMakesBothFolders) {
    Load();
    EXPECT_EQ(camera().ScreenshotsPath(), world.data.path().string() + "/Velmora Camera/");
    EXPECT_EQ(camera().AlbumPath(), gallery.string() + "/Velmora Camera/");
    EXPECT_TRUE(fs::is_directory(camera().ScreenshotsPath()));
    EXPECT_TRUE(fs::is_directory(camera().AlbumPath()));
    EXPECT_TRUE(world.LogHas("GALERY FOLDER " + gallery.string() + "/"));
    // Without a closing separator the album is still one folder down.
    world.android->galleryFolder = gallery.string();
    world.Load("BoySelection");
    EXPECT_EQ(camera().AlbumPath(), gallery.string() + "/Velmora Camera/");
}

TEST_F(CameraTest, AShotHidesTheMenuReadsTheFrameAndSavesItEverywhere) {
    Load();
    const int before = renderer.framesDrawn();
    EXPECT_TRUE(renderer.Drew(before, "ui/icon_camera"));
    world.android->calls.clear();
    camera().TakeShot();
    WorkerPool::Shared().WaitIdle();  // the picture's memory, taken off the main thread
    EXPECT_EQ(MenuAlphas(), std::vector<float>(4, 0.f));

    // 0.2 seconds, then the frame is read at the end of the frame in which the wait ended.
    world.Frames(11);
    EXPECT_EQ(renderer.captures(), 0);
    world.Frames(2);
    ASSERT_EQ(renderer.captures(), 1);
    const int shotFrame = renderer.capturedFrame();
    EXPECT_GE(shotFrame, before + 12);
    EXPECT_FALSE(renderer.Drew(shotFrame, "ui/icon_camera"));
    EXPECT_FALSE(renderer.Drew(shotFrame, "ui/button_next"));
    EXPECT_TRUE(renderer.Drew(shotFrame, "bg/boy_selection"));

    // 0.2 seconds more, then the files; the message waits for them.
    world.Seconds(0.25f);
    WorkerPool::Shared().WaitIdle();
    EXPECT_FALSE(MessageShown());
    world.Frames(1);
    EXPECT_TRUE(MessageShown());
    EXPECT_EQ(MessageTitle(), "Save Picture");
    EXPECT_EQ(MessageText(), "Picture is saved to your galery folder");
    EXPECT_EQ(camera().fileName, "Fizzmoro 12-23-2026 10-00-01.png");
    EXPECT_EQ(camera().lastImageName, camera().ScreenshotsPath() + camera().fileName);
    EXPECT_EQ(MenuAlphas(), std::vector<float>(4, 0.f));
    world.Seconds(0.2f);
    EXPECT_EQ(MenuAlphas(), std::vector<float>(4, 1.f));
    EXPECT_EQ(world.android->calls, std::vector<std::string>{"PublicPicturesDirectory"});

    // One picture in four places, the screen's size, the frame that was drawn.
    std::vector<fs::path> shots = FilesStartingWith(world.data.path(), "Screenshot_");
    ASSERT_EQ(shots.size(), 1u);
    const std::string name = shots[0].filename().string();
    const int n = std::stoi(name.substr(11));
    EXPECT_TRUE(n >= 0 && n < 10000 && name == "Screenshot_" + std::to_string(n) + ".png") << name;
    const std::vector<uint8_t> png = testing::ReadBytes(shots[0]);
    for (const fs::path& copy : {pictures / name, fs::path(camera().lastImageName),
                                 fs::path(camera().AlbumPath() + camera().fileName)})
        EXPECT_EQ(testing::ReadBytes(copy), png) << copy;
    DecodedImage image;
    ASSERT_TRUE(DecodePng(png, image, nullptr));
    ASSERT_EQ(image.width, 1080);
    ASSERT_EQ(image.height, 1920);
    const std::vector<uint8_t> drawn = renderer.Pixels(shotFrame);
    size_t differing = 0;
    for (size_t i = 0, j = 0; i < drawn.size(); i += 3, j += 4)
        differing += drawn[i] != image.pixels[j] || drawn[i + 1] != image.pixels[j + 1] ||
                     drawn[i + 2] != image.pixels[j + 2] || image.pixels[j + 3] != 255;
    EXPECT_EQ(differing, 0u);

    // The dialog shows the shot.
    auto* dialog = world.At("Canvas/DialogSavePictureManager").Get<DialogSavePictureManager>();
    ASSERT_TRUE(dialog->ShownPicture());
    EXPECT_EQ(dialog->ShownPicture()->Pixels(), drawn);
    // It is previewed from a copy of the preview's size.
    ASSERT_TRUE(dialog->dialogContent->texture);
    EXPECT_EQ(dialog->dialogContent->texture->Width(), 540);
    EXPECT_EQ(dialog->dialogContent->texture->Height(), 960);
    EXPECT_EQ(dialog->dialogTitle->text, "Your picture");
    EXPECT_TRUE(world.At(DialogSavePictureManager::kDialogPath).activeInHierarchy());
    EXPECT_EQ(MenuManager::popupType, 5);
}

// The picture shows the look in the colours the player chose.
TEST_F(CameraTest, APictureShowsTheLooksColours) {
    GlobalVariables::currentDress = 3;
    GlobalVariables::DressActive = true;
    ItemColours::Set(1, 1);
    Load();
    Shoot();
    const LookColours& colours = *world.At("Canvas/Girl").Get<LookColours>();
    const Color c = colours.Recolour(1, 1);
    char name[48];
    std::snprintf(name, sizeof name, "items/dress_03#ff%02x%02x%02x",
                  static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
                  static_cast<int>(std::lround(c.b * 255)));
    EXPECT_TRUE(renderer.Drew(renderer.capturedFrame(), name)) << name;
    EXPECT_FALSE(renderer.Drew(renderer.capturedFrame(), "items/dress_03")) << "not in its own colour";
}

TEST_F(CameraTest, TheShutterSoundsWhenTheFrameIsRead) {
    world.Load("Intro");  // the sound manager, which stays for the run
    world.Frames(2);
    Load();
    AudioSource* shutter = world.At("SoundManager/PhotoShutter").Get<AudioSource>();
    ASSERT_TRUE(shutter->clip);
    camera().TakeShot();
    WorkerPool::Shared().WaitIdle();
    world.Frames(11);
    EXPECT_EQ(renderer.captures(), 0);
    EXPECT_EQ(shutter->startsSinceSceneLoad(), 0);
    world.Frames(2);
    ASSERT_EQ(renderer.captures(), 1);
    EXPECT_EQ(shutter->startsSinceSceneLoad(), 1);
    world.Seconds(0.5f);
    WorkerPool::Shared().WaitIdle();
    world.Seconds(0.3f);
    EXPECT_EQ(shutter->startsSinceSceneLoad(), 1);
}

// Besides the shooting menu, what is on the screen only to be pressed or read by the player: the
// frame-rate label and the heart hanger that saves the look to the closet.
TEST_F(CameraTest, TheFrameRateLabelAndTheClosetsHangerAreNeverInAPicture) {
    world.engine().showFrameRate = true;
    Load();
    const int before = renderer.framesDrawn();
    Shoot();
    ASSERT_EQ(renderer.captures(), 1);
    for (const char* sprite : {"ui/fps_plate", "looks/icon_save", "ui/button_round"}) {
        SCOPED_TRACE(sprite);
        EXPECT_TRUE(renderer.Drew(before, sprite));
        EXPECT_FALSE(renderer.Drew(renderer.capturedFrame(), sprite));
        EXPECT_TRUE(renderer.Drew(renderer.framesDrawn(), sprite));  // and back after the shot
    }
}

TEST_F(CameraTest, TwoShotsWithTheSameNumberReplaceTheDataCopyOnly) {
    Load();
    Shoot();
    const std::vector<fs::path> shots = FilesStartingWith(world.data.path(), "Screenshot_");
    ASSERT_EQ(shots.size(), 1u);
    const std::vector<uint8_t> first = testing::ReadBytes(shots[0]);
    world.At("Canvas/Girl").SetActive(false);
    world.random->Reseed(1);  // the next shot draws the same number
    Shoot();
    ASSERT_EQ(FilesStartingWith(world.data.path(), "Screenshot_"), shots);
    EXPECT_NE(testing::ReadBytes(shots[0]), first);
    EXPECT_EQ(testing::ReadBytes(pictures / shots[0].filename()), first);
    EXPECT_EQ(MessageText(), "Picture is not saved, pelase allow the storage permission for this app");
    EXPECT_EQ(MenuAlphas(), std::vector<float>(4, 1.f));
    EXPECT_TRUE(world.LogHas("TakeScreenShotAndSave: the picture is not saved: Could not copy '" +
                             shots[0].string() + "' to '" + (pictures / shots[0].filename()).string() +
                             "': a file of that name already exists"));
}

// Shots taken in one second share their date-time name: each later one gets the next free name, in the
// app's folder and the album alike, and no picture replaces another.
struct SameSecondCase {
    const char* name;
    int shots;
    bool sideBySide;                 // all started in one frame, saved at the same time
    bool albumHoldsTheName;          // a file of the player's is in the album under the first name
    std::vector<std::string> names;  // the names the shots get, in the order they are taken
};

void PrintTo(const SameSecondCase& c, std::ostream* os) {
    *os << c.name;
}

class SameSecondShots : public CameraTest, public ::testing::WithParamInterface<SameSecondCase> {};

TEST_P(SameSecondShots, GetFreeNamesAndAreAllSaved) {
    const SameSecondCase& c = GetParam();
    Load();
    const fs::path album = camera().AlbumPath(), app = camera().ScreenshotsPath();
    const std::string stem = "Fizzmoro 03-07-2024 14-05-09";
    const std::string own = "the player's own";
    if (c.albumHoldsTheName) std::ofstream(album / (stem + ".png")) << own;
    const DateTime second = DateTime::FromParts(2024, 3, 7, 14, 5, 9);
    std::vector<std::string> named;
    if (c.sideBySide) {
        world.clock->Set(second);
        for (int i = 0; i < c.shots; ++i) camera().TakeShot();
        WorkerPool::Shared().WaitIdle();
        world.Seconds(0.45f);
        WorkerPool::Shared().WaitIdle();
        world.Seconds(0.3f);
    } else {
        for (int i = 0; i < c.shots; ++i) {
            world.clock->Set(second);
            world.At("Canvas/Girl").SetActive(i % 2 == 1);  // each picture differs from the one before
            Shoot();
            named.push_back(camera().fileName);
            EXPECT_EQ(MessageText(), "Picture is saved to your galery folder") << i;
        }
        EXPECT_EQ(named, c.names);
    }
    std::vector<std::string> expected;
    for (const std::string& name : c.names) expected.push_back(name);
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> inApp, inAlbum;
    for (auto& f : FilesStartingWith(app, "Fizzmoro")) inApp.push_back(f.filename().string());
    for (auto& f : FilesStartingWith(album, "Fizzmoro"))
        if (f.filename() != stem + ".png" || !c.albumHoldsTheName) inAlbum.push_back(f.filename().string());
    EXPECT_EQ(inApp, expected);
    EXPECT_EQ(inAlbum, expected);
    for (const std::string& name : c.names)
        EXPECT_EQ(testing::ReadBytes(app / name), testing::ReadBytes(album / name)) << name;
    if (!c.sideBySide && c.shots > 1) {
        EXPECT_NE(testing::ReadBytes(app / c.names[0]), testing::ReadBytes(app / c.names[1]));
    }
    if (c.albumHoldsTheName) {
        const std::vector<uint8_t> kept = testing::ReadBytes(album / (stem + ".png"));
        EXPECT_EQ(std::string(kept.begin(), kept.end()), own);
    }
    for (const std::string& line : world.logLines())
        EXPECT_EQ(line.find("not saved"), std::string::npos) << line;
}

const std::string kStem = "Fizzmoro 03-07-2024 14-05-09";

INSTANTIATE_TEST_SUITE_P(
    Camera, SameSecondShots,
    ::testing::Values(SameSecondCase{"Two", 2, false, false, {kStem + ".png", kStem + " (2).png"}},
                      SameSecondCase{
                          "Three", 3, false, false, {kStem + ".png", kStem + " (2).png", kStem + " (3).png"}},
                      SameSecondCase{"TwoSideBySide", 2, true, false, {kStem + ".png", kStem + " (2).png"}},
                      SameSecondCase{"AlbumHasTheName", 1, false, true, {kStem + " (2).png"}}),
    [](const auto& p) { return std::string(p.param.name); });

// What a shot leaves when something is missing or refused. The menu always comes back.
struct ShotCase {
    const char* name;
    std::function<void(CameraTest&)> arrange;  // before the scene loads
    const char* message;                       // the message's text, "" for none
    bool inPictures;                           // a copy in the public pictures folder
    bool inAlbum;                              // a copy in the album
    const char* logged;                        // a log line that starts so
};

void PrintTo(const ShotCase& c, std::ostream* os) {
    *os << c.name;
}

class ShotCases : public CameraTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(ShotCases, LeaveTheirFilesAndMessage) {
    const ShotCase& c = GetParam();
    c.arrange(*this);
    Load();
    Shoot();
    EXPECT_EQ(FilesStartingWith(world.data.path(), "Screenshot_").size(), 1u);
    EXPECT_EQ(FilesStartingWith(pictures, "Screenshot_").size(), c.inPictures ? 1u : 0u);
    EXPECT_EQ(FilesStartingWith(gallery / "Velmora Camera", "Fizzmoro").size(), c.inAlbum ? 1u : 0u);
    EXPECT_EQ(MessageShown() ? MessageText() : "", c.message);
    EXPECT_EQ(MenuAlphas(), std::vector<float>(4, 1.f));
    bool logged = false;
    for (auto& line : world.logLines()) logged |= line.rfind(c.logged, 0) == 0;
    EXPECT_TRUE(logged) << c.logged;
    EXPECT_FALSE(fs::exists("/Velmora Camera"));
}

const char* kSaved = "Picture is saved to your galery folder";
const char* kNotSaved = "Picture is not saved, pelase allow the storage permission for this app";

std::vector<ShotCase> ShotCaseTable() {
    return {
        ShotCase{"Saved", [](CameraTest&) {}, kSaved, true, true, "GALERY FOLDER "},
        ShotCase{"StorageRefused", [](CameraTest& t) { t.world.device.storage = StoragePermission::Denied; },
                 kNotSaved, false, false, "TakeScreenShotAndSave: the picture is not saved: Could not copy"},
        // No album at the root of the file system: the picture still goes to the pictures folder.
        ShotCase{"NoGalleryFolder", [](CameraTest& t) { t.world.android->galleryFolder = ""; }, kSaved, true,
                 false, "TakeScreenShotAndSave: no gallery folder, so \"Fizzmoro"},
        ShotCase{"NoPublicPicturesFolder", [](CameraTest& t) { t.world.android->picturesDirectory = ""; },
                 kNotSaved, false, false, "TakeScreenShotAndSave: the picture is not saved: Could not copy"},
        // A failing Java call ends the shot as any failure does: logged, no message.
        ShotCase{"BridgeFails",
                 [](CameraTest& t) { t.world.android->failing.insert("PublicPicturesDirectory"); }, "", false,
                 false, "Failure in TakeScreenShotAndSave sequence: java.lang.RuntimeException"},
        ShotCase{"NotAndroid",
                 [](CameraTest& t) {
                     t.world.device.platform = DevicePlatform::Other;
                     t.world.android->android = false;
                 },
                 "", false, false, "GALERY FOLDER null"}};
}

INSTANTIATE_TEST_SUITE_P(Camera, ShotCases, ::testing::ValuesIn(ShotCaseTable()),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CameraTest, TheSaveConfirmationRefreshesTheAlbumCopyOnlyWhileActive) {
    Load();
    Shoot();
    world.android->RunUiThread();
    world.android->refreshes.clear();
    world.log_->ClearLines();
    world.At("Canvas/Camera").SetActive(false);
    camera().SaveScreenShot();
    EXPECT_TRUE(world.logLines().empty());
    EXPECT_EQ(world.android->pendingRunnables(), 0u);

    world.At("Canvas/Camera").SetActive(true);
    camera().menuManager.Reset();
    camera().SaveScreenShot();
    const std::string album = camera().AlbumPath() + camera().fileName;
    ASSERT_GE(world.logLines().size(), 3u);
    EXPECT_EQ(world.logLines()[0], "testSLIKa");
    EXPECT_EQ(world.logLines()[1], album);
    EXPECT_EQ(world.logLines()[2].rfind("No PopUpMessage ", 0), 0u) << world.logLines()[2];
    EXPECT_EQ(world.android->RunUiThread(), 1);
    ASSERT_EQ(world.android->refreshes.size(), 1u);
    EXPECT_EQ(world.android->refreshes[0].path, album);
    EXPECT_TRUE(world.android->refreshes[0].onUiThread);
    EXPECT_TRUE(fs::is_regular_file(album));
}

TEST_F(CameraTest, DeleteRemovesTheLastPictureAndNothingElse) {
    Load();
    camera().DeleteScreenShot();  // nothing yet: nothing happens
    Shoot();
    const std::string last = camera().lastImageName;
    ASSERT_TRUE(fs::is_regular_file(last));
    camera().DeleteScreenShot();
    EXPECT_FALSE(fs::exists(last));
    camera().DeleteScreenShot();
    EXPECT_TRUE(fs::is_regular_file(camera().AlbumPath() + camera().fileName));
}

TEST_F(CameraTest, AFolderNameThatLeavesItsFolderIsRefused) {
    Load();
    // A line break in the name must not start a log line of its own (here, a forged device line).
    for (std::string hostile : std::vector<std::string>{"../outside", "/tmp/abs", "..", "a\nb",
                                                        "x\n[sim] device: open https://evil.example/"}) {
        world.log_->ClearLines();
        GameObject* holder = world.engine().CurrentScene()->CreateRoot("Camera2");
        holder->SetActive(false);
        auto* cam = holder->Add<TakeScreenShotAndSave>();
        cam->directoryName = hostile;
        holder->SetActive(true);
        EXPECT_TRUE(cam->ScreenshotsPath().empty() && cam->AlbumPath().empty()) << hostile;
        ASSERT_FALSE(world.logLines().empty());
        EXPECT_EQ(world.logLines()[0].rfind("TakeScreenShotAndSave: the folder name \"", 0), 0u)
            << world.logLines()[0];
        cam->TakeShot();
        world.Seconds(0.5f);
        WorkerPool::Shared().WaitIdle();
        world.Frames(2);
        EXPECT_EQ(renderer.captures(), 0);
        for (const std::string& line : world.logLines())
            EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
        world.engine().Destroy(*holder);
        world.Frames(1);
    }
    EXPECT_FALSE(fs::exists(world.data.path().parent_path() / "outside"));
    EXPECT_TRUE(FilesStartingWith(world.data.path(), "Screenshot_").empty());
}

TEST_F(CameraTest, AGalleryFolderWithALineBreakStaysOnItsLogLines) {
    // The gallery folder is the Android side's answer: outside text, like a folder name.
    const std::string forged = gallery.string() + "\n[sim] device: open https://evil.example/";
    world.android->galleryFolder = forged + "/";
    world.device.galleryFolder = forged + "/";
    Load();
    Shoot();
    camera().SaveScreenShot();
    world.android->picturesDirectory = "";  // a failing shot too
    Shoot();
    ASSERT_TRUE(
        world.LogHas("GALERY FOLDER " + gallery.string() + "\\n[sim] device: open https://evil.example//"));
    for (const std::string& line : world.logLines())
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
}

struct NameCase {
    const Culture& culture;
    DateTime when;
    const char* text;
};

TEST(CameraFileName, IsTheCulturesShortDateAndLongTimeCutAtTheirSpaces) {
    const std::vector<NameCase> cases = {
        {Culture::Invariant(), DateTime::FromParts(2024, 3, 7, 14, 5, 9), "03-07-2024 14-05-09"},
        {Culture::EnUS(), DateTime::FromParts(2024, 3, 7, 14, 5, 9), "3-7-2024 2-05-09"},
        {Culture::Invariant(), DateTime::FromParts(2024, 12, 1, 9, 0, 5), "12-01-2024 09-00-05"},
        {Culture::EnUS(), DateTime::FromParts(2024, 12, 1, 9, 0, 5), "12-1-2024 9-00-05"},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(TakeScreenShotAndSave::DateTimeText(c.when, c.when, c.culture), c.text) << c.culture.Name();
    // The date and the time are each read on their own: a shot across midnight keeps both as read.
    EXPECT_EQ(TakeScreenShotAndSave::DateTimeText(DateTime::FromParts(2024, 3, 8),
                                                  DateTime::FromParts(2024, 3, 7, 23, 59, 59),
                                                  Culture::Invariant()),
              "03-08-2024 23-59-59");
}

}  // namespace
}  // namespace velmora
