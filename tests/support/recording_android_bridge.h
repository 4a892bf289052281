#pragma once
// An Android side for tests: keeps every call in order with its arguments, answers as the test sets it,
// fails the calls the test names, and holds the UI thread's runnables until the test runs them.
//
//   world.android->galleryFolder = "/storage/Pictures/";
//   world.android->failing.insert("Utils.returnGalleryFolder");
//   ... EXPECT_EQ(world.android->calls, (std::vector<std::string>{"currentActivity", "Utils.CreateInstance",
//   ...})); world.android->RunUiThread();
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/os/android_bridge.h"

namespace velmora::testing {

class RecordingAndroidBridge : public AndroidBridge {
  public:
    // What the bridge answers.
    bool android = true;  // false: every Java call throws AndroidUnavailable
    std::optional<std::string> galleryFolder = "/storage/emulated/0/Pictures/";  // no value: a Java null
    std::string picturesDirectory = "/storage/emulated/0/Pictures";
    std::set<std::string> failing;  // call names (as in `calls`, without arguments) that throw AndroidFailure
    std::set<std::string> granted;  // permissions granted

    // What the bridge was asked, in order: "currentActivity", "Utils.CreateInstance", "Utils.setContext",
    // "Utils.returnGalleryFolder", "Utils.RefreshGallery PATH", "runOnUiThread", "Share",
    // "PublicPicturesDirectory", "RequestPermission NAME".
    std::vector<std::string> calls;
    std::vector<ShareIntent> shares;
    struct Refresh {
        std::string path;
        int instance;     // which utilities instance (1, 2, ... in creation order)
        bool onUiThread;  // made from a runnable run by RunUiThread
    };
    std::vector<Refresh> refreshes;
    int instancesCreated = 0;

    // Runs the runnables handed to runOnUiThread so far, in order, as Android's UI thread would; a failure
    // inside one stays there. Returns how many ran.
    int RunUiThread();
    size_t pendingRunnables() const { return runnables_.size(); }
    // Java objects handed out and not yet released.
    int liveObjects() const;

    void Share(const ShareIntent& intent) override;
    JavaRef CurrentActivity() override;
    JavaRef CreateUtilsInstance() override;
    void SetContext(const JavaRef& utils, const JavaRef& activity) override;
    std::optional<std::string> ReturnGalleryFolder(const JavaRef& utils) override;
    void RefreshGallery(const JavaRef& utils, const std::string& path) override;
    void RunOnUiThread(const JavaRef& activity, std::function<void()> runnable) override;
    std::string PublicPicturesDirectory() override;
    void RequestPermission(const std::string& permission) override;
    bool HasPermission(const std::string& permission) const override { return granted.count(permission) > 0; }

  private:
    void Enter(const std::string& name, const std::string& call);
    JavaRef Track(JavaRef ref);
    std::vector<std::function<void()>> runnables_;
    std::vector<std::weak_ptr<JavaObject>> handedOut_;
    bool onUiThread_ = false;
};

}  // namespace velmora::testing
