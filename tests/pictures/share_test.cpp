// The share and the gallery bridge against the desktop's Android side: what is called, in which order, on
// which thread, and what comes back off Android.
#include "pictures/share.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "backends/sim/simulated_android_bridge.h"
#include "backends/sim/simulated_device.h"
#include "platform/content/texture.h"
#include "support/test_world.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Calls = std::vector<AndroidCall>;
constexpr AndroidThread kMain = AndroidThread::Main;
constexpr AndroidThread kUi = AndroidThread::Ui;

// Runs the share code against a simulated bridge of its own instead of the world's. A test calls
// Start once with a platform, acts through engine(), then reads the calls the bridge recorded.
struct ShareTest : ::testing::Test {
    // A scene without objects, so no script of the game adds calls or log lines to the ones
    // compared.
    testing::TestWorld world{{.scenes = {{"Empty", nlohmann::json::parse(R"({"objects": []})")}}}};
    // A copy, so Start can change the device without touching the world's own settings.
    Settings settings = world.settings;
    std::unique_ptr<SimulatedDevice> device;
    // Declared after the device it is built on, so it is destroyed first.
    std::unique_ptr<SimulatedAndroidBridge> bridge;

    void Start(const std::string& platform) {
        settings.device.platform = platform;
        settings.device.galleryFolder = world.data.path().string() + "/Gallery/";
        device = std::make_unique<SimulatedDevice>(settings.device, world.log_.get());
        bridge = std::make_unique<SimulatedAndroidBridge>(*device, world.log_.get());
        world.Load("Empty");
        // Put in after the scene has loaded, so loading leaves nothing on this bridge's list.
        world.engine().services().device = device.get();
        world.engine().services().android = bridge.get();
    }
    // Tasks still queued on the UI thread are finished first. The pointers are then taken out of
    // the engine because bridge and device are destroyed before world, which would otherwise keep
    // dangling ones. The bridge is null if Start was never called.
    void TearDown() override {
        if (bridge) bridge->WaitForUiThread();
        world.engine().services().android = nullptr;
        world.engine().services().device = nullptr;
    }
    Engine& engine() { return world.engine(); }
};

TEST_F(ShareTest, TheGalleryQueryMakesAFreshInstanceOnTheMainThread) {
    Start("android");
    EXPECT_EQ(Share::ReturnGalleryFolder(engine()), device->GalleryFolder());
    EXPECT_EQ(Share::ReturnGalleryFolder(engine(), true), device->GalleryFolder());
    const Calls query = {{"currentActivity", "", kMain},
                         {"Utils.CreateInstance", "", kMain},
                         {"Utils.setContext", "", kMain},
                         {"Utils.returnGalleryFolder", "", kMain}};
    // The whole sequence is expected twice, 4 + 4 = 8 calls: neither the activity nor the instance
    // is kept from one query to the next.
    Calls both = query;
    both.insert(both.end(), query.begin(), query.end());
    EXPECT_EQ(bridge->calls(), both);
    EXPECT_EQ(bridge->utilsInstances(), 2);
    // Only the camera's copy of the query writes its answer to the log.
    EXPECT_EQ(world.logLines(), std::vector<std::string>{"GALERY FOLDER " + device->GalleryFolder()});
}

TEST_F(ShareTest, ARefreshIsHandedToTheUiThreadAndNobodyWaitsForIt) {
    Start("android");
    // The UI thread is held up by earlier work: the refreshes are still handed over, and the caller goes on.
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    // This and the blocking task below are recorded as well; they are the first two calls, which
    // the ranges further down skip with begin() + 2.
    JavaRef activity = bridge->CurrentActivity();
    // The task refers to the test's local variables, so the test must wait for the UI thread
    // before it returns.
    bridge->RunOnUiThread(activity, [&] {
        std::unique_lock<std::mutex> lock(m);
        // The condition covers both a wake-up without cause and a release that comes before the
        // wait begins.
        cv.wait(lock, [&] { return release; });
    });
    Share::RefreshGalleryFolder(engine(), "/pics/a.png");
    Share::RefreshGalleryFolder(engine(), "");
    // Both calls have returned while the UI thread is still held, so no scan can have run. A
    // refresh that waited for its scan would hang above.
    EXPECT_TRUE(bridge->refreshedPaths().empty());
    {
        // The flag is set under the lock the waiting task checks it with, and the scope frees the
        // lock before the notification.
        std::lock_guard<std::mutex> lock(m);
        release = true;
    }
    cv.notify_all();
    bridge->WaitForUiThread();

    const Calls refresh = {{"currentActivity", "", kMain},
                           {"Utils.CreateInstance", "", kMain},
                           {"Utils.setContext", "", kMain},
                           {"activity.runOnUiThread", "", kMain}};
    Calls calls = bridge->calls();
    // 2 from holding the thread, 4 + 4 for the two set-ups and 2 scans. Stops the test on another
    // count, since the lines below index up to 11.
    ASSERT_EQ(calls.size(), 12u);
    // Both set-ups came first, on the main thread; the scans then ran on the UI thread, in order.
    EXPECT_EQ(Calls(calls.begin() + 2, calls.begin() + 6), refresh);
    EXPECT_EQ(Calls(calls.begin() + 6, calls.begin() + 10), refresh);
    EXPECT_EQ(calls[10], (AndroidCall{"Utils.RefreshGallery", "/pics/a.png", kUi}));
    // An empty path is passed on as it is rather than dropped.
    EXPECT_EQ(calls[11], (AndroidCall{"Utils.RefreshGallery", "", kUi}));
    EXPECT_EQ(bridge->utilsInstances(), 2);
}

TEST_F(ShareTest, AShareBuildsTheIntentAndStartsTheChooser) {
    Start("android");
    Share::ShareScreenshot(engine(), "/sdcard/Pictures/a.png");
    const Calls expected = {
        {"new Intent", "", kMain},
        {"Intent.setAction", "android.intent.action.SEND", kMain},
        {"Uri.parse", "file:///sdcard/Pictures/a.png", kMain},
        {"Intent.putExtra", "android.intent.extra.STREAM=file:///sdcard/Pictures/a.png", kMain},
        {"Intent.putExtra", "android.intent.extra.TEXT=Check out my new design!", kMain},
        {"Intent.putExtra", "android.intent.extra.SUBJECT=VELMORA", kMain},
        {"Intent.setType", "image/png", kMain},
        {"currentActivity", "", kMain},
        {"Intent.createChooser", "SHARE IMAGE USING:", kMain},
        {"activity.startActivity", "", kMain},
    };
    EXPECT_EQ(bridge->calls(), expected);
    ASSERT_EQ(bridge->shares().size(), 1u);
    EXPECT_EQ(bridge->shares()[0].chooserTitle, "SHARE IMAGE USING:");
}

TEST_F(ShareTest, OffAndroidNothingIsCalledAndTheGalleryHasNoFolder) {
    Start("other");
    EXPECT_EQ(Share::ReturnGalleryFolder(engine()), "");
    EXPECT_TRUE(world.logLines().empty());
    EXPECT_EQ(Share::ReturnGalleryFolder(engine(), true), "");
    // The log says "null" though the caller gets an empty string; the plain query before it logged
    // nothing.
    EXPECT_EQ(world.logLines(), std::vector<std::string>{"GALERY FOLDER null"});
    Share::RefreshGalleryFolder(engine(), "/pics/a.png");
    Share::ShareScreenshot(engine(), "/pics/a.png");
    // Not even the activity was asked for: the platform is checked before the bridge is touched.
    EXPECT_TRUE(bridge->calls().empty());
}

// On a desktop the share shows the picture in the desktop's viewer, but only a PNG the game itself saved.
TEST_F(ShareTest, TheDesktopOpensOnlyAPictureTheGameSaved) {
    Start("android");
    std::vector<std::string> opened;
    // The first function collects the addresses instead of starting a viewer; the second answers
    // whether the game's own file layer wrote a path during this run.
    bridge->SetPictureOpener([&](const std::string& url) { opened.push_back(url); },
                             [&](const std::string& path) { return world.files->WrittenThisRun(path); });
    const fs::path folder = world.data.path() / "My Pictures";
    fs::create_directories(folder);
    Texture picture(2, 2, Texture::Format::RGB24);
    world.files->WriteAllBytes(folder / "look 1.png", picture.EncodeToPNG());
    // Each of the next two files fails one condition only: this one is written by the game but is
    // no PNG, while other.png is an exact copy of a real one made past the game's file layer.
    world.files->WriteAllBytes(folder / "notes.png", std::vector<uint8_t>{'h', 'i'});
    std::ofstream(folder / "other.png", std::ios::binary) << std::ifstream(folder / "look 1.png").rdbuf();

    for (const char* name : {"look 1.png", "notes.png", "other.png", "missing.png"})
        Share::ShareScreenshot(engine(), (folder / name).string());
    // Spaces are escaped in the folder and in the file name for the viewer; the log lines below
    // show the path unescaped.
    EXPECT_EQ(opened, std::vector<std::string>{"file://" + world.data.path().string() +
                                               "/My%20Pictures/look%201.png"});
    EXPECT_TRUE(world.LogHas("[sim] android: share not opened: file://" + (folder / "notes.png").string() +
                             " is not a PNG picture"));
    EXPECT_TRUE(world.LogHas("[sim] android: share not opened: file://" + (folder / "other.png").string() +
                             " is not a picture the game saved"));
    // All four shares are recorded, even the missing file's: the check decides only about opening
    // the viewer.
    EXPECT_EQ(bridge->shares().size(), 4u);
}

}  // namespace
}  // namespace velmora
