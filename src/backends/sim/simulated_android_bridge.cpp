#include "backends/sim/simulated_android_bridge.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <fstream>

#include "backends/sim/simulated_device.h"
#include "platform/os/log.h"
#include "platform/text/quote.h"

namespace velmora {

namespace {

// Set once by the worker as it starts, so a thread can tell what it is without asking any bridge
// object.
thread_local bool onSimulatedUiThread = false;

struct SimActivity : JavaObject {};
struct SimUtils : JavaObject {
    // Null until SetContext stores an activity here; the gallery calls refuse to run before that.
    JavaRef context;
};

// A null reference and an object of another type both give a null cast, so both end in the same
// exception. `call` only names the caller in its message.
SimUtils& UtilsOf(const JavaRef& ref, const char* call) {
    auto* u = dynamic_cast<SimUtils*>(ref.get());
    if (!u)
        throw AndroidFailure(std::string("java.lang.NullPointerException: ") + call +
                             " on a null utilities object");
    return *u;
}

bool IsActivity(const JavaRef& ref) {
    return dynamic_cast<SimActivity*>(ref.get()) != nullptr;
}

// Why the file is not a picture the share may open, or "" when it is one.
std::string NotAPicture(const std::string& path) {
    // lstat does not follow a link in the last part of the path, so a symbolic link is refused
    // here even if it leads to a real picture.
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "not a plain file";
    // Paths under four characters get an empty extension and are refused below. Lower-casing lets
    // "shot.PNG" pass as ".png".
    std::string ext = path.size() >= 4 ? path.substr(path.size() - 4) : "";
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext != ".png") return "not a .png file";
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char head[8] = {};
    std::ifstream in(path, std::ios::binary);
    // A file shorter than eight bytes fails the read, so it is refused like one with a wrong
    // signature.
    if (!in.read(reinterpret_cast<char*>(head), sizeof head) || !std::equal(head, head + 8, kSignature))
        return "not a PNG picture";
    return "";
}

}  // namespace

const char* AndroidThreadName(AndroidThread thread) {
    switch (thread) {
        case AndroidThread::Main:
            return "main";
        case AndroidThread::Ui:
            return "ui";
        case AndroidThread::Other:
            return "other";
    }
    return "other";
}

std::string FileUrl(const std::string& absolutePath) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out = "file://";
    // The unsigned type matters: a negative char would be invalid for isalnum and would index kHex
    // out of range.
    for (unsigned char c : absolutePath) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Android's UI thread: one thread that runs the runnables in the order they came, started with the first.
class SimulatedAndroidBridge::UiThread {
  public:
    // Runnables still queued are run before the thread ends, because Run returns only on an empty
    // queue. The join happens outside the lock, which Run needs to finish.
    ~UiThread() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void Post(std::function<void()> fn) {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(fn));
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        wake_.notify_all();
    }

    void WaitIdle() {
        std::unique_lock<std::mutex> lock(mutex_);
        // An empty queue is not enough: the last runnable has left the queue while it still runs,
        // and busy_ covers that time. A runnable must not wait here, as it would be waiting for
        // itself.
        idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    }

  private:
    void Run() {
        onSimulatedUiThread = true;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, with nothing left to run
            std::function<void()> fn = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            // The runnable runs unlocked, so it can post further runnables and other threads can
            // post meanwhile.
            lock.unlock();
            fn();
            lock.lock();
            busy_ = false;
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

// The thread that constructs the bridge is the one later reported as Main.
SimulatedAndroidBridge::SimulatedAndroidBridge(SimulatedDevice& device, Log* log)
    : device_(device),
      log_(log),
      mainThread_(std::this_thread::get_id()),
      uiThread_(std::make_unique<UiThread>()) {}

SimulatedAndroidBridge::~SimulatedAndroidBridge() {
    // Ends the worker while the other members still exist, since the runnables it finishes may
    // call back into this bridge.
    uiThread_.reset();
}

AndroidThread SimulatedAndroidBridge::CurrentThread() const {
    if (onSimulatedUiThread) return AndroidThread::Ui;
    return std::this_thread::get_id() == mainThread_ ? AndroidThread::Main : AndroidThread::Other;
}

// The call is recorded before the device check, so an attempt on a device that is not Android
// still shows in calls(). It takes mutex_ itself, so callers must not hold that mutex when they
// enter.
void SimulatedAndroidBridge::Enter(const char* call, std::string argument) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back(AndroidCall{call, std::move(argument), CurrentThread()});
    }
    if (!device_.IsAndroid()) throw AndroidUnavailable(call);
}

// The steps are entered in the order Java code would make them. Off Android the first one throws,
// so no share is recorded. The intent is stored before the picture is checked, so a share whose
// picture is not opened still counts.
void SimulatedAndroidBridge::Share(const ShareIntent& intent) {
    Enter("new Intent");
    Enter("Intent.setAction", intent.action);
    Enter("Uri.parse", intent.streamUri);
    Enter("Intent.putExtra", "android.intent.extra.STREAM=" + intent.streamUri);
    Enter("Intent.putExtra", "android.intent.extra.TEXT=" + intent.text);
    Enter("Intent.putExtra", "android.intent.extra.SUBJECT=" + intent.subject);
    Enter("Intent.setType", intent.mimeType);
    Enter("currentActivity");
    Enter("Intent.createChooser", intent.chooserTitle);
    Enter("activity.startActivity");
    {
        std::lock_guard<std::mutex> lock(mutex_);
        shares_.push_back(intent);
    }
    if (log_)
        log_->Write("[sim] android: share chooser " + Quote(intent.chooserTitle) + " for " +
                    Clip(intent.streamUri) + " (" + Clip(intent.mimeType) + ")");
    OpenSharedPicture(intent.streamUri);
}

void SimulatedAndroidBridge::OpenSharedPicture(const std::string& streamUri) {
    if (!openPicture_) return;
    const std::string prefix = "file://";
    std::string path = streamUri.rfind(prefix, 0) == 0 ? streamUri.substr(prefix.size()) : std::string();
    std::string why;
    if (path.empty() || path[0] != '/')
        why = "not the address of a local file";
    else if (!savedByGame_ || !savedByGame_(path))
        why = "not a picture the game saved";
    else
        why = NotAPicture(path);
    if (!why.empty()) {
        if (log_) log_->Write("[sim] android: share not opened: " + Clip(streamUri) + " is " + why);
        return;
    }
    const std::string url = FileUrl(path);
    if (log_) log_->Write("[sim] android: share opens " + Clip(url));
    openPicture_(url);
}

// An empty `open` turns the opening off; shares are then only recorded and logged.
void SimulatedAndroidBridge::SetPictureOpener(std::function<void(const std::string&)> open,
                                              std::function<bool(const std::string&)> savedByGame) {
    openPicture_ = std::move(open);
    savedByGame_ = std::move(savedByGame);
}

JavaRef SimulatedAndroidBridge::CurrentActivity() {
    Enter("currentActivity");
    // Each call makes a new object, so activities are compared by type and not by identity.
    return std::make_shared<SimActivity>();
}

JavaRef SimulatedAndroidBridge::CreateUtilsInstance() {
    Enter("Utils.CreateInstance");
    std::lock_guard<std::mutex> lock(mutex_);
    ++instances_;
    return std::make_shared<SimUtils>();
}

void SimulatedAndroidBridge::SetContext(const JavaRef& utils, const JavaRef& activity) {
    Enter("Utils.setContext");
    if (!IsActivity(activity))
        throw AndroidFailure("java.lang.NullPointerException: setContext with no activity");
    UtilsOf(utils, "setContext").context = activity;
}

std::optional<std::string> SimulatedAndroidBridge::ReturnGalleryFolder(const JavaRef& utils) {
    Enter("Utils.returnGalleryFolder");
    if (!UtilsOf(utils, "returnGalleryFolder").context)
        throw AndroidFailure("java.lang.NullPointerException: returnGalleryFolder before setContext");
    return device_.GalleryFolder();
}

void SimulatedAndroidBridge::RefreshGallery(const JavaRef& utils, const std::string& path) {
    Enter("Utils.RefreshGallery", path);
    // The thread is checked before the utilities object, so a call from the wrong thread reports
    // that even when the context is missing too.
    if (!onSimulatedUiThread)
        throw AndroidFailure(
            "android.view.ViewRootImpl$CalledFromWrongThreadException: RefreshGallery off the UI thread");
    if (!UtilsOf(utils, "RefreshGallery").context)
        throw AndroidFailure("java.lang.NullPointerException: RefreshGallery before setContext");
    {
        std::lock_guard<std::mutex> lock(mutex_);
        refreshed_.push_back(path);
    }
    // A desktop's picture viewers find new files by themselves; the gallery scan is only noted.
    if (log_) log_->Write("[sim] android: gallery refresh " + Clip(path));
    // Called on the UI thread, after mutex_ is released, so the listener may read the bridge's
    // records.
    if (galleryListener_) galleryListener_(path);
}

void SimulatedAndroidBridge::RunOnUiThread(const JavaRef& activity, std::function<void()> runnable) {
    Enter("activity.runOnUiThread");
    if (!IsActivity(activity))
        throw AndroidFailure("java.lang.NullPointerException: runOnUiThread with no activity");
    // The runnable captures the log pointer by value and runs later, so the caller's own try block
    // cannot catch what it throws.
    uiThread_->Post([log = log_, runnable = std::move(runnable)] {
        try {
            runnable();
        } catch (const std::exception& e) {
            // What fails on the UI thread stays there: the caller has long gone on.
            if (log) log->Write("[sim] android: UI thread: " + Clip(e.what()));
        }
    });
}

void SimulatedAndroidBridge::WaitForUiThread() {
    uiThread_->WaitIdle();
}

std::string SimulatedAndroidBridge::PublicPicturesDirectory() {
    Enter("Environment.DIRECTORY_PICTURES");
    Enter("Environment.getExternalStoragePublicDirectory", "Pictures");
    Enter("File.getAbsolutePath");
    return device_.PicturesFolder();
}

void SimulatedAndroidBridge::RequestPermission(const std::string& permission) {
    // Off Android this returns quietly, with no record and no exception, unlike the calls that
    // enter first.
    if (!device_.IsAndroid()) return;
    Enter("requestPermissions", permission);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        permissions_.push_back(permission);
    }
    if (log_) log_->Write("[sim] android: permission request " + Clip(permission));
    // The player taps "Allow" when asked; an earlier refusal stands.
    if (permission == kWriteExternalStorage && device_.StorageAccess() == StoragePermission::NotAsked)
        device_.SetStorageAccess(StoragePermission::Granted);
}

bool SimulatedAndroidBridge::HasPermission(const std::string& permission) const {
    // Storage follows the device's own state; other permissions count as granted whenever the
    // device is Android. Asking leaves no entry in calls().
    if (permission == kWriteExternalStorage) return device_.StorageAccess() == StoragePermission::Granted;
    return device_.IsAndroid();
}

// Returns a copy made under the lock, as the UI thread may be adding entries; the other record
// getters do the same.
std::vector<AndroidCall> SimulatedAndroidBridge::calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

std::vector<ShareIntent> SimulatedAndroidBridge::shares() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return shares_;
}

std::vector<std::string> SimulatedAndroidBridge::refreshedPaths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return refreshed_;
}

std::vector<std::string> SimulatedAndroidBridge::permissionRequests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return permissions_;
}

int SimulatedAndroidBridge::utilsInstances() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return instances_;
}

}  // namespace velmora
