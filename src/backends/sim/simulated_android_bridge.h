#pragma once
// A desktop stand-in for the Android side that behaves like a phone and never calls out. The gallery
// folder and public pictures folder come from the simulated device; shares and gallery refreshes are
// kept and written to the log. Android's UI thread is stood in for by the engine's event queue: a
// runnable runs at the next frame's event point, after the caller has gone on. On a device whose platform
// is not Android, every Java call throws AndroidUnavailable, as on a desktop.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/android_bridge.h"
#include "platform/web_client.h"

namespace velmora {

class Log;
class Engine;
class SimulatedDevice;

class SimulatedAndroidBridge : public AndroidBridge {
  public:
    SimulatedAndroidBridge(SimulatedDevice& device, Log* log) : device_(device), log_(log) {}

    void Share(const ShareIntent& intent) override;
    JavaRef CurrentActivity() override;
    JavaRef CreateUtilsInstance() override;
    void SetContext(const JavaRef& utils, const JavaRef& activity) override;
    std::optional<std::string> ReturnGalleryFolder(const JavaRef& utils) override;
    void RefreshGallery(const JavaRef& utils, const std::string& path) override;
    void RunOnUiThread(const JavaRef& activity, std::function<void()> runnable) override;
    std::string PublicPicturesDirectory() override;
    void RequestPermission(const std::string& permission) override;
    bool HasPermission(const std::string& permission) const override;

    // Where the UI thread's runnables go.
    void AttachEngine(Engine* engine) { uiThread_.Attach(engine); }

    const std::vector<ShareIntent>& shares() const { return shares_; }
    const std::vector<std::string>& refreshedPaths() const { return refreshed_; }
    const std::vector<std::string>& permissionRequests() const { return permissions_; }
    int utilsInstances() const { return instances_; }

  private:
    void RequireAndroid(const char* operation) const;
    SimulatedDevice& device_;
    Log* log_;
    MainThreadLink uiThread_;
    bool onUiThread_ = false;
    std::vector<ShareIntent> shares_;
    std::vector<std::string> refreshed_;
    std::vector<std::string> permissions_;
    int instances_ = 0;
    std::shared_ptr<bool> alive_ =
        std::make_shared<bool>(true);  // runnables still queued outlive a gone bridge
};

}  // namespace velmora
