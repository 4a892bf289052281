#pragma once
// A desktop stand-in for the Android side that behaves like a phone. The gallery folder and the public
// pictures folder come from the simulated device, the storage permission too. Android's UI thread is a
// thread of its own: a runnable handed to runOnUiThread runs there later and nobody waits for it. Every
// Java call is recorded in order with the thread it was made on, so that tests can hold the game to the
// order and the threads the Android side expects. On a device whose platform is not Android, every Java
// call throws AndroidUnavailable, as on a desktop.
//
// A share is recorded (intent and chooser) and, where a front end has given a picture opener (the
// window does), the shared picture is opened with the desktop's default program: only a PNG file that
// the game itself saved in this run, handed over as its file: address, never through a shell.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/android_bridge.h"

namespace velmora {

class Log;
class SimulatedDevice;

enum class AndroidThread { Main, Ui, Other };
const char* AndroidThreadName(AndroidThread thread);

// One Java call as the app made it: the member ("Utils.CreateInstance", "Intent.putExtra", ...), its
// argument as text ("" for none) and the thread it was made on.
struct AndroidCall {
    std::string call;
    std::string argument;
    AndroidThread thread = AndroidThread::Main;
    bool operator==(const AndroidCall&) const = default;
};

class SimulatedAndroidBridge : public AndroidBridge {
  public:
    // The thread that makes the bridge is the engine's main thread.
    SimulatedAndroidBridge(SimulatedDevice& device, Log* log);
    // Lets the UI thread run what it was handed, then ends it.
    ~SimulatedAndroidBridge() override;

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

    // Where a shared picture goes on a desktop: `open` gets its file: address; `savedByGame` tells
    // whether the game wrote the file in this run. Without an opener a share is only recorded.
    void SetPictureOpener(std::function<void(const std::string& fileUrl)> open,
                          std::function<bool(const std::string& path)> savedByGame);

    // Told every path a gallery refresh names, on the simulated UI thread (the browser build offers the
    // saved picture as a download there). Set before the game runs.
    void SetGalleryListener(std::function<void(const std::string& path)> listener) {
        galleryListener_ = std::move(listener);
    }

    // Blocks until the UI thread has run every runnable handed to it so far.
    void WaitForUiThread();

    // What the app asked, in order (copies: the UI thread adds to them).
    std::vector<AndroidCall> calls() const;
    std::vector<ShareIntent> shares() const;
    std::vector<std::string> refreshedPaths() const;
    std::vector<std::string> permissionRequests() const;
    int utilsInstances() const;

  private:
    class UiThread;
    // Records the call; throws AndroidUnavailable off Android.
    void Enter(const char* call, std::string argument = "");
    AndroidThread CurrentThread() const;
    void OpenSharedPicture(const std::string& streamUri);

    SimulatedDevice& device_;
    Log* log_;
    std::thread::id mainThread_;
    mutable std::mutex mutex_;  // guards what follows: the UI thread records too
    std::vector<AndroidCall> calls_;
    std::vector<ShareIntent> shares_;
    std::vector<std::string> refreshed_;
    std::vector<std::string> permissions_;
    int instances_ = 0;
    std::function<void(const std::string&)> openPicture_;
    std::function<bool(const std::string&)> savedByGame_;
    std::function<void(const std::string&)> galleryListener_;
    std::unique_ptr<UiThread> uiThread_;  // last: it ends first, while the rest still stands
};

// A file: address for a local path, the path percent-encoded ("/a b.png" gives "file:///a%20b.png").
std::string FileUrl(const std::string& absolutePath);

}  // namespace velmora
