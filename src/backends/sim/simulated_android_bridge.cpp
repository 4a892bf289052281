#include "backends/sim/simulated_android_bridge.h"

#include "backends/sim/simulated_device.h"
#include "platform/log.h"

namespace velmora {

namespace {
struct SimActivity : JavaObject {};
struct SimUtils : JavaObject {
    JavaRef context;
};

SimUtils& UtilsOf(const JavaRef& ref, const char* call) {
    auto* u = dynamic_cast<SimUtils*>(ref.get());
    if (!u)
        throw AndroidFailure(std::string("java.lang.NullPointerException: ") + call +
                             " on a null utilities object");
    return *u;
}
}  // namespace

void SimulatedAndroidBridge::RequireAndroid(const char* operation) const {
    if (!device_.IsAndroid()) throw AndroidUnavailable(operation);
}

void SimulatedAndroidBridge::Share(const ShareIntent& intent) {
    RequireAndroid("Share");
    shares_.push_back(intent);
    if (log_)
        log_->Write("[sim] android: share chooser \"" + OneLogLine(intent.chooserTitle) + "\" for " +
                    OneLogLine(intent.streamUri) + " (" + OneLogLine(intent.mimeType) + ")");
}

JavaRef SimulatedAndroidBridge::CurrentActivity() {
    RequireAndroid("currentActivity");
    return std::make_shared<SimActivity>();
}

JavaRef SimulatedAndroidBridge::CreateUtilsInstance() {
    RequireAndroid("Utils.CreateInstance");
    ++instances_;
    return std::make_shared<SimUtils>();
}

void SimulatedAndroidBridge::SetContext(const JavaRef& utils, const JavaRef& activity) {
    RequireAndroid("Utils.setContext");
    if (!dynamic_cast<SimActivity*>(activity.get()))
        throw AndroidFailure("java.lang.NullPointerException: setContext with no activity");
    UtilsOf(utils, "setContext").context = activity;
}

std::optional<std::string> SimulatedAndroidBridge::ReturnGalleryFolder(const JavaRef& utils) {
    RequireAndroid("Utils.returnGalleryFolder");
    if (!UtilsOf(utils, "returnGalleryFolder").context)
        throw AndroidFailure("java.lang.NullPointerException: returnGalleryFolder before setContext");
    return device_.GalleryFolder();
}

void SimulatedAndroidBridge::RefreshGallery(const JavaRef& utils, const std::string& path) {
    RequireAndroid("Utils.RefreshGallery");
    if (!onUiThread_)
        throw AndroidFailure(
            "android.view.ViewRootImpl$CalledFromWrongThreadException: RefreshGallery off the UI thread");
    if (!UtilsOf(utils, "RefreshGallery").context)
        throw AndroidFailure("java.lang.NullPointerException: RefreshGallery before setContext");
    refreshed_.push_back(path);
    if (log_) log_->Write("[sim] android: gallery refresh " + OneLogLine(path));
}

void SimulatedAndroidBridge::RunOnUiThread(const JavaRef& activity, std::function<void()> runnable) {
    RequireAndroid("runOnUiThread");
    if (!dynamic_cast<SimActivity*>(activity.get()))
        throw AndroidFailure("java.lang.NullPointerException: runOnUiThread with no activity");
    uiThread_.Post([this, alive = std::weak_ptr<bool>(alive_), runnable = std::move(runnable)] {
        if (alive.expired()) return;
        onUiThread_ = true;
        try {
            runnable();
        } catch (const std::exception& e) {
            // What fails on the UI thread stays there: the caller has long gone on.
            if (log_) log_->Write(std::string("[sim] android: UI thread: ") + e.what());
        }
        onUiThread_ = false;
    });
}

std::string SimulatedAndroidBridge::PublicPicturesDirectory() {
    RequireAndroid("Environment.getExternalStoragePublicDirectory");
    return device_.PicturesFolder();
}

void SimulatedAndroidBridge::RequestPermission(const std::string& permission) {
    if (!device_.IsAndroid()) return;
    permissions_.push_back(permission);
    if (log_) log_->Write("[sim] android: permission request " + OneLogLine(permission));
    // The player taps "Allow" when asked; an earlier refusal stands.
    if (permission == kWriteExternalStorage && device_.StorageAccess() == StoragePermission::NotAsked)
        device_.SetStorageAccess(StoragePermission::Granted);
}

bool SimulatedAndroidBridge::HasPermission(const std::string& permission) const {
    if (permission == kWriteExternalStorage) return device_.StorageAccess() == StoragePermission::Granted;
    return device_.IsAndroid();
}

}  // namespace velmora
